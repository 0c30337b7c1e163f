// LU rates and counts, the six kinds of LU command, and LU tag counts.
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/performance/RateArithmetic.h"
#include "features/performance/ReportCalc.h"
#include "features/performance/ReportCalcFrame.h"

namespace {

using LuExTable = ReportTable<LuExRow, kReportLUs>;

// One kind of LU command: its bit in LuEx_Info.valid, its counters and its table.
struct LuExKind {
    // The bit in LuEx_Info.valid that must be set in both snapshots for an LU to get a row in this
    // kind's table.
    unsigned int bit;
    // The member of LuEx_Info that holds this kind's counters, read from both snapshots.
    LuEx_CommandInfo LuEx_Info::*info;
    // The member of PerformanceReportData that receives this kind's rows.
    LuExTable PerformanceReportData::*table;
};

// Bits 0x1 to 0x20 map to the six kinds in this order: read hit, write hit, read miss, write miss,
// read job, write job. The Cal and CalEx wrappers numbered 1 to 6 follow the same order.
constexpr LuExKind kReadHit{0x1, &LuEx_Info::read_hit, &PerformanceReportData::lu_read_hit};
constexpr LuExKind kWriteHit{0x2, &LuEx_Info::write_hit, &PerformanceReportData::lu_write_hit};
constexpr LuExKind kReadMiss{0x4, &LuEx_Info::read_miss, &PerformanceReportData::lu_read_miss};
constexpr LuExKind kWriteMiss{0x8, &LuEx_Info::write_miss, &PerformanceReportData::lu_write_miss};
constexpr LuExKind kReadJob{0x10, &LuEx_Info::read_job, &PerformanceReportData::lu_read_job};
constexpr LuExKind kWriteJob{0x20, &LuEx_Info::write_job, &PerformanceReportData::lu_write_job};

// The number of LUs walked, held to the size of the snapshot's LU arrays. The rates, the six kinds
// and the tag counts all share it.
int luBound(const Unit *unit) {
    return boundedCount(unit->getMaxLU(), QV_PFM_LUS);
}

// Each selected LU gets a rate row and a count row, both with id set to the LU number. There is no
// per-LU validity test at this level.
template <typename Request>
void luRates(Unit *unit, const Request *info, PerformanceReportData *data, int interval) {
    const int lus = luBound(unit);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int j = 0; j < lus; ++j) {
                if (reportSelected(sel.lu[j]) &&
                    !reportcalc::appendCounterRows(data->lu, data->lu_stat, a.lu[j], p.lu[j],
                                                   interval, c, [j](auto *row) { row->id = j; })) {
                    return;
                }
            }
        });
}

// The row of one kind of command of one LU; the delay bands only when delays.
void fillLuExRow(const LuEx_CommandInfo &a, const LuEx_CommandInfo &p, bool delays, LuExRow *row) {
    // Each part is filled only when its bit is set in both snapshots. flags records which parts
    // are present, using the same bit as the valid field.
    if (checkCommandAllInfoValid(a.valid, p.valid, 0x1)) {
        row->command_count = getcommandcount(a.command_count, p.command_count);
        row->flags |= 0x1;
    }
    if (checkCommandAllInfoValid(a.valid, p.valid, 0x2)) {
        // The average uses row->command_count from the step above, so this order must stay. When
        // bit 0x1 is clear, that count is still 0 from the zeroed row.
        row->command_time = getavetime(row->command_count,
                                       joinWords(a.command_total_time_h, a.command_total_time_l),
                                       joinWords(p.command_total_time_h, p.command_total_time_l));
        row->flags |= 0x2;
    }
    // The longest time is a level: the after snapshot's alone.
    if ((a.valid & 0x4) != 0) {
        row->command_max_time = getmaxtime(joinWords(a.command_max_time_h, a.command_max_time_l));
        row->flags |= 0x4;
    }
    // Plain requests stop here, so the band fields and flag bits 0x8 to 0x40 stay zero.
    if (!delays) {
        return;
    }
    // Each delay band lists its valid bit (also used as its flag bit), the counter read from both
    // snapshots and the row field it fills.
    struct Band {
        unsigned int bit;
        unsigned int LuEx_CommandInfo::*counter;
        unsigned int LuExRow::*field;
    };
    static constexpr Band kBands[] = {
        {0x8, &LuEx_CommandInfo::delay_command_count_upto300, &LuExRow::delay_count_upto300},
        {0x10, &LuEx_CommandInfo::delay_command_count_upto500, &LuExRow::delay_count_upto500},
        {0x20, &LuEx_CommandInfo::delay_command_count_upto1000, &LuExRow::delay_count_upto1000},
        {0x40, &LuEx_CommandInfo::delay_command_count_ormore1000, &LuExRow::delay_count_ormore1000},
    };
    for (const Band &band : kBands) {
        if (checkCommandAllInfoValid(a.valid, p.valid, band.bit)) {
            // For example, band 0x10 takes the difference of the two snapshots' upto500 counters
            // into delay_count_upto500 and sets flag 0x10.
            row->*band.field = getcommandcount(a.*band.counter, p.*band.counter);
            row->flags |= band.bit;
        }
    }
}

// Fills one table per call. An LU needs both its selection and this kind's bit in the
// lu_ex[j].valid of both snapshots; unlike luRates, an LU that fails either test leaves no row.
template <typename Request>
void luKind(Unit *unit, const Request *info, PerformanceReportData *data, const LuExKind &kind) {
    const int lus = luBound(unit);
    // Taken by reference so the rows go straight into data's table for this kind.
    LuExTable &table = data->*kind.table;
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int j = 0; j < lus; ++j) {
                if (!reportSelected(sel.lu[j]) ||
                    !checkCommandAllInfoValid(a.lu_ex[j].valid, p.lu_ex[j].valid, kind.bit)) {
                    continue;
                }
                LuExRow *row = reportcalc::nextRow(table);
                if (row == nullptr) {
                    // When the table is full, this controller stops; every later controller hits
                    // the same test.
                    return;
                }
                // isExRequest decides whether the delay bands are filled: true only for
                // PerformanceOutputInfoEx.
                fillLuExRow(a.lu_ex[j].*kind.info, p.lu_ex[j].*kind.info,
                            reportcalc::isExRequest<Request>(), row);
                row->ctl = c;
                row->lu = j;
                // Count advances only after ctl and lu are set on the row.
                ++table.count;
            }
        });
}

}  // namespace

void performanceOutputLuCal(Unit *unit, const PerformanceOutputInfo *info,
                            PerformanceReportData *data, int interval) {
    luRates(unit, info, data, interval);
}

void performanceOutputLuCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                              PerformanceReportData *data, int interval) {
    luRates(unit, info, data, interval);
}

// interval is unused because no field of a kind row is a per-second rate.
void performanceOutputLuExCal(Unit *unit, const PerformanceOutputInfo *info,
                              PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kReadHit);
}

void performanceOutputLuExCal2(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kWriteHit);
}

void performanceOutputLuExCal3(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kReadMiss);
}

void performanceOutputLuExCal4(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kWriteMiss);
}

void performanceOutputLuExCal5(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kReadJob);
}

void performanceOutputLuExCal6(Unit *unit, const PerformanceOutputInfo *info,
                               PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kWriteJob);
}

void performanceOutputLuExCalEx(Unit *unit, const PerformanceOutputInfoEx *info,
                                PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kReadHit);
}

void performanceOutputLuExCalEx2(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kWriteHit);
}

void performanceOutputLuExCalEx3(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kReadMiss);
}

void performanceOutputLuExCalEx4(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kWriteMiss);
}

void performanceOutputLuExCalEx5(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kReadJob);
}

void performanceOutputLuExCalEx6(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data, int /*interval*/) {
    luKind(unit, info, data, kWriteJob);
}

// Every selected LU gets a row even when its tag count is not valid; in that case tag_count and
// flags stay 0. The previous snapshot enters only through the validity test.
void performanceOutputLuExCalEx7(Unit *unit, const PerformanceOutputInfoEx *info,
                                 PerformanceReportData *data) {
    const int lus = luBound(unit);
    reportcalc::forEachController(
        unit, *info,
        [&](int c, const ReportSelection &sel, const PerformanceAll &p, const PerformanceAll &a) {
            for (int j = 0; j < lus; ++j) {
                if (!reportSelected(sel.lu[j])) {
                    continue;
                }
                TagCountRow *row = reportcalc::nextRow(data->lu_tag);
                if (row == nullptr) {
                    return;
                }
                // This is bit 0x40 of the outer lu_ex[j].valid, not the valid field of a command
                // kind.
                if (checkCommandAllInfoValid(a.lu_ex[j].valid, p.lu_ex[j].valid, 0x40)) {
                    // A level: the after snapshot's count.
                    row->tag_count = static_cast<int>(a.lu_ex[j].tag_count);
                    row->flags = 0x1;
                }
                row->ctl = c;
                row->lu = j;
                ++data->lu_tag.count;
            }
        });
}
