// Page 3E/4C, parity-correction status: 8-byte records per LU from body
// offset 16 (RE500, QV600) or 20 (QV700).
#include "pages/ModeParam3E4C.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E4C>;
// Pages come from this factory; each case checks both the class it picks and where that class
// finds its records.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E4C::createModeParam3E4C>;

// Records 0, 3 and the last one of the layout filled.
std::vector<unsigned char> fixture(int size, int table, int lastLu) {
    // Each 8-byte record holds a status byte, a percent byte and a big-endian waiting number, and
    // record 3 sits at table + 24. Record 0 reads 1, 0x32, 0; record 3 reads 2, 0x4B, 0x0102; the
    // last reads 7, 0x63, 0xFFFE.
    return volpage::subpageBody(0x4C, size,
                                {
                                    {table, hex("01 32 00 00")},
                                    {table + 24, hex("02 4B 01 02")},
                                    {table + 8 * lastLu, hex("07 63 FF FE")},
                                });
}

TEST(ModeParam3E4C, RecordsOfEveryLayout) {
    // lastLu is (size - table) / 8 - 1, the last record that fits: RE500 gives (1040 - 16) / 8 - 1
    // = 127, QV700S gives (4116 - 20) / 8 - 1 = 511.
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
        int table;
        int lastLu;
    };
    const Case cases[] = {
        {"RE500", typeid(ModeParam3E4CQV500), 1040, 16, 127},
        {"QV600", typeid(ModeParam3E4CQV600), 4112, 16, 511},
        {"QV600H", typeid(ModeParam3E4CQV600H), 16400, 16, 2047},  // record 2,047 at 16,392
        {"QV700", typeid(ModeParam3E4CQV700), 16404, 20, 2047},
        {"QV700H", typeid(ModeParam3E4CQV700H), 32788, 20, 4095},
        {"QV700S", typeid(ModeParam3E4CQV700S), 4116, 20, 511},  // record 511 at 4,108
    };
    for (const Case &c : cases) {
        auto page =
            volpage::make<ModeParam3E4C>(kFactory, fixture(c.size, c.table, c.lastLu), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        // The class the factory picks for each model name must match the one in the table.
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // Copied out so the lambdas below can capture a plain int.
        const int last = c.lastLu;
        // The non-zero values in the last record prove its offset for each layout; one index
        // further lies past the body and reads -1.
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getCorrectionStatus(0)), 1},
                {PAGE_GET(getCorrectPercent(0)), 0x32},
                {PAGE_GET(getCorrectWaitingNo(0)), 0},
                {PAGE_GET(getCorrectionStatus(3)), 2},
                {PAGE_GET(getCorrectPercent(3)), 0x4B},
                {PAGE_GET(getCorrectWaitingNo(3)), 0x0102},
                {"last record",
                 [last](const ModeParam3E4C &p) { return p.getCorrectionStatus(last); }, 7},
                {"last percent",
                 [last](const ModeParam3E4C &p) { return p.getCorrectPercent(last); }, 0x63},
                {"last waiting",
                 [last](const ModeParam3E4C &p) { return p.getCorrectWaitingNo(last); }, 0xFFFE},
                {"past the table",
                 [last](const ModeParam3E4C &p) { return p.getCorrectionStatus(last + 1); }, -1},
            },
            c.model);
    }
}

// The QV700 table starts at 20, so LU 3's record is at 20 + 3 * 8 = 44 and its waiting number at
// 44 + 2 = 46.
TEST(ModeParam3E4C, QV700WaitingNumberOfLu3IsBytes46And47) {
    auto page = volpage::make<ModeParam3E4C>(
        kFactory, volpage::subpageBody(0x4C, 16404, {{46, hex("12 34")}}), "QV700");
    ASSERT_NE(page, nullptr);
    // 0x1234 is read big-endian from bytes 46 and 47.
    EXPECT_EQ(page->getCorrectWaitingNo(3), 0x1234);
}

TEST(ModeParam3E4C, FactoryByTheUnitsModelAndDeviceType) {
    // RE500 maps to the class named QV500, QV600S shares QV600 and QV700XS shares QV700S.
    volpage::expectChoice(kFactory, 0x4C,
                          {
                              {"RE500", typeid(ModeParam3E4CQV500)},
                              {"QV600", typeid(ModeParam3E4CQV600)},
                              {"QV600S", typeid(ModeParam3E4CQV600)},
                              {"QV600H", typeid(ModeParam3E4CQV600H)},
                              {"QV700", typeid(ModeParam3E4CQV700)},
                              {"QV700H", typeid(ModeParam3E4CQV700H)},
                              {"QV700S", typeid(ModeParam3E4CQV700S)},
                              {"QV700XS", typeid(ModeParam3E4CQV700S)},
                          });
}

}  // namespace
