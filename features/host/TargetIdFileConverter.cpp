/*
 * Reads a target-ID configuration text file into two TargetId records and offers it as the
 * QV_TargetIdImport call. parse clears both records and opens the path as a regular file. It then
 * checks the title line, takes the mode from the key lines up to "Data", checks the column line
 * and stores each later line as one table entry, returning the first failing step's result.
 * readIdFileLine gives every step one non-empty line at a time, and splitWords breaks mode and
 * data lines into blank-separated words. The mode decides how many words a data line needs and
 * which array of the port's TargetConfig gets its value.
 */
#include "features/host/TargetIdFileConverter.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/RegularFile.h"
#include "core/unit/Unit.h"
#include "features/host/TargetIdConverter.h"
#include "setup/ApiFrame.h"

namespace {

// Compared with strcmp against the whole first line, so a leading or trailing blank makes the file
// refused.
constexpr char kTitle[] = "Information file for Target ID configuration";
constexpr char kDataLine[] = "Data";
constexpr char kYes[] = "YES";
// Left in both records when no key line says YES; parse then stops after the column line and reads
// no data lines.
constexpr int kNoMode = 255;
// Only the word count of the column line is checked, never its titles.
constexpr int kColumns = 5;
// A path as the bridge hands it over: at most 1,023 characters.
constexpr size_t kMaxPath = 1023;
// The target ID stored for the "--" that fibre-mode data lines must carry.
constexpr int kFibreTarget = 15;

struct ModeKey {
    const char *key;
    int mode;
};
// Matched exactly and case-sensitively against a mode line's first word; each key line whose value
// is YES replaces the mode, so with two YES lines the later one wins.
constexpr ModeKey kModeKeys[] = {
    {"S-TID,M-LUN", TargetIdConverter::kSingle},
    {"M-TID,S-LUN", TargetIdConverter::kMulti},
    {"M-TID,M-LUN", TargetIdConverter::kMapping},
};

// The items of a data or mode line: at most kMaxItems words separated by
// blanks (space, tab); count is the number found, even beyond kMaxItems.
constexpr int kMaxItems = 8;
// A line holds at most kMaxLine characters, so no single word can overflow its kMaxLine + 1
// buffer.
struct Items {
    char word[kMaxItems][TargetIdFileConverter::kMaxLine + 1];
    int count = 0;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void splitWords(const char *line, Items *items) {
    items->count = 0;
    const char *p = line;
    while (*p != '\0') {
        while (isBlank(*p))
            ++p;
        if (*p == '\0')
            break;
        const char *start = p;
        while (*p != '\0' && !isBlank(*p))
            ++p;
        // Words past kMaxItems are counted but not copied, so a long line still fails the callers'
        // exact count checks; "1b 3 10 20" gives count 4.
        if (items->count < kMaxItems) {
            const size_t n = static_cast<size_t>(p - start);
            std::memcpy(items->word[items->count], start, n);
            items->word[items->count][n] = '\0';
        }
        ++items->count;
    }
}

bool onlyBlanks(const char *line) {
    for (const char *p = line; *p != '\0'; ++p) {
        if (!isBlank(*p))
            return false;
    }
    return true;
}

// A decimal number of at most three digits below limit, into *value.
bool numberBelow(const char *text, int limit, int *value) {
    // Digits only, one to three of them: "007" gives 7, while "-1" and "1000" fail; with limit 16,
    // "16" fails and "15" passes.
    const size_t n = std::strlen(text);
    if (n == 0 || n > 3)
        return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    if (v >= limit)
        return false;
    *value = v;
    return true;
}

int badContent() {
    return QV_ERR_FILE_CONTENT;
}

// Lets every return from parse close the file.
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

}  // namespace

TargetIdFileConverter::Line TargetIdFileConverter::readIdFileLine(
    std::FILE *in, char (&line)[kMaxLine + 1]) const {
    for (;;) {
        int n = 0;
        int c;
        // A line's 100th character makes it kBad; exactly kMaxLine characters followed by a
        // newline or EOF pass, and a last line without a newline still counts as kText.
        while ((c = std::getc(in)) != EOF && c != '\n') {
            if (n == kMaxLine)
                return Line::kBad;
            line[n++] = static_cast<char>(c);
        }
        line[n] = '\0';
        // A read error at end of input refuses the line even when characters were already read.
        if (c == EOF && std::ferror(in))
            return Line::kBad;
        if (n > 0)
            return Line::kText;
        if (c == EOF)
            return Line::kEnd;
        // A line of its line end only: skipped.
    }
}

int TargetIdFileConverter::expectIdFileLine(std::FILE *in, const char *text) const {
    char line[kMaxLine + 1];
    // End of file here is also a content error, never an empty success.
    if (readIdFileLine(in, line) != Line::kText || std::strcmp(line, text) != 0)
        return badContent();
    return 0;
}

int TargetIdFileConverter::readIdFileMode(std::FILE *in, int *mode) const {
    *mode = kNoMode;
    char line[kMaxLine + 1];
    Items items;
    // Only the exact line "Data" ends the loop, so reaching end of file first is a content error;
    // lines of blanks only are skipped.
    for (;;) {
        if (readIdFileLine(in, line) != Line::kText)
            return badContent();
        if (std::strcmp(line, kDataLine) == 0)
            return 0;
        if (onlyBlanks(line))
            continue;
        splitWords(line, &items);
        if (items.count != 3 || std::strcmp(items.word[1], ":") != 0)
            return badContent();
        const ModeKey *key = nullptr;
        for (const ModeKey &k : kModeKeys) {
            if (std::strcmp(items.word[0], k.key) == 0)
                key = &k;
        }
        if (key == nullptr)
            return badContent();
        // Any value other than YES, such as NO, is accepted and leaves the mode as it was.
        if (std::strcmp(items.word[2], kYes) == 0)
            *mode = key->mode;
    }
}

int TargetIdFileConverter::readIdFileColumns(std::FILE *in) const {
    char line[kMaxLine + 1];
    if (readIdFileLine(in, line) != Line::kText)
        return badContent();
    Items items;
    splitWords(line, &items);
    return items.count == kColumns ? 0 : badContent();
}

int TargetIdFileConverter::readIdFileEntry(const char *line, int mode) const {
    Items items;
    splitWords(line, &items);
    // parse never calls this with 255, so the last branch is the mapping mode with four words.
    const int wanted = mode == TargetIdConverter::kSingle  ? 2
                       : mode == TargetIdConverter::kMulti ? 3
                                                           : 4;
    if (items.count != wanted)
        return badContent();
    // Record digit and port letter.
    const char *place = items.word[0];
    // Exactly two characters: '0' picks record0 and '1' record1, and the letter 'a'-'d' or 'A'-'D'
    // gives port 0-3.
    if (std::strlen(place) != 2 || (place[0] != '0' && place[0] != '1'))
        return badContent();
    const char letter = place[1];
    int port;
    if (letter >= 'a' && letter <= 'd')
        port = letter - 'a';
    else if (letter >= 'A' && letter <= 'D')
        port = letter - 'A';
    else
        return badContent();
    TargetId *record = place[0] == '0' ? record0 : record1;
    // Target ID: "--" (15) in fibre mode, else 0-15.
    int tid = 0;
    // In fibre mode the target ID word must be the literal "--"; a number is refused.
    if (fibreMode) {
        if (std::strcmp(items.word[1], "--") != 0)
            return badContent();
        tid = kFibreTarget;
    } else if (!numberBelow(items.word[1], QV_TID_TARGETS, &tid)) {
        return badContent();
    }
    TargetConfig &config = record->target_config[port];
    // LUs and host LUNs: below the unit's LU count, and within the record.
    const int luLimit = maxLU < 255 ? maxLU : 255;
    const int hlunLimit = maxLU < QV_TID_HOST_LUNS ? maxLU : QV_TID_HOST_LUNS;
    int lu = 0;
    int hlun = 0;
    switch (mode) {
        case TargetIdConverter::kSingle:
            // A later line for the same port, or for the same multi or mapping slot, overwrites
            // the earlier value.
            config.single = static_cast<unsigned char>(tid);
            break;
        case TargetIdConverter::kMulti:
            if (!numberBelow(items.word[2], luLimit, &lu))
                return badContent();
            config.multi[tid] = static_cast<unsigned char>(lu);
            break;
        default:
            if (!numberBelow(items.word[2], hlunLimit, &hlun) ||
                !numberBelow(items.word[3], luLimit, &lu))
                return badContent();
            config.mapping[tid].lun[hlun] = static_cast<unsigned char>(lu);
            break;
    }
    return 0;
}

int TargetIdFileConverter::parse(const char *file) {
    if (file == nullptr || record0 == nullptr || record1 == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Done before any file check, so even a path that cannot be opened leaves both records
    // cleared.
    for (TargetId *r : {record0, record1}) {
        clearTargetIdTable(r);
        r->ctrl_flag = 0;
    }
    // A path that callerTextFits rejects against kMaxPath is reported as an open failure before
    // any file access.
    if (!callerTextFits(file, kMaxPath))
        return QV_ERR_FILE_OPEN;
    std::unique_ptr<std::FILE, FileCloser> in(fopenRegularFile(file));
    // A directory opens for reading on some systems but holds no lines.
    struct stat st;
    if (!in || fstat(fileno(in.get()), &st) != 0 || S_ISDIR(st.st_mode))
        return QV_ERR_FILE_OPEN;
    int rc = expectIdFileLine(in.get(), kTitle);
    int mode = kNoMode;
    if (rc == 0)
        rc = readIdFileMode(in.get(), &mode);
    if (rc != 0)
        return rc;
    // Stored before the column line is checked, so a bad column line still leaves the mode set.
    record0->target_id_mode = mode;
    record1->target_id_mode = mode;
    rc = readIdFileColumns(in.get());
    // With no YES key the result is 0, and the data section is never read.
    if (rc != 0 || mode == kNoMode)
        return rc;
    char line[kMaxLine + 1];
    for (;;) {
        const Line got = readIdFileLine(in.get(), line);
        if (got == Line::kEnd)
            return 0;
        if (got == Line::kBad)
            return badContent();
        rc = readIdFileEntry(line, mode);
        if (rc != 0)
            return rc;
    }
}

QV_API int QV_TargetIdImport(const char *name, const char *path, TargetId *record0,
                             TargetId *record1) {
    return apiCall("QV_TargetIdImport",
                   {apiWord(name), apiWord(path), apiWord(record0), apiWord(record1)}, [&] {
                       if (path == nullptr || record0 == nullptr || record1 == nullptr) {
                           return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = NULL",
                                          path == nullptr ? "path" : "info");
                       }
                       ApiUnit unit;
                       int rc = unit.open(name, nullptr);
                       // Units of a QV type above QV_TYPE_RE500 are refused before initialization.
                       if (rc == 0 && unit->getQVType() > QV_TYPE_RE500) {
                           rc = apiFail(QV_ERR_UNSUPPORTED_DEVICE,
                                        "Unsupported Device : QV Type = %d", unit->getQVType());
                       }
                       if (rc == 0)
                           rc = unit.initialize(-1);
                       if (rc != 0)
                           return rc;
                       // The unit's fibre mode and max LU set how target IDs, host LUNs and LUs
                       // are checked; the device type is stored but never read by the entry
                       // reader.
                       TargetIdFileConverter reader(record0, record1);
                       reader.setDeviceType(unit->getDeviceType());
                       reader.setFibreMode(unit->isFibreMode() ? 1 : 0);
                       reader.setMaxLU(unit->getMaxLU());
                       return reader.parse(path);
                   });
}
