// QV_GetLastLogicalUnit (LastLunInfoConverter), QV_EntryFormatList
// (FormatListConverter) and QV_GetFormatStatusList
// (FormatStatusListConverter).
#include <memory>

#include "brelmox/results.h"
#include "brelmox/volumes.h"
#include "core/foundation/ApiGuard.h"
#include "features/volumes/FormatStatusConverter.h"
#include "features/volumes/LastLunInfoConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The first QV600 microprogram with the format list.
constexpr char kFormatListRevision[] = "0602";

int unsupportedQVType(const ApiUnit &unit) {
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                   unit->getQVType());
}

// The unit steps of the format-list functions: QV600 only (older models
// refused without a message, newer with one), a working controller, and a
// microprogram from "0602".
int startFormatList(ApiUnit &unit, const char *name) {
    int rc = unit.open(name, nullptr);
    if (rc != 0)
        return rc;
    if (unit->getQVType() < QV_TYPE_QV600)
        return QV_ERR_UNSUPPORTED_DEVICE;
    if (unit->getQVType() > QV_TYPE_QV600)
        return unsupportedQVType(unit);
    // The model test runs before initialize, so an unsupported unit is refused without
    // initializing its controller.
    rc = unit.initialize();
    if (rc != 0)
        return rc;
    // A negative versionCompare result is refused; a result of 0, the same revision as "0602",
    // passes.
    if (unit->versionCompare(kFormatListRevision) < 0)
        return QV_ERR_UNSUPPORTED_MICRO;
    return 0;
}

}  // namespace

int QV_GetLastLogicalUnit(const char *name, int *last_lu) {
    return apiCall("QV_GetLastLogicalUnit", {apiWord(name), apiWord(last_lu)}, [&] {
        if (last_lu == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        int rc = unit.open(name, nullptr);
        // Unlike the format-list functions, this one accepts every model up to QV600, older ones
        // included; only newer models are refused, with a logged message.
        if (rc == 0 && unit->getQVType() > QV_TYPE_QV600)
            rc = unsupportedQVType(unit);
        if (rc == 0)
            rc = unit.initialize();
        if (rc != 0)
            return rc;
        // unique_ptr owns the converter, so it is deleted on whichever path modeSense returns.
        std::unique_ptr<LastLunInfoConverter> conv(
            LastLunInfoConverter::create(unit.get(), last_lu));
        return unit->modeSense(conv.get(), -1);
    });
}

int QV_EntryFormatList(const char *name, FormatList *list) {
    return apiCall("QV_EntryFormatList", {apiWord(name), apiWord(list)}, [&] {
        // The null check comes before open, so a null list is refused without touching the device.
        if (list == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = startFormatList(unit, name);
        if (rc != 0)
            return rc;
        std::unique_ptr<FormatListConverter> conv(FormatListConverter::create(unit.get(), list));
        // QV_EntryFormatList writes the list through modeSelect, while QV_GetFormatStatusList
        // reads through modeSense; both pass the same startFormatList checks first.
        return unit->modeSelect(conv.get(), -1);
    });
}

int QV_GetFormatStatusList(const char *name, FormatStatusList *list) {
    return apiCall("QV_GetFormatStatusList", {apiWord(name), apiWord(list)}, [&] {
        if (list == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        ApiUnit unit;
        const int rc = startFormatList(unit, name);
        if (rc != 0)
            return rc;
        std::unique_ptr<FormatStatusListConverter> conv(
            FormatStatusListConverter::create(unit.get(), list));
        return unit->modeSense(conv.get(), -1);
    });
}
