// Page 3E/22, the unify request: each layout's setters write exactly their
// bytes; the factory's choice; and the 3E/23 layout read over the generic page
// the dispatch makes for that subpage.
#include "pages/ModeParam3E22.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "pages/ModeParam3E23.h"
#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;
using subpagetest::Outcome;

namespace {

using Set = std::function<int(ModeParam3E22 &)>;

// No unit is passed, so the revision alone picks the layout.
std::unique_ptr<ModeParam3E22> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E22>(ModeParam3E22::createModeParam3E22(group2(b), rev));
}

// Each row gives the offsets of the unite byte, the parent LU and the child LU, plus the bytes
// that 300 and 5 become. These are one byte on the older layout and two big-endian bytes on the QV
// layouts.
TEST(ModeParam3E22, SettersOfEachLayout) {
    struct Case {
        const char *revision;
        const std::type_info &type;
        int size;
        int uniteAt, parentAt, childAt;
        const char *parent300, *child5;  // what 300 and 5 store
    } cases[] = {
        {subpagetest::kRE500, typeid(ModeParam3E22), 9, 6, 7, 8, "2C", "05"},
        {subpagetest::kQV600, typeid(ModeParam3E22QV600), 12, 6, 8, 10, "01 2C", "00 05"},
        {subpagetest::kQV700, typeid(ModeParam3E22QV700), 16, 8, 12, 14, "01 2C", "00 05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        // Bytes 4 to 7 start as A5, so on the older and QV600 layouts the unite setter's 01 at
        // byte 6 overwrites a nonzero byte.
        auto page = make(body(c.size, {{0, hex("3E 00 0D 22 A5 A5 A5 A5")}}), c.revision);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), c.type);
        EXPECT_EQ(page->getSize(), c.size);
        // Unite keeps the low byte, so 0x101 stores 01.
        expectSetter<ModeParam3E22>(*page, Set([](auto &p) { return p.setUniteSeparate(0x101); }),
                                    0, {{c.uniteAt, hex("01")}}, "unite");
        expectSetter<ModeParam3E22>(*page, Set([](auto &p) { return p.setParentLUN(300); }), 0,
                                    {{c.parentAt, hex(c.parent300)}}, "parent");
        expectSetter<ModeParam3E22>(*page, Set([](auto &p) { return p.setChildLUN(5); }), 0,
                                    {{c.childAt, hex(c.child5)}}, "child");
        // One byte short: the child LU lies outside and is not written.
        auto shortPage = make(body(c.size - 1, {{0, hex("3E 00 0D 22")}}), c.revision);
        EXPECT_EQ(shortPage->setChildLUN(5), -1);
        EXPECT_EQ(shortPage->setParentLUN(5), 0);
    }
    // The older parent LU is one byte, so 0x105 keeps 05.
    auto older = make(body(9, {{0, hex("3E 00 06 22")}}), subpagetest::kRE500);
    expectSetter<ModeParam3E22>(*older, Set([](auto &p) { return p.setParentLUN(0x105); }), 0,
                                {{7, hex("05")}}, "low 8 bits");
}

// Even QV700 variant 3, which has no 3E/21 class, gets a 3E/22 page. An empty or older revision
// gets the base class.
TEST(ModeParam3E22, FactoryNeverReturnsNull) {
    using subpagetest::Choice;
    const std::vector<Choice> choices = {
        {subpagetest::kZI400, -1, 0, Outcome::Page, &typeid(ModeParam3E22)},
        {"", -1, 0, Outcome::Page, &typeid(ModeParam3E22)},
        {subpagetest::kQV600, 3, 1, Outcome::Page, &typeid(ModeParam3E22QV600)},
        {subpagetest::kQV700, 4, 3, Outcome::Page, &typeid(ModeParam3E22QV700)},
    };
    subpagetest::expectChoices([](Bytes *raw, const char *rev,
                                  Unit *) { return ModeParam3E22::createModeParam3E22(raw, rev); },
                               0x22, choices);
}

using pagetest::Check;

// 3E/23 entries are read through a view over the generic page. The body is 208 = 16 + 2 × 96
// bytes, so it holds entries 0 and 1 only.
TEST(ModeParam3E23, ReadsTheGenericPageOfItsSubpage) {
    // Entries of 96 bytes from 16; entry 1 at 112.
    Bytes *raw = group2(body(208, {{0, hex("3E 00 CD 23")},
                                   {16, hex("01 00 00 00 00 00 00 00 00 00 10 00")},
                                   {112, hex("01 01 00 02")},
                                   {120, hex("00 00 20 00")},
                                   {132, hex("03 00 00 00 01 05 09")}}));
    // getModeParam2 takes a non-const char pointer for the revision, hence the cast on the
    // literal.
    std::unique_ptr<ModeParam> page(
        ModeParam::getModeParam2(raw, const_cast<char *>("0510/A"), nullptr));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam2Base));
    // The generic page reports size 1 here, even though the view below reads entries across its
    // 208 bytes.
    EXPECT_EQ(page->getSize(), 1);
    ModeParam3E23 view(*page);
    EXPECT_EQ(ModeParam3E23::getLocation(1), 96);
    // Within an entry, unite info is at offset 0, parent/child info at 1, condition at 3 and the
    // LU size as four bytes at 8. The child count is at 20, and child LU numbers take one byte
    // each from 24, so entry 1's 01, 05 and 09 lie at 136 to 138.
    pagetest::expectAll(view, std::vector<Check<ModeParam3E23>>{
                                  {PAGE_GET(getLuUniteInfo(0)), 1},
                                  {PAGE_GET(getParentChildInfo(0)), 0},
                                  {PAGE_GET(getLuSize(0)), 0x1000},
                                  {PAGE_GET(getLuUniteInfo(1)), 1},
                                  {PAGE_GET(getParentChildInfo(1)), 1},
                                  {PAGE_GET(getLuCondition(1)), 2},
                                  {PAGE_GET(getLuSize(1)), 0x2000},
                                  {PAGE_GET(getChildLuCount(1)), 3},
                                  {PAGE_GET(getChildLuNumber(1, 0)), 1},
                                  {PAGE_GET(getChildLuNumber(1, 1)), 5},
                                  {PAGE_GET(getChildLuNumber(1, 2)), 9},
                                  // The generic page accepts a short reply:
                                  // entries beyond it read -1.
                                  {PAGE_GET(getLuUniteInfo(2)), -1},
                                  {PAGE_GET(getLuSize(2)), -1},
                              });
    // The field list of 3E/23 reports six fields.
    EXPECT_EQ(ModeParam3E23::fieldList().count, 6);
}

}  // namespace
