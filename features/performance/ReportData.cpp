/*
 * Builds the calculation frame for one controller of a performance report and fills the rows of
 * counter blocks. For a plain or Ex request it picks that controller's selection bytes and its
 * previous/after snapshot pair. It then turns a counter block's after and previous readings into a
 * rate row and a count row. Each fill first stores the flags from the two valid words. It then
 * computes a value only when that value's bit is set and writes zero otherwise, so the flags must
 * be in place before any value is read.
 */
#include "features/performance/ReportData.h"

#include "core/unit/Unit.h"
#include "features/performance/RateArithmetic.h"

namespace {

// The same code serves a plain request and an Ex specifyinfo entry because both have the same
// member names. The cache and processor selections are single bytes, so their addresses are taken.
template <typename Info>
ReportSelection sharedSelection(const Info &s) {
    return ReportSelection{s.port,    s.rg,    s.lu,         &s.cache,
                           s.backend, s.drive, &s.processor, s.drive_opr_rate};
}

template <typename Request>
SnapshotPair snapshotsOf(const Request &info, int ctl) {
    // Only ctl 0 selects set 0; any other value, including 2 or -1, selects preinfo1/afterinfo1.
    if (ctl == 0) {
        return SnapshotPair{info.preinfo0, info.afterinfo0};
    }
    return SnapshotPair{info.preinfo1, info.afterinfo1};
}

// The rate fields that every rate row has: commands and transfers.
template <typename Row>
void fillCommonRates(const CommandAll_Info &a, const CommandAll_Info &p, unsigned int interval,
                     Row *row) {
    // The flags must be stored first, because every value below tests a bit of them. Rate bits
    // come from checkValidParam and count bits from checkValidParamStatis, so the same counter
    // uses different bits: reads are 0x2 here and 0x1 in the count row.
    row->flags = checkValidParam(a.valid, p.valid);
    const unsigned int f = row->flags;
    // io_rate combines the read and write deltas over one interval, while read_rate and write_rate
    // each take one of them.
    row->io_rate = (f & 0x1) ? getcommandrate(a.read_count, a.write_count, p.read_count,
                                              p.write_count, interval)
                             : 0;
    row->read_rate = (f & 0x2) ? getrate(a.read_count, p.read_count, interval) : 0;
    row->write_rate = (f & 0x4) ? getrate(a.write_count, p.write_count, interval) : 0;
    row->trans_rate = (f & 0x20) ? getcommandtransrate(a.read_size, a.write_size, p.read_size,
                                                       p.write_size, interval)
                                 : 0;
    row->read_trans_rate = (f & 0x40) ? gettransrate(a.read_size, p.read_size, interval) : 0;
    row->write_trans_rate = (f & 0x80) ? gettransrate(a.write_size, p.write_size, interval) : 0;
}

// The count fields that every count row has: commands and transfers.
template <typename Row>
void fillCommonCounts(const CommandAll_Info &a, const CommandAll_Info &p, Row *row) {
    row->flags = checkValidParamStatis(a.valid, p.valid);
    const unsigned int f = row->flags;
    row->read_count = (f & 0x1) ? getcommandcount(a.read_count, p.read_count) : 0;
    row->write_count = (f & 0x2) ? getcommandcount(a.write_count, p.write_count) : 0;
    row->read_trans_size = (f & 0x10) ? getrans(a.read_size, p.read_size) : 0;
    row->write_trans_size = (f & 0x20) ? getrans(a.write_size, p.write_size) : 0;
}

// The online-verify fields of the back-end and drive rows.
template <typename RateRowT, typename CountRowT>
void fillVerify(const CommandAll_Info &a, const CommandAll_Info &p, unsigned int interval,
                RateRowT *rate, CountRowT *count) {
    // This reads the flags stored by fillCommonRates and fillCommonCounts, so it must run after
    // both.
    rate->online_verify_rate =
        (rate->flags & 0x100) ? getrate(a.online_verify_count, p.online_verify_count, interval) : 0;
    count->online_verify_count =
        (count->flags & 0x40) ? getcommandcount(a.online_verify_count, p.online_verify_count) : 0;
}

// A negative interval never reaches a calculation; it is taken as none.
unsigned int seconds(int interval) {
    // For example, 60 gives 60, while 0 or -5 gives 0.
    return interval > 0 ? static_cast<unsigned int>(interval) : 0;
}

}  // namespace

int reportControllerCount(const Unit *unit) {
    // Only a configuration value of exactly 1 yields two controllers; every other value yields
    // one.
    return unit->getConfigure() == 1 ? 2 : 1;
}

// A plain request has one selection that both controllers share, so ctl plays no part.
ReportSelection reportSelection(const PerformanceOutputInfo &info, int /*ctl*/) {
    return sharedSelection(info);
}

ReportSelection reportSelection(const PerformanceOutputInfoEx &info, int ctl) {
    // ctl 0 uses specifyinfo[0] and any other value uses specifyinfo[1], which keeps the index in
    // range.
    return sharedSelection(info.specifyinfo[ctl == 0 ? 0 : 1]);
}

SnapshotPair reportSnapshots(const PerformanceOutputInfo &info, int ctl) {
    return snapshotsOf(info, ctl);
}

SnapshotPair reportSnapshots(const PerformanceOutputInfoEx &info, int ctl) {
    return snapshotsOf(info, ctl);
}

void fillCounterRows(const CommandAll_Info &after, const CommandAll_Info &previous, int interval,
                     RateRow *rate, CountRow *count) {
    const unsigned int s = seconds(interval);
    fillCommonRates(after, previous, s, rate);
    // Hit rates divide cache-hit deltas by command deltas. They exist only on RateRow, under bits
    // 0x8 and 0x10, which sit between the command bits and the transfer bits.
    rate->read_hit_rate = (rate->flags & 0x8) ? gethitrate(after.read_cache, previous.read_cache,
                                                           after.read_count, previous.read_count)
                                              : 0.0;
    rate->write_hit_rate = (rate->flags & 0x10)
                               ? gethitrate(after.write_cache, previous.write_cache,
                                            after.write_count, previous.write_count)
                               : 0.0;
    fillCommonCounts(after, previous, count);
    // The hit counts use the count-row bits 0x4 and 0x8.
    count->read_hit_count =
        (count->flags & 0x4) ? getcommandcount(after.read_cache, previous.read_cache) : 0;
    count->write_hit_count =
        (count->flags & 0x8) ? getcommandcount(after.write_cache, previous.write_cache) : 0;
}

void fillCounterRows(const CommandAll_Info &after, const CommandAll_Info &previous, int interval,
                     BackendRow *rate, BackendCountRow *count) {
    const unsigned int s = seconds(interval);
    // Back-end rows have no hit fields. Instead they take the online-verify values, which rely on
    // the flags set by the two calls before it.
    fillCommonRates(after, previous, s, rate);
    fillCommonCounts(after, previous, count);
    fillVerify(after, previous, s, rate, count);
}

void fillCounterRows(const CommandAll_Info &after, const CommandAll_Info &previous, int interval,
                     DriveRow *rate, DriveCountRow *count) {
    const unsigned int s = seconds(interval);
    // Drive rows follow the same order as back-end rows: rates, then counts, then verify.
    fillCommonRates(after, previous, s, rate);
    fillCommonCounts(after, previous, count);
    fillVerify(after, previous, s, rate, count);
}
