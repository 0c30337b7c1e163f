// The unit steps of the API-function frame: resolve the registered unit,
// refuse unsupported models, attach the caller's session block, check the
// model the function needs and select a working controller.
//
// An exported function on a registered array reads:
//
//   int QV_GetThing(const char *name, QVSessionInfo *s, Thing *out) {
//       return apiCall("QV_GetThing", {apiWord(name), apiWord(s), apiWord(out)}, [&] {
//           if (out == nullptr)
//               return apiFail(258, "Invalid Parameter : out = NULL");
//           ApiUnit unit;
//           int rc = unit.start(name, s, QV_TYPE_QV600);  // frame steps 3 to 6
//           if (rc != 0)
//               return rc;
//           ... the work with unit.get() ...
//           return rc;
//       });   // the unit is deleted before the exit line is written
//   }
//
// start() is open(), requireModel() and initialize() in a row, and
// openAndInitialize() the same without the model check; a function that needs
// something between them calls them one by one.
#ifndef BRELMOX_SETUP_APIFRAME_H
#define BRELMOX_SETUP_APIFRAME_H

#include <memory>

#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"

// A new unit for the registered name (blanks around it are dropped), read from
// the registry under the registry lock. Null with *rc: 258 for a null name or a
// name over 64 characters, a registry code, 4 when not registered, the unit
// creation's code, or 279 ("Unsupported Device : device = %d") for a VU350 or
// ZI400 unit, which is deleted. The caller deletes the unit.
Unit *getUnit(const char *name, int *rc);
// As getUnit, with the registered reboot times applied to the unit.
Unit *getUnitAddInfo(const char *name, int *rc);

// The unit of one API call; deleted with the object.
class ApiUnit {
  public:
    // How requireModel words its refusal: "Unsupported Device : QV Type = %d"
    // (kQVType) or "Unsupported Device : device = %d" (kDevice), with the
    // unit's model type.
    enum class ModelMessage { kQVType, kDevice };

    ApiUnit() = default;
    ApiUnit(const ApiUnit &) = delete;
    ApiUnit &operator=(const ApiUnit &) = delete;

    // Resolves the unit (getUnit, or getUnitAddInfo with addInfo) and attaches
    // the caller's session block (kept on QV700 only; s may be null).
    int open(const char *name, const QVSessionInfo *s, bool addInfo = false);
    // 279 with the message of form (see ModelMessage) when the unit's model
    // generation is below minModel.
    int requireModel(int minModel, ModelMessage form = ModelMessage::kQVType) const;
    // QV_Initialize(unit, ctl): a working controller is chosen and checked.
    int initialize(int ctl = -1);
    // open (getUnit) and initialize(-1), for a function every model with a
    // working controller serves; the first code other than 0 ends them.
    int openAndInitialize(const char *name, const QVSessionInfo *s);
    // The three steps above: open (getUnit), requireModel(minModel, form) and
    // initialize(-1); the first code other than 0 ends them.
    int start(const char *name, const QVSessionInfo *s, int minModel = QV_TYPE_RE500,
              ModelMessage form = ModelMessage::kQVType);

    Unit *get() const { return unit_.get(); }
    Unit *operator->() const { return unit_.get(); }
    explicit operator bool() const { return unit_ != nullptr; }

  private:
    std::unique_ptr<Unit> unit_;
};

#endif
