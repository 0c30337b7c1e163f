// The frame every NAS function shares, around the steps of the status frame:
//
//   1  entry line with the argument words (apiCall);
//   2  the function's argument checks (its body, before runNasSteps);
//   3  the unit of the registered name and the caller's session block, then
//      (for the functions that test the model themselves) 279 for a model
//      before QV700, then QV_Initialize(unit, -1);
//   4  gates(unit): the function's checks and gates in order, each writing its
//      own message;
//   5  make(unit) builds the converter, run by Unit::modeSense (kRead) or
//      Unit::modeSelect (kWrite) on the current controller; deleted after;
//   6  the unit is deleted, then the exit line with the result.
// Each step runs only while the result is 0. Exhausted memory (a converter
// that cannot be built included) gives 0xFFFF at once, without exit line.
//
//   int QV_GetThing(const char *name, QVSessionInfo *s, Thing *info) {
//       return apiCall("QV_GetThing", {apiWord(name), apiWord(s), apiWord(info)}, [&] {
//           if (info == nullptr)
//               return apiFail(258, "Invalid Parameter : info = NULL");
//           return nasapi::runNasSteps({name, s, -1}, StatusTransfer::kRead,
//                                      nasapi::NasModel::kAny, gate,
//                                      [&](Unit *u) { return makeThing(u, info); });
//       });
//   }
#ifndef BRELMOX_FEATURES_NAS_NASFRAME_H
#define BRELMOX_FEATURES_NAS_NASFRAME_H

#include <memory>
#include <utility>

#include "brelmox/nas.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/common/StatusFrame.h"
#include "setup/ApiFrame.h"

namespace nasapi {

// Whether step 3 checks the model before QV_Initialize, and how the refusal
// reads: "Unsupported Device : QV Type = %d" or "Unsupported Device : device
// = %d" (the unit's model type).
enum class NasModel { kAny, kQVType, kDevice };

// Steps 3 to 5.
template <typename Gates, typename Make>
int runNasSteps(const StatusCall &call, StatusTransfer how, NasModel model, Gates &&gates,
                Make &&make) {
    ApiUnit unit;
    int rc = unit.open(call.unitName, call.session);
    if (rc == 0 && model != NasModel::kAny) {
        rc = unit.requireModel(QV_TYPE_QV700, model == NasModel::kQVType
                                                  ? ApiUnit::ModelMessage::kQVType
                                                  : ApiUnit::ModelMessage::kDevice);
    }
    if (rc == 0) {
        rc = unit.initialize(call.ctl);
    }
    if (rc == 0) {
        rc = gates(unit.get());
    }
    if (rc != 0) {
        return rc;
    }
    auto conv = make(unit.get());
    null_check(conv.get());
    return statusframe::transfer(unit.get(), conv.get(), how, call.ctl);
}

// 4164 with message unless some port of the unit is a NAS port.
int requireNASPort(Unit *unit, const char *message);
// Unless NNC nnc has a NAS port: the port-kind trace line, then 4165 "NNC is
// not equipped : <field> = <value>", the value in hexadecimal when hex is set
// (else decimal).
int requireNNCPort(Unit *unit, int nnc, const char *field, unsigned int value, bool hex);

}  // namespace nasapi

#endif
