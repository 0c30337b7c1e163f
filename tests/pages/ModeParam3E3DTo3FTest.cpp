// Pages 3E/3D (pools), 3E/3E (virtual volumes) and 3E/3F (LU guard): their
// classes, the operation bytes written whole, the last slots of each page,
// and the QV700 guard layout.
#include <gtest/gtest.h>

#include "pages/ModeParam3E3D.h"
#include "pages/ModeParam3E3E.h"
#include "pages/ModeParam3E3F.h"
#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;

namespace {

#define ACC PAGE_GET

// All three factories give a class for every revision here, the empty one included.
const char *const kRevisions[] = {subpagetest::kVU350, subpagetest::kRE500, subpagetest::kQV600,
                                  subpagetest::kQV700, ""};

// Pool blocks start at byte 16, 528 bytes apart. Each holds all capacity at +0, used capacity at
// +4, used rate +12, threshold valid +13, threshold +14 and status +15. Then come 128 four-byte LU
// slots from +16, each a valid byte, one byte and a two-byte LU. A 1,072-byte body holds 16 + 2 ×
// 528, so pool 2 reads -1.
TEST(ModeParam3E3D, Pools) {
    using Page = ModeParam3E3D;
    for (const char *revision : kRevisions) {
        EXPECT_EQ(
            typeOf(subpagetest::make(&Page::createModeParam3E3D, body3E(0x3D, 32, {}), revision)),
            typeid(ModeParam3E3DQV600))
            << revision;
    }
    auto page =
        subpagetest::make(&Page::createModeParam3E3D,
                          body3E(0x3D, 1072,
                                 {
                                     {12, hex("00 40 00 01")},
                                     {16, hex("00 10 00 00 00 04 00 00 00 00 00 00 19 01 50 02")},
                                     {32, hex("01 00 00 07 01 00 01 02 00 00 00 00")},
                                     {544, hex("80 00 00 00 00 00 00 01")},
                                     {556, hex("64 00 46 00")},
                                     {1068, hex("01 00 12 34")},
                                 }),
                          subpagetest::kQV600);
    // Capacities are big-endian 32-bit words read as int, so pool 1's 0x80000000 comes back
    // negative. Pool 1's slot 127 sits at 16 + 528 + 16 + 508 = 1068.
    pagetest::expectAll(*page, {
                                   {ACC(getSize()), 1072},
                                   {ACC(getIndex(1)), 528},
                                   {ACC(getLUNIndex(127)), 508},
                                   {ACC(getPoolCapacityUnit()), 0x40},
                                   {ACC(getAllCapa(0)), 0x00100000},
                                   {ACC(getUsedCapa(0)), 0x00040000},
                                   {ACC(getUsedRate(0)), 25},
                                   {ACC(getThreshold(0)), 0x50},
                                   {ACC(getPoolStatus(0)), 2},
                                   {ACC(getPoolLuValid(0, 0)), 1},
                                   {ACC(getPoolLu(0, 0)), 7},
                                   {ACC(getPoolLuValid(0, 1)), 1},
                                   {ACC(getPoolLu(0, 1)), 0x0102},
                                   {ACC(getPoolLuValid(0, 2)), 0},
                                   {ACC(getAllCapa(1)), static_cast<int>(0x80000000u)},
                                   {ACC(getUsedCapa(1)), 1},
                                   {ACC(getUsedRate(1)), 100},
                                   {ACC(getThreshold(1)), 70},
                                   {ACC(getPoolLuValid(1, 127)), 1},  // byte 1068
                                   {ACC(getPoolLu(1, 127)), 0x1234},  // bytes 1070-1071
                                   {ACC(getPoolLuValid(2, 0)), -1},
                               });
    // Byte 15 holds the operation, and each operation setter writes the whole byte: delete-all
    // followed by add leaves 0x01, and setChange(0x40000041) writes 0x04. The threshold keeps its
    // low byte (0x150 gives 0x50) and the slot LU its low 16 bits. Slot 0's valid byte and the
    // pool's delete-all mark both land on byte 560.
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        pagetest::Patch changed;
    } cases[] = {
        {"add", [](Page &p) { return p.setAdd(1); }, {15, hex("01")}},
        {"delete all", [](Page &p) { return p.setAllDelete(1); }, {15, hex("02")}},
        {"change", [](Page &p) { return p.setChange(1); }, {15, hex("04")}},
        {"delete all then add: the whole byte",
         [](Page &p) { return p.setAllDelete(1) | p.setAdd(1); },
         {15, hex("01")}},
        {"operation low bits", [](Page &p) { return p.setChange(0x40000041); }, {15, hex("04")}},
        {"threshold valid", [](Page &p) { return p.setThresholdValid(1, 1); }, {557, hex("01")}},
        {"threshold", [](Page &p) { return p.setThreshold(0, 0x150); }, {30, hex("50")}},
        {"slot valid", [](Page &p) { return p.setPoolLuValid(1, 0, 1); }, {560, hex("01")}},
        {"delete-all mark", [](Page &p) { return p.setAllLuDelValid(1, 1); }, {560, hex("01")}},
        {"slot LU", [](Page &p) { return p.setPoolLu(1, 127, 0x10005); }, {1070, hex("00 05")}},
    };
    for (const Case &c : cases) {
        auto fresh = subpagetest::make(&Page::createModeParam3E3D, body3E(0x3D, 1072, {}),
                                       subpagetest::kQV600);
        pagetest::expectSetter<Page>(*fresh, c.set, 0, {c.changed}, c.name);
    }
}

// Byte 15 takes create (0x01) or delete (0x02), and bytes 16-17 the primary LU. From byte 20 come
// four-byte entries, each a valid byte with a two-byte LU at +2. A 144-byte body ends right after
// entry 30 (20 + 4 × 30 = 140), so writing entry 31 returns -1 and changes nothing.
TEST(ModeParam3E3E, VirtualVolumeRequests) {
    using Page = ModeParam3E3E;
    for (const char *revision : kRevisions) {
        EXPECT_EQ(
            typeOf(subpagetest::make(&Page::createModeParam3E3E, body3E(0x3E, 32, {}), revision)),
            typeid(ModeParam3E3EQV600))
            << revision;
    }
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        pagetest::Patch changed;
    } cases[] = {
        {"create", [](Page &p) { return p.setCreate(1); }, {15, hex("01")}},
        {"delete", [](Page &p) { return p.setDelete(1); }, {15, hex("02")}},
        {"primary", [](Page &p) { return p.setPVOLLUN(300); }, {16, hex("01 2C")}},
        {"entry 0",
         [](Page &p) { return p.setVVOLValid(0, 1) | p.setVVOLLUN(0, 0x0A0B); },
         {20, hex("01 00 0A 0B")}},
        {"last entry", [](Page &p) { return p.setVVOLLUN(30, 0xFFFF); }, {142, hex("FF FF")}},
    };
    for (const Case &c : cases) {
        auto page = subpagetest::make(&Page::createModeParam3E3E, body3E(0x3E, 144, {}),
                                      subpagetest::kQV600);
        EXPECT_EQ(page->getSize(), 144);
        pagetest::expectSetter<Page>(*page, c.set, 0, {c.changed}, c.name);
    }
    auto page =
        subpagetest::make(&Page::createModeParam3E3E, body3E(0x3E, 144, {}), subpagetest::kQV600);
    EXPECT_EQ(page->getIndex(30), 120);
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setVVOLLUN(31, 1); }, -1, {});
}

TEST(ModeParam3E3F, GuardRequestsInBothLayouts) {
    using Page = ModeParam3E3F;
    // The factory picks the QV700 class for kQV700 alone; the other revisions, the empty one
    // included, get the QV600 class.
    for (const char *revision : kRevisions) {
        const bool qv700 = revision == subpagetest::kQV700;
        EXPECT_EQ(typeOf(subpagetest::make(&Page::createModeParam3E3F, body3E(0x3F, 32, {}),
                                           revision, nullptr)),
                  qv700 ? typeid(ModeParam3E3FQV700) : typeid(ModeParam3E3FQV600))
            << revision;
    }
    // The header fields sit 4 bytes later on QV700 (action mode 4 to 8, guarded LU 14 to 18),
    // while fields from byte 80 on keep one place. The action mode keeps bits 7-5 (0xA7 gives
    // 0xA0) and the expiration lock its low byte. A retention term of -2 is stored as the four
    // big-endian bytes FF FF FF FE.
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        int qv600At;
        int qv700At;
        const char *stored;
    } cases[] = {
        {"action keeps bits 7-5", [](Page &p) { return p.setActionMode(0xA7); }, 4, 8, "A0"},
        {"expiration lock", [](Page &p) { return p.setExpirationLock(0x101); }, 5, 9, "01"},
        {"guarded LU", [](Page &p) { return p.setGuardLU(300); }, 14, 18, "01 2C"},
        {"operation code", [](Page &p) { return p.setOpeCode(1); }, 80, 80, "01"},
        {"access level", [](Page &p) { return p.setAccessLevel(0x08); }, 81, 81, "08"},
        {"retention term", [](Page &p) { return p.setRetentionTerm(-2); }, 84, 84, "FF FF FF FE"},
    };
    for (const Case &c : cases) {
        auto qv600 = subpagetest::make(&Page::createModeParam3E3F, body3E(0x3F, 528, {}),
                                       subpagetest::kQV600, nullptr);
        EXPECT_EQ(qv600->getSize(), 528);
        pagetest::expectSetter<Page>(*qv600, c.set, 0, {{c.qv600At, hex(c.stored)}},
                                     std::string("QV600 ") + c.name);
        // Bytes 14-15 hold AA BB, the QV600 place of the guarded LU, so the QV700 checks run over
        // non-zero data where the other layout would write.
        auto qv700 =
            subpagetest::make(&Page::createModeParam3E3F, body3E(0x3F, 528, {{14, hex("AA BB")}}),
                              subpagetest::kQV700, nullptr);
        EXPECT_EQ(qv700->getSize(), 528);
        pagetest::expectSetter<Page>(*qv700, c.set, 0, {{c.qv700At, hex(c.stored)}},
                                     std::string("QV700 ") + c.name);
    }
}

}  // namespace
