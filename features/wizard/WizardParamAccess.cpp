// The wizard-parameter access of the system-parameter readers.
#include "features/wizard/WizardParamAccess.h"

#include <atomic>

#include "brelmox/results.h"

namespace {

using GetFn = decltype(WizardParamAccess::get);
using TestFn = decltype(WizardParamAccess::test);

// Stands in until the wizard API installs its read: every call gives QV_ERR_INTERNAL and leaves
// param untouched.
int noGet(const char *, const char *, int, WizardParam *) {
    return QV_ERR_INTERNAL;
}

int noTest(const char *, WizardParam *, const char *, int) {
    return QV_ERR_INTERNAL;
}

// The two members are exchanged one after the other, so a reader between the two exchanges can see
// the new get with the old test.
std::atomic<GetFn> gGet{noGet};
std::atomic<TestFn> gTest{noTest};

}  // namespace

WizardParamAccess wizardParamAccess() {
    return {gGet.load(), gTest.load()};
}

WizardParamAccess setWizardParamAccess(const WizardParamAccess &access) {
    WizardParamAccess old{gGet.exchange(access.get != nullptr ? access.get : noGet),
                          gTest.exchange(access.test != nullptr ? access.test : noTest)};
    return old;
}
