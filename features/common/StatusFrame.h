// The frame of every exported status and diagnostic function: the same steps
// around one converter, each function naming only what differs (its argument
// words and checks, whether it attaches the caller's session, its model and
// revision gates, the controller, the converter and how it runs, and whether
// an out-of-memory return writes the exit line).
//
//   int QV_GetThing(const char *name, const QVSessionInfo *s, int ctl, Thing *out) {
//       return statusApi("QV_GetThing", {apiWord(name), apiWord(s), apiWord(ctl), apiWord(out)},
//                        NoMemoryExit::kExitLine, [&] {
//           if (out == nullptr)                                       // step 2
//               return apiFail(258, "Invalid Parameter : out = NULL");
//           return runStatusSteps({name, s, ctl}, StatusTransfer::kRead, noStatusGate,
//                                 [&](Unit *u) { return ThingConverter::create(u, out); });
//       });
//   }
//
// Steps, each run only while the result is still 0:
//   1  entry line with the argument words (statusApi);
//   2  the function's argument checks (its body, before runStatusSteps);
//   3  the unit of the registered name (258, the registry's codes, 279 for
//      VU350 and ZI400, whose unit is deleted);
//   4  the caller's session block attached (StatusCall::session; null: none);
//   5  gate(unit): model and revision checks, 0 or their code;
//   6  QV_Initialize(unit, ctl): the controller is chosen and checked;
//   7  make(unit) builds the converter, run by Unit::modeSense (kRead),
//      Unit::modeSelect (kWrite) or Unit::diagnostic (a DiagnosticConverter);
//      its result is the function's;
//   8  the converter is deleted, then the unit;
//   9  exit line with the result (statusApi).
//   10 exhausted memory anywhere gives 0xFFFF at once, with the exit line only
//      where the function says NoMemoryExit::kExitLine; any other exception
//      0xFFFE with an error line.
#ifndef BRELMOX_FEATURES_COMMON_STATUSFRAME_H
#define BRELMOX_FEATURES_COMMON_STATUSFRAME_H

#include <initializer_list>
#include <memory>
#include <utility>

#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagnosticConverter.h"
#include "core/param/StructConverter.h"
#include "core/unit/Unit.h"
#include "setup/ApiFrame.h"

// What steps 3 to 7 work on.
struct StatusCall {
    const char *unitName;
    const QVSessionInfo *session;  // attached to the unit; null for a function without one
    int ctl;                       // -1: the controller QV_Initialize settles on; 0 or 1
};

// How a StructConverter's pages are transferred in step 7.
enum class StatusTransfer { kRead, kWrite };

// Step 5 of a function without model or revision checks.
inline int noStatusGate(Unit *) {
    return 0;
}

// Steps 1, 9 and 10 around body (steps 2 to 8). Each function states its
// out-of-memory exit-line rule.
template <typename Body>
int statusApi(const char *name, std::initializer_list<unsigned int> words, NoMemoryExit noMemory,
              Body &&body) {
    return apiCall(name, words, noMemory, std::forward<Body>(body));
}

namespace statusframe {

// Step 7 for the two converter kinds.
inline int transfer(Unit *unit, StructConverter *conv, StatusTransfer how, int ctl) {
    return how == StatusTransfer::kWrite ? unit->modeSelect(conv, ctl) : unit->modeSense(conv, ctl);
}
inline int transfer(Unit *unit, DiagnosticConverter *conv, StatusTransfer, int ctl) {
    return unit->diagnostic(conv, ctl);
}

}  // namespace statusframe

// Steps 3 to 8. make(Unit *) returns the converter as a std::unique_ptr of a
// StructConverter or DiagnosticConverter (sub)class; a null one is exhausted
// memory. The converter goes before the unit.
template <typename Gate, typename Make>
int runStatusSteps(const StatusCall &call, StatusTransfer how, Gate &&gate, Make &&make) {
    ApiUnit unit;
    int rc = unit.open(call.unitName, call.session);
    if (rc == 0)
        rc = gate(unit.get());
    if (rc == 0)
        rc = unit.initialize(call.ctl);
    if (rc != 0)
        return rc;
    auto conv = make(unit.get());
    null_check(conv.get());
    return statusframe::transfer(unit.get(), conv.get(), how, call.ctl);
}

#endif
