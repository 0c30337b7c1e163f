// The wizard functions: read, test and write the WizardParam record, import a
// target-ID file into its target-ID blocks, and read and write the current
// wizard settings of page 3E/18.
//
// The read follows the caller's revision in choosing the page layouts; the
// test and the write follow the unit's model, so they refuse a revision of
// another model (its layouts would land on the unit's pages).
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/wizard.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "features/host/TargetIdFileConverter.h"
#include "features/common/UnitConditionConverter.h"
#include "features/wizard/NowWZParamConverter.h"
#include "features/wizard/WizardParamConverter.h"
#include "setup/ApiFrame.h"
#include "setup/MicroCheck.h"

namespace {

constexpr int kRE500 = 2;
constexpr int kQV600 = 3;

using ShownRevision = ShownText<Unit::kMicroLen>;

// Character i of a caller's revision text; NUL beyond its end.
char revisionChar(const char *revision, std::size_t i) {
    return strnlen(revision, i + 1) > i ? revision[i] : '\0';
}

// 279 "Unsupported Device : device = %d" for a model above the QV600.
int refuseAboveQV600(const Unit &unit) {
    if (unit.getQVType() > kQV600) {
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                       unit.getQVType());
    }
    return 0;
}

// Opens the unit and refuses a model above the QV600.
int openWizardUnit(ApiUnit &unit, const char *name) {
    int rc = unit.open(name, nullptr);
    return rc != 0 ? rc : refuseAboveQV600(*unit.get());
}

// One pass of the aggregate in mode over the unit's pages.
int wizardPass(Unit *unit, WizardParam *param, int mode, UnitCondition *condition,
               const char *revision, int deviceType) {
    std::unique_ptr<WizardParamConverter> conv(
        WizardParamConverter::create(unit, param, unit->getConfigure(), mode, condition));
    return unit->modeSelect(conv.get(), revision, deviceType, -1);
}

// What the test and the write share before their passes: the revision
// matches the unit's model, the unit is prepared for it, the record passes
// checkSystemParam and, on a QV600H, the unit condition is read.
int prepareWizardWrite(Unit *unit, WizardParam *param, const char *revision,
                       std::unique_ptr<UnitCondition> *condition) {
    const char digit = unit->getQVType() == kQV600 ? '6' : '5';
    if (revisionChar(revision, 1) != digit) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : revision = %s",
                       ShownRevision(revision).text);
    }
    int rc = 0;
    if (Unit::versionCompare(revision, "0600") >= 0) {
        rc = QV_Initialize(unit, -1);
    } else {
        char text[Unit::kMicroLen + 1] = {};
        std::strncpy(text, revision, Unit::kMicroLen);
        unit->setMicro(text);
        if (unit->is128LUMode()) {
            unit->setMaxLU(128);
        }
    }
    if (rc == 0) {
        rc = checkSystemParam(unit, param);
    }
    if (rc == 0 && unit->isQV600H()) {
        *condition = std::make_unique<UnitCondition>();
        rc = getUnitCondition(unit, condition->get());
    }
    return rc;
}

// The revision and record checks of the test and the write: 258 for a null
// revision (after the record's own check).
int checkRevision(const char *revision) {
    return revision == nullptr
               ? apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : revision = NULL")
               : 0;
}

// The 3E/18 functions: RE500 units only (279 without a message), then the
// controller chosen and the page read or written there.
int nowWizardCall(const char *name, int ctl, NowWZParameter *param, bool write) {
    if (param == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : param = NULL");
    }
    ApiUnit unit;
    int rc = unit.open(name, nullptr);
    if (rc != 0) {
        return rc;
    }
    if (unit->getQVType() > kRE500) {
        return QV_ERR_UNSUPPORTED_DEVICE;
    }
    rc = unit.initialize(ctl);
    if (rc != 0) {
        return rc;
    }
    NowWZParamConverter conv(param);
    return write ? unit->modeSelect(&conv, -1) : unit->modeSense(&conv, -1);
}

}  // namespace

int QV_GetWizardParam(const char *name, const char *revision, int deviceType, WizardParam *param) {
    return apiCall("QV_GetWizardParam",
                   {apiWord(name), apiWord(param), apiWord(revision), apiWord(deviceType)}, [&] {
                       if (param == nullptr) {
                           return QV_ERR_INVALID_PARAMETER;
                       }
                       int rc = checkRevision(revision);
                       ApiUnit unit;
                       if (rc == 0) {
                           rc = openWizardUnit(unit, name);
                       }
                       if (rc == 0 && Unit::versionCompare(revision, "0600") >= 0) {
                           rc = unit.initialize(-1);
                       }
                       if (rc != 0) {
                           return rc;
                       }
                       // The class follows the caller's revision, not the unit's model.
                       const int dual = unit->getConfigure();
                       std::unique_ptr<WizardParamConverter> conv;
                       if (Unit::versionCompare(revision, "0600") >= 0) {
                           conv = std::make_unique<WizardParamConverterQV600>(
                               param, dual, WizardParamConverter::kRead);
                       } else if (Unit::versionCompare(revision, "0500") >= 0) {
                           if (Unit::is128LUMode(revision)) {
                               unit->setMaxLU(128);
                               conv = std::make_unique<WizardParamConverterRE500Ex>(
                                   param, dual, WizardParamConverter::kRead);
                           } else {
                               conv = std::make_unique<WizardParamConverterRE500>(
                                   param, dual, WizardParamConverter::kRead);
                           }
                       } else {
                           conv = std::make_unique<WizardParamConverter>(
                               param, dual, WizardParamConverter::kRead);
                       }
                       return unit->modeSense(conv.get(), revision, deviceType, -1);
                   });
}

int QV_SetWizardParam(const char *name, WizardParam *param, const char *revision, int deviceType) {
    return apiCall("QV_SetWizardParam",
                   {apiWord(name), apiWord(param), apiWord(revision), apiWord(deviceType)}, [&] {
                       if (param == nullptr) {
                           return QV_ERR_INVALID_PARAMETER;
                       }
                       int rc = checkRevision(revision);
                       ApiUnit unit;
                       if (rc == 0) {
                           rc = openWizardUnit(unit, name);
                       }
                       std::unique_ptr<UnitCondition> condition;
                       if (rc == 0) {
                           rc = prepareWizardWrite(unit.get(), param, revision, &condition);
                       }
                       // Newer microprograms check the whole record before it is written.
                       const bool checkAll = (unit && unit->getQVType() == kRE500 &&
                                              unit->versionCompare("x5xJ") >= 0) ||
                                             (unit && unit->versionCompare("x6x7/A") >= 0);
                       if (rc == 0 && checkAll) {
                           rc = wizardPass(unit.get(), param, WizardParamConverter::kCheckAll,
                                           condition.get(), revision, deviceType);
                       }
                       if (rc == 0) {
                           rc = wizardPass(unit.get(), param, WizardParamConverter::kWrite,
                                           condition.get(), revision, deviceType);
                       }
                       return rc;
                   });
}

int QV_TestWizardParam(const char *name, WizardParam *param, const char *revision, int deviceType) {
    return apiCall("QV_TestWizardParam",
                   {apiWord(name), apiWord(param), apiWord(revision), apiWord(deviceType)}, [&] {
                       if (param == nullptr) {
                           return apiFail(QV_ERR_INVALID_PARAMETER,
                                          "Parameter Error : param = NULL");
                       }
                       int rc = checkRevision(revision);
                       ApiUnit unit;
                       if (rc == 0) {
                           rc = openWizardUnit(unit, name);
                       }
                       std::unique_ptr<UnitCondition> condition;
                       if (rc == 0) {
                           rc = prepareWizardWrite(unit.get(), param, revision, &condition);
                       }
                       if (rc == 0) {
                           rc = wizardPass(unit.get(), param, WizardParamConverter::kTest,
                                           condition.get(), revision, deviceType);
                       }
                       return rc;
                   });
}

int QV_WZTargetIdImport(const char *name, const char *path, const char *revision, int deviceType,
                        WZTargetId *targetId0, WZTargetId *targetId1) {
    return apiCall(
        "QV_WZTargetIdImport",
        {apiWord(name), apiWord(path), apiWord(revision), apiWord(deviceType), apiWord(targetId0),
         apiWord(targetId1)},
        [&] {
            if (path == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : path = NULL");
            }
            int rc = checkRevision(revision);
            if (rc == 0 && (targetId0 == nullptr || targetId1 == nullptr)) {
                rc = apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : target_id%d = NULL",
                             targetId0 == nullptr ? 0 : 1);
            }
            ApiUnit unit;
            if (rc == 0) {
                rc = unit.open(name, nullptr);
            }
            if (rc != 0) {
                return rc;
            }
            if (unit->getQVType() > kRE500) {
                return QV_ERR_UNSUPPORTED_DEVICE;
            }
            if (revisionChar(revision, 1) == '5' && Unit::is128LUMode(revision)) {
                unit->setMaxLU(128);
            }
            TargetIdFileConverter reader(targetId0, targetId1);
            reader.setDeviceType(deviceType);
            reader.setFibreMode(revisionChar(revision, 2) == '5' ? 1 : 0);
            reader.setMaxLU(unit->getMaxLU());
            return reader.parse(path);
        });
}

int QV_GetNowWZParam(const char *name, int ctl, NowWZParameter *param) {
    return apiCall("QV_GetNowWZParam", {apiWord(name), apiWord(ctl), apiWord(param)},
                   [&] { return nowWizardCall(name, ctl, param, false); });
}

int QV_SetNowWZParam(const char *name, int ctl, NowWZParameter *param) {
    return apiCall("QV_SetNowWZParam", {apiWord(name), apiWord(ctl), apiWord(param)},
                   [&] { return nowWizardCall(name, ctl, param, true); });
}
