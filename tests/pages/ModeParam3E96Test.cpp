// Page 3E/96, LU migration pairs (QV700): 32-byte pair records from 16.
#include "pages/ModeParam3E96.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E96>;
// One factory, built from createModeParam3E96, serves both tests.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E96::createModeParam3E96>;

TEST(ModeParam3E96, PairsOfEveryLayout) {
    // Each layout pairs a model string with the class it must yield and the body size. The 16
    // header bytes plus 32-byte records give 1,024, 2,048 and 256 pairs.
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
    };
    const Case cases[] = {
        {"QV700", typeid(ModeParam3E96QV700), 32784},
        {"QV700H", typeid(ModeParam3E96QV700H), 65552},
        {"QV700S", typeid(ModeParam3E96QV700S), 8208},
    };
    for (const Case &c : cases) {
        // The last pair starts 32 bytes before the end, so its error factor at +18 is the page's
        // last two bytes.
        const int lastAt = c.size - 32;
        auto page = volpage::make<ModeParam3E96>(
            kFactory,
            volpage::subpageBody(
                0x96, c.size,
                {
                    // Pair 2 at 80: 80-99.
                    {80, hex("01 03 7E 00 00 00 00 00 01 F4 05 00 02 0C 0A 00 03 32 12 34")},
                    {lastAt, hex("01")},
                    {lastAt + 18, hex("AB CD")},
                }),
            c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // For 32,784 bytes, (32,784 − 16) / 32 − 1 = 1,023, the index of the last pair.
        const int last = (c.size - 16) / 32 - 1;
        // Pair 2 starts at 16 + 2 × 32 = 80. Valid, pace and owner are at +0 to +2, Pvol LUN at +8
        // and Rg at +10, Svol LUN at +12 and Rg at +14. Status and percent are at +16 and +17, and
        // the error factor at +18; the LUNs and error factor are big-endian. Index last + 1 starts
        // at the page's end and reads -1.
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getPairValid(2)), 1},
                {PAGE_GET(getCopyingPace(2)), 3},
                {PAGE_GET(getOwnerID(2)), 0x7E},
                {PAGE_GET(getPvolLUN(2)), 500},
                {PAGE_GET(getPvolRgNum(2)), 5},
                {PAGE_GET(getSvolLUN(2)), 0x020C},
                {PAGE_GET(getSvolRgNum(2)), 0x0A},
                {PAGE_GET(getLuMigrationStatus(2)), 3},
                {PAGE_GET(getPercent(2)), 0x32},
                {PAGE_GET(getErrorFactor(2)), 0x1234},
                {"last valid", [last](const ModeParam3E96 &p) { return p.getPairValid(last); }, 1},
                {"last error", [last](const ModeParam3E96 &p) { return p.getErrorFactor(last); },
                 0xABCD},
                {"past the table",
                 [last](const ModeParam3E96 &p) { return p.getPairValid(last + 1); }, -1},
            },
            c.model);
    }
}

TEST(ModeParam3E96, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    // Both QV700S and QV700XS units are expected to yield ModeParam3E96QV700S.
    volpage::expectChoice(kFactory, 0x96,
                          {
                              {"QV700", typeid(ModeParam3E96QV700)},
                              {"QV700H", typeid(ModeParam3E96QV700H)},
                              {"QV700S", typeid(ModeParam3E96QV700S)},
                              {"QV700XS", typeid(ModeParam3E96QV700S)},
                          });
}

}  // namespace
