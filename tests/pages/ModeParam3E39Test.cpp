// Page 3E/39, online system parameters: the QV600 and QV700 classes and no
// class for other generations, the option word moving to 52 on QV700, the
// controller blocks and the web title.
#include "pages/ModeParam3E39.h"

#include <gtest/gtest.h>

#include "core/foundation/ThreadLock.h"
#include "tests/pages/Subpage3ETest.h"

using pagetest::ascii;
using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;

namespace {

using Page = ModeParam3E39;
// Short aliases that wrap each getter expression, and the one text getter, for the expectation
// tables below.
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Builds a page through the shared helper with this page's factory, so each test passes only the
// body bytes and the revision string.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E39, b, revision);
}

std::vector<unsigned char> fixture() {
    // The 1,544-byte body fills both option words, 0x0800 at bytes 6-7 and 0x8801 at 52-53, so
    // each generation's class must read its own place. The two controller blocks start 512 bytes
    // apart, at 520 and 1032. Each holds config, process mode, process mode 2, one zero byte and a
    // big-endian port: 0x07D0 = 2000 and 0x1F90 = 8080.
    return body3E(0x39, 1544,
                  {
                      {6, hex("08 00 1A 00 00 00 F0 70")},
                      {16, hex("08 80 00")},
                      {19, ascii("Array web title")},
                      {52, hex("88 01")},
                      {520, hex("08 20 10 00 07 D0")},
                      {1032, hex("00 00 00 00 1F 90")},
                  });
}

TEST(ModeParam3E39, ClassesOfQV600AndQV700Only) {
    EXPECT_EQ(typeOf(make(fixture(), subpagetest::kQV600)), typeid(ModeParam3E39QV600));
    EXPECT_EQ(typeOf(make(fixture(), subpagetest::kQV700)), typeid(ModeParam3E39QV700));
    // Every other revision, the empty one included, makes the factory throw MemoryAllocationError.
    // The test still reads raw and deletes it afterwards, so a failed call leaves the buffer with
    // the caller.
    for (const char *revision :
         {subpagetest::kVU350, subpagetest::kZI400, subpagetest::kRE500, ""}) {
        Bytes *raw = pagetest::group2(fixture());
        EXPECT_THROW(Page::createModeParam3E39(raw, revision), MemoryAllocationError) << revision;
        EXPECT_EQ(raw->get(16), 0x3E);  // still the caller's
        delete raw;
    }
}

TEST(ModeParam3E39, OptionWordByGeneration) {
    auto qv600 = make(fixture(), subpagetest::kQV600);
    auto qv700 = make(fixture(), subpagetest::kQV700);
    EXPECT_EQ(qv600->getOptionCommon(), 0x0800);  // bytes 6-7
    EXPECT_EQ(qv700->getOptionCommon(), 0x8801);  // bytes 52-53
    // Only the low 16 bits are stored: 0x10800 writes 08 00 at bytes 6-7 on QV600, while QV700
    // clears its word at 52-53.
    pagetest::expectSetter<Page>(*qv600, [](Page &p) { return p.setOptionCommon(0x10800); }, 0,
                                 {{6, hex("08 00")}});
    pagetest::expectSetter<Page>(*qv700, [](Page &p) { return p.setOptionCommon(0); }, 0,
                                 {{52, hex("00 00")}});
}

TEST(ModeParam3E39, SharedFields) {
    for (const char *revision : {subpagetest::kQV600, subpagetest::kQV700}) {
        auto page = make(fixture(), revision);
        // Both generations read these in the same places. Examples are 0x1A00 from bytes 8-9 and
        // 0xF070 from 12-13. getIndex gives each controller block's start, 520 then 1032. A third
        // block would begin at 1544, the body's end, so getPORTNum(2) reads -1.
        pagetest::expectAll(*page,
                            {
                                {ACC(getSize()), 1544},
                                {ACC(getIndex(0)), 520},
                                {ACC(getIndex(1)), 1032},
                                {ACC(getEOptionCommon()), 0x1A00},
                                {ACC(getEOption2Common()), 0xF070},
                                {ACC(getProcessMode2()), 0x08},
                                {ACC(getDebugMode()), 0x80},
                                {ACC(getCTLConfig(0)), 0x08},
                                {ACC(getCTLProcessMode(0)), 0x20},
                                {ACC(getCTLProcessMode2(0)), 0x10},
                                {ACC(getPORTNum(0)), 2000},
                                {ACC(getCTLConfig(1)), 0},
                                {ACC(getPORTNum(1)), 8080},
                                {ACC(getPORTNum(2)), -1},
                            },
                            revision);
        // The title starts at byte 19, and the fixture's 15 characters come back whole.
        pagetest::expectTexts(*page, {{TXT(getWebTitle(buf)), 0, "Array web title"}}, revision);
    }
}

// Each setter runs on a fresh QV700 page and must return 0, with the listed bytes in place
// afterwards. Wider values are cut. setDebugMode(0x180) writes 0x80 at byte 17. setPORTNum(1,
// 0x12345) writes 23 45 at 1036, which is block 1's start plus 4. The title is cut to 32 bytes
// from byte 19, and a shorter title leaves zeros over the rest of the old text.
TEST(ModeParam3E39, Setters) {
    struct Case {
        const char *name;
        std::function<int(Page &)> set;
        pagetest::Patch changed;
    } cases[] = {
        {"extended options", [](Page &p) { return p.setEOptionCommon(0x0200); }, {8, hex("02 00")}},
        {"extended options 2",
         [](Page &p) { return p.setEOption2Common(0x8000); },
         {12, hex("80 00")}},
        {"process mode 2", [](Page &p) { return p.setProcessMode2(0); }, {16, hex("00")}},
        {"debug mode", [](Page &p) { return p.setDebugMode(0x180); }, {17, hex("80")}},
        {"port number", [](Page &p) { return p.setPORTNum(0, 2000); }, {524, hex("07 D0")}},
        {"port number 1", [](Page &p) { return p.setPORTNum(1, 0x12345); }, {1036, hex("23 45")}},
        {"configuration", [](Page &p) { return p.setCTLConfig(1, 0x08); }, {1032, hex("08")}},
        {"process mode", [](Page &p) { return p.setCTLProcessMode(1, 0x20); }, {1033, hex("20")}},
        {"process mode 2", [](Page &p) { return p.setCTLProcessMode2(0, 0); }, {522, hex("00")}},
        {"title cut to 32",
         [](Page &p) { return p.setWebTitle("0123456789012345678901234567890123456789"); },
         {19, ascii("01234567890123456789012345678901")}},
        {"short title",
         [](Page &p) { return p.setWebTitle("T"); },
         {19, hex("54 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")}},
    };
    for (const Case &c : cases) {
        // A fresh page per case keeps one case's write from showing up in the next.
        auto page = make(fixture(), subpagetest::kQV700);
        pagetest::expectSetter<Page>(*page, c.set, 0, {c.changed}, c.name);
    }
}

}  // namespace
