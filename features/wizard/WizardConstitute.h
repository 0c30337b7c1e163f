// The system-parameter list: an array's initial-setup parameters (the
// WizardParam record, read through the wizard aggregate) written as text,
// in English or in Japanese (EUC-JP). The exporter base writes the title,
// the common header and the file itself; these writers write the body:
//
//   ---- Common Parameter ----      startup, options, mode parameters, INQUIRY
//   ---- CTL0 Parameter ----        per controller whose page was read
//   ---- CTL1 Parameter ----
//   --- Parameter ---               RE500 only, with "FD Back UP = YES"
//   (an empty line)
//
// Labels, separators and translated value words come from the shared text
// table of the list readers (SysParamTexts.h), in the writer's language;
// every line layout, number and untranslated word is the same in both.
//
//   std::unique_ptr<WizardConstitute> w(WizardConstitute::create(language));
//   w->setWizardMode(mode);   // 0 current values, 1 the values kept for export
//   rc = w->outputFile(unitName, nullptr, path);   // under lock 9
#ifndef BRELMOX_FEATURES_WIZARD_WIZARDCONSTITUTE_H
#define BRELMOX_FEATURES_WIZARD_WIZARDCONSTITUTE_H

#include "brelmox/results.h"
#include "brelmox/wizard.h"
#include "features/common/ConstituteOutput.h"
#include "features/common/SysParamTexts.h"

// What the RE500 and QV600 writers share: the language, the record and its
// read, the separators and the sections both models write alike.
class WizardListWriter : public ConstituteOutput {
  public:
    using ConstituteOutput::outputFile;

    // The wizard modes a list is written from: 0 the current values, 1 the
    // values kept for export.
    static constexpr bool isWizardMode(int mode) { return mode == 0 || mode == 1; }
    // Stores 3 x mode as the converter mode (0 read, 3 read for export): 0;
    // any other mode is 258 and nothing is stored.
    int setWizardMode(int mode) {
        if (!isWizardMode(mode))
            return QV_ERR_INVALID_PARAMETER;
        converterMode = 3 * mode;
        return 0;
    }
    int getLanguage() const { return language; }

  protected:
    explicit WizardListWriter(int language);

    // "System parameter list.\n\n". 0.
    int outputHeader() override;

    // The label or value word id in the writer's language.
    const char *word(SysText id) const { return sysParamText(id, language); }
    const char *getCommonSeparator() const { return word(SysText::CommonSection); }
    const char *getControllerSeparator(int ctl) const {
        return word(ctl == 0 ? SysText::Ctl0Section : SysText::Ctl1Section);
    }

    // Reads the record through the aggregate of the unit's model (no unit
    // condition); the controllers' recorded errors go to ctlError.
    int readParam();
    // The first lines of the startup section: attribute and ID take-over.
    void putStartupAttribute();
    // "Data Share Mode" at indent 2.
    void putDataShare();
    // "Delay Planned Shutdown" at indent 0.
    void putDelay();
    void putOption1();
    // "Operation if the Processor failures Occurs" at indent 0.
    void putProcessorFailures();
    // "Command Queuing" at indent 2.
    void putCommandQueuing();
    // Vendor, product and the two microprogram versions, at indent 2.
    void putInquiryTexts();
    // The "Web Title" heading and its quoted line.
    void putWebTitle();
    // "RS232C Error Information Outflow Mode" of controller c at indent 0.
    void putErrorOutflow(int c);
    // "Write & Verify Execution Mode" of controller c at indent 0.
    void putWriteVerify(int c);
    // The LAN section of controller c.
    void putLan(int c);
    // An ON/OFF line of bit of v (at indent, "---" unless valid).
    void putBit(int indent, SysText label, int v, int bit, bool valid = true);
    // "Port A" .. "Port D" for port p.
    const char *portName(int p);
    // The number of ports to list: the unit's port count within the record's.
    int ports(int capacity) const;

    int language;
    int portCount = 0;
    int controllerCount = 1;
    char line[200] = {};
    int converterMode = 0;
    int ctlError[2] = {0, 0};
    WizardParam param;
};

// RE500 units.
class WizardConstitute : public WizardListWriter {
  public:
    // Language 0 English, any other value Japanese (EUC-JP). The caller
    // deletes it; std::bad_alloc when memory runs out.
    static WizardConstitute *create(int language);

    // The host-connection mode name of a code; "" for a code without one.
    const char *getHostConnectionString(int code) const;

  protected:
    explicit WizardConstitute(int language = kSysParamEnglish) : WizardListWriter(language) {}
    int outputFile() override;

    const char *getParameterSeparator() const { return word(SysText::ParameterSection); }
    const char *getFDBackup() const { return word(SysText::FdBackUp); }

  private:
    void putStartup();
    void putHostConnectionMode2(int c, int p);
    void putOption2();
    void putModeParam();
    void putInquiry();
    void putTargetId(int c);
    void putPortType(int c);
    void putRomResponse(int c);
    void putControllerOption(int c);
    void putSync(int c);
    // "rev >= pattern" on the unit's revision.
    bool from(const char *pattern) const;

    int fibre = 0;
};

class WizardConstituteJP : public WizardConstitute {
  public:
    WizardConstituteJP() : WizardConstitute(kSysParamJapanese) {}
};

// QV600, QV600H, QV600S and QV600AT units.
class WizardConstituteQV600 : public WizardListWriter {
  public:
    static WizardConstituteQV600 *create(int language);

  protected:
    explicit WizardConstituteQV600(int language = kSysParamEnglish) : WizardListWriter(language) {}
    int outputFile() override;

  private:
    void putStartup();
    void putOption2();
    void putInquiry();
    // Neither QV600H nor QV600AT.
    bool plainQV600() const;
};

class WizardConstituteJPQV600 : public WizardConstituteQV600 {
  public:
    WizardConstituteJPQV600() : WizardConstituteQV600(kSysParamJapanese) {}
};

#endif
