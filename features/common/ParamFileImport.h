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
#ifndef BRELMOX_FEATURES_COMMON_PARAMFILEIMPORT_H
#define BRELMOX_FEATURES_COMMON_PARAMFILEIMPORT_H

#include <cstddef>
#include <memory>

#include "brelmox/hostparams.h"
#include "brelmox/status.h"
#include "brelmox/wizard.h"
#include "features/common/ItemLine.h"
#include "features/common/SysParamTexts.h"

class TokenCutter;
class Unit;

// Result codes of the system-parameter list items.
constexpr int kStartupMismatch = 1024;         // startup attribute, default controller, data share
constexpr int kSpareDiskMismatch = 1025;
constexpr int kConnectionModeMismatch = 1026;  // host connection mode
constexpr int kSerialMismatch = 1027;
constexpr int kDriveCapacityMismatch = 1028;
constexpr int kOption1Mismatch = 1029;
constexpr int kOption2Mismatch = 1030;
constexpr int kStripingMismatch = 1031;
constexpr int kBuzzerMismatch = 1032;
constexpr int kLuSizeMismatch = 1033;
constexpr int kResetModeMismatch = 1034;
constexpr int kFailuresMismatch = 1035;
constexpr int kInquiryMismatch = 1036;
constexpr int kCacheModeMismatch = 1037;
constexpr int kTargetIdMismatch = 1038;
constexpr int kPortTypeMismatch = 1039;
constexpr int kRomResponseMismatch = 1040;
constexpr int kSaveDataMismatch = 1041;
constexpr int kIdentifierMismatch = 1042;
constexpr int kErrorInfoMismatch = 1043;
constexpr int kWriteVerifyMismatch = 1044;
constexpr int kLanMismatch = 1045;
constexpr int kSyncMismatch = 1046;
// A title, head, section or column line that does not match.
constexpr int kFileLineMismatch = 1047;
constexpr int kFdBackUpMismatch = 1052;
// The file's controllers or ports differ from the array's.
constexpr int kFileUnitConfigMismatch = 1328;
// Longest path an importer opens (a longer or unterminated one is 260).
constexpr size_t kImportPathMax = 4096;

// A null-terminated list of texts.
using TextList = const char *const *;

class ParamFileImport {
  public:
    // A transfer-rate word, its code and the board types offering it (bit n
    // for board type n).
    struct RateWord {
        const char *word;
        int code;
        unsigned boards;
    };
    // The system-parameter list reader of the language (0 English, 1 EUC-JP)
    // for the unit: ParamFileImportRE500 / ParamFileImportJPQV500 for a RE500,
    // ParamFileImportQV600 / ParamFileImportJPQV600 for a QV600, else this
    // class / ParamFileImportJP; maxLU set from the unit. Any other
    // language throws MemoryAllocationError, as exhausted memory does. The
    // caller deletes it. Defined with those readers (features/wizard).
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
    // Items of the system-parameter list (features/wizard/SysParam*.cpp): each
    // reads its lines, fills its member of the record and returns 0, its code
    // (1024-1047, 1052) or the line reader's 261/265. The labels and words
    // come from the shared text table in the reader's language.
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
    // The system-parameter reader's entry point: takes the unit (useUnit),
    // fills param with the array's values, opens path (260), imports it and
    // lets the array test the result (features/wizard/WizardParamAccess.h).
    virtual int getParamData(Unit *unit, const char *path, WizardParam *param,
                             UnitCondition *condition);

    // Sets unit and takes unitName, microRevision, deviceType, configure,
    // fibreMode, ctlCount and maxPort from it (step 1 of getParamData).
    void useUnit(Unit *unit);
    // True when a target-ID row's numbers fit the array: the controller is
    // currentCtl, the port below maxPort, the target ID 0-15, the host LUN
    // below maxLU (and 128 in mapping mode) and the LUN below maxLU and 256.
    bool importTargetLimitCheck(int ctl, int port, int tid, int hlun, int lun,
                                bool mapping = false);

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
    // The result of a pre-scan, given the read result that ended it (0:
    // none): 0 also at the end of the file, which ends a scan; otherwise
    // that result, the line reader's code (261, 265) for a line that cannot
    // be read before the end: the file's fault, not a different array.
    // A scan getScanLine ended past the import gives 0 too.
    int scanEnded(int ended);
    // Whether a scan step for controller ctl's section (port -1) or its
    // port port's looks past every section the import reads: a controller
    // the array lacks, a port of one, or in the array's last controller a
    // port it does not report usable under condition (or, with nasOptional,
    // a NAS port, which a list may leave out). A list made for the array
    // holds no such section, so only lines the import never reads stand
    // between the scan and the end of the file.
    bool pastImportedSections(int ctl, int port, const UnitCondition *condition,
                              bool nasOptional) const;
    // The next line of a scan step: getLine, or getLinePastPairs with
    // pastPairs. For a step past every section the import reads (pastImport,
    // see pastImportedSections) the scan's answer must not depend on a line
    // the import never reads, so a line that cannot be read is stepped over
    // and the scan reads on (where it is one the import reads, the import
    // refuses it); the end of the file, a read error or a line that cannot
    // be stepped over ends the scan as the end of the file does: non-zero,
    // and scanEnded gives 0.
    int getScanLine(bool pastImport, bool pastPairs = false);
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
    // A pass over the open file that is read again from its start (a check
    // before the import): keepLines, at the start of the file, keeps the
    // item lines getLine reads from then on, and the result that ended them
    // when it is 261 (the end of the file or a line that cannot be read,
    // which reading the same bytes again gives again); rewindKept then goes
    // back to the start. getLine then gives the kept lines again, as the
    // same reads of the same file would: the same names, values and 261, the
    // reads they took counted by the tokenizer's test seam (265 where it
    // would have failed one), and then reads on in the file after them;
    // isEOF is 0 until the kept 261 is given. A line asked for in another
    // quote mode than the one the lines were kept in is read again from the
    // file, and so is every line after it. Where the pass ended with any
    // other result (a read error), memory for the lines ran out or
    // keepLines was not at the start, rewindKept is the tokenizer's rewind
    // (0, 260, 265).
    void keepLines();
    int rewindKept();

    // getLine over the lines that are pairs of numbers (mapping rows) up to
    // the first other line: that line's result, as the getLine calls give
    // it. For a scan that passes pairs over; while lines are kept, the
    // pairs are joined straight into the kept lines.
    int getLinePastPairs();

    // True when the line the last getLine gave is a pair of numbers read at
    // once (readItemLine's pair form): its numbers into n[0] and n[1], the
    // numbers countNumbers and readNumbers read from itemName. False for
    // any other line, which the caller scans itself.
    bool numberPair(int *n) const {
        if (!linePair)
            return false;
        n[0] = linePairNumbers[0];
        n[1] = linePairNumbers[1];
        return true;
    }

    // The language of the reader's texts (kSysParamEnglish in this class).
    virtual int textLanguage() const { return kSysParamEnglish; }
    // A text of the shared table in the reader's language.
    const char *text(SysWord word) const { return word.in(textLanguage()); }
    // True when itemName is the label, or (suffix not null) the label
    // followed directly by suffix.
    bool nameIs(SysWord label, const char *suffix) const;
    // The next line, or the current one when the last reader held it
    // (lineHeld, which this clears).
    int nextLine();
    // Reads a title line named label (or label+suffix): 0, the reader's code
    // or code.
    int readTitle(SysWord label, const char *suffix, int code);
    // Reads an item line named label (or label+suffix) whose value is one of
    // words (its code into *out) or, when words is null, "---" (nothing
    // stored): 0, the reader's code or code.
    int readChoice(SysWord label, const char *suffix, const SysChoice *words, size_t count,
                   int *out, int code);
    // readChoice over the current line, without reading one.
    int chooseLine(SysWord label, const char *suffix, const SysChoice *words, size_t count,
                   int *out, int code);
    // The INQUIRY block: its title, command queuing, with ansiLine the
    // "ANSI Version" line, then vendor, product and the two microprogram
    // versions (blank-filled, a value copied over the start). 0, 1036 or a
    // read code.
    int readInquiry(WZInquiry *inquiry, bool ansiLine);
    // The value of the current line against words: true and *out set when a
    // word matched (setParam over the words in the reader's language).
    bool chooseWord(const SysChoice *words, size_t count, int *out);
    // One group of option lines: count lines, each carrying one label of
    // the group not seen before (any order); "ON" ORs the label's bit into
    // *bits, "OFF" sets nothing; with dashed, every value must be "---".
    // optionalLast: the last label may be absent, in which case the line read
    // in its place is held (lineHeld) for the next reader. 0 or code.
    int readOptionGroup(const SysWord *labels, const int *labelBits, int count, bool dashed,
                        bool optionalLast, int *bits, int code);
    // One line per port below maxPort named "Port A".. in order, each value
    // one of words (into out[p]) or "---" when words is null. 0 or code.
    int readPortLines(const SysChoice *words, size_t count, int *out, int code);

    // The items of controller section ctl after its section line, in the
    // order of the file (target ID to transfer rate).
    int importControllerItems(WizardParam *param, int ctl);
    // The controller-identifier line over the default name (kept when the
    // value is the disable word): 0 or 1042.
    int readControllerIdentifier(WZControllerOption *option, const char *defaultName);
    // The LAN block: its title, the connect line when connectLine, DHCP, the
    // three addresses and the Ether Address line. 0, 1045 or a read code.
    int readLanLines(WZLanConfig *lan, bool connectLine);
    // The transfer-rate block: its title and one line per port, a word of
    // rates the port's board type offers ("---" on fibre or when it offers
    // none). 0, 1046 or a read code.
    int readTransferRates(WZSyncControl *sync, const RateWord *rates, size_t count);

    // The steps of the check: the scans over the file, then the comparison.
    // getUnitConfig: 0, the head's code, or the line reader's code for a line
    // that cannot be read before the end of the file. The scans: 0, or the
    // non-zero read result that ended them.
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
    struct KeptLines;
    // Gives the next kept line: 0, or 265 where the test seam fails.
    int replayKeptLine();
    // Drops the kept lines and goes to the file offset of the next one (or
    // of the line that ended them), so it is read again: 0, or 265 when the
    // file cannot be repositioned.
    int readAgainFromKept();
    // Adds the result of the line just read, whose read began at the file
    // offset at and took reads reads of the file, to the kept lines (they
    // are dropped where they cannot serve); lengths: those of itemName and
    // itemValue. A pair of numbers is kept with its numbers.
    void keepLine(int rc, long long at, long reads, const size_t *lengths);

    std::unique_ptr<KeptLines> keptLines;  // keepLines .. the last kept line given again
    bool linePair = false;                 // the current line is a pair of numbers (numberPair)
    int linePairNumbers[2] = {0, 0};
    bool headSeparated = false;            // the current line's ':' is followed by a separator

    bool scanEndTaken = false;             // getScanLine ended the scan past the import

    // The state of one unit-configuration check.
    unsigned char checkCtlFlag = 0;        // 0x80 once the second section was seen
    bool checkPortsListed = false;         // a port section was found
    char checkPorts[4] = {0, 0, 0, 0};     // the file's port table
};

#endif
