/*
 * Moves an array's two command devices between page 3E/20 and a caller's CommandDevice record.
 * create picks one of three forms by model. paramToStruct zeroes the record and lets the form's
 * readPage fill it. structToParam lets writePage set the mode byte and each device's fields into a
 * page that already holds the array's values. chkParam_CommandDevice runs before a write: it
 * checks the mode, the LU of each defined entry, and then the range of every field that the
 * model's writePage would place.
 */
#include "features/host/CommandDeviceConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "pages/ModeParam3E20.h"

// These asserts pin the record layout callers build against, so a change to the shared struct
// stops the build instead of shifting fields.
static_assert(sizeof(CmdDevInfo) == 16, "CmdDevInfo is 16 bytes");
static_assert(sizeof(CommandDevice) == 72, "CommandDevice is 72 bytes");
static_assert(offsetof(CommandDevice, sequence_no) == 28, "sequence_no offset");
static_assert(offsetof(CommandDevice, cmd_count) == 36, "cmd_count offset");
static_assert(offsetof(CommandDevice, cmddev) == 40, "cmddev offset");

namespace {

constexpr int kDevices = QV_CMDDEV_COUNT;
// The first revision whose command devices take mode 2 and, on QV600, carry
// a security setting.
constexpr char kSecurityRevision[] = "x6x7/A";

// One-byte page fields; LU numbers are 16 bits on QV600 and QV700.
constexpr int kByteMax = 0xFF;
constexpr int kWordMax = 0xFFFF;

// The page wants the value in a field of max; else 258 naming it.
int requireFits(const char *field, int n, int value, int max) {
    // The range is inclusive from 0, so with max 255 a value of 255 passes while 256 or -1 fails.
    if (value >= 0 && value <= max) {
        return 0;
    }
    // A negative n gives the message form without an index.
    if (n < 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter (%s) %s = %d", field, field,
                       value);
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter(%s[%d] = %d)", field, n, value);
}

// The values a write of the model's form places in the page, each within its
// field.
int requireFieldsFit(Unit *unit, const CommandDevice *info) {
    const int type = unit->getQVType();
    // Mode 2 leaves the LU numbers untouched, so they are not checked then.
    const bool writesLu = info->mode != 2;
    // This only decides the QV600 branch, where security is written for mode 0 or 2 and only from
    // "x6x7/A". For example, a QV600 below that revision with mode 0 skips the security check.
    const bool writesSecurity = type == QV_TYPE_QV700 ||
                                (info->mode != 1 && (type != QV_TYPE_QV600 ||
                                                     unit->versionCompare(kSecurityRevision) >= 0));
    const int luMax = type == QV_TYPE_QV600 || type == QV_TYPE_QV700 ? kWordMax : kByteMax;
    for (int n = 0; n < kDevices; ++n) {
        int rc;
        if (type == QV_TYPE_QV700) {
            const CmdDevInfo &d = info->cmddev[n];
            rc = requireFits("set_valid", n, d.set_valid, kByteMax);
            if (rc == 0 && writesLu)
                rc = requireFits("cmd_lu", n, d.cmd_lu, luMax);
            if (rc == 0 && info->mode != 1)
                rc = requireFits("rm_security", n, d.rm_security, kByteMax);
        } else {
            rc = requireFits("valid", n, info->valid[n], kByteMax);
            // The RE500 form writes valid, lu and security for every mode, so its values are
            // always checked.
            if (rc == 0 && (writesLu || type != QV_TYPE_QV600))
                rc = requireFits("lu", n, info->lu[n], luMax);
            if (rc == 0 && (writesSecurity || type != QV_TYPE_QV600))
                rc = requireFits("security", n, info->security[n], kByteMax);
        }
        if (rc != 0)
            return rc;
    }
    return 0;
}

}  // namespace

CommandDeviceConverter *CommandDeviceConverter::create(Unit *unit, CommandDevice *info) {
    CommandDeviceConverter *conv = nullptr;
    // A null unit falls to the RE500 form.
    const int type = unit != nullptr ? unit->getQVType() : -1;
    if (type == QV_TYPE_QV700) {
        conv = new (std::nothrow) CommandDeviceConverterQV700(info);
    } else if (type == QV_TYPE_QV600) {
        conv = new (std::nothrow) CommandDeviceConverterQV600(info);
    } else {
        conv = new (std::nothrow) CommandDeviceConverter(info);
    }
    // A failed nothrow allocation leaves conv null, which null_check turns into
    // MemoryAllocationError.
    null_check(conv);
    return conv;
}

int CommandDeviceConverter::paramToStruct(ParamPG **pages) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Zeroing first leaves 0 in whatever a form does not read, such as security on a QV600 below
    // "x6x7/A" or valid and lu in the QV700 form.
    std::memset(info, 0, sizeof *info);
    // The converter has one page (getPGCount), so index 0 is the only one.
    ModeParam3E20 *page = pageAs<ModeParam3E20>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    readPage(page);
    return 0;
}

int CommandDeviceConverter::structToParam(ParamPG **pages) {
    if (info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    ModeParam3E20 *page = pageAs<ModeParam3E20>(pages, 0);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    return writePage(page);
}

// ---- RE500 form ----

void CommandDeviceConverter::readPage(ModeParam3E20 *page) {
    for (int n = 0; n < kDevices; ++n) {
        info->valid[n] = page->getCommandDeviceValid(n);
        info->lu[n] = page->getCommandDeviceLuNo(n);
        info->security[n] = page->getCommandDeviceSecurity(n);
    }
    page->getSequenceNumber(info->sequence_no);
}

int CommandDeviceConverter::writePage(ModeParam3E20 *page) {
    // The mode is set before the entries; the first setter error ends the loop and is returned.
    int rc = page->setMode(info->mode);
    for (int n = 0; rc == 0 && n < kDevices; ++n) {
        rc = page->setCommandDeviceValid(n, info->valid[n]);
        if (rc == 0)
            rc = page->setCommandDeviceLuNo(n, info->lu[n]);
        if (rc == 0)
            rc = page->setCommandDeviceSecurity(n, info->security[n]);
    }
    if (rc == 0) {
        // The caller's text may fill all five bytes: at most 4 characters go.
        char text[sizeof info->sequence_no] = {};
        std::memcpy(text, info->sequence_no, sizeof text - 1);
        rc = page->setSequenceNumber(text);
    }
    return rc;
}

// ---- QV600 form ----

bool CommandDeviceConverterQV600::carriesSecurity() const {
    // A result of 0 or more means the converter's microprogram revision is "x6x7/A" or later.
    return Unit::versionCompare(getMicroRevision(), kSecurityRevision) >= 0;
}

void CommandDeviceConverterQV600::readPage(ModeParam3E20 *page) {
    const bool security = carriesSecurity();
    for (int n = 0; n < kDevices; ++n) {
        info->valid[n] = page->getCommandDeviceValid(n);
        info->lu[n] = page->getCommandDeviceLuNo(n);
        if (security)
            info->security[n] = page->getCommandDeviceSec(n);
    }
}

int CommandDeviceConverterQV600::writePage(ModeParam3E20 *page) {
    // Mode 1 carries no security, and a revision below "x6x7/A" has none.
    const bool security = carriesSecurity() && (info->mode == 0 || info->mode == 2);
    int rc = page->setMode(info->mode);
    for (int n = 0; rc == 0 && n < kDevices; ++n) {
        rc = page->setCommandDeviceValid(n, info->valid[n]);
        if (rc == 0 && info->mode != 2)
            rc = page->setCommandDeviceLuNo(n, info->lu[n]);
        if (rc == 0 && security) {
            // The security-valid byte takes the same value as the definition's valid byte.
            rc = page->setCommandDeviceSecValid(n, info->valid[n]);
            if (rc == 0)
                rc = page->setCommandDeviceSec(n, info->security[n]);
        }
    }
    return rc;
}

// ---- QV700 form ----

void CommandDeviceConverterQV700::readPage(ModeParam3E20 *page) {
    // The QV700 form reads security with no revision gate and reports cmd_valid, while writePage
    // takes set_valid.
    info->cmd_count = kDevices;
    for (int n = 0; n < kDevices; ++n) {
        info->cmddev[n].cmd_valid = page->getCommandDeviceValid(n);
        info->cmddev[n].cmd_lu = page->getCommandDeviceLuNo(n);
        info->cmddev[n].rm_security = page->getCommandDeviceSec(n);
    }
}

int CommandDeviceConverterQV700::writePage(ModeParam3E20 *page) {
    // Unlike QV600, there is no revision gate; mode 0 or 2 alone decides.
    const bool security = info->mode == 0 || info->mode == 2;
    int rc = page->setMode(info->mode);
    for (int n = 0; rc == 0 && n < kDevices; ++n) {
        const CmdDevInfo &d = info->cmddev[n];
        rc = page->setCommandDeviceValid(n, d.set_valid);
        if (rc == 0 && info->mode != 2)
            rc = page->setCommandDeviceLuNo(n, d.cmd_lu);
        if (rc == 0 && security) {
            rc = page->setCommandDeviceSecValid(n, d.set_valid);
            if (rc == 0)
                rc = page->setCommandDeviceSec(n, d.rm_security);
        }
    }
    return rc;
}

// ---- Checks ----

int chkParam_CommandDevice(Unit *unit, CommandDevice *info) {
    if (unit == nullptr || info == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int mode = info->mode;
    // Mode 2 is refused below "x6x7/A" on any model.
    if (!(mode == 0 || mode == 1 || (mode == 2 && unit->versionCompare(kSecurityRevision) >= 0))) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter (mode) mode = %d", mode);
    }
    const bool qv700 = unit->getQVType() == QV_TYPE_QV700;
    for (int n = 0; n < kDevices; ++n) {
        // The QV700 form keeps its entries in cmddev; other forms use the flat arrays.
        const int defined = qv700 ? info->cmddev[n].set_valid : info->valid[n];
        const int lu = qv700 ? info->cmddev[n].cmd_lu : info->lu[n];
        // Only entries whose valid byte is exactly 1 get an LU check; any other value is still
        // range-checked by requireFieldsFit.
        if (defined != 1)
            continue;
        const int rc = checkLUN(unit, lu);
        if (rc != 0) {
            // checkLUN's own code is returned after naming the entry.
            apiErrorPut(rc, "Invalid Parameter(lu[%d] = %d)", n, lu);
            return rc;
        }
    }
    // Range checks come last, so an undefined entry's LU is still held to the field's width.
    return requireFieldsFit(unit, info);
}
