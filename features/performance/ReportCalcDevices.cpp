// RAID-group, back-end, drive and drive-operation calculations.
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "features/performance/RateArithmetic.h"
#include "features/performance/ReportCalc.h"
#include "features/performance/ReportCalcFrame.h"
#include "features/performance/ReportRequestChecks.h"

namespace {

// The drive grid of the unit, at most the snapshot's.
struct DriveGrid {
    // Drive units in the grid; this is the outer index of sel.drive and of each snapshot's drive
    // array, and it is walked first.
    int units;
    // Positions within each unit; this is the inner index, walked inside each unit.
    int hdus;
};

// Both counts start at 0, so if getMaxDriveCount leaves them unset the grid is empty and no drive
// row is written. Each count is then held to the size of the snapshot's arrays.
DriveGrid driveGrid(Unit *unit) {
    int units = 0;
    int hdus = 0;
    getMaxDriveCount(unit, &units, &hdus);
    return DriveGrid{boundedCount(units, QV_PFM_DRIVE_UNITS), boundedCount(hdus, QV_PFM_HDUS)};
}

// Ex requests size the back end as paths x loops and plain ones by performanceBackendCount. The
// request type makes the choice at compile time.
template <typename Request>
int backendBound(const Unit *unit) {
    return reportcalc::isExRequest<Request>() ? performanceBackendCountEx(unit)
                                              : performanceBackendCount(unit);
}

// Writes one rate row and one count row per selected RAID group, in controller-then-group order.
// Both rows get id set to the group number, and there is no per-group validity test here.
template <typename Request>
void rgRates(Unit *unit, const Request *info, PerformanceReportData *data, int interval) {
    const int rgs = boundedCount(unit->getMaxRG(), QV_PFM_RGS);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int j = 0; j < rgs; ++j) {
                if (reportSelected(sel.rg[j]) &&
                    !reportcalc::appendCounterRows(data->rg, data->rg_stat, a.rg[j], p.rg[j],
                                                   interval, c, [j](auto *row) { row->id = j; })) {
                    // A full table ends only this controller's loop. The first append of each
                    // later controller fails the same way, so nothing is written past capacity.
                    return;
                }
            }
        });
}

template <typename Request>
void backendRates(Unit *unit, const Request *info, PerformanceReportData *data, int interval) {
    // Computed once, before the controller loop, so every controller walks the same number of
    // entries.
    const int entries = backendBound<Request>(unit);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int i = 0; i < entries; ++i) {
                if (reportSelected(sel.backend[i]) &&
                    !reportcalc::appendCounterRows(data->backend, data->backend_stat, a.backend[i],
                                                   p.backend[i], interval, c,
                                                   [i](auto *row) { row->index = i; })) {
                    return;
                }
            }
        });
}

// Rows go in controller, unit, position order. For controller 0 with a grid of 2 units by 3
// positions, the rows run (0,0), (0,1), (0,2), (1,0), and so on.
template <typename Request>
void driveRates(Unit *unit, const Request *info, PerformanceReportData *data, int interval) {
    const DriveGrid grid = driveGrid(unit);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int u = 0; u < grid.units; ++u) {
                for (int h = 0; h < grid.hdus; ++h) {
                    // The counters are the drive_info block inside each drive entry, not the whole
                    // DriveAll_Info.
                    if (reportSelected(sel.drive[u][h]) &&
                        !reportcalc::appendCounterRows(
                            data->drive, data->drive_stat, a.drive[u][h].drive_info,
                            p.drive[u][h].drive_info, interval, c, [u, h](auto *row) {
                                row->unit = u;
                                row->hdu = h;
                            })) {
                        return;
                    }
                }
            }
        });
}

template <typename Request>
void driveOperation(Unit *unit, const Request *info, PerformanceReportData *data, int interval) {
    const DriveGrid grid = driveGrid(unit);
    // A zero or negative interval becomes 0 seconds (for example, -5 gives 0), and that value is
    // what getoprrate receives.
    const unsigned int seconds = reportcalc::intervalSeconds(interval);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int u = 0; u < grid.units; ++u) {
                for (int h = 0; h < grid.hdus; ++h) {
                    // This uses the drive_opr_rate selection, which is separate from the drive
                    // selection that driveRates reads.
                    if (!reportSelected(sel.drive_opr_rate[u][h])) {
                        continue;
                    }
                    // drive_opr has no paired count table, so the row is taken straight from
                    // nextRow rather than through appendCounterRows.
                    DriveOprRow *row = reportcalc::nextRow(data->drive_opr);
                    if (row == nullptr) {
                        return;
                    }
                    const DriveAll_Info &da = a.drive[u][h];
                    const DriveAll_Info &dp = p.drive[u][h];
                    // Operating rate and tag count are shown without a validity test.
                    row->operating_rate =
                        getoprrate(joinWords(da.not_opr_time_h, da.not_opr_time_l),
                                   joinWords(dp.not_opr_time_h, dp.not_opr_time_l), seconds);
                    row->max_tag_count = getmaxtagcount(da.tag_count);
                    // Bit 0x4 must be set in the valid field of both snapshots. Otherwise
                    // unload_time and flags stay 0 from the zeroed row.
                    if (checkCommandAllInfoValid(da.valid, dp.valid, 0x4)) {
                        row->unload_time = getDifference(da.unload_time, dp.unload_time);
                        row->flags = 0x1;
                        // A report-wide mark that at least one row carries an unload time. This
                        // code only ever sets it.
                        data->unload_time_shown |= 0x1;
                    }
                    row->ctl = c;
                    row->unit = u;
                    row->hdu = h;
                    // Count advances only after every field is written, so row `count` is always
                    // the next free slot.
                    ++data->drive_opr.count;
                }
            }
        });
}

}  // namespace

int performanceBackendCountEx(const Unit *unit) {
    // Each factor is capped first so that the product cannot overflow; the
    // capped product is at least the capacity whenever the true one is.
    const int paths = boundedCount(unit->getMaxPathCount(), QV_PFM_BACKENDS);
    const int loops = boundedCount(unit->getMaxLoopCount(), QV_PFM_BACKENDS);
    // With 4 paths and 8 loops the result is 32, or QV_PFM_BACKENDS if that is smaller.
    return boundedCount(paths * loops, QV_PFM_BACKENDS);
}

// Plain and Ex wrappers differ only in the request type. The template deduces it from info, and
// that type also picks the back-end bound.
void performanceOutputRgCal(Unit *unit, const PerformanceOutputInfo *info,
                            PerformanceReportData *data, int interval) {
    rgRates(unit, info, data, interval);
}

void performanceOutputRgCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                              PerformanceReportData *data, int interval) {
    rgRates(unit, info, data, interval);
}

void performanceOutputBackendCal(Unit *unit, const PerformanceOutputInfo *info,
                                 PerformanceReportData *data, int interval) {
    backendRates(unit, info, data, interval);
}

void performanceOutputBackendCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                   PerformanceReportData *data, int interval) {
    backendRates(unit, info, data, interval);
}

void performanceOutputDriveCal(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int interval) {
    driveRates(unit, info, data, interval);
}

void performanceOutputDriveCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int interval) {
    driveRates(unit, info, data, interval);
}

// interval is used only for the operating rate; the tag count and unload time do not depend on it.
void performanceOutputDriveOprCal(Unit *unit, const PerformanceOutputInfo *info,
                                  PerformanceReportData *data, int interval) {
    driveOperation(unit, info, data, interval);
}

void performanceOutputDriveOprCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                    PerformanceReportData *data, int interval) {
    driveOperation(unit, info, data, interval);
}
