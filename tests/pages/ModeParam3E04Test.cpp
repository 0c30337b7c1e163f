// Page 3E/04 per layout: one fixture per layout written from its byte table,
// the accessor table checked against it, the setters by the exact bytes they
// change, the factory's choice per revision and the checksum check of the
// four subpages the family serves.
#include "pages/ModeParam3E04.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/unit/Unit.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using namespace pagetest;  // body, hex, expectAll and the rest of the page-test kit

namespace {

using Page = ModeParam3E04;
using SetterCase = pagetest::SetterCase<Page>;
// ACC and TXT are only shorter names for PAGE_GET and PAGE_TEXT, used in every row of the accessor
// and text tables below.
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Wraps the body with group2 and passes it to the factory together with the revision, which
// decides the class. The unique_ptr owns whatever pointer the factory returns, so no test deletes
// a page itself.
std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<Page>(Page::createModeParam3E04(group2(b), rev));
}

// The lambda rebuilds the page from the same bytes and revision, so the kit gets a page holding
// the untouched fixture each time it calls it.
void expectSetters(const std::vector<unsigned char> &b, const char *rev,
                   const std::vector<SetterCase> &cases) {
    pagetest::expectSetters<Page>([&] { return make(b, rev); }, cases);
}

// ---- Base layout (VU350, ZI400, QV700 units) ----

std::vector<unsigned char> baseBody() {
    // Each fixture's bytes 1-2 hold its size minus 3 (0x11C1 is 4545 for 4548 bytes), and byte 3
    // is the subpage, 0x04. Port entries start at 24 and 1080, 1056 apart. Inside an entry the TID
    // bitmap sits at +4, a target's LUN byte at +16+ID and a target/LUN byte at +32+64*ID+LUN. So
    // port 1, ID 15, LUN 63 lands on 1080+32+960+63 = 2135.
    return body(4548, {
                          {0, hex("3E 11 C1 04")},
                          {7, hex("B1")},
                          {8, hex("C8 29 11 44")},
                          {24, hex("E8 21 22 23 12 34")},         // port 0
                          {56 + 64 + 2, hex("3C")},               // port 0, ID 1, LUN 2
                          {1080, hex("18 31 32 33 AB CD")},       // port 1
                          {1080 + 16 + 15, hex("5F")},            // port 1, target ID 15
                          {1080 + 32 + 64 * 15 + 63, hex("7E")},  // port 1, ID 15, LUN 63
                          {4248, ascii("CTLNAME0R1")},            // name front, rear
                          {4264, hex("C0 A8 00 0A FF FF FF 00 C0 A8 00 01")},
                          {4280, hex("80")},                       // DHCP
                          {4296, hex("11 22 33 D5")},              // port 0 options
                          {4304, hex("AA BB CC 15")},              // port 2 options
                          {4536, hex("01 23 45 67 89 AB 12 30")},  // Ethernet, boards
                          {4544, hex("0F F0")},
                      });
}

TEST(ModeParam3E04Base, ReadsEveryFieldAtItsOffset) {
    auto page = make(baseBody(), "0410/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E04));
    // Save data is the 0x60 bits of the port config byte and mode is the 0x10 bit, so 0xE8 reads
    // 0x60 and 0x00 while 0x18 reads 0x00 and 0x10. Rate kind 2 is entry byte +1, kind 1 is +2 and
    // kind 3 is +3, so getPortRateIndex(1, 3) is 1083. The fibre option is bits 7-6 of byte +3 in
    // 4-byte blocks from 4296, so 0xD5 reads 0xC0. The boards are the nibbles of 4542-4543, high
    // nibble first.
    expectAll(*page, {
                         {ACC(getSize()), 4548},
                         {ACC(isCheckSum()), 5},
                         {ACC(getSumOffset()), 4544},
                         {ACC(getSumStart()), 8},
                         {ACC(getSumLength()), 4536},
                         {ACC(getCheckSum()), 0x0FF0},
                         {ACC(getConfig()), 0xC8},
                         {ACC(getProcessMode(0)), 0xC8},
                         {ACC(getProcessMode(1)), 0x29},
                         {ACC(getProcessMode(3)), 0x80},  // byte 4280, not 11
                         {ACC(getPortConfig(0)), 0xE8},
                         {ACC(getPortConfigSaveData(0)), 0x60},
                         {ACC(getPortConfigMode(0)), 0x00},
                         {ACC(getPortConfig(1)), 0x18},
                         {ACC(getPortConfigSaveData(1)), 0x00},
                         {ACC(getPortConfigMode(1)), 0x10},
                         {ACC(getPortRate(0, 2)), 0x21},
                         {ACC(getPortRate(0, 1)), 0x22},
                         {ACC(getPortRate(0, 3)), 0x23},
                         {ACC(getPortRate(0, 7)), 0x21},  // an unknown kind reads kind 2's
                         {ACC(getPortRate(1, 1)), 0x32},
                         {ACC(getPortRateIndex(1, 3)), 1083},
                         {ACC(getPortRateIndex(0, 2)), 25},
                         {ACC(getTIDBitmap(0)), 0x1234},
                         {ACC(getTIDBitmap(1)), 0xABCD},
                         {ACC(getLUN(1, 15)), 0x5F},
                         {ACC(getPortTL(0, 1, 2)), 0x3C},
                         {ACC(getPortTL(1, 15, 63)), 0x7E},
                         {ACC(getLanIPAddress()), static_cast<int>(0xC0A8000Au)},
                         {ACC(getSubnetMask()), static_cast<int>(0xFFFFFF00u)},
                         {ACC(getDefaultGateway()), static_cast<int>(0xC0A80001u)},
                         {ACC(getMultpPFSPCOptionCommon(0)), 0},  // not carried
                         {ACC(getMultpPFSPCOptionSCSI(2)), 0},
                         {ACC(getMultpPFSPCOptionFibre(0)), 0xC0},
                         {ACC(getMultpPFSPCOptionFibre(2)), 0x00},
                         {ACC(getSPCIFBoard(0)), 1},
                         {ACC(getSPCIFBoard(1)), 2},
                         {ACC(getSPCIFBoard(2)), 3},
                         {ACC(getSPCIFBoard(3)), 0},     // low nibble of 4543
                         {ACC(getPortOption(0, 0)), 0},  // RE500 only
                         {ACC(getPortOption2(0, 0)), 0},
                     });
    // The front name is the 8 bytes from 4248 and the rear name follows them, so "CTLNAME0R1"
    // splits into "CTLNAME0" and "R1". The Ethernet address is the six bytes at 4536, written as
    // colon-separated upper-case hex.
    expectTexts(*page, {
                           {TXT(getControllerNameFront(buf)), 0, "CTLNAME0"},
                           {TXT(getControllerNameRear(buf)), 0, "R1"},
                           {TXT(getEthernetAddress(buf)), 0, "01:23:45:67:89:AB"},
                       });
}

TEST(ModeParam3E04Base, SettersChangeExactlyTheirBytes) {
    // Each case gives a label, the setter, its expected return and the bytes that should differ
    // afterwards; an empty list expects the image unchanged. For example, setPortConfigSaveData(0,
    // 0x0F) keeps the bits of 0xE8 outside 0x60 and puts 0x0F & 0x60 = 0 into them, giving 0x88.
    // setMultpPFSPCOptionFibre(2, 0xFF) sets bits 7-6 of 0x15 at 4307, giving 0xD5.
    expectSetters(
        baseBody(), "0410/A",
        {
            {"setFDBackup(0) clears bit 7", PAGE_SET(setFDBackup(0)), 0, {{7, hex("31")}}},
            {"setCheckOnly(3) sets bit 6 only", PAGE_SET(setCheckOnly(3)), 0, {{7, hex("F1")}}},
            {"no all-check bit", PAGE_SET(setAllCheck(1)), -1, {}},
            {"setPortConfigSaveData mask 60",
             PAGE_SET(setPortConfigSaveData(0, 0x0F)),
             0,
             {{24, hex("88")}}},
            {"setPortConfigMode mask 10",
             PAGE_SET(setPortConfigMode(1, 0)),
             0,
             {{1080, hex("08")}}},
            {"setPortRate kind 3", PAGE_SET(setPortRate(1, 3, 0x44)), 0, {{1083, hex("44")}}},
            {"setPortRate unknown kind", PAGE_SET(setPortRate(0, 7, 0x45)), 0, {{25, hex("45")}}},
            {"setTIDBitmap", PAGE_SET(setTIDBitmap(1, 0x0102)), 0, {{1084, hex("01 02")}}},
            {"setLUN", PAGE_SET(setLUN(0, 3, 9)), 0, {{43, hex("09")}}},
            {"setPortTL", PAGE_SET(setPortTL(1, 15, 63, 0x11)), 0, {{2135, hex("11")}}},
            {"setControllerNameFront",
             PAGE_SET(setControllerNameFront("NEW")),
             0,
             {{4248, hex("4E 45 57 00 00 00 00 00")}}},
            {"setLanIPAddress",
             PAGE_SET(setLanIPAddress(0x0A000001ul)),
             0,
             {{4264, hex("0A 00 00 01")}}},
            {"setSubnetMask",
             PAGE_SET(setSubnetMask(0xFFFF0000ul)),
             0,
             {{4268, hex("FF FF 00 00")}}},
            {"setDefaultGateway",
             PAGE_SET(setDefaultGateway(0x0A0000FEul)),
             0,
             {{4272, hex("0A 00 00 FE")}}},
            {"setMultpPFSPCOptionCommon writes back",
             PAGE_SET(setMultpPFSPCOptionCommon(2, 0xFFFF)),
             0,
             {}},
            {"setMultpPFSPCOptionSCSI writes back",
             PAGE_SET(setMultpPFSPCOptionSCSI(2, 0xFF)),
             0,
             {}},
            {"setMultpPFSPCOptionFibre bits 7-6",
             PAGE_SET(setMultpPFSPCOptionFibre(2, 0xFF)),
             0,
             {{4307, hex("D5")}}},
            {"setEthernetAddress is read only",
             PAGE_SET(setEthernetAddress("FF:FF:FF:FF:FF:FF")),
             0,
             {}},
        });
}

// ---- RE500 ----

std::vector<unsigned char> re500Body() {
    // RE500 keeps the base size and checksum place, but its port entry changes. It has options at
    // +4 and +5, a 16-bit option2 at +6, a 32-bit option3 at +8, and the TID bitmap at +12. Names
    // move to 2136 and the LAN addresses to 2152, while fibre options, Ethernet and boards stay at
    // base offsets.
    return body(4548, {
                          {0, hex("3E 11 C1 04")},
                          {7, hex("31")},  // checksum, all check, HP support
                          {8, hex("C8 29 11 80")},
                          {24, hex("E8 21 22 23 F8 07 40 01 12 34 56 78 AB CD")},
                          {2136, ascii("RE500CTLQ5")},
                          {2152, hex("0A 01 02 03 FF 00 00 00 0A 01 00 01")},
                          {4299, hex("D5")},
                          {4536, hex("0A 0B 0C 0D 0E 0F 12 34")},
                          {4544, hex("12 21")},
                      });
}

TEST(ModeParam3E04RE500, ReadsEveryFieldAtItsOffset) {
    auto page = make(re500Body(), "0510/A");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E04RE500));
    // Process mode 3 is byte 11 itself here. With boards 0x12 0x34, board 3 reads 2, the same as
    // board 1, where the base rule of the low nibble of 4543 would give 4.
    expectAll(*page, {
                         {ACC(getSize()), 4548},
                         {ACC(isCheckSum()), 1},
                         {ACC(getSumOffset()), 4544},
                         {ACC(getSumLength()), 4536},
                         {ACC(getCheckSum()), 0x1221},
                         {ACC(getProcessMode(3)), 0x80},  // byte 11
                         {ACC(getPortConfig(0)), 0xE8},
                         {ACC(getPortRate(0, 1)), 0x22},
                         {ACC(getPortOption(0, 0)), 0xF8},
                         {ACC(getPortOption(0, 1)), 0x07},
                         {ACC(getPortOption2(0, 0)), 0x4001},
                         {ACC(getPortOption3(0)), 0x12345678},
                         {ACC(getTIDBitmap(0)), 0xABCD},  // entry byte 12
                         {ACC(getLanIPAddress()), 0x0A010203},
                         {ACC(getSubnetMask()), static_cast<int>(0xFF000000u)},
                         {ACC(getDefaultGateway()), 0x0A010001},
                         {ACC(getMultpPFSPCOptionFibre(0)), 0xC0},  // base offsets
                         {ACC(getSPCIFBoard(0)), 1},
                         {ACC(getSPCIFBoard(1)), 2},
                         {ACC(getSPCIFBoard(3)), 2},  // low nibble of 4542 for any other port
                     });
    expectTexts(*page, {
                           {TXT(getControllerNameFront(buf)), 0, "RE500CTL"},
                           {TXT(getControllerNameRear(buf)), 0, "Q5"},
                           {TXT(getEthernetAddress(buf)), 0, "0A:0B:0C:0D:0E:0F"},
                       });
    // Port 1's bitmap lands on 1080+12 = 1092. A one-letter front name is padded with zeros across
    // all 8 bytes from 2136.
    expectSetters(
        re500Body(), "0510/A",
        {
            {"setAllCheck(0) clears bit 4 only", PAGE_SET(setAllCheck(0)), 0, {{7, hex("21")}}},
            {"setPortOption2 keeps bit 14",
             PAGE_SET(setPortOption2(0, 0, 0)),
             0,
             {{30, hex("40 00")}}},
            {"setPortOption2 0xFFFF",
             PAGE_SET(setPortOption2(0, 0, 0xFFFF)),
             0,
             {{30, hex("FF FF")}}},
            {"setTIDBitmap at entry byte 12",
             PAGE_SET(setTIDBitmap(1, 0x8001)),
             0,
             {{1092, hex("80 01")}}},
            {"setControllerNameFront",
             PAGE_SET(setControllerNameFront("A")),
             0,
             {{2136, hex("41 00 00 00 00 00 00 00")}}},
            {"setLanIPAddress",
             PAGE_SET(setLanIPAddress(0xC0000201ul)),
             0,
             {{2152, hex("C0 00 02 01")}}},
        });
}

TEST(ModeParam3E04RE500, HPSupportByRevisionOrFlag) {
    struct Case {
        const char *revision;
        const char *flags;
        int hp;
    } cases[] = {
        {"055A/M", "00", 1},  // character 5 after 'L'
        {"055A/L", "00", 0}, {"055A/L", "01", 1},
        {"0557HA", "00", 1},  // character 4 'H'
        {"0510/A", "01", 1}, {"0510/A", "FE", 0},
        {"056A/M", "00", 0},  // characters 1 and 2 must both be '5'
    };
    // Every page here is 16 bytes with byte 7 taken from the flags. With flags 00 only the
    // revision can give support: 055A/M and 0557HA show the revision rules, and 055A/L and 056A/M
    // show where they stop. With 0510/A bit 0 of the flags alone decides, 01 giving 1 and FE
    // giving 0.
    for (const Case &c : cases) {
        auto page = make(body(16, {{0, hex("3E 00 0D 04")}, {7, hex(c.flags)}}), c.revision);
        auto *re500 = dynamic_cast<ModeParam3E04RE500 *>(page.get());
        ASSERT_NE(re500, nullptr) << c.revision;
        EXPECT_EQ(re500->getHPSupport(), c.hp) << c.revision << " flags " << c.flags;
    }
    // A 4-byte page has no byte 7, so the flag cannot be read, and a revision that needs the flag
    // yields 0.
    auto empty = make(body(4, {{0, hex("3E 00 01 04")}}), "0510/A");
    EXPECT_EQ(dynamic_cast<ModeParam3E04RE500 &>(*empty).getHPSupport(), 0);
}

// ---- QV600 ----

std::vector<unsigned char> qv600Body() {
    // QV600 is 544 bytes, summed from byte 8 over 520 bytes into 528-529. The LAN addresses sit at
    // 88, 92 and 96 and the Ethernet address at 520.
    return body(544, {
                         {0, hex("3E 02 1D 04")},
                         {7, hex("30")},
                         {8, hex("C8 29 11 80")},
                         {88, hex("AC 10 00 05 FF FF F0 00 AC 10 00 01")},
                         {520, hex("00 00 0E 12 34 56")},
                         {528, hex("AB CD")},
                     });
}

TEST(ModeParam3E04QV600, ReadsEveryFieldAtItsOffset) {
    auto page = make(qv600Body(), "0652/B");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam3E04QV600));
    // The page carries no controller name, so getControllerNameFront returns -1 with empty text
    // below. getSPCIFBoard(0) uses the base offset 4542, which is past the page, and so reads -1.
    expectAll(*page, {
                         {ACC(getSize()), 544},
                         {ACC(isCheckSum()), 1},
                         {ACC(getSumOffset()), 528},
                         {ACC(getSumStart()), 8},
                         {ACC(getSumLength()), 520},
                         {ACC(getCheckSum()), 0xABCD},
                         {ACC(getProcessMode(3)), 0x80},
                         {ACC(getLanIPAddress()), static_cast<int>(0xAC100005u)},
                         {ACC(getSubnetMask()), static_cast<int>(0xFFFFF000u)},
                         {ACC(getDefaultGateway()), static_cast<int>(0xAC100001u)},
                         {ACC(getSPCIFBoard(0)), -1},  // base offset, beyond this page
                     });
    expectTexts(*page, {
                           {TXT(getEthernetAddress(buf)), 0, "00:00:0E:12:34:56"},
                           {TXT(getControllerNameFront(buf)), -1, ""},
                       });
    // setAllCheck(1) leaves 0x30 as it is because bit 4 is already set; setAllCheck(0) clears that
    // bit, giving 0x20.
    expectSetters(
        qv600Body(), "0652/B",
        {
            {"setAllCheck(1)", PAGE_SET(setAllCheck(1)), 0, {{7, hex("30")}}},
            {"setAllCheck(0)", PAGE_SET(setAllCheck(0)), 0, {{7, hex("20")}}},
            {"setLanIPAddress",
             PAGE_SET(setLanIPAddress(0x01020304ul)),
             0,
             {{88, hex("01 02 03 04")}}},
            {"setDefaultGateway", PAGE_SET(setDefaultGateway(0)), 0, {{96, hex("00 00 00 00")}}},
            {"setEthernetAddress is read only",
             PAGE_SET(setEthernetAddress("01:02:03:04:05:06")),
             0,
             {}},
        });
}

// ---- Factory, dispatch, checksum, short pages ----

TEST(ModeParam3E04Factory, ClassByRevisionFamily) {
    // Of these revisions only 0510/A and 0652/B leave the base class, and the empty revision also
    // gets the base class. Every case keeps subpage 0x04 as its ext code.
    struct Case {
        const char *revision;
        const std::type_info &type;
    } cases[] = {
        {"0310/A", typeid(ModeParam3E04)},      {"0410/A", typeid(ModeParam3E04)},
        {"0510/A", typeid(ModeParam3E04RE500)}, {"0652/B", typeid(ModeParam3E04QV600)},
        {"0712/A01", typeid(ModeParam3E04)},    {"", typeid(ModeParam3E04)},
    };
    for (const Case &c : cases) {
        auto page = make(body(16, {{0, hex("3E 00 0D 04")}}), c.revision);
        ASSERT_NE(page, nullptr) << c.revision;
        EXPECT_EQ(dynType(*page), c.type) << c.revision;
        EXPECT_EQ(page->getExtCode(), 0x04);
    }
    // A QV700 unit's page is the base layout: the dispatch gives no unit role.
    Unit unit;
    // The unit's QV type is 4, and subpages 04, 05, 0A and 0B are written into byte 3 of the base
    // fixture. getModeParam2 still returns the base class, and port 1's bitmap at 1084 reading
    // 0xABCD shows that base offsets are in use.
    unit.setQVType(4);
    for (int sub : {0x04, 0x05, 0x0A, 0x0B}) {
        char rev[] = "0712/A01";
        std::vector<unsigned char> b = baseBody();
        b[3] = static_cast<unsigned char>(sub);
        std::unique_ptr<ModeParam> page(ModeParam::getModeParam2(group2(b), rev, &unit));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dynType(*page), typeid(ModeParam3E04)) << sub;
        EXPECT_EQ(dynamic_cast<ModeParam3E04 &>(*page).getTIDBitmap(1), 0xABCD);
    }
}

TEST(ModeParam3E04Checksum, SetSumAndTheSubpagesThatAreChecked) {
    // A QV600 page zero over 8-527 sums to 0x5555 (worked out from the words).
    auto page = make(body(544, {{0, hex("3E 02 1D 04")}}), "0652/B");
    // setSum writes the sum into 528-529 and sets bit 5 of byte 7, so 0x00 becomes 0x20.
    pagetest::expectSetter<Page>(*page, PAGE_SET(setSum()), 0,
                                 {{7, hex("20")}, {528, hex("55 55")}});
    // For subpage 0x04 the stored word must match: 55 55 passes and 55 56 fails. 0x05 also fails
    // with the wrong word. 0x0A and 0x0B report 1 even when the stored word is wrong or zero.
    struct Case {
        int subpage;
        const char *stored;
        int valid;
    } cases[] = {
        {0x04, "55 55", 1}, {0x04, "55 56", 0}, {0x05, "55 56", 0},
        {0x0A, "55 56", 1}, {0x0B, "00 00", 1},
    };
    for (const Case &c : cases) {
        // Byte 7 is 0x20, the value setSum left above. The header is written without its fourth
        // byte because byte 3 takes each case's subpage next.
        std::vector<unsigned char> b =
            body(544, {{0, hex("3E 02 1D")}, {7, hex("20")}, {528, hex(c.stored)}});
        b[3] = static_cast<unsigned char>(c.subpage);
        EXPECT_EQ(make(b, "0652/B")->checkSum(), c.valid) << c.subpage << " " << c.stored;
    }
}

TEST(ModeParam3E04, ShortBodyReadsMinusOneAtTheMissingFields) {
    // The 29 bytes cover the port 0 config at 24 and the rates at 25-27, but only the first bitmap
    // byte at 28. Any field that needs byte 29 or beyond reads -1, and so does an ID as large as
    // 0x7FFFFFFF.
    auto page = make(body(29, {{0, hex("3E 00 1A 04")}, {24, hex("E8 21 22 23 12")}}), "0410/A");
    expectAll(*page, {
                         {ACC(getPortConfig(0)), 0xE8},
                         {ACC(getPortRate(0, 3)), 0x23},
                         {ACC(getTIDBitmap(0)), -1},  // its second byte is missing
                         {ACC(getPortConfig(1)), -1},
                         {ACC(getProcessMode(3)), -1},
                         {ACC(getLanIPAddress()), -1},
                         {ACC(getSPCIFBoard(1)), -1},
                         {ACC(getPortTL(0, 0x7FFFFFFF, 1)), -1},
                     });
    // The Ethernet address at 4536 is past the end, so the call returns -1 with empty text.
    expectTexts(*page, {{TXT(getEthernetAddress(buf)), -1, ""}});
    // Setters return -1 when their bytes lie past the end. setMultpPFSPCOptionCommon does so here,
    // although on a full base page it returns 0 and writes nothing.
    EXPECT_EQ(page->setTIDBitmap(0, 1), -1);
    EXPECT_EQ(page->setMultpPFSPCOptionCommon(0, 1), -1);
    EXPECT_EQ(page->setLanIPAddress(1), -1);
}

}  // namespace
