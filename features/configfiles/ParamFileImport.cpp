// The importer base: line reading, matching, skip lists, the factory and the
// head of the system-parameter list.
#include "features/configfiles/ParamFileImport.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/wizard/ParamFileImportJP.h"
#include "features/wizard/ParamFileImportQV600.h"
#include "features/wizard/ParamFileImportRE500.h"

namespace {

// Base importer machinery. create picks a reader class by language and model. The constructor owns
// a TokenCutter, on which getLine and splitHeadLine fill itemName and itemValue. The matchers then
// compare those texts against null-terminated lists. import chains the head, common, individual
// and FD-backup steps, and the first failure ends the chain. The system-parameter head check
// chooses its five names by model generation. kNoNames holds only the terminator, so skipItemName
// finds nothing in it and returns 0.
const char *const kNoNames[] = {nullptr};
// The trailing nullptr is what ends every loop over the list.
const char *const kPortNames[] = {"Port A", "Port B", "Port C", "Port D", nullptr};

// The head names of the system-parameter list by model generation.
const char *const kHeadOlder[] = {"QV Name", "Date", "Micro Program Revision",
                                  "Flash Program Revision", "Array Unit Type"};
// Unlike the older list, it has no "Flash Program Revision" line and ends with "Serial Number"
// after "Array Unit Type".
const char *const kHeadQV600[] = {"QV Name", "Date", "Micro Program Revision", "Array Unit Type",
                                  "Serial Number"};

// Any null argument returns false and leaves *out unchanged. The loop does not stop at a match.
// For words {"A","B","A"} with codes {1,2,4} and value "A", a plain set ends with 4, while orBits
// on an *out of 0 gives 1|4 = 5.
template <typename Code>
bool matchWords(const char *value, TextList words, const Code *codes, Code *out, bool orBits) {
    if (value == nullptr || words == nullptr || codes == nullptr || out == nullptr)
        return false;
    bool matched = false;
    for (size_t i = 0; words[i] != nullptr; ++i) {
        if (strcmp(value, words[i]) != 0)
            continue;
        *out = orBits ? static_cast<Code>(*out | codes[i]) : codes[i];
        matched = true;
    }
    return matched;
}

}  // namespace

ParamFileImport *ParamFileImport::create(Unit *unit, int language) {
    ParamFileImport *reader = nullptr;
    // A null unit sets neither flag, so English yields the base reader and Japanese yields
    // ParamFileImportJP.
    const bool re500 = unit != nullptr && unit->getQVType() == QV_TYPE_RE500;
    const bool qv600 = unit != nullptr && unit->getQVType() == QV_TYPE_QV600;
    // For each language the QV600 test comes before the RE500 test. Any other language matches no
    // branch and leaves reader null for null_check.
    if (language == kSysParamEnglish && qv600)
        reader = new (std::nothrow) ParamFileImportQV600();
    else if (language == kSysParamJapanese && qv600)
        reader = new (std::nothrow) ParamFileImportJPQV600();
    else if (language == kSysParamEnglish && re500)
        reader = new (std::nothrow) ParamFileImportRE500();
    else if (language == kSysParamEnglish)
        reader = new (std::nothrow) ParamFileImport();
    else if (language == kSysParamJapanese && re500)
        reader = new (std::nothrow) ParamFileImportJPQV500();
    else if (language == kSysParamJapanese)
        reader = new (std::nothrow) ParamFileImportJP();
    null_check(reader);
    // Without a unit, maxLU stays 0.
    reader->maxLU = unit != nullptr ? unit->getMaxLU() : 0;
    return reader;
}

ParamFileImport::ParamFileImport()
    : unit(nullptr),
      maxLU(0),
      tokenCutter(nullptr),
      deviceType(0),
      ctlCount(0),
      maxPort(0),
      currentCtl(0),
      fibreMode(0),
      configure(0),
      quoteMode(0),
      lineHeld(0) {
    memset(itemName, 0, sizeof itemName);
    memset(itemValue, 0, sizeof itemValue);
    memset(unitName, 0, sizeof unitName);
    memset(microRevision, 0, sizeof microRevision);
    // The tokenizer is allocated without exceptions, so null_check is what reports a failed
    // allocation.
    tokenCutter = new (std::nothrow) TokenCutter();
    null_check(tokenCutter);
}

ParamFileImport::~ParamFileImport() {
    delete tokenCutter;
}

int ParamFileImport::importHeadInfo() {
    getLine();
    if (strcmp(itemName, "System parameter list.") != 0)
        return kFileLineMismatch;
    // A null unit, or a QV type numbered at or below RE500, takes the older names; the choice
    // relies on the numeric order of the type constants.
    const bool older = unit == nullptr || unit->getQVType() <= QV_TYPE_RE500;
    const char *const *names = older ? kHeadOlder : kHeadQV600;
    // Only the names are compared, in the order of the chosen list; the head values after ':' are
    // never examined.
    for (int i = 0; i < 5; ++i) {
        getLine();
        splitHeadLine();
        if (strcmp(itemName, names[i]) != 0)
            return kFileLineMismatch;
    }
    return 0;
}

TextList ParamFileImport::getSkipItemName() {
    return kNoNames;
}

int ParamFileImport::skipItemNameString3(const char *name) {
    return skipItemName(name, getSkipItemName());
}

int ParamFileImport::skipItemName(const char *name, TextList list) {
    if (name == nullptr || list == nullptr)
        return 0;
    // The loop returns 1 at the first equal entry; a null name or list gives 0.
    for (size_t i = 0; list[i] != nullptr; ++i) {
        if (strcmp(name, list[i]) == 0)
            return 1;
    }
    return 0;
}

TextList ParamFileImport::getCTLSeparator() {
    return nullptr;
}

TextList ParamFileImport::getDefCtlHeader() {
    return nullptr;
}

int ParamFileImport::openFile(const char *path) {
    if (!callerTextFits(path, kImportPathMax))
        return QV_ERR_FILE_OPEN;
    int rc = tokenCutter->fileOpen(path);
    // The delimiters are set only after a successful open; a failed open returns the tokenizer's
    // code unchanged.
    if (rc == 0)
        tokenCutter->delimiterSet(" \n");
    return rc;
}

int ParamFileImport::getLine() {
    return readItemLine(*tokenCutter, quoteMode, itemName, itemValue);
}

void ParamFileImport::splitHeadLine() {
    ::splitHeadLine(*tokenCutter, itemName, itemValue);
}

int ParamFileImport::isEOF() {
    return tokenCutter->isEOF();
}

bool ParamFileImport::nameCompare(const char *name, TextList list) {
    if (name == nullptr || list == nullptr)
        return false;
    bool found = false;
    // All entries are scanned even after a match; the result is the same as stopping at the first
    // one.
    for (size_t i = 0; list[i] != nullptr; ++i) {
        if (strcmp(name, list[i]) == 0)
            found = true;
    }
    return found;
}

bool ParamFileImport::setParam(const char *value, TextList words, const char *codes, char *out) {
    return matchWords(value, words, codes, out, false);
}

bool ParamFileImport::setParam(const char *value, TextList words, const unsigned char *codes,
                               unsigned char *out) {
    return matchWords(value, words, codes, out, false);
}

bool ParamFileImport::setParam(const char *value, TextList words, const int *codes, int *out) {
    return matchWords(value, words, codes, out, false);
}

bool ParamFileImport::setBitParam(const char *value, TextList words, const int *codes,
                                  int *out) {
    return matchWords(value, words, codes, out, true);
}

TextList ParamFileImport::portName() {
    return kPortNames;
}

int ParamFileImport::import(WizardParam *param) {
    // Each step runs only if every earlier step returned 0, so checkFdBackUp sees a record filled
    // by all three readers.
    int rc = importHeadInfo();
    if (rc == 0)
        rc = importCommon(param);
    if (rc == 0)
        rc = importIndividual(param);
    if (rc == 0)
        rc = checkFdBackUp(param);
    return rc;
}
