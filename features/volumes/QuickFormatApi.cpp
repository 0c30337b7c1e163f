// QV_GetQuickFormatOption, QV_SetQuickFormatOption, QV_EntryQuickFormatList
// and QV_GetQuickFormatStatusList (QuickFormatConverter).
#include <memory>

#include "brelmox/maintenance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/QuickFormatConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first microprogram with quick format, and the first QV600 one with
// the format mode.
constexpr char kQuickFormatRevision[] = "x6x5";
constexpr char kFormatModeRevision[] = "x6xA/R";
// The function-revision bit of the QV700 format mode.
constexpr int kFormatModeByte = 0;
constexpr unsigned char kFormatModeBit = 0x08;

// The unit steps of the quick-format functions: QV600 and QV700 only (older
// models refused without a message), a working controller, and a
// microprogram from "x6x5".
int startQuickFormat(ApiUnit &unit, const char *name, const QVSessionInfo *s) {
    int rc = unit.open(name, s);
    if (rc != 0)
        return rc;
    if (unit->getQVType() <= QV_TYPE_RE500)
        return QV_ERR_UNSUPPORTED_DEVICE;
    rc = unit.initialize();
    if (rc != 0)
        return rc;
    if (unit->versionCompare(kQuickFormatRevision) < 0)
        return QV_ERR_UNSUPPORTED_MICRO;
    return 0;
}

// The change mask of a set: 1313 for the format mode where the array lacks
// it and for any bit but the two options. A mask of 0 passes here; the
// caller then sends nothing.
int checkChangeIndex(Unit *unit, int change) {
    const bool formatMode = (change & QV_QF_FORMAT_MODE) != 0;
    if (formatMode && unit->versionCompare(kFormatModeRevision) < 0)
        return QV_ERR_UNSUPPORTED_CHANGE;
    if (formatMode && unit->getQVType() == QV_TYPE_QV700 &&
        unit->isFuncRevEnable(kFormatModeByte, kFormatModeBit) == 0)
        return QV_ERR_UNSUPPORTED_CHANGE;
    if (change != 0 && (change & ~(QV_QF_PRIORITY_MODE | QV_QF_FORMAT_MODE)) != 0)
        return QV_ERR_UNSUPPORTED_CHANGE;
    return 0;
}

// One quick-format call: the record (258 without a message when null), the
// unit steps, then the converter make(unit, &rc) gives read from the array
// (sense) or sent to it; no converter ends the call with rc.
template <class Record, class Make>
int quickFormatCall(const char *function, const char *name, const QVSessionInfo *s, Record *record,
                    bool sense, Make make) {
    return apiCall(function, {apiWord(name), apiWord(s), apiWord(record)}, [&] {
        if (record == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        int rc = startQuickFormat(unit, name, s);
        if (rc != 0)
            return rc;
        std::unique_ptr<QuickFormatConverter> conv(make(unit.get(), &rc));
        if (conv == nullptr)
            return rc;
        return sense ? unit->modeSense(conv.get(), -1) : unit->modeSelect(conv.get(), -1);
    });
}

}  // namespace

int QV_GetQuickFormatOption(const char *name, const QVSessionInfo *s, QuickFormatOption *option) {
    return quickFormatCall(
        "QV_GetQuickFormatOption", name, s, option, true,
        [&](Unit *unit, int *) { return QuickFormatConverter::createGetOption(unit, option); });
}

int QV_SetQuickFormatOption(const char *name, const QVSessionInfo *s, QuickFormatOption *option) {
    return quickFormatCall("QV_SetQuickFormatOption", name, s, option, false,
                           [&](Unit *unit, int *rc) -> QuickFormatConverter * {
                               *rc = checkChangeIndex(unit, option->change_index);
                               if (*rc != 0 || option->change_index == 0)
                                   return nullptr;
                               return QuickFormatConverter::createSetOption(unit, option);
                           });
}

int QV_EntryQuickFormatList(const char *name, const QVSessionInfo *s, QuickFormatList *list) {
    return quickFormatCall("QV_EntryQuickFormatList", name, s, list, false, [&](Unit *unit, int *) {
        return QuickFormatConverter::createEntryLu(unit, list);
    });
}

int QV_GetQuickFormatStatusList(const char *name, const QVSessionInfo *s,
                                QuickFormatStatusList *list) {
    return quickFormatCall(
        "QV_GetQuickFormatStatusList", name, s, list, true,
        [&](Unit *unit, int *) { return QuickFormatConverter::createReferLu(unit, list); });
}
