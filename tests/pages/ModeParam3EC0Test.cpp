// Page 3E/C0, asynchronous Korrith pairs (QV700): 96-byte records from 8;
// the synchronisation time in BCD, the year with 2000 added.
#include "pages/ModeParam3EC0.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::ascii;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3EC0>;
using TextCheck = pagetest::TextCheck<ModeParam3EC0>;
// This is the compile-time factory for createModeParam3EC0 that every test here uses.
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3EC0::createModeParam3EC0>;

// Record 1 at 96 (fields from 104).
std::vector<unsigned char> fixture(int size) {
    // Records start at 8 and are 96 bytes long, so when (size - 8) is a multiple of 96 the last
    // record starts at size - 96. Its status byte, set to 06, is the first byte of that record.
    const int last = size - 96;
    return volpage::subpageBody(
        0xC0, size,
        {
            {104, hex("04 00 00 00 01 0F 02 03")},  // 104-111
            {116, ascii("SER12345")},
            {168, hex("07 02 28 13 45 09 0D 64 00 01 00 00 37")},  // 168-180
            {184, hex("00 00 20 00")},
            {last, hex("06")},
        });
}

TEST(ModeParam3EC0, RecordsOfEveryLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
    };
    const Case cases[] = {
        {"QV700", typeid(ModeParam3EC0QV700), 196616},
        {"QV700H", typeid(ModeParam3EC0QV700H), 393224},
        {"QV700S", typeid(ModeParam3EC0QV700S), 49160},
    };
    for (const Case &c : cases) {
        auto page = volpage::make<ModeParam3EC0>(kFactory, fixture(c.size), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // For example, 49,160 gives (49,152 / 96) - 1 = 511. The next index, 512, lies past the
        // table and reads -1.
        const int last = (c.size - 8) / 96 - 1;
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getPairStatus(1)), 4},
                {PAGE_GET(getPairAttr(1)), 1},
                {PAGE_GET(getCtgNum(1)), 0x0F},
                {PAGE_GET(getRemoteLu(1)), 0x0203},
                {PAGE_GET(getSyncTimeYear(1)), 2007},
                {PAGE_GET(getSyncTimeMonth(1)), 2},
                {PAGE_GET(getSyncTimeDay(1)), 28},
                {PAGE_GET(getSyncTimeHour(1)), 13},
                {PAGE_GET(getSyncTimeMinute(1)), 45},
                {PAGE_GET(getSyncTimeSecond(1)), 9},
                {PAGE_GET(getMemberValid(1)), 0x0D},
                {PAGE_GET(getSyncRate(1)), 100},
                {PAGE_GET(getDiffCapacity(1)), 0x00010000},
                {PAGE_GET(getDiffRate(1)), 0x37},
                {PAGE_GET(getLUsize(1)), 0x2000},
                {"last status", [last](const ModeParam3EC0 &p) { return p.getPairStatus(last); },
                 6},
                {"year past the table",
                 [last](const ModeParam3EC0 &p) { return p.getSyncTimeYear(last + 1); }, -1},
            },
            c.model);
        pagetest::expectTexts(
            *page, std::vector<TextCheck>{{PAGE_TEXT(getRemoteSerial(1, buf)), 0, "SER12345"}},
            c.model);
    }
    // 0x07 is the BCD for 7.
    EXPECT_EQ(ModeParam3EC0::bcdToInt(0x07), 7);
}

TEST(ModeParam3EC0, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    // QV700XS pages are built with the QV700S class.
    volpage::expectChoice(kFactory, 0xC0,
                          {
                              {"QV700", typeid(ModeParam3EC0QV700)},
                              {"QV700H", typeid(ModeParam3EC0QV700H)},
                              {"QV700S", typeid(ModeParam3EC0QV700S)},
                              {"QV700XS", typeid(ModeParam3EC0QV700S)},
                          });
}

}  // namespace
