// The system-parameter list reader of RE500 arrays: the base reader's frame
// and items, with the common section in the RE500 order, the host connection
// mode blocks per controller and port, the items only RE500 files carry
// (delay time, the later option-2 items, web title, link separation) and the
// revision rules that decide which lines a file holds. ParamFileImportJPQV500
// reads the Japanese form with the same steps over the Japanese texts.
//
// Lines read for an optional item that is absent are kept (lineKept) for the
// next reader that honours the flag; the base's lineHeld is a flag of its own
// and is not used by these readers.
#ifndef BRELMOX_FEATURES_WIZARD_PARAMFILEIMPORTRE500_H
#define BRELMOX_FEATURES_WIZARD_PARAMFILEIMPORTRE500_H

#include "features/common/ParamFileImport.h"

// Revision gates of the RE500 reader (see re500Gate).
enum class Re500Gate : int {
    DelayTime,            // from "0509": the delay line may be present
    EnhancedOption2,      // from "0507": the later option-2 items
    WebTitle,             // x5x3 and later: web title and link separation blocks
    NxModeAbsent,         // equal to "0508"
    AutoReconAbsent,      // below "0509"
    ForcedWriteAbsent,    // below "0509"
    ChangingLuAbsent,     // below "050E/M"
    MultiStreamAbsent,    // below "050E/Q"
    Raid3Absent,          // below "0509"
    KelvoPassOver,        // x5x2 and earlier
    CchsPassOver,         // x5x2 and earlier
    StdInquiryPassOver,   // fourth character at most '6'
    ProductIdPassOver,    // fourth character at most '6'
    HbaWwnPassOver,       // fourth character at most '8'
    NacaPassOver,         // fourth character a digit (at most 0x40)
    SunClusterPassOver,   // fourth character at most 'A'
    PersistentPassOver,   // fourth character at most 'D'
    FtServer1PassOver,    // below "050E/N"
    FtServer2PassOver,    // below "050E/N"
    SrcPassOver,          // below "050F"
    Spc2PassOver,         // below "050L/F"
    LogoutPassOver,       // below "0504"
    Count
};

// Whether the gate holds for the revision text: comparisons through
// Unit::versionCompare, character tests on a revision whose second
// character is '5'.
bool re500Gate(Re500Gate gate, const char *revision);

class ParamFileImportRE500 : public ParamFileImport {
  public:
    ParamFileImportRE500() = default;

    int importCommon(WizardParam *param) override;
    int importIndividual(WizardParam *param) override;
    int importSystemStartupAttribute(WZDualConfig *conf) override;
    int importStartupAttrDataShareMode(WZDualConfig *conf) override;
    // The 13 items of a host connection mode 2 block that may be absent.
    TextList getSkipItemName() override;
    int importSerialNumber(WZDualConfig *conf) override;
    int importOption(WZOption *option) override;
    int importEnhancedOption(WZEnhancedOption *option) override;
    int importDataStripingSize(WZModeParam *mode) override;
    int importCacheMode(WZInquiry *inquiry) override;
    int importPortType(WZPortType *portType) override;
    int importRomPseudoResponse(WZRomResponse *response) override;
    int importControllerIdentifier(WZControllerOption *option) override;
    int importLanConst(WZLanConfig *lan) override;
    int importSyncControl(WZSyncControl *sync) override;

    using ParamFileImport::importHostConnectionMode;
    // Host connection modes 1 and 2 per controller and port (1026).
    int importHostConnectionMode(WizardParam *param);
    // "Delay Planned Shutdown", 0 to 60 (1054); absent keeps the line.
    int importDelayTime(WZDualConfig *conf);
    // The option-2 items of later revisions and "RAID3 Mode" (1030).
    int importEnhancedOption2(WZEnhancedOption *option);
    // The "Web Title" block (1053); absent hands its line to the cache mode.
    int importWebTitle(WZInquiry *inquiry);
    // The "Host Connection Mode" block with "Link Separation" (1026).
    int importLinkSeparation(WZInquiry *inquiry);

  protected:
    // The next line, or the kept one (lineKept, which this clears).
    int readKept();
    bool gate(Re500Gate g) const { return re500Gate(g, microRevision); }

    int lineKept = 0;             // 1: the current line belongs to the next reader
    int cacheModeLineNeeded = 1;  // 0: the current line is the cache-mode line
};

class ParamFileImportJPQV500 : public ParamFileImportRE500 {
  public:
    ParamFileImportJPQV500() = default;

  protected:
    int textLanguage() const override { return kSysParamJapanese; }
};

#endif
