// Page 3E/35, host groups: the class follows the unit; the four entry
// layouts through getIndex; the group-name width follows the page's revision.
#include "pages/ModeParam3E35.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::ascii;
using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;
using subpagetest::unitOf;

namespace {

using Page = ModeParam3E35;
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// A QV600 revision below "x6x9/M" (8-character names) and one from it on.
constexpr const char *kQV600Short = "0652/B";
constexpr const char *kQV600Long = "0669/M";

// Unlike the other pages, 3E/35 also takes a unit, which picks the class; a null unit is accepted
// and gives the QV600 class.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision, Unit *unit) {
    return subpagetest::make(&Page::createModeParam3E35, b, revision, unit);
}

// The reported size comes from the class, not the 64-byte body. A first unit value of 4 picks the
// QV700 family and the other tested values QV600, and a second value of 1 picks the H class. The
// revision has no say, as the QV600 revision with a type-4 unit shows.
TEST(ModeParam3E35, ClassFollowsTheUnit) {
    struct Case {
        int qvType;
        int deviceType;
        const char *revision;
        const std::type_info &type;
        int size;
    } cases[] = {
        {4, 0, subpagetest::kQV700, typeid(ModeParam3E35QV700), 24592},
        {4, 1, subpagetest::kQV700, typeid(ModeParam3E35QV700H), 49168},
        {4, 2, subpagetest::kQV700, typeid(ModeParam3E35QV700), 24592},
        {4, 1, subpagetest::kQV600, typeid(ModeParam3E35QV700H), 49168},  // the unit decides
        {3, 0, subpagetest::kQV600, typeid(ModeParam3E35QV600), 16400},
        {3, 1, subpagetest::kQV600, typeid(ModeParam3E35QV600H), 32784},
        {3, 1, subpagetest::kQV700, typeid(ModeParam3E35QV600H), 32784},
        {3, 2, subpagetest::kQV600, typeid(ModeParam3E35QV600), 16400},
        {2, 0, subpagetest::kRE500, typeid(ModeParam3E35QV600), 16400},
        {0, 1, subpagetest::kVU350, typeid(ModeParam3E35QV600), 16400},
        {-1, 0, "", typeid(ModeParam3E35QV600), 16400},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        auto page = make(body3E(0x35, 64, {}), c.revision, unit.get());
        EXPECT_EQ(typeOf(page), c.type) << c.qvType << "/" << c.deviceType;
        EXPECT_EQ(page->getSize(), c.size) << c.qvType << "/" << c.deviceType;
    }
    EXPECT_EQ(typeOf(make(body3E(0x35, 64, {}), subpagetest::kQV700, nullptr)),
              typeid(ModeParam3E35QV600));
}

// An entry is at 16 + ((controller × ports + port) × 128 + group) × width. QV600 uses 32-byte
// entries, QV700 uses 48-byte ones, and ports are 2 per controller or 4 for the H classes. For
// example, under unit (3,1), entry (1,3,127) is 16 + 7 × 4096 + 127 × 32 = 32752.
TEST(ModeParam3E35, EntryOffsetsOfEachLayout) {
    struct Case {
        int qvType;
        int deviceType;
        int c, p, g;
        int index;
    } cases[] = {
        {3, 0, 0, 0, 0, 16},      {3, 0, 0, 1, 0, 4112},    {3, 0, 1, 0, 1, 8240},
        {3, 0, 1, 1, 127, 16368}, {3, 1, 1, 3, 127, 32752}, {3, 1, 1, 0, 0, 16400},
        {4, 0, 0, 1, 0, 6160},    {4, 0, 1, 1, 127, 24544}, {4, 1, 1, 3, 127, 49120},
        {4, 1, 0, 2, 1, 12352},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        auto page = make(body3E(0x35, 64, {}), subpagetest::kQV700, unit.get());
        EXPECT_EQ(page->getIndex(c.c, c.p, c.g), c.index)
            << c.qvType << "/" << c.deviceType << " (" << c.c << ", " << c.p << ", " << c.g << ")";
    }
    auto unit = unitOf(3, 0);
    auto page = make(body3E(0x35, 64, {}), kQV600Short, unit.get());
    // A huge or negative controller gives -1 instead of an offset.
    EXPECT_EQ(page->getIndex(0x7FFFFFFF, 1, 0), -1);
    EXPECT_EQ(page->getIndex(-1, 0, 0), -1);
}

// Each size is the last entry's offset plus its width, e.g. 16368 + 32 = 16400 and 24544 + 48 =
// 24592.
TEST(ModeParam3E35, LastEntryOfEachLayoutEndsThePage) {
    struct Case {
        int qvType;
        int deviceType;
        int lastPort;
        int entry;  // offset of the last entry
        int size;
    } cases[] = {
        {3, 0, 1, 16368, 16400},
        {3, 1, 3, 32752, 32784},
        {4, 0, 1, 24544, 24592},
        {4, 1, 3, 49120, 49168},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        const int nameWidth = c.qvType == 4 ? 16 : 8;
        const char *revision = c.qvType == 4 ? subpagetest::kQV700 : kQV600Short;
        // Byte 8 holds the security value. The last entry gets valid byte 01 and a name filling
        // its whole width, while group 126 stays zero.
        auto page =
            make(body3E(0x35, c.size,
                        {
                            {8, hex("21")},
                            {c.entry, hex("01")},
                            {c.entry + 8, ascii(nameWidth == 16 ? "LASTGROUP_NAME16" : "LASTGRP8")},
                        }),
                 revision, unit.get());
        EXPECT_EQ(page->getSecurity(), 0x21);
        EXPECT_EQ(page->getHGValid(1, c.lastPort, 127), 1);
        EXPECT_EQ(page->getHGValid(1, c.lastPort, 126), 0);
        // 17 bytes leave room for a 16-character name and its terminating zero.
        char name[17];
        EXPECT_EQ(page->getHGName(1, c.lastPort, 127, name), 0);
        EXPECT_STREQ(name, nameWidth == 16 ? "LASTGROUP_NAME16" : "LASTGRP8");
        // One entry further lies outside the page.
        EXPECT_EQ(page->getHGValid(1, c.lastPort + 1, 0), -1);
    }
}

// Entry (0,0,5) of a 32-byte layout is 16 + 5 × 32 = 176. KEEPKEEP at 192 sits in the second half
// of the 16-byte name field.
TEST(ModeParam3E35, NameWidthFollowsTheRevision) {
    auto unit = unitOf(3, 0);
    // Entry (0, 0, 5) at 176, its name at 184.
    auto shortNames =
        make(body3E(0x35, 16400, {{192, ascii("KEEPKEEP")}}), kQV600Short, unit.get());
    // With 8-character names the setter writes only 184–191, cutting HOSTGROUP012 to 8 characters
    // and leaving KEEPKEEP at 192 untouched.
    pagetest::expectSetter<Page>(
        *shortNames, [](Page &p) { return p.setHGName(0, 0, 5, "HOSTGROUP012"); }, 0,
        {{184, ascii("HOSTGROU")}}, "8 characters");
    auto longNames = make(body3E(0x35, 16400, {{192, ascii("KEEPKEEP")}}), kQV600Long, unit.get());
    // With 16 characters the same call writes all of 184–199: the twelve letters and then four
    // zero bytes, overwriting KEEPKEEP.
    pagetest::expectSetter<Page>(
        *longNames, [](Page &p) { return p.setHGName(0, 0, 5, "HOSTGROUP012"); }, 0,
        {{184, hex("48 4F 53 54 47 52 4F 55 50 30 31 32 00 00 00 00")}}, "16 characters");

    // A name filling all 16 bytes reads whole; the short width reads 8 of them.
    std::vector<unsigned char> full = body3E(0x35, 16400, {{184, ascii("ABCDEFGHIJKLMNOP")}});
    pagetest::expectTexts(*make(full, kQV600Long, unit.get()),
                          {{TXT(getHGName(0, 0, 5, buf)), 0, "ABCDEFGHIJKLMNOP"}});
    pagetest::expectTexts(*make(full, kQV600Short, unit.get()),
                          {{TXT(getHGName(0, 0, 5, buf)), 0, "ABCDEFGH"}});
    // QV700 revisions always use 16, older generations 8.
    auto qv700 = unitOf(4, 0);
    // A QV700 entry is 48 bytes, so entry 5's name is at 16 + 240 + 8 = 264.
    pagetest::expectTexts(*make(body3E(0x35, 24592, {{16 + 48 * 5 + 8, ascii("0123456789ABCDEF")}}),
                                subpagetest::kQV700, qv700.get()),
                          {{TXT(getHGName(0, 0, 5, buf)), 0, "0123456789ABCDEF"}});
    // An RE500 revision reads 8 characters even from a full 16-byte field.
    pagetest::expectTexts(*make(full, subpagetest::kRE500, unit.get()),
                          {{TXT(getHGName(0, 0, 5, buf)), 0, "ABCDEFGH"}});
}

// Both layouts share a 24592-byte body, so entry (0,1,0) fits in each: 4112 for 32-byte entries,
// 6160 for 48-byte ones.
TEST(ModeParam3E35, ValidAndInit) {
    struct Case {
        int qvType;
        int at;  // offset of (0, 1, 0)
    } cases[] = {{3, 4112}, {4, 6160}};
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, 0);
        auto page = make(body3E(0x35, 24592, {{c.at, hex("01")}}), subpagetest::kQV700, unit.get());
        // setHGInit clears the valid byte to 00. On the same page, setHGValid with 0x101 then
        // stores 01.
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setHGInit(0, 1, 0); }, 0,
                                     {{c.at, hex("00")}});
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setHGValid(0, 1, 0, 0x101); }, 0,
                                     {{c.at, hex("01")}});
    }
}

}  // namespace
