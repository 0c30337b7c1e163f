// Page 3E/6C, the prefetch tuning (QV700): page-wide settings at 8-17 and a
// 16-byte record per LU from 52; the three classes differ by their number of
// LU records (2,048, 4,096 and 512).
#include "pages/ModeParam3E6C.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::hex;

namespace {

using Page = ModeParam3E6C;
constexpr ModePageFactory kFactory = modePageFactory<&Page::createModeParam3E6C>;
#define ACC PAGE_GET

// A body of size bytes with the page-wide fields, LU 0 and LU 511.
std::vector<unsigned char> fixture(int size) {
    // Byte 8 holds the default mode in its low four bits (A5 has 5 there), and bytes 12-17 hold
    // six one-byte page-wide settings. LU n has a 16-byte record at 52 + 16n: the base prefetch
    // size at +0 and the fixed size at +2, both 2-byte big-endian, then one-byte stream read +4,
    // stream write +5, next mode +6 and standard +7. LU 511 thus starts at 52 + 8176 = 8228.
    return adminpage::subpageBody(0x6C, size,
                                  {
                                      {8, hex("A5")},
                                      {12, hex("01 02 03 04 05 06")},
                                      {52, hex("01 00 02 00 01 00 02 03")},    // LU 0
                                      {8228, hex("FF FF 12 34 01 01 04 09")},  // LU 511
                                  });
}

// 8244 = 52 + 512 x 16 holds the S layout's 512 records, so LU 512 would start at 8244 and reads
// -1. getIndex(511) is 8176, the record's offset from 52. 2-byte sizes are unsigned: FF FF reads
// 65535.
TEST(ModeParam3E6C, ReadsPageAndLUFields) {
    auto page = adminpage::make<Page>(kFactory, fixture(8244), "QV700S");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 8244},
                                         {ACC(getMultiStreamRead()), 1},
                                         {ACC(getMultiStreamWrite()), 2},
                                         {ACC(getPreCount()), 3},
                                         {ACC(getNextPreMode()), 4},
                                         {ACC(getPreStandard()), 5},
                                         {ACC(getSettingRange()), 6},
                                         {ACC(getBasePreSize(0)), 0x100},
                                         {ACC(getFixPreSize(0)), 0x200},
                                         {ACC(getMultiStreamRead_lu(0)), 1},
                                         {ACC(getMultiStreamWrite_lu(0)), 0},
                                         {ACC(getNextPreMode_lu(0)), 2},
                                         {ACC(getPreStandard_lu(0)), 3},
                                         {ACC(getBasePreSize(511)), 0xFFFF},
                                         {ACC(getFixPreSize(511)), 0x1234},
                                         {ACC(getNextPreMode_lu(511)), 4},
                                         {ACC(getPreStandard_lu(511)), 9},  // byte 8,235
                                         {ACC(getBasePreSize(512)), -1},    // past the S layout
                                         {ACC(getIndex(511)), 8176},
                                     });
}

// Setters keep the value's low bits. setDefaultMode changes only bits 0-3 of byte 8: A5 with 1
// gives A1, and with 0x1F gives AF. One-byte setters store the low byte (0x101 gives 01), and
// 2-byte ones the low 16 bits (0x12345 gives 23 45). LU 1's record starts at 68, so its one-byte
// fields are at 72-75.
TEST(ModeParam3E6C, SettersChangeExactlyTheirBytes) {
    pagetest::expectSetters<Page>(
        [] { return adminpage::make<Page>(kFactory, fixture(8244), "QV700S"); },
        {
            {"setDefaultMode(1) keeps the upper bits",
             [](Page &p) { return p.setDefaultMode(1); },
             0,
             {{8, hex("A1")}}},
            {"setDefaultMode(0x1F) low four bits",
             [](Page &p) { return p.setDefaultMode(0x1F); },
             0,
             {{8, hex("AF")}}},
            {"setMultiStreamRead",
             [](Page &p) { return p.setMultiStreamRead(0x101); },
             0,
             {{12, hex("01")}}},
            {"setMultiStreamWrite",
             [](Page &p) { return p.setMultiStreamWrite(0); },
             0,
             {{13, hex("00")}}},
            {"setPreCount", [](Page &p) { return p.setPreCount(9); }, 0, {{14, hex("09")}}},
            {"setNextPreMode", [](Page &p) { return p.setNextPreMode(0); }, 0, {{15, hex("00")}}},
            {"setPreStandard", [](Page &p) { return p.setPreStandard(0); }, 0, {{16, hex("00")}}},
            {"setSettingRange", [](Page &p) { return p.setSettingRange(0); }, 0, {{17, hex("00")}}},
            {"setBasePreSize(511) low 16 bits",
             [](Page &p) { return p.setBasePreSize(511, 0x12345); },
             0,
             {{8228, hex("23 45")}}},
            {"setFixPreSize(0)",
             [](Page &p) { return p.setFixPreSize(0, 7); },
             0,
             {{54, hex("00 07")}}},
            {"setMultiStreamRead_lu(1)",
             [](Page &p) { return p.setMultiStreamRead_lu(1, 1); },
             0,
             {{72, hex("01")}}},
            {"setMultiStreamWrite_lu(1)",
             [](Page &p) { return p.setMultiStreamWrite_lu(1, 1); },
             0,
             {{73, hex("01")}}},
            {"setNextPreMode_lu(1)",
             [](Page &p) { return p.setNextPreMode_lu(1, 1); },
             0,
             {{74, hex("01")}}},
            {"setPreStandard_lu(511)",
             [](Page &p) { return p.setPreStandard_lu(511, 0); },
             0,
             {{8235, hex("00")}}},
            {"setPreStandard_lu(512) past the layout",
             [](Page &p) { return p.setPreStandard_lu(512, 0); },
             -1,
             {}},
        });
}

// Record counts are (size - 52) / 16: 2048 for QV700, 4096 for QV700H, and 512 for QV700S and
// QV700XS, which share a class. The last LU fills the final 16 bytes and the next returns -1. Only
// on the S layout is the last LU 511, where the fixture puts 9.
TEST(ModeParam3E6C, LayoutSizeFollowsTheDeviceType) {
    struct Case {
        const char *model;
        int size;
        const std::type_info &type;
    };
    const Case cases[] = {
        {"QV700", 32820, typeid(ModeParam3E6CQV700)},
        {"QV700H", 65588, typeid(ModeParam3E6CQV700H)},
        {"QV700S", 8244, typeid(ModeParam3E6CQV700S)},
        {"QV700XS", 8244, typeid(ModeParam3E6CQV700S)},
    };
    for (const Case &c : cases) {
        auto page = adminpage::make<Page>(kFactory, fixture(c.size), c.model);
        ASSERT_NE(page, nullptr) << c.model;
        EXPECT_EQ(pagetest::dynType(*page), c.type) << c.model;
        EXPECT_EQ(page->getSize(), c.size) << c.model;
        // The last LU record ends the layout (on the S layout it is LU 511 of
        // the fixture); LU 511 reads the same on every layout.
        const int lastLU = (c.size - 52) / 16 - 1;
        EXPECT_EQ(page->getPreStandard_lu(lastLU), lastLU == 511 ? 9 : 0) << c.model;
        EXPECT_EQ(page->getPreStandard_lu(lastLU + 1), -1) << c.model;
        EXPECT_EQ(page->getFixPreSize(511), 0x1234) << c.model;
    }
    std::map<std::string, std::type_index> classes = {
        {"QV700", typeid(ModeParam3E6CQV700)},
        {"QV700H", typeid(ModeParam3E6CQV700H)},
        {"QV700S", typeid(ModeParam3E6CQV700S)},
        {"QV700XS", typeid(ModeParam3E6CQV700S)},
    };
    // The same model-to-class table is checked through expectChoice for subpage 0x6C.
    adminpage::expectChoice(kFactory, 0x6C, classes);
}

}  // namespace
