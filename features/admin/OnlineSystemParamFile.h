// The online "System parameter list." of a QV700 array: the writer saves the
// online system parameters (the option switches, the processor-failure
// action, the web title and each controller's write-and-verify mode) as a
// text file, the reader applies such a file over the array's current values.
//
//   std::unique_ptr<OnlineSystemParamConstituteQV700> out(OnlineSystemParamConstituteQV700::create());
//   rc = out->outputFile(unitName, session, path);               // under lock 9
//
//   std::unique_ptr<OnlineSystemParamFileImportQV700> in(OnlineSystemParamFileImportQV700::create());
//   rc = in->getParamData(unit, path, &info, &condition);        // under lock 9
//   if (rc == 0) rc = QV_SetOnlineSystemParam(unitName, session, &info);
#ifndef BRELMOX_FEATURES_ADMIN_ONLINESYSTEMPARAMFILE_H
#define BRELMOX_FEATURES_ADMIN_ONLINESYSTEMPARAMFILE_H

#include "brelmox/admin.h"
#include "brelmox/status.h"
#include "features/common/ConstituteOutput.h"
#include "features/common/ParamFileImport.h"

class Unit;

class OnlineSystemParamConstituteQV700 : public ConstituteOutput {
  public:
    // A new writer (MemoryAllocationError when none can be made); the caller
    // deletes it.
    static OnlineSystemParamConstituteQV700 *create();

    OnlineSystemParamConstituteQV700();
    using ConstituteOutput::outputFile;

  protected:
    // "System parameter list." and an empty line.
    int outputHeader() override;
    // The body: the array's values (a read error ends it with that code and
    // nothing more written), the system section, each controller's section
    // and an empty line.
    int outputFile() override;

    // The texts of the file.
    virtual const char *getOnlineParamSeparator();
    virtual const char *getControllerSeparator(int ctl);
    // "Options", then the eight option labels.
    virtual TextList getOptionArray();
    // The processor-failure label, then its values for 0 and 1.
    virtual TextList getModeParamArray();
    virtual TextList getInquiryArray();
    virtual TextList getControllerOptionArray();

    void outputOption();
    void outputModeParam();
    void outputInquiry();
    void outputControllerOption(int ctl);

  private:
    const char *onOff(int value) const { return value == 1 ? onText : offText; }

    const char *offText;       // value 0
    const char *onText;        // value 1
    int controllers;           // sections to write: 1 or 2
    OnlineSystemParam *param;  // the values being written (during outputFile)
};

class OnlineSystemParamFileImportQV700 : public ParamFileImport {
  public:
    // A new reader (MemoryAllocationError when none can be made); the caller
    // deletes it.
    static OnlineSystemParamFileImportQV700 *create();

    using ParamFileImport::getParamData;
    using ParamFileImport::import;
    using ParamFileImport::importCommon;
    using ParamFileImport::importEnhancedOption;
    using ParamFileImport::importIndividual;
    using ParamFileImport::importProcessorFailures;
    using ParamFileImport::importWriteAndVerify;
    using ParamFileImport::setParam;

    // info := the array's current values overlaid with the file's. 0; 260
    // (the file cannot be opened); the head's 1047; 1328 when the file's
    // controller sections differ from the array's (before any item is read);
    // the code of the array read; the items' codes (1047, 1297, 1035, 1053,
    // 1044, each with its API-log message and trace line) and the line
    // reader's 261 and 265. The file is opened once, checked and imported.
    int getParamData(Unit *unit, const char *path, OnlineSystemParam *info,
                     UnitCondition *condition);

    // The title and the five head lines (values not examined): 0 or 1047.
    int importHeadInfo() override;
    // "Drive Detach Mode": an item that may be absent.
    TextList getSkipItemName() override;
    // The CTL0 and CTL1 section lines.
    TextList getCTLSeparator() override;

    // importHeadInfo, importCommon, importIndividual: the first error.
    int import(OnlineSystemParam *info);
    // The system section: its separator, the options, the processor-failure
    // action and the web title.
    int importCommon(OnlineSystemParam *info);
    int importEnhancedOption(OnlineSystemParam *info);
    int importProcessorFailures(OnlineSystemParam *info);
    int importWebTitle(OnlineSystemParam *info);
    // The controller sections (as many as the array has controllers).
    int importIndividual(OnlineSystemParam *info);
    int importWriteAndVerify(OnlineSystemParam *info, int ctl);
    // Each field of an item bit in *item: 1 when every bit of *item is in
    // *value, else 0.
    void setParam(OnlineSystemParam *info, const int *item, const int *value);
    // 0 when every bit of bits is in both index words of the record, else 1.
    int checkValid(OnlineSystemParam *info, int bits);
    // True for a label the array does not offer (drive detach without its
    // function): it is neither read nor changed.
    bool isSkipParam(const char *label);

  private:
    // code with "The parameter is not supported." and the index words.
    static int notSupported(int code, int support, int valid, int bits);
};

#endif
