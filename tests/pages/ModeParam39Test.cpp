// Page 39 per layout: each flag is checked against its (byte, bit) from the
// table of the page, with every other flag of a different position reading 0.
#include "pages/ModeParam39.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::group1;
using pagetest::hex;

namespace {

// One flag getter of the page and the position its layout gives that flag.
struct Flag {
    const char *name;
    std::function<int(const ModeParam39 &)> get;
    int offset;  // body offset of its byte; -1: not a flag of the layout (reads 0)
    // Bit within that byte, with 0 as the least significant.
    int bit;
};

// Expands to the stringized call and a const getter lambda, the first two fields of a Flag.
#define FLAG(call) #call, [](const ModeParam39 &p) { return p.call; }

std::unique_ptr<ModeParam39> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam39>(ModeParam39::createModeParam39(group1(b), rev));
}

// Sets each flag's bit alone and checks the whole table on the page.
void checkLayout(const char *revision, const std::vector<Flag> &flags) {
    // Builds one page per positioned flag with only that bit set, then reads every flag of the
    // table from it.
    for (const Flag &set : flags) {
        // A flag missing from the layout has no byte to set; the inner loop still reads it and
        // expects 0.
        if (set.offset < 0) {
            continue;
        }
        // A 16-byte body with page code 0x39 and length 0x0E; every byte from 2 on starts at zero.
        std::vector<unsigned char> b = body(16, {{0, hex("39 0E")}});
        b[set.offset] = static_cast<unsigned char>(1 << set.bit);
        auto page = make(b, revision);
        for (const Flag &f : flags) {
            // Only a flag at the same byte and bit expects 1. Flags sharing a position both read
            // 1, as Battery and Drive do at byte 5, bit 0 on QV700.
            int expected = (f.offset >= 0 && f.offset == set.offset && f.bit == set.bit) ? 1 : 0;
            EXPECT_EQ(f.get(*page), expected)
                << revision << ": " << set.name << " set, " << f.name << " read";
        }
    }
}

// Flags at the same position in every layout; each test appends them to its table.
std::vector<Flag> common() {
    return {
        {FLAG(getWarning1()), 2, 6},
        {FLAG(getAC()), 3, 2},
        {FLAG(getDrive()), 5, 0},
    };
}

TEST(ModeParam39, BaseLayoutOnZI400AndRE500) {
    std::vector<Flag> flags = {
        {FLAG(getCache()), 2, 0},     {FLAG(getSATASpareDrive()), 2, 1},
        {FLAG(getSATADrive()), 2, 2}, {FLAG(getSEnc()), 2, 3},
        {FLAG(getBattery()), 3, 0},   {FLAG(getPS()), 3, 1},
        {FLAG(getBK()), 3, 3},        {FLAG(getFan()), 3, 4},
        {FLAG(getUPS()), 4, 0},       {FLAG(getLoop()), 4, 1},
        {FLAG(getRvrfSrc()), 4, 2},   {FLAG(getSpareDrive()), 5, 1},
        {FLAG(getDrive400()), 5, 2},  {FLAG(getEnclosure()), 5, 3},
        {FLAG(getWarning2()), 5, 6},  {FLAG(getSFP()), -1, 0},  // not in this layout
        {FLAG(getNNC()), -1, 0},
    };
    for (const Flag &f : common()) {
        flags.push_back(f);
    }
    // The ZI400 and RE500 tables differ only in the controller flag: byte 2, bit 7 on 0410/A, and
    // byte 5, bit 7 on 0510/A and 0652/B.
    std::vector<Flag> zi400 = flags;
    zi400.push_back({FLAG(getCTL()), 2, 7});
    checkLayout("0410/A", zi400);
    std::vector<Flag> re500 = flags;
    re500.push_back({FLAG(getCTL()), 5, 7});
    checkLayout("0510/A", re500);
    checkLayout("0652/B", re500);
}

TEST(ModeParam39, QV700Layout) {
    // QV700 moves most flags two bytes later (Cache from 2 to 4, Battery from 3 to 5, UPS from 4
    // to 6, SpareDrive from 5 to 7). It adds SFP and NNC at byte 4, bits 4 and 5, while the common
    // flags keep their bytes.
    std::vector<Flag> flags = {
        {FLAG(getCache()), 4, 0},      {FLAG(getSATASpareDrive()), 4, 1},
        {FLAG(getSATADrive()), 4, 2},  {FLAG(getSEnc()), 4, 3},
        {FLAG(getSFP()), 4, 4},        {FLAG(getNNC()), 4, 5},
        {FLAG(getCTL()), 7, 7},        {FLAG(getBattery()), 5, 0},
        {FLAG(getPS()), 5, 1},         {FLAG(getBK()), 5, 3},
        {FLAG(getFan()), 5, 4},        {FLAG(getUPS()), 6, 0},
        {FLAG(getLoop()), 6, 1},       {FLAG(getRvrfSrc()), 6, 2},
        {FLAG(getSpareDrive()), 7, 1}, {FLAG(getDrive400()), 7, 2},
        {FLAG(getEnclosure()), 7, 3},  {FLAG(getWarning2()), 7, 6},
    };
    for (const Flag &f : common()) {
        flags.push_back(f);
    }
    checkLayout("0712/A01", flags);
}

TEST(ModeParam39, ControllerFlagAndQV700Flags) {
    // Controller flag: byte 2 below RE500, byte 5 from RE500 on.
    auto zi = make(body(16, {{0, hex("39 0E 80 00 00 00")}}), "0410/A");
    auto re = make(body(16, {{0, hex("39 0E 80 00 00 00")}}), "0510/A");
    EXPECT_EQ(zi->getCTL(), 1);
    EXPECT_EQ(re->getCTL(), 0);
    auto qv = make(body(16, {{0, hex("39 0E 00 00 30 00 00 00")}}), "0712/A01");
    EXPECT_EQ(dynType(*qv), typeid(ModeParam39QV700));
    EXPECT_EQ(qv->getSFP(), 1);
    EXPECT_EQ(qv->getNNC(), 1);
    EXPECT_EQ(qv->getCache(), 0);
    // With every flag byte at 0xFF, 0652/B still builds the base class, and its getters return 1
    // rather than the byte masked to the flag's bit.
    auto all = make(body(16, {{0, hex("39 0E FF FF FF FF FF FF")}}), "0652/B");
    EXPECT_EQ(dynType(*all), typeid(ModeParam39));
    EXPECT_EQ(all->getSpareDrive(), 1);  // 0 or 1, never the masked byte
    EXPECT_EQ(all->getDrive400(), 1);
    EXPECT_EQ(all->getSize(), 16);
    EXPECT_EQ(all->getPageCode(), 0x39);
}

TEST(ModeParam39, FlagsOutsideTheBodyReadMinusOne) {
    // A 3-byte body holds only byte 2: Cache reads 1 and flags at byte 3 or later read -1. SFP,
    // which this layout lacks, reads 0 rather than -1.
    auto page = make(body(3, {{0, hex("39 01 01")}}), "0652/B");
    EXPECT_EQ(page->getCache(), 1);
    EXPECT_EQ(page->getBattery(), -1);
    EXPECT_EQ(page->getCTL(), -1);
    EXPECT_EQ(page->getSFP(), 0);  // not a field of this layout
}

}  // namespace
