// Page 3E/21, pair coupling: the 16-byte entries of each layout, the page
// sizes, and the factory's choice (NULL for a QV700 variant without a class).
#include "pages/ModeParam3E21.h"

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

using Check = pagetest::Check<ModeParam3E21>;

// As in the 3E/18 helper, a unit is made only when qvType is 0 or more, and it lives only during
// the factory call.
std::unique_ptr<ModeParam3E21> make(const std::vector<unsigned char> &b, const char *rev,
                                    int qvType = -1, int dev = 0) {
    std::unique_ptr<Unit> unit = qvType < 0 ? nullptr : subpagetest::unitOf(qvType, dev);
    return std::unique_ptr<ModeParam3E21>(
        ModeParam3E21::createModeParam3E21(group2(b), rev, unit.get()));
}

// Entries are 16 bytes from 8, with information, attribute and a one-byte LU number at offsets 0
// to 2, so entry 63 sits at 8 + 63 × 16 = 1016. Bytes 18 and 19 of entry 0 hold 09 and 0A, yet
// switch status and MU number read 0 on this layout. Entry 64 would start at 1032, past the
// 1029-byte page, so it reads -1.
TEST(ModeParam3E21, OlderLayout) {
    auto page = make(body(1029, {{0, hex("3E 04 02 21")},
                                 {8, hex("03 00 2A 00 00 00 00 00 00 00 09 0A")},
                                 {1016, hex("02 01 07")}}),
                     subpagetest::kRE500);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E21));
    expectAll(*page, std::vector<Check>{
                         {PAGE_GET(getSize()), 1029},
                         {PAGE_GET(getPairInformation(0)), 3},
                         {PAGE_GET(getPairAttribute(0)), 0},
                         {PAGE_GET(getPairLU(0)), 0x2A},  // one byte
                         {PAGE_GET(getPairInformation(63)), 2},
                         {PAGE_GET(getPairAttribute(63)), 1},
                         {PAGE_GET(getPairLU(63)), 7},
                         // Not fields of this layout.
                         {PAGE_GET(getSwitchStatus(0)), 0},
                         {PAGE_GET(getMUNumber(0)), 0},
                         {PAGE_GET(getPairInformation(64)), -1},
                     });
}

// On QV600 the LU number takes two bytes (01 2C is 300) and switch status sits at offset 10. The
// MU number at offset 11 reads 0 even though that byte holds 05.
TEST(ModeParam3E21, QV600AndQV700Layouts) {
    auto qv600 = make(body(8200, {{0, hex("3E 20 05 21")},
                                  {8, hex("01 00 01 2C 00 00 00 00 00 00 04 05")},
                                  {8184, hex("01 01 00 03 00 00 00 00 00 00 06")}}),
                      subpagetest::kQV600, 3, 0);
    ASSERT_NE(qv600, nullptr);
    EXPECT_EQ(pagetest::dynType(*qv600), typeid(ModeParam3E21QV600));
    // getLocation counts from the entry area at 8: 511 × 16 = 8176, so entry 511 starts at 8184.
    EXPECT_EQ(dynamic_cast<ModeParam3E21QV600 &>(*qv600).getLocation(511), 8176);
    expectAll(*qv600, std::vector<Check>{
                          {PAGE_GET(getSize()), 8200},
                          {PAGE_GET(getPairInformation(0)), 1},
                          {PAGE_GET(getPairLU(0)), 300},
                          {PAGE_GET(getSwitchStatus(0)), 4},
                          {PAGE_GET(getMUNumber(0)), 0},  // byte 19 is not read on QV600
                          {PAGE_GET(getPairAttribute(511)), 1},
                          {PAGE_GET(getPairLU(511)), 3},
                          {PAGE_GET(getSwitchStatus(511)), 6},
                      });
    // Entry 9 starts at 8 + 144 = 152. The page holds 65544 = 8 + 4096 × 16 bytes, enough for
    // entries 0 to 4095, so entry 4096 reads -1. On QV700H the MU number at offset 11 is read.
    auto qv700h = make(body(65544, {{0, hex("3E FF FF 21")},
                                    {8 + 16 * 9, hex("01 00 10 00 00 00 00 00 00 00 02 03")},
                                    {65528, hex("01 01 0F FF 00 00 00 00 00 00 00 09")}}),
                       subpagetest::kQV700, 4, 1);
    ASSERT_NE(qv700h, nullptr);
    EXPECT_EQ(pagetest::dynType(*qv700h), typeid(ModeParam3E21QV700H));
    // The reference cast throws std::bad_cast unless ModeParam3E21QV700H derives from
    // ModeParam3E21QV700.
    EXPECT_EQ(dynamic_cast<ModeParam3E21QV700 &>(*qv700h).getLocation(4095), 65520);
    expectAll(*qv700h, std::vector<Check>{
                           {PAGE_GET(getSize()), 65544},
                           {PAGE_GET(getPairLU(9)), 0x1000},
                           {PAGE_GET(getSwitchStatus(9)), 2},
                           {PAGE_GET(getMUNumber(9)), 3},
                           {PAGE_GET(getPairLU(4095)), 0x0FFF},
                           {PAGE_GET(getMUNumber(4095)), 9},
                           {PAGE_GET(getMUNumber(4096)), -1},
                       });
}

// Each size is 8 + 16 × entries: 8200 for 512, 32776 for 2048 and 65544 for 4096. The 8-byte body
// shows that the size comes from the class alone.
TEST(ModeParam3E21, PageSizeOfEveryClass) {
    struct Case {
        const char *revision;
        int qvType, dev;
        const std::type_info &type;
        int size;
    } cases[] = {
        {subpagetest::kQV600, 3, 0, typeid(ModeParam3E21QV600), 8200},
        {subpagetest::kQV600, 3, 1, typeid(ModeParam3E21QV600H), 32776},
        {subpagetest::kQV700, 4, 0, typeid(ModeParam3E21QV700), 32776},
        {subpagetest::kQV700, 4, 1, typeid(ModeParam3E21QV700H), 65544},
        {subpagetest::kQV700, 4, 2, typeid(ModeParam3E21QV700S), 8200},
    };
    for (const Case &c : cases) {
        auto page = make(body(8, {{0, hex("3E 00 05 21")}}), c.revision, c.qvType, c.dev);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), c.type);
        EXPECT_EQ(page->getSize(), c.size);
    }
}

// Variants 2 and 4 share the QV700S class. Variants 3 and 6 have no class and get null, so callers
// of this factory must check for it.
TEST(ModeParam3E21, FactoryChoosesByGenerationAndVariant) {
    using subpagetest::Choice;
    const std::vector<Choice> choices = {
        {subpagetest::kVU350, 0, 0, Outcome::Page, &typeid(ModeParam3E21)},
        {subpagetest::kRE500, 2, 0, Outcome::Page, &typeid(ModeParam3E21)},
        {subpagetest::kQV600, 3, 0, Outcome::Page, &typeid(ModeParam3E21QV600)},
        {subpagetest::kQV600, 3, 1, Outcome::Page, &typeid(ModeParam3E21QV600H)},
        {subpagetest::kQV700, 4, 0, Outcome::Page, &typeid(ModeParam3E21QV700)},
        {subpagetest::kQV700, 4, 1, Outcome::Page, &typeid(ModeParam3E21QV700H)},
        {subpagetest::kQV700, 4, 2, Outcome::Page, &typeid(ModeParam3E21QV700S)},
        {subpagetest::kQV700, 4, 4, Outcome::Page, &typeid(ModeParam3E21QV700S)},
        {subpagetest::kQV700, 4, 3, Outcome::Null, nullptr},
        {subpagetest::kQV700, 4, 6, Outcome::Null, nullptr},
    };
    subpagetest::expectChoices(
        [](Bytes *raw, const char *rev, Unit *unit) {
            return ModeParam3E21::createModeParam3E21(raw, rev, unit);
        },
        0x21, choices);
}

}  // namespace
