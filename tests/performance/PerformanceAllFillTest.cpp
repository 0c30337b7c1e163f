// What a performance-all collection fills: one field per part and variant,
// placed at its body offset in the page (body byte 0 = page code), with the
// element's valid and support words; the parts a variant leaves alone stay
// 0. Every page reports every collection kind and the mask asks for all.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/statistics/PerformanceAllConverter.h"
#include "tests/performance/PerformanceFixture.h"

namespace {

using performancetest::Kind;
using performancetest::Page;
using performancetest::QV700Limits;
using performancetest::record;

// Adds nothing to performancetest::PerformanceTest; startModel, serve, record and collect used
// below all come from that base.
class PerformanceAllFillTest : public performancetest::PerformanceTest {};

// Indexes the byIndex array built in the test, so the order kFirst, kCache, kCounters, kVU must
// match pages.first, pages.cache, pages.counters, pages.vu there; kNone marks a row that writes
// nothing to any page, and the placing loop skips it.
enum PageIndex { kNone = -1, kFirst, kCache, kCounters, kVU };

// One expectation row: value is written at offset on the chosen page, a collection runs, then get
// reads the record field back and must give want; when words is set, the element's valid and
// support words must both equal word.
struct Field {
    const char *name;
    int page;            // PageIndex; kNone: nothing placed
    std::size_t offset;  // body offset
    // 1 writes through u8, 2 through u16, any other width through u32; kNone rows carry 0 and are
    // never written.
    int width;           // bytes
    // Cut to width when placed, so a 1-byte row such as tag_count[59] uses 0xAB and a 2-byte row
    // 0xBEEF.
    std::uint32_t value;
    // Widens the field to unsigned int, so 1-, 2- and 4-byte fields all compare straight against
    // want.
    unsigned int (*get)(const PerformanceAll &);
    const unsigned int *(*words)(const PerformanceAll &);  // valid, then support; null: none
    unsigned int word;                                     // both words
    // FILLED and FILLED_ALONE copy value here; LEFT stores 0 and places 0xEE, so a variant that
    // wrongly filled the field would show 0xEE.
    std::uint32_t want;                                    // the field in the record
};

// A captureless lambda, so it converts to the plain function pointer in Field::get; expr is a
// member path such as port[1].write_size.
#define GET(expr) [](const PerformanceAll &r) { return static_cast<unsigned int>(r.expr); }
// Points at elem.valid; the test reads [0] as valid and [1] as support, so elem must name a struct
// whose support word follows valid.
#define WORDS(elem) [](const PerformanceAll &r) -> const unsigned int * { return &r.elem.valid; }
// A null words pointer makes the row check only the field itself.
#define NOWORDS nullptr
// A field filled as placed.
#define FILLED(expr, page, at, width, v, elem, word) \
    { #expr, page, at, width, v, GET(expr), WORDS(elem), word, v }
// For fields outside any element with status words, such as all_cache_size on the cache page.
#define FILLED_ALONE(expr, page, at, width, v) \
    { #expr, page, at, width, v, GET(expr), NOWORDS, 0, v }
// A field the variant leaves 0 (its value placed where the page has one).
#define LEFT(expr, page, at, width) \
    { #expr, page, at, width, 0xEE, GET(expr), NOWORDS, 0, 0 }

// One model and revision: how to start the unit, how large its first page is, and the rows to
// check after one full collection.
struct Variant {
    const char *model;
    // QV700 variants pass "".
    const char *revision;  // QV600 family
    Kind kind;
    // Passed to pagesOf; it grows with the parts the first page carries, e.g. 17904 for "0657/A"
    // against 99840 for "065C/M", which adds the LU extended entries.
    std::size_t firstSize;
    // QV600 variants pass {}; judged by the limits test, the order is drive units, HDUs, ports,
    // paths, loops, RAID groups, LUs, partitions.
    QV700Limits limits;  // QV700 family
    std::vector<Field> fields;
};

// clang-format off
const Variant kQV600Below68 = {"QV600", "0657/A", Kind::QV600, 17904, {}, {
    FILLED(port[1].write_size, kFirst, 68, 4, 0xF0000001, port[1], 63),
    FILLED(lu[1].read_cache, kFirst, 120, 4, 0xF0000002, lu[1], 63),
    FILLED(lu[511].read_count, kFirst, 16432, 4, 0xF0000003, lu[511], 63),
    FILLED(rg[44].write_count, kFirst, 17876, 4, 0xF0000004, rg[44], 63),
    FILLED_ALONE(all_cache_size, kCache, 16, 4, 0xF0000005),
    FILLED_ALONE(used_cache_physical, kCache, 32, 4, 0xF0000006),
    FILLED(backend[3].online_verify_count, kCounters, 376, 4, 0xF0000007, backend[3], 115),
    LEFT(backend[4].read_count, kNone, 0, 0),
    FILLED(drive[14][14].drive_info.write_size, kCounters, 7712, 4, 0xF0000008,
           drive[14][14].drive_info, 115),
    // The QV600 class fills the times, its words stay 0.
    FILLED(processor.drr_interrup_time_l, kCounters, 228, 4, 0xF0000009, processor, 0),
    LEFT(processor.hostio_stop_time_l, kCounters, 244, 4),
    FILLED(drive[3][4].not_opr_time_h, kCounters, 18848, 4, 0xF000000A, drive[3][4], 3),
    FILLED(drive[3][4].tag_count[59], kCounters, 18923, 1, 0xAB, drive[3][4], 3),
    LEFT(drive[3][4].unload_time, kCounters, 18924, 4),
    LEFT(lu_ex[0].valid, kNone, 0, 0),
}};

// Same first page as kQV600Below68, but from "0659/A" the drive tag counts and unload time it left
// 0 are filled, and the drive element's words read 7 instead of 3.
const Variant kQV600From68 = {"QV600", "0659/A", Kind::QV600, 17904, {}, {
    FILLED(drive[3][4].tag_count[0], kCounters, 18864, 1, 0x7F, drive[3][4], 7),
    FILLED(drive[3][4].unload_time, kCounters, 18924, 4, 0xF0000010, drive[3][4], 7),
    FILLED(processor.all_opr_time_h, kCounters, 32, 4, 0xF0000011, processor, 0),
}};

// The QV600Ex class: LU extended sits on the first page, from lu_ex[2] at 18240 to lu_ex[511] at
// 99784, and the processor words become 0x7F where plain QV600 leaves them 0; the delay counts and
// tag count of LU extended stay 0.
const Variant kQV600Ex = {"QV600", "065C/M", Kind::QV600Ex, 99840, {}, {
    FILLED(port[1].read_count, kFirst, 48, 4, 0xF0000021, port[1], 63),
    FILLED(lu[511].write_size, kFirst, 16452, 4, 0xF0000022, lu[511], 63),
    FILLED(rg[44].read_size, kFirst, 17888, 4, 0xF0000023, rg[44], 63),
    FILLED(lu_ex[2].read_hit.command_count, kFirst, 18240, 4, 0xF0000024, lu_ex[2], 63),
    FILLED(lu_ex[2].write_miss.command_max_time_l, kFirst, 18316, 4, 0xF0000025,
           lu_ex[2].write_miss, 7),
    FILLED(lu_ex[511].write_job.command_total_time_h, kFirst, 99784, 4, 0xF0000026,
           lu_ex[511].write_job, 7),
    LEFT(lu_ex[2].write_miss.delay_command_count_upto300, kNone, 0, 0),
    LEFT(lu_ex[2].tag_count, kNone, 0, 0),
    FILLED_ALONE(used_cache_middle, kCache, 28, 4, 0xF0000027),
    FILLED(processor.drr_interrup_time_l, kCounters, 228, 4, 0xF0000028, processor, 0x7F),
    FILLED(processor.hostio_stop_time_h, kCounters, 240, 4, 0xF0000029, processor, 0x7F),
    FILLED(backend[0].read_count, kCounters, 272, 4, 0xF000002A, backend[0], 115),
    FILLED(drive[0][1].drive_info.read_count, kCounters, 560, 4, 0xF000002B,
           drive[0][1].drive_info, 115),
    FILLED(drive[3][4].unload_time, kCounters, 18924, 4, 0xF000002C, drive[3][4], 7),
    LEFT(drive[15][0].drive_info.valid, kNone, 0, 0),
}};

// With 4 ports, LUs start at 16 + 32 × 4 = 144, so lu[2047].read_count sits at 144 + 32 × 2047 =
// 65648; the cache bus, partitions and VU ports stay 0 on this class.
const Variant kQV600H = {"QV600H", "065C/M", Kind::QV600H, 396256, {}, {
    FILLED(port[3].write_cache, kFirst, 124, 4, 0xF0000031, port[3], 63),
    FILLED(lu[2047].read_count, kFirst, 65648, 4, 0xF0000032, lu[2047], 63),
    FILLED(rg[89].write_size, kFirst, 68548, 4, 0xF0000033, rg[89], 63),
    FILLED(lu_ex[0].write_hit.command_count, kFirst, 68596, 4, 0xF0000034, lu_ex[0], 63),
    FILLED(lu_ex[2047].read_job.command_max_time_h, kFirst, 396188, 4, 0xF0000035,
           lu_ex[2047].read_job, 7),
    FILLED(backend[7].online_verify_count, kCounters, 504, 4, 0xF0000036, backend[7], 115),
    FILLED(drive[29][14].drive_info.write_size, kCounters, 14912, 4, 0xF0000037,
           drive[29][14].drive_info, 115),
    FILLED(drive[29][14].unload_time, kCounters, 50924, 4, 0xF0000038, drive[29][14], 7),
    FILLED(processor.hostio_stop_time_l, kCounters, 244, 4, 0xF0000039, processor, 0x7F),
    LEFT(cachebus.valid, kNone, 0, 0),
    LEFT(cachePartition[0].valid, kNone, 0, 0),
    LEFT(vu_port[0].control.valid, kNone, 0, 0),
}};

// QV600H below "x6xA": no LU extended, no host I/O stop time.
const Variant kQV600HBelowA = {"QV600H", "0659/A", Kind::QV600H, 68560, {}, {
    FILLED(lu[2047].read_count, kFirst, 65648, 4, 0xF0000071, lu[2047], 63),
    LEFT(lu_ex[0].write_hit.command_count, kNone, 0, 0),
    FILLED(processor.drr_interrup_time_h, kCounters, 224, 4, 0xF0000072, processor, 63),
    LEFT(processor.hostio_stop_time_l, kCounters, 244, 4),
    FILLED(drive[29][14].unload_time, kCounters, 50924, 4, 0xF0000073, drive[29][14], 7),
}};

// 45 RAID groups, so rg[44] is filled and rg[45] stays 0; cachePartition[15] starts at 48 + 32 ×
// 15 = 528 on the cache page, and its used_cache_physical lies 20 bytes further at 548.
const Variant kQV700 = {"QV700", "", Kind::QV700, 513792, {15, 15, 2, 2, 2, 45, 2048, 16}, {
    FILLED(port[1].read_cache, kFirst, 56, 4, 0xF0000041, port[1], 63),
    FILLED(lu[2047].write_size, kFirst, 65604, 4, 0xF0000042, lu[2047], 63),
    FILLED(rg[44].read_size, kFirst, 67040, 4, 0xF0000043, rg[44], 63),
    LEFT(rg[45].valid, kNone, 0, 0),
    FILLED(lu_ex[1].read_hit.command_total_time_l, kFirst, 67296, 4, 0xF0000044, lu_ex[1], 127),
    FILLED(lu_ex[1].write_job.delay_command_count_ormore1000, kFirst, 67500, 4, 0xF0000045,
           lu_ex[1].write_job, 127),
    FILLED(lu_ex[2047].tag_count, kFirst, 513790, 2, 0xBEEF, lu_ex[2047], 127),
    FILLED_ALONE(used_cache_clean, kCache, 24, 4, 0xF0000046),
    FILLED(cachePartition[15].partition_valid, kCache, 528, 1, 0x01, cachePartition[15], 63),
    FILLED(cachePartition[15].used_cache_physical, kCache, 548, 4, 0xF0000047,
           cachePartition[15], 63),
    FILLED(backend[3].write_size, kCounters, 384, 4, 0xF0000048, backend[3], 115),
    FILLED(drive[14][14].drive_info.online_verify_count, kCounters, 7704, 4, 0xF0000049,
           drive[14][14].drive_info, 115),
    FILLED(processor.all_opr_time_h, kCounters, 32, 4, 0xF000004A, processor, 63),
    LEFT(processor.hostio_stop_time_h, kCounters, 240, 4),
    FILLED(cachebus.dual_cachebus_used_time, kCounters, 50968, 4, 0xF000004B, cachebus, 127),
    FILLED(drive[1][2].unload_time, kCounters, 16364, 4, 0xF000004C, drive[1][2], 7),
    FILLED(vu_port[1].control.command_count, kVU, 96, 4, 0xF000004D, vu_port[1].control, 15),
    FILLED(vu_port[0].data_transfer.command_max_time_l, kVU, 60, 4, 0xF000004E,
           vu_port[0].data_transfer, 15),
    FILLED(vu_port[1].error.timeout_error_count, kVU, 160, 2, 0xCAFE, vu_port[1].error, 1),
    FILLED(vu_lu[2047].command_transfer_block_count, kVU, 65684, 4, 0xF000004F, vu_lu[2047], 15),
}};

// 29 drive units, so drive[28][14] is filled at 528 + 480 × 28 + 32 × 14 + 8 = 14424 and
// drive[29][0] stays 0; 4 paths of 2 loops give backend[7], i.e. path 3, loop 1, at 272 + 64 × 3 +
// 32 + 16 = 512.
const Variant kQV700H = {"QV700H", "", Kind::QV700H, 1027328, {29, 15, 4, 4, 2, 90, 4096, 32}, {
    FILLED(port[3].read_cache, kFirst, 120, 4, 0xF0000051, port[3], 63),
    FILLED(lu[4095].write_size, kFirst, 131204, 4, 0xF0000052, lu[4095], 63),
    FILLED(rg[89].read_size, kFirst, 134080, 4, 0xF0000053, rg[89], 63),
    FILLED(lu_ex[1].write_job.delay_command_count_ormore1000, kFirst, 134572, 4, 0xF0000054,
           lu_ex[1].write_job, 127),
    FILLED(lu_ex[4095].tag_count, kFirst, 1027326, 2, 0x1234, lu_ex[4095], 127),
    FILLED(cachePartition[31].used_cache_physical, kCache, 1060, 4, 0xF0000055,
           cachePartition[31], 63),
    FILLED(backend[7].write_size, kCounters, 512, 4, 0xF0000056, backend[7], 115),
    FILLED(drive[28][14].drive_info.online_verify_count, kCounters, 14424, 4, 0xF0000057,
           drive[28][14].drive_info, 115),
    LEFT(drive[29][0].drive_info.valid, kNone, 0, 0),
    FILLED(vu_port[3].error.timeout_error_count, kVU, 320, 2, 0x0102, vu_port[3].error, 1),
    FILLED(vu_lu[4095].command_transfer_block_count, kVU, 131380, 4, 0xF0000058, vu_lu[4095], 15),
}};

// The smallest limits: each array is filled to the last index the limits allow and left 0 one past
// it, e.g. 512 LUs (lu[511] filled, lu[512] not), 26 RAID groups, 8 partitions and 1 path of 2
// loops, so only backend[0] and backend[1].
const Variant kQV700S = {"QV700S", "", Kind::QV700S, 129184, {7, 15, 2, 1, 2, 26, 512, 8}, {
    FILLED(port[1].read_cache, kFirst, 56, 4, 0xF0000061, port[1], 63),
    FILLED(lu[511].write_size, kFirst, 16452, 4, 0xF0000062, lu[511], 63),
    LEFT(lu[512].valid, kNone, 0, 0),
    FILLED(rg[25].read_size, kFirst, 17280, 4, 0xF0000063, rg[25], 63),
    LEFT(rg[26].valid, kNone, 0, 0),
    FILLED(lu_ex[1].write_job.delay_command_count_ormore1000, kFirst, 17740, 4, 0xF0000064,
           lu_ex[1].write_job, 127),
    FILLED(lu_ex[511].tag_count, kFirst, 129182, 2, 0x00FF, lu_ex[511], 127),
    FILLED(cachePartition[7].used_cache_physical, kCache, 292, 4, 0xF0000065,
           cachePartition[7], 63),
    LEFT(cachePartition[8].valid, kNone, 0, 0),
    FILLED(backend[1].write_size, kCounters, 320, 4, 0xF0000066, backend[1], 115),
    LEFT(backend[2].valid, kNone, 0, 0),
    FILLED(drive[6][14].drive_info.online_verify_count, kCounters, 3864, 4, 0xF0000067,
           drive[6][14].drive_info, 115),
    FILLED(vu_port[1].error.timeout_error_count, kVU, 160, 2, 0x0304, vu_port[1].error, 1),
    FILLED(vu_lu[511].command_transfer_block_count, kVU, 16532, 4, 0xF0000068, vu_lu[511], 15),
}};
// clang-format on

TEST_F(PerformanceAllFillTest, OneFieldPerPartAndVariant) {
    // Each pass starts a fresh model, so nothing served for one variant reaches the next.
    for (const Variant *v : {&kQV600Below68, &kQV600From68, &kQV600Ex, &kQV600H, &kQV600HBelowA,
                             &kQV700, &kQV700H, &kQV700S}) {
        SCOPED_TRACE(std::string(v->model) + " " + v->revision);
        // The final true is the mode the QV700 variants need for their VU page to be read; the
        // QV600 variants have no VU parts to fill.
        startModel(v->kind, v->model, v->revision, v->limits, true);
        performancetest::Pages pages = performancetest::pagesOf(v->kind, v->firstSize);
        Page *byIndex[4] = {&pages.first, &pages.cache, &pages.counters, &pages.vu};
        // Every page's status word gets 0x7F, so each part the variant supports reports as
        // collected.
        for (Page *p : byIndex)
            p->valid(0x7F);
        for (const Field &f : v->fields) {
            if (f.page == kNone)
                continue;
            // Only kFirst to kVU reach here, so byIndex is never indexed with -1.
            Page &p = *byIndex[f.page];
            // The width picks the writer; e.g. kQV700's tag_count goes as 2 bytes at 513790, the
            // last two bytes of its 513792-byte first page.
            if (f.width == 1)
                p.u8(f.offset, static_cast<std::uint8_t>(f.value));
            else if (f.width == 2)
                p.u16(f.offset, static_cast<std::uint16_t>(f.value));
            else
                p.u32(f.offset, f.value);
        }
        // The pages are served only once every row has been placed.
        serve(pages);
        // LEFT rows expect 0, so they rely on this record holding 0 wherever the collection does
        // not write.
        auto r = record();
        // All mask bits set on controller 0, so the outcome of each row depends only on the
        // variant and the page contents.
        ASSERT_EQ(collect(0, 0xFFFFFFFF, r.get()), 0);
        for (const Field &f : v->fields) {
            SCOPED_TRACE(f.name);
            // The hex dump makes a misplaced 0xF0… value easy to match to its row.
            EXPECT_EQ(f.get(*r), f.want) << std::hex << f.get(*r);
            if (f.words != nullptr) {
                // The same word value is expected in valid and in support, e.g. 63 for a port
                // element or 115 for a back end.
                EXPECT_EQ(f.words(*r)[0], f.word) << "valid";
                EXPECT_EQ(f.words(*r)[1], f.word) << "support";
            }
        }
    }
}

// A part whose bit is not in valid is not touched; with only the port bit a
// QV700 collection fills the ports and the VU ports, nothing else.
TEST_F(PerformanceAllFillTest, OnlyTheValidPartsAreFilled) {
    startQV700("QV700", kQV700.limits, true);
    performancetest::Pages pages = performancetest::pagesOf(Kind::QV700, 513792);
    pages.first.valid(0x7F).u32(16, 7).u32(80, 9);
    pages.counters.valid(0x7F).u32(32, 5);
    pages.vu.valid(0x7F).u32(16, 3);
    serve(pages);
    auto r = record(0x5A);
    ASSERT_EQ(collect(0, 0x1, r.get()), 0);
    EXPECT_EQ(r->valid, 0x200001u);
    EXPECT_EQ(r->port[0].read_count, 7u);
    EXPECT_EQ(r->port[0].online_verify_count, 0x5A5A5A5Au);  // never written
    EXPECT_EQ(r->vu_port[0].control.command_count, 3u);
    EXPECT_EQ(r->lu[0].read_count, 0x5A5A5A5Au);
    EXPECT_EQ(r->processor.all_opr_time_h, 0x5A5A5A5Au);
    EXPECT_EQ(r->vu_lu[0].valid, 0x5A5A5A5Au);
}

}  // namespace
