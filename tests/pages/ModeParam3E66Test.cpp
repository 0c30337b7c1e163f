// Page 3E/66, RAID-group area information (QV700): group number, area count
// and LU maximum capacity, then 8-byte area records from 16.
#include "pages/ModeParam3E66.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/VolumePageSupport.h"
#include "tests/support/PageChecks.h"

using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E66>;
constexpr ModePageFactory kFactory = modePageFactory<&ModeParam3E66::createModeParam3E66>;

// Each layout ends exactly at its last area record: 16 header bytes plus 8 per record. For QV700,
// lastArea 4097 puts the record at 16 + 8 x 4097 = 32792, ending at 32800, the size. A record
// holds a 2-byte unsigned LUN (FF FF reads 65535) and a 4-byte size at record offset 4. The header
// reads 255, 2 and 0x80000001, the last as a negative int.
TEST(ModeParam3E66, AreasOfEveryLayout) {
    struct Case {
        const char *model;
        const std::type_info &type;
        int size;
        int lastArea;  // 2 x L + 1
    };
    const Case cases[] = {
        {"QV700", typeid(ModeParam3E66QV700), 32800, 4097},
        {"QV700H", typeid(ModeParam3E66QV700H), 65568, 8193},
        {"QV700S", typeid(ModeParam3E66QV700S), 8224, 1025},
        {"QV700XS", typeid(ModeParam3E66QV700S), 8224, 1025},
    };
    for (const Case &c : cases) {
        const int lastAt = 16 + 8 * c.lastArea;
        auto page = volpage::make<ModeParam3E66>(
            kFactory,
            volpage::subpageBody(0x66, c.size,
                                 {
                                     {8, hex("FF 00 00 02 80 00 00 01")},
                                     {16, hex("00 07 00 00 00 01 00 00")},
                                     {24, hex("FF FF 00 00 00 00 00 03")},  // a free area of size 3
                                     {lastAt, hex("01 02 00 00 FF FF FF FF")},
                                 }),
            c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        // The last record's size FF FF FF FF reads -1, the same value as a read past the table.
        const int last = c.lastArea;
        pagetest::expectAll(
            *page,
            std::vector<Check>{
                {PAGE_GET(getSize()), c.size},
                {PAGE_GET(getRGNumber()), 255},
                {PAGE_GET(getUsedAreaCount()), 2},
                {PAGE_GET(getLUMaxCapa()), static_cast<int>(0x80000001u)},
                {PAGE_GET(getLUN(0)), 7},
                {PAGE_GET(getAreaSize(0)), 0x10000},
                {PAGE_GET(getLUN(1)), 65535},
                {PAGE_GET(getAreaSize(1)), 3},
                {"last LUN", [last](const ModeParam3E66 &p) { return p.getLUN(last); }, 0x0102},
                {"last size", [last](const ModeParam3E66 &p) { return p.getAreaSize(last); }, -1},
                {"past the table", [last](const ModeParam3E66 &p) { return p.getLUN(last + 1); },
                 -1},
            },
            c.model);
    }
}

// QV700XS shares the S class with QV700S.
TEST(ModeParam3E66, OnlyQV700UnitsOfKnownDeviceTypesHaveAClass) {
    volpage::expectChoice(kFactory, 0x66,
                          {
                              {"QV700", typeid(ModeParam3E66QV700)},
                              {"QV700H", typeid(ModeParam3E66QV700H)},
                              {"QV700S", typeid(ModeParam3E66QV700S)},
                              {"QV700XS", typeid(ModeParam3E66QV700S)},
                          });
}

}  // namespace
