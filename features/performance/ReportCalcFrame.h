// The loop every report calculation runs: the controllers that take part,
// each with its selection and snapshot pair, and rows appended to a table
// up to its capacity.
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTCALCFRAME_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTCALCFRAME_H

#include <type_traits>

#include "brelmox/performance.h"
#include "features/performance/ReportData.h"

class Unit;

namespace reportcalc {

// The Ex request type (QV700 family).
template <typename Request>
constexpr bool isExRequest() {
    return std::is_same<Request, PerformanceOutputInfoEx>::value;
}

// Calls visit(c, selection, previous, after) for each controller c of the
// array whose ctl byte is 1, controller 0 first. A controller without both
// snapshots is passed over.
template <typename Request, typename Visit>
void forEachController(const Unit *unit, const Request &info, Visit &&visit) {
    const int controllers = reportControllerCount(unit);
    for (int c = 0; c < controllers; ++c) {
        if (!reportSelected(info.ctl[c])) {
            continue;
        }
        const SnapshotPair pair = reportSnapshots(info, c);
        if (pair.previous == nullptr || pair.after == nullptr) {
            continue;
        }
        visit(c, reportSelection(info, c), *pair.previous, *pair.after);
    }
}

// Row `count` of the table, zeroed, or null when the table is full. The
// caller fills it and then advances count.
template <typename Table>
auto nextRow(Table &table) -> decltype(&table.rows[0]) {
    if (table.count < 0 || table.count >= Table::kCapacity) {
        return nullptr;
    }
    auto *row = &table.rows[table.count];
    *row = {};
    return row;
}

// The rate and count rows of a counter block, appended at rates.count with
// ctl c; identify(row) sets the object's identity on both. False when the
// tables are full.
template <typename RateTable, typename CountTable, typename Identify>
bool appendCounterRows(RateTable &rates, CountTable &counts, const CommandAll_Info &after,
                       const CommandAll_Info &previous, int interval, int c, Identify &&identify) {
    static_assert(RateTable::kCapacity == CountTable::kCapacity, "shared tables pair row by row");
    auto *rate = nextRow(rates);
    if (rate == nullptr) {
        return false;
    }
    auto *count = &counts.rows[rates.count];
    *count = {};
    fillCounterRows(after, previous, interval, rate, count);
    rate->ctl = count->ctl = c;
    identify(rate);
    identify(count);
    ++rates.count;
    return true;
}

// A negative interval is taken as none.
inline unsigned int intervalSeconds(int interval) {
    return interval > 0 ? static_cast<unsigned int>(interval) : 0;
}

}  // namespace reportcalc

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTCALCFRAME_H
