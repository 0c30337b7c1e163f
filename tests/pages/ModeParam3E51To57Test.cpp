// Pages 3E/51 and 3E/57: the enclosure status list per layout (side blocks of
// 768 or 1,168 bytes, the CTU entries of the H models, the QV700 fallback to
// the six-character main revision) and the auto-download mode.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pages/ModeParam3E51.h"
#include "pages/ModeParam3E57.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::ascii;
using adminpage::hex;

namespace {

// Short aliases keep the long check tables below readable.
#define ACC PAGE_GET
#define TXT PAGE_TEXT

using Page = ModeParam3E51;
// Every 3E/51 test builds through this factory, so each page has whichever layout class it picks
// for the model.
constexpr ModePageFactory kFactory = modePageFactory<&Page::createModeParam3E51>;

// Builds a 3E/51 page from a body and a model name through the factory.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *model) {
    return adminpage::make<Page>(kFactory, b, model);
}

// ---- QV600 (B = 768s) ----

std::vector<unsigned char> qv600Body() {
    // Each 768-byte side block has per-unit arrays at 32, 96 and 160 (2 bytes each), 224 (5), 384
    // (6), 576 (1 status byte) and 608 (6), so side 1 starts at 768. The shared cache texts start
    // at 1568 = 2 * 768 + 32, and the dots are filler past each fixed width that a getter reading
    // too far would pick up.
    return adminpage::subpageBody(
        0x51, 2048,
        {
            {4, hex("07 12 31 23 59 1A")},          // start time, a bad BCD second
            {12, hex("00 00 00 3C  00 00 02 58")},  // replace time min, max
            {20, hex("08 01 02 03 04 05")},         // current time
            {32 + 2, ascii("M1")},                  // unit 1, side 0
            {96 + 2, ascii("B1")},
            {160 + 2, ascii("E1")},
            {224 + 5, ascii("R0001")},
            {384 + 6, ascii("S00001")},
            {576 + 1, hex("02")},
            {608 + 6, ascii("L00001")},
            {768 + 32 + 4, ascii("m2")},  // unit 2, side 1
            {768 + 576 + 2, hex("03")},
            {1568, ascii("CM..CB..CRRRR...CSSSSS..........CMMMMM..CRRRR...CSSSSS")},
        });
}

TEST(ModeParam3E51QV600, ReadsEveryField) {
    auto page = make(qv600Body(), "QV600");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E51QV600));
    // Time bytes are BCD, high nibble times ten plus low nibble: 0x12 reads 12 and 0x1A reads 1 *
    // 10 + 10 = 20. The replace times are 4-byte big-endian, 0x3C = 60 and 0x258 = 600, and
    // getIndex(1) is where side 1 starts.
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 2048},
                                         {ACC(getStartTimeYear()), 7},
                                         {ACC(getStartTimeMonth()), 12},
                                         {ACC(getStartTimeDay()), 31},
                                         {ACC(getStartTimeHour()), 23},
                                         {ACC(getStartTimeMinute()), 59},
                                         {ACC(getStartTimeSecond()), 20},  // 0x1A, no validation
                                         {ACC(getReplaceTime_Min()), 60},
                                         {ACC(getReplaceTime_Max()), 600},
                                         {ACC(getNowTimeYear()), 8},
                                         {ACC(getNowTimeSecond()), 5},
                                         {ACC(getEncStatus(1, 0)), 2},
                                         {ACC(getEncStatus(2, 1)), 3},
                                         {ACC(getEncStatus_CTU(0)), -1},  // no CTU on this model
                                         {ACC(getIndex(1)), 768},
                                     });
    // Unit 0 was left zero, so its main revision reads empty with result 0; the cache texts come
    // from 0, 4, 8, 16, 32, 40 and 48 bytes past 1568.
    pagetest::expectTexts<Page>(*page, {
                                           {TXT(getEncMainRevision(1, 0, buf)), 0, "M1"},
                                           {TXT(getEncMainRevision(2, 1, buf)), 0, "m2"},
                                           {TXT(getEncBootRevision(1, 0, buf)), 0, "B1"},
                                           {TXT(getEncECtlRevision(1, 0, buf)), 0, "E1"},
                                           {TXT(getEncRtrRevision(1, 0, buf)), 0, "R0001"},
                                           {TXT(getEncSesRevision(1, 0, buf)), 0, "S00001"},
                                           {TXT(getEncMain_qv700Revision(1, 0, buf)), 0, "L00001"},
                                           {TXT(getEncMainRevision(0, 0, buf)), 0, ""},
                                           {TXT(getEncMainRevision_Cache(buf)), 0, "CM"},
                                           {TXT(getEncBootRevision_Cache(buf)), 0, "CB"},
                                           {TXT(getEncRtrRevision_Cache(buf)), 0, "CRRRR"},
                                           {TXT(getEncSesRevision_Cache(buf)), 0, "CSSSSS"},
                                           {TXT(getEncMain_qv700Revision_Cache(buf)), 0, "CMMMMM"},
                                           {TXT(getEncRtr_qv700Revision_Cache(buf)), 0, "CRRRR"},
                                           {TXT(getEncSes_qv700Revision_Cache(buf)), 0, "CSSSSS"},
                                       });
    // Fields the layout does not have: -1, the buffer untouched.
    char out[8] = "keep";
    // Getters for fields this layout lacks return -1 and leave the caller's buffer as it was,
    // which the "keep" text shows.
    EXPECT_EQ(page->getEncMainRevision_CTU(0, out), -1);
    EXPECT_EQ(page->getBase_EncRtr_qv700Revision_Cache(out), -1);
    EXPECT_STREQ(out, "keep");
}

// ---- QV600H: entry 0 is the CTU ----

TEST(ModeParam3E51QV600H, CTUComesBeforeTheUnits) {
    // On QV600H each of these arrays gains a leading CTU entry: "CTM0U1" splits into CTU "CT",
    // unit 0 "M0" and unit 1 "U1", and status bytes 05 06 07 go to the CTU, unit 0 and unit 1. At
    // 1568 come the KUB and ZEP texts, main then boot.
    std::vector<unsigned char> b =
        adminpage::subpageBody(0x51, 2048,
                               {
                                   {32, ascii("CTM0U1")},      // main: CTU, unit 0, unit 1 (side 0)
                                   {96, ascii("CTB0")},        // boot: CTU, unit 0
                                   {160, ascii("CTE0")},       // ENC control
                                   {576, hex("05 06 07")},     // status: CTU, unit 0, unit 1
                                   {768 + 32, ascii("ctm0")},  // side 1
                                   {768 + 576, hex("09 0A")},
                                   {1568, ascii("KMZMKBZB")},
                               });
    auto page = make(b, "QV600H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E51QV600H));
    // The side-1 CTU status comes from 768 + 576, and unit 0 of side 1 from the byte after it.
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 2048},
                                         {ACC(getEncStatus_CTU(0)), 5},
                                         {ACC(getEncStatus(0, 0)), 6},
                                         {ACC(getEncStatus(1, 0)), 7},
                                         {ACC(getEncStatus_CTU(1)), 9},
                                         {ACC(getEncStatus(0, 1)), 10},
                                     });
    // On this layout the plain main cache getter returns the KUB text "KM".
    pagetest::expectTexts<Page>(*page, {
                                           {TXT(getEncMainRevision_CTU(0, buf)), 0, "CT"},
                                           {TXT(getEncMainRevision(0, 0, buf)), 0, "M0"},
                                           {TXT(getEncMainRevision(1, 0, buf)), 0, "U1"},
                                           {TXT(getEncMainRevision_CTU(1, buf)), 0, "ct"},
                                           {TXT(getEncMainRevision(0, 1, buf)), 0, "m0"},
                                           {TXT(getEncBootRevision_CTU(0, buf)), 0, "CT"},
                                           {TXT(getEncBootRevision(0, 0, buf)), 0, "B0"},
                                           {TXT(getEncECtlRevision_CTU(0, buf)), 0, "CT"},
                                           {TXT(getEncECtlRevision(0, 0, buf)), 0, "E0"},
                                           {TXT(getEncMainRevision_CacheKUB(buf)), 0, "KM"},
                                           {TXT(getEncMainRevision_CacheZEP(buf)), 0, "ZM"},
                                           {TXT(getEncBootRevision_CacheKUB(buf)), 0, "KB"},
                                           {TXT(getEncBootRevision_CacheZEP(buf)), 0, "ZB"},
                                           {TXT(getEncMainRevision_Cache(buf)), 0, "KM"},
                                       });
}

// ---- QV700 (B = 1,168s) ----

std::vector<unsigned char> qv700Body() {
    // On QV700 the times move 4 bytes on and the side blocks grow to 1168 bytes, so side 1 unit 2
    // has its main at 1168 + 32 + 2 * 2, its Rtr at 1168 + 224 + 2 * 5, and its Ses and long main
    // 12 bytes in. The cache block sits at 2368 = 2 * 1168 + 32 and adds two base texts 56 and 64
    // bytes past it.
    return adminpage::subpageBody(
        0x51, 2848,
        {
            {8, hex("09 03 15 10 30 45")},
            {16, hex("00 00 00 1E  00 00 01 2C")},
            {24, hex("09 03 15 11 00 00")},
            {32, ascii("A0")},             // unit 0: two characters
            {608 + 6, ascii("LONG01")},    // unit 1: only the long revision
            {1168 + 32 + 4, ascii("a2")},  // side 1, unit 2
            {1168 + 608 + 12, ascii("long02")},
            {1168 + 96 + 4, ascii("b2")},
            {1168 + 160 + 4, ascii("e2")},
            {1168 + 224 + 10, ascii("r0002")},
            {1168 + 384 + 12, ascii("s00002")},
            {1168 + 576 + 2, hex("04")},
            {768 + 608, ascii("QV6POS")},  // where the QV600 accessor looks on side 1
            {2368, ascii("CM..CB..CRRRR...CSSSSS..........CMMMMM..CRRRR...CSSSSS..BRRRR...BSSSSS")},
        });
}

TEST(ModeParam3E51QV700, MainRevisionFallsBackToTheLongOne) {
    auto page = make(qv700Body(), "QV700");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E51QV700));
    // 0x45 reads as BCD 45, while 0x1E = 30 and 0x12C = 300 are plain binary; side 1 starts at
    // 1168.
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 2848},
                                         {ACC(getStartTimeYear()), 9},
                                         {ACC(getStartTimeSecond()), 45},
                                         {ACC(getReplaceTime_Min()), 30},
                                         {ACC(getReplaceTime_Max()), 300},
                                         {ACC(getNowTimeHour()), 11},
                                         {ACC(getEncStatus(2, 1)), 4},
                                         {ACC(getIndex(1)), 1168},
                                     });
    // The main getter reads the 2-byte text and, when its first byte is 0, the 6-byte long text
    // from 608 instead: unit 1 of side 0 is zero at 34 and gives "LONG01" from 608 + 6, while unit
    // 3 of side 1 has both empty and reads "" with result 0.
    pagetest::expectTexts<Page>(
        *page, {
                   {TXT(getEncMainRevision(0, 0, buf)), 0, "A0"},
                   {TXT(getEncMainRevision(1, 0, buf)), 0, "LONG01"},  // first byte 0
                   {TXT(getEncMainRevision(2, 1, buf)), 0, "a2"},
                   {TXT(getEncMainRevision(3, 1, buf)), 0, ""},  // both empty: the long one
                   {TXT(getEncBootRevision(2, 1, buf)), 0, "b2"},
                   {TXT(getEncECtlRevision(2, 1, buf)), 0, "e2"},
                   {TXT(getEncRtrRevision(2, 1, buf)), 0, "r0002"},
                   {TXT(getEncSesRevision(2, 1, buf)), 0, "s00002"},
                   {TXT(getEncMain_qv700Revision(0, 1, buf)), 0, "QV6POS"},  // 768-byte sides
                   {TXT(getEncMainRevision_Cache(buf)), 0, "CM"},
                   {TXT(getEncBootRevision_Cache(buf)), 0, "CB"},
                   {TXT(getEncRtrRevision_Cache(buf)), 0, "CRRRR"},
                   {TXT(getEncSesRevision_Cache(buf)), 0, "CSSSSS"},
                   {TXT(getEncMain_qv700Revision_Cache(buf)), 0, "CMMMMM"},
                   {TXT(getEncRtr_qv700Revision_Cache(buf)), 0, "CRRRR"},
                   {TXT(getEncSes_qv700Revision_Cache(buf)), 0, "CSSSSS"},
                   {TXT(getBase_EncRtr_qv700Revision_Cache(buf)), 0, "BRRRR"},
                   {TXT(getBase_EncSes_qv700Revision_Cache(buf)), 0, "BSSSSS"},
               });
    std::vector<unsigned char> b = qv700Body();
    // 1168 + 32 + 6 is the first byte of unit 3's 2-byte main on side 1; with it non-zero the
    // short text is returned.
    b[1168 + 32 + 6] = 'x';  // unit 3 of side 1 gets a two-character revision
    auto other = make(b, "QV700");
    char out[8];
    EXPECT_EQ(other->getEncMainRevision(3, 1, out), 0);
    // Only one byte is set, so the text ends after it.
    EXPECT_STREQ(out, "x");
}

// On QV700H the ENC control, status and long main arrays gain a leading CTU entry, while boot
// keeps its QV700 position, so unit 1's long main moves to 614 + 6, after the 6-byte CTU text at
// 608. The KUB cache text at 2440 lies 72 bytes past the QV700 cache block.
TEST(ModeParam3E51QV700H, CTUAndShiftedArrays) {
    std::vector<unsigned char> b = adminpage::subpageBody(
        0x51, 2848,
        {
            {32, ascii("A0")},           // unit 0: two characters at B + 32
            {160, ascii("CTE0")},        // ENC control: CTU, unit 0
            {96, ascii("B0")},           // boot keeps the QV700 position
            {576, hex("05 06")},         // status: CTU, unit 0
            {608, ascii("CTMAIN")},      // long main: CTU
            {614 + 6, ascii("LONG01")},  // unit 1's long main at B + 614 + 6u
            {1168 + 608, ascii("ctmain")},
            {2440, ascii("KUBREV")},
        });
    auto page = make(b, "QV700H");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3E51QV700H));
    // Status byte 576 holds the CTU and unit 0 follows at 577.
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 2848},
                                         {ACC(getEncStatus_CTU(0)), 5},
                                         {ACC(getEncStatus(0, 0)), 6},
                                     });
    // Unit 1's short main at 34 is zero, so it falls back to the shifted long text.
    pagetest::expectTexts<Page>(*page, {
                                           {TXT(getEncMainRevision_CTU(0, buf)), 0, "CTMAIN"},
                                           {TXT(getEncMainRevision_CTU(1, buf)), 0, "ctmain"},
                                           {TXT(getEncMainRevision(0, 0, buf)), 0, "A0"},
                                           {TXT(getEncMainRevision(1, 0, buf)), 0, "LONG01"},
                                           {TXT(getEncECtlRevision_CTU(0, buf)), 0, "CT"},
                                           {TXT(getEncECtlRevision(0, 0, buf)), 0, "E0"},
                                           {TXT(getEncBootRevision(0, 0, buf)), 0, "B0"},
                                           {TXT(getEncMainRevision_CacheKUB(buf)), 0, "KUBREV"},
                                       });
}

TEST(ModeParam3E51, ShortBodyReadsMinusOne) {
    // Cutting at 1168 + 576 + 2 = 1746 keeps unit 1's side-1 status at 1745, drops unit 2's at
    // 1746 and leaves the replace times near the start readable.
    auto page = make(adminpage::truncated(qv700Body(), 1168 + 576 + 2), "QV700");
    EXPECT_EQ(page->getEncStatus(1, 1), 0);
    EXPECT_EQ(page->getEncStatus(2, 1), -1);
    EXPECT_EQ(page->getReplaceTime_Max(), 300);
    char out[8];
    // The cache block at 2368 lies past the cut, so the getter returns -1 and, unlike a field the
    // layout lacks, sets the buffer to an empty string.
    EXPECT_EQ(page->getEncMainRevision_Cache(out), -1);
    EXPECT_STREQ(out, "");
}

TEST(ModeParam3E51, FactoryChoosesByModelAndDeviceType) {
    // QV600S shares the QV600 class, while QV700S and QV700XS share the QV700 class.
    adminpage::expectChoice(kFactory, 0x51,
                            {
                                {"QV600", typeid(ModeParam3E51QV600)},
                                {"QV600S", typeid(ModeParam3E51QV600)},
                                {"QV600H", typeid(ModeParam3E51QV600H)},
                                {"QV700", typeid(ModeParam3E51QV700)},
                                {"QV700S", typeid(ModeParam3E51QV700)},
                                {"QV700XS", typeid(ModeParam3E51QV700)},
                                {"QV700H", typeid(ModeParam3E51QV700H)},
                            });
    // A QV600 AT unit (device type 4) has no class, whatever the reply holds.
    Unit at;
    // QV type 3 with device type 4 is the pairing that has no 3E/51 class.
    at.setQVType(3);
    at.setDeviceType(4);
    char rev[] = "0652/B";
    std::unique_ptr<Bytes> raw(pagetest::group2(qv600Body()));
    // With no class to build, the factory throws; raw keeps ownership because nothing was
    // released.
    EXPECT_THROW(kFactory(raw.get(), rev, &at), MemoryAllocationError);
}

// ---- 3E/57 ----

TEST(ModeParam3E57, EveryModelGetsTheOneClass) {
    using P = ModeParam3E57;
    // 3E/57 has one class for all models.
    constexpr ModePageFactory k57 = modePageFactory<&P::createModeParam3E57>;
    // Each call builds a fresh page, so expectSetters can start every setter from the same body;
    // the mode is the byte at 16.
    auto make57 = [&] {
        return adminpage::make<P>(k57, adminpage::subpageBody(0x57, 128, {{16, hex("01")}}),
                                  "unknown");
    };
    auto page = make57();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getSize(), 128);
    EXPECT_EQ(page->getAutoDownloadMode(), 1);
    // 0x1FF does not fit the one mode byte, so only 0xFF is written at 16.
    pagetest::expectSetters<P>(make57, {{"setAutoDownloadMode(0x1FF)",
                                         [](P &p) { return p.setAutoDownloadMode(0x1FF); },
                                         0,
                                         {{16, hex("FF")}}}});
    // Every listed name, including "unknown", gets the QV600 class.
    adminpage::expectChoice(
        k57, 0x57,
        adminpage::sameClass({"VU350", "ZI400", "RE500", "QV600", "QV600H", "QV600S", "QV700",
                              "QV700H", "QV700S", "QV700-3", "QV700XS", "unknown"},
                             typeid(ModeParam3E57QV600)));
    // No unit at all.
    char rev[] = "0712/A01";
    std::unique_ptr<Bytes> raw(pagetest::group2(adminpage::subpageBody(0x57, 128, {})));
    // Unlike 3E/4B, this factory builds a page even with a null unit; raw is released only after
    // it returns.
    std::unique_ptr<ModeParam> none(k57(raw.get(), rev, nullptr));
    raw.release();
    EXPECT_EQ(pagetest::dynType(*none), typeid(ModeParam3E57QV600));
}

}  // namespace
