// QV_GetTargetId and QV_SetTargetId: the running system's target-ID tables of
// one RE500 controller.
#include <memory>

#include "brelmox/hostparams.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/host/TargetIdConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The unit of a RE500 only (getUnit refuses the models before it: a later
// model is 279 "Unsupported Device : QV Type = %d"), initialized on ctl.
int openTargetIdUnit(ApiUnit &unit, const char *name, int ctl) {
    // An open failure is returned as it stands, and nothing further runs.
    const int rc = unit.open(name, nullptr);
    if (rc != 0)
        return rc;
    if (unit->getQVType() > QV_TYPE_RE500) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                       unit->getQVType());
    }
    // The controller is initialized before requireValidController runs, so an initialize failure
    // is reported in place of the controller-invalid message.
    return unit.initialize(ctl);
}

// isValidController is asked of the opened unit, so this must follow openTargetIdUnit.
int requireValidController(Unit *unit, int ctl) {
    if (unit->isValidController(ctl))
        return 0;
    return apiFail(QV_ERR_CONTROLLER_INVALID, "The specified controller is incorrect : ctl = %d",
                   ctl);
}

}  // namespace

QV_API int QV_GetTargetId(const char *name, int ctl, TargetId *record0, TargetId *record1) {
    return apiCall(
        "QV_GetTargetId", {apiWord(name), apiWord(ctl), apiWord(record0), apiWord(record1)}, [&] {
            // Both records are required. This refusal returns directly without an apiFail message
            // and before the unit is opened.
            if (record0 == nullptr || record1 == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            ApiUnit unit;
            int rc = openTargetIdUnit(unit, name, ctl);
            if (rc == 0)
                rc = requireValidController(unit.get(), ctl);
            if (rc != 0)
                return rc;
            // One modeSense fills record0 and then record1. The microcode string passed to create
            // is ignored, because that parameter is unnamed in its definition.
            std::unique_ptr<TargetIdSystemConverter> conv(
                TargetIdSystemConverter::create(unit.get(), record0, record1, unit->getMicro(ctl)));
            return unit->modeSense(conv.get(), ctl);
        });
}

QV_API int QV_SetTargetId(const char *name, int ctl, TargetId *record, int fdBackup) {
    return apiCall(
        "QV_SetTargetId", {apiWord(name), apiWord(ctl), apiWord(record), apiWord(fdBackup)}, [&] {
            if (record == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            ApiUnit unit;
            int rc = openTargetIdUnit(unit, name, ctl);
            if (rc != 0)
                return rc;
            // On a fibre-mode unit, multi mode is refused before the controller check, so this
            // message wins over an invalid controller.
            if (unit->isFibreMode() && record->target_id_mode == TargetIdConverter::kMulti) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter (target_id_mode) target_id_mode = %d",
                               record->target_id_mode);
            }
            rc = requireValidController(unit.get(), ctl);
            if (rc != 0)
                return rc;
            // Only record is written here (the second record slot is null). A nonzero fdBackup
            // becomes the converter's backup flag.
            std::unique_ptr<TargetIdSystemConverter> conv(
                TargetIdSystemConverter::create(unit.get(), record, fdBackup, unit->getMicro(ctl)));
            return unit->modeSelect(conv.get(), ctl);
        });
}
