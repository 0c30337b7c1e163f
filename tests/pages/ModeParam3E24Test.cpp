// Pages 3E/24 and 3E/25, the remote-copy paths: both layouts of each from
// their byte tables, the QV600 offsets a QV700 page carries with the older
// page size, and the factories' choice.
#include "pages/ModeParam3E24.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "pages/ModeParam3E25.h"
#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::expectTexts;
using pagetest::group2;
using pagetest::hex;
using subpagetest::Outcome;

namespace {

using Set = std::function<int(ModeParam3E24 &)>;

// Hands the body, grouped by group2, and a revision string to the 3E/24 factory, and takes
// ownership of the page it returns. A null result stays null, and the tests catch it with
// ASSERT_NE before they use the page.
std::unique_ptr<ModeParam3E24> make24(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E24>(ModeParam3E24::createModeParam3E24(group2(b), rev));
}
// The same wrapper for the 3E/25 factory. The 3E/25 tests below call it with the RE500, QV600 and
// QV700 revisions.
std::unique_ptr<ModeParam3E25> make25(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E25>(ModeParam3E25::createModeParam3E25(group2(b), rev));
}

TEST(ModeParam3E24, OlderLayoutSetters) {
    // The header's bytes 1 and 2 read 0x001A = 26, three less than the 29-byte body. Every fixture
    // in these files keeps that relation, for example 0x001B for 30 bytes and 0x003D for 64.
    auto page = make24(body(29, {{0, hex("3E 00 1A 24")}}), subpagetest::kRE500);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E24));
    EXPECT_EQ(page->getSize(), 29);
    // On this layout a path takes five bytes: valid, own controller, own port, other controller
    // and other port. Path 1 starts at 25 and path 0 at 20, so path 0's own port is 20 + 2 = 22
    // and path 1's other port is 25 + 4 = 29.
    EXPECT_EQ(page->getLocation(1), 25);
    // Each case names a setter, the offset of the first byte it should change and those bytes as
    // hex text. The detect ID case expects only the low byte FE of 0x1FE, and the sequence case
    // expects "S1" padded with zeros to four bytes.
    struct Case {
        const char *name;
        Set set;
        int offset;
        const char *bytes;
    } cases[] = {
        {"mode", [](auto &p) { return p.setMode(1); }, 8, "01"},
        {"detect ID", [](auto &p) { return p.setDetectId(0x1FE); }, 11, "FE"},
        {"serial", [](auto &p) { return p.setSerialNo("8123"); }, 12, "38 31 32 33"},
        {"sequence", [](auto &p) { return p.setSequenceNo("S1"); }, 16, "53 31 00 00"},
        {"valid 1", [](auto &p) { return p.setPathValid(1, 1); }, 25, "01"},
        {"own controller 1", [](auto &p) { return p.setSelfCtlNo(1, 1); }, 26, "01"},
        {"own port 0", [](auto &p) { return p.setSelfPortNo(0, 3); }, 22, "03"},
        {"other controller 1", [](auto &p) { return p.setOtherCtlNo(1, 1); }, 28, "01"},
        {"other port 1", [](auto &p) { return p.setOtherPortNo(1, 2); }, 29, "02"},
    };
    // Each case expects return code 0 and its bytes at its offset, except the one whose offset
    // lies outside the 29 bytes.
    for (const Case &c : cases) {
        // Offsets run from 0 to 28 on a 29-byte page, so the one case at 29 must return -1. Its
        // empty patch list means no byte is expected to change.
        if (c.offset >= 29) {
            // Byte 29 (other port of path 1) lies one past the page size.
            expectSetter<ModeParam3E24>(*page, c.set, -1, {}, c.name);
            continue;
        }
        expectSetter<ModeParam3E24>(*page, c.set, 0, {{c.offset, hex(c.bytes)}}, c.name);
    }
    // On a page that carries byte 29.
    auto longer = make24(body(30, {{0, hex("3E 00 1B 24")}}), subpagetest::kRE500);
    // With the 30-byte page (header 0x1B), the same call that failed above returns 0 and writes 02
    // at 29.
    expectSetter<ModeParam3E24>(*longer, Set([](auto &p) { return p.setOtherPortNo(1, 2); }), 0,
                                {{29, hex("02")}}, "other port 1");
}

TEST(ModeParam3E24, QV600LayoutSetters) {
    // Under the QV600 revision the factory returns the subclass ModeParam3E24QV600, and its
    // 64-byte page (header 0x3D) uses other offsets.
    auto page = make24(body(64, {{0, hex("3E 00 3D 24")}}), subpagetest::kQV600);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E24QV600));
    EXPECT_EQ(page->getSize(), 64);
    // Path 1 lies 16 bytes into the path area that starts at 32. Its valid, own port, other
    // controller and other port bytes are therefore 48 to 51, and this layout has no
    // own-controller byte.
    EXPECT_EQ(page->getLocation(1), 16);
    // Time-out 30 shows as 1E at 13. The sequence "ABCDE" keeps only its first four bytes at 20,
    // and the serial "8501" is padded with zeros to eight bytes at 24.
    struct Case {
        const char *name;
        Set set;
        // The return code each setter must give. It is 0 for every case here, including the one
        // that writes nothing.
        int rc;
        int offset;  // -1: nothing written
        const char *bytes;
    } cases[] = {
        {"time-out valid", [](auto &p) { return p.setTimeoutValid(1); }, 0, 12, "01"},
        {"time-out", [](auto &p) { return p.setTimeout(30); }, 0, 13, "1E"},
        {"sequence", [](auto &p) { return p.setSequenceNo("ABCDE"); }, 0, 20, "41 42 43 44"},
        {"serial", [](auto &p) { return p.setSerialNo("8501"); }, 0, 24, "38 35 30 31 00 00 00 00"},
        {"valid 1", [](auto &p) { return p.setPathValid(1, 1); }, 0, 48, "01"},
        {"own port 1", [](auto &p) { return p.setSelfPortNo(1, 3); }, 0, 49, "03"},
        {"other controller 1", [](auto &p) { return p.setOtherCtlNo(1, 1); }, 0, 50, "01"},
        {"other port 1", [](auto &p) { return p.setOtherPortNo(1, 2); }, 0, 51, "02"},
        {"own controller: no such byte", [](auto &p) { return p.setSelfCtlNo(1, 5); }, 0, -1, ""},
    };
    // A negative offset selects an empty patch list, so the own-controller case is checked to
    // return 0 without changing any byte.
    for (const Case &c : cases) {
        if (c.offset < 0) {
            expectSetter<ModeParam3E24>(*page, c.set, c.rc, {}, c.name);
        } else {
            expectSetter<ModeParam3E24>(*page, c.set, c.rc, {{c.offset, hex(c.bytes)}}, c.name);
        }
    }
}

TEST(ModeParam3E24, QV700PageHasTheQV600OffsetsAndTheOlderSize) {
    // The QV700 page is built from a 29-byte body, the same size as the RE500 page, and the
    // factory returns the base class. The offsets used below are nevertheless the QV600 ones.
    auto page = make24(body(29, {{0, hex("3E 00 1A 24")}}), subpagetest::kQV700);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E24));
    EXPECT_EQ(page->getSize(), 29);
    EXPECT_EQ(page->getLocation(0), 0);
    // The time-out goes to 13, the QV600 offset. On the older layout, 13 lies inside the serial
    // that starts at 12.
    expectSetter<ModeParam3E24>(*page, Set([](auto &p) { return p.setTimeout(9); }), 0,
                                {{13, hex("09")}}, "time-out");
    // The serial field is 24 to 31, but only 24 to 28 exist in a 29-byte body. The first five
    // characters "70000" are written and the call still returns 0.
    expectSetter<ModeParam3E24>(*page, Set([](auto &p) { return p.setSerialNo("70000001"); }), 0,
                                {{24, ascii("70000")}}, "serial: the part inside the body");
    // Path 0's valid byte is at 32 on this layout, past the 29 bytes, so the call returns -1 and
    // writes nothing.
    expectSetter<ModeParam3E24>(*page, Set([](auto &p) { return p.setPathValid(0, 1); }), -1, {},
                                "path 0 beyond the reply");
    // As on the QV600 class, the own controller has no byte: 0 is returned and the page stays
    // unchanged.
    expectSetter<ModeParam3E24>(*page, Set([](auto &p) { return p.setSelfCtlNo(0, 1); }), 0, {},
                                "no own controller byte");
    // Given the full 64 bytes, a QV700 page reaches the path area, and path 1's other port lands
    // at 51 as on QV600.
    auto full = make24(body(64, {{0, hex("3E 00 3D 24")}}), subpagetest::kQV700);
    expectSetter<ModeParam3E24>(*full, Set([](auto &p) { return p.setOtherPortNo(1, 4); }), 0,
                                {{51, hex("04")}}, "other port 1");
}

using Check25 = pagetest::Check<ModeParam3E25>;
using Text25 = pagetest::TextCheck<ModeParam3E25>;

// Header bytes 4 to 7 end in 07, the own detect ID 7, and bytes 8 to 15 hold the own serial and
// sequence. Entry 0 has its valid flag at 16, followed by the other detect ID 9, the other serial
// and sequence at 20 to 27, and paths of five bytes from 32.
TEST(ModeParam3E25, OlderLayout) {
    // Entry 0 at 16, its paths at 32 and 37; entry 1 at 39 (path 0 at 55).
    auto page = make25(body(269, {{0, hex("3E 01 0A 25 00 00 00 07")},
                                  {8, ascii("5001S001")},
                                  {16, hex("01 00 00 09")},
                                  {20, ascii("5002S002")},
                                  {32, hex("01 00 01 01 00 02 01 03 00 01")},
                                  {55, hex("05")}}),
                       subpagetest::kRE500);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E25));
    // Path 0's bytes 01 00 01 01 00 give status 1, own controller 0, own port 1, other controller
    // 1 and other port 0. Path 1's bytes 02 01 03 00 01 at 37 give the second group of values.
    expectAll(*page, std::vector<Check25>{
                         {PAGE_GET(getSize()), 269},
                         {PAGE_GET(getLocation(1)), 39},
                         {PAGE_GET(getLocation2(0, 1)), 37},
                         {PAGE_GET(getSelfDetectId()), 7},
                         {PAGE_GET(getValid(0)), 1},
                         {PAGE_GET(getOtherDetectId(0)), 9},
                         {PAGE_GET(getPathStatus(0, 0)), 1},
                         {PAGE_GET(getSelfCtl(0, 0)), 0},
                         {PAGE_GET(getSelfPort(0, 0)), 1},
                         {PAGE_GET(getOtherCtl(0, 0)), 1},
                         {PAGE_GET(getOtherPort(0, 0)), 0},
                         {PAGE_GET(getPathStatus(0, 1)), 2},
                         {PAGE_GET(getSelfCtl(0, 1)), 1},
                         {PAGE_GET(getSelfPort(0, 1)), 3},
                         {PAGE_GET(getOtherCtl(0, 1)), 0},
                         {PAGE_GET(getOtherPort(0, 1)), 1},   // byte 41
                         {PAGE_GET(getPathStatus(1, 0)), 5},  // byte 55
                         {PAGE_GET(getTimeout(0)), 0},        // not on this layout
                     });
    // Entries are 23 bytes apart (16, then 39), so entry 11 starts at 16 + 11 × 23 = 269, the end
    // of the body. Its serial at 273 gives -1 and an empty string.
    expectTexts(*page, std::vector<Text25>{
                           {PAGE_TEXT(getSelfSerialNo(buf)), 0, "5001"},
                           {PAGE_TEXT(getSelfSequenceNo(buf)), 0, "S001"},
                           {PAGE_TEXT(getOtherSerialNo(0, buf)), 0, "5002"},
                           {PAGE_TEXT(getOtherSequenceNo(0, buf)), 0, "S002"},
                           {PAGE_TEXT(getOtherSerialNo(11, buf)), -1, ""},  // 273 is outside
                       });
}

// Builds a QV600-layout 3E/25 body of the given size. It holds the own sequence and serial at 8
// and 12, then entry 0 from 32: valid, time-out valid and time-out 0x1E = 30, its sequence and
// serial at 36 and 40, and its two paths at 48 and 64.
std::vector<unsigned char> qv600Body25(int size) {
    return body(size, {{0, hex("3E 01 9D 25")},
                       {8, ascii("S60160000001")},  // sequence, then serial
                       {32, hex("01 01 1E 00")},
                       {36, ascii("S70270000002")},
                       {48, hex("01 02 01 03")},
                       {64, hex("02 03 00 01")},
                       {376, ascii("87654321")}});
}

TEST(ModeParam3E25, QV600Layout) {
    // Entries are 48 bytes apart from 32, so getLocation(7) is 7 × 48 = 336. Entry 7 then starts
    // at 368 and its serial at 368 + 8 = 376, where the fixture puts 87654321.
    auto page = make25(qv600Body25(416), subpagetest::kQV600);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E25QV600));
    // Path 1 of entry 0 is the 16 bytes after path 0, 02 03 00 01 at 64, so its other port is at
    // 67. Own port follows the status directly because this layout has no own-controller byte.
    expectAll(*page, std::vector<Check25>{
                         {PAGE_GET(getSize()), 416},
                         {PAGE_GET(getLocation(7)), 336},
                         {PAGE_GET(getLocation2(1, 1)), 64},
                         {PAGE_GET(getValid(0)), 1},
                         {PAGE_GET(getTimeoutValid(0)), 1},
                         {PAGE_GET(getTimeout(0)), 30},
                         {PAGE_GET(getPathStatus(0, 0)), 1},
                         {PAGE_GET(getSelfPort(0, 0)), 2},
                         {PAGE_GET(getOtherCtl(0, 0)), 1},
                         {PAGE_GET(getOtherPort(0, 0)), 3},
                         {PAGE_GET(getPathStatus(0, 1)), 2},
                         {PAGE_GET(getSelfPort(0, 1)), 3},
                         {PAGE_GET(getOtherCtl(0, 1)), 0},
                         {PAGE_GET(getOtherPort(0, 1)), 1},  // byte 67
                         {PAGE_GET(getSelfCtl(0, 1)), 1},    // no such byte: path i's controller
                         {PAGE_GET(getSelfCtl(7, 0)), 0},
                     });
    expectTexts(*page, std::vector<Text25>{
                           {PAGE_TEXT(getSelfSequenceNo(buf)), 0, "S601"},
                           {PAGE_TEXT(getSelfSerialNo(buf)), 0, "60000001"},
                           {PAGE_TEXT(getOtherSequenceNo(0, buf)), 0, "S702"},
                           {PAGE_TEXT(getOtherSerialNo(0, buf)), 0, "70000002"},
                           {PAGE_TEXT(getOtherSerialNo(7, buf)), 0, "87654321"},
                       });
    // A zero-byte body still yields a page. getValid needs a byte of the page and returns -1,
    // while getSelfCtl gives the same answer as on a full page.
    auto empty = make25(body(0, {}), subpagetest::kQV600);
    EXPECT_EQ(empty->getSelfCtl(0, 1), 1);  // without reading the page
    EXPECT_EQ(empty->getValid(0), -1);
}

TEST(ModeParam3E25, QV700PageHasTheQV600OffsetsAndTheOlderSize) {
    std::vector<unsigned char> b = qv600Body25(416);
    b.resize(269);  // the older page size, which a QV700 reply is checked against
    // On QV700 the factory returns the base class but reads with the QV600 offsets, so the bytes
    // of qv600Body25 that survive the cut read as before.
    auto page = make25(b, subpagetest::kQV700);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E25));
    EXPECT_EQ(page->getSize(), 269);
    EXPECT_EQ(page->getOtherPort(0, 1), 1);
    EXPECT_EQ(page->getSelfCtl(0, 1), 1);
    EXPECT_EQ(page->getValid(5), -1);  // entry 5 at 272: past the reply
    // Sixteen bytes hold the eight serial characters and the terminating NUL.
    char buf[16];
    EXPECT_EQ(page->getOtherSerialNo(0, buf), 0);
    EXPECT_STREQ(buf, "70000002");
    // Entry 7's serial at 376 lies past 269, so -1 comes back and buf is left as an empty string.
    EXPECT_EQ(page->getOtherSerialNo(7, buf), -1);
    EXPECT_STREQ(buf, "");
}

// Each row gives a revision, the outcome and the exact class expected. Only the QV600 revision
// yields the QV600 subclasses; VU350, RE500, QV700 and the empty revision get the base classes.
TEST(ModeParam3E24, FactoriesBuildTheQV600ClassForQV600Only) {
    using subpagetest::Choice;
    subpagetest::expectChoices(
        [](Bytes *raw, const char *rev, Unit *) {
            return ModeParam3E24::createModeParam3E24(raw, rev);
        },
        0x24,
        {
            {subpagetest::kRE500, -1, 0, Outcome::Page, &typeid(ModeParam3E24)},
            {subpagetest::kQV600, -1, 0, Outcome::Page, &typeid(ModeParam3E24QV600)},
            {subpagetest::kQV700, -1, 0, Outcome::Page, &typeid(ModeParam3E24)},
            {"", -1, 0, Outcome::Page, &typeid(ModeParam3E24)},
        });
    subpagetest::expectChoices(
        [](Bytes *raw, const char *rev, Unit *) {
            return ModeParam3E25::createModeParam3E25(raw, rev);
        },
        0x25,
        {
            {subpagetest::kVU350, -1, 0, Outcome::Page, &typeid(ModeParam3E25)},
            {subpagetest::kQV600, -1, 0, Outcome::Page, &typeid(ModeParam3E25QV600)},
            {subpagetest::kQV700, -1, 0, Outcome::Page, &typeid(ModeParam3E25)},
        });
}

}  // namespace
