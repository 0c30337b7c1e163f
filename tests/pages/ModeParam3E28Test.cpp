// Pages 3E/28 and 3E/29, the target-ID mappings: the mapping bytes at the
// corners of their areas, the mode and flag bits, the 3E/29 checksum and the
// subpages the 3E/29 factory also serves.
#include "pages/ModeParam3E28.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "pages/ModeParam3E29.h"
#include "sim/ArraySim.h"
#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;
using subpagetest::Outcome;

namespace {

using Check28 = pagetest::Check<ModeParam3E28>;
using Set28 = std::function<int(ModeParam3E28 &)>;

// Every 3E/28 page here is built under the RE500 revision. The dispatch test at the end checks
// that other revisions give the same class.
std::unique_ptr<ModeParam3E28> make28(const std::vector<unsigned char> &b) {
    return std::unique_ptr<ModeParam3E28>(
        ModeParam3E28::createModeParam3E28(group2(b), subpagetest::kRE500));
}

TEST(ModeParam3E28, MappingBytesAndModeBits) {
    // Byte 6 is 0x80, the FD backup bit, and byte 7 is 0x02, the mapping-table bits. The mapping
    // area starts at 8, so byte 8 holds mapping (0, 0, 0, 0) = 0x11.
    auto page = make28(body(8208, {{0, hex("3E 20 0D 28 00 00 80 02 11")},
                                   {8 + 4096 + 2048 + 128 * 3 + 5, hex("22")},
                                   {8199, hex("33")}}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E28));
    // A mapping index is a × 4096 + b × 2048 + c × 128 + d, so (1, 1, 15, 127) is 4096 + 2048 +
    // 1920 + 127 = 8191, stored at 8 + 8191 = 8199. (2, 0, 0, 8) would be 8208, one past the body,
    // and INT_MAX or INT_MIN also give -1. Byte 7's 0x02 reads table 0 as 1 and table 1 as 0.
    expectAll(*page, std::vector<Check28>{
                         {PAGE_GET(getSize()), 8208},
                         {PAGE_GET(getLUMappingIndex(1, 1, 15, 127)), 8191},
                         {PAGE_GET(getLUMappingInfo(0, 0, 0, 0)), 0x11},
                         {PAGE_GET(getLUMappingInfo(1, 1, 3, 5)), 0x22},
                         {PAGE_GET(getLUMappingInfo(1, 1, 15, 127)), 0x33},
                         {PAGE_GET(getLUMappingInfo(2, 0, 0, 7)), 0},  // 8,207: the last byte
                         {PAGE_GET(getLUMappingInfo(2, 0, 0, 8)), -1},
                         {PAGE_GET(getLUMappingInfo(INT_MAX, 0, 0, 0)), -1},
                         {PAGE_GET(getLUMappingInfo(INT_MIN, 0, 0, 0)), -1},
                         {PAGE_GET(getLUMapping(0)), 1},
                         {PAGE_GET(getLUMapping(1)), 0},
                     });
    // (0, 1, 2, 3) is 2048 + 256 + 3 bytes from 8, and only the low byte FF of 0x1FF is stored.
    expectSetter<ModeParam3E28>(
        *page, Set28([](auto &p) { return p.setLUMappingInfo(0, 1, 2, 3, 0x1FF); }), 0,
        {{8 + 2048 + 256 + 3, hex("FF")}}, "mapping byte");
    // Table 1 is bit 0 of byte 7, so 02 becomes 03.
    expectSetter<ModeParam3E28>(*page, Set28([](auto &p) { return p.setLUMapping(1, 3); }), 0,
                                {{7, hex("03")}}, "table 1: bit 0 takes bit 0 of the value");
    // The expected 01 means this call starts from the 03 the call before left. Table 0 is bit 1
    // and takes bit 0 of the value, which is 0 for 2.
    expectSetter<ModeParam3E28>(*page, Set28([](auto &p) { return p.setLUMapping(0, 2); }), 0,
                                {{7, hex("01")}}, "table 0: bit 1 cleared (bit 0 of 2 is 0)");
    // FD backup takes bit 7 of the value, so 1 clears the 0x80 in byte 6 and 0xFF sets it again.
    expectSetter<ModeParam3E28>(*page, Set28([](auto &p) { return p.setFDBackup(1); }), 0,
                                {{6, hex("00")}}, "FD backup takes bit 7");
    expectSetter<ModeParam3E28>(*page, Set28([](auto &p) { return p.setFDBackup(0xFF); }), 0,
                                {{6, hex("80")}}, "FD backup set");
}

TEST(ModeParam3E28, ControllerModeBits) {
    // The controller mode lives in bits 2 and 3 of byte 7. Mode 1 sets 0x08 and mode 2 sets 0x04,
    // each keeping the other bit as it was, while modes 0, 3 and -1 clear both. The remaining bits
    // stay as they were, as F3 to FB shows.
    struct Case {
        const char *before;
        int mode;
        const char *after;
    } cases[] = {
        {"04", 1, "0C"}, {"0C", 0, "00"}, {"08", 2, "0C"},  {"F3", 1, "FB"},
        {"F7", 2, "F7"}, {"FF", 3, "F3"}, {"0C", -1, "00"},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh page, so its before byte is the only value at 7.
        auto page = make28(body(8208, {{0, hex("3E 20 0D 28 00 00 00")}, {7, hex(c.before)}}));
        EXPECT_EQ(page->setCtrlMode(c.mode), 0);
        EXPECT_EQ(page->getBody()->get(7), hex(c.after)[0]) << c.before << " mode " << c.mode;
    }
    // A 7-byte body has no byte 7, so the mode and table getters and setters all return -1.
    auto shortPage = make28(body(7, {{0, hex("3E 00 04 28")}}));
    EXPECT_EQ(shortPage->setCtrlMode(1), -1);
    EXPECT_EQ(shortPage->getLUMapping(0), -1);
    EXPECT_EQ(shortPage->setLUMapping(0, 1), -1);
}

using Check29 = pagetest::Check<ModeParam3E29>;
using Set29 = std::function<int(ModeParam3E29 &)>;

// Port areas are 1056 bytes apart. Port 0 has its configuration at 24, its target bitmap at 36,
// one LU byte per target from 40, and mapping bytes for LUNs 0 to 63 from 56, 64 per target. Port
// 1 repeats this from 1080, so (1, 2, 7) is 1112 + 128 + 7.
std::vector<unsigned char> page29() {
    return body(4548, {{0, hex("3E 11 C1 29 00 00 00 00 40")},
                       {24, hex("80")},                 // port 0 configuration
                       {36, hex("00 05")},              // port 0 target bitmap
                       {40, hex("10 11")},              // LUs of targets 0 and 1 on port 0
                       {119, hex("3F")},                // (0, 0, 63)
                       {1080, hex("81")},               // port 1 configuration
                       {1092, hex("80 01")},            // port 1 target bitmap
                       {1111, hex("1F")},               // LU of target 15 on port 1
                       {1112 + 64 * 2 + 7, hex("27")},  // (1, 2, 7)
                       {2168, hex("40")},               // (0, 0, 64)
                       {4215, hex("7F")}});             // (1, 15, 127)
}

std::unique_ptr<ModeParam3E29> make29(const std::vector<unsigned char> &b) {
    return std::unique_ptr<ModeParam3E29>(
        ModeParam3E29::createModeParam3E29(group2(b), subpagetest::kRE500));
}

TEST(ModeParam3E29, MappingAreasAndPortValues) {
    auto page = make29(page29());
    ASSERT_NE(page, nullptr);
    // LUNs 64 and up live in a second area of 1024 bytes per port from 2168, 64 per target. (1,
    // 15, 127) is 2168 + 1024 + 15 × 64 + 63 = 4215, and LUN 128 would be 4216, still inside the
    // body and read as 0. Port 2 gives -1.
    expectAll(*page, std::vector<Check29>{
                         {PAGE_GET(getSize()), 4548},
                         {PAGE_GET(getConfig()), 0x40},
                         {PAGE_GET(getPortConfig(0)), 0x80},
                         {PAGE_GET(getPortConfig(1)), 0x81},
                         {PAGE_GET(getTIDBitmap(0)), 5},
                         {PAGE_GET(getTIDBitmap(1)), 0x8001},
                         {PAGE_GET(getLUN(0, 0)), 0x10},
                         {PAGE_GET(getLUN(0, 1)), 0x11},
                         {PAGE_GET(getLUN(1, 15)), 0x1F},
                         {PAGE_GET(getPortTLIndex(0, 0, 63)), 119},
                         {PAGE_GET(getPortTLIndex(0, 0, 64)), 2168},
                         {PAGE_GET(getPortTLIndex(1, 15, 127)), 4215},
                         {PAGE_GET(getPortTL(0, 0, 63)), 0x3F},
                         {PAGE_GET(getPortTL(0, 0, 64)), 0x40},
                         {PAGE_GET(getPortTL(1, 2, 7)), 0x27},
                         {PAGE_GET(getPortTL(1, 15, 127)), 0x7F},
                         {PAGE_GET(getPortTL(1, 15, 128)), 0},  // 4,216: reserved, inside
                         {PAGE_GET(getPortTL(2, 15, 127)), -1},
                         {PAGE_GET(getPortTL(0, INT_MAX, 0)), -1},
                         {PAGE_GET(isCheckSum()), 0},
                     });
    // Port 1's second area starts at 2168 + 1024 = 3192, and target 0, LUN 64 is its first byte.
    expectSetter<ModeParam3E29>(*page, Set29([](auto &p) { return p.setPortTL(1, 0, 64, 9); }), 0,
                                {{3192, hex("09")}}, "mapping, LUN 64 of port 1");
    // Target 0 of port 1 is at 1096, and only the low byte 23 of 0x123 is kept.
    expectSetter<ModeParam3E29>(*page, Set29([](auto &p) { return p.setLUN(1, 0, 0x123); }), 0,
                                {{1096, hex("23")}}, "target LU");
    // The bitmap is the two bytes at 1092. It takes the low 16 bits 0x2345 of 0x12345, high byte
    // first.
    expectSetter<ModeParam3E29>(*page, Set29([](auto &p) { return p.setTIDBitmap(1, 0x12345); }), 0,
                                {{1092, hex("23 45")}}, "target bitmap, low 16 bits");
    // The nonzero value 3 leaves byte 7 at 0x40, with no other bit set.
    expectSetter<ModeParam3E29>(*page, Set29([](auto &p) { return p.setCheckOnly(3); }), 0,
                                {{7, hex("40")}}, "check only: bit 6 only");
}

TEST(ModeParam3E29, ChecksumFlagsAndSum) {
    // isCheckSum is the top three bits of byte 7, that is byte >> 5. So 0x20 gives 1, 0xE0 gives
    // 7, and 0x1F, with only low bits set, gives 0.
    struct Case {
        const char *byte7;
        int isCheckSum;
    } cases[] = {{"00", 0}, {"20", 1}, {"40", 2}, {"E0", 7}, {"1F", 0}};
    for (const Case &c : cases) {
        std::vector<unsigned char> b = page29();
        b[7] = hex(c.byte7)[0];
        EXPECT_EQ(make29(b)->isCheckSum(), c.isCheckSum) << c.byte7;
    }
    // Without a byte 7 the flag reads -1.
    EXPECT_EQ(make29(body(7, {{0, hex("3E 00 04 29")}}))->isCheckSum(), -1);

    auto page = make29(page29());
    // The sum covers bytes 8 to 4543, 4544 − 8 = 4536 of them. It sits in the two bytes at 4544,
    // which end the 4548-byte body.
    EXPECT_EQ(page->getSumOffset(), 4544);
    EXPECT_EQ(page->getSumStart(), 8);
    EXPECT_EQ(page->getSumLength(), 4536);
    // A nonzero argument sets bit 5, 0x20, and zero clears it.
    page->setCheckSumEnable(3);
    EXPECT_EQ(page->getBody()->get(7), 0x20);
    page->setCheckSumEnable(0);
    EXPECT_EQ(page->getBody()->get(7), 0x00);

    // setSum stores the sum of bytes 8 to 4,543 at 4,544 and sets the enable
    // bit; the simulator's own implementation of the algorithm is the oracle.
    EXPECT_EQ(page->setSum(), 0);
    // The body is copied into an arraysim::Bytes so the simulator's pageChecksum can sum the same
    // bytes, 4536 of them from 8.
    arraysim::Bytes bodyBytes(page->getBody()->getBytes(),
                              page->getBody()->getBytes() + page->getBody()->getLength());
    const int expected = arraysim::pageChecksum(bodyBytes, 8, 4536);
    // pageChecksum must give a nonnegative sum before it is compared with the stored short.
    ASSERT_GE(expected, 0);
    EXPECT_EQ(page->getBody()->getShort(4544), expected);
    EXPECT_EQ(page->getBody()->get(7), 0x20);
    EXPECT_EQ(page->isCheckSum(), 1);

    // A received page is not verified: a wrong sum with the bit set passes.
    std::vector<unsigned char> wrong = page29();
    // The enable bit is set, and ~expected >> 8 flips each bit of the correct sum's high byte, so
    // byte 4544 cannot match that sum.
    wrong[7] = 0x20;
    wrong[4544] = static_cast<unsigned char>(~expected >> 8);
    EXPECT_EQ(make29(wrong)->checkSum(), 1);
}

TEST(ModeParam3E29, DispatchMakesItForSubpages29To2D) {
    // Subpages 29, 2A, 2C and 2D all come back from getModeParam2 as ModeParam3E29. Subpage 2B,
    // checked next, does not.
    for (int sub : {0x29, 0x2A, 0x2C, 0x2D}) {
        Bytes *raw = group2(body(16, {{0, {0x3E, 0x00, 0x0D, static_cast<unsigned char>(sub)}}}));
        std::unique_ptr<ModeParam> page(
            ModeParam::getModeParam2(raw, const_cast<char *>(subpagetest::kRE500), nullptr));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E29)) << sub;
    }
    Bytes *raw = group2(body(16, {{0, hex("3E 00 0D 2B")}}));
    std::unique_ptr<ModeParam> other(
        ModeParam::getModeParam2(raw, const_cast<char *>(subpagetest::kRE500), nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(pagetest::dynType(*other), typeid(ModeParam3E29));
    // For VU350, QV700 and the empty revision, each of the two factories returns its single class.
    for (const char *rev : {subpagetest::kVU350, subpagetest::kQV700, ""}) {
        subpagetest::expectChoices([](Bytes *r, const char *v,
                                      Unit *) { return ModeParam3E28::createModeParam3E28(r, v); },
                                   0x28, {{rev, -1, 0, Outcome::Page, &typeid(ModeParam3E28)}});
        subpagetest::expectChoices([](Bytes *r, const char *v,
                                      Unit *) { return ModeParam3E29::createModeParam3E29(r, v); },
                                   0x29, {{rev, -1, 0, Outcome::Page, &typeid(ModeParam3E29)}});
    }
}

}  // namespace
