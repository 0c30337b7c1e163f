// The vocabularies, the recommended settings of every supported host system,
// and the fillers of HGParameterID and HGParameterList.
#include "features/host/HGParameterTables.h"

#include <cstddef>
#include <cstring>

#include "core/unit/Unit.h"

// These layouts are checked against the sizes the fillers write. 4 + 20 × 36 = 724 gives
// altpath_id_count's offset, so each vocabulary holds 20 entries of 36 bytes. The special modes
// take 30 × 128 = 3840 bytes after offset 2176.
static_assert(sizeof(PlatFormID) == 36, "PlatFormID is 36 bytes");
static_assert(sizeof(AlternatePathID) == 36, "AlternatePathID is 36 bytes");
static_assert(sizeof(FailOverID) == 36, "FailOverID is 36 bytes");
static_assert(sizeof(SpecialModeID) == 128, "SpecialModeID is 128 bytes");
static_assert(sizeof(HGParameterID) == 6016, "HGParameterID is 6,016 bytes");
static_assert(offsetof(HGParameterID, altpath_id_count) == 724, "altpath_id_count offset");
static_assert(offsetof(HGParameterID, fail_id_count) == 1448, "fail_id_count offset");
static_assert(offsetof(HGParameterID, special_id_count) == 2172, "special_id_count offset");
static_assert(offsetof(HGParameterID, specialmode) == 2176, "specialmode offset");
static_assert(sizeof(FailoverInfo) == 36, "FailoverInfo is 36 bytes");
// AlternatePathInfo is 4 + 20 × 36 = 728 bytes. PlatformInfo is 8 + 20 × 728 = 14568 bytes.
// special_mode_count sits at 4 + 20 × 14568 = 291364, and 30 × 36 = 1080 bytes of special settings
// follow it.
static_assert(sizeof(AlternatePathInfo) == 728, "AlternatePathInfo is 728 bytes");
static_assert(sizeof(PlatformInfo) == 14568, "PlatformInfo is 14,568 bytes");
static_assert(sizeof(SpecialmodeInfo) == 36, "SpecialmodeInfo is 36 bytes");
static_assert(sizeof(HGParameterList) == 292448, "HGParameterList is 292,448 bytes");
static_assert(offsetof(HGParameterList, special_mode_count) == 291364, "special_mode_count offset");

namespace hgparam {
namespace {

// An index of -1 makes meets return true without reading the bitmap. Every row of these tables
// uses kAlways, so each is offered on every unit.
constexpr Requirement kAlways = {-1, 0};

// These pack an identifier into its byte of a 32-bit code: platform in bits 24-31, path in 16-23,
// failover in 8-15. idOf undoes this, e.g. path(4) = 0x40000 and idOf(0x40000, 16) = 4.
constexpr unsigned int plat(int id) { return static_cast<unsigned int>(id) << 24; }
constexpr unsigned int path(int id) { return static_cast<unsigned int>(id) << 16; }
constexpr unsigned int fail(int id) { return static_cast<unsigned int>(id) << 8; }

// "not specified" in Japanese (EUC-JP).
#define NOT_SPECIFIED_JA "\xBB\xD8\xC4\xEA\xA4\xCA\xA4\xB7"

// clang-format off
const IdRow kPlatforms[] = {
    {kAlways, plat(1), {"HP-UX", "HP-UX", ""}},
    {kAlways, plat(2), {"Solaris", "Solaris", ""}},
    {kAlways, plat(3), {"AIX", "AIX", ""}},
    {kAlways, plat(4), {"WindowsNT", "WindowsNT", ""}},
    {kAlways, plat(5), {"Windows2000", "Windows2000", ""}},
    {kAlways, plat(6), {"Windows2003", "Windows2003", ""}},
    {kAlways, plat(7), {"Linux", "Linux", ""}},
    {kAlways, plat(8), {"Tru64", "Tru64", ""}},
    {kAlways, plat(0), {"not specified", NOT_SPECIFIED_JA, ""}},
};

const IdRow kPathsQV600[] = {
    {kAlways, path(1), {"PV Link", "PV Link", ""}},
    {kAlways, path(2), {"PWXR", "PWXR", ""}},
    {kAlways, path(3), {"VxVM", "VxVM", ""}},
    {kAlways, path(0), {"not specified", NOT_SPECIFIED_JA, ""}},
};

const IdRow kPathsQV700[] = {
    {kAlways, path(1), {"PV Link", "PV Link", ""}},
    {kAlways, path(2), {"PWXR", "PWXR", ""}},
    {kAlways, path(3), {"VxVM", "VxVM", ""}},
    {kAlways, path(4), {"MPxIO", "MPxIO", ""}},
    {kAlways, path(0), {"not specified", NOT_SPECIFIED_JA, ""}},
};

const IdRow kFailovers[] = {
    {kAlways, fail(1), {"MC/ServiceGuard", "MC/ServiceGuard", ""}},
    {kAlways, fail(2), {"SunCluster", "SunCluster", ""}},
    {kAlways, fail(3), {"VCS", "VCS", ""}},
    {kAlways, fail(4), {"HACMP", "HACMP", ""}},
    {kAlways, fail(5), {"MSCS", "MSCS", ""}},
    {kAlways, fail(6), {"Tru Cluster", "Tru Cluster", ""}},
    {kAlways, fail(0), {"not specified", NOT_SPECIFIED_JA, ""}},
};

// Special-mode codes are single bit values (0 for none), stored whole in the low byte. Each
// nonzero code has the same value as the code of its row in the special settings tables.
#define SP_NONE {kAlways, 0, {"---", "---", ""}}
#define SP_HPUX_LUN8 \
    {kAlways, 1, {"Logical Unit Number more than or equals to 8 can be recognized by HP-UX", \
                  "HP-UX\xA4\xC7LUN8\xB0\xCA\xBE\xE5\xC7\xA7\xBC\xB1\xA4\xB5\xA4\xBB\xA4\xEB", ""}}
#define SP_WINDOWS_LUN8 \
    {kAlways, 2, {"Logical Unit Number more than or equals to 8 can be recognized by Windows2000/2003", \
                  "Windows2000/2003\xA4\xC7LUN8\xB0\xCA\xBE\xE5\xC7\xA7\xBC\xB1\xA4\xB5\xA4\xBB\xA4\xEB", ""}}
#define SP_KORRITH \
    {kAlways, 4, {"Korrith is used by HP-UX", \
                  "HP-UX\xA4\xC7Korrith\xA4\xF2\xBB\xC8\xCD\xD1\xA4\xB9\xA4\xEB", ""}}
#define SP_VERITAS \
    {kAlways, 8, {"VERITAS Database Edition/Advanced Cluster for Oracle RAC (Solaris) is used", \
                  "VERITAS Database Edition/Advanced Cluster for Oracle RAC (Solaris)" \
                  "\xA4\xF2\xBB\xC8\xCD\xD1\xA4\xB9\xA4\xEB", ""}}
#define SP_EGENERA \
    {kAlways, 16, {"Egenera BladeFrame is used", \
                   "Egenera BladeFrame\xA4\xF2\xBB\xC8\xCD\xD1\xA4\xB9\xA4\xEB", ""}}
#define SP_ZR430 \
    {kAlways, 32, {"ZR430/430C is used", \
                   "ZR430/430C\xA4\xF2\xBB\xC8\xCD\xD1\xA4\xB9\xA4\xEB", ""}}

// The kSpecialsQV700 list lacks codes 2 and 32, and kSpecialSettingsQV700 has no rows for them
// either.
const SpecialIdRow kSpecialsQV600[] = {SP_NONE, SP_HPUX_LUN8, SP_WINDOWS_LUN8, SP_KORRITH,
                                       SP_VERITAS, SP_EGENERA, SP_ZR430};
const SpecialIdRow kSpecialsQV700[] = {SP_NONE, SP_HPUX_LUN8, SP_KORRITH, SP_VERITAS, SP_EGENERA};

// The columns are platform, path and failover identifiers, then option1, option2[1] and option3.
// option2[0] is 0 in every row.
#define ROW(p, a, f, o, o21, o3) {kAlways, plat(p), path(a), fail(f), o, {0, o21}, o3}

// fillOptionList files rows into its tree in order of first appearance. This order therefore sets
// the order of the platinfo entries and of each platform's altpathinfo entries, with platform 0
// last.
const CombinationRow kCombinationsQV600[] = {
    ROW(1, 0, 0, 0, 0, 0), ROW(1, 0, 1, 0, 0, 0), ROW(1, 1, 0, 0, 0, 0), ROW(1, 1, 1, 0, 0, 0),
    ROW(2, 0, 0, 0, 0, 0), ROW(2, 0, 2, 0, 0x4, 0), ROW(2, 0, 3, 0, 0, 0), ROW(2, 2, 0, 0, 0, 0),
    ROW(2, 2, 2, 0, 0x4, 0), ROW(2, 3, 0, 0, 0, 0), ROW(2, 3, 3, 0, 0, 0),
    ROW(3, 0, 0, 0, 0x408, 0), ROW(3, 0, 4, 0, 0x408, 0x04000000), ROW(3, 2, 0, 0, 0x408, 0),
    ROW(3, 2, 4, 0, 0x408, 0x04000000),
    ROW(4, 0, 0, 0, 0, 0), ROW(4, 0, 5, 0x1000, 0, 0x12000000), ROW(4, 2, 0, 0, 0, 0),
    ROW(4, 2, 5, 0, 0, 0x12000000),
    ROW(5, 0, 0, 0, 0, 0), ROW(5, 0, 5, 0x1000, 0, 0x12000000), ROW(5, 2, 0, 0, 0, 0),
    ROW(5, 2, 5, 0, 0, 0x12000000), ROW(5, 3, 0, 0x2000, 0, 0),
    ROW(6, 0, 0, 0, 0, 0), ROW(6, 0, 5, 0x1000, 0, 0x12000000), ROW(6, 2, 0, 0, 0, 0),
    ROW(6, 2, 5, 0, 0, 0x12000000), ROW(6, 3, 0, 0, 0, 0),
    ROW(7, 0, 0, 0, 0, 0), ROW(7, 3, 0, 0, 0, 0), ROW(7, 3, 3, 0, 0, 0),
    ROW(8, 0, 0, 0, 0, 0), ROW(8, 0, 6, 0, 0x04000000, 0),
    ROW(0, 0, 0, 0, 0, 0),
};

const CombinationRow kCombinationsQV700[] = {
    ROW(1, 0, 0, 0, 0, 0), ROW(1, 0, 1, 0, 0, 0), ROW(1, 1, 0, 0, 0, 0), ROW(1, 1, 1, 0, 0, 0),
    ROW(1, 3, 0, 0, 0, 0),
    ROW(2, 0, 0, 0, 0, 0), ROW(2, 0, 2, 0, 0, 0), ROW(2, 0, 3, 0, 0, 0), ROW(2, 2, 0, 0, 0, 0),
    ROW(2, 2, 2, 0, 0, 0), ROW(2, 3, 0, 0, 0, 0), ROW(2, 3, 3, 0, 0, 0), ROW(2, 4, 0, 0, 0, 0),
    ROW(2, 4, 2, 0, 0, 0),
    ROW(3, 0, 0, 0, 0x408, 0), ROW(3, 0, 4, 0, 0x408, 0x20000000), ROW(3, 2, 0, 0, 0x408, 0),
    ROW(3, 2, 4, 0, 0x408, 0x20000000), ROW(3, 3, 0, 0, 0x408, 0), ROW(3, 3, 3, 0, 0x408, 0),
    ROW(5, 0, 0, 0, 0, 0), ROW(5, 0, 5, 0x1000, 0, 0x20000000), ROW(5, 2, 0, 0, 0, 0),
    ROW(5, 2, 5, 0, 0, 0x20000000), ROW(5, 3, 0, 0, 0, 0), ROW(5, 3, 3, 0, 0, 0x20000000),
    ROW(5, 3, 5, 0, 0, 0x20000000),
    ROW(6, 0, 0, 0, 0, 0), ROW(6, 0, 5, 0x1000, 0, 0x20000000), ROW(6, 2, 0, 0, 0, 0),
    ROW(6, 2, 5, 0, 0, 0x20000000), ROW(6, 3, 0, 0, 0, 0), ROW(6, 3, 3, 0, 0, 0x20000000),
    ROW(6, 3, 5, 0, 0, 0x20000000),
    ROW(7, 0, 0, 0, 0, 0), ROW(7, 0, 3, 0, 0, 0), ROW(7, 2, 0, 0, 0, 0), ROW(7, 3, 0, 0, 0, 0),
    ROW(7, 3, 3, 0, 0, 0),
    ROW(8, 0, 0, 0, 0, 0), ROW(8, 0, 6, 0, 0x04000000, 0),
    ROW(0, 0, 0, 0, 0, 0),
};

// Rows are keyed by special-mode code. Code 16 sets option1 0x2000 rather than an option2 bit.
const SpecialRow kSpecialSettingsQV600[] = {
    {kAlways, 1, 0, {0, 0x40}, 0},      {kAlways, 2, 0, {0, 0x200}, 0},
    {kAlways, 4, 0, {0, 0x10000}, 0},   {kAlways, 8, 0, {0, 0x80002}, 0},
    {kAlways, 16, 0x2000, {0, 0}, 0},   {kAlways, 32, 0, {0, 0x80000}, 0},
};

// Code 8 sets 0x2 here, where kSpecialSettingsQV600 sets 0x80002.
const SpecialRow kSpecialSettingsQV700[] = {
    {kAlways, 1, 0, {0, 0x40}, 0},      {kAlways, 4, 0, {0, 0x10000}, 0},
    {kAlways, 8, 0, {0, 0x2}, 0},       {kAlways, 16, 0x2000, {0, 0}, 0},
};
// clang-format on

#undef ROW

// The array length is taken from the array's type, so each Rows count matches its table.
template <typename Row, std::size_t N>
constexpr Rows<Row> rowsOf(const Row (&rows)[N]) {
    return Rows<Row>{rows, N};
}

// Both models share kPlatforms and kFailovers; only the path, special, combination and
// special-setting tables differ.
const Tables kQV600 = {rowsOf(kPlatforms),      rowsOf(kPathsQV600),
                       rowsOf(kFailovers),      rowsOf(kSpecialsQV600),
                       rowsOf(kCombinationsQV600), rowsOf(kSpecialSettingsQV600)};
const Tables kQV700 = {rowsOf(kPlatforms),      rowsOf(kPathsQV700),
                       rowsOf(kFailovers),      rowsOf(kSpecialsQV700),
                       rowsOf(kCombinationsQV700), rowsOf(kSpecialSettingsQV700)};

}  // namespace

// A requirement other than -1 reads bitmap byte need.index and tests it against need.mask.
// getNByteFunctionInfo leaves -1 for a null unit or an out-of-range index, so with a nonzero mask
// such a row counts as met.
bool meets(const Requirement &need, Unit *unit) {
    if (need.index == -1) {
        return true;
    }
    int value = 0;
    getNByteFunctionInfo(unit, need.index, &value);
    return (value & need.mask) != 0;
}

namespace {

// True when the row is offered on unit (no unit: every row).
bool offered(const Requirement &need, Unit *unit) {
    // A null unit is how the QV600 fillers ask for every row without reading a bitmap.
    return unit == nullptr || meets(need, unit);
}

int idOf(unsigned int code, int shift) {
    // This is the byte at shift, e.g. plat(8) >> 24 gives 8. code is unsigned, so no sign bits
    // enter the result.
    return static_cast<int>((code >> shift) & 0xFF);
}

// Copies a row's name for the language into a record field of fieldSize
// (one more than the row's name size), always terminated.
template <std::size_t RowSize>
void copyName(char *field, std::size_t fieldSize, const char (&names)[kLanguages][RowSize],
              int language) {
    const char *name = names[language];
    // strnlen stops at RowSize, so a name filling its array without a terminator is still bounded.
    // The copy is then cut to fieldSize - 1 bytes to leave room for the terminator, so fieldSize
    // must be at least 1.
    std::size_t n = strnlen(name, RowSize);
    if (n > fieldSize - 1) {
        n = fieldSize - 1;
    }
    std::memcpy(field, name, n);
    field[n] = '\0';
}

// Appends the kept rows of one vocabulary table to entries[0..capacity-1];
// returns the number appended.
template <typename Row, typename Entry, typename Fill>
int appendIds(const Rows<Row> &t, Unit *unit, Entry *entries, int capacity, Fill fill) {
    int n = 0;
    // The loop stops at capacity, so offered rows beyond it are dropped and the returned count
    // never exceeds the record's array.
    for (std::size_t i = 0; i < t.count && n < capacity; ++i) {
        if (offered(t.rows[i].need, unit)) {
            fill(t.rows[i], entries[n]);
            ++n;
        }
    }
    return n;
}

void setOptions(HGOptionInfo &o, unsigned int option, const unsigned int (&option2)[2],
                unsigned int option3) {
    // The tables' unsigned bit patterns go into the record's int fields with their bits unchanged.
    o.option = static_cast<int>(option);
    o.option2[0] = static_cast<int>(option2[0]);
    o.option2[1] = static_cast<int>(option2[1]);
    o.option3 = static_cast<int>(option3);
}

// This code is returned when a tree level has no free entry, or when a row or index lies outside
// its range.
constexpr int kFull = 0xFFFE;

}  // namespace

const Tables &qv600Tables() { return kQV600; }
const Tables &qv700Tables() { return kQV700; }

int fillParameterIDs(const Tables &t, Unit *unit, int language, HGParameterID *info) {
    // The record is zeroed first, so counts and unused entries read 0 even when the language is
    // refused.
    std::memset(info, 0, sizeof *info);
    if (language < 0 || language >= kLanguages) {
        return 0;  // the API refuses other languages before this
    }
    // Each identifier is taken back out of its byte of the row code. With no unit every row is
    // kept, so the nine kPlatforms rows give plat_id_count 9.
    info->plat_id_count = appendIds(t.platforms, unit, info->platform, QV_HGPARAM_IDS,
                                    [&](const IdRow &r, PlatFormID &e) {
                                        e.platform_id = idOf(r.code, 24);
                                        copyName(e.platform_name, sizeof e.platform_name,
                                                 r.names, language);
                                    });
    info->altpath_id_count = appendIds(t.paths, unit, info->alternatepath, QV_HGPARAM_IDS,
                                       [&](const IdRow &r, AlternatePathID &e) {
                                           e.alternate_path_id = idOf(r.code, 16);
                                           copyName(e.alternate_path_name,
                                                    sizeof e.alternate_path_name, r.names,
                                                    language);
                                       });
    info->fail_id_count = appendIds(t.failovers, unit, info->failover, QV_HGPARAM_IDS,
                                    [&](const IdRow &r, FailOverID &e) {
                                        e.failover_id = idOf(r.code, 8);
                                        copyName(e.failover_name, sizeof e.failover_name,
                                                 r.names, language);
                                    });
    // This list is bounded by QV_HGPARAM_SPECIALS rather than QV_HGPARAM_IDS. Its identifier is
    // the whole low byte, i.e. the code's bit value such as 16.
    info->special_id_count =
        appendIds(t.specials, unit, info->specialmode, QV_HGPARAM_SPECIALS,
                  [&](const SpecialIdRow &r, SpecialModeID &e) {
                      e.specialmode_id = idOf(r.code, 0);
                      copyName(e.specialmode_name, sizeof e.specialmode_name, r.names, language);
                  });
    return 0;
}

namespace {

// The levels of the tree: the index of an entry with the identifier (made at
// the first free entry when there is none), or -1 when the level is full.
int platformIndex(HGParameterList *info, int id) {
    // Entries fill from the front, so a match is always found before the first -1, which marks the
    // end of the used part. This relies on fillOptionList having set every identifier to -1.
    for (int p = 0; p < QV_HGPARAM_IDS; ++p) {
        PlatformInfo &e = info->platinfo[p];
        if (e.platform_id == id) {
            return p;
        }
        if (e.platform_id == -1) {
            e.platform_id = id;
            ++info->platform_count;
            return p;
        }
    }
    return -1;
}

// This works like platformIndex, one level down, within the given platform's entry.
int pathIndex(PlatformInfo &platform, int id) {
    for (int a = 0; a < QV_HGPARAM_IDS; ++a) {
        AlternatePathInfo &e = platform.altpathinfo[a];
        if (e.alternate_path_id == id) {
            return a;
        }
        if (e.alternate_path_id == -1) {
            e.alternate_path_id = id;
            ++platform.alternate_path_count;
            return a;
        }
    }
    return -1;
}

// Every row makes a new fail-over entry.
int failoverIndex(AlternatePathInfo &path, int id) {
    // Only the first free slot is sought, so the level is full after QV_HGPARAM_IDS rows under one
    // path.
    for (int f = 0; f < QV_HGPARAM_IDS; ++f) {
        FailoverInfo &e = path.failinfo[f];
        if (e.failover_id == -1) {
            e.failover_id = id;
            ++path.failover_count;
            return f;
        }
    }
    return -1;
}

int platformStep(const Tables &t, int row, HGParameterList *info, int *p) {
    // The row is checked here as well because the exported wrappers at the end take any row
    // number. An out-of-range row gives kFull rather than a separate code.
    if (row < 0 || static_cast<std::size_t>(row) >= t.combinations.count) {
        return kFull;
    }
    *p = platformIndex(info, idOf(t.combinations.rows[row].platform, 24));
    return *p < 0 ? kFull : 0;
}

int pathStep(const Tables &t, int row, HGParameterList *info, int p, int *a) {
    // p is checked against the array because a wrapper's caller may pass the -1 left by a failed
    // platform step.
    if (row < 0 || static_cast<std::size_t>(row) >= t.combinations.count || p < 0 ||
        p >= QV_HGPARAM_IDS) {
        return kFull;
    }
    *a = pathIndex(info->platinfo[p], idOf(t.combinations.rows[row].path, 16));
    return *a < 0 ? kFull : 0;
}

int failStep(const Tables &t, int row, HGParameterList *info, int p, int a, int *f) {
    if (row < 0 || static_cast<std::size_t>(row) >= t.combinations.count || p < 0 ||
        p >= QV_HGPARAM_IDS || a < 0 || a >= QV_HGPARAM_IDS) {
        return kFull;
    }
    *f = failoverIndex(info->platinfo[p].altpathinfo[a],
                       idOf(t.combinations.rows[row].failover, 8));
    return *f < 0 ? kFull : 0;
}

}  // namespace

int fillOptionList(const Tables &t, Unit *unit, HGParameterList *info) {
    // The 0xFF fill makes every identifier field -1, which the index helpers read as free. The
    // counts are then reset to 0, and the option fields of unused entries stay all ones.
    std::memset(info, 0xFF, sizeof *info);
    info->platform_count = 0;
    info->special_mode_count = 0;
    for (PlatformInfo &p : info->platinfo) {
        p.alternate_path_count = 0;
        for (AlternatePathInfo &a : p.altpathinfo) {
            a.failover_count = 0;
        }
    }
    // For example, ROW(2, 0, 2, 0, 0x4, 0) of kCombinationsQV600 finds the platform 2 entry and
    // its path 0 entry, both made by ROW(2, 0, 0, ...). It then takes a new failover entry with id
    // 2, whose option2[1] is 0x4.
    for (std::size_t i = 0; i < t.combinations.count; ++i) {
        const CombinationRow &r = t.combinations.rows[i];
        if (!offered(r.need, unit)) {
            continue;
        }
        const int row = static_cast<int>(i);
        int p = -1;
        int a = -1;
        int f = -1;
        int rc = platformStep(t, row, info, &p);
        if (rc == 0) {
            rc = pathStep(t, row, info, p, &a);
        }
        if (rc == 0) {
            rc = failStep(t, row, info, p, a, &f);
        }
        // The first full level ends the fill, so rows already filed stay in the record.
        if (rc != 0) {
            return rc;
        }
        // p, a and f are valid here, because each step returns 0 only after setting a non-negative
        // index.
        HGOptionInfo &o = info->platinfo[p].altpathinfo[a].failinfo[f].hgoptinfo;
        setOptions(o, r.option, r.option2, r.option3);
        // The record also carries the identifiers that key its place in the tree.
        o.platform_id = idOf(r.platform, 24);
        o.alternate_path_id = idOf(r.path, 16);
        o.failover_id = idOf(r.failover, 8);
    }
    for (std::size_t i = 0; i < t.specialSettings.count; ++i) {
        const SpecialRow &r = t.specialSettings.rows[i];
        if (!offered(r.need, unit)) {
            continue;
        }
        // The count is checked before the increment, so special_mode_count never exceeds the
        // array.
        if (info->special_mode_count >= QV_HGPARAM_SPECIALS) {
            return kFull;
        }
        SpecialmodeInfo &s = info->specialinfo[info->special_mode_count++];
        s.specialmode_id = idOf(r.code, 0);
        setOptions(s.hgoptinfo, r.option, r.option2, r.option3);
        // Only special_mode_id is set among the identifiers. The platform, path and failover
        // identifiers of this record stay -1 from the fill.
        s.hgoptinfo.special_mode_id = s.specialmode_id;
    }
    return 0;
}

}  // namespace hgparam

using hgparam::qv600Tables;
using hgparam::qv700Tables;

// The QV600 fillers pass no unit, so every row is kept and no bitmap is read.
int setParamID(int language, HGParameterID *info) {
    return hgparam::fillParameterIDs(qv600Tables(), nullptr, language, info);
}

int setParamID_qv700(Unit *unit, int language, HGParameterID *info) {
    return hgparam::fillParameterIDs(qv700Tables(), unit, language, info);
}

int setHGOptList(HGParameterList *info) {
    return hgparam::fillOptionList(qv600Tables(), nullptr, info);
}

int setHGOptList_qv700(Unit *unit, HGParameterList *info) {
    return hgparam::fillOptionList(qv700Tables(), unit, info);
}

// This always returns 0 and puts its result in *value. That is -1 for a null unit or an index
// outside the function-revision bitmap; otherwise the byte sign-extended, so 0x80 reads as -128.
int getNByteFunctionInfo(Unit *unit, int index, int *value) {
    *value = -1;
    if (unit == nullptr || index < 0 || index >= Unit::kFuncRevisionLen) {
        return 0;
    }
    *value = static_cast<signed char>(unit->getFunctionRevision()[index]);
    return 0;
}

namespace {

template <typename Row>
int checkRow(const hgparam::Rows<Row> &t, int row, Unit *unit) {
    if (row < 0 || static_cast<std::size_t>(row) >= t.count) {
        return 0;
    }
    return hgparam::meets(t.rows[row].need, unit) ? 1 : 0;
}

}  // namespace

// These row checks use the QV700 tables whatever the unit's model.
int checkSupportHgOpt(int row, Unit *unit) { return checkRow(qv700Tables().combinations, row, unit); }
int checkSupportHgOpt_Sp(int row, Unit *unit) {
    return checkRow(qv700Tables().specialSettings, row, unit);
}
int checkHgID_plat(int row, Unit *unit) { return checkRow(qv700Tables().platforms, row, unit); }
int checkHgID_path(int row, Unit *unit) { return checkRow(qv700Tables().paths, row, unit); }
int checkHgID_fail(int row, Unit *unit) { return checkRow(qv700Tables().failovers, row, unit); }
int checkHgID_spmode(int row, Unit *unit) { return checkRow(qv700Tables().specials, row, unit); }

// These are the steps of fillOptionList over the QV600 tables, one row at a time. info must be
// prepared as fillOptionList prepares it (identifiers -1, counts 0), and p and a must come from
// the preceding steps for the same row.
int getPlatformInformation(int row, HGParameterList *info, int *p) {
    return hgparam::platformStep(qv600Tables(), row, info, p);
}
int getAlternatePathInformation(int row, HGParameterList *info, int p, int *a) {
    return hgparam::pathStep(qv600Tables(), row, info, p, a);
}
int getFailOverInformation(int row, HGParameterList *info, int p, int a, int *f) {
    return hgparam::failStep(qv600Tables(), row, info, p, a, f);
}
// These are the same steps over the QV700 tables, whose row numbers differ from the QV600 ones.
int getPlatformInformation_qv700(int row, HGParameterList *info, int *p) {
    return hgparam::platformStep(qv700Tables(), row, info, p);
}
int getAlternatePathInformation_qv700(int row, HGParameterList *info, int p, int *a) {
    return hgparam::pathStep(qv700Tables(), row, info, p, a);
}
int getFailOverInformation_qv700(int row, HGParameterList *info, int p, int a, int *f) {
    return hgparam::failStep(qv700Tables(), row, info, p, a, f);
}
