/*
 * Checks a performance report request and fills the PerformanceOutputFlags that drive its
 * calculation. The plain family has one selection and one flags record, the Ex family one of each
 * per controller. Each exported step builds a RequestView over the request and runs one check:
 * selection bytes, derived flags, pointers, file, count, mode, snapshot status, time and validity,
 * unit bounds, or per-object validity. Failures are logged with apiErrorPut and give 258 for a bad
 * request or 285 for unusable snapshots, and each list of steps stops at its first failure. Part 1
 * (element, then combination checks) must run before part 2 (bounds, then objects), which reads
 * the flags part 1 set and dereferences the snapshot pointers part 1 verified.
 */
#include "features/performance/ReportRequestChecks.h"

#include <cstdio>
#include <initializer_list>

#include "core/foundation/Log.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/performance/PerformanceTime.h"
#include "features/performance/ReportData.h"

namespace {

// Returned and logged for a request field that is out of range or malformed.
constexpr int kBadRequest = 258;
// Returned when the snapshots cannot serve the request: an error status, a missing stamp or
// validity bit, or a selected object not valid in both.
constexpr int kUnsupportedSnapshot = 285;
// The revision from which the plain family reports RAID groups, back ends,
// drives, processors and drive operation, and the one of the extended LU sections.
constexpr const char *kFullReportRevision = "x6x7/A";
// Compared with versionCompare; at or above it, the plain report path copies lu into luex.
constexpr const char *kLuExRevision = "x6xA";

// One request of either family as the checks see it. The plain family has
// one selection and one flags record (sides 1), the Ex family two.
struct RequestView {
    Unit *unit;
    // Points at the request's two ctl bytes in both families.
    const unsigned char *ctl;
    // Snapshots per controller, possibly null; checkPointers refuses a null one for a requested
    // controller.
    PerformanceAll *previous[2];
    PerformanceAll *after[2];
    // true for the Ex family; it selects the side count, the message form and the record flagsOf
    // picks.
    bool ex;
    // The plain view holds the same selection at both indexes.
    ReportSelection selection[2];
    // In the plain view both entries point to the one caller record, so a flag set through either
    // is the same flag.
    PerformanceOutputFlags *flags[2];
    const char *filename;
    int count;
    int mode;

    // Selection loops visit one side in the plain family, so its single record is scanned once.
    int sides() const { return ex ? 2 : 1; }
    // The controller a message names: none in the plain family.
    int messageCtl(int side) const { return ex ? side : -1; }
    // In the plain family this is always the single record whatever ctl is, so controller 1's ctl
    // byte also lands in it.
    PerformanceOutputFlags &flagsOf(int ctl) const { return *flags[ex ? ctl : 0]; }
    // A configuration of 1 counts as a two-controller unit; any other value is treated as single.
    bool dual() const { return unit->getConfigure() == 1; }
};

// reportSelection is read once and copied to both sides. The view points into info and flags,
// which must outlive it.
RequestView viewOf(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    const ReportSelection s = reportSelection(*info, 0);
    return RequestView{unit,
                       info->ctl,
                       {info->preinfo0, info->preinfo1},
                       {info->afterinfo0, info->afterinfo1},
                       false,
                       {s, s},
                       {flags, flags},
                       info->filename,
                       info->count,
                       info->mode};
}

// flags must point at two records, side 0 and side 1.
RequestView viewOf(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags) {
    return RequestView{unit,
                       info->ctl,
                       {info->preinfo0, info->preinfo1},
                       {info->afterinfo0, info->afterinfo1},
                       true,
                       {reportSelection(*info, 0), reportSelection(*info, 1)},
                       {&flags[0], &flags[1]},
                       info->filename,
                       info->count,
                       info->mode};
}

// The unit's limits, each at most the capacity of the request and snapshot tables.
struct Limits {
    int ports;
    int lus;
    int rgs;
    int backends;
    // units and hdus bound the rows and columns of the drive grids; backends comes from
    // performanceBackendCount.
    int units;
    int hdus;
};

// Queries the unit on every call, and each bound and object step builds its own Limits.
Limits limitsOf(Unit *unit) {
    int units = 0;
    int hdus = 0;
    getMaxDriveCount(unit, &units, &hdus);
    return Limits{
        boundedCount(unit->getMaxPort(), QV_PFM_PORTS), boundedCount(unit->getMaxLU(), QV_PFM_LUS),
        boundedCount(unit->getMaxRG(), QV_PFM_RGS),     performanceBackendCount(unit),
        boundedCount(units, QV_PFM_DRIVE_UNITS),        boundedCount(hdus, QV_PFM_HDUS)};
}

// A selection field: the label of its byte and bound messages, its name in
// them, its shape (rows -1 for one byte; cols 0 for a list) and its flag.
struct SelectionField {
    const char *label;
    const char *invalidLabel;
    const char *name;
    // -1 marks a single byte. Otherwise this is the table capacity, not the unit's limit, so the
    // element checks scan every byte of the table.
    int rows;
    // 0 for a list; for a grid, the row length used to flatten and unflatten indexes row-major.
    int cols;
    // Returns the first byte; grids hand over &[0][0] so that they read as one row-major array.
    const unsigned char *(*bytes)(const ReportSelection &);
    // The flag set when any byte is 1, and the one tested by the bound and object steps.
    int PerformanceOutputFlags::*flag;
};

const SelectionField kPort{"Port",
                           "Invalid Port",
                           "port",
                           QV_PFM_PORTS,
                           0,
                           [](const ReportSelection &s) { return s.port; },
                           &PerformanceOutputFlags::port};
const SelectionField kLu{"LU",
                         "Invalid LU",
                         "lu",
                         QV_PFM_LUS,
                         0,
                         [](const ReportSelection &s) { return s.lu; },
                         &PerformanceOutputFlags::lu};
// A single byte with no bound step, so its invalid label stays empty; with rows -1 the bound loop
// would scan nothing anyway.
const SelectionField kCache{"cache",
                            "",
                            "cache",
                            -1,
                            0,
                            [](const ReportSelection &s) { return s.cache; },
                            &PerformanceOutputFlags::cache};
const SelectionField kRg{"RG",
                         "Invalid RG",
                         "rg",
                         QV_PFM_RGS,
                         0,
                         [](const ReportSelection &s) { return s.rg; },
                         &PerformanceOutputFlags::rg};
// Object messages name backend entries "Loop", while selection messages use "Backend".
const SelectionField kBackend{"Backend",
                              "Invalid Backend",
                              "backend",
                              QV_PFM_BACKENDS,
                              0,
                              [](const ReportSelection &s) { return s.backend; },
                              &PerformanceOutputFlags::backend};
// A grid of QV_PFM_DRIVE_UNITS rows by QV_PFM_HDUS columns. kDriveOpr shares the shape but has a
// bound step only, no object step.
const SelectionField kDrive{"Drive",
                            "Invalid Drive",
                            "drive",
                            QV_PFM_DRIVE_UNITS,
                            QV_PFM_HDUS,
                            [](const ReportSelection &s) { return &s.drive[0][0]; },
                            &PerformanceOutputFlags::drive};
const SelectionField kProcessor{"processor",
                                "",
                                "processor",
                                -1,
                                0,
                                [](const ReportSelection &s) { return s.processor; },
                                &PerformanceOutputFlags::processor};
const SelectionField kDriveOpr{"DriveOpr",
                               "Invalid Drive Opr",
                               "drive_opr",
                               QV_PFM_DRIVE_UNITS,
                               QV_PFM_HDUS,
                               [](const ReportSelection &s) { return &s.drive_opr_rate[0][0]; },
                               &PerformanceOutputFlags::drive_opr};

// "Invalid Parameter (<label>) [ctl[c], ]<name>[i][j] = 0x.." with 258.
int selectionError(const char *label, const SelectionField &f, int ctl, int index,
                   unsigned char byte) {
    // snprintf truncates a name with indexes longer than 47 characters.
    char where[48];
    if (f.rows < 0) {
        std::snprintf(where, sizeof where, "%s", f.name);
    } else if (f.cols == 0) {
        std::snprintf(where, sizeof where, "%s[%d]", f.name, index);
    } else {
        // Worked example: with cols 10, the flattened index 23 is named [2][3].
        std::snprintf(where, sizeof where, "%s[%d][%d]", f.name, index / f.cols, index % f.cols);
    }
    // The Ex family passes the side as ctl; the plain family passes -1 and so names no controller.
    if (ctl >= 0) {
        apiErrorPut(kBadRequest, "Invalid Parameter (%s) ctl[%d], %s = 0x%02X", label, ctl, where,
                    byte);
    } else {
        apiErrorPut(kBadRequest, "Invalid Parameter (%s) %s = 0x%02X", label, where, byte);
    }
    return kBadRequest;
}

// Every byte of a field, side by side: 1 sets the flag, anything but 0 or 1 fails.
int selectionBytes(const RequestView &v, const SelectionField &f) {
    // Bytes to scan: 1 for a single byte, rows for a list, rows times cols for a grid, all at
    // table capacity.
    const int n = f.rows < 0 ? 1 : f.rows * (f.cols == 0 ? 1 : f.cols);
    for (int side = 0; side < v.sides(); ++side) {
        const unsigned char *bytes = f.bytes(v.selection[side]);
        for (int i = 0; i < n; ++i) {
            // A 1 sets the side's flag at once, so when a later byte fails, some flags may already
            // be set as the error returns.
            if (bytes[i] == 1) {
                v.flags[side]->*f.flag = 1;
            } else if (bytes[i] != 0) {
                return selectionError(f.label, f, v.messageCtl(side), i, bytes[i]);
            }
        }
    }
    return 0;
}

// The bytes beyond the unit's limit of a field whose flag is set: any 1 fails.
// A grid is examined at drives hdus .. 14 of units 0 .. units - 1, then at
// every drive of the units beyond.
int selectionBeyond(const RequestView &v, const SelectionField &f, int limit, int hdus) {
    // Reads flags that selectionBytes set, so it must come after the element checks.
    for (int side = 0; side < v.sides(); ++side) {
        if (v.flags[side]->*f.flag != 1) {
            continue;
        }
        const unsigned char *bytes = f.bytes(v.selection[side]);
        const int n = f.rows * (f.cols == 0 ? 1 : f.cols);
        for (int i = 0; i < n; ++i) {
            // Worked example: a list with limit 4 is tested at indexes 4 and up. A grid with limit
            // 2 and hdus 3 is tested at row 1, column 3, and at every byte of rows 2 and up.
            const bool inside = f.cols == 0 ? i < limit : (i / f.cols < limit && i % f.cols < hdus);
            // Only a 1 fails here; other nonzero bytes were refused earlier by selectionBytes.
            if (!inside && bytes[i] == 1) {
                return selectionError(f.invalidLabel, f, v.messageCtl(side), i, bytes[i]);
            }
        }
    }
    return 0;
}

// The ctl bytes, then a request of no controller or of controller 1 on a
// single-controller unit.
int checkCtl(const RequestView &v) {
    // Byte values are checked first, so an invalid byte is reported before a missing request.
    for (int c = 0; c < 2; ++c) {
        if (v.ctl[c] == 1) {
            v.flagsOf(c).ctl = 1;
        } else if (v.ctl[c] != 0) {
            apiErrorPut(kBadRequest, "Invalid Parameter (CTL) ctl[%d] = 0x%02X", c, v.ctl[c]);
            return kBadRequest;
        }
    }
    // In the plain view both tests read the one record, which either ctl byte may have set.
    if (v.flagsOf(0).ctl != 1 && v.flagsOf(1).ctl != 1) {
        apiErrorPut(kBadRequest, "Invalid Parameter (CTL) Not specify");
        return kBadRequest;
    }
    // Tested on the raw byte, so it holds in both families.
    if (!v.dual() && v.ctl[1] == 1) {
        apiErrorPut(kBadRequest, "Invalid Parameter (CTL) Request of CTL1 with Single-mode");
        return kBadRequest;
    }
    return 0;
}

// At most one message, for the first missing pointer in the order CTL0 previous, CTL0 after, CTL1
// previous, CTL1 after. Controller 1's pointers matter only on a dual unit.
int checkPointers(const RequestView &v) {
    const char *missing = nullptr;
    if (v.ctl[0] == 1 && v.previous[0] == nullptr) {
        missing = "CTL0 Previous";
    } else if (v.ctl[0] == 1 && v.after[0] == nullptr) {
        missing = "CTL0 After";
    } else if (v.dual() && v.ctl[1] == 1 && v.previous[1] == nullptr) {
        missing = "CTL1 Previous";
    } else if (v.dual() && v.ctl[1] == 1 && v.after[1] == nullptr) {
        missing = "CTL1 After";
    }
    if (missing != nullptr) {
        apiErrorPut(kBadRequest, "Invalid Parameter (struct) %s = NULL", missing);
        return kBadRequest;
    }
    return 0;
}

int checkFileName(const RequestView &v) {
    if (v.filename == nullptr) {
        apiErrorPut(kBadRequest, "Invalid Parameter (filename) filename = NULL");
        return kBadRequest;
    }
    // An empty name is refused apart from a null one, with its own message.
    if (v.filename[0] == '\0') {
        apiErrorPut(kBadRequest, "Invalid Parameter (filename) filename not specify");
        return kBadRequest;
    }
    return 0;
}

int checkCount(const RequestView &v) {
    // Zero is accepted; only a negative count fails.
    if (v.count < 0) {
        apiErrorPut(kBadRequest, "Invalid Parameter (count) count = %d", v.count);
        return kBadRequest;
    }
    return 0;
}

int checkMode(const RequestView &v) {
    if (v.mode != 0 && v.mode != 1) {
        apiErrorPut(kBadRequest, "Invalid Parameter (mode) mode = %d", v.mode);
        return kBadRequest;
    }
    return 0;
}

// A flag copied from another on every side (always 0: a step of the element
// lists that cannot fail).
int copyFlag(const RequestView &v, int PerformanceOutputFlags::*to,
             int PerformanceOutputFlags::*from) {
    // Only sets and never clears, so a repeat leaves the flags as they were.
    for (int side = 0; side < v.sides(); ++side) {
        if (v.flags[side]->*from == 1) {
            v.flags[side]->*to = 1;
        }
    }
    return 0;
}

// ---- Snapshot checks ----

bool neverStamped(const QVTime &t) {
    // All nine fields at zero is taken as a stamp never set; any one nonzero field makes the stamp
    // count as set here.
    return t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour == 0 && t.tm_mday == 0 && t.tm_mon == 0 &&
           t.tm_year == 0 && t.tm_wday == 0 && t.tm_yday == 0 && t.tm_isdst == 0;
}

int checkStatus(int ctl, const PerformanceAll &previous, const PerformanceAll &after) {
    // Both status words are read before the test, so the message shows both even when only one is
    // nonzero.
    const int p = getPerformanceAllErrorStatus(&previous);
    const int a = getPerformanceAllErrorStatus(&after);
    if (p != 0 || a != 0) {
        apiErrorPut(kUnsupportedSnapshot,
                    "CTL%d (status) Previous status = 0x%08X, After status = 0x%08X", ctl,
                    static_cast<unsigned int>(p), static_cast<unsigned int>(a));
        return kUnsupportedSnapshot;
    }
    return 0;
}

// A stamp never set (or one the C library cannot place) is 285; a previous
// stamp later than the after one 258; equal stamps pass.
int checkTime(int ctl, const PerformanceAll &previous, const PerformanceAll &after) {
    const QVTime &p = previous.mtime;
    const QVTime &a = after.mtime;
    const long long ps = getPerformanceTime(&p);
    const long long as = getPerformanceTime(&a);
    int rc = 0;
    // Missing or unplaceable stamps are tested first, so a reversed pair with an unset stamp
    // reports 285, not 258.
    if (neverStamped(p) || neverStamped(a) || ps == -1 || as == -1) {
        rc = kUnsupportedSnapshot;
    } else if (ps > as) {
        rc = kBadRequest;
    }
    // One message carries both stamps for either code, with the tm offsets applied.
    if (rc != 0) {
        apiErrorPut(rc,
                    "CTL%d (time) Previous time = %04d/%02d/%02d %02d:%02d:%02d, After time = "
                    "%04d/%02d/%02d %02d:%02d:%02d",
                    ctl, p.tm_year + 1900, p.tm_mon + 1, p.tm_mday, p.tm_hour, p.tm_min, p.tm_sec,
                    a.tm_year + 1900, a.tm_mon + 1, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec);
    }
    return rc;
}

// A requested category and the snapshot bit it needs.
struct Category {
    int PerformanceOutputFlags::*flag;
    // The bit the category needs in a snapshot's valid word.
    unsigned int bit;
    // true for the cache categories, whose bit is looked up in the after snapshot alone; the
    // others need it in both snapshots.
    bool afterOnly;
    const char *label;
};

// In check order; the plain family stops after "Cache" below the full-report
// revision, the Ex family after "Drive_Opr" while the KRS gate is closed.
const Category kCategories[] = {
    {&PerformanceOutputFlags::port, QV_PFM_PORT, false, "Port"},
    {&PerformanceOutputFlags::lu, QV_PFM_LU, false, "LU"},
    {&PerformanceOutputFlags::cache, QV_PFM_CACHE, true, "Cache"},
    {&PerformanceOutputFlags::rg, QV_PFM_RG, false, "RG"},
    {&PerformanceOutputFlags::cache2, QV_PFM_CACHE_DETAIL, true, "Cache2"},
    {&PerformanceOutputFlags::cache_partition, QV_PFM_CACHE_PARTITION, true, "CachePartition"},
    {&PerformanceOutputFlags::backend, QV_PFM_BACKEND, false, "Backend"},
    {&PerformanceOutputFlags::drive, QV_PFM_DRIVE, false, "Drive"},
    {&PerformanceOutputFlags::processor, QV_PFM_PROCESSOR, false, "Processor"},
    {&PerformanceOutputFlags::cachebus, QV_PFM_CACHEBUS, false, "Cachebus"},
    {&PerformanceOutputFlags::drive_opr, QV_PFM_DRIVE_OPERATION, false, "Drive_Opr"},
    {&PerformanceOutputFlags::vu_port, QV_PFM_VU_PORT, false, "VUPort"},
    {&PerformanceOutputFlags::vu_lu, QV_PFM_VU_LU, false, "VULU"},
};

int checkCategories(const RequestView &v, int ctl, const PerformanceAll &previous,
                    const PerformanceAll &after) {
    const PerformanceOutputFlags &flags = v.flagsOf(ctl);
    // Worked example: previous.valid 0x5 and after.valid 0x3 give both = 0x1, so a category
    // needing bit 0x2 fails unless it is afterOnly.
    const unsigned int both = previous.valid & after.valid;
    // The plain family's full-report test uses this controller's revision; the Ex family always
    // counts as full.
    const bool fullPlain = v.ex || v.unit->versionCompare(kFullReportRevision, ctl) >= 0;
    const bool vuOpen = v.ex && revCheck_KRS(v.unit, false) == 0;
    for (const Category &c : kCategories) {
        // An unrequested category is not checked but still reaches the stop test below.
        if (flags.*c.flag == 1) {
            const unsigned int have = c.afterOnly ? after.valid : both;
            if ((have & c.bit) == 0) {
                if (c.afterOnly) {
                    apiErrorPut(kUnsupportedSnapshot, "CTL%d (%s) After valid = 0x%08X", ctl,
                                c.label, after.valid);
                } else {
                    apiErrorPut(kUnsupportedSnapshot,
                                "CTL%d (%s) Previous valid = 0x%08X, After valid = 0x%08X", ctl,
                                c.label, previous.valid, after.valid);
                }
                return kUnsupportedSnapshot;
            }
        }
        // The stop follows the category's own check. Cache is checked in the plain family below
        // the revision, and Drive_Opr in Ex while the gate is closed, but nothing after them is.
        // Example: a plain graph request below the revision may set rg, yet its bit is never
        // tested here.
        if ((c.flag == &PerformanceOutputFlags::cache && !fullPlain) ||
            (c.flag == &PerformanceOutputFlags::drive_opr && v.ex && !vuOpen)) {
            return 0;
        }
    }
    return 0;
}

// The controllers whose snapshots the checks read: 0 when requested, then 1
// on a dual unit when requested.
bool snapshotsChecked(const RequestView &v, int ctl) {
    // Controller 1 is read only on a dual unit; checkCtl refuses a ctl[1] request on a single unit
    // anyway.
    return v.ctl[ctl] == 1 && (ctl == 0 || v.dual());
}

// ---- Bound and object checks ----

// 285 when a selected object's valid word is 0 in both snapshots or differs.
int objectValid(int ctl, const char *label, unsigned int previous, unsigned int after) {
    // Worked example: 0x3 and 0x3 pass; 0 and 0 fail as never valid; 0x1 and 0x3 fail as changed
    // between the snapshots.
    if ((previous == 0 && after == 0) || previous != after) {
        apiErrorPut(kUnsupportedSnapshot,
                    "CTL%d (%s) Previous valid = 0x%08X, After valid = 0x%08X", ctl, label,
                    previous, after);
        return kUnsupportedSnapshot;
    }
    return 0;
}

// Only indexes below limit are read; selections beyond it were refused by the bound checks.
int listObjects(int ctl, const char *name, const unsigned char *selected, int limit,
                const CommandAll_Info *previous, const CommandAll_Info *after) {
    for (int i = 0; i < limit; ++i) {
        if (reportSelected(selected[i])) {
            // The message label is the object name with its index, such as Port[3].
            char label[48];
            std::snprintf(label, sizeof label, "%s[%d]", name, i);
            const int rc = objectValid(ctl, label, previous[i].valid, after[i].valid);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

}  // namespace

namespace {

// ---- The named checks over one request view ----

// A check of a whole request (a selection field on every side, the pointers,
// the file, a derived flag, a bound).
template <typename Info>
using RequestStep = int (*)(Unit *, Info *, PerformanceOutputFlags *);

// Runs the steps in order until the first failure.
template <typename Info>
int runSteps(Unit *unit, Info *info, PerformanceOutputFlags *flags,
             std::initializer_list<RequestStep<Info>> steps) {
    // Steps run in list order, which also orders the flag writes; reordering can change which
    // flags a later step sees.
    for (RequestStep<Info> step : steps) {
        const int rc = step(unit, info, flags);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// Each step builds a fresh view. Views hold pointers, so the flags a step sets reach the caller's
// records.
template <typename Info>
int fieldStep(Unit *unit, Info *info, PerformanceOutputFlags *flags, const SelectionField &f) {
    return selectionBytes(viewOf(unit, info, flags), f);
}

template <typename Info>
int copyStep(Unit *unit, Info *info, PerformanceOutputFlags *flags,
             int PerformanceOutputFlags::*to, int PerformanceOutputFlags::*from) {
    return copyFlag(viewOf(unit, info, flags), to, from);
}

template <typename Info>
int viewStep(Unit *unit, Info *info, PerformanceOutputFlags *flags,
             int (*check)(const RequestView &)) {
    return check(viewOf(unit, info, flags));
}

// l.hdus bounds the grid columns; list fields ignore it.
template <typename Info>
int boundStep(Unit *unit, Info *info, PerformanceOutputFlags *flags, const SelectionField &f,
              int Limits::*limit) {
    const Limits l = limitsOf(unit);
    return selectionBeyond(viewOf(unit, info, flags), f, l.*limit, l.hdus);
}

// The snapshot checks of controller ctl: status, time, categories.
template <typename Info>
int snapshotSteps(Unit *unit, Info *info, PerformanceOutputFlags *flags, int ctl,
                  int (*categories)(Unit *, Info *, PerformanceOutputFlags *, int)) {
    // Status, then time, then categories, each only when the one before passed, so category
    // messages appear only for well-stamped snapshots.
    const SnapshotPair s = reportSnapshots(*info, ctl);
    // Dereferences both pointers, so the struct step of the element checks must have passed for a
    // requested controller.
    int rc = pfmOutputParam_status(ctl, s.previous, s.after);
    if (rc == 0)
        rc = pfmOutputParam_time(ctl, s.previous, s.after);
    if (rc == 0)
        rc = categories(unit, info, flags, ctl);
    return rc;
}

template <typename Info>
int combinationChecks(Unit *unit, Info *info, PerformanceOutputFlags *flags,
                      int (*categories)(Unit *, Info *, PerformanceOutputFlags *, int)) {
    // Controllers 0 then 1; a failure on 0 stops before 1 is read.
    const RequestView v = viewOf(unit, info, flags);
    for (int c = 0; c < 2; ++c) {
        if (snapshotsChecked(v, c)) {
            const int rc = snapshotSteps(unit, info, flags, c, categories);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// One list object check of controller ctl, run when its flag is set.
template <typename Info>
int objectStep(Unit *unit, Info *info, PerformanceOutputFlags *flags, int ctl,
               const SelectionField &f, int Limits::*limit, const char *name,
               const CommandAll_Info *(*list)(const PerformanceAll &)) {
    const RequestView v = viewOf(unit, info, flags);
    // Skipped when the controller's snapshots are not checked or it did not ask for the field.
    if (!snapshotsChecked(v, ctl) || v.flagsOf(ctl).*f.flag != 1) {
        return 0;
    }
    const Limits l = limitsOf(unit);
    // A plain view holds the same selection at both indexes, so index 0 is used directly.
    const ReportSelection &s = v.selection[v.ex ? ctl : 0];
    // Dereferences the controller's snapshot pointers, which are non-null whenever
    // snapshotsChecked holds and the struct check has passed.
    return listObjects(ctl, name, f.bytes(s), l.*limit, list(*v.previous[ctl]),
                       list(*v.after[ctl]));
}

template <typename Info>
int driveObjectStep(Unit *unit, Info *info, PerformanceOutputFlags *flags, int ctl) {
    // Follows the rules of objectStep over the drive grid, reading each drive's drive_info.valid;
    // the drive_opr grid has no object step.
    const RequestView v = viewOf(unit, info, flags);
    if (!snapshotsChecked(v, ctl) || v.flagsOf(ctl).drive != 1) {
        return 0;
    }
    const Limits l = limitsOf(unit);
    const ReportSelection &s = v.selection[v.ex ? ctl : 0];
    const PerformanceAll &p = *v.previous[ctl];
    const PerformanceAll &a = *v.after[ctl];
    // Only the units by hdus drives within the unit's limits are examined.
    for (int u = 0; u < l.units; ++u) {
        for (int h = 0; h < l.hdus; ++h) {
            if (reportSelected(s.drive[u][h])) {
                char label[48];
                std::snprintf(label, sizeof label, "Drive[%d][%d]", u, h);
                const int rc = objectValid(ctl, label, p.drive[u][h].drive_info.valid,
                                           a.drive[u][h].drive_info.valid);
                if (rc != 0) {
                    return rc;
                }
            }
        }
    }
    return 0;
}

// The object checks of controller ctl in their order; the last three only
// when full (the plain family below the full-report revision has none).
template <typename Info>
int objectSteps(Unit *unit, Info *info, PerformanceOutputFlags *flags, int ctl, bool full,
                std::initializer_list<int (*)(Unit *, Info *, PerformanceOutputFlags *, int)> first,
                std::initializer_list<int (*)(Unit *, Info *, PerformanceOutputFlags *, int)> rest) {
    // first always runs; rest runs only when full, and either list stops at its first failure.
    for (auto step : first) {
        const int rc = step(unit, info, flags, ctl);
        if (rc != 0) {
            return rc;
        }
    }
    if (!full) {
        return 0;
    }
    for (auto step : rest) {
        const int rc = step(unit, info, flags, ctl);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// Without ctl, the unit-wide revision is compared; with ctl, that controller's.
bool fullPlainReport(Unit *unit, int ctl = -1) {
    return ctl < 0 ? unit->versionCompare(kFullReportRevision) >= 0
                   : unit->versionCompare(kFullReportRevision, ctl) >= 0;
}

}  // namespace

// ---- Selection bytes and the controller ----

int pfmOutputParam_ctl(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    // In the plain family both ctl bytes write into the single flags record.
    return viewStep(unit, info, flags, checkCtl);
}
int pfmOutputParam_ctlEx(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkCtl);
}
int pfmOutputParam_port(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    // Sets the port flag on any 1 byte and fails on any byte other than 0 or 1, across the full
    // table capacity.
    return fieldStep(unit, info, flags, kPort);
}
int pfmOutputParam_portEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kPort);
}
int pfmOutputParam_lu(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kLu);
}
int pfmOutputParam_luEx(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kLu);
}
int pfmOutputParam_cache(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kCache);
}
int pfmOutputParam_cacheEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kCache);
}
int pfmOutputParam_rg(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kRg);
}
int pfmOutputParam_rgEx(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kRg);
}
int pfmOutputParam_backend(Unit *unit, PerformanceOutputInfo *info,
                           PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kBackend);
}
int pfmOutputParam_backendEx(Unit *unit, PerformanceOutputInfoEx *info,
                             PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kBackend);
}
int pfmOutputParam_drive(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kDrive);
}
int pfmOutputParam_driveEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kDrive);
}
int pfmOutputParam_processor(Unit *unit, PerformanceOutputInfo *info,
                             PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kProcessor);
}
int pfmOutputParam_processorEx(Unit *unit, PerformanceOutputInfoEx *info,
                               PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kProcessor);
}
int pfmOutputParam_drive_opr(Unit *unit, PerformanceOutputInfo *info,
                             PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kDriveOpr);
}
int pfmOutputParam_drive_oprEx(Unit *unit, PerformanceOutputInfoEx *info,
                               PerformanceOutputFlags *flags) {
    return fieldStep(unit, info, flags, kDriveOpr);
}

// ---- Derived flags ----

int pfmOutputParam_luex(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    // luex follows lu; plainElements runs this only at the LU-ex revision.
    return copyStep(unit, info, flags, &PerformanceOutputFlags::luex, &PerformanceOutputFlags::lu);
}
int pfmOutputParam_luexEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::luex, &PerformanceOutputFlags::lu);
}
// Derived flags must run after the field step of their source flag, or they copy a 0.
int pfmOutputParam_cache2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::cache2,
                    &PerformanceOutputFlags::cache);
}
int pfmOutputParam_cache2Ex(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::cache2,
                    &PerformanceOutputFlags::cache);
}
// Partitions follow cache, and only in the Ex family.
int pfmOutputParam_cachePartitionEx(Unit *unit, PerformanceOutputInfoEx *info,
                                    PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::cache_partition,
                    &PerformanceOutputFlags::cache);
}
// cachebus follows processor, not cache.
int pfmOutputParam_cachebusEx(Unit *unit, PerformanceOutputInfoEx *info,
                              PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::cachebus,
                    &PerformanceOutputFlags::processor);
}
// vu_port follows port and vu_lu follows lu; exElements runs both only while the KRS gate is open.
int pfmOutputParam_vuportEx(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::vu_port,
                    &PerformanceOutputFlags::port);
}
int pfmOutputParam_vuluEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags) {
    return copyStep(unit, info, flags, &PerformanceOutputFlags::vu_lu, &PerformanceOutputFlags::lu);
}

// ---- Pointers, file, count, mode ----

int pfmOutputParam_struct(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    // Meant to follow the ctl check, which has already refused a ctl[1] request on a single unit.
    return viewStep(unit, info, flags, checkPointers);
}
int pfmOutputParam_structEx(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkPointers);
}
// Checks the name only; the file itself is opened later, when the record is written.
int pfmOutputParam_file(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkFileName);
}
int pfmOutputParam_fileEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkFileName);
}
int pfmOutputParam_count(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkCount);
}
int pfmOutputParam_countEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkCount);
}
int pfmOutputParam_mode(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkMode);
}
int pfmOutputParam_modeEx(Unit *unit, PerformanceOutputInfoEx *info,
                          PerformanceOutputFlags *flags) {
    return viewStep(unit, info, flags, checkMode);
}

// ---- Snapshots ----

int pfmOutputParam_status(int ctl, const PerformanceAll *previous, const PerformanceAll *after) {
    // Both pointers must be non-null; the combination checks call this only for a controller whose
    // pointers the struct check accepted.
    return checkStatus(ctl, *previous, *after);
}

int pfmOutputParam_time(int ctl, const PerformanceAll *previous, const PerformanceAll *after) {
    return checkTime(ctl, *previous, *after);
}

// The plain view's snapshots are preinfo0/afterinfo0 for ctl 0 and preinfo1/afterinfo1 for ctl 1.
int pfmOutputParam_getstatus(Unit *unit, PerformanceOutputInfo *info,
                             PerformanceOutputFlags *flags, int ctl) {
    const RequestView v = viewOf(unit, info, flags);
    return checkCategories(v, ctl, *v.previous[ctl], *v.after[ctl]);
}

int pfmOutputParam_getstatusEx(Unit *unit, PerformanceOutputInfoEx *info,
                               PerformanceOutputFlags *flags, int ctl) {
    const RequestView v = viewOf(unit, info, flags);
    return checkCategories(v, ctl, *v.previous[ctl], *v.after[ctl]);
}

// ---- Bounds ----

int pfmOutputParam_port2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kPort, &Limits::ports);
}
int pfmOutputParam_portEx2(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kPort, &Limits::ports);
}
int pfmOutputParam_lu2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kLu, &Limits::lus);
}
int pfmOutputParam_luEx2(Unit *unit, PerformanceOutputInfoEx *info,
                         PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kLu, &Limits::lus);
}
int pfmOutputParam_rg2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kRg, &Limits::rgs);
}
int pfmOutputParam_rgEx2(Unit *unit, PerformanceOutputInfoEx *info,
                         PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kRg, &Limits::rgs);
}
int pfmOutputParam_backend2(Unit *unit, PerformanceOutputInfo *info,
                            PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kBackend, &Limits::backends);
}
int pfmOutputParam_backendEx2(Unit *unit, PerformanceOutputInfoEx *info,
                              PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kBackend, &Limits::backends);
}
// Rows are bounded by units and columns by hdus.
int pfmOutputParam_drive2(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kDrive, &Limits::units);
}
int pfmOutputParam_driveEx2(Unit *unit, PerformanceOutputInfoEx *info,
                            PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kDrive, &Limits::units);
}
int pfmOutputParam_drive_opr2(Unit *unit, PerformanceOutputInfo *info,
                              PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kDriveOpr, &Limits::units);
}
int pfmOutputParam_drive_oprEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                PerformanceOutputFlags *flags) {
    return boundStep(unit, info, flags, kDriveOpr, &Limits::units);
}

// ---- Objects ----

namespace {
// The object lists of a snapshot.
struct Objects {
    // Accessors handed to objectStep to pick one of a snapshot's lists.
    static const CommandAll_Info *port(const PerformanceAll &a) { return a.port; }
    static const CommandAll_Info *lu(const PerformanceAll &a) { return a.lu; }
    static const CommandAll_Info *rg(const PerformanceAll &a) { return a.rg; }
    static const CommandAll_Info *backend(const PerformanceAll &a) { return a.backend; }
};
}  // namespace

int pfmOutputParam_portcmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                           int ctl) {
    return objectStep(unit, info, flags, ctl, kPort, &Limits::ports, "Port", Objects::port);
}
int pfmOutputParam_portcmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                             PerformanceOutputFlags *flags, int ctl) {
    return objectStep(unit, info, flags, ctl, kPort, &Limits::ports, "Port", Objects::port);
}
int pfmOutputParam_lucmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                         int ctl) {
    return objectStep(unit, info, flags, ctl, kLu, &Limits::lus, "LU", Objects::lu);
}
int pfmOutputParam_lucmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags, int ctl) {
    return objectStep(unit, info, flags, ctl, kLu, &Limits::lus, "LU", Objects::lu);
}
int pfmOutputParam_rgcmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                         int ctl) {
    return objectStep(unit, info, flags, ctl, kRg, &Limits::rgs, "RG", Objects::rg);
}
int pfmOutputParam_rgcmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                           PerformanceOutputFlags *flags, int ctl) {
    return objectStep(unit, info, flags, ctl, kRg, &Limits::rgs, "RG", Objects::rg);
}
int pfmOutputParam_backendcmb(Unit *unit, PerformanceOutputInfo *info,
                              PerformanceOutputFlags *flags, int ctl) {
    // Backend objects are named Loop in the messages.
    return objectStep(unit, info, flags, ctl, kBackend, &Limits::backends, "Loop",
                      Objects::backend);
}
int pfmOutputParam_backendcmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                                PerformanceOutputFlags *flags, int ctl) {
    return objectStep(unit, info, flags, ctl, kBackend, &Limits::backends, "Loop",
                      Objects::backend);
}
int pfmOutputParam_drivecmb(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                            int ctl) {
    return driveObjectStep(unit, info, flags, ctl);
}
int pfmOutputParam_drivecmbEx(Unit *unit, PerformanceOutputInfoEx *info,
                              PerformanceOutputFlags *flags, int ctl) {
    return driveObjectStep(unit, info, flags, ctl);
}

// ---- The halves ----

int performanceBackendCount(const Unit *unit) {
    // Worked example: a QV700 with 2 paths and 4 loops gives 8, bounded by QV_PFM_BACKENDS. Other
    // types get 8 when isQV600H and 4 otherwise.
    if (unit->getQVType() == QV_TYPE_QV700) {
        return boundedCount(unit->getMaxPathCount() * unit->getMaxLoopCount(), QV_PFM_BACKENDS);
    }
    return unit->isQV600H() ? 8 : 4;
}

namespace {

// The plain element checks; report: with the revision gates and the file,
// count and mode.
int plainElements(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                  bool report) {
    // ctl and struct come first, then the fields that exist on every revision.
    int rc = runSteps<PerformanceOutputInfo>(unit, info, flags,
                                             {pfmOutputParam_ctl, pfmOutputParam_struct,
                                              pfmOutputParam_port, pfmOutputParam_lu,
                                              pfmOutputParam_cache});
    // Graph requests check the later fields on every revision, reports only at the full-report
    // revision. Below it, a report reads none of their selection bytes and their flags stay 0.
    if (rc == 0 && (!report || fullPlainReport(unit))) {
        rc = runSteps<PerformanceOutputInfo>(
            unit, info, flags,
            {pfmOutputParam_rg, pfmOutputParam_cache2, pfmOutputParam_backend,
             pfmOutputParam_drive, pfmOutputParam_processor, pfmOutputParam_drive_opr});
    }
    // Graph checks end here, with no luex copy and no file, count or mode checks.
    if (rc != 0 || !report) {
        return rc;
    }
    // The copy cannot fail, so its result is not read.
    if (unit->versionCompare(kLuExRevision) >= 0) {
        pfmOutputParam_luex(unit, info, flags);
    }
    return runSteps<PerformanceOutputInfo>(
        unit, info, flags, {pfmOutputParam_file, pfmOutputParam_count, pfmOutputParam_mode});
}

int exElements(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags,
               bool report) {
    // Field steps come before the copies in this list, so luex and cache_partition see lu and
    // cache already set.
    int rc = runSteps<PerformanceOutputInfoEx>(
        unit, info, flags,
        {pfmOutputParam_ctlEx, pfmOutputParam_structEx, pfmOutputParam_portEx,
         pfmOutputParam_luEx, pfmOutputParam_cacheEx, pfmOutputParam_rgEx,
         pfmOutputParam_cache2Ex, pfmOutputParam_backendEx, pfmOutputParam_driveEx,
         pfmOutputParam_processorEx, pfmOutputParam_drive_oprEx, pfmOutputParam_luexEx,
         pfmOutputParam_cachePartitionEx});
    if (rc != 0) {
        return rc;
    }
    // cachebus is set only for reports; in graph scope it stays 0.
    if (report) {
        pfmOutputParam_cachebusEx(unit, info, flags);
    }
    // VU flags are set in both scopes, but only while the gate is open.
    if (revCheck_KRS(unit, false) == 0) {
        pfmOutputParam_vuportEx(unit, info, flags);
        pfmOutputParam_vuluEx(unit, info, flags);
    }
    if (!report) {
        return 0;
    }
    return runSteps<PerformanceOutputInfoEx>(
        unit, info, flags, {pfmOutputParam_fileEx, pfmOutputParam_countEx, pfmOutputParam_modeEx});
}

}  // namespace

int pfmOutputParam_ElementCheck(Unit *unit, PerformanceOutputInfo *info,
                                PerformanceOutputFlags *flags) {
    return plainElements(unit, info, flags, true);
}

// Graph element checks: no LU-ex copy and no file, count or mode checks.
int pfmOutputGraphParam_ElementCheck(Unit *unit, PerformanceOutputInfo *info,
                                     PerformanceOutputFlags *flags) {
    return plainElements(unit, info, flags, false);
}

int pfmOutputParam_ElementCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                  PerformanceOutputFlags *flags) {
    return exElements(unit, info, flags, true);
}

int pfmOutputGraphParam_ElementCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                       PerformanceOutputFlags *flags) {
    return exElements(unit, info, flags, false);
}

// Snapshot checks for each checked controller, with the plain category rules.
int pfmOutputParam_CombinationCheck(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags) {
    return combinationChecks(unit, info, flags, pfmOutputParam_getstatus);
}

int pfmOutputParam_CombinationCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags) {
    return combinationChecks(unit, info, flags, pfmOutputParam_getstatusEx);
}

// Port and LU bounds always run; the rest run only at the full-report revision, the same gate
// under which the report's element checks set those flags.
int pfmOutputParam_ElementCheck2(Unit *unit, PerformanceOutputInfo *info,
                                 PerformanceOutputFlags *flags) {
    const int rc = runSteps<PerformanceOutputInfo>(unit, info, flags,
                                                   {pfmOutputParam_port2, pfmOutputParam_lu2});
    if (rc != 0 || !fullPlainReport(unit)) {
        return rc;
    }
    return runSteps<PerformanceOutputInfo>(unit, info, flags,
                                           {pfmOutputParam_rg2, pfmOutputParam_backend2,
                                            pfmOutputParam_drive2, pfmOutputParam_drive_opr2});
}

// Ex bounds over every list and grid.
int pfmOutputParam_ElementCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                   PerformanceOutputFlags *flags) {
    return runSteps<PerformanceOutputInfoEx>(
        unit, info, flags,
        {pfmOutputParam_portEx2, pfmOutputParam_luEx2, pfmOutputParam_rgEx2,
         pfmOutputParam_backendEx2, pfmOutputParam_driveEx2, pfmOutputParam_drive_oprEx2});
}

// Object checks per controller; rg, backend and drive run only where that controller is at the
// full-report revision.
int pfmOutputParam_CombinationCheck2(Unit *unit, PerformanceOutputInfo *info,
                                     PerformanceOutputFlags *flags) {
    for (int c = 0; c < 2; ++c) {
        const int rc = objectSteps<PerformanceOutputInfo>(
            unit, info, flags, c, fullPlainReport(unit, c),
            {pfmOutputParam_portcmb, pfmOutputParam_lucmb},
            {pfmOutputParam_rgcmb, pfmOutputParam_backendcmb, pfmOutputParam_drivecmb});
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// In the Ex family all five object checks run for each checked controller.
int pfmOutputParam_CombinationCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                       PerformanceOutputFlags *flags) {
    for (int c = 0; c < 2; ++c) {
        const int rc = objectSteps<PerformanceOutputInfoEx>(
            unit, info, flags, c, true, {pfmOutputParam_portcmbEx, pfmOutputParam_lucmbEx},
            {pfmOutputParam_rgcmbEx, pfmOutputParam_backendcmbEx, pfmOutputParam_drivecmbEx});
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// Plain part 1: element checks, then snapshot checks that read the flags just set.
int performanceOutputAllParamCheck1(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheck(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheck(unit, info, flags);
}

// Plain part 2: bounds, then object validity; call it only after part 1 has passed.
int performanceOutputAllParamCheck2(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheck2(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheck2(unit, info, flags);
}

// Ex part 1, in the same order as the plain one.
int performanceOutputAllParamCheckEx1(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheckEx(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheckEx(unit, info, flags);
}

// Ex part 2; call it only after Ex part 1 has passed.
int performanceOutputAllParamCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheckEx2(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheckEx2(unit, info, flags);
}

// Graph part 1: graph element checks with the same combination checks as a report.
int performanceOutputGraphAllParamCheck1(Unit *unit, PerformanceOutputInfo *info,
                                         PerformanceOutputFlags *flags) {
    const int rc = pfmOutputGraphParam_ElementCheck(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheck(unit, info, flags);
}

int performanceOutputGraphAllParamCheckEx1(Unit *unit, PerformanceOutputInfoEx *info,
                                           PerformanceOutputFlags *flags) {
    const int rc = pfmOutputGraphParam_ElementCheckEx(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheckEx(unit, info, flags);
}
