// The item operations of the system-parameter list reader in the importer
// base. The base form reads no item: each reports 0xFFFE; the English and
// EUC-JP system-parameter readers and their model forms give them bodies.
#include "brelmox/results.h"
#include "features/configfiles/ParamFileImport.h"

// clang-format off
int ParamFileImport::importCommon(WizardParam *) { return QV_ERR_INTERNAL; }
// Each stub leaves its argument unnamed and never writes through it, so the structure the caller
// passed in keeps its contents after the QV_ERR_INTERNAL return.
int ParamFileImport::importIndividual(WizardParam *) { return QV_ERR_INTERNAL; }
// The six WZDualConfig items share one structure type, and in this base form none of them reads
// into it; each gives back the same failing code.
int ParamFileImport::importSystemStartupAttribute(WZDualConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importStartupAttrDefaultCtrl(WZDualConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importStartupAttrDataShareMode(WZDualConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importSpareDisk(WZDualConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importHostConnectionMode(WZDualConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importSerialNumber(WZDualConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importDriveCapacity(WZDriveCapacity *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importOption(WZOption *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importEnhancedOption(WZEnhancedOption *) { return QV_ERR_INTERNAL; }
// The five WZModeParam items likewise return the failing code without setting any mode field.
int ParamFileImport::importDataStripingSize(WZModeParam *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importBuzzer(WZModeParam *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importLuSizeReport(WZModeParam *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importScsiResetLipMode(WZModeParam *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importProcessorFailures(WZModeParam *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importInquiry(WZInquiry *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importCacheMode(WZInquiry *) { return QV_ERR_INTERNAL; }
// importTargetId takes a TargetId, while the single, multi and mapping forms that follow take a
// TargetConfig; all four fail here in the same way.
int ParamFileImport::importTargetId(TargetId *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importTargetIdSingle(TargetConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importTargetIdMulti(TargetConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importTargetIdMapping(TargetConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importPortType(WZPortType *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importRomPseudoResponse(WZRomResponse *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importSaveDataPointer(WZRomResponse *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importControllerIdentifier(WZControllerOption *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importRS232CErrorInformation(WZControllerOption *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importWriteAndVerify(WZControllerOption *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importLanConst(WZLanConfig *) { return QV_ERR_INTERNAL; }
int ParamFileImport::importSyncControl(WZSyncControl *) { return QV_ERR_INTERNAL; }
// checkFdBackUp returns the same code as the item readers, so a caller cannot tell its result
// apart from theirs by the code alone.
int ParamFileImport::checkFdBackUp(WizardParam *) { return QV_ERR_INTERNAL; }
// getParamData ignores the unit, the name, the parameter block and the condition, and returns
// QV_ERR_INTERNAL without reading anything.
int ParamFileImport::getParamData(Unit *, const char *, WizardParam *, UnitCondition *) {
    return QV_ERR_INTERNAL;
}
// clang-format on
