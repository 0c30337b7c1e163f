// The format-progress converters of the LU API, run against the
// simulator on synthetic pages: one QV600 LU (3E/07 with 3E/16 or 3E/86),
// every QV600 LU (3E/07) and every RE500 LU (3E/07, 3E/2B in 128-LU mode).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/Unit.h"
#include "features/volumes/FormatStatusConverter.h"
#include "tests/volumes/LogicalUnitPages.h"

namespace {

using namespace lutest;
using lutest::Bytes;  // not the library's ::Bytes
namespace variants = testsupport::volumes;

// Fixture with no members; the tests build a Unit with checkedUnit and run a converter through
// modeSense.
class FormatStatusConverterTest : public testsupport::VolumeArrayTest {};

// One string per entry, so a failed comparison shows status, percent and sense together.
std::string describe(const LuFormatStatus &s) {
    char b[100];
    std::snprintf(b, sizeof b, "status %d percent %d key %d code 0x%X", s.status, s.percent,
                  s.err_code_sense_key, s.err_code_sense_code);
    return b;
}

// Braced in LuFormatStatus member order: status, percent, sense key, sense code.
LuFormatStatus st(int status, int percent, int key = 0, int code = 0) {
    return {status, percent, key, code};
}

// ---------------------------------------------------------------------------
// One QV600 LU

TEST_F(FormatStatusConverterTest, SingleLuByFormatStatusAndCondition) {
    struct Case {
        const char *status;  // LU 7's 3E/07 entry: status, 0, progress
        int condition;       // LU 7's condition in the LU table
        int rc;
        int result;
    };
    // Status 1 wins over the condition: condition 1 still gives 99, and progress 0 still gives 1.
    // Otherwise, with status 0, 5 or 6, conditions 0 and 3 give 100. Condition 1 gives
    // QV_ERR_LU_UNDEFINED, conditions 2, 4 and 5 give 0 with rc 0, and conditions 6 and 15 give
    // QV_ERR_FORMAT_NOT_COMPLETED. Statuses 2, 3 and 7 are not completed whatever the condition.
    const Case cases[] = {
        {"01 00 00 01", 0, 0, 1},
        {"01 00 80 00", 0, 0, 50},
        {"01 00 FF FF", 1, 0, 99},
        {"01 00 00 00", 0, 0, 1},
        {"00", 0, 0, 100},
        {"00", 3, 0, 100},
        {"05", 0, 0, 100},
        {"06", 3, 0, 100},
        {"00", 1, QV_ERR_LU_UNDEFINED, 0},
        {"06", 1, QV_ERR_LU_UNDEFINED, 0},
        {"00", 2, 0, 0},
        {"05", 4, 0, 0},
        {"00", 5, 0, 0},
        {"00", 6, QV_ERR_FORMAT_NOT_COMPLETED, 0},
        {"00", 15, QV_ERR_FORMAT_NOT_COMPLETED, 0},
        {"02", 0, QV_ERR_FORMAT_NOT_COMPLETED, 0},
        {"03", 0, QV_ERR_FORMAT_NOT_COMPLETED, 0},
        {"07", 0, QV_ERR_FORMAT_NOT_COMPLETED, 0},
    };
    startVariant(kQV600New);
    // One unit serves every case; both pages are replaced before each conversion.
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    for (const Case &c : cases) {
        // The sizes in these tests are 8 bytes plus 20 per LU: 10248 for 512 LUs, 40968 for 2048,
        // 1288 for 64 and 2568 for 128.
        putPage(kVendorPage, vendorBody(0x07, 10248, {{statusEntry(7), hex(c.status)}}), 0x07);
        putPage(kVendorPage,
                emptyTable(0x16, 16400, false,
                           {{qvEntry(7) + 3, be(static_cast<unsigned>(0x30 | c.condition), 1)}}),
                0x16);
        // Seeded with -5 so an unwritten result is visible.
        int result = -5;
        std::unique_ptr<LuFormatSingleStatusConverter> conv(
            LuFormatSingleStatusConverter::create(unit.get(), 7, &result));
        EXPECT_EQ(unit->modeSense(conv.get(), -1), c.rc) << c.status << " / " << c.condition;
        EXPECT_EQ(result, c.result) << c.status << " / " << c.condition;
    }
}

// LU 2000 lies beyond the QV600's 512. The QV600H takes its condition from table 0x86, read in
// split parts, and never from 0x16. Status 0 with condition 3 gives 100.
TEST_F(FormatStatusConverterTest, SingleLuOnQV600HReadsTheLuTable86) {
    writeLanConf(kSplitReads);
    startVariant(kQV600HNew);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    putPage(kVendorPage, vendorBody(0x07, 40968, {{statusEntry(2000), hex("00")}}), 0x07);
    putPage(kVendorPage,
            longTable(emptyTable(0x86, 65552, false, {{qvEntry(2000) + 3, hex("03")}})), 0x86);
    int result = -5;
    std::unique_ptr<LuFormatSingleStatusConverter> conv(
        LuFormatSingleStatusConverter::create(unit.get(), 2000, &result));
    EXPECT_EQ(unit->modeSense(conv.get(), -1), 0);
    EXPECT_EQ(result, 100);
    EXPECT_EQ(readCdbs(kVendorPage, 0x16).size(), 0u);
    EXPECT_FALSE(readCdbs(kVendorPage, 0x86).empty());
}

// ---------------------------------------------------------------------------
// Every LU

// LU entries: 0 (0), 1 (1, 1), 2 (2, sense key 4, code 0x0C02), 3 (3), 4 (4),
// 5 (5), 6 (6), 7 (7, progress 0x8000), 8 (1, 65,535). The rest: status 0.
Bytes everyLuPage(int subpage, std::size_t size) {
    return vendorBody(
        subpage, size,
        {{statusEntry(1), hex("01 00 00 01")},
         {statusEntry(2), hex("02 00 00 00 70 00 04 00 00 00 00 0A 00 00 00 00 0C 02")},
         {statusEntry(3), hex("03")},
         {statusEntry(4), hex("04")},
         {statusEntry(5), hex("05")},
         {statusEntry(6), hex("06")},
         {statusEntry(7), hex("07 00 80 00")},
         {statusEntry(8), hex("01 00 FF FF")}});
}

// Checks the listed head, then (0, 100) up to lus and all zeros up to QV_FORMAT_LU_MAX, over the
// 0x5A fill.
void expectEveryLu(const LuFormatStatusList &got, const std::vector<LuFormatStatus> &head, int lus,
                   const char *label) {
    for (int n = 0; n < QV_FORMAT_LU_MAX; ++n) {
        const LuFormatStatus w = n < static_cast<int>(head.size())
                                     ? head[static_cast<std::size_t>(n)]
                                     : (n < lus ? st(0, 100) : st(0, 0));
        ASSERT_EQ(describe(got.lu[n]), describe(w)) << label << " LU " << n;
    }
}

// On the QV600, status 5 comes back as (0, 0) and status 6 as (0, 100). Status 7 keeps percent 0
// even though its progress is 0x8000, and 0xFFFF gives 99.
TEST_F(FormatStatusConverterTest, QV600ListReportsStatusesFiveAndSixAsZero) {
    startVariant(kQV600New);
    std::unique_ptr<Unit> unit = checkedUnit();
    ASSERT_NE(unit, nullptr);
    putPage(kVendorPage, everyLuPage(0x07, 10248), 0x07);
    auto list = std::make_unique<LuFormatStatusList>();
    std::memset(list.get(), 0x5A, sizeof *list);
    std::unique_ptr<LuFormatStatusListConverter> conv(
        LuFormatStatusListConverter::create(unit.get(), list.get()));
    EXPECT_EQ(unit->modeSense(conv.get(), -1), 0);
    expectEveryLu(*list,
                  {st(0, 100), st(1, 1), st(2, -1, 4, 0x0C02), st(3, -1), st(4, -1), st(0, 0),
                   st(0, 100), st(7, 0), st(1, 99)},
                  512, "QV600");
}

// The RE500 keeps statuses 5 and 6 as they are, with percent 0. It reads 0x07 for 64 LUs and 0x2B
// in 128-LU mode, each in a single read.
TEST_F(FormatStatusConverterTest, RE500ListFrom07Or2B) {
    struct Case {
        const testsupport::VolumeVariant *variant;
        int subpage;
        std::size_t size;
        int lus;
    };
    const Case cases[] = {{&variants::kRE500, 0x07, 1288, 64},
                          {&variants::kRE500LU128, 0x2B, 2568, 128}};
    for (const Case &c : cases) {
        startVariant(*c.variant);
        std::unique_ptr<Unit> unit = checkedUnit();
        ASSERT_NE(unit, nullptr);
        putPage(kVendorPage, everyLuPage(c.subpage, c.size), c.subpage);
        auto list = std::make_unique<LuFormatStatusList>();
        std::memset(list.get(), 0x5A, sizeof *list);
        // Built directly with the subpage to read, where the QV600 converters come from create
        // factories.
        LuFormatStatusConverter conv(unit.get(), c.subpage, list.get());
        EXPECT_EQ(unit->modeSense(&conv, -1), 0) << c.variant->label;
        expectEveryLu(*list,
                      {st(0, 100), st(1, 1), st(2, -1, 4, 0x0C02), st(3, -1), st(4, -1), st(5, 0),
                       st(6, 0), st(7, 0), st(1, 99)},
                      c.lus, c.variant->label);
        EXPECT_EQ(readCdbs(kVendorPage, c.subpage).size(), 1u) << c.variant->label;
    }
}

}  // namespace
