// The wizard-parameter access of the system-parameter readers.
#include "features/wizard/WizardParamAccess.h"

#include <atomic>

#include "brelmox/results.h"

namespace {

using GetFn = decltype(WizardParamAccess::get);
using TestFn = decltype(WizardParamAccess::test);

// The wizard API's read and test.
int wizardGet(const char *name, const char *micro, int deviceType, WizardParam *param) {
    return QV_GetWizardParam(name, micro, deviceType, param);
}

int wizardTest(const char *name, WizardParam *param, const char *micro, int deviceType) {
    return QV_TestWizardParam(name, param, micro, deviceType);
}

std::atomic<GetFn> gGet{wizardGet};
std::atomic<TestFn> gTest{wizardTest};

}  // namespace

WizardParamAccess wizardParamAccess() {
    return {gGet.load(), gTest.load()};
}

WizardParamAccess setWizardParamAccess(const WizardParamAccess &access) {
    WizardParamAccess old{gGet.exchange(access.get != nullptr ? access.get : wizardGet),
                          gTest.exchange(access.test != nullptr ? access.test : wizardTest)};
    return old;
}
