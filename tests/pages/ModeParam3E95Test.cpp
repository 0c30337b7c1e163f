// Page 3E/95, the extended LU mapping of one port: entry positions, "no LU" as
// -1, the read-only port fields, the one-bit control flag, the factory.
#include "pages/ModeParam3E95.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// 16 header bytes, then 256 groups of 256 two-byte entries: 16 + 256 × 512 = 131,088.
constexpr int kSize = 131088;

std::unique_ptr<ModeParam3E95> make(const std::vector<unsigned char> &b, int dev = 0) {
    auto unit = hostpages::unitOf(4, dev);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E95>(
        ModeParam3E95::createModeParam3E95(group2(b), rev, unit.get()));
}

TEST(ModeParam3E95, ReadsThePortFieldsAndEveryEntryAtItsOffset) {
    // Bytes 8-9 hold the host-group count, 13 the security and 14 the mapping mode. Entry (g, n)
    // sits at 16 + 512 × g + 2 × n.
    auto page = make(body(kSize, {{8, hex("01 00")},
                                  {13, hex("A5 01 03")},
                                  {16, hex("00 2A")},         // (0, 0)
                                  {1566, hex("01 02")},       // (3, 7): 16 + 1,536 + 14
                                  {131086, hex("FF FF")}}));  // (255, 255)
    // Security reads back as the whole byte 0xA5. An entry of 0xFFFF reads as -1, the same as an
    // index past the page.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E95>>{
                                   {PAGE_GET(getHGTGMaxCount()), 256},
                                   {PAGE_GET(getSecurity()), 0xA5},  // the byte as stored
                                   {PAGE_GET(getMappingMode()), 1},
                                   {PAGE_GET(getLuMapping(0, 0)), 42},
                                   {PAGE_GET(getLuMapping(3, 7)), 0x102},
                                   {PAGE_GET(getLuMapping(255, 255)), -1},
                                   {PAGE_GET(getLuMapping(256, 0)), -1},  // past the page
                               });
    EXPECT_EQ(page->getSize(), kSize);
}

TEST(ModeParam3E95, SettersWriteOnlyTheirBytes) {
    // Byte 15 holds 0x80 to show what setCtrlFlag does to the rest of the byte.
    auto page = make(body(kSize, {{15, hex("80")}}));
    // setCtrlFlag(3) writes the byte as 0x01: only bit 0 is set, and the 0x80 is not kept.
    expectSetter<ModeParam3E95>(
        *page, [](ModeParam3E95 &p) { return p.setCtrlFlag(3); }, 0, {{15, hex("01")}},
        "control flag 3");
    // 0x1FFFF is cut to its low 16 bits, 0xFFFF, which the next read reports as -1, the no-LU
    // value.
    expectSetter<ModeParam3E95>(
        *page, [](ModeParam3E95 &p) { return p.setLuMapping(3, 7, 0x1FFFF); }, 0,
        {{1566, hex("FF FF")}}, "low 16 bits");
    EXPECT_EQ(page->getLuMapping(3, 7), -1);
    // Entry (255, 255) is the last two bytes of the page.
    expectSetter<ModeParam3E95>(
        *page, [](ModeParam3E95 &p) { return p.setLuMapping(255, 255, 9); }, 0,
        {{131086, hex("00 09")}}, "last entry");
    // Entry (1, 0) would sit at 528, past a 100-byte body, so the setter returns -1 and writes
    // nothing.
    auto shortPage = make(body(100, {}));
    expectSetter<ModeParam3E95>(
        *shortPage, [](ModeParam3E95 &p) { return p.setLuMapping(1, 0, 1); }, -1, {}, "outside");
}

TEST(ModeParam3E95, FactoryServesEveryQV700AndNoOtherModel) {
    // Device types 0, 1 and 3 of unitOf(4, …) get ModeParam3E95QV700. The rows with 3, with 2 and
    // with no unit get nullptr.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E95::createModeParam3E95>, 64,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E95QV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E95QV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, &typeid(ModeParam3E95QV700), false},
            {"QV600", "0652/B", 3, 0, nullptr, true},
            {"RE500", "0510/A", 2, 0, nullptr, true},
            {"no unit", "0712/A01", -1, 0, nullptr, true},
        });
}

}  // namespace
