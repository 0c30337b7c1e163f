// The fixed-width text of the report sections. Column formats and
// placeholders are part of the file format: every placeholder has its
// value's width so that the columns stay aligned.
#include "features/performance/ReportWriters.h"

#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// Placeholder for a column whose value bit is clear; in a 20-wide column it is padded by 14
// blanks, so it ends where a number would.
const char kNone[] = "------";

// A percentage rounded to the nearest integer.
int percent(double value) {
    // Adding 0.5 before truncating rounds halves up: 49.5 gives 50 and 49.49 gives 49. Negative
    // values print as 0, and so does NaN, because the comparison is false for it.
    return value >= 0.0 ? static_cast<int>(static_cast<unsigned int>(value + 0.5)) : 0;
}

// The lines of a table, built in memory and written in large pieces. Each
// piece is the printf conversion it stands for: blanks, then the text or
// number right-aligned in width places (wider when it does not fit), so
// " %20u" is u(1, 20, v). Reports print some 60 values per LU: formatting
// them here, not through the stream's format parser, keeps a report of
// thousands of LUs fast.
class Line {
  public:
    // Owns one 64 KiB buffer. Nothing reaches f until end() is called or a piece would not fit, so
    // the owner must call end() after the last piece or the buffered bytes are never written.
    explicit Line(FILE *f) : f_(f), buf_(new char[kSize]) {}
    Line(const Line &) = delete;
    Line &operator=(const Line &) = delete;

    void text(int blanks, int width, const char *s, std::size_t n) {
        // Text is never cut: when it is longer than width, pad is 0 and the column grows. Example:
        // text(1, 20, "------") writes 1 blank, 14 pad blanks, then the 6 characters, 21 bytes in
        // all.
        const std::size_t pad = static_cast<std::size_t>(width) > n ? width - n : 0;
        // room() flushes what is buffered before the copy, so output may be split across fwrite
        // calls but keeps its byte order.
        room(static_cast<std::size_t>(blanks) + pad + n);
        std::memset(buf_.get() + len_, ' ', static_cast<std::size_t>(blanks) + pad);
        len_ += static_cast<std::size_t>(blanks) + pad;
        std::memcpy(buf_.get() + len_, s, n);
        len_ += n;
    }
    // Measures with strlen, so s must be NUL-terminated.
    void text(int blanks, int width, const char *s) { text(blanks, width, s, std::strlen(s)); }
    void u(int blanks, int width, unsigned long long v) { number(blanks, width, v, false); }
    void d(int blanks, int width, long long v) {
        if (v < 0) {
            // Negating in unsigned arithmetic is defined for every value, including the most
            // negative long long, where plain -v would overflow. Example: d(2, 1, -5) passes 5
            // with negative set and prints "  -5".
            number(blanks, width, 0ULL - static_cast<unsigned long long>(v), true);
        } else {
            number(blanks, width, static_cast<unsigned long long>(v), false);
        }
    }
    // A one-character column: width 1 never pads, so only the blanks come before c.
    void ch(int blanks, char c) { text(blanks, 1, &c, 1); }
    void raw(const char *s) { text(0, 0, s); }
    // Writes the line out.
    void end() {
        // Adds no newline; the row printers end their own lines through raw("\n").
        std::fwrite(buf_.get(), 1, len_, f_);
        len_ = 0;
    }

  private:
    // Digits are built right to left at the end of a local array, so no reversal is needed. The 24
    // places hold the 20 digits of the largest unsigned long long plus a sign.
    void number(int blanks, int width, unsigned long long v, bool negative) {
        char digits[24];
        std::size_t n = 0;
        do {
            // Example: v = 305 stores '5', '0', '3' in the last three places, leaving "305" with n
            // = 3. Because the loop runs at least once, v = 0 gives "0".
            digits[sizeof digits - 1 - n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        // The sign goes before the digits and counts toward the width, as with printf: -5 in width
        // 3 becomes " -5".
        if (negative) {
            digits[sizeof digits - 1 - n++] = '-';
        }
        text(blanks, width, digits + sizeof digits - n, n);
    }
    // Room for n more bytes: what is there goes out first when needed.
    void room(std::size_t n) {
        // Output is written only when the buffer would overflow, not line by line.
        if (len_ + n > kSize) {
            end();
        }
    }

    // 1 << 16 = 65536 bytes per Line.
    static constexpr std::size_t kSize = 1 << 16;

    FILE *f_;
    std::unique_ptr<char[]> buf_;
    std::size_t len_ = 0;
};

// One value column: the value when its bit is in flags, else "------" at
// the same place.
void num(Line &l, unsigned int flags, unsigned int bit, int blanks, unsigned long long v) {
    // Both branches take 20 places after the blanks, so a missing value keeps the later columns in
    // place.
    if ((flags & bit) != 0) {
        l.u(blanks, 20, v);
    } else {
        l.text(blanks, 20, kNone);
    }
}

// A hit-rate column: "%3d" after valueBlanks, or "%6s" after noneBlanks.
void hit(Line &l, unsigned int flags, unsigned int bit, int valueBlanks, int noneBlanks, double v) {
    // The two blank counts give both forms the same width: valueBlanks 9 plus 3 digits = 12 =
    // noneBlanks 6 plus the 6-character placeholder. The write-hit column uses 10 + 3 = 13 = 7 +
    // 6.
    if ((flags & bit) != 0) {
        l.d(valueBlanks, 3, percent(v));
    } else {
        l.text(noneBlanks, 6, kNone);
    }
}

// Percentage columns ("%3d" after each count of blanks), or "---" in their
// places when the row is not filled; then the line end.
void percentColumns(Line &l, std::initializer_list<int> blanks, const double *values, bool filled) {
    // values is read in step with blanks, so it must hold at least as many entries as blanks
    // lists. A row that is not filled never reads it.
    int i = 0;
    for (int b : blanks) {
        if (filled) {
            l.d(b, 3, percent(values[i]));
        } else {
            // "---" fills the same 3 places a percentage would.
            l.text(b, 3, "---");
        }
        ++i;
    }
    l.raw("\n");
}

// ---- Column families ----

void rateColumns(Line &l, const RateRow &r) {
    // Each rate column has its own flag bit, 0x1 to 0x80 in column order; 0x8 and 0x10 are the two
    // hit-rate columns.
    num(l, r.flags, 0x1, 1, r.io_rate);
    num(l, r.flags, 0x2, 1, r.read_rate);
    num(l, r.flags, 0x4, 1, r.write_rate);
    hit(l, r.flags, 0x8, 9, 6, r.read_hit_rate);
    hit(l, r.flags, 0x10, 10, 7, r.write_hit_rate);
    num(l, r.flags, 0x20, 1, r.trans_rate);
    num(l, r.flags, 0x40, 3, r.read_trans_rate);
    num(l, r.flags, 0x80, 4, r.write_trans_rate);
    l.raw("\n");
}

// Flag bits 0x1 to 0x20 of the count row, in column order.
void countColumns(Line &l, const CountRow &r) {
    num(l, r.flags, 0x1, 1, r.read_count);
    num(l, r.flags, 0x2, 1, r.write_count);
    num(l, r.flags, 0x4, 1, r.read_hit_count);
    num(l, r.flags, 0x8, 1, r.write_hit_count);
    num(l, r.flags, 0x10, 1, r.read_trans_size);
    num(l, r.flags, 0x20, 2, r.write_trans_size);
    l.raw("\n");
}

// Back-end and drive rows share their value fields.
template <typename Row>
void deviceRateColumns(Line &l, const Row &r) {
    // Uses the same bit positions as rateColumns for the shared fields. It skips the hit bits 0x8
    // and 0x10 and adds 0x100 for the online verify rate.
    num(l, r.flags, 0x1, 1, r.io_rate);
    num(l, r.flags, 0x2, 1, r.read_rate);
    num(l, r.flags, 0x4, 1, r.write_rate);
    num(l, r.flags, 0x20, 1, r.trans_rate);
    num(l, r.flags, 0x40, 3, r.read_trans_rate);
    num(l, r.flags, 0x80, 4, r.write_trans_rate);
    num(l, r.flags, 0x100, 5, r.online_verify_rate);
    l.raw("\n");
}

template <typename Row>
void deviceCountColumns(Line &l, const Row &r) {
    // Bits 0x4 and 0x8 are not read here; the online verify count uses 0x40.
    num(l, r.flags, 0x1, 1, r.read_count);
    num(l, r.flags, 0x2, 1, r.write_count);
    num(l, r.flags, 0x10, 1, r.read_trans_size);
    num(l, r.flags, 0x20, 1, r.write_trans_size);
    num(l, r.flags, 0x40, 4, r.online_verify_count);
    l.raw("\n");
}

// One LuExRow feeds two tables. Bits 0x1 to 0x4 select the time columns here, and bits 0x8 to 0x40
// select the delay columns in luExDelayColumns.
void luExTimeColumns(Line &l, const LuExRow &r) {
    num(l, r.flags, 0x1, 2, r.command_count);
    num(l, r.flags, 0x2, 12, r.command_time);
    num(l, r.flags, 0x4, 16, r.command_max_time);
    l.raw("\n");
}

void luExDelayColumns(Line &l, const LuExRow &r) {
    num(l, r.flags, 0x8, 16, r.delay_count_upto300);
    num(l, r.flags, 0x10, 19, r.delay_count_upto500);
    num(l, r.flags, 0x20, 19, r.delay_count_upto1000);
    num(l, r.flags, 0x40, 17, r.delay_count_ormore1000);
    l.raw("\n");
}

// Shared by the control and transfer port tables and the VU LU table; only their headers differ.
void vuColumns(Line &l, const VURow &r) {
    num(l, r.flags, 0x1, 3, r.io_rate);
    num(l, r.flags, 0x2, 7, r.trans_rate);
    num(l, r.flags, 0x4, 1, r.command_count);
    num(l, r.flags, 0x8, 5, r.trans_size);
    num(l, r.flags, 0x10, 5, r.command_time);
    num(l, r.flags, 0x20, 9, r.command_max_time);
    l.raw("\n");
}

// ---- Row prefixes ----

// "  %1d     %c"
template <typename Row>
void portPrefix(Line &l, const Row &r) {
    // The id is written as a single character, so a port prints as the character with that value.
    l.d(2, 1, r.ctl);
    l.ch(5, static_cast<char>(r.id));
}

// "  %1d %5d"
void numberPrefix(Line &l, int ctl, int id) {
    // An id above 99999 widens the column instead of being cut.
    l.d(2, 1, ctl);
    l.d(1, 5, id);
}

// "  %1d    %1d    %1d": path index / 2, loop index % 2.
template <typename Row>
void backendPrefix(Line &l, const Row &r) {
    l.d(2, 1, r.ctl);
    // Example: index 5 prints path 2 and loop 1.
    l.d(4, 1, r.index / 2);
    l.d(4, 1, r.index % 2);
}

// "  %1d   %2d  %2d"
template <typename Row>
void drivePrefix(Line &l, const Row &r) {
    l.d(2, 1, r.ctl);
    l.d(3, 2, r.unit);
    l.d(2, 2, r.hdu);
}

// The rows a table holds: its count, at most its capacity.
template <typename Table>
int rowsOf(const Table &table) {
    // A count above the table's capacity is clamped, so rows is never read past its array. A count
    // of zero or below passes through unchanged, and section then prints nothing.
    return table.count < Table::kCapacity ? table.count : Table::kCapacity;
}

// A section: nothing without rows; else the title (when there is one), the
// header (head, then tail when there is one), and each row through line.
template <typename Row, typename Print>
int section(FILE *f, int count, const Row *rows, const char *title, const char *head,
            const char *tail, Print &&print) {
    // An empty table prints neither a title nor a header.
    if (count <= 0) {
        return 0;
    }
    // The Line and its buffer exist only for non-empty sections, and all of a section's text goes
    // through it in order.
    Line l(f);
    if (title != nullptr) {
        l.raw(title);
    }
    l.raw(head);
    if (tail != nullptr) {
        l.raw(tail);
    }
    for (int i = 0; i < count; ++i) {
        print(l, rows[i]);
    }
    // A single end() covers the title, the header and every row; whatever is still buffered is
    // written here.
    l.end();
    return 0;
}

const char kRateHeader[] =
    "        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS) Read Hit(%) Write Hit(%)    "
    "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S)\n";
const char kCountHeader[] =
    "Read CMD Count      Write CMD Count   Read CMD Hit Count  Write CMD Hit Count Read Trans. "
    "Size(MB) Write Trans. Size(MB)\n";

// The six kinds of LU command: table, time header and delay header.
struct LuExSection {
    // A member pointer, so one descriptor can select its table inside any PerformanceReportData.
    ReportTable<LuExRow, kReportLUs> PerformanceReportData::*table;
    const char *timeHeader;
    const char *delayHeader;
};

const LuExSection kReadHit = {
    &PerformanceReportData::lu_read_hit,
    "CTL    LU   Read CMD Hit Count2    Read CMD Hit Time(microsec.)    Read CMD Hit Max "
    "Time(microsec.)\n",
    "CTL    LU    Read Hit Delay CMD Count(<300ms)    Read Hit Delay CMD Count(300-499ms)    "
    "Read Hit Delay CMD Count(500-999ms)    Read Hit Delay CMD Count(1000ms-)\n"};
const LuExSection kWriteHit = {
    &PerformanceReportData::lu_write_hit,
    "CTL    LU  Write CMD Hit Count2   Write CMD Hit Time(microsec.)   Write CMD Hit Max "
    "Time(microsec.)\n",
    "CTL    LU   Write Hit Delay CMD Count(<300ms)   Write Hit Delay CMD Count(300-499ms)   "
    "Write Hit Delay CMD Count(500-999ms)   Write Hit Delay CMD Count(1000ms-)\n"};
const LuExSection kReadMiss = {
    &PerformanceReportData::lu_read_miss,
    "CTL    LU   Read CMD Miss Count   Read CMD Miss Time(microsec.)   Read CMD Miss Max "
    "Time(microsec.)\n",
    "CTL    LU   Read Miss Delay CMD Count(<300ms)   Read Miss Delay CMD Count(300-499ms)   "
    "Read Miss Delay CMD Count(500-999ms)   Read Miss Delay CMD Count(1000ms-)\n"};
const LuExSection kWriteMiss = {
    &PerformanceReportData::lu_write_miss,
    "CTL    LU  Write CMD Miss Count  Write CMD Miss Time(microsec.)  Write CMD Miss Max "
    "Time(microsec.)\n",
    "CTL    LU  Write Miss Delay CMD Count(<300ms)  Write Miss Delay CMD Count(300-499ms)  "
    "Write Miss Delay CMD Count(500-999ms)  Write Miss Delay CMD Count(1000ms-)\n"};
const LuExSection kReadJob = {
    &PerformanceReportData::lu_read_job,
    "CTL    LU    Read CMD Job Count    Read CMD Job Time(microsec.)    Read CMD Job Max "
    "Time(microsec.)\n",
    "CTL    LU    Read Job Delay CMD Count(<300ms)    Read Job Delay CMD Count(300-499ms)    "
    "Read Job Delay CMD Count(500-999ms)    Read Job Delay CMD Count(1000ms-)\n"};
const LuExSection kWriteJob = {
    &PerformanceReportData::lu_write_job,
    "CTL    LU   Write CMD Job Count   Write CMD Job Time(microsec.)   Write CMD Job Max "
    "Time(microsec.)\n",
    "CTL    LU   Write Job Delay CMD Count(<300ms)   Write Job Delay CMD Count(300-499ms)   "
    "Write Job Delay CMD Count(500-999ms)   Write Job Delay CMD Count(1000ms-)\n"};

// Reaches the table through the descriptor's member pointer and prints its time columns;
// luExDelays uses the same rows.
int luExTimes(FILE *f, const PerformanceReportData *data, const LuExSection &s) {
    const auto &table = data->*s.table;
    return section(f, rowsOf(table), table.rows, nullptr, s.timeHeader, nullptr,
                   [](Line &l, const LuExRow &r) {
                       numberPrefix(l, r.ctl, r.lu);
                       luExTimeColumns(l, r);
                   });
}

// Reads the same rows as luExTimes for this descriptor, but only flag bits 0x8 to 0x40.
int luExDelays(FILE *f, const PerformanceReportData *data, const LuExSection &s) {
    const auto &table = data->*s.table;
    return section(f, rowsOf(table), table.rows, nullptr, s.delayHeader, nullptr,
                   [](Line &l, const LuExRow &r) {
                       numberPrefix(l, r.ctl, r.lu);
                       luExDelayColumns(l, r);
                   });
}

void stamp(FILE *f, const QVTime &t, const char *end) {
    // Written with fprintf directly, not through Line. The year is offset by 1900 and the month by
    // 1, as struct tm counts them.
    std::fprintf(f, "%4d/%02d/%02d %02d:%02d:%02d%s", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                 t.tm_hour, t.tm_min, t.tm_sec, end);
}

// The two cache-bus tables: three rates of each filled row.
int cachebusTable(FILE *f, const PerformanceReportData *data, const char *header,
                  double CacheBusRow::*a, double CacheBusRow::*b, double CacheBusRow::*c) {
    return section(f, rowsOf(data->cachebus), data->cachebus.rows, nullptr, header, nullptr,
                   [&](Line &l, const CacheBusRow &r) {
                       // Unlike the other tables, a row with bit 0x1 clear prints nothing at all,
                       // not even placeholders or a line end.
                       if ((r.flags & 0x1) == 0) {
                           return;
                       }
                       const double values[] = {r.*a, r.*b, r.*c};
                       l.d(2, 1, r.ctl);
                       // Three "%3d" columns, after 26, 27 and 31 blanks.
                       percentColumns(l, {26, 27, 31}, values, true);
                   });
}

}  // namespace

int performanceOutputAlltime(FILE *f, const PerformanceReportData *data) {
    // The report heading: a number line, then "from - to" on one line.
    std::fprintf(f, "No.%d\n", data->number);
    stamp(f, data->from_time, " - ");
    stamp(f, data->to_time, "\n");
    return 0;
}

int performanceOutputAllPort(FILE *f, const PerformanceReportData *data) {
    // The rate table carries the section title; its statistics table is printed after it without
    // one.
    return section(f, rowsOf(data->port), data->port.rows, "---- Port Information ----\n",
                   "CTL  Port", kRateHeader, [](Line &l, const RateRow &r) {
                       portPrefix(l, r);
                       rateColumns(l, r);
                   });
}

int performanceOutputAllStatPort(FILE *f, const PerformanceReportData *data) {
    // The number of port_stat rows printed is the port rate table's count, clamped to its
    // capacity. The RG, LU, back-end and drive statistics are paired with their rate tables in the
    // same way.
    return section(f, rowsOf(data->port), data->port_stat.rows, nullptr, "CTL  Port       ",
                   kCountHeader, [](Line &l, const CountRow &r) {
                       portPrefix(l, r);
                       countColumns(l, r);
                   });
}

int performanceOutputAllRG(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->rg), data->rg.rows, "---- RG Information ----\n", "CTL    RG",
                   kRateHeader, [](Line &l, const RateRow &r) {
                       numberPrefix(l, r.ctl, r.id);
                       rateColumns(l, r);
                   });
}

int performanceOutputAllStatRG(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->rg), data->rg_stat.rows, nullptr, "CTL    RG       ",
                   kCountHeader, [](Line &l, const CountRow &r) {
                       numberPrefix(l, r.ctl, r.id);
                       countColumns(l, r);
                   });
}

int performanceOutputAllLU(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->lu), data->lu.rows, "---- LU Information ----\n", "CTL    LU",
                   kRateHeader, [](Line &l, const RateRow &r) {
                       numberPrefix(l, r.ctl, r.id);
                       rateColumns(l, r);
                   });
}

int performanceOutputAllStatLU(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->lu), data->lu_stat.rows, nullptr, "CTL    LU       ",
                   kCountHeader, [](Line &l, const CountRow &r) {
                       numberPrefix(l, r.ctl, r.id);
                       countColumns(l, r);
                   });
}

// Each of these twelve entry points differs from the others only in the descriptor it passes and
// in whether it prints times or delays.
int performanceOutputAllLUExRHit(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kReadHit);
}

int performanceOutputAllLUExWHit(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kWriteHit);
}

int performanceOutputAllLUExRMiss(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kReadMiss);
}

int performanceOutputAllLUExWMiss(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kWriteMiss);
}

int performanceOutputAllLUExRJob(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kReadJob);
}

int performanceOutputAllLUExWJob(FILE *f, const PerformanceReportData *data) {
    return luExTimes(f, data, kWriteJob);
}

int performanceOutputAllLUExRHitDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kReadHit);
}

int performanceOutputAllLUExWHitDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kWriteHit);
}

int performanceOutputAllLUExRMissDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kReadMiss);
}

int performanceOutputAllLUExWMissDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kWriteMiss);
}

int performanceOutputAllLUExRJobDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kReadJob);
}

int performanceOutputAllLUExWJobDelayCount(FILE *f, const PerformanceReportData *data) {
    return luExDelays(f, data, kWriteJob);
}

// Both forms take 12 places: 7 blanks plus "%5d", or 9 blanks plus "---".
int performanceOutputAllLUExTagCount(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->lu_tag), data->lu_tag.rows, nullptr, "CTL    LU   ",
                   "Tag Count\n", [](Line &l, const TagCountRow &r) {
                       numberPrefix(l, r.ctl, r.lu);
                       if ((r.flags & 0x1) != 0) {
                           l.d(7, 5, r.tag_count);
                       } else {
                           l.text(9, 3, "---");
                       }
                       l.raw("\n");
                   });
}

int performanceOutputAllBackend(FILE *f, const PerformanceReportData *data) {
    return section(
        f, rowsOf(data->backend), data->backend.rows, "---- Backend Information ----\n",
        "CTL Path Loop        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS)    "
        "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S) Online "
        "Verify Rate(IOPS)\n",
        nullptr, [](Line &l, const BackendRow &r) {
            backendPrefix(l, r);
            deviceRateColumns(l, r);
        });
}

// Path and loop are derived from each statistics row's own index, as in the rate table.
int performanceOutputAllStatBackend(FILE *f, const PerformanceReportData *data) {
    return section(
        f, rowsOf(data->backend), data->backend_stat.rows, nullptr,
        "CTL Path Loop       Read CMD Count      Write CMD Count     Read Trans. Size    "
        "Write Trans. Size Online Verify CMD Count\n",
        nullptr, [](Line &l, const BackendCountRow &r) {
            backendPrefix(l, r);
            deviceCountColumns(l, r);
        });
}

int performanceOutputAllDrive(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->drive), data->drive.rows, "---- Drive Information ----\n",
                   "CTL Unit HDU        IO Rate(IOPS)      Read Rate(IOPS)     Write Rate(IOPS)    "
                   "Trans. Rate(MB/S) Read Trans. Rate(MB/S) Write Trans. Rate(MB/S) Online "
                   "Verify Rate(IOPS)\n",
                   nullptr, [](Line &l, const DriveRow &r) {
                       drivePrefix(l, r);
                       deviceRateColumns(l, r);
                   });
}

int performanceOutputAllStatDrive(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->drive), data->drive_stat.rows, nullptr,
                   "CTL Unit HDU       Read CMD Count      Write CMD Count     Read Trans. Size    "
                   "Write Trans. Size Online Verify CMD Count\n",
                   nullptr, [](Line &l, const DriveCountRow &r) {
                       drivePrefix(l, r);
                       deviceCountColumns(l, r);
                   });
}

int performanceOutputAllDriveOpr(FILE *f, const PerformanceReportData *data) {
    // Bit 0x1 of the report decides for the whole table. The header tail and each row's extra
    // column follow the same flag, so the header and the rows always agree.
    const bool unload = (data->unload_time_shown & 0x1) != 0;
    return section(
        f, rowsOf(data->drive_opr), data->drive_opr.rows, "---- Drive Operate Information ----\n",
        "CTL Unit HDU Operating Rate(%)  Tag Count", unload ? "  Unload Time(min.)\n" : "\n",
        [unload](Line &l, const DriveOprRow &r) {
            drivePrefix(l, r);
            // "               %3d        %3d"; the tag count as %d prints.
            l.d(15, 3, percent(r.operating_rate));
            // max_tag_count is converted to int before it is printed.
            l.d(8, 3, static_cast<int>(r.max_tag_count));
            if (unload) {
                if ((r.flags & 0x1) != 0) {
                    // The value form takes 9 + 10 = 19 places, and the placeholder 14 + 5 = 19.
                    l.u(9, 10, r.unload_time);
                } else {
                    l.text(14, 5, "-----");
                }
            }
            l.raw("\n");
        });
}

int performanceOutputAllCache(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->cache), data->cache.rows, "---- Cache Information ----\n",
                   "CTL Write Pending Rate(%)\n", nullptr, [](Line &l, const CacheRow &r) {
                       // The write pending rate is printed for every row; this table reads no row
                       // flag.
                       const double values[] = {r.write_pending_rate};
                       l.d(2, 1, r.ctl);
                       percentColumns(l, {19}, values, true);
                   });
}

int performanceOutputAllCache2(FILE *f, const PerformanceReportData *data) {
    return section(
        f, rowsOf(data->cache_queue), data->cache_queue.rows, nullptr,
        "CTL Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage Rate(%) "
        "Total Queue Usage Rate(%)\n",
        nullptr, [](Line &l, const CacheQueueRow &r) {
            const double values[] = {r.clean_usage_rate, r.middle_usage_rate, r.physical_usage_rate,
                                     r.total_usage_rate};
            l.d(2, 1, r.ctl);
            // Bit 0x1 of each row decides between its four rates and four "---".
            percentColumns(l, {23, 24, 26, 23}, values, (r.flags & 0x1) != 0);
        });
}

int performanceOutputAllCachePartition(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->cache_partition), data->cache_partition.rows, nullptr,
                   "CTL Partition Write Pending Rate(%)\n", nullptr,
                   [](Line &l, const CachePartitionRow &r) {
                       const double values[] = {r.write_pending_rate};
                       l.d(2, 1, r.ctl);
                       // Partition number as "%2d" after 8 blanks, placed before the rate.
                       l.d(8, 2, r.partition);
                       percentColumns(l, {19}, values, (r.flags & 0x1) != 0);
                   });
}

int performanceOutputAllCachePartition2(FILE *f, const PerformanceReportData *data) {
    return section(
        f, rowsOf(data->cache_partition), data->cache_partition.rows, nullptr,
        "CTL Partition Clean Queue Usage Rate(%) Middle Queue Usage Rate(%) Physical Queue Usage "
        "Rate(%)\n",
        nullptr, [](Line &l, const CachePartitionRow &r) {
            const double values[] = {r.clean_usage_rate, r.middle_usage_rate,
                                     r.physical_usage_rate};
            l.d(2, 1, r.ctl);
            l.d(8, 2, r.partition);
            percentColumns(l, {23, 24, 26}, values, (r.flags & 0x1) != 0);
        });
}

int performanceOutputAllProcessor(FILE *f, const PerformanceReportData *data) {
    // As with the unload time, one report flag shapes both the header and every row.
    const bool stop = (data->hostio_stop_time_shown & 0x1) != 0;
    return section(f, rowsOf(data->processor), data->processor.rows,
                   "---- Processor Information ----\n", "CTL Usage(%)",
                   stop ? "  Host I/O Stop Time(microsec.)\n" : "\n",
                   [stop](Line &l, const ProcessorRow &r) {
                       l.d(2, 1, r.ctl);
                       l.d(6, 3, percent(r.usage_rate));
                       if (stop) {
                           if ((r.flags & 0x1) != 0) {
                               // The value form takes 11 + 20 = 31 places, and the placeholder 26
                               // + 5 = 31.
                               l.u(11, 20, r.hostio_stop_time);
                           } else {
                               l.text(26, 5, "-----");
                           }
                       }
                       l.raw("\n");
                   });
}

// Both cache-bus tables read the same rows and differ only in the three rates chosen through
// member pointers.
int performanceOutputAllCachebus(FILE *f, const PerformanceReportData *data) {
    return cachebusTable(f, data,
                         "CTL Host-Cache Bus Usage Rate(%) Drive-Cache Bus Usage Rate(%) "
                         "Processor-Cache Bus Usage Rate(%)\n",
                         &CacheBusRow::host_usage_rate, &CacheBusRow::drive_usage_rate,
                         &CacheBusRow::cpu_usage_rate);
}

int performanceOutputAllCachebus2(FILE *f, const PerformanceReportData *data) {
    return cachebusTable(f, data,
                         "CTL Cache(DRR) Bus Usage Rate(%)        Dual Bus Usage Rate(%)           "
                         "Total Bus Usage Rate(%)\n",
                         &CacheBusRow::drr_usage_rate, &CacheBusRow::dual_usage_rate,
                         &CacheBusRow::total_usage_rate);
}

// The control and transfer tables share one column layout. Their header prefixes differ by one
// trailing blank, which lines each header up with its own column titles.
int performanceOutputAllVUPort_Control(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_port_control), data->vu_port_control.rows, nullptr,
                   "CTL  Port  ",
                   "CTL CMD IO Rate(IOPS)  CTL CMD Trans. Rate(KB/S)        CTL CMD Count  CTL "
                   "CMD Trans. Size(KB)  CTL CMD Time(microsec.)  CTL CMD Max Time(microsec.)\n",
                   [](Line &l, const VURow &r) {
                       portPrefix(l, r);
                       vuColumns(l, r);
                   });
}

int performanceOutputAllVUPort_Transfer(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_port_transfer), data->vu_port_transfer.rows, nullptr,
                   "CTL  Port ",
                   "Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count Data "
                   "CMD Trans. Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n",
                   [](Line &l, const VURow &r) {
                       portPrefix(l, r);
                       vuColumns(l, r);
                   });
}

// A single column, flag bit 0x1, printed as "%20u" after 3 blanks.
int performanceOutputAllVUPort_Error(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_port_error), data->vu_port_error.rows, nullptr,
                   "CTL  Port    ", "Timeout Error Count\n", [](Line &l, const VUErrorRow &r) {
                       portPrefix(l, r);
                       num(l, r.flags, 0x1, 3, r.timeout_error_count);
                       l.raw("\n");
                   });
}

// The LU rows use the numeric prefix instead of the port character.
int performanceOutputAllVULU(FILE *f, const PerformanceReportData *data) {
    return section(f, rowsOf(data->vu_lu), data->vu_lu.rows, nullptr, "CTL    LU ",
                   "Data CMD IO Rate(IOPS) Data CMD Trans. Rate(MB/S)       Data CMD Count Data "
                   "CMD Trans. Size(MB) Data CMD Time(microsec.) Data CMD Max Time(microsec.)\n",
                   [](Line &l, const VURow &r) {
                       numberPrefix(l, r.ctl, r.id);
                       vuColumns(l, r);
                   });
}
