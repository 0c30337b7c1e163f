// What the wizard tests add to the shared vendor-page fixture: a registered
// array of a model and revision and a unit of it after its microprogram check.
#ifndef BRELMOX_TESTS_WIZARD_WIZARDARRAY_H
#define BRELMOX_TESTS_WIZARD_WIZARDARRAY_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "setup/MicroCheck.h"
#include "tests/support/VendorPageArray.h"

namespace wizardtest {

class WizardArrayTest : public vendorpage::VendorPageArrayTest {
  protected:
    // A dual array of the model; revision "" keeps the model's default.
    void startModel(const std::string &model, const std::string &revision = "") {
        arraysim::ProfileOptions o;
        if (!revision.empty()) {
            o.revision = {{revision, revision}};
        }
        QV_UnitDelete("array1");  // the registration of an earlier start
        startRegistered(model, true, o);
    }

    // A unit of the registered array after its microprogram check.
    std::unique_ptr<Unit> checkedUnit() {
        std::unique_ptr<Unit> unit = arrayUnit();
        EXPECT_NE(unit, nullptr);
        if (unit) {
            EXPECT_EQ(QV_Initialize(unit.get(), -1), 0);
        }
        clear();
        return unit;
    }
};

}  // namespace wizardtest

#endif
