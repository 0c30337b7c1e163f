// QV_PerformanceOutputGraphInfo: the graph records of one sample. The
// snapshots become a report request selecting every object valid in both
// snapshots of each sampled controller; the request is checked and
// calculated as a report is, and the report rows are copied into the
// records. No rate is computed here.
#include "features/performance/GraphInfo.h"

#include <cstring>
#include <memory>

#include "brelmox/performance.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/performance/ReportCalc.h"
#include "features/performance/ReportCalcFrame.h"
#include "features/performance/ReportEngine.h"
#include "features/performance/ReportRequestChecks.h"
#include "setup/ApiFrame.h"

namespace {

// The first QV600 revision with graph data.
const char kGraphRevision[] = "x6x7/A";

// The snapshots of the caller by controller: (previous, after).
const PerformanceAll *callerPrevious(const PerformanceOutputGraphInfo *g, int c) {
    // The caller's snapshots are const. The narrowed valid words go only into the request's
    // working copies.
    return c == 0 ? g->preinfo0 : g->preinfo1;
}
const PerformanceAll *callerAfter(const PerformanceOutputGraphInfo *g, int c) {
    return c == 0 ? g->afterinfo0 : g->afterinfo1;
}

// The selection bytes a conversion writes for controller c: the shared set
// of a plain request, specifyinfo[c] of an Ex request.
struct Selection {
    unsigned char *port;
    unsigned char *rg;
    unsigned char *lu;
    unsigned char *cache;
    unsigned char *backend;
    unsigned char (*drive)[QV_PFM_HDUS];
    unsigned char *processor;
    unsigned char (*drive_opr_rate)[QV_PFM_HDUS];
};

// The plain form has a single selection set, so both controller arguments return the same bytes.
// In convCategory, sel[0] and sel[1] therefore alias each other for a plain request.
Selection selectionOf(PerformanceOutputInfo *info, int) {
    return Selection{info->port,    info->rg,    info->lu,        &info->cache,
                     info->backend, info->drive, &info->processor, info->drive_opr_rate};
}
Selection selectionOf(PerformanceOutputInfoEx *info, int c) {
    PerformanceOutputSpecifyInfo &s = info->specifyinfo[c];
    return Selection{s.port,    s.rg,    s.lu,        &s.cache,
                     s.backend, s.drive, &s.processor, s.drive_opr_rate};
}

// The working copies of controller c in the request.
PerformanceAll *workPrevious(const PerformanceOutputInfo *i, int c) {
    return c == 0 ? i->preinfo0 : i->preinfo1;
}
PerformanceAll *workAfter(const PerformanceOutputInfo *i, int c) {
    return c == 0 ? i->afterinfo0 : i->afterinfo1;
}
PerformanceAll *workPrevious(const PerformanceOutputInfoEx *i, int c) {
    return c == 0 ? i->preinfo0 : i->preinfo1;
}
PerformanceAll *workAfter(const PerformanceOutputInfoEx *i, int c) {
    return c == 0 ? i->afterinfo0 : i->afterinfo1;
}

// One object category: the category bit, the number of objects, the
// object's valid word in a snapshot and its selection byte.
template <typename Request, typename Valid, typename Byte>
void convCategory(const PerformanceOutputGraphInfo *graph, Request *info, unsigned int bit,
                  int objects, Valid &&valid, Byte &&byte) {
    // set is a bit mask of sampled controllers: bit 0 for CTL0, bit 1 for CTL1. It is 0, and the
    // whole category is skipped, when any sampled controller lacks the category bit in its
    // previous or after snapshot.
    const int set = pfmOutputGraphInfoConvGetCtl(info->ctl, graph, bit);
    if (set == 0) {
        return;
    }
    Selection sel[2] = {selectionOf(info, 0), selectionOf(info, 1)};
    for (int i = 0; i < objects; ++i) {
        // The common word is the AND of an object's previous and after valid words. An object
        // valid in only one snapshot is dropped. Both controllers are read whatever set says;
        // checkInnerPointers has made all four snapshots non-null.
        const unsigned int common[2] = {
            valid(*callerPrevious(graph, 0), i) & valid(*callerAfter(graph, 0), i),
            valid(*callerPrevious(graph, 1), i) & valid(*callerAfter(graph, 1), i)};
        if ((set & 1) != 0) {
            // If CTL0 is sampled but the object is not valid there, the object is skipped for CTL1
            // too, so it stays unselected.
            if (common[0] == 0) {
                continue;
            }
            // The narrowed word overwrites both working copies, so the calculation sees the same
            // validity in previous and after.
            valid(*workPrevious(info, 0), i) = common[0];
            valid(*workAfter(info, 0), i) = common[0];
            byte(sel[0], i) = 1;
        }
        if ((set & 2) != 0) {
            if (common[1] == 0) {
                // Clearing sel[0] keeps an object only if it is valid on every sampled controller.
                // Example with set 3: common {5, 0} first sets the byte to 1, then this clears it.
                // In the plain form this is the shared byte.
                byte(sel[0], i) = 0;
            } else {
                valid(*workPrevious(info, 1), i) = common[1];
                valid(*workAfter(info, 1), i) = common[1];
                byte(sel[1], i) = 1;
            }
        }
    }
}

// The object categories, each for both request forms: objects valid in both
// snapshots of every sampled controller are selected.
template <typename Request>
void performanceOutputGraphInfoConvPort(Unit *unit, const PerformanceOutputGraphInfo *g,
                                         Request *info) {
    // The object count is the unit's port count, bounded by the snapshot array size. The RG and LU
    // categories below do the same with their own maxima.
    convCategory(
        g, info, QV_PFM_PORT, boundedCount(unit->getMaxPort(), QV_PFM_PORTS),
        [](auto &s, int i) -> auto & { return s.port[i].valid; },
        [](Selection &sel, int i) -> unsigned char & { return sel.port[i]; });
}

template <typename Request>
void performanceOutputGraphInfoConvRG(Unit *unit, const PerformanceOutputGraphInfo *g,
                                       Request *info) {
    convCategory(
        g, info, QV_PFM_RG, boundedCount(unit->getMaxRG(), QV_PFM_RGS),
        [](auto &s, int i) -> auto & { return s.rg[i].valid; },
        [](Selection &sel, int i) -> unsigned char & { return sel.rg[i]; });
}

template <typename Request>
void performanceOutputGraphInfoConvLU(Unit *unit, const PerformanceOutputGraphInfo *g,
                                       Request *info) {
    convCategory(
        g, info, QV_PFM_LU, boundedCount(unit->getMaxLU(), QV_PFM_LUS),
        [](auto &s, int i) -> auto & { return s.lu[i].valid; },
        [](Selection &sel, int i) -> unsigned char & { return sel.lu[i]; });
}

template <typename Request>
void performanceOutputGraphInfoConvBackend(Unit *unit, const PerformanceOutputGraphInfo *g,
                                            Request *info) {
    // The Ex form counts backend entries with the Ex variant of the unit query.
    const int entries = reportcalc::isExRequest<Request>() ? performanceBackendCountEx(unit)
                                                           : performanceBackendCount(unit);
    convCategory(
        g, info, QV_PFM_BACKEND, boundedCount(entries, QV_PFM_BACKENDS),
        [](auto &s, int i) -> auto & { return s.backend[i].valid; },
        [](Selection &sel, int i) -> unsigned char & { return sel.backend[i]; });
}

// The drive grid of the unit, at most the snapshot's.
void driveGrid(Unit *unit, int *units, int *hdus) {
    int u = 0;
    int h = 0;
    getMaxDriveCount(unit, &u, &h);
    *units = boundedCount(u, QV_PFM_DRIVE_UNITS);
    *hdus = boundedCount(h, QV_PFM_HDUS);
}

template <typename Request>
void performanceOutputGraphInfoConvDrive(Unit *unit, const PerformanceOutputGraphInfo *g,
                                          Request *info) {
    int units = 0;
    int hdus = 0;
    driveGrid(unit, &units, &hdus);
    // Zero HDUs would make the i / hdus and i % hdus in the lambdas divide by zero, so the
    // category is skipped.
    if (hdus == 0) {
        return;
    }
    // Drives are walked as one flat index. Example: with 15 HDUs, i = 32 is unit 2, HDU 2.
    convCategory(
        g, info, QV_PFM_DRIVE, units * hdus,
        [hdus](auto &s, int i) -> auto & { return s.drive[i / hdus][i % hdus].drive_info.valid; },
        [hdus](Selection &sel, int i) -> unsigned char & { return sel.drive[i / hdus][i % hdus]; });
}

// Sets a flag byte for every controller the request form carries.
template <typename Request, typename Set>
void setForControllers(Request *info, Set &&set) {
    // A plain request has one shared selection set, so one pass covers it. The Ex form has one per
    // controller.
    const int forms = reportcalc::isExRequest<Request>() ? 2 : 1;
    for (int c = 0; c < forms; ++c) {
        Selection sel = selectionOf(info, c);
        set(sel);
    }
}

template <typename Request>
int graphInfoConv(Unit *unit, const PerformanceOutputGraphInfo *g, Request *info) {
    const unsigned int v0p = g->preinfo0->valid;
    const unsigned int v0a = g->afterinfo0->valid;
    const unsigned int v1p = g->preinfo1->valid;
    const unsigned int v1a = g->afterinfo1->valid;
    // READ_FAILED in either CTL0 snapshot fails the call, even before it is known whether CTL0 is
    // sampled.
    if (((v0p | v0a) & QV_PFM_READ_FAILED) != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "CTL0 Previous status = 0x%08X, After status = 0x%08X", v0p, v0a);
    }
    // A controller is sampled (1) only when its previous and after valid words share at least one
    // bit.
    info->ctl[0] = (v0p & v0a) != 0 ? 1 : 0;
    // CTL1 is checked and set only when the configuration value is 1. Otherwise ctl[1] keeps the
    // value the request already holds.
    if (unit->getConfigure() == 1) {
        if (((v1p | v1a) & QV_PFM_READ_FAILED) != 0) {
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "CTL1 Previous status = 0x%08X, After status = 0x%08X", v1p, v1a);
        }
        info->ctl[1] = (v1p & v1a) != 0 ? 1 : 0;
    }
    // At least one controller must be sampled, or nothing could be reported.
    if (info->ctl[0] != 1 && info->ctl[1] != 1) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "CTL0 Previous status = 0x%08X, After status = 0x%08X, CTL1 Previous "
                       "status = 0x%08X, After status = 0x%08X",
                       v0p, v0a, v1p, v1a);
    }
    // All four snapshots are copied, sampled or not. Copying must happen before the category
    // steps, which narrow valid words in these copies.
    std::memcpy(info->preinfo0, g->preinfo0, sizeof(PerformanceAll));
    std::memcpy(info->afterinfo0, g->afterinfo0, sizeof(PerformanceAll));
    std::memcpy(info->preinfo1, g->preinfo1, sizeof(PerformanceAll));
    std::memcpy(info->afterinfo1, g->afterinfo1, sizeof(PerformanceAll));

    performanceOutputGraphInfoConvPort(unit, g, info);
    performanceOutputGraphInfoConvRG(unit, g, info);
    performanceOutputGraphInfoConvLU(unit, g, info);
    // Cache is selected when any sampled controller's after snapshot carries the bit; the previous
    // snapshot is not consulted. The categories above instead need the bit in both snapshots of
    // every sampled controller.
    if (pfmOutputGraphInfoConvGetFlagAfterOnly(info->ctl, g, QV_PFM_CACHE) != 0) {
        setForControllers(info, [](Selection &s) { *s.cache = 1; });
    }
    performanceOutputGraphInfoConvBackend(unit, g, info);
    performanceOutputGraphInfoConvDrive(unit, g, info);
    // Drive operation is selected when any sampled controller has the bit in both snapshots. Each
    // unit's row then gets hdus bytes set to 1, using the same bounded grid as the drive category.
    if (pfmOutputGraphInfoConvGetFlag(info->ctl, g, QV_PFM_DRIVE_OPERATION) != 0) {
        int units = 0;
        int hdus = 0;
        driveGrid(unit, &units, &hdus);
        setForControllers(info, [&](Selection &s) {
            for (int u = 0; u < units; ++u) {
                std::memset(s.drive_opr_rate[u], 1, static_cast<size_t>(hdus));
            }
        });
    }
    if (pfmOutputGraphInfoConvGetFlag(info->ctl, g, QV_PFM_PROCESSOR) != 0) {
        setForControllers(info, [](Selection &s) { *s.processor = 1; });
    }
    info->filename = nullptr;
    info->count = 0;
    info->mode = 0;
    info->file_fmt_mode = 0;
    return 0;
}

// ---- Report rows into the graph records ----

// The record of a row's controller, or null for a controller out of range.
PerformanceCollectGraph *recordOf(PerformanceCollectGraph *graphinfo[2], int ctl) {
    // Rows naming any other controller are skipped by eachRow.
    return ctl == 0 || ctl == 1 ? graphinfo[ctl] : nullptr;
}

bool inRange(int index, int limit) {
    return index >= 0 && index < limit;
}

template <typename Table>
int rowsOf(const Table &t) {
    // A table count larger than its row capacity is capped, so the loop never reads past the rows
    // array.
    return boundedCount(t.count, Table::kCapacity);
}

void copyRate(PerformanceCollectGraphBase &b, const RateRow &r) {
    b.valid = r.flags;
    b.iorate = r.io_rate;
    b.readrate = r.read_rate;
    b.writerate = r.write_rate;
    b.readhit = r.read_hit_rate;
    b.writehit = r.write_hit_rate;
    b.transrate = r.trans_rate;
    b.readtransrate = r.read_trans_rate;
    b.writetransrate = r.write_trans_rate;
}

// Unlike copyRate, device rows carry no hit rates but do carry an online-verify rate.
template <typename Row>
void copyDevice(PerformanceCollectGraphBase &b, const Row &r) {
    b.valid = r.flags;
    b.iorate = r.io_rate;
    b.readrate = r.read_rate;
    b.writerate = r.write_rate;
    b.transrate = r.trans_rate;
    b.readtransrate = r.read_trans_rate;
    b.writetransrate = r.write_trans_rate;
    b.onverirate = r.online_verify_rate;
}

// The row's flags as the graph's bits: io rate 0x1, transfer rate 0x2,
// average time 0x4, longest time 0x8.
unsigned int vuValid(unsigned int flags) {
    // Example: flags 0x31 become 0x1 | 0x4 | 0x8 = 0xD. Other flag bits, such as 0x4 and 0x8 of
    // the row, are dropped.
    return (flags & 0x3u) | ((flags & 0x10u) != 0 ? 0x4u : 0u) | ((flags & 0x20u) != 0 ? 0x8u : 0u);
}

void copyVU(PerformanceCollectGraphVUBase &b, const VURow &r) {
    b.valid = vuValid(r.flags);
    b.command_iorate = r.io_rate;
    b.command_transrate = r.trans_rate;
    // The 64-bit times are split into high and low 32-bit halves. Example: 0x100000005 gives h = 1
    // and l = 5.
    b.command_time_h = static_cast<unsigned int>(r.command_time >> 32);
    b.command_time_l = static_cast<unsigned int>(r.command_time);
    b.command_max_time_h = static_cast<unsigned int>(r.command_max_time >> 32);
    b.command_max_time_l = static_cast<unsigned int>(r.command_max_time);
}

// Calls copy(record, row) for every row whose controller names a record.
template <typename Table, typename Copy>
void eachRow(PerformanceCollectGraph *graphinfo[2], const Table &table, Copy &&copy) {
    const int rows = rowsOf(table);
    for (int k = 0; k < rows; ++k) {
        PerformanceCollectGraph *g = recordOf(graphinfo, table.rows[k].ctl);
        if (g != nullptr) {
            copy(*g, table.rows[k]);
        }
    }
}

// Only the two specializations below exist. Each runs conversion, first check, second check and
// calculation in Graph scope. Each step runs only if the one before returned 0. Rows reach the
// caller's records only after all four succeed.
template <typename Request>
int performanceOutputGraph(Unit *unit, const PerformanceOutputGraphInfo *graph, Request *info,
                           PerformanceOutputFlags *flags, PerformanceReportData *data,
                           PerformanceCollectGraphInfo *out);

template <>
int performanceOutputGraph(Unit *unit, const PerformanceOutputGraphInfo *graph,
                           PerformanceOutputInfo *info, PerformanceOutputFlags *flags,
                           PerformanceReportData *data, PerformanceCollectGraphInfo *out) {
    int rc = performanceOutputGraphInfoConv(unit, graph, info);
    if (rc == 0) {
        rc = performanceOutputGraphAllParamCheck1(unit, info, flags);
    }
    if (rc == 0) {
        rc = performanceOutputAllParamCheck2(unit, info, flags);
    }
    if (rc == 0) {
        rc = performanceOutputAllCal(unit, info, flags, data, ReportCalcScope::Graph);
    }
    if (rc == 0) {
        performanceCollectGraphInfoConv(out->graphinfo, data);
    }
    return rc;
}

template <>
int performanceOutputGraph(Unit *unit, const PerformanceOutputGraphInfo *graph,
                           PerformanceOutputInfoEx *info, PerformanceOutputFlags *flags,
                           PerformanceReportData *data, PerformanceCollectGraphInfo *out) {
    int rc = performanceOutputGraphInfoConvEx(unit, graph, info);
    if (rc == 0) {
        rc = performanceOutputGraphAllParamCheckEx1(unit, info, flags);
    }
    if (rc == 0) {
        rc = performanceOutputAllParamCheckEx2(unit, info, flags);
    }
    if (rc == 0) {
        rc = performanceOutputAllCalEx(unit, info, flags, data, ReportCalcScope::Graph);
    }
    if (rc == 0) {
        // The Ex copy also fills the LU tag, cache partition and VU tables.
        performanceCollectGraphInfoConvEx(out->graphinfo, data);
    }
    return rc;
}

// The large working memory of a call: the copies of the four snapshots
// (previous 0, after 0, previous 1, after 1) and the values record, about
// 10 MB. A sampler asks for graph data once per interval, so each thread
// keeps its set between calls: a call copies and zeroes memory already in
// use instead of faulting in fresh pages every time.
struct GraphBuffers {
    // The four copies are in the order pointAt assigns: previous 0, after 0, previous 1, after 1.
    std::unique_ptr<PerformanceAll[]> copies{new PerformanceAll[4]};
    std::unique_ptr<PerformanceReportData> data{new PerformanceReportData};
};

GraphBuffers &graphBuffers() {
    // Allocated on a thread's first call and kept until that thread ends. Threads never share a
    // set, so concurrent calls do not overwrite each other's copies.
    thread_local std::unique_ptr<GraphBuffers> buffers;
    if (buffers == nullptr) {
        buffers.reset(new GraphBuffers());
    }
    return *buffers;
}

// The working state of one call: the request of the unit's form pointing at
// the snapshot copies, and the values record, zeroed.
struct GraphWork {
    std::unique_ptr<PerformanceOutputInfo> plain;
    std::unique_ptr<PerformanceOutputInfoEx> ex;
    PerformanceReportData *data = nullptr;
    PerformanceOutputFlags flags[2] = {};

    // Memory running out ends the call with 0xFFFF through the API guard.
    void allocate(bool exForm) {
        GraphBuffers &b = graphBuffers();
        if (exForm) {
            ex.reset(new PerformanceOutputInfoEx());
            pointAt(ex.get(), b.copies.get());
        } else {
            plain.reset(new PerformanceOutputInfo());
            pointAt(plain.get(), b.copies.get());
        }
        data = b.data.get();
        // The buffers are reused, so the values record is zeroed on every call. The snapshot
        // copies are not zeroed here, because graphInfoConv overwrites all four with memcpy before
        // they are used.
        std::memset(data, 0, sizeof *data);
    }

    template <typename Request>
    static void pointAt(Request *info, PerformanceAll *copies) {
        info->preinfo0 = &copies[0];
        info->afterinfo0 = &copies[1];
        info->preinfo1 = &copies[2];
        info->afterinfo1 = &copies[3];
    }
};

// The six pointers inside the arguments, in order.
int checkInnerPointers(const PerformanceOutputGraphInfo *g, const PerformanceCollectGraphInfo *c) {
    // Checked in order. The first null ends the check, and its field name goes into the message.
    const struct {
        const void *p;
        const char *name;
    } required[] = {{g->preinfo0, "outputgraphinfo->preinfo0"},
                    {g->afterinfo0, "outputgraphinfo->afterinfo0"},
                    {g->preinfo1, "outputgraphinfo->preinfo1"},
                    {g->afterinfo1, "outputgraphinfo->afterinfo1"},
                    {c->graphinfo[0], "collectgraphinfo->graphinfo[0]"},
                    {c->graphinfo[1], "collectgraphinfo->graphinfo[1]"}};
    for (const auto &r : required) {
        if (r.p == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = NULL", r.name);
        }
    }
    return 0;
}

}  // namespace

int checkPerformanceGraphVersion(Unit *unit) {
    const int type = unit->getQVType();
    if (type == QV_TYPE_QV600) {
        // A QV600 must be at or above the graph revision. A null microcode string is printed as
        // empty.
        if (unit->versionCompare(kGraphRevision) < 0) {
            const char *micro = unit->getMicro(unit->getCurrentController());
            return apiFail(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                           micro != nullptr ? micro : "");
        }
        return 0;
    }
    // Any QV700 is accepted with no revision check. Other types are unsupported.
    if (type == QV_TYPE_QV700) {
        return 0;
    }
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d", type);
}

// Example: ctl {1, 1} with the bit in both snapshots of both controllers gives 3. If CTL1 lacks it
// in one snapshot, the result is 0. With ctl {1, 0}, only CTL0 is examined, giving 1 or 0.
int pfmOutputGraphInfoConvGetCtl(const unsigned char ctl[2], const PerformanceOutputGraphInfo *g,
                                 unsigned int bit) {
    int set = 0;
    for (int c = 0; c < 2; ++c) {
        if (ctl[c] != 1) {
            continue;
        }
        if ((callerPrevious(g, c)->valid & callerAfter(g, c)->valid & bit) == 0) {
            return 0;
        }
        set |= 1 << c;
    }
    return set;
}

// Returns 1 as soon as any sampled controller has the bit in both snapshots. Unsampled controllers
// never count.
int pfmOutputGraphInfoConvGetFlag(const unsigned char ctl[2], const PerformanceOutputGraphInfo *g,
                                  unsigned int bit) {
    for (int c = 0; c < 2; ++c) {
        if (ctl[c] == 1 && (callerPrevious(g, c)->valid & callerAfter(g, c)->valid & bit) != 0) {
            return 1;
        }
    }
    return 0;
}

// Like the previous function, but it looks only at the after snapshot.
int pfmOutputGraphInfoConvGetFlagAfterOnly(const unsigned char ctl[2],
                                           const PerformanceOutputGraphInfo *g, unsigned int bit) {
    for (int c = 0; c < 2; ++c) {
        if (ctl[c] == 1 && (callerAfter(g, c)->valid & bit) != 0) {
            return 1;
        }
    }
    return 0;
}

int performanceOutputGraphInfoConv(Unit *unit, const PerformanceOutputGraphInfo *graph,
                                   PerformanceOutputInfo *info) {
    return graphInfoConv(unit, graph, info);
}

int performanceOutputGraphInfoConvEx(Unit *unit, const PerformanceOutputGraphInfo *graph,
                                     PerformanceOutputInfoEx *info) {
    return graphInfoConv(unit, graph, info);
}

void performanceCollectGraphInfoConv(PerformanceCollectGraph *graphinfo[2],
                                     const PerformanceReportData *data) {
    // Both records get the report's time span, including a controller that was not sampled.
    for (int c = 0; c < 2; ++c) {
        graphinfo[c]->mtime[0] = data->from_time;
        graphinfo[c]->mtime[1] = data->to_time;
    }
    eachRow(graphinfo, data->port, [](PerformanceCollectGraph &g, const RateRow &r) {
        // Port rows identify the port by a letter: 'A' is index 0 and 'C' is index 2. Ids outside
        // the port array are skipped.
        if (inRange(r.id - 'A', QV_PFM_PORTS)) {
            copyRate(g.port[r.id - 'A'].base, r);
        }
    });
    eachRow(graphinfo, data->lu, [](PerformanceCollectGraph &g, const RateRow &r) {
        if (inRange(r.id, QV_PFM_LUS)) {
            copyRate(g.lu[r.id].base, r);
        }
    });
    eachRow(graphinfo, data->cache, [](PerformanceCollectGraph &g, const CacheRow &r) {
        g.cache.valid = 1;
        g.cache.cachewritependingrate = r.write_pending_rate;
    });
    eachRow(graphinfo, data->backend, [](PerformanceCollectGraph &g, const BackendRow &r) {
        if (inRange(r.index, QV_PFM_BACKENDS)) {
            copyDevice(g.backend[r.index].base, r);
        }
    });
    eachRow(graphinfo, data->drive, [](PerformanceCollectGraph &g, const DriveRow &r) {
        if (inRange(r.unit, QV_PFM_DRIVE_UNITS) && inRange(r.hdu, QV_PFM_HDUS)) {
            copyDevice(g.drive[r.unit][r.hdu].base, r);
        }
    });
    eachRow(graphinfo, data->processor, [](PerformanceCollectGraph &g, const ProcessorRow &r) {
        g.processor.valid = 1;
        g.processor.used_rate = r.usage_rate;
    });
    eachRow(graphinfo, data->drive_opr, [](PerformanceCollectGraph &g, const DriveOprRow &r) {
        if (inRange(r.unit, QV_PFM_DRIVE_UNITS) && inRange(r.hdu, QV_PFM_HDUS)) {
            PerformanceCollectGraphDriveOpr &d = g.driveopr[r.unit][r.hdu];
            d.valid = 3;
            d.operate_rate = r.operating_rate;
            d.tag_count = r.max_tag_count;
        }
    });
    eachRow(graphinfo, data->rg, [](PerformanceCollectGraph &g, const RateRow &r) {
        if (inRange(r.id, QV_PFM_RGS)) {
            copyRate(g.rg[r.id].base, r);
        }
    });
    eachRow(graphinfo, data->cache_queue, [](PerformanceCollectGraph &g, const CacheQueueRow &r) {
        g.cache2.valid = 15;
        g.cache2.cachecleanusagerate = r.clean_usage_rate;
        g.cache2.cachemiddleusagegrate = r.middle_usage_rate;
        g.cache2.cachephysicalusagerate = r.physical_usage_rate;
        g.cache2.cachetotalusagerate = r.total_usage_rate;
    });
}

void performanceCollectGraphInfoConvEx(PerformanceCollectGraph *graphinfo[2],
                                       const PerformanceReportData *data) {
    // The plain conversion runs first, and the Ex-only tables are layered on top.
    performanceCollectGraphInfoConv(graphinfo, data);
    eachRow(graphinfo, data->lu_tag, [](PerformanceCollectGraph &g, const TagCountRow &r) {
        if (inRange(r.lu, QV_PFM_LUS)) {
            g.luex[r.lu].valid = 1;
            g.luex[r.lu].tag_count = r.tag_count;
        }
    });
    eachRow(graphinfo, data->cache_partition,
            [](PerformanceCollectGraph &g, const CachePartitionRow &r) {
                if (inRange(r.partition, QV_PFM_PARTITIONS)) {
                    PerformanceCollectGraphCachePartition &p = g.cachepartition[r.partition];
                    p.valid = 15;
                    p.cachewritependingrate = r.write_pending_rate;
                    p.cachecleanusagerate = r.clean_usage_rate;
                    p.cachemiddleusagegrate = r.middle_usage_rate;
                    p.cachephysicalusagerate = r.physical_usage_rate;
                }
            });
    eachRow(graphinfo, data->vu_port_control, [](PerformanceCollectGraph &g, const VURow &r) {
        if (inRange(r.id - 'A', QV_PFM_PORTS)) {
            copyVU(g.vu_port[r.id - 'A'].control, r);
        }
    });
    eachRow(graphinfo, data->vu_port_transfer, [](PerformanceCollectGraph &g, const VURow &r) {
        if (inRange(r.id - 'A', QV_PFM_PORTS)) {
            copyVU(g.vu_port[r.id - 'A'].data_transfer, r);
        }
    });
    eachRow(graphinfo, data->vu_lu, [](PerformanceCollectGraph &g, const VURow &r) {
        if (inRange(r.id, QV_PFM_LUS)) {
            PerformanceCollectGraphVUBase &b = g.vu_lu[r.id].data_transfer;
            // Only the io-rate and transfer-rate bits are kept for LU VU rows, matching the two
            // fields copied. The time fields stay zero.
            b.valid = vuValid(r.flags) & 0x3u;
            b.command_iorate = r.io_rate;
            b.command_transrate = r.trans_rate;
        }
    });
}

int QV_PerformanceOutputGraphInfo(const char *unit_name, QVSessionInfo *session,
                                  PerformanceOutputGraphInfo *outputgraphinfo,
                                  PerformanceCollectGraphInfo *collectgraphinfo) {
    return apiCall(
        "QV_PerformanceOutputGraphInfo",
        {apiWord(unit_name), apiWord(session), apiWord(outputgraphinfo), apiWord(collectgraphinfo)},
        [&] {
            // The outer pointers are checked before checkInnerPointers dereferences them.
            if (outputgraphinfo == nullptr || collectgraphinfo == nullptr) {
                return apiFail(QV_ERR_INVALID_PARAMETER,
                               "Invalid Parameter outputgraphinfo = 0x%08X, collectgraphinfo = "
                               "0x%08X",
                               apiWord(outputgraphinfo), apiWord(collectgraphinfo));
            }
            int rc = checkInnerPointers(outputgraphinfo, collectgraphinfo);
            if (rc != 0) {
                return rc;
            }
            GraphWork work;
            PerformanceCollectGraph **records = collectgraphinfo->graphinfo;
            // The records are zeroed before the unit is opened, so each call starts from empty
            // records whatever they held before.
            std::memset(records[0], 0, sizeof(PerformanceCollectGraph));
            std::memset(records[1], 0, sizeof(PerformanceCollectGraph));
            ApiUnit unit;
            rc = unit.open(unit_name, session);
            if (rc == 0) {
                // The unit is initialized only after a successful open. Each later step runs only
                // while rc is still 0.
                rc = unit.initialize(-1);
            }
            if (rc == 0) {
                rc = checkPerformanceGraphVersion(unit.get());
            }
            // A QV700 takes the Ex request and a QV600 the plain one. The form is decided only
            // after the version check has passed.
            const bool exForm = rc == 0 && unit->getQVType() == QV_TYPE_QV700;
            if (rc == 0) {
                // Allocation happens after the version check, so rejected units never touch the
                // thread's buffers.
                work.allocate(exForm);
                rc = exForm
                         ? performanceOutputGraph(unit.get(), outputgraphinfo, work.ex.get(),
                                                  work.flags, work.data, collectgraphinfo)
                         : performanceOutputGraph(unit.get(), outputgraphinfo, work.plain.get(),
                                                  work.flags, work.data, collectgraphinfo);
            }
            if (rc != 0) {
                // A failure leaves both records all zero, the partial copy too.
                std::memset(records[0], 0, sizeof(PerformanceCollectGraph));
                std::memset(records[1], 0, sizeof(PerformanceCollectGraph));
            }
            return rc;
        });
}
