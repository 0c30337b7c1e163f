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

constexpr int kBadRequest = 258;
constexpr int kUnsupportedSnapshot = 285;
// The revision from which the plain family reports RAID groups, back ends,
// drives, processors and drive operation, and the one of the extended LU sections.
constexpr const char *kFullReportRevision = "x6x7/A";
constexpr const char *kLuExRevision = "x6xA";

// One request of either family as the checks see it. The plain family has
// one selection and one flags record (sides 1), the Ex family two.
struct RequestView {
    Unit *unit;
    const unsigned char *ctl;
    PerformanceAll *previous[2];
    PerformanceAll *after[2];
    bool ex;
    ReportSelection selection[2];
    PerformanceOutputFlags *flags[2];
    const char *filename;
    int count;
    int mode;

    int sides() const { return ex ? 2 : 1; }
    // The controller a message names: none in the plain family.
    int messageCtl(int side) const { return ex ? side : -1; }
    PerformanceOutputFlags &flagsOf(int ctl) const { return *flags[ex ? ctl : 0]; }
    bool dual() const { return unit->getConfigure() == 1; }
};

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
    int units;
    int hdus;
};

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
    int rows;
    int cols;
    const unsigned char *(*bytes)(const ReportSelection &);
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
const SelectionField kBackend{"Backend",
                              "Invalid Backend",
                              "backend",
                              QV_PFM_BACKENDS,
                              0,
                              [](const ReportSelection &s) { return s.backend; },
                              &PerformanceOutputFlags::backend};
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
    char where[48];
    if (f.rows < 0) {
        std::snprintf(where, sizeof where, "%s", f.name);
    } else if (f.cols == 0) {
        std::snprintf(where, sizeof where, "%s[%d]", f.name, index);
    } else {
        std::snprintf(where, sizeof where, "%s[%d][%d]", f.name, index / f.cols, index % f.cols);
    }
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
    const int n = f.rows < 0 ? 1 : f.rows * (f.cols == 0 ? 1 : f.cols);
    for (int side = 0; side < v.sides(); ++side) {
        const unsigned char *bytes = f.bytes(v.selection[side]);
        for (int i = 0; i < n; ++i) {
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
    for (int side = 0; side < v.sides(); ++side) {
        if (v.flags[side]->*f.flag != 1) {
            continue;
        }
        const unsigned char *bytes = f.bytes(v.selection[side]);
        const int n = f.rows * (f.cols == 0 ? 1 : f.cols);
        for (int i = 0; i < n; ++i) {
            const bool inside = f.cols == 0 ? i < limit : (i / f.cols < limit && i % f.cols < hdus);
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
    for (int c = 0; c < 2; ++c) {
        if (v.ctl[c] == 1) {
            v.flagsOf(c).ctl = 1;
        } else if (v.ctl[c] != 0) {
            apiErrorPut(kBadRequest, "Invalid Parameter (CTL) ctl[%d] = 0x%02X", c, v.ctl[c]);
            return kBadRequest;
        }
    }
    if (v.flagsOf(0).ctl != 1 && v.flagsOf(1).ctl != 1) {
        apiErrorPut(kBadRequest, "Invalid Parameter (CTL) Not specify");
        return kBadRequest;
    }
    if (!v.dual() && v.ctl[1] == 1) {
        apiErrorPut(kBadRequest, "Invalid Parameter (CTL) Request of CTL1 with Single-mode");
        return kBadRequest;
    }
    return 0;
}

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

int checkFile(const RequestView &v) {
    if (v.filename == nullptr) {
        apiErrorPut(kBadRequest, "Invalid Parameter (filename) filename = NULL");
        return kBadRequest;
    }
    if (v.filename[0] == '\0') {
        apiErrorPut(kBadRequest, "Invalid Parameter (filename) filename not specify");
        return kBadRequest;
    }
    if (v.count < 0) {
        apiErrorPut(kBadRequest, "Invalid Parameter (count) count = %d", v.count);
        return kBadRequest;
    }
    if (v.mode != 0 && v.mode != 1) {
        apiErrorPut(kBadRequest, "Invalid Parameter (mode) mode = %d", v.mode);
        return kBadRequest;
    }
    return 0;
}

// A flag copied from another on every side.
void copyFlag(const RequestView &v, int PerformanceOutputFlags::*to,
              int PerformanceOutputFlags::*from) {
    for (int side = 0; side < v.sides(); ++side) {
        if (v.flags[side]->*from == 1) {
            v.flags[side]->*to = 1;
        }
    }
}

int checkSelections(const RequestView &v, std::initializer_list<const SelectionField *> fields) {
    for (const SelectionField *f : fields) {
        const int rc = selectionBytes(v, *f);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// What the element check of a family runs beyond its common start.
enum class ElementKind { Report, Graph };

int plainElements(Unit *unit, PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                  ElementKind kind) {
    const RequestView v = viewOf(unit, info, flags);
    int rc = checkCtl(v);
    if (rc == 0)
        rc = checkPointers(v);
    if (rc == 0)
        rc = checkSelections(v, {&kPort, &kLu, &kCache});
    if (rc != 0) {
        return rc;
    }
    const bool gated = kind == ElementKind::Report;
    if (!gated || unit->versionCompare(kFullReportRevision) >= 0) {
        rc = checkSelections(v, {&kRg});
        if (rc == 0) {
            copyFlag(v, &PerformanceOutputFlags::cache2, &PerformanceOutputFlags::cache);
            rc = checkSelections(v, {&kBackend, &kDrive, &kProcessor, &kDriveOpr});
        }
        if (rc != 0) {
            return rc;
        }
    }
    if (!gated) {
        return 0;
    }
    if (unit->versionCompare(kLuExRevision) >= 0) {
        copyFlag(v, &PerformanceOutputFlags::luex, &PerformanceOutputFlags::lu);
    }
    return checkFile(v);
}

int exElements(Unit *unit, PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags,
               ElementKind kind) {
    const RequestView v = viewOf(unit, info, flags);
    int rc = checkCtl(v);
    if (rc == 0)
        rc = checkPointers(v);
    if (rc == 0)
        rc = checkSelections(v, {&kPort, &kLu, &kCache, &kRg});
    if (rc != 0) {
        return rc;
    }
    copyFlag(v, &PerformanceOutputFlags::cache2, &PerformanceOutputFlags::cache);
    rc = checkSelections(v, {&kBackend, &kDrive, &kProcessor, &kDriveOpr});
    if (rc != 0) {
        return rc;
    }
    copyFlag(v, &PerformanceOutputFlags::luex, &PerformanceOutputFlags::lu);
    copyFlag(v, &PerformanceOutputFlags::cache_partition, &PerformanceOutputFlags::cache);
    if (kind == ElementKind::Report) {
        copyFlag(v, &PerformanceOutputFlags::cachebus, &PerformanceOutputFlags::processor);
    }
    if (revCheck_KRS(unit, false) == 0) {
        copyFlag(v, &PerformanceOutputFlags::vu_port, &PerformanceOutputFlags::port);
        copyFlag(v, &PerformanceOutputFlags::vu_lu, &PerformanceOutputFlags::lu);
    }
    return kind == ElementKind::Report ? checkFile(v) : 0;
}

// ---- Snapshot checks ----

bool neverStamped(const QVTime &t) {
    return t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour == 0 && t.tm_mday == 0 && t.tm_mon == 0 &&
           t.tm_year == 0 && t.tm_wday == 0 && t.tm_yday == 0 && t.tm_isdst == 0;
}

int checkStatus(int ctl, const PerformanceAll &previous, const PerformanceAll &after) {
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
    if (neverStamped(p) || neverStamped(a) || ps == -1 || as == -1) {
        rc = kUnsupportedSnapshot;
    } else if (ps > as) {
        rc = kBadRequest;
    }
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
    unsigned int bit;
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
    const unsigned int both = previous.valid & after.valid;
    const bool fullPlain = v.ex || v.unit->versionCompare(kFullReportRevision, ctl) >= 0;
    const bool vuOpen = v.ex && revCheck_KRS(v.unit, false) == 0;
    for (const Category &c : kCategories) {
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
    return v.ctl[ctl] == 1 && (ctl == 0 || v.dual());
}

int combination(const RequestView &v) {
    for (int c = 0; c < 2; ++c) {
        if (!snapshotsChecked(v, c)) {
            continue;
        }
        const PerformanceAll &p = *v.previous[c];
        const PerformanceAll &a = *v.after[c];
        int rc = checkStatus(c, p, a);
        if (rc == 0)
            rc = checkTime(c, p, a);
        if (rc == 0)
            rc = checkCategories(v, c, p, a);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// ---- Bound and object checks ----

int bounds(const RequestView &v) {
    const Limits l = limitsOf(v.unit);
    int rc = selectionBeyond(v, kPort, l.ports, 0);
    if (rc == 0)
        rc = selectionBeyond(v, kLu, l.lus, 0);
    if (rc != 0 || (!v.ex && v.unit->versionCompare(kFullReportRevision) < 0)) {
        return rc;
    }
    if (rc == 0)
        rc = selectionBeyond(v, kRg, l.rgs, 0);
    if (rc == 0)
        rc = selectionBeyond(v, kBackend, l.backends, 0);
    if (rc == 0)
        rc = selectionBeyond(v, kDrive, l.units, l.hdus);
    if (rc == 0)
        rc = selectionBeyond(v, kDriveOpr, l.units, l.hdus);
    return rc;
}

// 285 when a selected object's valid word is 0 in both snapshots or differs.
int objectValid(int ctl, const char *label, unsigned int previous, unsigned int after) {
    if ((previous == 0 && after == 0) || previous != after) {
        apiErrorPut(kUnsupportedSnapshot,
                    "CTL%d (%s) Previous valid = 0x%08X, After valid = 0x%08X", ctl, label,
                    previous, after);
        return kUnsupportedSnapshot;
    }
    return 0;
}

int listObjects(int ctl, const char *name, const unsigned char *selected, int limit,
                const CommandAll_Info *previous, const CommandAll_Info *after) {
    for (int i = 0; i < limit; ++i) {
        if (reportSelected(selected[i])) {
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

int objects(const RequestView &v) {
    const Limits l = limitsOf(v.unit);
    for (int c = 0; c < 2; ++c) {
        if (!snapshotsChecked(v, c)) {
            continue;
        }
        const PerformanceOutputFlags &f = v.flagsOf(c);
        const ReportSelection &s = v.selection[v.ex ? c : 0];
        const PerformanceAll &p = *v.previous[c];
        const PerformanceAll &a = *v.after[c];
        int rc = 0;
        if (f.port == 1)
            rc = listObjects(c, "Port", s.port, l.ports, p.port, a.port);
        if (rc == 0 && f.lu == 1)
            rc = listObjects(c, "LU", s.lu, l.lus, p.lu, a.lu);
        if (rc != 0) {
            return rc;
        }
        if (!v.ex && v.unit->versionCompare(kFullReportRevision, c) < 0) {
            continue;
        }
        if (f.rg == 1)
            rc = listObjects(c, "RG", s.rg, l.rgs, p.rg, a.rg);
        if (rc == 0 && f.backend == 1)
            rc = listObjects(c, "Loop", s.backend, l.backends, p.backend, a.backend);
        for (int u = 0; rc == 0 && f.drive == 1 && u < l.units; ++u) {
            for (int h = 0; rc == 0 && h < l.hdus; ++h) {
                if (reportSelected(s.drive[u][h])) {
                    char label[48];
                    std::snprintf(label, sizeof label, "Drive[%d][%d]", u, h);
                    rc = objectValid(c, label, p.drive[u][h].drive_info.valid,
                                     a.drive[u][h].drive_info.valid);
                }
            }
        }
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

}  // namespace

int performanceBackendCount(const Unit *unit) {
    if (unit->getQVType() == QV_TYPE_QV700) {
        return boundedCount(unit->getMaxPathCount() * unit->getMaxLoopCount(), QV_PFM_BACKENDS);
    }
    return unit->isQV600H() ? 8 : 4;
}

int pfmOutputParam_ElementCheck(Unit *unit, PerformanceOutputInfo *info,
                                PerformanceOutputFlags *flags) {
    return plainElements(unit, info, flags, ElementKind::Report);
}

int pfmOutputGraphParam_ElementCheck(Unit *unit, PerformanceOutputInfo *info,
                                     PerformanceOutputFlags *flags) {
    return plainElements(unit, info, flags, ElementKind::Graph);
}

int pfmOutputParam_ElementCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                  PerformanceOutputFlags *flags) {
    return exElements(unit, info, flags, ElementKind::Report);
}

int pfmOutputGraphParam_ElementCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                       PerformanceOutputFlags *flags) {
    return exElements(unit, info, flags, ElementKind::Graph);
}

int pfmOutputParam_CombinationCheck(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags) {
    return combination(viewOf(unit, info, flags));
}

int pfmOutputParam_CombinationCheckEx(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags) {
    return combination(viewOf(unit, info, flags));
}

int pfmOutputParam_ElementCheck2(Unit *unit, PerformanceOutputInfo *info,
                                 PerformanceOutputFlags *flags) {
    return bounds(viewOf(unit, info, flags));
}

int pfmOutputParam_ElementCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                   PerformanceOutputFlags *flags) {
    return bounds(viewOf(unit, info, flags));
}

int pfmOutputParam_CombinationCheck2(Unit *unit, PerformanceOutputInfo *info,
                                     PerformanceOutputFlags *flags) {
    return objects(viewOf(unit, info, flags));
}

int pfmOutputParam_CombinationCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                       PerformanceOutputFlags *flags) {
    return objects(viewOf(unit, info, flags));
}

int performanceOutputAllParamCheck1(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheck(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheck(unit, info, flags);
}

int performanceOutputAllParamCheck2(Unit *unit, PerformanceOutputInfo *info,
                                    PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheck2(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheck2(unit, info, flags);
}

int performanceOutputAllParamCheckEx1(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheckEx(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheckEx(unit, info, flags);
}

int performanceOutputAllParamCheckEx2(Unit *unit, PerformanceOutputInfoEx *info,
                                      PerformanceOutputFlags *flags) {
    const int rc = pfmOutputParam_ElementCheckEx2(unit, info, flags);
    return rc != 0 ? rc : pfmOutputParam_CombinationCheckEx2(unit, info, flags);
}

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
