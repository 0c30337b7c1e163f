// The registry of arrays: reading, writing and changing "utlprm.inf" and
// "utlprm2.inf", and the units built from it.
#include "core/unit/UnitManager.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/FileParser.h"
#include "core/foundation/FileStamp.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ValueUtil.h"
#include "core/foundation/WholeFile.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/RegistryText.h"
#include "core/unit/Unit.h"

namespace {

// The index of the first of count entries whose name field holds name, or -1.
// The stored texts are terminated within their fields, so comparing at most a
// field's size is the exact comparison, also against a caller's field that
// lacks its terminator.
template <typename Entry, size_t N>
int indexByName(const Entry *entries, int count, char (Entry::*field)[N], const char *name) {
    // A null name matches nothing, so every lookup built on this returns -1 for it.
    if (name == nullptr)
        return -1;
    for (int i = 0; i < count; ++i) {
        // The first match wins, so when names are duplicated the later entries are never found.
        if (strncmp(entries[i].*field, name, N) == 0)
            return i;
    }
    return -1;
}

// "utlprm.inf" holds one registration per line. "utlprm2.inf" holds per-name model, device type,
// reboot times and serial.
const char *const kUnitFile = "utlprm.inf";
const char *const kAddInfoFile = "utlprm2.inf";
const char *const kInvalidFile = "The information file for the subsystem is invalid";
const char *const kGroupsFull = "The number of groups reached the maximum";

// The creator that getUnitObject calls. setUnitCreator swaps it atomically, and a null creator
// makes getUnitObject fail with QV_ERR_INTERNAL.
std::atomic<UnitManager::UnitCreator> g_unitCreator{&Unit::createUnit};

// The home-directory path of a registry file (free() it), or null with 268.
char *registryPath(const char *name, int *rc) {
    char *path = createFullName(name);
    if (path == nullptr) {
        apiErrorPut(QV_ERR_PATH, "Making of file name was failed, Filename=%s", name);
        *rc = QV_ERR_PATH;
    }
    return path;
}

// Opens a registry file with the line reader (a missing file is created empty),
// or null with 1.
FileParser *openRegistry(const char *path, int *rc) {
    FileParser *parser = FileParser::createFileParser(path, 1);
    if (parser == nullptr) {
        apiErrorPut(QV_ERR_REGISTRY_OPEN, "File open error, Filename=%s", path);
        *rc = QV_ERR_REGISTRY_OPEN;
    }
    return parser;
}

// Deleter that lets PathPtr release a registryPath result with free().
struct FreePath {
    void operator()(char *p) const { free(p); }
};
using PathPtr = std::unique_ptr<char, FreePath>;

// Copies a text of at most n-1 characters (the field's size n) terminated.
template <size_t N>
void copyField(char (&dst)[N], const char *src) {
    // A null source gives an empty text, and a longer source is cut to N-1 characters. For
    // example, into char[8] at most 7 characters go, and byte 7 terminates.
    size_t len = src != nullptr ? strnlen(src, N - 1) : 0;
    if (len > 0)
        memcpy(dst, src, len);
    dst[len] = '\0';
}

// One "utlprm.inf" line with its newline.
void formatUnitLine(const UnitParam &p, std::string &out) {
    // Fields are joined by "; " in the order parseLine reads them. appendRegistryText gets each
    // field's size, so an unterminated field stays bounded.
    appendRegistryText(out, p.unit_name, sizeof p.unit_name);
    out += "; ";
    appendRegistryText(out, p.group_name, sizeof p.group_name);
    out += "; ";
    out += connectString(static_cast<unsigned char>(p.connect_type));
    out += "; ";
    out += qvtypeString(static_cast<unsigned char>(p.qv_type));
    out += "; ";
    out += confString(static_cast<unsigned char>(p.unit_conf));
    out += "; ";
    out += alertString(static_cast<unsigned char>(p.alert));
    out += "; ";
    appendRegistryText(out, p.ctl0, sizeof p.ctl0);
    out += "; ";
    appendRegistryText(out, p.ctl1, sizeof p.ctl1);
    out += '\n';
}

// One "utlprm2.inf" line with its newline; false (nothing written) for a record
// whose model and device type have no keyword the reader would take back.
bool formatAddInfoLine(const UnitParam2 &r, std::string &out) {
    const int model = static_cast<unsigned char>(r.qv_type);
    const int device = static_cast<unsigned char>(r.device_type);
    // For example, a record with qv_type 1 returns false and adds nothing, so outputUnitInfo2
    // leaves it out of the file.
    if (model < 2 || !hasDevicetypeString(model, device))
        return false;
    appendRegistryText(out, r.unit_name, sizeof r.unit_name);
    out += "; ";
    out += qvtypeString(model);
    out += "; ";
    out += devicetypeString(model, device);
    out += "; ";
    // Negative reboot times are written as 0.
    out += std::to_string(std::max(r.reboot_time, 0));
    out += "; ";
    out += std::to_string(std::max(r.max_reboot_time, 0));
    out += "; ";
    appendRegistryText(out, r.serial, sizeof r.serial);
    out += '\n';
    return true;
}

// True when text is not empty and holds only blanks (the reader would read it
// back empty).
bool isAllBlank(const char *text, size_t max) {
    // Only the first max characters are examined. An empty text gives false, and "  " gives true.
    size_t len = strnlen(text, max);
    if (len == 0)
        return false;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] != ' ')
            return false;
    }
    return true;
}

// The result of every malformed line, logged with the generic invalid-file message.
int invalidLine() {
    apiErrorPut(QV_ERR_REGISTRY_CONTENT, "%s", kInvalidFile);
    return QV_ERR_REGISTRY_CONTENT;
}

// The last successful parse of each registry file of this process, reused while
// the file carries the same trusted stamp (FileStamp: same file, size and
// times, last changed clearly before it was read). Every API call reads the
// registry, and with a thousand arrays the parse costs far more than the
// call's own work; the stamp is taken under the registry lock, so a change by
// any process, written in place or replaced, is seen by the next read.
struct UnitTableMemo {
    // Guards every field of the memo, which managers built in different calls share.
    std::mutex mutex;
    std::string path;
    FileStamp stamp;
    // Records in the order of the file's lines, for reads that ask for no sort.
    std::vector<UnitParam> fileOrder;
    // The same records in registry order, so a sorted reuse needs no sortUnitParams.
    std::vector<UnitParam> registryOrder;
    // groupCount entries of Group, restored with the table, because groups are counted only while
    // parsing.
    std::vector<unsigned char> groups;  // the group table's bytes
    int groupCount = 0;
};

struct AddInfoMemo {
    std::mutex mutex;
    std::string path;
    FileStamp stamp;
    std::vector<UnitParam2> records;
};

UnitTableMemo g_unitTableMemo;
AddInfoMemo g_addInfoMemo;

template <typename Memo>
bool memoMatches(const Memo &memo, const char *path, const FileStamp &stamp) {
    // Reuse needs the trusted flag on both stamps, the same path and sameFile.
    return stamp.trusted && memo.stamp.trusted && memo.path == path && memo.stamp.sameFile(stamp);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

// The tables are not cleared: only the first count_, addInfoCount_ and
// groupCount_ entries are ever read, and each is written whole before that.
UnitManager::UnitManager(int max) : max_(max) {}

UnitManager::~UnitManager() = default;

UnitManager *UnitManager::createUnitManager(int *rc) {
    // The full-size registry in registry order.
    return createUnitManager(kMaxUnits, rc);
}

UnitManager *UnitManager::createUnitManager(int max, int *rc) {
    return create(max, rc, true);
}

UnitManager *UnitManager::create(int max, int *rc, bool sort) {
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    // For example, -5 becomes 0 and anything above kMaxUnits becomes kMaxUnits.
    max = std::min(std::max(max, 0), static_cast<int>(kMaxUnits));
    // Owned until it is returned: reading the table can meet exhausted memory.
    std::unique_ptr<UnitManager> m(new (std::nothrow) UnitManager(max));
    null_check(m.get());
    *rc = m->readTable(m->table_, &m->count_, sort);
    if (*rc != 0) {
        return nullptr;
    }
    // sorted_ says whether table_ is in registry order. With sort false, ensureSorted sorts it at
    // the first lookup.
    m->sorted_ = sort;
    return m.release();
}

UnitManager::UnitCreator UnitManager::setUnitCreator(UnitCreator creator) {
    // exchange returns the previous creator so the caller can put it back.
    return g_unitCreator.exchange(creator);
}

// ---------------------------------------------------------------------------
// Reading

int UnitManager::parseLine(const char *line, UnitParam *out) {
    // Zeroing first leaves the fields not taken from the line, such as serial, at zero.
    memset(out, 0, sizeof *out);
    const char *pos = line;
    char text[kLineSize];

    // Fields come in the order formatUnitLine writes them. Any field cutRegistryField cannot take
    // makes the whole line invalid.
    if (!cutRegistryField(&pos, out->unit_name, sizeof out->unit_name) ||
        !cutRegistryField(&pos, out->group_name, sizeof out->group_name))
        return invalidLine();

    struct Keyword {
        const char *what;
        int (*value)(const char *);
        char *field;
    } const keywords[] = {
        {"connect_type", connectValue, &out->connect_type},
        {"qv_type", qvtypeValue, &out->qv_type},
        {"unit_conf", confValue, &out->unit_conf},
        {"alert", alertValue, &out->alert},
    };
    for (const Keyword &k : keywords) {
        if (!cutRegistryField(&pos, text, sizeof text))
            return invalidLine();
        // A negative value is an unknown keyword, and it is logged with the field's name and text.
        int v = k.value(text);
        if (v < 0) {
            apiErrorPut(QV_ERR_REGISTRY_CONTENT, "Invalid Parameter : %s = %s", k.what, text);
            return QV_ERR_REGISTRY_CONTENT;
        }
        *k.field = static_cast<char>(v);
    }

    if (!cutRegistryField(&pos, out->ctl0, sizeof out->ctl0) ||
        !cutRegistryField(&pos, out->ctl1, sizeof out->ctl1))
        return invalidLine();
    // "utlprm.inf" holds no device type. QV_DEVICE_NONE stays until joinAddInfo copies one from
    // "utlprm2.inf".
    out->device_type = static_cast<char>(QV_DEVICE_NONE);
    return 0;
}

int UnitManager::parseLine2(const char *line, UnitParam2 *out) {
    memset(out, 0, sizeof *out);
    const char *pos = line;
    char text[65];

    if (!cutRegistryField(&pos, out->unit_name, sizeof out->unit_name))
        return invalidLine();

    if (!cutRegistryField(&pos, text, sizeof text))
        return invalidLine();
    const int model = addInfoQvtypeValue(text);
    if (model < 0) {
        apiErrorPut(QV_ERR_REGISTRY_CONTENT, "Invalid Parameter : qv_type = %s", text);
        return QV_ERR_REGISTRY_CONTENT;
    }
    out->qv_type = static_cast<char>(model);

    if (!cutRegistryField(&pos, text, sizeof text))
        return invalidLine();
    // The device keyword is read against the model just parsed.
    const int device = devicetypeValue(model, text);
    if (device < 0) {
        apiErrorPut(QV_ERR_REGISTRY_CONTENT, "Invalid Parameter : qv_type = %s, device_type = %s",
                    qvtypeString(model), text);
        return QV_ERR_REGISTRY_CONTENT;
    }
    out->device_type = static_cast<char>(device);

    struct Number {
        const char *what;
        int *field;
    } const numbers[] = {{"reboot_time", &out->reboot_time},
                         {"max_reboot_time", &out->max_reboot_time}};
    for (const Number &n : numbers) {
        if (!cutRegistryField(&pos, text, sizeof text))
            return invalidLine();
        if (!registryNumber(text, n.field)) {
            apiErrorPut(QV_ERR_REGISTRY_CONTENT, "Invalid Parameter : %s = %s", n.what, text);
            return QV_ERR_REGISTRY_CONTENT;
        }
    }

    if (!cutRegistryField(&pos, text, sizeof text))
        return invalidLine();
    // An overlong serial is refused rather than cut, so copyField below always copies it whole.
    if (strlen(text) > sizeof out->serial - 1) {
        apiErrorPut(QV_ERR_REGISTRY_CONTENT, "Invalid Parameter : serial = %s", text);
        return QV_ERR_REGISTRY_CONTENT;
    }
    copyField(out->serial, text);
    return 0;
}

int UnitManager::readConfigFile(UnitParam *table, int *count) {
    const int rc = readTable(table, count, true);
    // A read into another table says nothing about table_'s order. Only a read into table_ (a null
    // table means table_) sets sorted_.
    if (table == nullptr || table == table_)
        sorted_ = true;
    return rc;
}

void UnitManager::ensureSorted() const {
    if (!sorted_) {
        // Lookups are const, but the registry order is computed lazily: table_ is sorted in place
        // once, through const_cast.
        UnitManager *self = const_cast<UnitManager *>(this);
        sortUnitParams(self->table_, count_);
        self->sorted_ = true;
    }
}

int UnitManager::readTable(UnitParam *table, int *count, bool sort) {
    int rc = 0;
    int local = 0;
    if (count == nullptr)
        count = &local;
    if (table == nullptr)
        table = table_;
    *count = 0;
    PathPtr path(registryPath(kUnitFile, &rc));
    if (!path)
        return rc;
    // Only a read of the whole table is kept: a smaller maximum changes the result.
    const bool memoable = max_ == kMaxUnits;
    const FileStamp stamp = memoable ? FileStamp::of(path.get()) : FileStamp();
    if (memoable && reuseTable(path.get(), stamp, table, count, sort))
        return 0;
    std::unique_ptr<FileParser> parser(openRegistry(path.get(), &rc));
    if (!parser)
        return rc;

    // Groups are counted anew from the parsed lines. A reuse restores them from the memo instead.
    groupCount_ = 0;
    char line[kLineSize];
    int i = 0;
    // At most max_ records are read, so table needs room for max_ entries.
    for (; i < max_; ++i) {
        memset(line, 0, sizeof line);
        if (parser->readLine(line, sizeof line) != 0) {
            // failed() separates a read error or an endless line from the end of the file.
            if (parser->failed())
                rc = invalidLine();  // an endless line or a read error
            break;  // the end of the file or an empty line
        }
        rc = parseLine(line, &table[i]);
        if (rc != 0)
            break;
        // Each parsed record must also pass Unit::checkUnitParam, or the whole file counts as
        // invalid.
        if (Unit::checkUnitParam(&table[i], 0) != 0) {
            rc = invalidLine();
            break;
        }
        if (table[i].group_name[0] != '\0') {
            // A new group past kMaxGroups stops the read with QV_ERR_TOO_MANY_GROUPS.
            rc = countGroupMember(table[i].group_name);
            if (rc != 0) {
                apiErrorPut(rc, "%s : groupCount = %d", kGroupsFull, static_cast<int>(kMaxGroups));
                break;
            }
        }
    }

    // A full table: one line more is an array too many.
    if (rc == 0 && i == max_) {
        // For example, max_ 3 and four lines: a parsable fourth line gives QV_ERR_REGISTRY_FULL,
        // and a malformed one gives parseLine's error. The end of the file, or an empty line,
        // leaves rc at 0.
        memset(line, 0, sizeof line);
        if (parser->readLine(line, sizeof line) == 0) {
            UnitParam extra;
            rc = parseLine(line, &extra);
            if (rc == 0) {
                rc = QV_ERR_REGISTRY_FULL;
                apiErrorPut(rc,
                            "The number of registered subsystems has reached the maximum : i = %d",
                            max_);
            }
        }
    }
    *count = i;
    // The memo is kept before the sort, so its file order really is the file's order. keepTable
    // makes the sorted copy itself.
    if (rc == 0 && memoable && stamp.trusted)
        keepTable(path.get(), stamp, table, i);
    if (rc == 0 && sort)
        sortUnitParams(table, i);
    return rc;
}

bool UnitManager::reuseTable(const char *path, const FileStamp &stamp, UnitParam *table,
                             int *count, bool sort) {
    std::lock_guard<std::mutex> guard(g_unitTableMemo.mutex);
    const UnitTableMemo &memo = g_unitTableMemo;
    if (!memoMatches(memo, path, stamp))
        return false;
    // For example, getUnitFromRegistry asks with sort false and gets fileOrder. createUnitManager
    // asks with true and gets registryOrder, already sorted.
    const std::vector<UnitParam> &rows = sort ? memo.registryOrder : memo.fileOrder;
    const int n = static_cast<int>(rows.size());
    // n never exceeds kMaxUnits, because only reads with max_ == kMaxUnits are kept.
    if (n > 0)
        memcpy(table, rows.data(), n * sizeof(UnitParam));
    // The groups are restored too, since a reused table skips the parse that counts them.
    groupCount_ = memo.groupCount;
    if (groupCount_ > 0)
        memcpy(groups_, memo.groups.data(), groupCount_ * sizeof(Group));
    *count = n;
    return true;
}

void UnitManager::keepTable(const char *path, const FileStamp &stamp, const UnitParam *table,
                            int count) {
    // All copies are built before the mutex is taken, so the lock covers only the swaps.
    try {
        std::vector<UnitParam> fileOrder(table, table + count);
        std::vector<UnitParam> registryOrder(fileOrder);
        sortUnitParams(registryOrder.data(), count);
        const unsigned char *g = reinterpret_cast<const unsigned char *>(groups_);
        std::vector<unsigned char> groups(g, g + groupCount_ * sizeof(Group));
        std::lock_guard<std::mutex> guard(g_unitTableMemo.mutex);
        UnitTableMemo &memo = g_unitTableMemo;
        memo.path = path;
        memo.stamp = stamp;
        memo.fileOrder.swap(fileOrder);
        memo.registryOrder.swap(registryOrder);
        memo.groups.swap(groups);
        memo.groupCount = groupCount_;
    } catch (const std::bad_alloc &) {
        // Not kept: the next read parses the file again.
    }
}

int UnitManager::readConfigFile2() {
    int rc = 0;
    PathPtr path(registryPath(kAddInfoFile, &rc));
    if (!path)
        return rc;
    // This file is memoized for every manager; its only limit is kMaxUnits records.
    const FileStamp stamp = FileStamp::of(path.get());
    {
        std::lock_guard<std::mutex> guard(g_addInfoMemo.mutex);
        if (memoMatches(g_addInfoMemo, path.get(), stamp)) {
            const std::vector<UnitParam2> &records = g_addInfoMemo.records;
            addInfoCount_ = static_cast<int>(records.size());
            if (addInfoCount_ > 0)
                memcpy(addInfo_, records.data(), addInfoCount_ * sizeof(UnitParam2));
            return 0;
        }
    }
    std::unique_ptr<FileParser> parser(openRegistry(path.get(), &rc));
    if (!parser)
        return rc;

    // Reset only when the file is parsed. A reuse sets the count from the memo.
    addInfoCount_ = 0;
    char line[kLineSize];
    for (;;) {
        memset(line, 0, sizeof line);
        if (parser->readLine(line, sizeof line) != 0) {
            if (parser->failed())
                return invalidLine();
            // Only a read that reached the end of the file is kept.
            if (stamp.trusted)
                keepAddInfo(path.get(), stamp);
            return 0;
        }
        // A line past kMaxUnits records makes the file invalid. Nothing is memoized, though
        // addInfo_ keeps the records read so far.
        if (addInfoCount_ >= kMaxUnits) {
            apiErrorPut(QV_ERR_REGISTRY_CONTENT, "%s : more than %d records", kInvalidFile,
                        static_cast<int>(kMaxUnits));
            return QV_ERR_REGISTRY_CONTENT;
        }
        UnitParam2 rec;
        rc = parseLine2(line, &rec);
        if (rc != 0)
            return rc;
        // Records stay in file order, duplicates included. Lookups take the first one of a name.
        addInfo_[addInfoCount_++] = rec;
    }
}

void UnitManager::keepAddInfo(const char *path, const FileStamp &stamp) {
    try {
        std::vector<UnitParam2> records(addInfo_, addInfo_ + addInfoCount_);
        std::lock_guard<std::mutex> guard(g_addInfoMemo.mutex);
        g_addInfoMemo.path = path;
        g_addInfoMemo.stamp = stamp;
        g_addInfoMemo.records.swap(records);
    } catch (const std::bad_alloc &) {
        // Not kept: the next read parses the file again.
    }
}

namespace {

// The place of a record in the registry order, as three words that compare like
// the bytes they pack (big-endian): byte 0 is 0 for a record with a group and 1
// for one without, bytes 1-17 the group name up to its terminator, zero-padded
// (the order of strncmp over the field: unsigned bytes, a shorter name first).
struct SortKey {
    // The 24 packed bytes, eight per word, so comparing the words in order compares the bytes in
    // order.
    std::uint64_t word[3];
    int index;  // the record's position before the sort
};

SortKey sortKeyOf(const UnitParam &p, int index) {
    // Trailing bytes stay zero, so a name that is a prefix of another sorts first: "ab" comes
    // before "abc".
    unsigned char bytes[24] = {};
    const size_t len = strnlen(p.group_name, sizeof p.group_name);
    // Records with a group (0) come first. All records without a group get equal keys and keep
    // their relative order.
    bytes[0] = len > 0 ? 0 : 1;
    memcpy(bytes + 1, p.group_name, len);
    SortKey k;
    for (int w = 0; w < 3; ++w) {
        std::uint64_t v = 0;
        for (int b = 0; b < 8; ++b)
            v = (v << 8) | bytes[w * 8 + b];
        k.word[w] = v;
    }
    k.index = index;
    return k;
}

// Lexicographic over the three words. Equal keys are not before each other, so stable_sort keeps
// ties in place.
bool keyBefore(const SortKey &a, const SortKey &b) {
    if (a.word[0] != b.word[0])
        return a.word[0] < b.word[0];
    if (a.word[1] != b.word[1])
        return a.word[1] < b.word[1];
    return a.word[2] < b.word[2];
}

// The same order as the keys, used when no key memory is available and by firstInOrder.
bool recordBefore(const UnitParam &a, const UnitParam &b) {
    const bool ga = a.group_name[0] != '\0';
    const bool gb = b.group_name[0] != '\0';
    if (ga != gb)
        return ga;
    // Two records without a group compare equal.
    return ga && strncmp(a.group_name, b.group_name, sizeof a.group_name) < 0;
}

}  // namespace

// The records are not moved while sorting: their keys are sorted (stable) and
// the table is then permuted once, cycle by cycle, each record moving at most
// once; a table already in order is not touched.
int UnitManager::sortUnitParams(UnitParam *table, int n) {
    if (table == nullptr || n <= 1)
        return 0;
    // If either nothrow allocation fails, the records themselves are stable-sorted.
    std::unique_ptr<SortKey[]> keys(new (std::nothrow) SortKey[n]);
    std::unique_ptr<bool[]> placed(new (std::nothrow) bool[n]);
    if (!keys || !placed) {
        std::stable_sort(table, table + n, recordBefore);  // no room for the keys
        return 0;
    }
    bool inOrder = true;
    for (int i = 0; i < n; ++i) {
        keys[i] = sortKeyOf(table[i], i);
        // Any key smaller than its predecessor means the table needs sorting.
        inOrder = inOrder && (i == 0 || !keyBefore(keys[i], keys[i - 1]));
        placed[i] = false;
    }
    if (inOrder)
        return 0;
    // Afterwards keys[j].index names the record that belongs at position j.
    std::stable_sort(keys.get(), keys.get() + n, keyBefore);
    // Position j receives the record that was at keys[j].index.
    for (int start = 0; start < n; ++start) {
        // For example, sorted indexes [2,1,0]: start 0 saves table[0], copies table[2] to slot 0,
        // and, because keys[2].index is 0, puts the saved record in slot 2. Slots 1 and 2 are then
        // skipped.
        if (placed[start] || keys[start].index == start) {
            placed[start] = true;
            continue;
        }
        // The cycle's first record is saved because its slot is overwritten first.
        const UnitParam first = table[start];
        int j = start;
        for (;;) {
            placed[j] = true;
            const int from = keys[j].index;
            if (from == start) {
                table[j] = first;
                break;
            }
            // Each slot takes the record it needs, and the walk moves on to the slot just emptied.
            table[j] = table[from];
            j = from;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Writing

int UnitManager::outputUnitInfo() {
    int rc = 0;
    PathPtr path(registryPath(kUnitFile, &rc));
    if (!path)
        return rc;
    // Written in registry order, so a manager read unsorted writes the same file as a sorted one.
    ensureSorted();
    std::string data;
    for (int i = 0; i < count_; ++i)
        formatUnitLine(table_[i], data);
    return WholeFile::replace(path.get(), data, kRegistryFileRules);
}

int UnitManager::outputUnitInfo2() {
    int rc = 0;
    PathPtr path(registryPath(kAddInfoFile, &rc));
    if (!path)
        return rc;
    ensureSorted();
    std::string data;
    for (int i = 0; i < count_; ++i) {
        for (int a = 0; a < addInfoCount_; ++a) {
            // Only the first record of each registered name is written, and records of
            // unregistered names are left out. formatAddInfoLine may still skip a record.
            if (strcmp(addInfo_[a].unit_name, table_[i].unit_name) == 0) {
                formatAddInfoLine(addInfo_[a], data);
                break;
            }
        }
    }
    return WholeFile::replace(path.get(), data, kRegistryFileRules);
}

// ---------------------------------------------------------------------------
// Lookups

const UnitParam *UnitManager::getUnitParam(int i) const {
    // Index i is in registry order, the same order getIndex returns.
    ensureSorted();
    return i >= 0 && i < count_ ? &table_[i] : nullptr;
}

const char *UnitManager::getGroupName(int i) const {
    // groups_ keeps the order in which groups were first counted. No sort applies to it.
    return i >= 0 && i < groupCount_ ? groups_[i].name : nullptr;
}

int UnitManager::getGroupMembers(int i) const {
    return i >= 0 && i < groupCount_ ? groups_[i].members : -1;
}

int UnitManager::getIndex(const char *name) const {
    if (name == nullptr)
        return -1;
    ensureSorted();
    // With duplicate names, the first one in registry order wins.
    return indexByName(table_, count_, &UnitParam::unit_name, name);
}

int UnitManager::getAddInfoIndex(const char *name) const {
    return indexByName(addInfo_, addInfoCount_, &UnitParam2::unit_name, name);
}

int UnitManager::getGroupIndex(const char *group) const {
    return indexByName(groups_, groupCount_, &Group::name, group);
}

UnitParam *UnitManager::get(const char *name, int *rc) {
    int i = getIndex(name);
    if (i < 0) {
        if (rc != nullptr)
            *rc = QV_ERR_NOT_REGISTERED;
        return nullptr;
    }
    // The pointer is into table_ and stays valid until the table changes.
    return &table_[i];
}

int UnitManager::getUnitUpara2(const char *name, UnitParam2 *out) const {
    int i = getAddInfoIndex(name);
    // Returns -1 without logging; the caller decides whether a missing record matters.
    if (i < 0)
        return -1;
    if (out != nullptr)
        *out = addInfo_[i];
    return 0;
}

void UnitManager::joinAddInfo(UnitParam *p) const {
    if (p == nullptr)
        return;
    for (int i = 0; i < addInfoCount_; ++i) {
        const UnitParam2 &r = addInfo_[i];
        // Name and model must both match. A record of another model is ignored, and device_type
        // stays as it was.
        if (strncmp(r.unit_name, p->unit_name, sizeof r.unit_name) == 0 &&
            r.qv_type == p->qv_type) {
            p->device_type = r.device_type;
            copyField(p->serial, r.serial);
            return;
        }
    }
}

const UnitParam *UnitManager::firstInOrder(const char *name, int *rc) const {
    // When table_ is sorted, get already returns the first record in registry order.
    if (sorted_)
        return const_cast<UnitManager *>(this)->get(name, rc);
    // The table is in file order: of the records with that name (one, unless
    // the file was edited by hand) the one the registry order puts first.
    const UnitParam *best = nullptr;
    if (name != nullptr) {
        for (int i = 0; i < count_; ++i) {
            // Because recordBefore is strict, the earlier file record wins among equals, the same
            // record a stable sort puts first.
            if (strncmp(table_[i].unit_name, name, sizeof table_[i].unit_name) == 0 &&
                (best == nullptr || recordBefore(table_[i], *best)))
                best = &table_[i];
        }
    }
    if (best == nullptr && rc != nullptr)
        *rc = QV_ERR_NOT_REGISTERED;
    return best;
}

Unit *UnitManager::getUnitObject(const char *name, int *rc) {
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    // firstInOrder sets rc on a miss, and the message is logged here.
    const UnitParam *p = firstInOrder(name, rc);
    if (p == nullptr) {
        apiErrorPut(QV_ERR_NOT_REGISTERED,
                    "The specified subsystem name is not registered, name = %s",
                    ShownName(name).text);
        return nullptr;
    }
    UnitCreator create = g_unitCreator.load();
    if (create == nullptr) {
        *rc = QV_ERR_INTERNAL;
        apiErrorPut(*rc, "No unit creation is linked in, name = %s", ShownName(name).text);
        return nullptr;
    }
    // The creator gets a copy, so nothing it does to the record reaches table_.
    UnitParam copy = *p;
    *rc = 0;
    return create(&copy, rc);
}

// ---------------------------------------------------------------------------
// Changes

int UnitManager::countGroupMember(const char *group) {
    // An existing group gains a member. A new group is added with one member while fewer than
    // kMaxGroups exist.
    int g = getGroupIndex(group);
    if (g >= 0) {
        groups_[g].members++;
        return 0;
    }
    if (groupCount_ >= kMaxGroups)
        return QV_ERR_TOO_MANY_GROUPS;
    copyField(groups_[groupCount_].name, group);
    groups_[groupCount_].members = 1;
    groupCount_++;
    return 0;
}

void UnitManager::dropGroupMember(const char *group) {
    int g = getGroupIndex(group);
    if (g < 0)
        return;
    if (--groups_[g].members > 0)
        return;
    // When the last member leaves, later groups shift down, keeping groups_ contiguous.
    memmove(&groups_[g], &groups_[g + 1], (groupCount_ - g - 1) * sizeof groups_[0]);
    groupCount_--;
}

void UnitManager::removeAddInfoAt(int i) {
    // i must be below addInfoCount_. The later records shift down by one.
    memmove(&addInfo_[i], &addInfo_[i + 1], (addInfoCount_ - i - 1) * sizeof addInfo_[0]);
    addInfoCount_--;
}

// Appends an add-information record. A full table first drops the records that
// the writer would drop anyway: those of unregistered names and later records
// of a name that has one already.
void UnitManager::appendAddInfo(const UnitParam2 &rec) {
    if (addInfoCount_ >= kMaxUnits) {
        // Walking backward keeps the not-yet-visited indexes valid while records are removed.
        for (int i = addInfoCount_ - 1; i >= 0; --i) {
            // getAddInfoIndex returns the first record of a name, so i != that index means an
            // earlier duplicate exists.
            if (getIndex(addInfo_[i].unit_name) < 0 || getAddInfoIndex(addInfo_[i].unit_name) != i)
                removeAddInfoAt(i);
        }
    }
    // If compaction frees no slot, the record is not stored and no error is returned.
    if (addInfoCount_ < kMaxUnits)
        addInfo_[addInfoCount_++] = rec;
}

// The checks a record passes before it enters the registry: the record checks,
// the alert switch, texts the files can hold, and a supported model.
int UnitManager::checkNewRecord(const UnitParam *p) const {
    int rc = Unit::checkUnitParam(p, 0);
    if (rc != 0)
        return rc;
    if (p->alert != 0 && p->alert != 1) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : upara->alert = %d", p->alert);
        return QV_ERR_INVALID_PARAMETER;
    }
    const char *hosts[2] = {p->ctl0, p->ctl1};
    for (int c = 0; c < 2; ++c) {
        // Each host is measured only within its field.
        const size_t len = strnlen(hosts[c], sizeof p->ctl0);
        // The reader trims blanks around a field, so a host with a leading or
        // trailing blank would read back as another text.
        const bool edgeBlank = len > 0 && (hosts[c][0] == ' ' || hosts[c][len - 1] == ' ');
        // For example, "  ", " host" and "host " are refused, while an empty host passes.
        if (len > static_cast<size_t>(kHostLen) || isAllBlank(hosts[c], sizeof p->ctl0) ||
            edgeBlank) {
            apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : upara->ctl%d = %.*s", c,
                        static_cast<int>(len), hosts[c]);
            return QV_ERR_INVALID_PARAMETER;
        }
    }
    std::string line;
    formatUnitLine(*p, line);
    // The line is formatted exactly as it would be written. Without its newline it may not exceed
    // kLineSize-1 characters, the line size the reader also uses.
    if (line.size() - 1 > static_cast<size_t>(kLineSize - 1)) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER,
                    "Invalid Parameter : the registration line is too long, upara->unit_name = %s",
                    ShownName(p->unit_name).text);
        return QV_ERR_INVALID_PARAMETER;
    }
    // Last check: Unit::checkAvailableUnitParam must accept the model.
    if (!Unit::checkAvailableUnitParam(p)) {
        apiErrorPut(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", p->qv_type);
        return QV_ERR_UNSUPPORTED_DEVICE;
    }
    return 0;
}

int UnitManager::add(const UnitParam *p, const RebootInformation *reboot) {
    if (p == nullptr)
        return Unit::checkUnitParam(nullptr, 0);
    // Compared against max_, so a manager built with a smaller maximum refuses sooner.
    if (count_ >= max_) {
        apiErrorPut(QV_ERR_REGISTRY_FULL,
                    "The number of registered subsystems has reached the maximum");
        return QV_ERR_REGISTRY_FULL;
    }
    // Only a new group can pass the limit; joining an existing group always has room.
    if (p->group_name[0] != '\0' && getGroupIndex(p->group_name) < 0 && groupCount_ >= kMaxGroups) {
        apiErrorPut(QV_ERR_TOO_MANY_GROUPS, "%s", kGroupsFull);
        return QV_ERR_TOO_MANY_GROUPS;
    }
    if (getIndex(p->unit_name) >= 0) {
        apiErrorPut(QV_ERR_ALREADY_REGISTERED,
                    "The specified subsystem name is already registered, unit_name = %.64s",
                    p->unit_name);
        return QV_ERR_ALREADY_REGISTERED;
    }
    int rc = checkNewRecord(p);
    if (rc != 0)
        return rc;

    // Removes the first add-information record already under this name, so the record appended
    // below is the one found by that name.
    remove2(p->unit_name);
    table_[count_++] = *p;
    if (p->group_name[0] != '\0')
        countGroupMember(p->group_name);

    UnitParam2 rec;
    memset(&rec, 0, sizeof rec);
    copyField(rec.unit_name, p->unit_name);
    rec.qv_type = p->qv_type;
    rec.device_type = p->device_type;
    // Without reboot information both times are 0.
    rec.reboot_time = reboot != nullptr ? reboot->reboot_time : 0;
    rec.max_reboot_time = reboot != nullptr ? reboot->max_reboot_time : 0;
    copyField(rec.serial, p->serial);
    appendAddInfo(rec);
    return 0;
}

int UnitManager::changeParameter(const char *name, const UnitParam *p,
                                 const RebootInformation *reboot) {
    if (p == nullptr)
        return Unit::checkUnitParam(nullptr, 0);
    // The record checks run before the lookup, so an invalid record is refused even for an unknown
    // name.
    int rc = checkNewRecord(p);
    if (rc != 0)
        return rc;
    const int idx = getIndex(name);
    if (idx < 0) {
        apiErrorPut(QV_ERR_NOT_REGISTERED,
                    "The specified subsystem name is not registered, name = %s",
                    ShownName(name).text);
        return QV_ERR_NOT_REGISTERED;
    }
    // Keeping the name is allowed, and so is renaming to a name no other record uses.
    const int other = getIndex(p->unit_name);
    if (other >= 0 && other != idx) {
        apiErrorPut(QV_ERR_ALREADY_REGISTERED,
                    "The specified subsystem name is already registered, unit_name = %s",
                    ShownName(p->unit_name).text);
        return QV_ERR_ALREADY_REGISTERED;
    }

    // Saved because table_[idx] is overwritten below.
    char oldName[sizeof table_[0].unit_name];
    char oldGroup[sizeof table_[0].group_name];
    copyField(oldName, table_[idx].unit_name);
    copyField(oldGroup, table_[idx].group_name);
    const bool groupChanges = strcmp(oldGroup, p->group_name) != 0;
    if (groupChanges && p->group_name[0] != '\0' && getGroupIndex(p->group_name) < 0) {
        const int g = oldGroup[0] != '\0' ? getGroupIndex(oldGroup) : -1;
        const bool freed = g >= 0 && groups_[g].members == 1;
        // For example, with groupCount_ at kMaxGroups, a record that is alone in its old group may
        // move to a new group, because the old group frees a slot.
        if (groupCount_ - (freed ? 1 : 0) >= kMaxGroups) {
            apiErrorPut(QV_ERR_TOO_MANY_GROUPS, "%s", kGroupsFull);
            return QV_ERR_TOO_MANY_GROUPS;
        }
    }

    // Membership moves only when the group text changes.
    if (groupChanges) {
        if (oldGroup[0] != '\0')
            dropGroupMember(oldGroup);
        if (p->group_name[0] != '\0')
            countGroupMember(p->group_name);
    }
    table_[idx] = *p;

    // With reboot information the record under the new name is replaced or appended. A record left
    // under an old name is dropped by outputUnitInfo2, since that name is no longer registered.
    if (reboot != nullptr) {
        UnitParam2 rec;
        memset(&rec, 0, sizeof rec);
        copyField(rec.unit_name, p->unit_name);
        rec.qv_type = p->qv_type;
        rec.device_type = p->device_type;
        rec.reboot_time = reboot->reboot_time;
        rec.max_reboot_time = reboot->max_reboot_time;
        copyField(rec.serial, p->serial);
        const int a = getAddInfoIndex(p->unit_name);
        if (a >= 0)
            addInfo_[a] = rec;
        else
            appendAddInfo(rec);
    } else if (strcmp(oldName, p->unit_name) != 0) {
        // The kept record follows the new name; a stale record left under the
        // new name would hide it.
        for (int a; (a = getAddInfoIndex(p->unit_name)) >= 0;)
            removeAddInfoAt(a);
        // Only the first record of the old name is renamed.
        const int a = getAddInfoIndex(oldName);
        if (a >= 0)
            copyField(addInfo_[a].unit_name, p->unit_name);
    }
    return 0;
}

int UnitManager::remove(const char *name) {
    const int idx = getIndex(name);
    if (idx < 0) {
        apiErrorPut(QV_ERR_NOT_REGISTERED,
                    "The specified subsystem name is not registered, name = %s",
                    ShownName(name).text);
        return QV_ERR_NOT_REGISTERED;
    }
    // When this was the group's last member, the group goes too.
    if (table_[idx].group_name[0] != '\0')
        dropGroupMember(table_[idx].group_name);
    // Later records shift down, so the order of table_, and with it sorted_, stays valid.
    memmove(&table_[idx], &table_[idx + 1], (count_ - idx - 1) * sizeof table_[0]);
    count_--;
    return 0;
}

int UnitManager::remove2(const char *name) {
    const int a = getAddInfoIndex(name);
    if (a >= 0)
        removeAddInfoAt(a);
    return 0;
}

int UnitManager::checkGroupCount(const char *group) const {
    // Returns 0 for no group, for a group already present, or when there is room for one more.
    // Only a new group at the limit is refused.
    if (group == nullptr || group[0] == '\0' || groupCount_ < kMaxGroups ||
        getGroupIndex(group) >= 0)
        return 0;
    apiErrorPut(QV_ERR_TOO_MANY_GROUPS, "Defined Group countis already reached %d.",
                static_cast<int>(kMaxGroups));
    return QV_ERR_TOO_MANY_GROUPS;
}

// ---------------------------------------------------------------------------
// One-call helpers

int UnitManager::checkNameLength(const char *name) {
    // A null name passes here; callers check for null themselves.
    if (name != nullptr && !callerTextFits(name, kNameLen)) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : name is over 64 Bytes. name = %s",
                    ShownName(name).text);
        return QV_ERR_INVALID_PARAMETER;
    }
    return 0;
}

Unit *UnitManager::getUnitFromRegistry(const char *name, int *rc, bool withAddInfo) {
    int local = 0;
    if (rc == nullptr)
        rc = &local;
    if (name == nullptr) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : name = NULL");
        *rc = QV_ERR_INVALID_PARAMETER;
        return nullptr;
    }
    if ((*rc = checkNameLength(name)) != 0)
        return nullptr;
    // kNameLen characters and a terminator: copyField cuts at kNameLen, which checkNameLength has
    // already enforced.
    char trimmed[UnitManager::kNameLen + 1];
    copyField(trimmed, name);
    // The lookup uses the name as Cutspace leaves it.
    Cutspace(trimmed);

    std::unique_ptr<UnitManager> manager;
    {
        // The lock covers only reading the files. The unit is built afterwards from the manager's
        // in-memory copy.
        RegistryLock lock;
        lock.lock();
        // One record is looked up by name and the manager goes away: the table
        // needs no sorting (getUnitObject picks the record the sorted table
        // would give).
        manager.reset(create(kMaxUnits, rc, false));
        // Add-information is read only when asked for, and a failure there fails the call.
        if (manager && withAddInfo)
            *rc = manager->readConfigFile2();
    }
    if (!manager || *rc != 0)
        return nullptr;

    Unit *unit = manager->getUnitObject(trimmed, rc);
    if (unit != nullptr && withAddInfo) {
        UnitParam2 rec;
        // The reboot times come from the first add-information record of the name. Without one,
        // the unit keeps what creation set.
        if (manager->getUnitUpara2(trimmed, &rec) == 0) {
            unit->setRebootTime(static_cast<unsigned char>(rec.qv_type), rec.reboot_time);
            unit->setMaxRebootTime(rec.max_reboot_time);
        }
    }
    return unit;
}

Unit *UnitManager::getUnit(const char *name, int *rc) {
    return getUnitFromRegistry(name, rc, false);
}

Unit *UnitManager::getUnitAddInfo(const char *name, int *rc) {
    return getUnitFromRegistry(name, rc, true);
}

int UnitManager::getUnitList(UnitParam *list, int size, int *count) {
    if (list == nullptr || count == nullptr) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unitlist = NULL");
        return QV_ERR_INVALID_PARAMETER;
    }
    int rc = 0;
    // size becomes the maximum, so list needs room for size records. A registry with more records
    // gives QV_ERR_REGISTRY_FULL, and a size of 0 or less succeeds only for an empty registry.
    std::unique_ptr<UnitManager> manager(createUnitManager(size, &rc));
    if (!manager)
        return rc;
    rc = manager->readConfigFile2();
    if (rc != 0)
        return rc;
    // Sorted explicitly so list is in registry order.
    manager->ensureSorted();
    for (int i = 0; i < manager->count_; ++i) {
        list[i] = manager->table_[i];
        // Each entry gets its device type and serial from "utlprm2.inf".
        manager->joinAddInfo(&list[i]);
    }
    *count = manager->count_;
    return 0;
}
