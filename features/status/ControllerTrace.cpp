// Controller trace dump: QV_CreateTraceFile copies one kind of a controller's
// trace through page F8 in numbered pieces, QV_CreateTraceFile2 the trace
// memory area that page F3 reports through page F2 reads, and
// QV_GetTraceText, which no model offers.
#include "features/status/ControllerTrace.h"

#include <algorithm>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/unit/Unit.h"
#include "features/common/TraceIO.h"
#include "pages/DiagParamF2.h"
#include "pages/DiagParamF3.h"
#include "pages/DiagParamF8.h"
#include "setup/ApiFrame.h"

using namespace traceio;
using namespace controllertrace;

namespace {

// Values the request bytes can carry: refused before anything is sent.
int checkTraceRequest(int acquireArea, int traceKind, int controller) {
    // Both values go into request bytes, so each must fit in 0 to 255, and only controllers 0 and
    // 1 exist. For example, trace_kind 256 is refused with QV_ERR_INVALID_PARAMETER before any
    // unit is opened.
    if (acquireArea < 0 || acquireArea > 0xFF)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : acquire_area = %d",
                       acquireArea);
    if (traceKind < 0 || traceKind > 0xFF)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : trace_kind = %d", traceKind);
    if (controller != 0 && controller != 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : controller = %d", controller);
    return 0;
}

// The controller trace is an RE500 function: 279 for the later models.
int refuseAfterRE500(const ApiUnit &unit) {
    // Only QV_TYPE_RE500 passes with 0. A later type gets QV_ERR_UNSUPPORTED_DEVICE through
    // apiFail with its message. An earlier type gets QV_ERR_UNSUPPORTED_MICRO, returned directly
    // without apiFail.
    const int type = unit->getQVType();
    if (type > QV_TYPE_RE500)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", type);
    return type == QV_TYPE_RE500 ? 0 : QV_ERR_UNSUPPORTED_MICRO;
}

}  // namespace

int createTraceFile(const char *unitName, int acquireArea, int traceKind, int controller,
                    const char *path) {
    ApiUnit unit;
    // Each step runs only while rc is still 0, so the first failing code is the one returned. The
    // model check comes before initialize, so a later model is refused without being initialized.
    int rc = unit.open(unitName, nullptr);
    if (rc == 0)
        rc = refuseAfterRE500(unit);
    if (rc == 0)
        rc = unit.initialize(-1);
    if (rc == 0)
        rc = writeTraceDump(unit.get(), acquireArea, traceKind, controller, path);
    return rc;
}

int writeTraceDump(Unit *unit, int acquireArea, int traceKind, int controller, const char *path) {
    // All writes go to out.path(), and every result, including a failed open, write or close,
    // reaches out.finish, which decides what happens to the caller's path.
    SafeOutput out(kTraceBackupSuffix);
    int rc = out.begin(path);
    if (rc != 0)
        return rc;
    FileCreate file;
    rc = file.fileOpen(out.path(), "wb");
    if (rc == 0) {
        // The piece size is taken once and used for every request. The pause between pieces
        // applies only over LAN and only to trace kinds 254 and 255; every other case passes 0.
        const int piece = pieceSize(unit);
        const bool pausing =
            isLan(unit) && (traceKind == kPausingKindA || traceKind == kPausingKindB);
        rc = readPieces(
            unit,
            [&](int n) {
                // The piece number n is the only request field that changes from one request to
                // the next.
                return DiagParamF8::createDiagParamF8(acquireArea, traceKind, piece, n, controller);
            },
            [&](int, const unsigned char *data, int length) {
                // Each reply's data is appended in the order the replies arrive; the piece index
                // is not used.
                return file.dataWrite(data, static_cast<size_t>(length));
            },
            pausing ? kPauseSeconds : 0);
        // The file is closed even after a failed read. A close error replaces rc even when rc
        // already holds an earlier error, unlike writeTraceArea, which keeps the first error.
        const int closed = file.fileClose();
        if (closed != 0)
            rc = closed;
    }
    return out.finish(rc);
}

int getTraceAreaInfo(Unit *unit, int areaSelect, std::uint32_t *address, std::uint32_t *length) {
    *address = 0;
    *length = 0;
    int rc = 0;
    std::unique_ptr<DiagParam> reply(exchange(unit, DiagParamF3::createDiagParamF3(), &rc));
    if (rc != 0)
        return rc;
    // A reply of another page type fails the cast and is reported as QV_ERR_INTERFACE.
    const DiagParamF3 *areas = dynamic_cast<const DiagParamF3 *>(reply.get());
    if (areas == nullptr)
        return QV_ERR_INTERFACE;
    if (areaSelect == 0) {
        // Words of a reply too short to hold them read 0xFFFFFFFF: an area
        // beyond the piece bound, refused by writeTraceArea.
        *address = static_cast<std::uint32_t>(areas->getVRSAddress());
        *length = static_cast<std::uint32_t>(areas->getVRSLength());
    }
    return 0;
}

int writeTraceArea(Unit *unit, std::uint32_t address, std::uint32_t length, const char *path) {
    // The piece count is rounded up in 64 bits so that a length near 2^32 cannot overflow. For
    // example, 0x7F01 bytes need 2 pieces, while 0xFFFFFFFF bytes need about 132,105 pieces and
    // are refused.
    const std::uint64_t pieces = (static_cast<std::uint64_t>(length) + kAreaPiece - 1) / kAreaPiece;
    if (pieces > static_cast<std::uint64_t>(kMaxPieces))
        return QV_ERR_INTERFACE;
    // The buffer holds one piece plus one byte, matching the piece+1 bytes each request asks for.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kAreaBuffer]);
    null_check(buffer.get());

    SafeOutput out(kTraceBackupSuffix);
    int rc = out.begin(path);
    if (rc != 0)
        return rc;
    FileCreate file;
    // If the open fails, rc is nonzero, so the loop is skipped. fileClose still runs, but its code
    // is ignored.
    rc = file.fileOpen(out.path(), "wb");
    std::uint32_t remaining = length;
    while (rc == 0 && remaining != 0) {
        // For example, a length of 40,000 is read as 32,512 bytes and then 7,488 bytes. Each
        // request asks for one byte more than the piece, and only the piece itself is copied out
        // and written.
        const std::uint32_t piece = std::min(remaining, kAreaPiece);
        std::unique_ptr<DiagParam> reply(exchange(
            unit, DiagParamF2::createDiagParamF2(address, static_cast<int>(piece) + 1), &rc));
        if (rc != 0)
            break;
        const DiagParamF2RE500 *memory = dynamic_cast<const DiagParamF2RE500 *>(reply.get());
        if (memory == nullptr || memory->getTraceData(buffer.get(), static_cast<int>(piece)) != 0) {
            rc = QV_ERR_INTERFACE;  // no memory page, or shorter than the piece
            break;
        }
        rc = file.dataWrite(buffer.get(), piece);
        address += piece;  // the request carries the low 32 bits
        remaining -= piece;
    }
    // The close code counts only when every earlier step succeeded, so the first error is the one
    // kept.
    const int closed = file.fileClose();
    if (rc == 0)
        rc = closed;
    return out.finish(rc);
}

int QV_CreateTraceFile(const char *unit_name, int acquire_area, int trace_kind, int controller,
                       const char *path) {
    return apiCall(
        "QV_CreateTraceFile",
        {apiWord(unit_name), apiWord(acquire_area), apiWord(trace_kind), apiWord(controller),
         apiWord(path)},
        [&] {
            // A null path is refused before the request values are checked.
            if (path == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : path = NULL");
            const int rc = checkTraceRequest(acquire_area, trace_kind, controller);
            if (rc != 0)
                return rc;
            return createTraceFile(unit_name, acquire_area, trace_kind, controller, path);
        });
}

// area_select is not range-checked here. Any value other than 0 ends in an empty file at path,
// because getTraceAreaInfo reports length 0.
int QV_CreateTraceFile2(const char *unit_name, int area_select, const char *path) {
    return apiCall(
        "QV_CreateTraceFile2", {apiWord(unit_name), apiWord(area_select), apiWord(path)}, [&] {
            if (path == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : path = NULL");
            ApiUnit unit;
            int rc = unit.open(unit_name, nullptr);
            if (rc == 0)
                rc = refuseAfterRE500(unit);
            if (rc == 0)
                rc = unit.initialize(-1);
            std::uint32_t address = 0;
            std::uint32_t length = 0;
            if (rc == 0)
                rc = getTraceAreaInfo(unit.get(), area_select, &address, &length);
            if (rc == 0)
                rc = writeTraceArea(unit.get(), address, length, path);
            return rc;
        });
}

int QV_GetTraceText(const char *unit_name, int acquire_area, int trace_kind, int controller,
                    char *text) {
    return apiCall("QV_GetTraceText",
                   {apiWord(unit_name), apiWord(acquire_area), apiWord(trace_kind),
                    apiWord(controller), apiWord(text)},
                   [&] {
                       ApiUnit unit;
                       // The unit is opened only to pick the error code. An RE500 gets
                       // QV_ERR_UNSUPPORTED_MICRO, other models get refuseAfterRE500's code, and
                       // text is never written.
                       int rc = unit.open(unit_name, nullptr);
                       if (rc == 0)
                           rc = refuseAfterRE500(unit);
                       // No model has the trace as text.
                       return rc != 0 ? rc : QV_ERR_UNSUPPORTED_MICRO;
                   });
}
