// QV_GetThreshold, QV_SetThreshold, QV_GetWarningInfo, QV_SetWarningInfo:
// the error thresholds of page 3B and the warning-information report mode of
// page 35, in the status API frame (controller chosen by the library; no exit
// line when memory runs out).
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "core/unit/Unit.h"
#include "features/status/SettingSteps.h"
#include "features/status/ThresholdConverter.h"

namespace {

// Thresholds are 16-bit words.
constexpr unsigned int kMaxThreshold = 0xFFFF;

// The thresholds came with microprogram "0304": 257 (no message) before.
int thresholdRevision(Unit *unit) {
    // This runs as the after-check because the unit's microprogram version is known only once the
    // controller check has run.
    return unit->versionCompare("0304") < 0 ? QV_ERR_UNSUPPORTED_MICRO : 0;
}

// True when each of the fourteen values, taken as unsigned, fits 16 bits.
bool thresholdsFit(const Threshold &t) {
    // Each value is cast to unsigned, so a negative int such as -1 becomes 0xFFFFFFFF and is
    // rejected; 65535 passes and 65536 fails.
    const int values[] = {t.mechanical_recover,   t.mechanical_unrecover, t.media_recover,
                          t.media_unrecover,      t.read_write_recover,   t.read_write_unrecover,
                          t.drive_recover,        t.drive_unrecover,      t.controller_recover,
                          t.controller_unrecover, t.scsi_recover,         t.scsi_unrecover,
                          t.correctable_error,    t.uncorrectable_error};
    for (int v : values) {
        if (static_cast<unsigned int>(v) > kMaxThreshold)
            return false;
    }
    return true;
}

// The QV700 path goes through ThresholdConverterEx::create, which applies null_check itself. The
// other path uses a plain new, which throws rather than returning null.
std::unique_ptr<StructConverter> thresholdConverter(Unit *unit, Threshold *threshold) {
    if (unit->getQVType() == QV_TYPE_QV700)
        return std::unique_ptr<StructConverter>(ThresholdConverterEx::create(unit, threshold));
    return std::unique_ptr<StructConverter>(new ThresholdConverter(threshold));
}

int runThreshold(const char *name, const QVSessionInfo *session, Threshold *threshold,
                 StatusTransfer how) {
    // There is no model gate before initialization, and thresholdRevision gates every model on
    // microprogram "0304" after it.
    return runCheckedSteps({name, session, -1}, how, noStatusGate, thresholdRevision,
                           [&](Unit *unit) { return thresholdConverter(unit, threshold); });
}

std::unique_ptr<StructConverter> warningConverter(Unit *unit, WarningInfo *info) {
    if (unit->getQVType() == QV_TYPE_QV700)
        return std::unique_ptr<StructConverter>(WarningInfoConverterQV700::create(info));
    return std::unique_ptr<StructConverter>(new WarningInfoConverter(info));
}

int runWarningInfo(const char *name, const QVSessionInfo *session, WarningInfo *info,
                   StatusTransfer how) {
    // Unlike the thresholds, warning information has no revision or argument check after the
    // controller check.
    return runStatusSteps({name, session, -1}, how, noStatusGate,
                          [&](Unit *unit) { return warningConverter(unit, info); });
}

}  // namespace

int QV_GetThreshold(const char *unit_name, const QVSessionInfo *session, Threshold *threshold) {
    return statusApi("QV_GetThreshold", {apiWord(unit_name), apiWord(session), apiWord(threshold)},
                     NoMemoryExit::kNone, [&] {
                         // A null record returns QV_ERR_INVALID_PARAMETER without an apiFail
                         // message.
                         if (threshold == nullptr)
                             return QV_ERR_INVALID_PARAMETER;
                         return runThreshold(unit_name, session, threshold, StatusTransfer::kRead);
                     });
}

int QV_SetThreshold(const char *unit_name, const QVSessionInfo *session, Threshold *threshold) {
    static const char *const kName = "QV_SetThreshold";
    // The frame written out: a value beyond 16 bits returns after the entry
    // line without an exit line.
    return apiBoundary(kName, nullptr, [&] {
        // The entry line is logged by hand with the same three words that statusApi would log.
        const unsigned int words[] = {apiWord(unit_name), apiWord(session), apiWord(threshold)};
        apilogPut(kName, 3, words);
        // This check runs before any unit is opened, so no exchange takes place.
        if (threshold != nullptr && !thresholdsFit(*threshold))
            return QV_ERR_INVALID_PARAMETER;
        // A null record, unlike an oversized value, still reaches the exit line with
        // QV_ERR_INVALID_PARAMETER.
        const int rc = threshold == nullptr
                           ? QV_ERR_INVALID_PARAMETER
                           : runThreshold(unit_name, session, threshold, StatusTransfer::kWrite);
        apilogExit(kName, rc);
        return rc;
    });
}

int QV_GetWarningInfo(const char *unit_name, const QVSessionInfo *session, WarningInfo *info) {
    return statusApi("QV_GetWarningInfo", {apiWord(unit_name), apiWord(session), apiWord(info)},
                     NoMemoryExit::kNone, [&] {
                         // A null record returns QV_ERR_INVALID_PARAMETER without a message and
                         // before any exchange.
                         if (info == nullptr)
                             return QV_ERR_INVALID_PARAMETER;
                         return runWarningInfo(unit_name, session, info, StatusTransfer::kRead);
                     });
}

int QV_SetWarningInfo(const char *unit_name, const QVSessionInfo *session, WarningInfo *info) {
    return statusApi("QV_SetWarningInfo", {apiWord(unit_name), apiWord(session), apiWord(info)},
                     NoMemoryExit::kNone, [&] {
                         // The record is read, not modified, on a write, but it must still be
                         // non-null.
                         if (info == nullptr)
                             return QV_ERR_INVALID_PARAMETER;
                         return runWarningInfo(unit_name, session, info, StatusTransfer::kWrite);
                     });
}
