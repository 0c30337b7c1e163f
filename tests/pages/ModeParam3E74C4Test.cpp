// Pages 3E/74 and 3E/C4, the NAS logical units (QV700): 16-bit host LU
// numbers per NNC (and LU group on 3E/74), 65,535 read as -1 and written for
// -1, the write-only selectors, and the NNC statuses of 3E/C4.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pages/ModeParam3E74.h"
#include "pages/ModeParam3EC4.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::hex;

namespace {

// Short alias for PAGE_GET in the check tables.
#define ACC PAGE_GET

// ---- 3E/74 ----

using P74 = ModeParam3E74;
constexpr ModePageFactory k74 = modePageFactory<&P74::createModeParam3E74>;

// Host LU numbers are 16-bit entries from 32: NNC n, LU group g and slot s sit at 32 + 1,024 n +
// 512 g + 2 s, e.g. (3, 1, 255) at 32 + 3,072 + 512 + 510 = 4,126; system LU minimum sizes are
// words from 4,160.
std::vector<unsigned char> nasLUs() {
    return adminpage::subpageBody(0x74, 8192,
                                  {
                                      {16, hex("01 02")},
                                      {32, hex("00 05")},    // NNC 0, system LU slot 0
                                      {1568, hex("01 23")},  // NNC 1, user LU slot 0
                                      {1570, hex("FF FF")},  // NNC 1, user LU slot 1
                                      {4126, hex("0F FE")},  // NNC 3, user LU slot 255
                                      {4160, hex("00 10 00 00")},
                                      {4164, hex("FF FF FF FF")},
                                  });
}

TEST(ModeParam3E74, ReadsHostLUs) {
    auto page = adminpage::make<P74>(k74, nasLUs(), "QV700H");
    ASSERT_NE(page, nullptr);
    // getHluIndex leaves out the 32-byte start: (1, 1, 0) is 1,024 + 512 = 1,536 and lies at body
    // byte 1,568.
    pagetest::expectAll<P74>(*page, {
                                        {ACC(getSize()), 8192},
                                        {ACC(getHlu(0, 0, 0)), 5},
                                        {ACC(getHlu(1, 1, 0)), 0x123},    // bytes 1,568-1,569
                                        {ACC(getHlu(1, 1, 1)), -1},       // 0xFFFF: none
                                        {ACC(getHlu(3, 1, 255)), 0xFFE},  // bytes 4,126-4,127
                                        {ACC(getHlu(0, 1, 0)), 0},
                                        {ACC(getSystemLUMinSize(0)), 0x100000},
                                        {ACC(getSystemLUMinSize(1)), -1},  // a 32-bit all-ones word
                                        {ACC(getHluIndex(3, 1, 255)), 4094},
                                        {ACC(getHluIndex(1, 1, 0)), 1536},
                                    });
}

TEST(ModeParam3E74, SettersChangeExactlyTheirBytes) {
    // setHlu stores only the low 16 bits, so 0x10203 becomes 02 03, and -1 is written as FF FF;
    // (2, 0, 7) lands at 32 + 2,048 + 14 = 2,094, while (7, 1, 255) would start at 8,222, past the
    // 8,192-byte body, and returns -1 without a change.
    pagetest::expectSetters<P74>(
        [] { return adminpage::make<P74>(k74, nasLUs(), "QV700"); },
        {
            {"setHostGroup", [](P74 &p) { return p.setHostGroup(0); }, 0, {{16, hex("00")}}},
            {"setNNC", [](P74 &p) { return p.setNNC(3); }, 0, {{17, hex("03")}}},
            {"setHlu(1, 1, 0, -1)",
             [](P74 &p) { return p.setHlu(1, 1, 0, -1); },
             0,
             {{1568, hex("FF FF")}}},
            {"setHlu(3, 1, 255) low 16 bits",
             [](P74 &p) { return p.setHlu(3, 1, 255, 0x10203); },
             0,
             {{4126, hex("02 03")}}},
            {"setHlu(2, 0, 7)",
             [](P74 &p) { return p.setHlu(2, 0, 7, 9); },
             0,
             {{2094, hex("00 09")}}},
            {"setHlu(7, 1, 255) beyond the body",
             [](P74 &p) { return p.setHlu(7, 1, 255, 1); },
             -1,
             {}},
        });
    // Every QV700-family model gets ModeParam3E74QV700.
    adminpage::expectChoice(k74, 0x74, adminpage::everyQV700(typeid(ModeParam3E74QV700)));
}

// ---- 3E/C4 ----

using PC4 = ModeParam3EC4;
constexpr ModePageFactory kC4 = modePageFactory<&PC4::createModeParam3EC4>;

std::vector<unsigned char> versionUp() {
    // Mode byte at 8, NNC mask at 16, one status byte per NNC from 20, and host LUs of 2 bytes
    // from 32 with 1,024 bytes per NNC.
    return adminpage::subpageBody(0xC4, 8192,
                                  {
                                      {8, hex("01")},
                                      {16, hex("0F")},
                                      {20, hex("00 01 02 FF")},
                                      {32, hex("00 07 FF FF")},        // NNC 0, slots 0 and 1
                                      {32 + 3072 + 20, hex("01 00")},  // NNC 3, slot 10
                                  });
}

// Status 255 of NNC 3 at byte 23 reads -1, as an FFFF host LU does.
TEST(ModeParam3EC4, ReadsStatusesAndHostLUs) {
    auto page = adminpage::make<PC4>(kC4, versionUp(), "QV700");
    ASSERT_NE(page, nullptr);
    // getHluIndex(3, 10) is 3,072 + 20 = 3,092, again counted from byte 32, so the setter below
    // writes at 3,124.
    pagetest::expectAll<PC4>(*page, {
                                        {ACC(getSize()), 8192},
                                        {ACC(getNNCStatus(0)), 0},
                                        {ACC(getNNCStatus(2)), 2},   // byte 22
                                        {ACC(getNNCStatus(3)), -1},  // 255: none
                                        {ACC(getHlu(0, 0)), 7},
                                        {ACC(getHlu(0, 1)), -1},
                                        {ACC(getHlu(3, 10)), 0x100},
                                        {ACC(getHluIndex(3, 10)), 3092},
                                    });
    // setHlu(3, 10, -1) writes FF FF over the sensed 01 00, and slot 1 of NNC 0 is at 34.
    pagetest::expectSetters<PC4>(
        [] { return adminpage::make<PC4>(kC4, versionUp(), "QV700"); },
        {
            {"setMode", [](PC4 &p) { return p.setMode(2); }, 0, {{8, hex("02")}}},
            {"setNNC mask", [](PC4 &p) { return p.setNNC(0x05); }, 0, {{16, hex("05")}}},
            {"setHlu(3, 10, -1)",
             [](PC4 &p) { return p.setHlu(3, 10, -1); },
             0,
             {{3124, hex("FF FF")}}},
            {"setHlu(0, 1, 0x1234)",
             [](PC4 &p) { return p.setHlu(0, 1, 0x1234); },
             0,
             {{34, hex("12 34")}}},
        });
    // Every QV700-family model gets ModeParam3EC4QV700.
    adminpage::expectChoice(kC4, 0xC4, adminpage::everyQV700(typeid(ModeParam3EC4QV700)));
}

}  // namespace
