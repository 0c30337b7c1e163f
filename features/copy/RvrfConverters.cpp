/*
 * Reads and writes the remote-copy partner and path settings. ReferRvrfConverter reads page 3E/25
 * into RvrfSrcInfo, using a fill step chosen per model. The base fill covers detect IDs, serials,
 * sequence numbers and paths. QV600 adds the time-out and drops the detect IDs, and QV700 also
 * leaves out the sequence numbers. SetRvrfConverter writes page 3E/24: it sets the mode first and,
 * except on delete, runs the model's write, which range-checks the fields before it sets them.
 * checkTimeoutParam and checkRvrfParam are the record checks QV_SetRvrfSrcPath runs before the
 * write.
 */
#include "features/copy/RvrfConverters.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/host.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "pages/ModeParam3E24.h"
#include "pages/ModeParam3E25.h"

// The layouts the bridge and the other readers share: arrayunit sits at 20,
// naturally aligned.
static_assert(sizeof(RvrfSrcPath) == 20, "RvrfSrcPath is 20 bytes");
static_assert(sizeof(RvrfSrcArrayUnit) == 76, "RvrfSrcArrayUnit is 76 bytes");
static_assert(offsetof(RvrfSrcArrayUnit, other_serial_no) == 12, "other_serial_no offset");
static_assert(offsetof(RvrfSrcArrayUnit, path) == 28, "path offset");
static_assert(offsetof(RvrfSrcArrayUnit, timeout_valid) == 68, "timeout_valid offset");
static_assert(sizeof(RvrfSrcInfo) == 628, "RvrfSrcInfo is 628 bytes");
static_assert(offsetof(RvrfSrcInfo, arrayunit) == 20, "arrayunit offset");

namespace {

}  // namespace

// ---- Read ----

ReferRvrfConverter *ReferRvrfConverter::create(Unit *unit, RvrfSrcInfo *info) {
    // Models other than QV600 and QV700 get the base class instead of failing. Here null_check
    // covers only a failed allocation.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    ReferRvrfConverter *conv = nullptr;
    if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) ReferRvrfConverterQV700(info);
    else if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) ReferRvrfConverterQV600(info);
    else
        conv = new (std::nothrow) ReferRvrfConverter(info);
    null_check(conv);
    return conv;
}

int ReferRvrfConverter::paramToStruct(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E25>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The record is zeroed, so array units after entry 0 and any fields a model's fill skips read
    // as 0.
    std::memset(info, 0, sizeof *info);
    fill(*page);
    return 0;
}

void ReferRvrfConverter::fillPaths(const ModeParam3E25 &page) {
    for (int p = 0; p < QV_RVRF_PATHS; ++p) {
        // Only arrayunit[0] is filled, from array index 0 of the page.
        RvrfSrcPath &path = info->arrayunit[0].path[p];
        path.path_status = page.getPathStatus(0, p);
        path.self_ctl_no = page.getSelfCtl(0, p);
        path.self_port_no = page.getSelfPort(0, p);
        path.other_ctl_no = page.getOtherCtl(0, p);
        path.other_port_no = page.getOtherPort(0, p);
    }
}

void ReferRvrfConverter::fill(const ModeParam3E25 &page) {
    RvrfSrcArrayUnit &a = info->arrayunit[0];
    // Only the base fill reads the detect IDs, so on QV600 and QV700 they stay 0.
    info->self_detect_id = page.getSelfDetectId();
    page.getSelfSerialNo(info->self_serial_no);
    page.getSelfSequenceNo(info->self_sequence_no);
    a.valid = page.getValid(0);
    a.other_detect_id = page.getOtherDetectId(0);
    page.getOtherSerialNo(0, a.other_serial_no);
    page.getOtherSequenceNo(0, a.other_sequence_no);
    fillPaths(page);
}

void ReferRvrfConverterQV600::fillCommon(const ModeParam3E25 &page) {
    RvrfSrcArrayUnit &a = info->arrayunit[0];
    page.getSelfSerialNo(info->self_serial_no);
    a.valid = page.getValid(0);
    a.timeout_valid = page.getTimeoutValid(0);
    // The time-out is read only when its valid byte is 1. Otherwise it stays 0 from the memset.
    if (a.timeout_valid == 1)
        a.timeout = page.getTimeout(0);
    page.getOtherSerialNo(0, a.other_serial_no);
    fillPaths(page);
}

void ReferRvrfConverterQV600::fill(const ModeParam3E25 &page) {
    fillCommon(page);
    page.getSelfSequenceNo(info->self_sequence_no);
    page.getOtherSequenceNo(0, info->arrayunit[0].other_sequence_no);
}

// The QV700 fill leaves both sequence numbers at 0.
void ReferRvrfConverterQV700::fill(const ModeParam3E25 &page) {
    fillCommon(page);
}

// ---- Write ----

SetRvrfConverter *SetRvrfConverter::create(Unit *unit, RvrfSrcArrayUnit *info, int operation) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    SetRvrfConverter *conv = nullptr;
    if (type == QV_TYPE_QV700)
        conv = new (std::nothrow) SetRvrfConverterQV700(info, operation);
    else if (type == QV_TYPE_QV600)
        conv = new (std::nothrow) SetRvrfConverterQV600(info, operation);
    else
        conv = new (std::nothrow) SetRvrfConverter(info, operation);
    null_check(conv);
    return conv;
}

int SetRvrfConverter::checkByte(const char *what, int value) const {
    // A field must fit in one byte. For example, a port of 256 fails with "Invalid Parameter :
    // self_port_no = 256".
    if (value < 0 || value > 0xFF)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = %d", what, value);
    return 0;
}

// With selfCtl false, as the QV600 write uses it, self_ctl_no is not checked. The first bad byte
// ends the loop.
int SetRvrfConverter::checkPaths(bool selfCtl) const {
    int rc = 0;
    for (int p = 0; p < QV_RVRF_PATHS && rc == 0; ++p) {
        const RvrfSrcPath &path = info->path[p];
        if (selfCtl)
            rc = checkByte("self_ctl_no", path.self_ctl_no);
        if (rc == 0)
            rc = checkByte("self_port_no", path.self_port_no);
        if (rc == 0)
            rc = checkByte("other_ctl_no", path.other_ctl_no);
        if (rc == 0)
            rc = checkByte("other_port_no", path.other_port_no);
    }
    return rc;
}

int SetRvrfConverter::structToParam(ParamPG **pages) {
    auto *page = pageAs<ModeParam3E24>(pages, 0);
    if (page == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The mode is written first. A delete stops here, so its record needs no valid fields.
    const int rc = setterResult(page->setMode(operation));
    if (rc != 0 || operation == kDelete)
        return rc;
    return write(*page);
}

int SetRvrfConverter::writePath(ModeParam3E24 &page, int p) {
    const RvrfSrcPath &path = info->path[p];
    // Every path is marked valid before its four fields, and all QV_RVRF_PATHS paths are written
    // regardless of their content.
    int rc = setterResult(page.setPathValid(p, 1));
    if (rc == 0)
        rc = setterResult(page.setSelfCtlNo(p, path.self_ctl_no));
    if (rc == 0)
        rc = setterResult(page.setSelfPortNo(p, path.self_port_no));
    if (rc == 0)
        rc = setterResult(page.setOtherCtlNo(p, path.other_ctl_no));
    if (rc == 0)
        rc = setterResult(page.setOtherPortNo(p, path.other_port_no));
    return rc;
}

int SetRvrfConverter::write(ModeParam3E24 &page) {
    // All range checks run before the first field setter, so a bad byte leaves every field after
    // the mode unwritten.
    int rc = checkByte("other_detect_id", info->other_detect_id);
    if (rc == 0)
        rc = checkPaths(true);
    if (rc == 0)
        rc = setterResult(page.setDetectId(info->other_detect_id));
    if (rc == 0)
        rc = setterResult(page.setSerialNo(info->other_serial_no));
    if (rc == 0)
        rc = setterResult(page.setSequenceNo(info->other_sequence_no));
    for (int p = 0; p < QV_RVRF_PATHS && rc == 0; ++p)
        rc = writePath(page, p);
    return rc;
}

int SetRvrfConverterQV600::write(ModeParam3E24 &page) {
    const bool timeoutOnly = info->mode == QV_RVRF_MODE_TIMEOUT;
    // A time-out-only write sends the time-out whatever timeout_valid says.
    const bool timeoutSent = timeoutOnly || info->timeout_valid == 1;
    // With mode SET and timeout_valid 0, the time-out is neither checked nor sent, and valid is
    // written as 0. With mode TIMEOUT and timeout_valid 0, the time-out is checked and sent, and
    // valid is written as 1.
    int rc = timeoutSent ? checkByte("timeout", info->timeout) : 0;
    if (rc == 0 && !timeoutOnly)
        rc = checkPaths(false);
    if (rc == 0)
        rc = setterResult(page.setTimeoutValid(timeoutOnly ? 1 : info->timeout_valid));
    if (rc == 0 && timeoutSent)
        rc = setterResult(page.setTimeout(info->timeout));
    if (rc == 0)
        rc = setterResult(page.setSerialNo(info->other_serial_no));
    // Whether the sequence number is sent is decided by writesSequenceNo().
    if (rc == 0 && writesSequenceNo())
        rc = setterResult(page.setSequenceNo(info->other_sequence_no));
    if (timeoutOnly) {
        // A time-out-only write clears the valid byte of every path instead of writing path
        // fields.
        for (int p = 0; p < QV_RVRF_PATHS && rc == 0; ++p)
            rc = setterResult(page.setPathValid(p, 0));
        return rc;
    }
    for (int p = 0; p < QV_RVRF_PATHS && rc == 0; ++p)
        rc = writePath(page, p);
    return rc;
}

// ---- Checks ----

int checkTimeoutParam(RvrfSrcArrayUnit *info) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The mode is checked first, so a bad mode is reported even when the time-out fields are also
    // bad.
    if (info->mode != QV_RVRF_MODE_SET && info->mode != QV_RVRF_MODE_TIMEOUT)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : mode = %d", info->mode);
    if (info->timeout_valid != 0 && info->timeout_valid != 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : timeout_valid = %d",
                       info->timeout_valid);
    // The range is checked only when timeout_valid is 1. In time-out-only mode with timeout_valid
    // 0, the value meets only the byte check in the QV600 write.
    if (info->timeout_valid == 1 &&
        (info->timeout < QV_RVRF_TIMEOUT_MIN || info->timeout > QV_RVRF_TIMEOUT_MAX))
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : timeout = %d", info->timeout);
    return 0;
}

int checkRvrfParam(Unit *unit, RvrfSrcArrayUnit *info, UnitCondition *condition) {
    if (unit == nullptr || info == nullptr || condition == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    for (int p = 0; p < QV_RVRF_PATHS; ++p) {
        // Every path's local controller and port must be reported available (result 1). The first
        // path that is not ends the check with QV_ERR_PORT_NOT_AVAILABLE, and this applies in
        // time-out-only mode as well.
        if (isAvailablePort(info->path[p].self_ctl_no, info->path[p].self_port_no, unit,
                            condition) != 1)
            return QV_ERR_PORT_NOT_AVAILABLE;
    }
    return 0;
}
