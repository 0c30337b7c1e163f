// Page 3E/17: the 8-byte entries, the page size of each class (the older one
// by the revision), and the factory's choice, where a QV700 variant without a
// class ends in MemoryAllocationError.
#include "pages/ModeParam3E17.h"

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

using Check = pagetest::Check<ModeParam3E17>;

// As for 3E/16, a negative qvType passes a null unit.
std::unique_ptr<ModeParam3E17> make(const std::vector<unsigned char> &b, const char *rev,
                                    int qvType = -1, int dev = 0) {
    std::unique_ptr<Unit> unit = qvType < 0 ? nullptr : subpagetest::unitOf(qvType, dev);
    return std::unique_ptr<ModeParam3E17>(
        ModeParam3E17::createModeParam3E17(group2(b), rev, unit.get()));
}

TEST(ModeParam3E17, EntriesOfTheQV600Layout) {
    // Entries are 8 bytes at 16 + 8·n: a status byte at +0 and a four-byte pinned amount at
    // +4..+7. 512 entries give 4112.
    std::vector<unsigned char> b = body(4112, {
                                                  {0, hex("3E 10 0D 17")},
                                                  {16, hex("02 00 00 00 00 00 01 00")},
                                                  {24, hex("03 00 00 00 FF FF FF FF")},
                                                  {4104, hex("01 00 00 00 00 12 34 56")},
                                              });
    auto page = make(b, subpagetest::kQV600, 3, 0);
    ASSERT_NE(page, nullptr);
    // getLocation is called through the QV600 class, whose entries are 8 bytes apart: 16 + 511·8 =
    // 4104.
    ModeParam3E17QV600 &qv = dynamic_cast<ModeParam3E17QV600 &>(*page);
    EXPECT_EQ(qv.getLocation(511), 4104);
    EXPECT_EQ(qv.getLocation(0), 16);
    // A pinned amount of 0xFFFFFFFF reads as -1, the same as an entry outside the page.
    expectAll(*page, std::vector<Check>{
                         {PAGE_GET(getSize()), 4112},
                         {PAGE_GET(getLuDefinedStatus(0)), 2},
                         {PAGE_GET(getPinInfo(0)), 0x100},
                         {PAGE_GET(getLuDefinedStatus(1)), 3},
                         {PAGE_GET(getPinInfo(1)), -1},  // 0xFFFFFFFF, the signed value
                         {PAGE_GET(getLuDefinedStatus(511)), 1},
                         {PAGE_GET(getPinInfo(511)), 0x123456},
                         {PAGE_GET(getLuDefinedStatus(512)), -1},
                     });
    // One byte short of the page size: the last pinned amount is outside.
    b.pop_back();
    // One byte short, entry 511 keeps its status at 4104, but its amount needs 4108..4111 and so
    // reads -1.
    auto shortPage = make(b, subpagetest::kQV600, 3, 0);
    EXPECT_EQ(shortPage->getPinInfo(511), -1);
    EXPECT_EQ(shortPage->getLuDefinedStatus(511), 1);
}

// 272 = 16 + 32·8 and 528 = 16 + 64·8. Among these cases, only revisions starting "051" whose
// fourth character is '8' or lower get 272. Empty or shorter strings get 528.
TEST(ModeParam3E17, OlderLayoutSizeFollowsTheRevision) {
    struct Case {
        const char *revision;
        int size;
    } cases[] = {
        {"0518/A", 272}, {"0510/A", 272}, {"051/", 272},  // fourth character '/' is below '8'
        {"0519/A", 528}, {"051A/A", 528}, {"0418/A", 528}, {"0318/A", 528}, {"055", 528}, {"", 528},
    };
    for (const Case &c : cases) {
        auto page = make(body(16, {{0, hex("3E 00 0D 17")}}), c.revision);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E17)) << c.revision;
        EXPECT_EQ(page->getSize(), c.size) << c.revision;
    }
    // The entries of the older layout.
    auto page =
        make(body(528, {{0, hex("3E 02 0D 17")}, {520, hex("02 00 00 00 0A 0B 0C 0D")}}), "0519/A");
    // Entry 63 starts at 16 + 63·8 = 520, the last one a 528-byte page holds.
    EXPECT_EQ(page->getLuDefinedStatus(63), 2);
    EXPECT_EQ(page->getPinInfo(63), 0x0A0B0C0D);
}

TEST(ModeParam3E17, PageSizeOfEveryClass) {
    struct Case {
        int qvType, dev;
        const char *revision;
        const std::type_info &type;
        int size;
    } cases[] = {
        {3, 0, subpagetest::kQV600, typeid(ModeParam3E17QV600), 4112},
        {3, 1, subpagetest::kQV600, typeid(ModeParam3E17QV600H), 16400},
        {4, 0, subpagetest::kQV700, typeid(ModeParam3E17QV700), 16400},
        {4, 1, subpagetest::kQV700, typeid(ModeParam3E17QV700H), 32784},
        {4, 2, subpagetest::kQV700, typeid(ModeParam3E17QV700S), 4112},
    };
    for (const Case &c : cases) {
        // The body has only 8 bytes. The size comes from the class, not from the data: 512, 2048,
        // 2048, 4096 and 512 entries.
        auto page = make(body(8, {{0, hex("3E 00 05 17")}}), c.revision, c.qvType, c.dev);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), c.type);
        EXPECT_EQ(page->getSize(), c.size);
    }
}

TEST(ModeParam3E17, FactoryChoosesByGenerationAndVariant) {
    using subpagetest::Choice;
    // QV600H needs QV type 3 with device type 1. The QV600 revision with QV type 4, or with no
    // type, falls back to plain QV600. Device types 3 and 7 under QV700 have no class and throw.
    const std::vector<Choice> choices = {
        {subpagetest::kZI400, 1, 0, Outcome::Page, &typeid(ModeParam3E17)},
        {subpagetest::kRE500, 2, 0, Outcome::Page, &typeid(ModeParam3E17)},
        {subpagetest::kQV600, 3, 0, Outcome::Page, &typeid(ModeParam3E17QV600)},
        {subpagetest::kQV600, 3, 1, Outcome::Page, &typeid(ModeParam3E17QV600H)},
        // QV600H is the unit's model and variant together.
        {subpagetest::kQV600, 4, 1, Outcome::Page, &typeid(ModeParam3E17QV600)},
        {subpagetest::kQV600, -1, 0, Outcome::Page, &typeid(ModeParam3E17QV600)},
        {subpagetest::kQV700, 4, 0, Outcome::Page, &typeid(ModeParam3E17QV700)},
        {subpagetest::kQV700, 4, 1, Outcome::Page, &typeid(ModeParam3E17QV700H)},
        {subpagetest::kQV700, 4, 2, Outcome::Page, &typeid(ModeParam3E17QV700S)},
        {subpagetest::kQV700, 4, 4, Outcome::Page, &typeid(ModeParam3E17QV700S)},
        {subpagetest::kQV700, 4, 3, Outcome::Throws, nullptr},
        {subpagetest::kQV700, 4, 7, Outcome::Throws, nullptr},
    };
    subpagetest::expectChoices(
        [](Bytes *raw, const char *rev, Unit *unit) {
            return ModeParam3E17::createModeParam3E17(raw, rev, unit);
        },
        0x17, choices);
}

}  // namespace
