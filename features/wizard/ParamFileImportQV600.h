// The system-parameter list reader of the QV600 family (QV600, QV600H,
// QV600S, QV600AT): a short common section (startup attribute, an optional
// default-controller block, data share, delay time, the optional additional
// battery unit line, options 1 and 2 with the later option-2 items,
// processor failures, INQUIRY information without the ANSI line, the web
// title) and controller sections of the RS-232C error line (not on H and
// AT), Write & Verify and the LAN constants; no FD-backup block.
//
// It shares the RE500 reader's kept-line flag and the items both forms read
// alike (startup attribute, option 1, LAN constants). Before the array is
// read, getParamData checks that the file's controller and port sections fit
// the array's condition, on the file it then imports.
#ifndef BRELMOX_FEATURES_WIZARD_PARAMFILEIMPORTQV600_H
#define BRELMOX_FEATURES_WIZARD_PARAMFILEIMPORTQV600_H

#include "features/wizard/ParamFileImportRE500.h"

class ParamFileImportQV600 : public ParamFileImportRE500 {
  public:
    ParamFileImportQV600() = default;

    // Keeps the condition, opens the file (260), checks its controller and
    // port sections against the condition (1328; 258 without one), then the
    // base steps: the array's values, the import, the array's test.
    int getParamData(Unit *unit, const char *path, WizardParam *param,
                     UnitCondition *condition) override;
    // The condition the default-controller block's ports are taken from
    // (getParamData sets it).
    void setUnitCondition(UnitCondition *condition) { unitCondition = condition; }

    int importCommon(WizardParam *param) override;
    int importIndividual(WizardParam *param) override;
    // The RE500 rule; on a QV600H "Single Mode" is refused (1024).
    int importSystemStartupAttribute(WZDualConfig *conf) override;
    // Absent when the line is "Data Share Mode"; one line per port of
    // controller 0 that isAvailablePort reports (1024).
    int importStartupAttrDefaultCtrl(WZDualConfig *conf) override;
    int importStartupAttrDataShareMode(WZDualConfig *conf) override;
    // "Option 2" and its three labels (two on H and AT), any order (1030).
    int importEnhancedOption(WZEnhancedOption *option) override;
    int importProcessorFailures(WZModeParam *mode) override;
    int importInquiry(WZInquiry *inquiry) override;
    // The QV600 list has no FD-backup block: 0, nothing read.
    int checkFdBackUp(WizardParam *param) override;
    TextList getCTLSeparator() override;
    TextList getDefCtlHeader() override;

    // "Delay Planned Shutdown", required, 0 to 60 (1054).
    int importDelayTime(WZDualConfig *conf);
    // "Additional Battery Unit Mode": its value is not used; an absent line
    // is kept for option 1.
    int importAddBatUnit(WZDualConfig *conf);
    // The later option-2 items that may be absent, in table order.
    TextList getSkipItemNameEnhancedOption2();
    // The option-2 items after the three labels, by revision (1030).
    int importEnhancedOption2(WZEnhancedOption *option);
    // The required "Web Title" block (1053).
    int importWebTitle(WZInquiry *inquiry);

  protected:
    // Neither QV600H nor QV600AT.
    bool plainModel() const;

    UnitCondition *unitCondition = nullptr;  // not owned
};

class ParamFileImportJPQV600 : public ParamFileImportQV600 {
  public:
    ParamFileImportJPQV600() = default;

  protected:
    int textLanguage() const override { return kSysParamJapanese; }
};

#endif
