/*
 * Reads the NAS LU mapping list back into system and user records for the pairs whose NNCs have
 * NAS ports. getParamData makes two passes over one open file. The first pass checks the header,
 * collects the sections into fileMount and compares that with the unit's arrayMount; it then
 * rewinds to learn from the secondary command device row which sections are Z2IDE, and compares
 * that with the unit. The second pass rewinds again, reads line by line and hands each present
 * pair to importSystemLu and importUserLu, which share the lunUsed and hostLunUsed flags to refuse
 * duplicate numbers.
 */
#include "features/nas/NASLuFileImport.h"

#include <climits>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/nas/NASLuFileFormat.h"
#include "features/nas/NASSystemRoles.h"

using namespace naslufile;

namespace {

// H-LUNs run from 0 to 255; setUserLuValue refuses 256 and up before indexing hostLunUsed.
constexpr int kHostLuns = 256;
// Rows a user block can take before any further line is refused.
constexpr int kUserRowLimit = 257;

// Writes code with message and returns code.
int fail(int code, const char *message) {
    apiErrorPut(code, "%s", message);
    return code;
}

// A decimal number: true for a non-empty run of digits, with *value its
// value, or *overflow set when it does not fit an int.
bool digitsOf(const char *word, long long *value, bool *overflow) {
    *value = 0;
    *overflow = false;
    // A null or empty word is not a number, and a sign, blank or any other non-digit makes the
    // whole word false.
    if (word == nullptr || word[0] == '\0') {
        return false;
    }
    for (const char *p = word; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        // Once the value passes INT_MAX it stops growing, so the long long itself cannot overflow.
        // The rest of the word is still checked, so 9999999999x returns false, while 9999999999
        // returns true with overflow set.
        if (!*overflow) {
            *value = *value * 10 + (*p - '0');
            if (*value > INT_MAX) {
                *overflow = true;
            }
        }
    }
    return true;
}

// Up to three blank-separated words of text (a copy is cut): the count of
// words found, at most 3; absent words are "".
int wordsOf(const char *text, char (&copy)[kItemTextSize], const char *words[3]) {
    // snprintf cuts the text to the copy's size, and strtok_r skips runs of blanks. The loop stops
    // at three words, so "1 2 3 4" counts 3, and callers treat a third word as one too many.
    std::snprintf(copy, sizeof copy, "%s", text);
    words[0] = words[1] = words[2] = "";
    int count = 0;
    char *save = nullptr;
    for (char *w = strtok_r(copy, " ", &save); w != nullptr && count < 3;
         w = strtok_r(nullptr, " ", &save)) {
        words[count++] = w;
    }
    return count;
}

// An empty line counts as blank too. Only the space character is a blank; a tab is not.
bool onlyBlanks(const char *text) {
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p != ' ') {
            return false;
        }
    }
    return true;
}

}  // namespace

NASLuFileImportQV700 *NASLuFileImportQV700::create(Unit *unit) {
    NASLuFileImportQV700 *reader = new (std::nothrow) NASLuFileImportQV700(unit);
    null_check(reader);
    return reader;
}

NASLuFileImportQV700::NASLuFileImportQV700(Unit *u) {
    unit = u;
    // A null unit leaves maxLU at 0, but getParamData refuses a null unit before any read.
    maxLU = u != nullptr ? u->getMaxLU() : 0;
}

int NASLuFileImportQV700::lunLimit() const {
    // Returns the smaller of maxLU and kLunFlags. With maxLU 512 and a larger kLunFlags, LUNs 0 to
    // 511 pass and 512 is refused; the bound also keeps lunUsed indexes below kLunFlags.
    return maxLU < kLunFlags ? maxLU : kLunFlags;
}

int NASLuFileImportQV700::nextLine() {
    // Skips empty and all-blank lines. Any nonzero getLine code, end of file included, goes back
    // to the caller.
    for (;;) {
        const int rc = getLine();
        if (rc != 0 || !onlyBlanks(itemName)) {
            return rc;
        }
    }
}

// count is unused. Bits are only added to *pairMask, and roles or H-LUNs the file omits are not
// written, so sys, user and the mask keep whatever the caller put there unless the file overwrites
// it.
int NASLuFileImportQV700::getParamData(const char *path, NASSystemLU sys[2], NASUserLU user[2],
                                       int * /*count*/, unsigned int *pairMask) {
    if (unit == nullptr || sys == nullptr || user == nullptr || pairMask == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // These are reset on each call because the masks and fileZ2IDE hold one file's state.
    // arrayMount gets bit n for each NNC whose NAS port kind is 1, the same test the writer uses.
    arrayMount = 0;
    fileMount = 0;
    for (int n = 0; n < nasroles::kNNCs; ++n) {
        fileZ2IDE[n] = false;
        if (unit->getNASPortKind(n) == 1) {
            arrayMount |= 1u << n;
        }
    }
    // First pass: the structure, read word by word.
    int rc = openFile(path);
    if (rc == 0) {
        rc = importHeadInfo();
    }
    if (rc == 0) {
        rc = getMapConfig();
    }
    // For example, ports on NNC 0 and 2 give arrayMount 5, while a file holding only the NNC 0
    // section gives fileMount 1 and is refused.
    if (rc == 0 && fileMount != arrayMount) {
        fail(kFileUnitConfigMismatch, "A mounting state with subsystem is different.");
        apiTraceOut("subsystem mount status = %x, file mount status = %x", arrayMount, fileMount);
        rc = kFileUnitConfigMismatch;
    }
    if (rc == 0) {
        rc = getFileNNCType();
    }
    // The node types as the writer lists them: a present pair has the Z2IDE
    // rows when its first NNC is a Z2IDE node of a unit that knows them,
    // whatever the type of its other NNC or of an NNC without a NAS port.
    for (int n = 0; n < nasroles::kPairs && rc == 0; ++n) {
        // A pair with no NAS port on either NNC has no section to compare.
        if ((arrayMount & ((1u << n) | (1u << (n + 2)))) == 0) {
            continue;
        }
        const bool arrayZ2IDE =
            nasroles::unitHasZ2IDE(unit) && unit->getNNCType(n) == nasroles::kNodeZ2IDE;
        if (arrayZ2IDE != pairZ2IDE(n)) {
            apiErrorPut(kFileUnitConfigMismatch,
                        "NNC Type is different. NNC No.%d NNC Type(QV) = %s, NNC Type(File) = %s",
                        n, arrayZ2IDE ? "Z2IDE" : "Not Z2IDE",
                        pairZ2IDE(n) ? "Z2IDE" : "Not Z2IDE");
            rc = kFileUnitConfigMismatch;
        }
    }
    // Second pass: the values, line by line, from the same open file (the
    // file checked is the file read).
    if (rc == 0) {
        // Returns to the start with newline as the delimiter; the header is read again to move
        // past it before the pairs.
        rc = tokenCutter->rewind();
    }
    if (rc == 0) {
        tokenCutter->delimiterSet("\n");
        rc = importHeadInfo();
    }
    if (rc == 0) {
        rc = importPairs(sys, user, pairMask);
    }
    tokenCutter->fileClose();
    return rc;
}

int NASLuFileImportQV700::importHeadInfo() {
    int rc = nextLine();
    // The first non-blank line must equal the title exactly, so trailing blanks make it differ.
    // When the read failed, the trace shows an empty name instead of itemName.
    if (rc != 0 || std::strcmp(itemName, kTitle) != 0) {
        fail(kFileLineMismatch, "There is no header.");
        apiTraceOut("item_name = %s", rc != 0 ? "" : itemName);
        return kFileLineMismatch;
    }
    // The five header lines follow in kHeadNames order; only the name that splitHeadLine leaves in
    // itemName is compared.
    for (const char *name : kHeadNames) {
        rc = nextLine();
        if (rc != 0) {
            fail(kFileLineMismatch, "Header Error.");
            apiTraceOut("read string = %s, item_name_string = %s", itemName, name);
            return kFileLineMismatch;
        }
        splitHeadLine();
        if (std::strcmp(itemName, name) != 0) {
            fail(kFileLineMismatch, "Header Error.");
            apiTraceOut("name_string = %s, tmp_string = %s", name, itemName);
            return kFileLineMismatch;
        }
    }
    return 0;
}

// Scans to the end of the file; reaching the end is success, and any other read error is returned.
int NASLuFileImportQV700::getMapConfig() {
    unsigned int singles = 0;
    for (;;) {
        const int rc = nextLine();
        if (rc != 0) {
            return isEOF() ? 0 : rc;
        }
        // Block headers such as kSystemHeader start with four blanks, so only section lines begin
        // with "----". Unknown "----" lines are passed over.
        if (std::strncmp(itemName, "----", 4) != 0) {
            continue;
        }
        const Section *section = sectionNamed(itemName);
        if (section == nullptr) {
            continue;
        }
        singles |= section->single;
        const char *problem = nullptr;
        // For example, NNC 0 followed by NNC 0/2 overlap on bit 1. NNC 0 followed by NNC 2 leaves
        // singles at 5 and is refused, because the writer prints that pair as the NNC 0/2 section.
        if ((section->mask & fileMount) != 0) {
            problem = "The same information on NNC overlaps.";
        } else if (singles == 5 || singles == 10) {
            problem = "There are two single nodes.";
        }
        if (problem != nullptr) {
            fail(kFileUnitConfigMismatch, problem);
            apiTraceOut("NNC Separator = %s", itemName);
            return kFileUnitConfigMismatch;
        }
        fileMount |= section->mask;
    }
}

bool NASLuFileImportQV700::pairZ2IDE(int n) const {
    // A pair counts as Z2IDE when either of its NNCs, n or n+2, had the secondary command device
    // row in the file.
    return fileZ2IDE[n] || fileZ2IDE[n + 2];
}

// Scans each named section's lines up to its first kSeparator, which ends the system block. The
// secondary command device label there marks every NNC in the section mask as Z2IDE. User blocks
// and End lines are then skipped until the next section name.
int NASLuFileImportQV700::getFileNNCType() {
    int rc = tokenCutter->rewind();
    if (rc != 0) {
        return rc;
    }
    tokenCutter->delimiterSet("\n");
    char secondary[kLabelWidth + 1];
    rowLabel(kZ2IDERows[5].name, secondary);
    for (;;) {
        rc = nextLine();
        if (rc != 0) {
            return isEOF() ? 0 : rc;
        }
        const Section *section = sectionNamed(itemName);
        if (section == nullptr) {
            continue;
        }
        for (;;) {
            rc = nextLine();
            if (rc != 0) {
                return rc;  // the end of the file inside a section too
            }
            if (std::strcmp(itemName, kSeparator) == 0) {
                break;
            }
            // Only the 37-character label is compared, so the LUN after it does not matter. For
            // the NNC 1/3 section this sets fileZ2IDE[1] and fileZ2IDE[3].
            if (std::strncmp(itemName, secondary, kLabelWidth) == 0) {
                for (int n = 0; n < nasroles::kNNCs; ++n) {
                    if ((section->mask & (1u << n)) != 0) {
                        fileZ2IDE[n] = true;
                    }
                }
                break;
            }
        }
    }
}

int NASLuFileImportQV700::importPairs(NASSystemLU sys[2], NASUserLU user[2],
                                      unsigned int *pairMask) {
    // Pairs are read in order 0 then 1, so pair 0's section must come before pair 1's, with blank
    // lines between them skipped. A pair's bit is set before its blocks are read, so it stays set
    // even if the import then fails.
    for (int n = 0; n < nasroles::kPairs; ++n) {
        const unsigned int pairBits = (1u << n) | (1u << (n + 2));
        if ((arrayMount & pairBits) == 0) {
            continue;
        }
        *pairMask |= 1u << n;
        int rc = nextLine();
        if (rc != 0) {
            return rc;
        }
        // For pair 0, any of the NNC 0, NNC 2 or NNC 0/2 sections fits; the first pass already
        // settled which one matches the ports.
        const Section *section = sectionNamed(itemName);
        const char *problem = nullptr;
        if (section == nullptr) {
            problem = "The inaccurate separator was read.";
        } else if ((section->mask & pairBits) == 0) {
            problem = n == 0 ? "It is not the separator of NNC0/2."
                             : "It is not the separator of NNC1/3.";
        }
        if (problem != nullptr) {
            fail(kFileLineMismatch, problem);
            apiTraceOut("item_name        = %s", itemName);
            return kFileLineMismatch;
        }
        rc = importSystemLu(n, &sys[n]);
        if (rc == 0) {
            rc = importUserLu(&user[n]);
        }
        if (rc != 0) {
            return rc;
        }
        // A file that ends where the end line belongs lacks it as well.
        rc = nextLine();
        // End of file here still means the End line is missing; other read errors pass through
        // unchanged.
        if (rc != 0 && !isEOF()) {
            return rc;
        }
        if (rc != 0 || std::strcmp(itemName, kEnd) != 0) {
            fail(kFileLineMismatch, "There is not End separator.");
            apiTraceOut("item_name = %s", rc != 0 ? "" : itemName);
            return kFileLineMismatch;
        }
    }
    return 0;
}

int NASLuFileImportQV700::importSystemLu(int n, NASSystemLU *sys) {
    // lunUsed is cleared for each block, so a LUN may repeat between pairs and between a pair's
    // system and user blocks, but not within one block.
    std::memset(lunUsed, 0, sizeof lunUsed);
    // Makes the same choice as the writer, except that the pair's Z2IDE state comes from the file;
    // the first pass made that state equal the unit's.
    const Row *rows = nasroles::unitHasZ2IDE(unit) && pairZ2IDE(n) ? kZ2IDERows : kStandardRows;
    int rc = nextLine();
    if (rc != 0) {
        return rc;
    }
    if (std::strcmp(itemName, kSystemHeader) != 0) {
        fail(kFileLineMismatch, "There is no System Lu header.");
        apiTraceOut("System Lu : Separator = %s", kSystemHeader);
        apiTraceOut("System Lu : item_name = %s", itemName);
        return kFileLineMismatch;
    }
    rc = nextLine();
    if (rc != 0) {
        return rc;
    }
    if (std::strcmp(itemName, kSystemColumns) != 0) {
        fail(kNASSystemLuRowError, "The item name of System LU is inaccurate.");
        apiTraceOut("System Lu : Item Name = %s", kSystemColumns);
        apiTraceOut("System Lu : item_name = %s", itemName);
        return kNASSystemLuRowError;
    }
    // Rows must come in table order, exactly kRows of them, followed by kSeparator. A separator
    // after 8 rows, or a tenth row, is a row error.
    for (int k = 0;; ++k) {
        rc = nextLine();
        if (rc != 0) {
            return rc;
        }
        if (std::strcmp(itemName, kSeparator) == 0) {
            return k == kRows
                       ? 0
                       : fail(kNASSystemLuRowError, "System Lu : The File format is invalid.");
        }
        char label[kLabelWidth + 1] = "";
        if (k < kRows) {
            rowLabel(rows[k].name, label);
        }
        if (k >= kRows || std::strncmp(itemName, label, kLabelWidth) != 0) {
            fail(kNASSystemLuRowError, "The item name is invalid.");
            apiTraceOut("System Lu : Each item name = %s", label);
            apiTraceOut("System Lu : item_name      = %s", itemName);
            return kNASSystemLuRowError;
        }
        char copy[kItemTextSize];
        const char *words[3];
        // The value is whatever follows the 37-character label, for example 12 or Not Assigned.
        const int count = wordsOf(itemName + kLabelWidth, copy, words);
        if (count == 0) {
            fail(kNASSystemLuRowError, "There is not LUN.");
            apiTraceOut("System Lu : item_name = %s", itemName);
            return kNASSystemLuRowError;
        }
        // Only the exact two words Not Assigned are accepted here; any other two or three words
        // are refused as stray characters.
        if (count == 2 && std::strcmp(words[0], "Not") == 0 &&
            std::strcmp(words[1], "Assigned") == 0) {
            continue;  // the role keeps the caller's value
        }
        if (count >= 2) {
            fail(kNASSystemLuRowError, "An inaccurate character exists.");
            apiTraceOut("System Lu : lun = %s, dummy1 = %s, dummy2 = %s", words[0], words[1],
                        words[2]);
            return kNASSystemLuRowError;
        }
        rc = setSystemLuValue(rows[k].field, words[0], sys);
        if (rc != 0) {
            return rc;
        }
    }
}

int NASLuFileImportQV700::setSystemLuValue(int NASSystemLU::*field, const char *word,
                                           NASSystemLU *sys) {
    long long value = 0;
    bool overflow = false;
    if (!digitsOf(word, &value, &overflow)) {
        fail(kNASSystemLuRowError, "LUN is not a number.");
        apiTraceOut("System Lu : LUN = %s", word);
        return kNASSystemLuRowError;
    }
    // An overflowed number is traced as text, since value then holds no full number. LUNs must
    // also be below lunLimit.
    if (overflow || value >= lunLimit()) {
        fail(kNASSystemLuRowError, "LU number is invalid.");
        if (overflow) {
            apiTraceOut("System Lu : LU number = %s", word);
        } else {
            apiTraceOut("System Lu : LU number = %d", static_cast<int>(value));
        }
        return kNASSystemLuRowError;
    }
    const int lun = static_cast<int>(value);
    // Two roles in one pair's system block may not share a LUN.
    if (lunUsed[lun]) {
        fail(kNASSystemLuRowError, "LUN is double definition.");
        apiTraceOut("System Lu : LUN = %d", lun);
        return kNASSystemLuRowError;
    }
    lunUsed[lun] = true;
    sys->*field = lun;
    return 0;
}

int NASLuFileImportQV700::importUserLu(NASUserLU *user) {
    std::memset(lunUsed, 0, sizeof lunUsed);
    std::memset(hostLunUsed, 0, sizeof hostLunUsed);
    int rc = nextLine();
    if (rc != 0) {
        return rc;
    }
    if (std::strcmp(itemName, kUserHeader) != 0) {
        fail(kFileLineMismatch, "There is no User Lu header.");
        apiTraceOut("User Lu : Separator = %s", kUserHeader);
        apiTraceOut("User Lu : item_name = %s", itemName);
        return kFileLineMismatch;
    }
    rc = nextLine();
    if (rc != 0) {
        return rc;
    }
    if (std::strcmp(itemName, kUserColumns) != 0) {
        fail(kNASUserLuRowError, "The item name of User LU is inaccurate.");
        apiTraceOut("User Lu : Item name = %s", kUserColumns);
        apiTraceOut("User Lu : item_name = %s", itemName);
        return kNASUserLuRowError;
    }
    // The limit is checked before the separator test, so the separator must arrive within 257
    // lines and at most 256 rows, one per H-LUN, can precede it.
    for (int rows = 0;; ++rows) {
        rc = nextLine();
        if (rc != 0) {
            return rc;
        }
        if (rows >= kUserRowLimit) {
            return fail(kNASUserLuRowError, "User Lu : The File format is invalid.");
        }
        if (std::strcmp(itemName, kSeparator) == 0) {
            return 0;
        }
        char copy[kItemTextSize];
        const char *words[3];
        // The whole line is split and leading blanks are skipped; for example, "          5
        // 12" gives H-LUN 5 and LUN 12.
        const int count = wordsOf(itemName, copy, words);
        if (count < 2) {
            fail(kNASUserLuRowError, count == 0 ? "There is not H-LUN." : "There is not LUN.");
            apiTraceOut("User Lu : item_name = %s", itemName);
            return kNASUserLuRowError;
        }
        if (count == 3) {
            fail(kNASUserLuRowError, "There are too many parameters.");
            apiTraceOut("User Lu : dummy = %s", words[2]);
            return kNASUserLuRowError;
        }
        rc = setUserLuValue(words[0], words[1], user);
        if (rc != 0) {
            return rc;
        }
    }
}

// Both words must be digits before either range is checked, so a non-numeric LUN is reported even
// when the H-LUN is out of range.
int NASLuFileImportQV700::setUserLuValue(const char *hostWord, const char *lunWord,
                                         NASUserLU *user) {
    long long host = 0;
    long long lun = 0;
    bool hostOverflow = false;
    bool lunOverflow = false;
    if (!digitsOf(hostWord, &host, &hostOverflow)) {
        fail(kNASUserLuRowError, "H-LUN is invalid.");
        apiTraceOut("User Lu : H-LUN = %s", hostWord);
        return kNASUserLuRowError;
    }
    if (!digitsOf(lunWord, &lun, &lunOverflow)) {
        fail(kNASUserLuRowError, "LUN is invalid.");
        apiTraceOut("User Lu : LUN = %s", lunWord);
        return kNASUserLuRowError;
    }
    if (hostOverflow || host >= kHostLuns) {
        fail(kNASUserLuRowError, "H-LUN is invalid.");
        if (hostOverflow) {
            apiTraceOut("User Lu : H-LUN = %s", hostWord);
        } else {
            apiTraceOut("User Lu : H-LUN = %d", static_cast<int>(host));
        }
        return kNASUserLuRowError;
    }
    if (lunOverflow || lun >= lunLimit()) {
        fail(kNASUserLuRowError, "LUN is invalid.");
        if (lunOverflow) {
            apiTraceOut("User Lu : LUN = %s", lunWord);
        } else {
            apiTraceOut("User Lu : LUN = %d", static_cast<int>(lun));
        }
        return kNASUserLuRowError;
    }
    const int h = static_cast<int>(host);
    const int l = static_cast<int>(lun);
    // Each H-LUN and each LUN may occur only once per user block, though the rows may come in any
    // order.
    if (hostLunUsed[h]) {
        fail(kNASUserLuRowError, "H-LUN is double definition.");
        apiTraceOut("User Lu : H-LUN = %d", h);
        return kNASUserLuRowError;
    }
    if (lunUsed[l]) {
        fail(kNASUserLuRowError, "LUN is double definition.");
        apiTraceOut("User Lu : LUN = %d", l);
        return kNASUserLuRowError;
    }
    hostLunUsed[h] = true;
    lunUsed[l] = true;
    // Only listed H-LUNs are written; the other entries of user->lu keep their values.
    user->lu[h] = l;
    return 0;
}
