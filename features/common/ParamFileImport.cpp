// The importer base: line reading, matching, skip lists and the head of the
// system-parameter list (the factory of the system-parameter readers is
// features/wizard/SysParamReader.cpp, beside the readers it makes).
#include "features/common/ParamFileImport.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <memory>
#include <string>
#include <utility>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"

namespace {

const char *const kNoNames[] = {nullptr};

// The first byte of a kept pair of numbers (ParamFileImport::KeptLines).
constexpr unsigned char kPairTag = 0xFE;
// The bytes of its name kept: more than its longest name and the NUL.
constexpr size_t kPairText = 32;
static_assert(kPairText <= kItemTextSize, "copied from and to the item name");
const char *const kPortNames[] = {"Port A", "Port B", "Port C", "Port D", nullptr};

// The head names of the system-parameter list by model generation.
const char *const kHeadOlder[] = {"QV Name", "Date", "Micro Program Revision",
                                  "Flash Program Revision", "Array Unit Type"};
const char *const kHeadQV600[] = {"QV Name", "Date", "Micro Program Revision", "Array Unit Type",
                                  "Serial Number"};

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
    tokenCutter = new (std::nothrow) TokenCutter();
    null_check(tokenCutter);
}

// The lines of keepLines, one after another in one text: the offset in the
// file where the read of the line began (a TokenCutter::linePosition), the
// reads of the file the line took (one byte below 0xFE, or 0xFF and the
// count's bytes), the lengths of its name and of its value (two bytes each),
// then their characters; then the 261 that ended them, if one did. A pair of
// numbers (one read, no value) is its offset, 0xFE, the length of its name
// (one byte), its two numbers and its characters.
struct ParamFileImport::KeptLines {
    // The text, written in place: at most `room` bytes, `size` of them used.
    std::unique_ptr<char[]> text;
    size_t size = 0;
    size_t room = 0;
    // Room for n more bytes (the text grows by half again): false when
    // memory ran out.
    bool makeRoom(size_t n) {
        if (room - size >= n)
            return true;
        size_t grown = room + room / 2;
        if (grown < size + n)
            grown = size + n + 4096;
        std::unique_ptr<char[]> bigger(new (std::nothrow) char[grown]);
        if (!bigger)
            return false;
        if (size != 0)
            memcpy(bigger.get(), text.get(), size);
        text = std::move(bigger);
        room = grown;
        return true;
    }
    size_t lines = 0;
    int quoteMode = 0;       // the mode the lines were read in
    int endCode = 0;         // 261 when a line that could not be read ended them
    long endReads = 0;       // the reads of that line
    long long endAt = 0;     // the offset where its read began
    bool replaying = false;  // rewindKept has begun giving them again
    size_t next = 0;         // the offset of the next line in text
};

ParamFileImport::~ParamFileImport() {
    delete tokenCutter;
}

void ParamFileImport::keepLines() {
    keptLines.reset();
    FILE *file = tokenCutter->getFilePointer();
    if (file == nullptr || tokenCutter->readsMade() != 0)
        return;
    keptLines.reset(new (std::nothrow) KeptLines);
    if (!keptLines)
        return;
    keptLines->quoteMode = quoteMode;
    // The lines take about the file's size (indentation and line feeds
    // dropped, two NULs added): room for that once instead of growing.
    struct stat st;
    if (fstat(fileno(file), &st) == 0 && st.st_size > 0 && st.st_size < (1L << 30) &&
        !keptLines->makeRoom(static_cast<size_t>(st.st_size) +
                             static_cast<size_t>(st.st_size) / 4))
        keptLines.reset();
}

int ParamFileImport::rewindKept() {
    if (!keptLines || keptLines->replaying || (keptLines->lines == 0 && keptLines->endCode == 0)) {
        keptLines.reset();
        return tokenCutter->rewind();
    }
    keptLines->replaying = true;
    keptLines->next = 0;
    return 0;
}

int ParamFileImport::readAgainFromKept() {
    // The offset of the next kept line, or of the line that ended them.
    KeptLines &k = *keptLines;
    long long at = k.endAt;
    if (k.next != k.size)
        memcpy(&at, k.text.get() + k.next, sizeof at);
    keptLines.reset();  // reading goes on in the file
    return tokenCutter->seekLine(at);
}

void ParamFileImport::keepLine(int rc, long long at, long reads, const size_t *lengths) {
    KeptLines &k = *keptLines;
    if (k.endCode != 0 || quoteMode != k.quoteMode || (rc != 0 && rc != QV_ERR_FILE_CONTENT) ||
        reads < 0 || at < 0) {
        keptLines.reset();  // the file is read again from its start
        return;
    }
    if (rc != 0) {
        k.endCode = rc;
        k.endReads = reads;
        k.endAt = at;
        return;
    }
    const size_t name = lengths[0];
    const size_t value = lengths[1];
    if (linePair) {
        // A pair's name is at most 17 characters: kPairText bytes are
        // copied at once, and given back the same way.
        if (!k.makeRoom(sizeof at + 2 + sizeof linePairNumbers + kPairText)) {
            keptLines.reset();
            return;
        }
        char *p = k.text.get() + k.size;
        memcpy(p, &at, sizeof at);
        p += sizeof at;
        *p++ = static_cast<char>(kPairTag);
        *p++ = static_cast<char>(name);
        memcpy(p, linePairNumbers, sizeof linePairNumbers);
        memcpy(p + sizeof linePairNumbers, itemName, kPairText);
        k.size = static_cast<size_t>(p + sizeof linePairNumbers + name - k.text.get());
        ++k.lines;
        return;
    }
    const bool shortCount = reads < kPairTag;
    if (!k.makeRoom(sizeof at + 1 + sizeof reads + 5 + name + value)) {
        keptLines.reset();  // the file is read again instead
        return;
    }
    char *p = k.text.get() + k.size;
    memcpy(p, &at, sizeof at);
    p += sizeof at;
    *p++ = static_cast<char>(shortCount ? reads : 0xFF);
    if (!shortCount) {
        memcpy(p, &reads, sizeof reads);
        p += sizeof reads;
    }
    *p++ = static_cast<char>(name & 0xFF);
    *p++ = static_cast<char>(name >> 8);
    *p++ = static_cast<char>(value & 0xFF);
    *p++ = static_cast<char>(value >> 8);
    *p++ = static_cast<char>(headSeparated ? 1 : 0);
    memcpy(p, itemName, name);
    memcpy(p + name, itemValue, value);
    k.size = static_cast<size_t>(p + name + value - k.text.get());
    ++k.lines;
}

int ParamFileImport::replayKeptLine() {
    KeptLines &k = *keptLines;
    const bool end = k.next == k.size;
    const char *p = k.text.get() + k.next;
    long reads = k.endReads;
    bool pair = false;
    if (!end) {
        p += sizeof(long long);  // the offset, for readAgainFromKept
        reads = static_cast<unsigned char>(*p++);
        pair = reads == kPairTag;
        if (pair) {
            reads = 1;
        } else if (reads == 0xFF) {
            memcpy(&reads, p, sizeof reads);
            p += sizeof reads;
        }
    }
    if (!tokenCutter->countReplayedReads(reads)) {
        keptLines.reset();
        itemName[0] = '\0';
        itemValue[0] = '\0';
        return 265;  // the tokenizer's read error
    }
    if (end) {
        const int rc = k.endCode;
        keptLines.reset();  // reading goes on in the file
        itemName[0] = '\0';
        itemValue[0] = '\0';
        return rc;
    }
    if (pair) {
        const size_t name = static_cast<unsigned char>(*p++);
        memcpy(linePairNumbers, p, sizeof linePairNumbers);
        p += sizeof linePairNumbers;
        memcpy(itemName, p, kPairText);  // written with the pair, whatever its length
        itemName[name] = '\0';
        itemValue[0] = '\0';
        linePair = true;
        headSeparated = false;
        k.next = static_cast<size_t>(p + name - k.text.get());
        if (k.next == k.size && k.endCode == 0)
            keptLines.reset();  // reading goes on in the file
        return 0;
    }
    // As the line reader writes them: the text and its NUL.
    const unsigned char *lengths = reinterpret_cast<const unsigned char *>(p);
    const size_t name = lengths[0] | static_cast<size_t>(lengths[1]) << 8;
    const size_t value = lengths[2] | static_cast<size_t>(lengths[3]) << 8;
    headSeparated = lengths[4] != 0;
    p += 5;
    memcpy(itemName, p, name);
    itemName[name] = '\0';
    memcpy(itemValue, p + name, value);
    itemValue[value] = '\0';
    k.next = static_cast<size_t>(p + name + value - k.text.get());
    if (k.next == k.size && k.endCode == 0)
        keptLines.reset();  // reading goes on in the file
    return 0;
}

int ParamFileImport::importHeadInfo() {
    getLine();
    if (strcmp(itemName, "System parameter list.") != 0)
        return kFileLineMismatch;
    const bool older = unit == nullptr || unit->getQVType() <= QV_TYPE_RE500;
    const char *const *names = older ? kHeadOlder : kHeadQV600;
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
    if (rc == 0)
        tokenCutter->delimiterSet(" \n");
    return rc;
}

int ParamFileImport::getLine() {
    linePair = false;
    headSeparated = false;
    if (keptLines && keptLines->replaying) {
        if (quoteMode == keptLines->quoteMode)
            return replayKeptLine();
        // A line kept in another mode may read otherwise in this one (a
        // value that must be quoted): the file is read again from it.
        const int rc = readAgainFromKept();
        if (rc != 0) {
            itemName[0] = '\0';
            itemValue[0] = '\0';
            return rc;
        }
    }
    const long before = tokenCutter->readsMade();
    const long long at = keptLines ? tokenCutter->linePosition() : -1;
    size_t lengths[2];
    const int rc = readItemLine(*tokenCutter, quoteMode, itemName, itemValue, lengths,
                                linePairNumbers, &linePair, &headSeparated);
    if (keptLines)
        keepLine(rc, at, tokenCutter->readsMade() - before, lengths);
    return rc;
}

int ParamFileImport::getLinePastPairs() {
    for (;;) {
        KeptLines *k = keptLines.get();
        if (k != nullptr && !k->replaying && k->endCode == 0 && quoteMode == 0 &&
            k->quoteMode == 0) {
            // Each pair as keepLine keeps it: its name is joined in place.
            size_t length = 0;
            int numbers[2];
            long long at = 0;
            constexpr size_t kHead = sizeof at + 2 + sizeof numbers;
            while (k->makeRoom(kHead + kPairText) && (at = tokenCutter->linePosition()) >= 0) {
                char *p = k->text.get() + k->size;
                char *name = p + kHead;
                if (!joinNumberPairLine(*tokenCutter, name, &length, numbers))
                    break;
                --length;  // the closing blank
                name[length] = '\0';
                memcpy(p, &at, sizeof at);
                p[sizeof at] = static_cast<char>(kPairTag);
                p[sizeof at + 1] = static_cast<char>(length);
                memcpy(p + sizeof at + 2, numbers, sizeof numbers);
                k->size += kHead + length;
                ++k->lines;
            }
        }
        const int rc = getLine();
        if (rc != 0 || !linePair)
            return rc;
    }
}

int ParamFileImport::scanEnded(int ended) {
    const bool taken = scanEndTaken;
    scanEndTaken = false;
    return ended != 0 && !taken && isEOF() == 0 ? ended : 0;
}

bool ParamFileImport::pastImportedSections(int ctl, int port, const UnitCondition *condition,
                                           bool nasOptional) const {
    if (unit == nullptr)
        return false;
    const int last = isAvailableCtl(1, unit) == 1 ? 1 : 0;
    if (ctl != last || port < 0)
        return ctl > last;
    return isAvailablePort(ctl, port, unit, condition) == 0 ||
           (nasOptional && unit->getPortKind(ctl, port) == 2);
}

int ParamFileImport::getScanLine(bool pastImport, bool pastPairs) {
    for (;;) {
        const int rc = pastPairs ? getLinePastPairs() : getLine();
        if (rc == 0 || !pastImport)
            return rc;
        if (rc != QV_ERR_FILE_CONTENT || isEOF() != 0 ||
            tokenCutter->skipLine(TokenCutter::kCommentLineMax) != 0) {
            scanEndTaken = true;
            return rc;
        }
    }
}

void ParamFileImport::splitHeadLine() {
    ::splitHeadLine(*tokenCutter, itemName, itemValue, headSeparated);
}

int ParamFileImport::isEOF() {
    if (keptLines && keptLines->replaying)
        return 0;  // kept lines (or their 261) are still to be given
    return tokenCutter->isEOF();
}

bool ParamFileImport::nameCompare(const char *name, TextList list) {
    if (name == nullptr || list == nullptr)
        return false;
    bool found = false;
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

bool ParamFileImport::setBitParam(const char *value, TextList words, const int *codes, int *out) {
    return matchWords(value, words, codes, out, true);
}

TextList ParamFileImport::portName() {
    return kPortNames;
}

int ParamFileImport::import(WizardParam *param) {
    int rc = importHeadInfo();
    if (rc == 0)
        rc = importCommon(param);
    if (rc == 0)
        rc = importIndividual(param);
    if (rc == 0)
        rc = checkFdBackUp(param);
    return rc;
}
