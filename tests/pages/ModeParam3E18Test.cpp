// Page 3E/18: the host-group entries found through the virtual index
// operations of each class, the parameter-ID area and the page size by
// revision, the setters with their masks and the port-option-1 check (and its
// log line on QV700), the older layout with its texts and flags, and the
// factory's choice.
#include "pages/ModeParam3E18.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/SubpageChecks.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"
#include "tests/support/TestHome.h"

using pagetest::ascii;
using pagetest::body;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;
using subpagetest::Outcome;

namespace {

using QVCheck = pagetest::Check<ModeParam3E18QV600>;

// Builds the page through the factory. A unit of the given QV type and device variant is made only
// when qvType is 0 or more; otherwise the factory gets a null unit and must choose from the
// revision alone. The unit is destroyed when make returns, so it exists only for the factory call.
std::unique_ptr<ModeParam3E18> make(const std::vector<unsigned char> &b, const char *rev,
                                    int qvType = -1, int dev = 0) {
    std::unique_ptr<Unit> unit = qvType < 0 ? nullptr : subpagetest::unitOf(qvType, dev);
    return std::unique_ptr<ModeParam3E18>(
        ModeParam3E18::createModeParam3E18(group2(b), rev, unit.get()));
}

// The reference dynamic_cast throws std::bad_cast when the page is not a ModeParam3E18QV600 or a
// class derived from it, so a wrong factory choice fails loudly. The page must not be null, since
// it is dereferenced.
ModeParam3E18QV600 &qv(std::unique_ptr<ModeParam3E18> &page) {
    return dynamic_cast<ModeParam3E18QV600 &>(*page);
}

// QV600 from "x6x5" on: 12,392 bytes. Controller 1, port 1 block at
// B = 8 + 4144 + 16 + 2064 = 6232; group 2 at G = B + 16 + 32 = 6280; group
// 127 at 8280; the parameter-ID entry of (1, 1, 1) at 8296 + 3072 + 8 = 11376.
std::vector<unsigned char> qv600Body() {
    // Offsets outside the listed slices stay zero, which is why entries such as option 1 of (0, 0,
    // 0) read 0. The 16-byte group entry at 6280 holds option 1, the two option-2 words and option
    // 3, in that order.
    return body(12392, {
                           {0, hex("3E 30 65 18 00 00 00 0A")},     // security: ports (0,1), (0,3)
                           {6232, hex("E0 00 00 00 80 00 00 00")},  // LIP mode, common option
                           {6280, hex("00 00 08 00 11 11 11 11 22 22 22 22 1E 00 00 01")},
                           {8292, hex("12 34 56 78")},               // option 3 of group 127
                           {11376, hex("05 06 07 00 CA FE BA BE")},  // IDs of (1, 1, 1)
                           {12388, hex("01 02 03 04")},  // special mode ID of (1, 1, 127)
                       });
}

TEST(ModeParam3E18QV600, EntriesThroughTheIndexOperations) {
    // "0656/A" has '6' as its second character and '6' as its fourth, so it reaches the "x6x5"
    // threshold and the page takes the larger 12,392-byte size with the parameter-ID area.
    auto page = make(qv600Body(), "0656/A", 3, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E18QV600));
    // Port-option indices are relative to byte 40 of the body. For (1, 1, 2): 4144 for controller
    // 1, 2064 for port 1 and 16 per group give 6240, and 6240 + 40 = 6280. Parameter-ID indices
    // count from 8296 and add 2048 per controller, 1024 per port and 8 per group. Words with bit
    // 31 set come back as negative ints. Group 128's special mode ID would sit at 8296 + 2048 +
    // 1024 + 1024 + 4 = 12396 and end at 12400, past the 12392-byte body, so it reads -1.
    expectAll(qv(page), std::vector<QVCheck>{
                            {PAGE_GET(getSize()), 12392},
                            {PAGE_GET(getPortOptionIndex(1, 1, 2)), 4144 + 2064 + 32},
                            {PAGE_GET(getParameterIDIndex(1, 1, 1)), 2048 + 1024 + 8},
                            {PAGE_GET(getSecurity()), 0x0A},
                            {PAGE_GET(getLipMode(1, 1)), 0xE000},
                            {PAGE_GET(getPortCommonOption(1, 1)), static_cast<int>(0x80000000u)},
                            {PAGE_GET(getPortOption1(1, 1, 2)), 0x800},
                            {PAGE_GET(getPortOption2(1, 1, 2, 0)), 0x11111111},
                            {PAGE_GET(getPortOption2(1, 1, 2, 1)), 0x22222222},
                            {PAGE_GET(getPortOption3(1, 1, 2)), 0x1E000001},
                            {PAGE_GET(getPortOption3(1, 1, 127)), 0x12345678},
                            {PAGE_GET(getPlatformID(1, 1, 1)), 5},
                            {PAGE_GET(getPathID(1, 1, 1)), 6},
                            {PAGE_GET(getFailOverID(1, 1, 1)), 7},
                            {PAGE_GET(getSpecialModeID(1, 1, 1)), static_cast<int>(0xCAFEBABEu)},
                            {PAGE_GET(getSpecialModeID(1, 1, 127)), 0x01020304},
                            {PAGE_GET(getPortOption1(0, 0, 0)), 0},
                            // Past the page (the entries of a third controller
                            // would overlap the parameter-ID area; a fourth's lie beyond).
                            {PAGE_GET(getPortOption1(3, 0, 0)), -1},
                            {PAGE_GET(getSpecialModeID(1, 1, 128)), -1},
                        });
}

// The page size comes from the class and the revision, not from the body, which here holds only 8
// bytes. The table shows QV600 growing by 4096 from "0655" on (8296 to 12392) and the H variant by
// 8192 (16552 to 24744); each QV700 class is 8 bytes larger than its QV600 counterpart.
TEST(ModeParam3E18QV600, PageSizeFollowsTheRevision) {
    struct Case {
        const char *revision;
        int dev;
        const std::type_info &type;
        int size;
    } cases[] = {
        {"0652/B", 0, typeid(ModeParam3E18QV600), 8296},
        {"0654/Z", 0, typeid(ModeParam3E18QV600), 8296},
        {"0655/A", 0, typeid(ModeParam3E18QV600), 12392},
        {"0657/A", 0, typeid(ModeParam3E18QV600), 12392},
        {"0680/A", 0, typeid(ModeParam3E18QV600), 8296},  // characters 2, 4 and 6 count
        {"0652/B", 1, typeid(ModeParam3E18QV600H), 16552},
        {"0655/A", 1, typeid(ModeParam3E18QV600H), 24744},
        {subpagetest::kQV700, 0, typeid(ModeParam3E18QV700), 12400},
        {subpagetest::kQV700, 1, typeid(ModeParam3E18QV700H), 24752},
    };
    for (const Case &c : cases) {
        // The cases share one set of expectations, so the trace tags each failure with the
        // revision being checked.
        SCOPED_TRACE(c.revision);
        // Revisions whose second character is '7' get a QV700 unit (type 4), all others a QV600
        // unit (type 3). "0680/A" keeps the smaller size: its fourth character '0' is below '5',
        // although its third is higher than in "0655/A".
        auto page = make(body(8, {{0, hex("3E 00 05 18")}}), c.revision,
                         c.revision[1] == '7' ? 4 : 3, c.dev);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pagetest::dynType(*page), c.type);
        EXPECT_EQ(page->getSize(), c.size);
    }
}

// A four-port controller block is 16 + 4 × 2064 = 8272 bytes, against 16 + 2 × 2064 = 4144 for the
// two-port QV600. Parameter IDs start after the 8-byte header and two such blocks: 8 + 2 × 8272 =
// 16552, just as 8 + 2 × 4144 = 8296.
TEST(ModeParam3E18QV600, FourPortClassesReplaceTheIndexOperations) {
    // QV600H: controller block 8,272, parameter IDs from 16,552.
    auto h = make(body(24744, {{0, hex("3E 60 A5 18")},
                               {14488, hex("A0 00")},                 // LIP mode of (1, 3)
                               {14504 + 16 * 9, hex("00 00 10 00")},  // option 1 of (1, 3, 9)
                               {16552, hex("2A")}}),                  // platform ID of (0, 0, 0)
                  "0655/A", 3, 1);
    // Calls go through a QV600 reference, so the H offsets seen here come from the H class's index
    // operations. LIP mode of (1, 3) sits at 24 + 8272 + 3 × 2064 = 14488, and option 1 of group 9
    // at 14488 + 16 + 9 × 16.
    ModeParam3E18QV600 &qh = qv(h);  // called through the QV600 class
    EXPECT_EQ(qh.getPortOptionIndex(1, 3, 0), 8272 + 3 * 2064);
    EXPECT_EQ(qh.getParameterIDIndex(1, 3, 0), 4096 + 3 * 1024);
    EXPECT_EQ(qh.getLipMode(1, 3), 0xA000);
    EXPECT_EQ(qh.getPortOption1(1, 3, 9), 0x1000);
    EXPECT_EQ(qh.getPlatformID(0, 0, 0), 0x2A);

    // QV700: everything 8 higher, parameter IDs from 8,304; QV700H like QV600H.
    auto q7 = make(body(12400, {{0, hex("3E 30 6D 18 00 00 00 00 0C")},
                                {32, hex("C0 00")},
                                {48, hex("00 00 20 00")},
                                {8304, hex("33")}}),
                   subpagetest::kQV700, 4, 0);
    expectAll(qv(q7), std::vector<QVCheck>{
                          {PAGE_GET(getSecurity()), 0x0C},
                          {PAGE_GET(getLipMode(0, 0)), 0xC000},
                          {PAGE_GET(getPortOption1(0, 0, 0)), 0x2000},
                          {PAGE_GET(getPlatformID(0, 0, 0)), 0x33},
                          {PAGE_GET(getPortCommonOption(0, 0)), 0},  // no such word
                      });
    // QV700H combines the H offsets with QV700's 8-byte shift. Option 1 of (1, 3, 1) lies at 48 +
    // 8272 + 6192 + 16 = 14528, and its platform ID at 16560 + 4096 + 3072 + 8 = 23736.
    auto q7h = make(body(24752, {{0, hex("3E 60 AD 18")},
                                 {48 + 8272 + 3 * 2064 + 16, hex("00 00 08 00")},
                                 {16560 + 4096 + 3 * 1024 + 8, hex("44")}}),
                    subpagetest::kQV700, 4, 1);
    EXPECT_EQ(pagetest::dynType(*q7h), typeid(ModeParam3E18QV700H));
    EXPECT_EQ(qv(q7h).getPortOption1(1, 3, 1), 0x800);
    EXPECT_EQ(qv(q7h).getPlatformID(1, 3, 1), 0x44);
}

// The setters run in turn on one page, so each expected image starts from what the previous setter
// left. For example, the "option 2, some bits" case depends on the word written by "every bit
// asked".
TEST(ModeParam3E18QV600, SettersStoreWhatTheirMasksLet) {
    auto page = make(qv600Body(), "0656/A", 3, 0);
    ModeParam3E18QV600 &p = qv(page);
    using S = std::function<int(ModeParam3E18QV600 &)>;
    // LIP mode keeps only bits 0xE000 of the value: 0xFFFF stores E0 00, while 0x1FFF on (0, 0)
    // stores 00 00.
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setLipMode(1, 1, 0xFFFF); }), 0,
                                     {{6232, hex("E0 00")}}, "LIP mode");
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setLipMode(0, 0, 0x1FFF); }), 0,
                                     {{24, hex("00 00")}}, "LIP mode, bits outside 0xE000");
    // Only bit 31 of the common option is taken. 0x7FFFFFFF clears the 0x80000000 word to 0, and
    // -1 sets bit 31 alone on (0, 1) at 24 + 2064 + 4.
    expectSetter<ModeParam3E18QV600>(
        p, S([](auto &q) { return q.setPortCommonOption(1, 1, 0x7FFFFFFF); }), 0,
        {{6236, hex("00 00 00 00")}}, "common option");
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPortCommonOption(0, 1, -1); }),
                                     0, {{24 + 2064 + 4, hex("80 00 00 00")}},
                                     "common option bit 31");
    expectSetter<ModeParam3E18QV600>(p,
                                     S([](auto &q) { return q.setPortOption1(1, 1, 2, 0x2000); }),
                                     0, {{6280, hex("00 00 20 00")}}, "option 1");
    // Option 1 accepts 0x2000 but refuses 0x1800 with 258 (0x102) and writes nothing.
    expectSetter<ModeParam3E18QV600>(p,
                                     S([](auto &q) { return q.setPortOption1(1, 1, 2, 0x1800); }),
                                     258, {}, "option 1 refused");
    // Word 0 keeps 0x11111111 whatever w0 is; in word 1 the bits 0x49880 keep
    // their values (0x22222222 & 0x49880 = 0x00000000 there), all others take w1.
    expectSetter<ModeParam3E18QV600>(
        p, S([](auto &q) { return q.setPortOption2(1, 1, 2, 0x7777, -1, -1); }), 0,
        {{6288, hex("FF FB 67 7F")}}, "option 2, every bit asked");
    // With mask 0xF0 and w1 = 0, only bits 0xF0 take the value, so 0xFFFB677F becomes 0xFFFB670F.
    // A mask of exactly 0x49880 selects only kept bits, so the next call changes nothing.
    expectSetter<ModeParam3E18QV600>(
        p, S([](auto &q) { return q.setPortOption2(1, 1, 2, -1, 0, 0x000000F0); }), 0,
        {{6288, hex("FF FB 67 0F")}}, "option 2, some bits");
    expectSetter<ModeParam3E18QV600>(
        p, S([](auto &q) { return q.setPortOption2(1, 1, 2, -1, 0, 0x49880); }), 0, {},
        "option 2, only kept bits");
    // Option 3 keeps every bit outside 0x1E000000: 0 turns 0x1E000001 into 0x00000001, and -1
    // restores it without touching bit 0.
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPortOption3(1, 1, 2, 0); }), 0,
                                     {{6292, hex("00 00 00 01")}}, "option 3 clears 0x1E000000");
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPortOption3(1, 1, 2, -1); }), 0,
                                     {{6292, hex("1E 00 00 01")}}, "option 3 sets 0x1E000000 only");
    // Each parameter ID except the special mode ID is one byte, so 0x1AB stores AB. Platform, path
    // and fail-over IDs sit at offsets 0, 1 and 2 of the 8-byte entry at 11376, and the special
    // mode ID fills bytes 4 to 7.
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPlatformID(1, 1, 1, 0x1AB); }),
                                     0, {{11376, hex("AB")}}, "platform ID");
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPathID(1, 1, 1, 9); }), 0,
                                     {{11377, hex("09")}}, "path ID");
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setFailOverID(1, 1, 1, 8); }), 0,
                                     {{11378, hex("08")}}, "fail-over ID");
    expectSetter<ModeParam3E18QV600>(
        p, S([](auto &q) { return q.setSpecialModeID(1, 1, 1, 0x00C0FFEE); }), 0,
        {{11380, hex("00 C0 FF EE")}}, "special mode ID");
    // Outside the body: -1, nothing written.
    expectSetter<ModeParam3E18QV600>(
        p, S([](auto &q) { return q.setPortOption2(3, 0, 0, 0, -1, -1); }), -1, {},
        "option 2 outside");
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPortOption3(3, 0, 0, -1); }),
                                     -1, {}, "option 3 outside");
}

// The revision "0652/B" gives a page size of 8296, yet a 50-byte body still makes the setter
// refuse, because the bounds come from the bytes present. Entry (0, 0, 0) runs from 40: option 1
// at 40, the option-2 words at 44 and 48, and option 3 at 52.
TEST(ModeParam3E18QV600, PortOption2FailsAtWordZeroOutsideTheBody) {
    // The entry of (0, 0, 0) ends at 56; a body ending inside word 1 keeps
    // word 0 and refuses word 1, a body ending before word 0 refuses at once.
    auto page =
        make(body(50, {{0, hex("3E 00 2F 18")}, {44, hex("01 02 03 04 05 06")}}), "0652/B", 3, 0);
    EXPECT_EQ(qv(page).setPortOption2(0, 0, 0, 0, -1, -1), -1);
    // Word 0 at 44 still reads 0x01020304 after the refused call. Word 0 keeps its value whatever
    // w0 is, and word 1 (48 to 51) lies past the end.
    EXPECT_EQ(qv(page).getPortOption2(0, 0, 0, 0), 0x01020304);
    // A 46-byte body ends inside word 0 (44 to 47), so the call fails before any word is reached.
    auto none = make(body(46, {{0, hex("3E 00 2B 18")}}), "0652/B", 3, 0);
    EXPECT_EQ(qv(none).setPortOption2(0, 0, 0, 0, -1, -1), -1);
}

// HomeTest supplies logDir(), from which the apilog file is read back below.
class ModeParam3E18Log : public testsupport::HomeTest {};

// On the QV700 layout, option-2 word 1 sits at 56 and option 3 at 60, 8 bytes above QV600.
// Starting both from all ones shows which bits each setter keeps.
TEST_F(ModeParam3E18Log, SettersOfTheQV700Family) {
    auto page =
        make(body(12400, {{0, hex("3E 30 6D 18")},
                          {56, hex("FF FF FF FF FF FF FF FF")}}),  // option 2 word 1, option 3
             subpagetest::kQV700, 4, 0);
    ModeParam3E18QV600 &p = qv(page);
    using S = std::function<int(ModeParam3E18QV600 &)>;
    // Word 1: the bits 0xC9880 keep their (set) values, all others take 0.
    expectSetter<ModeParam3E18QV600>(p,
                                     S([](auto &q) { return q.setPortOption2(0, 0, 0, 0, 0, -1); }),
                                     0, {{56, hex("00 0C 98 80")}}, "option 2");
    // Compared with QV600, the kept mask of option-2 word 1 gains bit 0x80000 (0xC9880 against
    // 0x49880), and option 3 works on bit 0x20000000 instead of 0x1E000000.
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPortOption3(0, 0, 0, 0); }), 0,
                                     {{60, hex("DF FF FF FF")}}, "option 3 clears 0x20000000 only");
    // Setting the common option returns -1 and writes nothing, since the QV700 layout has no such
    // word.
    expectSetter<ModeParam3E18QV600>(p, S([](auto &q) { return q.setPortCommonOption(0, 0, -1); }),
                                     -1, {}, "no common option");
    expectSetter<ModeParam3E18QV600>(p,
                                     S([](auto &q) { return q.setPortOption1(1, 0, 5, 0x1800); }),
                                     258, {}, "option 1 refused");
    // The refusal is logged with 258 written as 0x00000102, followed by the controller, port,
    // group and value of the call. The search is for a substring, so other text on the line does
    // not matter.
    EXPECT_NE(testsupport::readFile(logDir() + "/apilog")
                  .find(" < Return = 0x00000102 >: The specified port option is invalid, CTL = 1, "
                        "port = 0, hgno = 5, PortOption = 0x00001800"),
              std::string::npos);
}

// On QV600, 0x1 is refused and 0x1000 accepted, just as values are refused on QV700, but no line
// containing "port option" reaches the log.
TEST_F(ModeParam3E18Log, QV600FamilyRefusesWithoutALogLine) {
    auto page = make(qv600Body(), "0656/A", 3, 0);
    EXPECT_EQ(qv(page).setPortOption1(0, 0, 0, 0x1), 258);
    EXPECT_EQ(qv(page).setPortOption1(0, 0, 0, 0x1000), 0);
    EXPECT_EQ(qv(page).getPortOption1(0, 0, 0), 0x1000);
    // A value of no word the entry holds already (written back from a list)
    // is no change; on another entry it is refused.
    auto held = make(body(12392, {{6280, hex("00 00 18 00")}}), "0656/A", 3, 0);  // (1, 1, 2)
    EXPECT_EQ(qv(held).setPortOption1(1, 1, 2, 0x1800), 0);
    EXPECT_EQ(qv(held).getPortOption1(1, 1, 2), 0x1800);
    EXPECT_EQ(qv(held).setPortOption1(1, 1, 3, 0x1800), 258);
    EXPECT_EQ(testsupport::readFile(logDir() + "/apilog").find("port option"), std::string::npos);
}

using OldCheck = pagetest::Check<ModeParam3E18>;

// Port 0's options start at 8 and each port takes 32 bytes, so port 1's sit at 40: option 1 is one
// byte, option 2 two bytes at 42 and option 3 four bytes at 44. Byte 7 holds the FD backup flag,
// byte 75 the name mode, bytes 76 to 83 the front name and 84 to 85 the rear name.
std::vector<unsigned char> olderBody() {
    return body(86, {
                        {0, hex("3E 00 53 18 00 00 00 81")},
                        {40, hex("20 00 C0 01 FF 00 E0 01")},  // port 1's options
                        {75, hex("02")},
                        {76, ascii("CTLNAME1")},
                        {84, ascii("AB")},
                    });
}

// Revision "0550/A" without a unit gives the base class. getSize reports 29 although the body
// holds 86 bytes, and fields up to byte 85 still read, so reads are bounded by the body rather
// than by getSize.
TEST(ModeParam3E18, OlderLayoutReadsAndWrites) {
    auto page = make(olderBody(), "0550/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E18));
    expectAll(*page, std::vector<OldCheck>{
                         {PAGE_GET(getSize()), 29},
                         {PAGE_GET(getPortOptionIndex(1)), 32},
                         {PAGE_GET(getPortOption1(1)), 0x20},
                         {PAGE_GET(getPortOption2(1)), 0xC001},
                         {PAGE_GET(getPortOption3(1)), static_cast<int>(0xFF00E001u)},
                         {PAGE_GET(getCtrlNameMode()), 2},
                         {PAGE_GET(getPortOption1(0)), 0},
                     });
    pagetest::expectTexts(*page, std::vector<pagetest::TextCheck<ModeParam3E18>>{
                                     {PAGE_TEXT(getCtrlNameFront(buf)), 0, "CTLNAME1"},
                                     {PAGE_TEXT(getCtrlNameRear(buf)), 0, "AB"},
                                 });
    using S = std::function<int(ModeParam3E18 &)>;
    // Option 1 stores only the low byte, so 0x108 becomes 08.
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setPortOption1(1, 0x108); }), 0,
                                {{40, hex("08")}}, "option 1");
    // Option 2 keeps bit 14 from the old word: writing 0 turns 0xC001 into 0x4000, and 0xFFFF then
    // sets every bit.
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setPortOption2(1, 0); }), 0,
                                {{42, hex("40 00")}}, "option 2 keeps bit 14");
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setPortOption2(1, 0xFFFF); }), 0,
                                {{42, hex("FF FF")}}, "option 2 sets its bits");
    // Option 3 keeps the bits outside 0xFE00E000, so writing 0 turns 0xFF00E001 into 0x01000001.
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setPortOption3(1, 0); }), 0,
                                {{44, hex("01 00 00 01")}}, "option 3 clears 0xFE00E000");
    // Only bit 7 of byte 7 is taken from the value. 1 has it clear, so 0x81 becomes 0x01; 0x80
    // sets it back to 0x81, and bit 0 is untouched.
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setFDBackup(1); }), 0,
                                {{7, hex("01")}}, "FD backup takes bit 7: cleared");
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setFDBackup(0x80); }), 0,
                                {{7, hex("81")}}, "FD backup set");
    // The name mode keeps the low byte, so 0x103 stores 03.
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setCtrlNameMode(0x103); }), 0,
                                {{75, hex("03")}}, "name mode");
    // The front name is an 8-byte field. Shorter text is padded with zero bytes, and longer text
    // is cut to 8 bytes with no terminating zero.
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setCtrlNameFront("NEW"); }), 0,
                                {{76, hex("4E 45 57 00 00 00 00 00")}}, "name zero-filled");
    expectSetter<ModeParam3E18>(*page, S([](auto &q) { return q.setCtrlNameFront("TOOLONGNAME"); }),
                                0, {{76, ascii("TOOLONGN")}}, "name cut at 8");
}

// Cut to 29 bytes, port 0 at 8 stays readable, while port 1 at 40, byte 75 and the names lie
// beyond. Their getters return -1 and their setters write nothing.
TEST(ModeParam3E18, ShortOlderPageReadsMinusOneBeyondItsSize) {
    std::vector<unsigned char> b = olderBody();
    b.resize(29);
    auto page = make(b, "0550/A");
    EXPECT_EQ(page->getPortOption1(0), 0);
    EXPECT_EQ(page->getPortOption1(1), -1);
    EXPECT_EQ(page->getCtrlNameMode(), -1);
    // The filled buffer shows that the failing name getter still writes an empty string into buf.
    char buf[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(page->getCtrlNameFront(buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(page->setCtrlNameFront("NAME"), -1);  // nothing of the field lies inside
    EXPECT_EQ(page->setPortOption3(1, 0), -1);
}

// From the table: with byte 7 zero, "055A/M" and "0551HB" report support, while "0550/A",
// "055A/L", "055A/" and "0541HB" give 0. Byte 7 values 01 and FF report 1, and FE reports 0, on
// these revisions.
TEST(ModeParam3E18, HPSupportFromTheRevisionOrByte7) {
    struct Case {
        const char *revision;
        const char *byte7;
        int expected;
    } cases[] = {
        {"0550/A", "00", 0}, {"0550/A", "01", 1}, {"0450/A", "FF", 1},
        {"055A/M", "00", 1}, {"055A/L", "00", 0}, {"055A/", "00", 0},
        {"0551HB", "00", 1}, {"0541HB", "00", 0}, {"0551GB", "FE", 0},
    };
    for (const Case &c : cases) {
        auto page = make(body(29, {{0, hex("3E 00 1A 18")}, {7, hex(c.byte7)}}), c.revision);
        EXPECT_EQ(page->getHPSupport(), c.expected) << c.revision << " " << c.byte7;
    }
    // With only 4 bytes, byte 7 is missing and the result is 0, not -1.
    auto empty = make(body(4, {{0, hex("3E 00 01 18")}}), "0550/A");
    EXPECT_EQ(empty->getHPSupport(), 0);  // byte 7 outside the body
}

// Every case yields a page. An empty revision falls back to the base class, device variant 2 on
// QV600 and 3 on QV700 get the plain class, and qvType -1 picks the plain QV600 or QV700 class
// from the revision alone.
TEST(ModeParam3E18, FactoryNeverReturnsNull) {
    using subpagetest::Choice;
    const std::vector<Choice> choices = {
        {subpagetest::kVU350, 0, 0, Outcome::Page, &typeid(ModeParam3E18)},
        {subpagetest::kRE500, 2, 0, Outcome::Page, &typeid(ModeParam3E18)},
        {"", -1, 0, Outcome::Page, &typeid(ModeParam3E18)},
        {subpagetest::kQV600, 3, 0, Outcome::Page, &typeid(ModeParam3E18QV600)},
        {subpagetest::kQV600, 3, 1, Outcome::Page, &typeid(ModeParam3E18QV600H)},
        {subpagetest::kQV600, 3, 2, Outcome::Page, &typeid(ModeParam3E18QV600)},
        {subpagetest::kQV600, -1, 0, Outcome::Page, &typeid(ModeParam3E18QV600)},
        {subpagetest::kQV700, 4, 0, Outcome::Page, &typeid(ModeParam3E18QV700)},
        {subpagetest::kQV700, 4, 1, Outcome::Page, &typeid(ModeParam3E18QV700H)},
        {subpagetest::kQV700, 4, 3, Outcome::Page, &typeid(ModeParam3E18QV700)},
        {subpagetest::kQV700, -1, 0, Outcome::Page, &typeid(ModeParam3E18QV700)},
    };
    // 0x18 is passed as the subpage, matching the fourth header byte of the bodies above.
    subpagetest::expectChoices(
        [](Bytes *raw, const char *rev, Unit *unit) {
            return ModeParam3E18::createModeParam3E18(raw, rev, unit);
        },
        0x18, choices);
}

}  // namespace
