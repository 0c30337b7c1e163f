// Automatic dump and FDD test of the RE500 generation: QV_GetAutoDump reads
// the time stamp and presence flag of a controller's automatic dump,
// QV_OutputAutoDump copies the dump to a file (page F6 in blocks), QV_FDDTest
// runs the floppy-disk-drive test (page FC).
#include "features/status/AutoDump.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/unit/Unit.h"
#include "features/common/TraceIO.h"
#include "pages/DiagParamF6.h"
#include "pages/DiagParamFC.h"
#include "setup/ApiFrame.h"

using namespace autodump;
using namespace traceio;

static_assert(sizeof(AutoDump) == 28, "AutoDump is 28 bytes");
static_assert(offsetof(AutoDump, flag) == 24, "AutoDump.flag");

namespace {

int fromBCD(int b) {
    return (b >> 4) * 10 + (b & 0x0F);
}

// The dump header read on its own (block 0, 16 bytes): the reply, or null
// with *rc (0x40000 for a reply that is no F6 page or ends before bytes).
std::unique_ptr<DiagParam> readHeader(Unit *unit, int ctl, int bytes, int *rc) {
    std::unique_ptr<DiagParam> reply(
        exchange(unit, DiagParamF6::createDiagParamF6(ctl, 0, kHeaderRead), rc));
    if (*rc != 0)
        return nullptr;
    if (dynamic_cast<const DiagParamF6 *>(reply.get()) == nullptr || reply->getSize() < bytes) {
        *rc = QV_ERR_INTERFACE;
        return nullptr;
    }
    return reply;
}

// Checks of the automatic-dump functions before the unit is made: 4 for a
// null name, 259 for a controller other than 0 and 1, 258 for a null
// record or path.
int checkDumpArguments(const char *unitName, int ctl, const void *out, const char *what) {
    if (unitName == nullptr)
        return apiFail(QV_ERR_NOT_REGISTERED, "Invalid Parameter : name = NULL");
    if (ctl != 0 && ctl != 1)
        return apiFail(QV_ERR_CONTROLLER_INVALID, "Invalid Parameter : ctl = %d", ctl);
    if (out == nullptr)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = NULL", what);
    return 0;
}

// The unit of an RE500 function, its controller selected: 279 for the later
// models.
int startRE500(ApiUnit &unit, const char *unitName) {
    int rc = unit.open(unitName, nullptr);
    if (rc != 0)
        return rc;
    if (unit->getQVType() > QV_TYPE_RE500)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit->getQVType());
    return unit.initialize(-1);
}

}  // namespace

int getAutoDumpHeader(Unit *unit, int ctl, AutoDump *info) {
    int rc = 0;
    std::unique_ptr<DiagParam> reply = readHeader(unit, ctl, kFlagAt + 4, &rc);
    if (rc != 0)
        return rc;
    // Page F6 has no accessors: its header is read here.
    const Bytes *b = reply->getBytes();
    const int year = fromBCD(b->get(kStampAt));
    info->month = fromBCD(b->get(kStampAt + 1));
    info->date = fromBCD(b->get(kStampAt + 2));
    info->hours = fromBCD(b->get(kStampAt + 3));
    info->minutes = fromBCD(b->get(kStampAt + 4));
    info->seconds = fromBCD(b->get(kStampAt + 5));
    info->flag = static_cast<int>(b->getLong(kFlagAt));
    if (info->month == 0)
        info->year = 0;  // no dump
    else
        info->year = year > kLastYearOf1900s ? 1900 + year : 2000 + year;
    return 0;
}

int outputAutoDumpFile(Unit *unit, int ctl, const char *path) {
    unsigned char stamp[kStampSize] = {};
    {
        SafeOutput out(kDumpBackupSuffix);
        int rc = out.begin(path);
        if (rc != 0)
            return rc;
        FileCreate file;
        rc = file.fileOpen(out.path(), "wb");
        if (rc == 0) {
            rc = readPieces(
                unit, [&](int n) { return DiagParamF6::createDiagParamF6(ctl, n, kBlockRead); },
                [&](int n, const unsigned char *data, int length) {
                    if (n == 0) {
                        if (length < kStampSize)
                            return QV_ERR_INTERFACE;  // no time stamp
                        std::memcpy(stamp, data, kStampSize);
                    }
                    const int w = file.dataWrite(data, static_cast<size_t>(length));
                    return w != 0 ? w : file.dataFlush();
                },
                0);
            const int closed = file.fileClose();
            if (rc == 0)
                rc = closed;
        }
        rc = out.finish(rc);
        if (rc != 0)
            return rc;
    }
    int rc = 0;
    std::unique_ptr<DiagParam> again = readHeader(unit, ctl, kStampAt + kStampSize, &rc);
    if (rc != 0)
        return rc;
    if (std::memcmp(again->getBuf() + kStampAt, stamp, kStampSize) != 0)
        return QV_ERR_DUMP_CHANGED;
    return 0;
}

int QV_GetAutoDump(const char *unit_name, int ctl, AutoDump *info) {
    return apiCall("QV_GetAutoDump", {apiWord(unit_name), apiWord(ctl), apiWord(info)}, [&] {
        int rc = checkDumpArguments(unit_name, ctl, info, "info");
        if (rc != 0)
            return rc;
        ApiUnit unit;
        rc = startRE500(unit, unit_name);
        if (rc == 0)
            rc = getAutoDumpHeader(unit.get(), ctl, info);
        return rc;
    });
}

int QV_OutputAutoDump(const char *unit_name, int ctl, const char *path) {
    return apiCall("QV_OutputAutoDump", {apiWord(unit_name), apiWord(ctl), apiWord(path)}, [&] {
        int rc = checkDumpArguments(unit_name, ctl, path, "path");
        if (rc != 0)
            return rc;
        ApiUnit unit;
        rc = startRE500(unit, unit_name);
        if (rc == 0)
            rc = outputAutoDumpFile(unit.get(), ctl, path);
        return rc;
    });
}

// ---------------------------------------------------------------------------
// FDD test

FDDTestExport::FDDTestExport(int *s, const char *name)
    : DiagnosticConverter(0xFC), status(s), fileName(name) {}

DiagParam *FDDTestExport::getSendDiag() {
    return DiagParamFC::create();
}

int FDDTestExport::paramToStruct(DiagParam *page) {
    const DiagParamFC *reply = dynamic_cast<const DiagParamFC *>(page);
    const int fdStatus = reply != nullptr ? reply->getFDStatus() : -1;
    if (fdStatus < 0)
        return QV_ERR_INTERFACE;  // no reply, or no status byte in it
    *status = fdStatus;

    char result[kFDDResultSize] = {};
    if (reply->getAllData(result) != 0) {
        // A reply shorter than 47 bytes: what it has, zeros after it.
        const Bytes *b = reply->getBytes();
        b->getNByte(0, std::min(b->getLength(), DiagParamFC::kAllDataSize), result);
    }
    FileCreate file;
    int rc = file.fileOpen(fileName, "wb");
    if (rc != 0)
        return rc;
    rc = file.dataWrite(result, sizeof result);
    const int closed = file.fileClose();
    return rc != 0 ? rc : closed;
}

int runFDDTest(Unit *unit, int ctl, int *status) {
    // The file of the controller tested: ctl, or the one the selection chose.
    const int tested = ctl == 0 || ctl == 1 ? ctl : unit->getCurrentController();
    std::unique_ptr<FDDTestExport> conv(
        new (std::nothrow) FDDTestExport(status, tested != 0 ? "fdddiag.01" : "fdddiag.00"));
    null_check(conv.get());
    return unit->diagnostic(conv.get(), ctl);
}

int QV_FDDTest(const char *unit_name, int ctl, int *status) {
    return apiCall("QV_FDDTest", {apiWord(unit_name), apiWord(ctl), apiWord(status)}, [&] {
        if (status == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : status = NULL");
        ApiUnit unit;
        int rc = unit.open(unit_name, nullptr);
        if (rc != 0)
            return rc;
        const int type = unit->getQVType();
        if (type > QV_TYPE_RE500)
            return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", type);
        rc = unit.initialize(ctl);
        if (rc != 0)
            return rc;
        if (type != QV_TYPE_RE500)
            return QV_ERR_UNSUPPORTED_MICRO;
        if (unit->versionCompare(kFDDMicro) < 0)
            return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                           unit->getMicro(-1));
        return runFDDTest(unit.get(), ctl, status);
    });
}
