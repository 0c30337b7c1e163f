// Page 38: every block of the byte table at its offset (one distinct value
// per field), the hex-text getters and setters with their refusal of text that
// is not hex, the mode bits, the index operations and getSize per model.
#include "pages/ModeParam38.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::expectTexts;
using pagetest::group2;
using pagetest::hex;

namespace {

// Builds a page through the factory on a group2 body, with revision 0712/A01 by default;
// SizeByModel shows that revision gives the full 32736-byte page. The revision is copied into r so
// the factory gets a char* into a buffer that lives for the whole call.
std::unique_ptr<ModeParam38> make(const std::vector<unsigned char> &b,
                                  const char *rev = "0712/A01") {
    std::string r = rev;
    return std::unique_ptr<ModeParam38>(ModeParam38::createModeParam38(group2(b), &r[0]));
}

// Puts one distinct value in each block, so a getter that reads the wrong offset returns something
// else. Strides traced from the offsets: LU mapping starts at 8, with 2048 per port, 1024 per set,
// 64 per target and 1 per LUN. Firmware starts at 8200 and identity at 8456, each with 128 per
// controller and 32 per port. Security starts at 8712, with 5184 per controller, 2592 per port and
// 20-byte host entries from 16 bytes in. Topology starts at 19080 (64 and 16), and the LU bitmap
// at 19208 (2048, 512 and 8).
std::vector<unsigned char> fibreBody(int size) {
    return body(size,
                {
                    {0, hex("38 7F DC 80 06")},
                    // LU mapping of port 1, set 1, target 2, LUN 5: 8 + 2048 + 1024 + 128 + 5.
                    {3213, hex("2A")},
                    // Firmware block of controller 1, port 3: 8200 + 128 + 96.
                    {8424, hex("01 02 03 04 0A 0B 0C 0D 11 22 33 44 55 66 77 88 0A 1B")},
                    {8444, hex("DE AD BE EF")},
                    // Identity block of controller 0, port 1: 8456 + 32.
                    {8488, hex("11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 00")},
                    {8505, hex("01 02 03")},
                    // Security block of controller 1, port 2: 8712 + 5184 + 2592.
                    {16488, hex("01 03")},
                    // Host 4 of it: + 80.
                    {16584, hex("50 06 0E 80 00 00 00 04 50 06 0E 80 00 00 01 04")},
                    {16601, hex("0A 0B 0C")},
                    // Topology of controller 1, port 3: 19080 + 64 + 48.
                    {19192, hex("02")},
                    // LU bitmap of controller 1, port 2, host 4: 19208 + 2048 + 1024 + 32.
                    {22312, hex("F0 0F 00 00 00 00 00 81")},
                });
}

TEST(ModeParam38, ReadsEveryBlockAtItsOffset) {
    auto page = make(fibreBody(32736));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dynType(*page), typeid(ModeParam38));
    // Each non-zero read is paired with a neighbour the fixture leaves zero, such as LUN 4 beside
    // LUN 5 or controller 0 beside controller 1. A getter that drops an index lands on the wrong
    // byte and fails. The access guard reads 1 from byte 16488 and the host count reads 3 from
    // 16489.
    expectAll<ModeParam38>(*page, {
                                      {PAGE_GET(getSize()), 32736},
                                      {PAGE_GET(getPageCode()), 0x38},
                                      {PAGE_GET(getLength()), 0x7FDC},
                                      {PAGE_GET(getLUMappingInfo(1, 1, 2, 5)), 0x2A},
                                      {PAGE_GET(getLUMappingInfo(1, 1, 2, 4)), 0},
                                      {PAGE_GET(getLUMapping(0)), 1},  // byte 4 = 0x06: bit 1
                                      {PAGE_GET(getLUMapping(1)), 0},  // bit 0
                                      {PAGE_GET(getLUMapping(7)), 0},
                                      {PAGE_GET(getSecurityAccessGuard(1, 2)), 1},
                                      {PAGE_GET(getSecurityRegistedHostCount(1, 2)), 3},
                                      {PAGE_GET(getSecurityRegistedHostCount(0, 2)), 0},
                                      {PAGE_GET(getTopologyInfo(1, 3)), 2},
                                      {PAGE_GET(getTopologyInfo(0, 3)), 0},
                                  });
    // Text getters print each byte as two upper-case hex digits. The two FCPH bytes at firmware
    // offset 16 are joined by a slash. Inside a firmware block, BIU is at 0, sequence manager at
    // 4, operational firmware at 8, Endec at 12 and POST at 20. POST of controller 1, port 2 lies
    // in zero bytes, so it reads eight zeros.
    expectTexts(
        *page, {
                   {PAGE_TEXT(getSFCFirmwareBIURevision(1, 3, buf)), 0, "01020304"},
                   {PAGE_TEXT(getSFCFirmwareSequenceManagerRevision(1, 3, buf)), 0, "0A0B0C0D"},
                   {PAGE_TEXT(getSFCFirmwareOperationalFirmwareRevision(1, 3, buf)), 0, "11223344"},
                   {PAGE_TEXT(getSFCFirmwareEndec(1, 3, buf)), 0, "55667788"},
                   {PAGE_TEXT(getSFCFirmwareFCPH(1, 3, buf)), 0, "0A/1B"},
                   {PAGE_TEXT(getSFCFirmwarePOST(1, 3, buf)), 0, "DEADBEEF"},
                   {PAGE_TEXT(getSFCFirmwarePOST(1, 2, buf)), 0, "00000000"},
                   {PAGE_TEXT(getPortName(0, 1, buf)), 0, "1122334455667788"},
                   {PAGE_TEXT(getPortPort(0, 1, buf)), 0, "99AABBCCDDEEFF00"},
                   {PAGE_TEXT(getPortPortAddress(0, 1, buf)), 0, "010203"},
                   {PAGE_TEXT(getSecurityNode(1, 2, 4, buf)), 0, "50060E8000000004"},
                   {PAGE_TEXT(getSecurityPort(1, 2, 4, buf)), 0, "50060E8000000104"},
                   {PAGE_TEXT(getSecurityPortAddress(1, 2, 4, buf)), 0, "0A0B0C"},
               });
    // The bitmap getter copies the eight bytes at 22312 into the caller's array; 22312 is the
    // absolute offset that getSecurityIndex2(1, 2, 4) returns.
    unsigned char bitmap[8] = {};
    EXPECT_EQ(page->getSecurityBitmap(1, 2, 4, bitmap), 0);
    EXPECT_EQ(std::vector<unsigned char>(bitmap, bitmap + 8), hex("F0 0F 00 00 00 00 00 81"));
}

TEST(ModeParam38, IndexOperations) {
    // Firmware index: 128 for controller 1 plus 32 per port, so port 3 adds 96, giving 224.
    // getPortIndex(1, 2) uses the same strides: 128 + 64 = 192.
    EXPECT_EQ(ModeParam38::getFirmwareIndex(1, 3), 224);
    EXPECT_EQ(ModeParam38::getPortIndex(1, 2), 192);
    // This index is relative to the block at 8712 and leaves out its 16 leading bytes. Host 4 of
    // controller 1, port 2 is 7856, so its node bytes sit at 8712 + 7856 + 16 = 16584 in the
    // fixture.
    EXPECT_EQ(ModeParam38::getSecurityIndex(1, 2, 4), 5184 + 2592 + 80);
    EXPECT_EQ(ModeParam38::getTopologyIndex(1, 3), 112);
    // Unlike getSecurityIndex, this returns an absolute body offset: 19208 + 2048 + 1024 + 32 =
    // 22312.
    EXPECT_EQ(ModeParam38::getSecurityIndex2(1, 2, 4), 22312);
    // The LU mapping index leaves out the 8-byte header, so the fixture byte for (1, 1, 2, 5) is
    // at 8 + 3205 = 3213.
    EXPECT_EQ(ModeParam38::getLUMappingIndex(1, 1, 2, 5), 3205);
    // Indexes beyond any page stay out of every body instead of wrapping.
    EXPECT_EQ(ModeParam38::getSecurityIndex(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    // The sum clamps at the int limits in both directions: here INT_MIN stays INT_MIN and does not
    // wrap to a small offset.
    EXPECT_EQ(ModeParam38::getLUMappingIndex(INT_MIN, 0, 0, 0), INT_MIN);
    auto page = make(fibreBody(32736));
    // A clamped index lies past the body, so these getters return -1 instead of reading.
    EXPECT_EQ(page->getSecurityRegistedHostCount(INT_MAX, 1), -1);
    EXPECT_EQ(page->getLUMappingInfo(INT_MIN, 0, 0, 0), -1);
}

// A setter call, its result and the bytes it changes (offset -1: none).
struct SetterCase {
    // Shown in failure messages; SET fills it with the source text of the call.
    const char *name;
    // Runs one setter on the page and returns its result code.
    std::function<int(ModeParam38 &)> set;
    // Expected result: 0 on success, 258 for refused text, -1 for a field outside the body.
    int rc;
    int offset;
    // Hex text, parsed by hex, of the bytes expected at offset after the call.
    const char *bytes;
};
// Expands to two initializers, the stringized call and a lambda that makes it, so each case reads
// as a setter call followed by rc, offset and bytes.
#define SET(call) #call, [](ModeParam38 & p) { return p.call; }

// Turns a case into one expectSetter call. A negative offset gives an empty change list, so the
// case expects no byte to change.
void expectSetterCase(ModeParam38 &page, const SetterCase &c) {
    if (c.offset < 0) {
        expectSetter<ModeParam38>(page, c.set, c.rc, {}, c.name);
    } else {
        expectSetter<ModeParam38>(page, c.set, c.rc, {{c.offset, hex(c.bytes)}}, c.name);
    }
}

// Refused text returns 258 and writes nothing. Refused cases: 14 or 18 digits, embedded spaces,
// empty text, a 0x prefix, a non-hex digit, a null pointer, and for FCPH anything other than two
// digits, a slash and two digits.
TEST(ModeParam38, HexSettersStoreTheirBytesOrRefuseTheText) {
    // Offsets follow the fixture strides: setPortPort(1, 0) is 8456 + 128 + 8 = 8592,
    // setSFCFirmwarePOST(0, 3) is 8200 + 96 + 20 = 8316, and setSecurityNode(0, 0, 1) is 8712 + 16
    // + 20 = 8748. The sequence-manager case lists only byte 8207 because the other three bytes
    // were already zero.
    const SetterCase cases[] = {
        {SET(setPortName(0, 1, "1122334455667788")), 0, 8488, "11 22 33 44 55 66 77 88"},
        {SET(setPortName(0, 1, "aabbccddeeff0011")), 0, 8488, "AA BB CC DD EE FF 00 11"},
        {SET(setPortPort(1, 0, "0102030405060708")), 0, 8592, "01 02 03 04 05 06 07 08"},
        {SET(setPortPortAddress(0, 1, "0A0B0C")), 0, 8505, "0A 0B 0C"},
        {SET(setSFCFirmwareBIURevision(1, 3, "CAFEBABE")), 0, 8424, "CA FE BA BE"},
        {SET(setSFCFirmwareSequenceManagerRevision(0, 0, "00000001")), 0, 8207, "01"},
        {SET(setSFCFirmwareOperationalFirmwareRevision(0, 1, "10203040")), 0, 8240, "10 20 30 40"},
        {SET(setSFCFirmwareEndec(1, 0, "A1B2C3D4")), 0, 8340, "A1 B2 C3 D4"},
        {SET(setSFCFirmwarePOST(0, 3, "5060708F")), 0, 8316, "50 60 70 8F"},
        {SET(setSFCFirmwareFCPH(1, 3, "0A/1B")), 0, 8440, "0A 1B"},
        {SET(setSFCFirmwareFCPH(1, 3, "0c/2d")), 0, 8440, "0C 2D"},
        {SET(setSecurityNode(0, 0, 1, "2000000000000001")), 0, 8748, "20 00 00 00 00 00 00 01"},
        {SET(setSecurityPort(0, 0, 1, "2100000000000001")), 0, 8756, "21 00 00 00 00 00 00 01"},
        {SET(setSecurityPortAddress(0, 0, 1, "EF0102")), 0, 8765, "EF 01 02"},
        // Text that is not hex, or not of the field's length: 258, nothing written.
        {SET(setPortPortAddress(0, 1, "01G200")), 258, -1, ""},
        {SET(setPortName(0, 1, "11223344556677")), 258, -1, ""},
        {SET(setPortName(0, 1, "112233445566778899")), 258, -1, ""},
        {SET(setPortName(0, 1, "11 22 33 44 55 6")), 258, -1, ""},
        {SET(setSecurityNode(1, 2, 4, "")), 258, -1, ""},
        {SET(setSecurityPortAddress(1, 2, 4, "0x0102")), 258, -1, ""},
        {SET(setSFCFirmwareBIURevision(1, 3, "0102030Z")), 258, -1, ""},
        {SET(setSFCFirmwareFCPH(1, 3, "0A-1B")), 258, -1, ""},
        {SET(setSFCFirmwareFCPH(1, 3, "0A/1G")), 258, -1, ""},
        {SET(setSFCFirmwareFCPH(1, 3, "0A/1B0")), 258, -1, ""},
        {SET(setSFCFirmwareFCPH(1, 3, "0A1B")), 258, -1, ""},
        {SET(setSFCFirmwareFCPH(1, 3, nullptr)), 258, -1, ""},
    };
    // A fresh page for each case keeps every expected change relative to fibreBody rather than to
    // bytes an earlier case wrote.
    for (const SetterCase &c : cases) {
        auto page = make(fibreBody(32736));
        expectSetterCase(*page, c);
    }
    // Lower-case input reads back upper case.
    auto page = make(fibreBody(32736));
    // Lower-case digits are accepted and stored as bytes, so they read back in upper case. buf
    // holds 16 digits plus the terminator.
    page->setSecurityPort(1, 2, 4, "abcdef0123456789");
    char buf[17];
    EXPECT_EQ(page->getSecurityPort(1, 2, 4, buf), 0);
    EXPECT_STREQ(buf, "ABCDEF0123456789");
}

// Numeric setters keep only the low byte of their value: 0x1FF stores FF and 0x13C stores 3C.
TEST(ModeParam38, NumberSettersAndModeBits) {
    // setFDBackup works on bit 7 of byte 3, which the fixture has set: argument 1 clears it and
    // 0x80 leaves it. setLUMapping takes bit 0 of its value, putting it in bit 1 of byte 4 for set
    // 0 and in bit 0 for any other set.
    const SetterCase cases[] = {
        {SET(setSecurityAccessGuard(1, 2, 0x1FF)), 0, 16488, "FF"},
        {SET(setSecurityRegistedHostCount(1, 2, 5)), 0, 16489, "05"},
        {SET(setTopologyInfo(1, 3, 7)), 0, 19192, "07"},
        {SET(setLUMappingInfo(1, 1, 2, 5, 0x13C)), 0, 3213, "3C"},
        {SET(setLUMappingInfo(0, 0, 0, 0, 9)), 0, 8, "09"},
        {SET(setFDBackup(1)), 0, 3, "00"},  // bit 7 of the argument is 0
        {SET(setFDBackup(0x80)), 0, -1, ""},
        // Byte 4 = 0x06: set 0 is bit 1, any other set bit 0.
        {SET(setLUMapping(0, 0)), 0, 4, "04"},
        {SET(setLUMapping(1, 1)), 0, 4, "07"},
        {SET(setLUMapping(5, 2)), 0, -1, ""},  // bit 0 of 2 is 0: bit 0 stays clear
        {SET(setCtrlMode(1)), 0, 4, "0E"},
        {SET(setCtrlMode(2)), 0, -1, ""},
        {SET(setCtrlMode(0)), 0, 4, "02"},
        {SET(setCtrlMode(9)), 0, 4, "02"},
    };
    for (const SetterCase &c : cases) {
        auto page = make(fibreBody(32736));
        expectSetterCase(*page, c);
    }
    // Bitmap entry of controller 0, port 3, host 63: 19208 + 3 × 512 + 63 × 8 = 21248, which
    // receives the eight bytes of in.
    unsigned char in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto page = make(fibreBody(32736));
    expectSetter<ModeParam38>(
        *page, [&in](ModeParam38 &p) { return p.setSecurityBitmap(0, 3, 63, in); }, 0,
        {{19208 + 1536 + 504, hex("01 02 03 04 05 06 07 08")}}, "setSecurityBitmap");
}

// setCtrlMode works on bits 2 and 3 of byte 4. Mode 1 sets bit 3 and mode 2 sets bit 2, each
// leaving the other bit as it was. Any other mode, 3 and 9 included, clears both. The remaining
// bits are kept, as the F3 and F7 rows show.
TEST(ModeParam38, CtrlModeKeepsTheOtherBits) {
    struct Case {
        const char *before;
        int mode;
        const char *after;
    } cases[] = {
        {"04", 1, "0C"}, {"04", 0, "00"}, {"08", 2, "0C"}, {"0C", 2, "0C"},
        {"F7", 3, "F3"}, {"F3", 1, "FB"}, {"F3", 2, "F7"},
    };
    for (const Case &c : cases) {
        // An 8200-byte body, the size getSize gives for 0410/A; only byte 4 changes from case to
        // case.
        auto page = make(body(8200, {{0, hex("38 20 04")}, {4, hex(c.before)}}), "0410/A");
        expectSetter<ModeParam38>(
            *page, [&c](ModeParam38 &p) { return p.setCtrlMode(c.mode); }, 0, {{4, hex(c.after)}},
            std::string(c.before) + " mode " + std::to_string(c.mode));
    }
}

// getSize follows the revision, not the body: a 4-byte body still reports 8200 for 0410/A and 4112
// for 0510/A. 0415/A, the later revisions and an empty one all give 32736, and every revision
// builds ModeParam38 itself.
TEST(ModeParam38, SizeByModel) {
    struct Case {
        const char *revision;
        int size;
    } cases[] = {
        {"0410/A", 8200},  {"0415/A", 32736},   {"0510/A", 4112}, {"0310/A", 32736},
        {"0652/B", 32736}, {"0712/A01", 32736}, {"", 32736},
    };
    for (const Case &c : cases) {
        auto page = make(body(4, {{0, hex("38")}}), c.revision);
        EXPECT_EQ(page->getSize(), c.size) << c.revision;
        EXPECT_EQ(dynType(*page), typeid(ModeParam38)) << c.revision;
    }
}

// A RE500 page of 4112 bytes holds the mapping tables only.
TEST(ModeParam38, FieldsBeyondTheBodyReadMinusOneAndAreNotWritten) {
    // On 0510/A the 4112-byte page ends before the firmware block at 8200. Only the LU mapping
    // reads succeed; the others return -1, and text getters give an empty string.
    auto page = make(body(4112, {{0, hex("38 10 0D 80 06")}, {3213, hex("2A")}}), "0510/A");
    EXPECT_EQ(page->getLUMappingInfo(1, 1, 2, 5), 0x2A);
    EXPECT_EQ(page->getTopologyInfo(1, 3), -1);
    EXPECT_EQ(page->getSecurityAccessGuard(1, 2), -1);
    expectTexts(*page, {
                           {PAGE_TEXT(getPortName(0, 1, buf)), -1, ""},
                           {PAGE_TEXT(getSFCFirmwareFCPH(1, 3, buf)), -1, ""},
                       });
    // Filled with 9s to show that a failed getSecurityBitmap leaves the caller's array untouched.
    unsigned char bitmap[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(page->getSecurityBitmap(1, 2, 4, bitmap), -1);
    EXPECT_EQ(bitmap[0], 9);
    // Text is checked before bounds: non-hex text for a field outside the body still returns 258,
    // not -1. No case writes, so one page serves them all.
    const SetterCase cases[] = {
        {SET(setTopologyInfo(1, 3, 7)), -1, -1, ""},
        {SET(setPortName(0, 1, "1122334455667788")), -1, -1, ""},
        {SET(setSFCFirmwareFCPH(1, 3, "0A/1B")), -1, -1, ""},
        {SET(setPortName(0, 1, "not hex at all!!")), 258, -1, ""},
    };
    for (const SetterCase &c : cases) {
        expectSetterCase(*page, c);
    }
    expectSetter<ModeParam38>(
        *page, [&bitmap](ModeParam38 &p) { return p.setSecurityBitmap(1, 2, 4, bitmap); }, -1, {},
        "setSecurityBitmap");
}

}  // namespace

namespace {

TEST(ModeParam38, WildIndexesStayOutside) {
    auto page = make(fibreBody(32736));
    // Every index is INT_MAX, INT_MIN or a large negative value. buf is not initialised, so the
    // STREQ shows that a failing text getter writes an empty string.
    for (int i : {INT_MAX, INT_MIN, -100000}) {
        char buf[64];
        EXPECT_EQ(page->getSFCFirmwareFCPH(i, i, buf), -1);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(page->getSecurityNode(i, i, i, buf), -1);
        unsigned char bitmap[8];
        EXPECT_EQ(page->getSecurityBitmap(i, i, i, bitmap), -1);
        expectSetterCase(
            *page,
            {"setSFCFirmwareFCPH",
             [i](ModeParam38 &p) { return p.setSFCFirmwareFCPH(i, i, "01/02"); }, -1, -1, ""});
        expectSetterCase(
            *page, {"setLUMappingInfo",
                    [i](ModeParam38 &p) { return p.setLUMappingInfo(i, i, i, i, 1); }, -1, -1, ""});
    }
}

}  // namespace
