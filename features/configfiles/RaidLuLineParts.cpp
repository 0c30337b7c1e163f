// The shared pieces of the RAID-group/LU list lines.
#include "features/configfiles/RaidLuLineParts.h"

#include <cstring>

namespace raidlulines {

// Splits on the space character only, so a tab stays inside a field; runs of blanks yield no empty
// fields, and an empty or all-blank line yields no fields, e.g. "  a  bc " gives {"a","bc"}.
Fields splitFields(const char *line) {
    Fields f;
    const char *p = line;
    while (*p != '\0') {
        while (*p == ' ') {
            ++p;
        }
        const char *start = p;
        while (*p != '\0' && *p != ' ') {
            ++p;
        }
        if (p > start) {
            f.emplace_back(start, static_cast<size_t>(p - start));
        }
    }
    return f;
}

// Negative counts become 0 and larger ones become limit, e.g. count 300 with limit 256 gives 256.
int boundedTo(int count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }

bool decimalIn(const std::string &text, long lo, long hi, long *value) {
    // The ten-digit cap keeps the accumulated value well inside long long, so the range check
    // below sees the true value; leading zeros are accepted ("007" reads as 7), and *value is left
    // untouched on any false return.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) {
        return false;
    }
    *value = static_cast<long>(v);
    return true;
}

bool numberIn(const Fields &f, size_t i, long lo, long hi, long *value) {
    return i < f.size() && decimalIn(f[i], lo, hi, value);
}

namespace {

// Up to max digits at *p: their value; false without a digit.
bool digitsAt(const char **p, int max, int *value) {
    // Reading stops after max digits, so "Unit123" with max 2 yields 12 and leaves p on "3", which
    // then fails the comma check in splitDriveLine.
    int n = 0;
    int v = 0;
    while (n < max && **p >= '0' && **p <= '9') {
        v = v * 10 + (**p - '0');
        ++*p;
        ++n;
    }
    *value = v;
    return n > 0;
}

}  // namespace

bool splitDriveLine(const char *line, int unitDigits, int *unitNo, int *hdu, Fields *fields) {
    const char *p = line;
    if (std::strncmp(p, "Unit", 4) != 0) {
        return false;
    }
    p += 4;
    if (!digitsAt(&p, unitDigits, unitNo)) {
        return false;
    }
    while (*p == ' ') {
        ++p;
    }
    if (*p != ',') {
        return false;
    }
    ++p;
    while (*p == ' ') {
        ++p;
    }
    if (std::strncmp(p, "HDU", 3) != 0) {
        return false;
    }
    p += 3;
    // The HDU digits must end at a blank or the line's end, so "HDU123" or "HDU5x" is rejected
    // rather than cut short.
    if (!digitsAt(&p, 2, hdu) || (*p != ' ' && *p != '\0')) {
        return false;
    }
    // The first two fields are rewritten from the parsed numbers, so leading zeros vanish: "Unit01
    // , HDU05 72GB" gives {"1","5","72GB"}.
    fields->assign(2, std::string());
    (*fields)[0] = std::to_string(*unitNo);
    (*fields)[1] = std::to_string(*hdu);
    for (std::string &rest : splitFields(p)) {
        fields->push_back(std::move(rest));
    }
    return true;
}

bool luStatusOf(const std::string &word, int *status) {
    if (word == "Normal") {
        *status = 0;
    } else if (word == "Unformat" || word == "Detached" || word == "Regressed") {
        *status = 2;
    } else {
        return false;
    }
    return true;
}

bool luCapacityOf(const std::string &word, unsigned long *blocks) {
    // "All" and a literal "0" both yield 0 blocks, so a caller cannot tell them apart afterwards.
    if (word == "All") {
        *blocks = 0;
        return true;
    }
    if (word.empty() || word.size() > 10) {
        return false;
    }
    unsigned long long u = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        u = u * 10 + static_cast<unsigned long long>(c - '0');
    }
    // Ten digits can reach 9999999999, beyond 32 bits, so this check rejects what the length limit
    // lets through.
    if (u > 0xFFFFFFFFull) {
        return false;
    }
    *blocks = static_cast<unsigned long>(u);
    return true;
}

bool raidLevelOf(const std::string &word, LevelWords words, int *level) {
    // word, level, and the forms that know it (bit 0 RE500, 1 QV600, 2 QV700).
    static const struct {
        const char *word;
        int level;
        int forms;
    } kLevels[] = {{"0", 0, 7},     {"1", 1, 7},     {"3", 3, 1},     {"5", 5, 7},  {"6", 6, 4},
                   {"0+1", 129, 7}, {"1+0", 129, 7}, {"B", 128, 1}, {"C", 193, 1}};
    // The enum's position selects the bit, e.g. kQV700 gives 4, so "6" (forms 4) matches only
    // there and "3" (forms 1) only for kRE500.
    const int bit = 1 << static_cast<int>(words);
    for (const auto &l : kLevels) {
        if (word == l.word && (l.forms & bit) != 0) {
            *level = l.level;
            return true;
        }
    }
    return false;
}

int driveCapacityCode(const std::string &word, bool with500) {
    static const struct {
        const char *word;
        int code;
    } kCodes[] = {{"36GB", 4},    {"72GB", 8},    {"146GB", 32},   {"288GB", 64}, {"160GB", 128},
                  {"250GB", 256}, {"300GB", 512}, {"400GB", 1024}, {"500GB", 2048}};
    for (const auto &c : kCodes) {
        // Without with500, "500GB" returns 0 exactly like an unknown word.
        if (word == c.word && (with500 || c.code != 2048)) {
            return c.code;
        }
    }
    return 0;
}

bool readLuValues(const Fields &f, int luLimit, int maxGroup, bool re500, LuValues *v) {
    // Only the first eight fields are read and any further ones are ignored; capacity and status
    // are written into *v as they parse, so *v may be partly changed when false is returned.
    if (f.size() < 8) {
        return false;
    }
    long n = 0;
    long staging = 0;
    long c = 0;
    long d = 0;
    long g = 0;
    if (!numberIn(f, 0, 0, static_cast<long>(luLimit) - 1, &n) ||
        !luCapacityOf(f[1], &v->capacity) || !luStatusOf(f[2], &v->status) ||
        !numberIn(f, 3, 0, 65535, &staging) || !numberIn(f, 4, 0, 1, &c) ||
        !numberIn(f, 5, 0, 1, &d) || !numberIn(f, 6, 0, maxGroup, &g)) {
        return false;
    }
    // Only the RE500 or QV600 word sets are ever used here, so "6" is always rejected by this
    // reader.
    if (!raidLevelOf(f[7], re500 ? LevelWords::kRE500 : LevelWords::kQV600, &v->level)) {
        return false;
    }
    v->number = static_cast<int>(n);
    v->staging = static_cast<int>(staging);
    v->currentCTL = static_cast<int>(c);
    v->defaultCTL = static_cast<int>(d);
    v->group = static_cast<int>(g);
    return true;
}

void storeLu(const LuValues &v, LogicalUnit *lu) {
    lu->luNumber = v.number;
    lu->capacity = static_cast<int>(static_cast<unsigned int>(v.capacity));
    lu->status = v.status;
    lu->staging = v.staging;
    lu->currentCTL = v.currentCTL;
    lu->defaultCTL = v.defaultCTL;
    lu->rgNumber = v.group;
    lu->raid_level = v.level;
}

void clearLus(LogicalUnit *lu, int n) {
    for (int i = 0; i < n; ++i) {
        std::memset(&lu[i], 0, sizeof lu[i]);
        // Status 1 marks an entry as undefined, matching the state of LU entries that no file row
        // fills.
        lu[i].status = 1;
    }
}

}  // namespace raidlulines
