// Page 3E/93, the registered initiators of a port: entry positions, the valid
// flag and control code, the target bitmap, full-width texts, the factory.
#include "pages/ModeParam3E93.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/HostPages.h"
#include "tests/support/PageChecks.h"

using hostpages::readInto;
using hostpages::repeat;
using pagetest::ascii;
using pagetest::body;
using pagetest::Check;
using pagetest::expectSetter;
using pagetest::group2;
using pagetest::hex;

namespace {

// Initiator n's fields start at 40 + 384 × n, so 256 entries end at 40 + 256 × 384 = 98,344.
constexpr int kSize = 98344;

// Device type 4 is one of the types the factory accepts for this page.
std::unique_ptr<ModeParam3E93> make(const std::vector<unsigned char> &b) {
    auto unit = hostpages::unitOf(4, 4);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E93>(
        ModeParam3E93::createModeParam3E93(group2(b), rev, unit.get()));
}

TEST(ModeParam3E93, ReadsInitiatorFieldsAtTheirOffsets) {
    // Initiator 2 at 768; initiator 255 at 97,920.
    const std::string name = repeat('i', 223);
    // Relative to an entry's valid byte, the 32-byte target bitmap is at +32 and the 32-byte
    // nickname at +96. The 223-byte iSCSI name is at +128.
    auto page = make(body(kSize, {{8, hex("03")},
                                  {26, hex("00 02")},
                                  {808, hex("05")},
                                  {840, hex("80")},
                                  {871, hex("01")},
                                  {904, ascii("nick-2")},
                                  {97960, hex("01")},
                                  {98088, ascii(name.c_str())},
                                  {98311, hex("5A")}}));  // the byte after the last name
    EXPECT_EQ(page->getSize(), kSize);
    // Byte 8 = 3 reads as port security 1, and bytes 26-27 give the current initiator count of 2.
    // getValid(256) is past the page and returns -1.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E93>>{
                                   {PAGE_GET(getPortSecurity()), 1},
                                   {PAGE_GET(getNowInitiatorCount()), 2},
                                   {PAGE_GET(getValid(2)), 1},
                                   {PAGE_GET(getValid(255)), 1},
                                   {PAGE_GET(getValid(0)), 0},
                                   {PAGE_GET(getValid(256)), -1},
                               });
    // The bitmap getter fills 32 bytes: bitmap[0] and bitmap[31] are initiator 2's map bytes at
    // 840 and 871.
    unsigned char bitmap[32];
    ASSERT_EQ(page->getTargetBitmap(2, bitmap), 0);
    EXPECT_EQ(bitmap[0], 0x80);
    EXPECT_EQ(bitmap[31], 0x01);
    int rc = -1;
    EXPECT_EQ(readInto(
                  33, [&](char *b) { return page->getInitiatorNickname(2, b); }, &rc),
              "nick-2");
    // Initiator 255's iSCSI name is a full 223 bytes, with 0x5A after it at 98,311. Reading into
    // 224 bytes still yields exactly those 223.
    EXPECT_EQ(readInto(
                  224, [&](char *b) { return page->getInitiatoriSCSIName(255, b); }, &rc),
              name);
    EXPECT_EQ(rc, 0);
}

TEST(ModeParam3E93, Setters) {
    // Byte 40 holds 0xF0 to show setControl keeping bits 2-7. 0x5A at 168 lies just past the
    // 32-byte nickname.
    auto page = make(body(kSize, {{40, hex("F0")}, {168, hex("5A")}}));  // nickname ends at 168
    expectSetter<ModeParam3E93>(
        *page, [](ModeParam3E93 &p) { return p.setControl(0, 3); }, 0, {{40, hex("F3")}}, "define");
    // Only the low two bits of the code are used: 6 is 0b110, so 0xF0 becomes 0xF2.
    expectSetter<ModeParam3E93>(
        *page, [](ModeParam3E93 &p) { return p.setControl(0, 6); }, 0, {{40, hex("F2")}},
        "bits 0-1 only");
    const std::string nick = repeat('N', 32);
    // A 32-character nickname fills 136 to 167 with no NUL and leaves byte 168 as 0x5A, yet it
    // reads back whole.
    expectSetter<ModeParam3E93>(
        *page, [&](ModeParam3E93 &p) { return p.setInitiatorNickname(0, nick.c_str()); }, 0,
        {{136, ascii(nick.c_str())}}, "full-width nickname");
    int rc = -1;
    EXPECT_EQ(readInto(
                  33, [&](char *b) { return page->getInitiatorNickname(0, b); }, &rc),
              nick);
    const std::string iqn = repeat('q', 230);
    // 230 characters are cut to the 223 the field holds.
    expectSetter<ModeParam3E93>(
        *page, [&](ModeParam3E93 &p) { return p.setInitiatoriSCSIName(0, iqn.c_str()); }, 0,
        {{168, ascii(iqn.substr(0, 223).c_str())}}, "iSCSI name cut");
    std::vector<unsigned char> bits(32, 0xA5);
    // The 32-byte bitmap is copied to 72 as given.
    expectSetter<ModeParam3E93>(
        *page, [&](ModeParam3E93 &p) { return p.setTargetBitmap(0, bits.data()); }, 0, {{72, bits}},
        "bitmap");
}

TEST(ModeParam3E93, FactoryServesQV700DeviceTypes0To2And4) {
    // Device types 0, 1, 2 and 4 get ModeParam3E93QV700. Types 3 and 5 and the other model get
    // nullptr.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E93::createModeParam3E93>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E93QV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E93QV700), false},
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E93QV700), false},
            {"QV700XS", "0712/A01", 4, 4, &typeid(ModeParam3E93QV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, true},
            {"QV700 device type 5", "0712/A01", 4, 5, nullptr, true},
            {"QV600", "0652/B", 3, 0, nullptr, true},
        });
}

}  // namespace
