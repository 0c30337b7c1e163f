// Page 3B: both layouts from the byte table (ZI400 to QV600 and QV700, and
// the VU350 offsets), the format level, LAN and target offsets per model, the
// LAN gates, the target-ID records and the sync-control nibbles, and each
// setter's exact bytes.
#include "pages/ModeParam3B.h"

#include <gtest/gtest.h>

#include <climits>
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
using pagetest::group1;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3B>;

// Builds a page through the factory from a body wrapped by group1. The revision is copied into a
// std::string so the factory gets a writable char buffer rather than the literal. When raw is
// given, it receives the Bytes pointer. A caller whose factory call returns null can then still
// delete the buffer, as the factory test does for unknown revisions.
ModeParam3B *create(const std::vector<unsigned char> &b, const char *rev, Bytes **raw = nullptr) {
    std::string r = rev;
    Bytes *data = group1(b);
    if (raw != nullptr) {
        *raw = data;
    }
    return ModeParam3B::createModeParam3B(data, &r[0]);
}

// Owning wrapper for tests that expect a page. Its callers dereference the result without a null
// check, so it is only used with revisions the factory accepts.
std::unique_ptr<ModeParam3B> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3B>(create(b, rev));
}

// The fourteen thresholds as 0x0A01 to 0x0A0E, from offset at.
pagetest::Patch thresholds(int at) {
    // Fourteen big-endian words take 28 bytes. From 26 they fill 26-53, so the FD backup byte at
    // 54 stays free on the base layout. From 32 (QV700) they fill 32-59, which puts byte 54 inside
    // the twelfth word, 0x0A0C.
    return {
        at,
        hex("0A 01 0A 02 0A 03 0A 04 0A 05 0A 06 0A 07 0A 08 0A 09 0A 0A 0A 0B 0A 0C 0A 0D 0A 0E")};
}

// Getter i (0-13) is expected to return 0x0A01 + i, the word thresholds() stored at at + 2i, so
// one list checks both layouts whatever their start offset.
std::vector<Check> thresholdChecks() {
    return {
        {PAGE_GET(getMechanicalRecover()), 0x0A01}, {PAGE_GET(getMechanicalUnrecover()), 0x0A02},
        {PAGE_GET(getMediaRecover()), 0x0A03},      {PAGE_GET(getMediaUnrecover()), 0x0A04},
        {PAGE_GET(getReadWriteRecover()), 0x0A05},  {PAGE_GET(getReadWriteUnrecover()), 0x0A06},
        {PAGE_GET(getDriveRecover()), 0x0A07},      {PAGE_GET(getDriveUnrecover()), 0x0A08},
        {PAGE_GET(getHardwareRecover()), 0x0A09},   {PAGE_GET(getHardwareUnrecover()), 0x0A0A},
        {PAGE_GET(getSCSIRecover()), 0x0A0B},       {PAGE_GET(getSCSIUnrecover()), 0x0A0C},
        {PAGE_GET(getCorrectableError()), 0x0A0D},  {PAGE_GET(getUncorrectableError()), 0x0A0E},
    };
}

// ZI400 to QV600: target records from 55 (port 2, set 1 at 55 + 76 + 19 =
// 150), LAN block from 207, flags at 225, sync bytes from 226, manual set 234.
std::vector<unsigned char> baseBody() {
    // Byte 1 holds 0xEE, two less than the 240-byte size. The staging words are at 12, 14 and 16,
    // next and head size at 20 and 21, and the FD backup flag at 54. The record at 150 is multi
    // mode 1, then TID bitmap 0x8102 at 151-152, then per-TID bitmaps from 153, so TID 4 is byte
    // 157. The LAN block holds IP, mask and gateway (four bytes each) and the six-byte MAC,
    // followed by flag byte 225 = 0x03.
    return body(240, {
                         {0, hex("3B EE")},
                         {12, hex("01 02 03 04 05 06 00 00 07 08")},
                         thresholds(26),
                         {54, hex("80")},
                         {150, hex("01 81 02 00 00 00 00 5A")},
                         {207, hex("C0 A8 00 0A FF FF FF 00 C0 A8 00 01 00 11 22 AA BB CC 03")},
                         {226, hex("12 34 56 78 A3 BC DE F0 90")},
                     });
}

// QV700: thresholds from 32, LAN block at fixed offsets from 200.
std::vector<unsigned char> qv700Body() {
    // Same values as baseBody, placed for QV700. Next and head size move to 24 and 25. The LAN
    // block is IP 200, mask 204, gateway 208 and MAC 212-217, then DHCP 218, maintenance IP mode
    // 219 and negotiation 220 as whole bytes. The target bitmap for port 2, set 1, TID 4 lands at
    // 2 x 38 + 19 + 3 + 4 = 102 because the target offset is 0.
    return body(240,
                {
                    {0, hex("3B EE")},
                    {12, hex("01 02 03 04 05 06")},
                    {24, hex("07 08")},
                    thresholds(32),
                    {102, hex("5A")},  // target records from 0: port 2, set 1, tid 4
                    {200, hex("0A 00 00 05 FF 00 00 00 0A 00 00 01 00 AA BB CC DD EE 02 03 04")},
                    {225, hex("01 12")},
                });
}

// Every revision gets the same base body; what changes is the class picked and the three values
// the factory derives. 0310/A and 0317/O give format level 1, while 0317/P and 0318/A give level
// 2, all with the VU350 offsets 98 and 60. 0410 to 0652 give level 3 with 207 and 55. 0712 gives
// the QV700 subclass, whose offsets read 0. An empty or unrecognised revision yields null.
TEST(ModeParam3B, FactoryOffsetsAndFormatLevelPerModel) {
    struct Case {
        const char *revision;
        const std::type_info *type;  // null: NULL
        int formatLevel;
        int lanOffset;
        int targetOffset;
    } cases[] = {
        {"0310/A", &typeid(ModeParam3B), 1, 98, 60},
        {"0317/O", &typeid(ModeParam3B), 1, 98, 60},
        {"0317/P", &typeid(ModeParam3B), 2, 98, 60},
        {"0318/A", &typeid(ModeParam3B), 2, 98, 60},
        {"0410/A", &typeid(ModeParam3B), 3, 207, 55},
        {"0510/A", &typeid(ModeParam3B), 3, 207, 55},
        {"0652/B", &typeid(ModeParam3B), 3, 207, 55},
        {"0712/A01", &typeid(ModeParam3BQV700), 3, 0, 0},
        {"", nullptr, 0, 0, 0},
        {"0910/A", nullptr, 0, 0, 0},
    };
    // getSize is expected to be 240 for every model because every case hands the factory the same
    // 240-byte buffer.
    for (const Case &c : cases) {
        Bytes *raw = nullptr;
        // create also passes back the raw buffer, so a null result can still be freed below.
        std::unique_ptr<ModeParam3B> page(create(baseBody(), c.revision, &raw));
        if (c.type == nullptr) {
            EXPECT_EQ(page, nullptr) << c.revision;
            delete raw;  // left with the caller
            continue;
        }
        ASSERT_NE(page, nullptr) << c.revision;
        // The dynamic type is compared, so the 0712 revision must produce the subclass itself, not
        // merely something usable as ModeParam3B.
        EXPECT_EQ(dynType(*page), *c.type) << c.revision;
        expectAll<ModeParam3B>(*page,
                               {
                                   {PAGE_GET(getSize()), 240},
                                   {PAGE_GET(getFormatLevel()), c.formatLevel},
                                   {PAGE_GET(getLanOffset()), c.lanOffset},
                                   {PAGE_GET(getTargetOffset()), c.targetOffset},
                               },
                               c.revision);
    }
    // Built directly (not by the factory): offsets 0.
    ModeParam3B direct(group1(baseBody()), "0510/A");
    // A page built by the constructor gets no model offsets, so its LAN and target accessors work
    // from 0.
    EXPECT_EQ(direct.getLanOffset(), 0);
    EXPECT_EQ(direct.getTargetOffset(), 0);
    // The format level does not depend on the factory: the directly built page still reports 3 for
    // 0510/A.
    EXPECT_EQ(direct.getFormatLevel(), 3);
}

TEST(ModeParam3B, BaseLayoutReadsEveryField) {
    // Only the level-3 revisions share this layout; the QV700 layout has its own test below.
    for (const char *rev : {"0410/A", "0510/A", "0652/B"}) {
        auto page = make(baseBody(), rev);
        expectAll<ModeParam3B>(*page, thresholdChecks(), rev);
        // getTargetIndex(2, 1) = 95 is relative to the target offset: 2 x 38 + 19, so the record
        // sits at 55 + 95 = 150. Sync control (port, board) reads board 2 from byte 230 (0xA3:
        // port 0 is the high nibble 0xA, port 1 the low nibble 0x3) and board 3's ports 2-3 from
        // 233 (0xF0). For manual set, port p is bit 7 - p of byte 234 (0x90); ports 8 and -1 read
        // -1. The port IF boards are the nibbles of 226-227, so 0x12 0x34 gives 1 and 2, and 4 for
        // port 3.
        expectAll<ModeParam3B>(*page,
                               {
                                   {PAGE_GET(getStaging0()), 0x0102},
                                   {PAGE_GET(getStaging1()), 0x0304},
                                   {PAGE_GET(getStaging5()), 0x0506},
                                   {PAGE_GET(getNext()), 7},
                                   {PAGE_GET(getHeadSize()), 8},
                                   {PAGE_GET(getTargetIndex(2, 1)), 95},
                                   {PAGE_GET(getMultiMode(2, 1)), 1},
                                   {PAGE_GET(getTIDBitmap(2, 1)), 0x8102},
                                   {PAGE_GET(getTargetBitmap(2, 1, 4)), 0x5A},  // 157
                                   {PAGE_GET(getTargetBitmap(2, 0, 4)), 0},
                                   {PAGE_GET(getLANConnect()), 1},
                                   {PAGE_GET(getDHCP()), 2},
                                   {PAGE_GET(getPortIFBoard(0)), 1},
                                   {PAGE_GET(getPortIFBoard(1)), 2},
                                   {PAGE_GET(getPortIFBoard(3)), 4},
                                   {PAGE_GET(getSyncControl(0, 2)), 0xA},
                                   {PAGE_GET(getSyncControl(1, 2)), 0x3},
                                   {PAGE_GET(getSyncControl(2, 3)), 0xF},
                                   {PAGE_GET(getSyncControl(3, 3)), 0x0},
                                   {PAGE_GET(getSyncControlManualSet(0)), 1},
                                   {PAGE_GET(getSyncControlManualSet(1)), 0},
                                   {PAGE_GET(getSyncControlManualSet(3)), 1},
                                   {PAGE_GET(getSyncControlManualSet(8)), -1},
                                   {PAGE_GET(getSyncControlManualSet(-1)), -1},
                                   {PAGE_GET(getMainteIPchangeMode()), 0},  // QV700 only
                                   {PAGE_GET(getNegotiation()), 0},
                               },
                               rev);
        // LAN connect is bit 0 and DHCP bit 1 (read as 2) of flag byte 225 = 0x03. The texts are
        // dotted quads and an upper-case, colon-separated MAC taken from the block at 207.
        // getAddress reads any four bytes as an address, here the mask at 211.
        expectTexts<ModeParam3B>(*page,
                                 {
                                     {PAGE_TEXT(getIPAddress(buf)), 0, "192.168.0.10"},
                                     {PAGE_TEXT(getSubNetmask(buf)), 0, "255.255.255.0"},
                                     {PAGE_TEXT(getDefaultGateway(buf)), 0, "192.168.0.1"},
                                     {PAGE_TEXT(getEthernetAddress(buf)), 0, "00:11:22:AA:BB:CC"},
                                     {PAGE_TEXT(getAddress(211, buf)), 0, "255.255.255.0"},
                                 },
                                 rev);
    }
}

TEST(ModeParam3B, QV700LayoutReadsEveryField) {
    // On QV700, maintenance IP mode and negotiation are real bytes (219 and 220). The base layout
    // reads both as 0.
    auto page = make(qv700Body(), "0712/A01");
    expectAll<ModeParam3B>(*page, thresholdChecks(), "QV700");
    expectAll<ModeParam3B>(*page, {
                                      {PAGE_GET(getStaging5()), 0x0506},
                                      {PAGE_GET(getNext()), 7},
                                      {PAGE_GET(getHeadSize()), 8},
                                      {PAGE_GET(getDHCP()), 2},  // 218
                                      {PAGE_GET(getMainteIPchangeMode()), 3},
                                      {PAGE_GET(getNegotiation()), 4},
                                      {PAGE_GET(getLANConnect()), 1},  // 225
                                      {PAGE_GET(getPortIFBoard(1)), 2},
                                      // Target records count from offset 0.
                                      {PAGE_GET(getTargetBitmap(2, 1, 4)), 0x5A},
                                  });
    // The same text getters read the QV700 block at 200 with no LAN offset added.
    expectTexts<ModeParam3B>(*page,
                             {
                                 {PAGE_TEXT(getIPAddress(buf)), 0, "10.0.0.5"},
                                 {PAGE_TEXT(getSubNetmask(buf)), 0, "255.0.0.0"},
                                 {PAGE_TEXT(getDefaultGateway(buf)), 0, "10.0.0.1"},
                                 {PAGE_TEXT(getEthernetAddress(buf)), 0, "00:AA:BB:CC:DD:EE"},
                             });
}

// VU350 pages: LAN block at 98 from format level 2, target records of 19
// bytes per set from 60 (the port not used), FD backup at 79.
TEST(ModeParam3B, VU350OffsetsAndGates) {
    // The body puts a target bitmap byte at 86 and a LAN block at 98: IP 98, mask 102, gateway 106
    // and MAC 110-115.
    std::vector<unsigned char> b =
        body(240, {
                      {86, hex("77")},
                      {98, hex("0A 01 02 03 FF FF 00 00 0A 01 00 01 02 03 04 05 06 07")},
                      {225, hex("02")},
                  });
    // 0317/P is format level 2, so the LAN block is read. getTargetIndex(2, 1) is 19 because the
    // port is ignored and each set is 19 bytes. The bitmap of set 1, TID 4 is therefore 60 + 19 +
    // 3 + 4 = 86, for port 2 and port 0 alike.
    auto level2 = make(b, "0317/P");
    expectAll<ModeParam3B>(*level2, {
                                        {PAGE_GET(getTargetIndex(2, 1)), 19},
                                        {PAGE_GET(getTargetBitmap(2, 1, 4)), 0x77},
                                        {PAGE_GET(getTargetBitmap(0, 1, 4)), 0x77},
                                        {PAGE_GET(getLANConnect()), 1},
                                        {PAGE_GET(getDHCP()), 0},
                                    });
    expectTexts<ModeParam3B>(*level2,
                             {
                                 {PAGE_TEXT(getIPAddress(buf)), 0, "10.1.2.3"},
                                 {PAGE_TEXT(getSubNetmask(buf)), 0, "255.255.0.0"},
                                 {PAGE_TEXT(getDefaultGateway(buf)), 0, "10.1.0.1"},
                                 {PAGE_TEXT(getEthernetAddress(buf)), 0, "02:03:04:05:06:07"},
                             });
    // Level 1: no LAN block. getIPAddress gives "", the others leave buf alone.
    auto level1 = make(b, "0317/O");
    expectTexts<ModeParam3B>(*level1, {
                                          {PAGE_TEXT(getIPAddress(buf)), 0, ""},
                                      });
    // Preset text lets the check below show that the three level-1 getters write nothing into buf
    // while still returning 0.
    char buf[32] = "untouched";
    EXPECT_EQ(level1->getSubNetmask(buf), 0);
    EXPECT_EQ(level1->getDefaultGateway(buf), 0);
    EXPECT_EQ(level1->getEthernetAddress(buf), 0);
    EXPECT_STREQ(buf, "untouched");

    struct SetCase {
        const char *name;
        std::function<int(ModeParam3B &)> set;
        int rc;
        int offset;
        const char *bytes;
    };
    // Level-1 LAN setters return 0 yet change no byte. setFDBackup uses bit 7 of its argument at
    // byte 79: 0x80 sets it, while 1 leaves the zero byte as it was. setTargetBitmap(3, 0, 1)
    // writes 60 + 0 x 19 + 3 + 1 = 64, with the port again ignored.
    const SetCase cases[] = {
        {"level 1 setIPAddress", [](ModeParam3B &p) { return p.setIPAddress("1.2.3.4"); }, 0, -1,
         ""},
        {"level 1 setDHCP", [](ModeParam3B &p) { return p.setDHCP(2); }, 0, -1, ""},
        {"level 1 setLANConnect", [](ModeParam3B &p) { return p.setLANConnect(1); }, 0, -1, ""},
        {"setFDBackup(0x80)", [](ModeParam3B &p) { return p.setFDBackup(0x80); }, 0, 79, "80"},
        {"setFDBackup(1)", [](ModeParam3B &p) { return p.setFDBackup(1); }, 0, -1, ""},
        {"setTargetBitmap(3, 0, 1)",
         [](ModeParam3B &p) { return p.setTargetBitmap(3, 0, 1, 0x1C); }, 0, 64, "1C"},
    };
    // A fresh level-1 page for each case keeps every expected change relative to the untouched
    // body.
    for (const SetCase &c : cases) {
        auto page = make(b, "0317/O");
        if (c.offset < 0) {
            expectSetter<ModeParam3B>(*page, c.set, c.rc, {}, c.name);
        } else {
            expectSetter<ModeParam3B>(*page, c.set, c.rc, {{c.offset, hex(c.bytes)}}, c.name);
        }
    }
    // On level 2, the same setIPAddress stores the four octets at 98, the start of the VU350 LAN
    // block.
    auto p2 = make(b, "0317/P");
    expectSetter<ModeParam3B>(
        *p2, [](ModeParam3B &p) { return p.setIPAddress("192.168.1.2"); }, 0,
        {{98, hex("C0 A8 01 02")}}, "level 2 setIPAddress");
}

// One setter call, its expected return code, and the only byte run it may change. An offset of -1
// means the page image must stay as it was.
struct SetterCase {
    const char *name;
    std::function<int(ModeParam3B &)> set;
    int rc;
    int offset;  // -1: no byte changes
    const char *bytes;
};
// SET(call) yields both the case name (the call as text) and a lambda that makes that call on the
// page.
#define SET(call) #call, [](ModeParam3B & p) { return p.call; }

// Uses an empty change list for offset -1 and otherwise a single patch of the given hex bytes. The
// context is prefixed to the case name for failure messages.
void expectSetterCase(ModeParam3B &page, const SetterCase &c, const char *context) {
    if (c.offset < 0) {
        expectSetter<ModeParam3B>(page, c.set, c.rc, {}, std::string(context) + ": " + c.name);
    } else {
        expectSetter<ModeParam3B>(page, c.set, c.rc, {{c.offset, hex(c.bytes)}},
                                  std::string(context) + ": " + c.name);
    }
}

TEST(ModeParam3B, BaseSetters) {
    // Numeric setters keep only the bytes that fit: setStaging0(0x12345) stores 0x2345 at 12, and
    // setNext(0x1FF) stores 0xFF at 20. Threshold n (0-13) is at 26 + 2n, so MediaUnrecover (3) is
    // at 32 and UncorrectableError (13) at 52. A target record starts at 55 + 38 x port + 19 x
    // set, with multi mode (bit 0 of the value) at +0, the TID bitmap word at +1 and TID t at +3 +
    // t. So (0, 0, 0) is 58 and port 2, set 0 starts at 131.
    const SetterCase cases[] = {
        {SET(setStaging0(0x12345)), 0, 12, "23 45"},
        {SET(setStaging5(0xBEEF)), 0, 16, "BE EF"},
        {SET(setNext(0x1FF)), 0, 20, "FF"},
        {SET(setHeadSize(9)), 0, 21, "09"},
        {SET(setMechanicalRecover(0x1111)), 0, 26, "11 11"},
        {SET(setMediaUnrecover(0x2222)), 0, 32, "22 22"},
        {SET(setSCSIUnrecover(0x3333)), 0, 48, "33 33"},
        {SET(setUncorrectableError(0x4444)), 0, 52, "44 44"},
        {SET(setFDBackup(0)), 0, 54, "00"},
        {SET(setFDBackup(1)), 0, 54, "00"},  // bit 7 of the argument is 0
        {SET(setMultiMode(2, 1, 2)), 0, 150, "00"},
        {SET(setMultiMode(2, 0, 3)), 0, 131, "01"},
        {SET(setTIDBitmap(2, 1, 0x1FFFF)), 0, 151, "FF FF"},
        {SET(setTargetBitmap(2, 1, 4, 0xA5)), 0, 157, "A5"},
        {SET(setTargetBitmap(0, 0, 0, 0x11)), 0, 58, "11"},
        {SET(setIPAddress("10.20.30.40")), 0, 207, "0A 14 1E 28"},
        {SET(setSubNetmask("255.255.0.0")), 0, 211, "FF FF 00 00"},
        {SET(setDefaultGateway("10.20.0.1")), 0, 215, "0A 14 00 01"},
        {SET(setAddress(100, "1.2.3.4")), 0, 100, "01 02 03 04"},
        // Not four decimal parts: the parser's error, nothing stored.
        {SET(setIPAddress("10.20.30")), -1, -1, ""},
        {SET(setSubNetmask("255.255.0.256")), -1, -1, ""},
        {SET(setDefaultGateway("gateway")), -1, -1, ""},
        {SET(setAddress(100, "1.2.3.4.5")), -1, -1, ""},
        {SET(setLANConnect(0)), 0, 225, "02"},
        {SET(setDHCP(1)), 0, 225, "01"},  // bit 1 of the argument is 0
        {SET(setDHCP(2)), 0, -1, ""},
        // Byte 230 = 0xA3 (board 2, ports 0-1).
        {SET(setSyncControl(1, 2, 6)), 0, 230, "A6"},
        {SET(setSyncControl(0, 2, 6)), 0, 230, "63"},
        {SET(setSyncControl(0, 2, 0x1F)), 0, 230, "F3"},
        {SET(setSyncControl(3, 1, 0)), 0, 229, "70"},
        // Byte 234 = 0x90: port 0 is bit 7, port 3 bit 4.
        {SET(setSyncControlManualSet(0, 0)), 0, 234, "10"},
        {SET(setSyncControlManualSet(1, 1)), 0, 234, "D0"},
        {SET(setSyncControlManualSet(3, 2)), 0, 234, "80"},
        {SET(setSyncControlManualSet(8, 1)), -1, -1, ""},
        {SET(setSyncControlManualSet(INT_MIN, 1)), -1, -1, ""},
        // QV700 fields are not on this page.
        {SET(setNegotiation(1)), -1, -1, ""},
    };
    // Sync control on byte 230 (0xA3): port 1 replaces the low nibble (0xA6), port 0 the high one
    // (0x63), and only the value's low nibble is kept, so 0x1F gives 0xF3. Board 1's ports 2-3 are
    // byte 229 (0x78), so port 3 set to 0 gives 0x70. Manual set writes bit 0 of the value into
    // bit 7 - port of 234 (0x90). At 225, setLANConnect(0) clears bit 0 and setDHCP copies bit 1
    // of its argument into bit 1.
    for (const SetterCase &c : cases) {
        // A fresh page per case keeps each expected change relative to baseBody alone. The RE500
        // label only names the context in messages.
        auto page = make(baseBody(), "0510/A");
        expectSetterCase(*page, c, "RE500");
    }
}

TEST(ModeParam3B, QV700Setters) {
    // QV700 setters write the fixed offsets: next 24, head size 25, thresholds from 32
    // (UncorrectableError at 32 + 26 = 58), IP 200, mask 204 and gateway 208. DHCP 218,
    // maintenance IP mode 219 and negotiation 220 are whole bytes; negotiation keeps only the low
    // byte of 0x106. setFDBackup still ORs bit 7 into byte 54, turning the threshold's 0x0A into
    // 0x8A. The target bitmap (2, 1, 4) is byte 102 because no target offset is added.
    const SetterCase cases[] = {
        {SET(setNext(1)), 0, 24, "01"},
        {SET(setHeadSize(2)), 0, 25, "02"},
        {SET(setMechanicalRecover(0x1111)), 0, 32, "11 11"},
        {SET(setUncorrectableError(0x4444)), 0, 58, "44 44"},
        {SET(setIPAddress("192.168.10.20")), 0, 200, "C0 A8 0A 14"},
        {SET(setSubNetmask("255.255.255.128")), 0, 204, "FF FF FF 80"},
        {SET(setDefaultGateway("192.168.10.1")), 0, 208, "C0 A8 0A 01"},
        {SET(setDHCP(0)), 0, 218, "00"},
        {SET(setMainteIPchangeMode(5)), 0, 219, "05"},
        {SET(setNegotiation(0x106)), 0, 220, "06"},
        {SET(setLANConnect(0)), 0, 225, "00"},
        {SET(setFDBackup(0x80)), 0, 54, "8A"},  // inside the SCSI threshold word (0x0A0C)
        {SET(setTargetBitmap(2, 1, 4, 0x33)), 0, 102, "33"},
    };
    for (const SetterCase &c : cases) {
        auto page = make(qv700Body(), "0712/A01");
        expectSetterCase(*page, c, "QV700");
    }
}

// A 20-byte body covers offsets 0-19. Staging0 at 12-13 still reads, while next (20) and every
// later field reads -1, and the setters there return -1 without writing.
TEST(ModeParam3B, ShortBodyReadsMinusOne) {
    auto page = make(body(20, {{0, hex("3B 12")}, {12, hex("01 02")}}), "0510/A");
    EXPECT_EQ(page->getStaging0(), 0x0102);
    EXPECT_EQ(page->getNext(), -1);
    EXPECT_EQ(page->getLANConnect(), -1);
    EXPECT_EQ(page->getDHCP(), -1);
    EXPECT_EQ(page->getSyncControl(0, 0), -1);
    EXPECT_EQ(page->getSyncControlManualSet(0), -1);
    char buf[32];
    // A failed read still leaves an empty string in buf, which the next check relies on.
    EXPECT_EQ(page->getIPAddress(buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(page->getEthernetAddress(buf), -1);
    expectSetterCase(*page, {SET(setIPAddress("1.2.3.4")), -1, -1, ""}, "short");
    expectSetterCase(*page, {SET(setSyncControlManualSet(0, 1)), -1, -1, ""}, "short");
}

}  // namespace

namespace {

// The accessors with rules of their own, at indexes far out of range: they
// read -1 and write nothing (the sanitizers catch any overflow on the way).
TEST(ModeParam3B, WildIndexesStayOutside) {
    // The same wild indexes are tried on a level-1, a level-3 and a QV700 page. Every read must
    // give -1, and every setter -1 with the image unchanged, whatever the layout's offsets.
    for (const char *rev : {"0310/A", "0510/A", "0712/A01"}) {
        auto page = make(baseBody(), rev);
        // The extremes of int sit beside large plain values, so both overflowing and merely
        // out-of-range offset arithmetic must end in the -1 result.
        for (int i : {INT_MAX, INT_MIN, -1000000, 1000000}) {
            EXPECT_EQ(page->getTargetBitmap(i, i, i), -1) << rev << " " << i;
            // getTIDBitmap keeps a valid port and varies only the set index.
            EXPECT_EQ(page->getTIDBitmap(1, i), -1) << rev << " " << i;
            EXPECT_EQ(page->getSyncControl(i, i), -1) << rev << " " << i;
            EXPECT_EQ(page->getSyncControlManualSet(i), -1) << rev << " " << i;
            expectSetterCase(
                *page,
                {"setTargetBitmap", [i](ModeParam3B &p) { return p.setTargetBitmap(i, i, i, 1); },
                 -1, -1, ""},
                rev);
            expectSetterCase(
                *page,
                {"setSyncControl", [i](ModeParam3B &p) { return p.setSyncControl(i, 1, 1); }, -1,
                 -1, ""},
                rev);
            char buf[32];
            // getAddress with a wild offset returns -1 and leaves buf as an empty string.
            EXPECT_EQ(page->getAddress(i, buf), -1) << i;
            EXPECT_STREQ(buf, "");
            expectSetterCase(
                *page,
                {"setAddress", [i](ModeParam3B &p) { return p.setAddress(i, "1.2.3.4"); }, -1, -1,
                 ""},
                rev);
        }
    }
}

}  // namespace
