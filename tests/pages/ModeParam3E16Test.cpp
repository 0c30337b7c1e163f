// Page 3E/16 per layout: fixtures written from the byte tables of the LU list,
// one accessor table per layout, the nibble and mask getters outside the
// body, and the factory's choice per model.
#include "pages/ModeParam3E16.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;
using subpagetest::Outcome;

namespace {

using Check = pagetest::Check<ModeParam3E16>;

// A negative qvType passes a null unit, leaving the revision alone to pick the class.
std::unique_ptr<ModeParam3E16> make(const std::vector<unsigned char> &b, const char *rev,
                                    int qvType = -1, int dev = 0) {
    std::unique_ptr<Unit> unit = qvType < 0 ? nullptr : subpagetest::unitOf(qvType, dev);
    return std::unique_ptr<ModeParam3E16>(
        ModeParam3E16::createModeParam3E16(group2(b), rev, unit.get()));
}

// The older layout has a 16-byte header, one-byte counts at 8 and 9, and 128-byte entries at 16 +
// 128·n. getLocation returns 128·n, counted from byte 16. Within an entry: byte 1 holds the
// current controller in the high nibble and the default in the low one, byte 2 holds parity and
// condition the same way, then group, level, valid and last-LU flag. Capacity is bytes 8..11 and
// staging 12..13.
TEST(ModeParam3E16, OlderLayoutReadsEveryField) {
    // 8,205 bytes: the page size, three short of the 64 entries.
    auto page = make(body(8205,
                          {
                              {0, hex("3E 20 0D 16")},
                              {8, hex("05 3F")},  // 5 LUs, the last one 63
                              // Entry 1 at 144: LU 1, controllers 1/0, parity 2
                              // condition 5, group 7, level 0x80, valid 3, last 1,
                              // capacity 0x10000, staging 0x1234.
                              {144, hex("01 10 25 07 80 03 01 00 00 01 00 00 12 34")},
                              {8092, hex("AB CD")},  // staging size of entry 63
                          }),
                     subpagetest::kRE500);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E16));
    // Entry 63 staging is at 16 + 63·128 + 12 = 8092. Entry 64 would start at 8208, past 8205, so
    // it reads -1. Fields missing from this layout read 0, not -1.
    expectAll(*page, std::vector<Check>{
                         {PAGE_GET(getSize()), 8205},
                         {PAGE_GET(getDefinedLuCount()), 5},
                         {PAGE_GET(getLastDefinedLuNumber()), 63},
                         {PAGE_GET(getLocation(1)), 128},
                         {PAGE_GET(getLuNumber(1)), 1},
                         {PAGE_GET(getCurrentController(1)), 1},
                         {PAGE_GET(getDefaultController(1)), 0},
                         {PAGE_GET(getParityCorrectStatus(1)), 2},
                         {PAGE_GET(getLuCondition(1)), 5},
                         {PAGE_GET(getRgNumber(1)), 7},
                         {PAGE_GET(getRaidLevel(1)), 0x80},
                         {PAGE_GET(getLuValidStatus(1)), 3},
                         {PAGE_GET(getRaidGroupLastLu(1)), 1},
                         {PAGE_GET(getLuCapacity(1)), 0x10000},
                         {PAGE_GET(getStagingSize(1)), 0x1234},
                         {PAGE_GET(getStagingSize(63)), 0xABCD},
                         {PAGE_GET(getLuNumber(0)), 0},
                         // Not fields of this layout.
                         {PAGE_GET(getQuickFormatStatus(1)), 0},
                         {PAGE_GET(getLUType(1)), 0},
                         {PAGE_GET(getPairPartition(1)), 0},
                         // Entry 64 begins past the data.
                         {PAGE_GET(getLuNumber(64)), -1},
                         {PAGE_GET(getLuCapacity(64)), -1},
                     });
}

// The QV600 layout has two-byte counts at 8 and 10 (01F4 = 500) and 32-byte entries, so
// getLocation(2) = 64 and the entry sits at 80. The LU number is two bytes. Byte 6 packs quick
// format in its top two bits (0xC5 & 0xC0 = 0xC0) and valid status in the rest (5). LU type and
// sub code are at +20 and +21. 512 entries fill 16 + 512·32 = 16400.
TEST(ModeParam3E16, QV600LayoutReadsEveryField) {
    auto page = make(body(16400,
                          {
                              {0, hex("3E 40 0D 16")},
                              {8, hex("01 F4 01 F3")},  // 500 LUs, the last 499
                              // Entry 2 at 80: LU 300, controllers 1/0, parity 3
                              // condition 4, group 9, level 5, format 0xC0 valid 5,
                              // last 1, capacity 0xFFFFFFFE, staging 0x40.
                              {80, hex("01 2C 10 34 09 05 C5 01 FF FF FF FE 00 40")},
                              {100, hex("01 02")},    // LU type 1, sub code 2
                              {16368, hex("01 FF")},  // entry 511: LU 511
                          }),
                     subpagetest::kQV600, 3, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E16QV600));
    // Capacity comes back as an int, so the stored 0xFFFFFFFE compares equal to the cast value -2.
    expectAll(*page, std::vector<Check>{
                         {PAGE_GET(getSize()), 16400},
                         {PAGE_GET(getDefinedLuCount()), 500},
                         {PAGE_GET(getLastDefinedLuNumber()), 499},
                         {PAGE_GET(getLocation(2)), 64},
                         {PAGE_GET(getLuNumber(2)), 300},
                         {PAGE_GET(getCurrentController(2)), 1},
                         {PAGE_GET(getDefaultController(2)), 0},
                         {PAGE_GET(getParityCorrectStatus(2)), 3},
                         {PAGE_GET(getLuCondition(2)), 4},
                         {PAGE_GET(getRgNumber(2)), 9},
                         {PAGE_GET(getRaidLevel(2)), 5},
                         {PAGE_GET(getQuickFormatStatus(2)), 0xC0},
                         {PAGE_GET(getLuValidStatus(2)), 5},
                         {PAGE_GET(getRaidGroupLastLu(2)), 1},
                         {PAGE_GET(getLuCapacity(2)), static_cast<int>(0xFFFFFFFEu)},
                         {PAGE_GET(getStagingSize(2)), 0x40},
                         {PAGE_GET(getLUType(2)), 1},
                         {PAGE_GET(getLUTypeSubCode(2)), 2},
                         {PAGE_GET(getLuNumber(511)), 511},
                         // QV700 fields: none on this layout.
                         {PAGE_GET(getStripeSize(2)), 0},
                         {PAGE_GET(getUseCachePartNo(2)), 0},
                     });
}

// The counts at 8 and 9 are single bytes (7 and 6) here, unlike QV600. Entry 5 sits at 16 + 5·32 =
// 176. Its extension at +20 holds LU type, cache partition +21, two-byte stripe +22, use type +24,
// current partition +26 and pair partition +27.
std::vector<unsigned char> qv700Body(int size) {
    return body(size, {
                          {0, hex("3E FF FF 16")},
                          {8, hex("07 06")},   // the one-byte counts of the older layout
                          {16, hex("00 2A")},  // entry 0: LU 42
                          // Entry 5 at 176: LU 5 ... capacity 0x01020304, staging 7,
                          // LU type 1, cache partition 3, stripe 0x100, use type 2,
                          // current partition 4, pair partition none (255).
                          {176, hex("00 05 01 14 02 01 45 00 01 02 03 04 00 07")},
                          {196, hex("01 03 01 00 02 00 04 FF")},
                      });
}

// One fixture is read under three device types. Sizes are 16 + 32·entries for 2048, 4096 and 512
// entries.
TEST(ModeParam3E16, QV700LayoutReadsEveryFieldInEveryClass) {
    struct Case {
        int dev;
        const std::type_info &type;
        int size;
    } cases[] = {
        {0, typeid(ModeParam3E16QV700), 65552},
        {1, typeid(ModeParam3E16QV700H), 131088},
        {2, typeid(ModeParam3E16QV700S), 16400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        auto page = make(qv700Body(c.size), subpagetest::kQV700, 4, c.dev);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), c.type);
        // getLUTypeSubCode gives 0 although byte 197 (+21) holds 3, because on QV700 that byte is
        // the cache partition.
        expectAll(*page, std::vector<Check>{
                             {PAGE_GET(getDefinedLuCount()), 7},
                             {PAGE_GET(getLastDefinedLuNumber()), 6},
                             {PAGE_GET(getLuNumber(0)), 42},
                             {PAGE_GET(getLuNumber(5)), 5},
                             {PAGE_GET(getCurrentController(5)), 0},
                             {PAGE_GET(getDefaultController(5)), 1},
                             {PAGE_GET(getParityCorrectStatus(5)), 1},
                             {PAGE_GET(getLuCondition(5)), 4},
                             {PAGE_GET(getRgNumber(5)), 2},
                             {PAGE_GET(getRaidLevel(5)), 1},
                             {PAGE_GET(getQuickFormatStatus(5)), 0x40},
                             {PAGE_GET(getLuValidStatus(5)), 5},
                             {PAGE_GET(getLuCapacity(5)), 0x01020304},
                             {PAGE_GET(getStagingSize(5)), 7},
                             {PAGE_GET(getLUType(5)), 1},
                             {PAGE_GET(getUseCachePartNo(5)), 3},
                             {PAGE_GET(getStripeSize(5)), 0x100},
                             {PAGE_GET(getLUUseType(5)), 2},
                             {PAGE_GET(getCurrentPartition(5)), 4},
                             {PAGE_GET(getPairPartition(5)), 255},
                             {PAGE_GET(getLUTypeSubCode(5)), 0},  // a QV600 field
                         });
        EXPECT_EQ(page->getSize(), c.size);
    }
}

// Entry 2047 starts at 16 + 2047·32 = 65520. Its pair partition at +27 is 65547, and +31 is 65551,
// the last byte of 65552.
TEST(ModeParam3E16, LastEntryOfTheQV700PageLiesInsideThePageSize) {
    // Entry 2,047 begins at 65,520; its pair partition is byte E + 27, its
    // last reserved byte the last byte of the page size.
    auto page =
        make(body(65552, {{0, hex("3E FF FF 16")}, {65520, hex("07 FF")}, {65547, hex("0B")}}),
             subpagetest::kQV700, 4, 0);
    EXPECT_EQ(page->getLuNumber(2047), 2047);
    EXPECT_EQ(page->getPairPartition(2047), 11);
    EXPECT_EQ(page->getLuNumber(2048), -1);
}

// A 112-byte QV600 page holds entries 0..2 (16 + 3·32). Reads of entry 3 come back as -1 combined
// with each getter's mask or shift: -1 & 0x0F = 15, -1 >> 4 = -1, -1 & 0xC0 = 192 and -1 & ~0xC0 =
// -193. They therefore look like real values, except the plain -1 results.
TEST(ModeParam3E16, NibbleAndMaskGettersOutsideTheBody) {
    // A QV600 page of 3 entries: entry 3 lies outside.
    auto qv600 = make(body(112, {{0, hex("3E 00 6D 16")}}), subpagetest::kQV600, 3, 0);
    expectAll(*qv600, std::vector<Check>{
                          {PAGE_GET(getLuCondition(3)), 15},
                          {PAGE_GET(getDefaultController(3)), 15},
                          {PAGE_GET(getParityCorrectStatus(3)), -1},
                          {PAGE_GET(getCurrentController(3)), -1},
                          {PAGE_GET(getQuickFormatStatus(3)), 192},
                          {PAGE_GET(getLuValidStatus(3)), -193},
                          {PAGE_GET(getLuNumber(3)), -1},
                          {PAGE_GET(getLuValidStatus(2)), 0},
                      });
    // A 140-byte older page cuts entry 0 (16..143), but its byte 17 is inside, giving controllers
    // 1/0. Entry 1 at 144 lies wholly outside.
    auto older = make(body(140, {{0, hex("3E 00 89 16")}, {17, hex("10")}}), subpagetest::kRE500);
    expectAll(*older, std::vector<Check>{
                          {PAGE_GET(getCurrentController(0)), 1},
                          {PAGE_GET(getDefaultController(0)), 0},
                          {PAGE_GET(getLuCondition(1)), 15},
                          {PAGE_GET(getCurrentController(1)), -1},
                      });
}

TEST(ModeParam3E16, FactoryChoosesByGenerationAndDeviceType) {
    using subpagetest::Choice;
    // Device types 3 and 5 under QV700 expect a null page here, where pages 3E/14 and 3E/17 throw
    // instead. With QV type -1, the QV700 revision still gives the plain QV700 class.
    const std::vector<Choice> choices = {
        {subpagetest::kVU350, 0, 0, Outcome::Page, &typeid(ModeParam3E16)},
        {subpagetest::kRE500, 2, 0, Outcome::Page, &typeid(ModeParam3E16)},
        {"", -1, 0, Outcome::Page, &typeid(ModeParam3E16)},
        {subpagetest::kQV600, 3, 0, Outcome::Page, &typeid(ModeParam3E16QV600)},
        {subpagetest::kQV600, 3, 1, Outcome::Page, &typeid(ModeParam3E16QV600)},
        {subpagetest::kQV700, 4, 0, Outcome::Page, &typeid(ModeParam3E16QV700)},
        {subpagetest::kQV700, -1, 0, Outcome::Page, &typeid(ModeParam3E16QV700)},
        {subpagetest::kQV700, 4, 1, Outcome::Page, &typeid(ModeParam3E16QV700H)},
        {subpagetest::kQV700, 4, 2, Outcome::Page, &typeid(ModeParam3E16QV700S)},
        {subpagetest::kQV700, 4, 4, Outcome::Page, &typeid(ModeParam3E16QV700S)},
        {subpagetest::kQV700, 4, 3, Outcome::Null, nullptr},
        {subpagetest::kQV700, 4, 5, Outcome::Null, nullptr},
    };
    subpagetest::expectChoices(
        [](Bytes *raw, const char *rev, Unit *unit) {
            return ModeParam3E16::createModeParam3E16(raw, rev, unit);
        },
        0x16, choices);
}

}  // namespace
