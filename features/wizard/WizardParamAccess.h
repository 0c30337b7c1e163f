// How the system-parameter list readers reach the array's wizard parameters:
// the read of the current record (before a file is laid over it) and the
// array's test of the result (test mode: nothing is stored). The wizard API
// installs its functions here; until it does, both report 0xFFFE.
#ifndef BRELMOX_FEATURES_WIZARD_WIZARDPARAMACCESS_H
#define BRELMOX_FEATURES_WIZARD_WIZARDPARAMACCESS_H

#include "brelmox/wizard.h"

struct WizardParamAccess {
    // Fills param with the array's values: 0 or a result code.
    int (*get)(const char *name, const char *micro, int deviceType, WizardParam *param);
    // Lets the array check param without storing it: 0 or a result code.
    int (*test)(const char *name, WizardParam *param, const char *micro, int deviceType);
};

// The functions in use.
WizardParamAccess wizardParamAccess();
// Installs access (a null member restores that member's default) and returns
// the pair it replaces.
WizardParamAccess setWizardParamAccess(const WizardParamAccess &access);

#endif
