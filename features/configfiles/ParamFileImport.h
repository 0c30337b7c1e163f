// The base of every text-file importer: the line reader over the tokenizer,
// name and value matching against word lists, the lists of optional items,
// the check that a file's controller and port sections fit the array, and the
// frame of the English system-parameter list reader, whose item operations
// the model forms keep or replace.
//
// Word and label lists are null-terminated arrays of texts; a value-word list
// comes with a parallel array of codes (the i-th word stands for the i-th
// code).
//
// An importer serves one call: the caller creates it, sets `unit`, opens the
// file (openFile) and reads it line by line with getLine; the file is closed
// with the importer. checkUnitConfig can check the open file and leave it at
// its start for the import, so the file checked is the file imported.
#ifndef BRELMOX_FEATURES_CONFIGFILES_PARAMFILEIMPORT_H
#define BRELMOX_FEATURES_CONFIGFILES_PARAMFILEIMPORT_H

#include <cstddef>

#include "brelmox/hostparams.h"
#include "brelmox/status.h"
#include "features/configfiles/ItemLine.h"

class TokenCutter;
class Unit;

// Records of the setup wizard that the system-parameter items fill.
struct WizardParam;
struct WZDualConfig;
struct WZDriveCapacity;
struct WZOption;
struct WZEnhancedOption;
struct WZModeParam;
struct WZInquiry;
struct WZPortType;
struct WZRomResponse;
struct WZControllerOption;
struct WZLanConfig;
struct WZSyncControl;

// A title, head, section or column line that does not match.
constexpr int kFileLineMismatch = 1047;
// The file's controllers or ports differ from the array's.
constexpr int kFileUnitConfigMismatch = 1328;
// Longest path an importer opens (a longer or unterminated one is 260).
constexpr size_t kImportPathMax = 4096;

// A null-terminated list of texts.
using TextList = const char *const *;

class ParamFileImport {
  public:
    // The system-parameter list reader of the language (0 English, 1 EUC-JP)
    // for the unit, with maxLU set from the unit. Any other language throws
    // MemoryAllocationError, as exhausted memory does. The caller deletes it.
    static ParamFileImport *create(Unit *unit, int language);

    // Clears the line buffers and creates the tokenizer; quoteMode 0.
    ParamFileImport();
    // Deletes the tokenizer, which closes a file still open.
    virtual ~ParamFileImport();
    ParamFileImport(const ParamFileImport &) = delete;
    ParamFileImport &operator=(const ParamFileImport &) = delete;

    // ---- Operations a reader replaces ----
    // The head of the system-parameter list: the title "System parameter
    // list." and the five head names of the unit's model (values not
    // examined). 0, or 1047 on the first line that differs.
    virtual int importHeadInfo();
    // Items of the system-parameter list (each fills its member of the record
    // and returns 0 or its code). The base form reports 0xFFFE: the readers of
    // the system-parameter list give them their bodies.
    virtual int importCommon(WizardParam *param);
    virtual int importIndividual(WizardParam *param);
    virtual int importSystemStartupAttribute(WZDualConfig *conf);
    virtual int importStartupAttrDefaultCtrl(WZDualConfig *conf);
    virtual int importStartupAttrDataShareMode(WZDualConfig *conf);
    virtual int importSpareDisk(WZDualConfig *conf);
    virtual int importHostConnectionMode(WZDualConfig *conf);
    // The item names that may be absent (the base: none).
    virtual TextList getSkipItemName();
    // 1 when name is in getSkipItemName, else 0.
    virtual int skipItemNameString3(const char *name);
    virtual int importSerialNumber(WZDualConfig *conf);
    virtual int importDriveCapacity(WZDriveCapacity *capacity);
    virtual int importOption(WZOption *option);
    virtual int importEnhancedOption(WZEnhancedOption *option);
    virtual int importDataStripingSize(WZModeParam *mode);
    virtual int importBuzzer(WZModeParam *mode);
    virtual int importLuSizeReport(WZModeParam *mode);
    virtual int importScsiResetLipMode(WZModeParam *mode);
    virtual int importProcessorFailures(WZModeParam *mode);
    virtual int importInquiry(WZInquiry *inquiry);
    virtual int importCacheMode(WZInquiry *inquiry);
    virtual int importTargetId(TargetId *target);
    virtual int importTargetIdSingle(TargetConfig *config);
    virtual int importTargetIdMulti(TargetConfig *config);
    virtual int importTargetIdMapping(TargetConfig *config);
    virtual int importPortType(WZPortType *portType);
    virtual int importRomPseudoResponse(WZRomResponse *response);
    virtual int importSaveDataPointer(WZRomResponse *response);
    virtual int importControllerIdentifier(WZControllerOption *option);
    virtual int importRS232CErrorInformation(WZControllerOption *option);
    virtual int importWriteAndVerify(WZControllerOption *option);
    virtual int importLanConst(WZLanConfig *lan);
    virtual int importSyncControl(WZSyncControl *sync);
    virtual int checkFdBackUp(WizardParam *param);
    // 1 when name equals an entry of list (the first match), else 0.
    virtual int skipItemName(const char *name, TextList list);
    // The controller-section lines (entry i opens controller i's section) and
    // the port-section header lines of the unit-configuration check; the
    // base has none (null).
    virtual TextList getCTLSeparator();
    virtual TextList getDefCtlHeader();
    // The system-parameter reader's entry point (0xFFFE in the base form).
    virtual int getParamData(Unit *unit, const char *path, WizardParam *param,
                             UnitCondition *condition);

    // ---- Shared machinery ----
    // Opens path on the tokenizer with the delimiters " \n": 0, or 260 when
    // the path is null, over 4,096 characters or cannot be opened.
    int openFile(const char *path);
    // The next item line into itemName and itemValue (ItemLine.h): 0, 261 or
    // 265.
    int getLine();
    // Splits itemName, a head line, at its first ':' into itemName and
    // itemValue (ItemLine.h).
    void splitHeadLine();
    // Non-zero once the file is at its end.
    int isEOF();
    // True when name equals any entry of list.
    bool nameCompare(const char *name, TextList list);
    // For every word of words equal to value, stores that word's code into
    // *out (the last match wins). True when a word matched; *out is unchanged
    // otherwise.
    bool setParam(const char *value, TextList words, const char *codes, char *out);
    bool setParam(const char *value, TextList words, const unsigned char *codes,
                  unsigned char *out);
    bool setParam(const char *value, TextList words, const int *codes, int *out);
    // As setParam, but ORs the code of every matching word into *out.
    bool setBitParam(const char *value, TextList words, const int *codes, int *out);
    // "Port A" to "Port D".
    static TextList portName();
    // importHeadInfo, importCommon, importIndividual and checkFdBackUp in
    // order: the first non-zero result, else 0.
    int import(WizardParam *param);

    // The unit-configuration check: whether the controller sections (second
    // entry of getCTLSeparator) and the port section (getDefCtlHeader and the
    // port lines) fit the array's condition. 0; 260 (the file cannot be
    // opened); the head's code; 1328 on a mismatch; 258 without unit or
    // condition. `unit` must be set.
    // This form opens path, checks it and closes it.
    int checkUnitConfig(const char *path, UnitCondition *condition);
    // This form checks the file open on the tokenizer from its start and
    // leaves it at its start again for the import (260 when none is open).
    int checkUnitConfig(UnitCondition *condition);

  protected:
    // The steps of the check: the scans over the file, then the comparison.
    int getUnitConfig();
    int getPortConfig();
    int getCtlConfig();
    int compareUnitConfig(UnitCondition *condition);

    Unit *unit;                         // the unit imported into (not owned)
    int maxLU;                          // Unit::getMaxLU, set by create
    char itemName[kItemTextSize];       // name part of the current line
    char itemValue[kItemTextSize];      // value part ("" without '=')
    TokenCutter *tokenCutter;           // the tokenizer (owned)
    char unitName[65];                  // Unit::getName
    char microRevision[11];             // Unit::getMicro(-1)
    int deviceType;                     // Unit::getDeviceType
    int ctlCount;                       // controller sections the file holds (1 or 2)
    int maxPort;                        // Unit::getMaxPort
    int currentCtl;                     // controller section being read
    int fibreMode;                      // 1 on a fibre-channel unit
    int configure;                      // Unit::getConfigure
    int quoteMode;                      // 1: a value after "=" must be quoted
    int lineHeld;                       // 1: the current line belongs to the next reader

  private:
    // The state of one unit-configuration check.
    unsigned char checkCtlFlag = 0;        // 0x80 once the second section was seen
    bool checkPortsListed = false;         // a port section was found
    char checkPorts[4] = {0, 0, 0, 0};     // the file's port table
};

#endif
