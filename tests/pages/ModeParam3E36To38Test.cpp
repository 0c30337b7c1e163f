// Pages 3E/36 (LU reallocation), 3E/37 (format list) and 3E/38 (format
// status list): their classes, the request bytes the setters write and the
// per-LU entries of the format pages.
#include <gtest/gtest.h>

#include "pages/ModeParam3E36.h"
#include "pages/ModeParam3E37.h"
#include "pages/ModeParam3E38.h"
#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;
using subpagetest::unitOf;

namespace {

#define ACC PAGE_GET

const char *const kRevisions[] = {subpagetest::kVU350, subpagetest::kRE500, subpagetest::kQV600,
                                  subpagetest::kQV700, ""};

// This page takes no unit, and every listed revision must give the QV600 class.
TEST(ModeParam3E36, ReallocationRequests) {
    for (const char *revision : kRevisions) {
        EXPECT_EQ(typeOf(subpagetest::make(&ModeParam3E36::createModeParam3E36,
                                           body3E(0x36, 32, {}), revision)),
                  typeid(ModeParam3E36QV600))
            << revision;
    }
    using Page = ModeParam3E36;
    auto realloc = subpagetest::make(&Page::createModeParam3E36,
                                     body3E(0x36, 32, {{16, hex("AA BB")}}), subpagetest::kQV600);
    EXPECT_EQ(realloc->getSize(), 32);
    // The request starts at byte 7: mode at 7, LUN at 8–9, capacity at 10–13 and the new LUN at
    // 14–15. Each is big-endian and cut to its width, so 0x10203 stores 02 03. The results are
    // OR-ed, so the combined value is 0 only if each setter returns 0.
    pagetest::expectSetter<Page>(
        *realloc,
        [](Page &p) {
            return p.setMode(1) | p.setLUN(0x1234) | p.setLUCapa(0x00ABCDEF) | p.setNewLUN(0x10203);
        },
        0, {{7, hex("01 12 34 00 AB CD EF 02 03")}}, "re-allocate");
    auto invalidate =
        subpagetest::make(&Page::createModeParam3E36, body3E(0x36, 32, {}), subpagetest::kQV600);
    // setMode keeps only the low byte, so 0x100 gives 00, and LUN 511 is 01 FF.
    pagetest::expectSetter<Page>(
        *invalidate, [](Page &p) { return p.setMode(0x100) | p.setLUN(511); }, 0,
        {{7, hex("00 01 FF")}}, "invalidate");
    auto shortPage =
        subpagetest::make(&Page::createModeParam3E36, body3E(0x36, 12, {}), subpagetest::kQV600);
    // A 12-byte body ends before capacity bytes 10–13 are complete, so the write returns -1 and
    // nothing changes.
    pagetest::expectSetter<Page>(*shortPage, [](Page &p) { return p.setLUCapa(1); }, -1, {});
}

// Only a type-3 unit with second value 1 gives the H class: 2048 entries, 24 + 2048 × 8 = 16408
// bytes. All the others, type 4 included, give 512 entries and 4120 bytes.
TEST(ModeParam3E37, FormatListOf512Or2048Entries) {
    struct Case {
        int qvType;
        int deviceType;
        const std::type_info &type;
        int size;
    } cases[] = {
        {3, 0, typeid(ModeParam3E37QV600), 4120}, {3, 1, typeid(ModeParam3E37QV600H), 16408},
        {3, 2, typeid(ModeParam3E37QV600), 4120}, {4, 1, typeid(ModeParam3E37QV600), 4120},
        {2, 0, typeid(ModeParam3E37QV600), 4120}, {-1, 0, typeid(ModeParam3E37QV600), 4120},
    };
    for (const Case &c : cases) {
        auto unit = unitOf(c.qvType, c.deviceType);
        auto page = subpagetest::make(&ModeParam3E37::createModeParam3E37, body3E(0x37, 64, {}),
                                      subpagetest::kQV600, unit.get());
        EXPECT_EQ(typeOf(page), c.type) << c.qvType << "/" << c.deviceType;
        EXPECT_EQ(page->getSize(), c.size);
    }
    using Page = ModeParam3E37;
    auto qv600 = unitOf(3, 0);
    auto qv600H = unitOf(3, 1);
    // Both classes put the mode at 16 and entry n at 24 + 8n. With a 16408-byte body, even the
    // QV600 class writes entry 2047 at 16400, so the body, not the class size, is what lets that
    // entry in.
    for (Unit *unit : {qv600.get(), qv600H.get()}) {
        auto page = subpagetest::make(&Page::createModeParam3E37, body3E(0x37, 16408, {}),
                                      subpagetest::kQV600, unit);
        EXPECT_EQ(page->getIndex(0), 24);
        EXPECT_EQ(page->getIndex(511), 4112);
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setMode(1); }, 0,
                                     {{16, hex("01")}});
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setFormatEntry(511, 1); }, 0,
                                     {{4112, hex("01")}});
        pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setFormatEntry(2047, 1); }, 0,
                                     {{16400, hex("01")}});
    }
    // A QV600 page of its own size has no room for LU 2047.
    auto page = subpagetest::make(&Page::createModeParam3E37, body3E(0x37, 4120, {}),
                                  subpagetest::kQV600, qv600.get());
    // Here the body is exactly 4120 bytes, so entry 512 would start at the end and the setter
    // returns -1.
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setFormatEntry(511, 1); }, 0,
                                 {{4112, hex("01")}});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setFormatEntry(512, 1); }, -1, {});
}

TEST(ModeParam3E38, FormatStatusList) {
    for (const char *revision : kRevisions) {
        EXPECT_EQ(typeOf(subpagetest::make(&ModeParam3E38::createModeParam3E38,
                                           body3E(0x38, 32, {}), revision)),
                  typeid(ModeParam3E38QV600))
            << revision;
    }
    // The header holds the format mode at 8, total percent at 10 and the big-endian rest time at
    // 12–15. The 32-byte entries start at the absolute offset 16, and 16 + 512 × 32 = 16400.
    auto page = subpagetest::make(
        &ModeParam3E38::createModeParam3E38,
        body3E(0x38, 16400,
               {
                   {8, hex("02 00 37 00 00 01 51 80")},
                   {48, hex("01 03 80 00 70 00 04 00")},
                   {16368, hex("01 05 00 64 F0 00 05 00 00 00 00 0A 00 00 00 00 11 22 33 44")},
               }),
        subpagetest::kQV600);
    // In an entry, byte 0 is the entry flag, byte 1 the status and bytes 2–3 the big-endian
    // percent, so 80 00 reads 0x8000 and 00 64 reads 100. Entry 512 starts at the page end and
    // reads -1.
    pagetest::expectAll(*page, {
                                   {ACC(getSize()), 16400},
                                   {ACC(getFomatMode()), 2},
                                   {ACC(getTotalPercent()), 0x37},
                                   {ACC(getRestTime()), 0x00015180},
                                   {ACC(getLocation(0)), 16},
                                   {ACC(getLocation(511)), 16368},
                                   {ACC(getEntry(1)), 1},
                                   {ACC(getFormatStatus(1)), 3},
                                   {ACC(getFormatPercent(1)), 0x8000},
                                   {ACC(getEntry(0)), 0},
                                   {ACC(getEntry(511)), 1},
                                   {ACC(getFormatStatus(511)), 5},
                                   {ACC(getFormatPercent(511)), 100},
                                   {ACC(getEntry(512)), -1},
                               });
    unsigned char ssb[16];
    // The SSB is the 16 bytes from entry offset 4, starting at 16368 + 4 = 16372.
    EXPECT_EQ(page->getSSB(511, ssb), 0);  // bytes 16372-16387
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16),
              hex("F0 00 05 00 00 00 00 0A 00 00 00 00 11 22 33 44"));
    // Unlike the other getters, an entry wholly past the body still returns 0, and the buffer is
    // filled with FF.
    EXPECT_EQ(page->getSSB(512, ssb), 0);  // wholly outside: FF
    EXPECT_EQ(std::vector<unsigned char>(ssb, ssb + 16), std::vector<unsigned char>(16, 0xFF));
}

}  // namespace
