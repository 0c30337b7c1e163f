// Page 3E/8E, the CHAP users of a port: entry positions up to the last byte
// of the page, the target bitmap of a caller-given length, the write-only
// secret, full-width user names, the factory.
#include "pages/ModeParam3E8E.h"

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

// 512 users of 384 bytes each: user n at 384n, its control/valid byte at +48 and its 32-byte
// bitmap at +64. The secret is at +128 and the 256-byte name at +176. User 511's name ends at
// 196,224 + 432 = 196,656, the last byte of the page.
constexpr int kSize = 196656;

// The unit has QV type 4 and device type 1.
std::unique_ptr<ModeParam3E8E> make(const std::vector<unsigned char> &b) {
    auto unit = hostpages::unitOf(4, 1);
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E8E>(
        ModeParam3E8E::createModeParam3E8E(group2(b), rev, unit.get()));
}

TEST(ModeParam3E8E, ReadsUserFieldsAtTheirOffsets) {
    // User 511 at 196,224: valid byte 196,272, user name to the last byte.
    const std::string last = repeat('u', 256);
    // The header byte at 8 is the target security, and "02 00" at 34 gives a user count of 512.
    // User 1's bitmap bytes are at 448, 449 and 448 + 31 = 479.
    auto page = make(body(kSize, {{8, hex("01")},
                                  {34, hex("02 00")},
                                  {432, hex("03")},  // user 1
                                  {448, hex("11 22")},
                                  {479, hex("33")},
                                  {560, ascii("user-one")},
                                  {196272, hex("FF")},
                                  {196400, ascii(last.c_str())}}));
    EXPECT_EQ(page->getSize(), kSize);
    // Valid is one bit: both 0x03 and 0xFF read 1. User 512 would start at 196,608 and read -1.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E8E>>{
                                   {PAGE_GET(getTargetSecurity()), 1},
                                   {PAGE_GET(getNowCHAPUserCount()), 512},
                                   {PAGE_GET(getValid(1)), 1},
                                   {PAGE_GET(getValid(511)), 1},
                                   {PAGE_GET(getValid(512)), -1},
                               });
    int rc = -1;
    // The 257-byte buffer holds a full 256-byte name plus its NUL.
    EXPECT_EQ(readInto(
                  257, [&](char *b) { return page->getInitiatorUserName(1, b); }, &rc),
              "user-one");
    EXPECT_EQ(readInto(
                  257, [&](char *b) { return page->getInitiatorUserName(511, b); }, &rc),
              last);
    EXPECT_EQ(rc, 0);
    // The bitmap into a buffer of exactly the asked length.
    for (int len : {16, 32}) {
        // A buffer of exactly len bytes: with 16 only bytes 448 to 463 come back, so the 0x33 at
        // 479 appears only with 32.
        std::unique_ptr<unsigned char[]> buf(new unsigned char[len]);
        ASSERT_EQ(page->getTargetBitmap(1, buf.get(), len), 0);
        EXPECT_EQ(buf[0], 0x11);
        EXPECT_EQ(buf[1], 0x22);
        EXPECT_EQ(buf[len - 1], len == 32 ? 0x33 : 0x00);
    }
}

TEST(ModeParam3E8E, BitmapLengthIsTheCallers) {
    // Filling user 0's bitmap with 0xFF shows that a shorter write leaves the bytes past it as
    // they were.
    auto page = make(body(kSize, {{64, hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
                                           "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF")}}));
    std::vector<unsigned char> bits(32, 0x0F);
    expectSetter<ModeParam3E8E>(
        *page, [&](ModeParam3E8E &p) { return p.setTargetBitmap(0, bits.data(), 16); }, 0,
        {{64, std::vector<unsigned char>(16, 0x0F)}}, "first 16 bytes only");
    expectSetter<ModeParam3E8E>(
        *page, [&](ModeParam3E8E &p) { return p.setTargetBitmap(0, bits.data(), 32); }, 0,
        {{64, bits}}, "all 32");
    // A length beyond the bitmap would reach the fields behind it: refused.
    std::vector<unsigned char> wide(64, 0xEE);
    // 33 bytes would reach user 0's secret at 96, and a negative length is refused too. Both
    // return -1 with no change.
    expectSetter<ModeParam3E8E>(
        *page, [&](ModeParam3E8E &p) { return p.setTargetBitmap(0, wide.data(), 33); }, -1, {},
        "33");
    expectSetter<ModeParam3E8E>(
        *page, [&](ModeParam3E8E &p) { return p.setTargetBitmap(0, wide.data(), -1); }, -1, {},
        "-1");
    std::vector<unsigned char> out(64, 0xAB);
    // A refused read returns -1 without touching the caller's buffer.
    EXPECT_EQ(page->getTargetBitmap(0, out.data(), 33), -1);
    EXPECT_EQ(out[0], 0xAB);
}

TEST(ModeParam3E8E, SettersOfAUser) {
    auto page =
        make(body(kSize, {{48, hex("A4")}, {432, hex("5A")}}));  // user 0's name ends at 432
    // 0xA4 becomes 0xA7: the code replaces only the low two bits and the rest of the byte is kept.
    expectSetter<ModeParam3E8E>(
        *page, [](ModeParam3E8E &p) { return p.setControl(0, 3); }, 0, {{48, hex("A7")}},
        "control code");
    expectSetter<ModeParam3E8E>(
        *page, [](ModeParam3E8E &p) { return p.setControl(511, 2); }, 0, {{196272, hex("02")}},
        "last user");
    std::vector<unsigned char> secret(32);
    for (int k = 0; k < 32; ++k) {
        secret[k] = static_cast<unsigned char>(0xC0 + k);
    }
    // User 1's secret lies at 384 + 128 = 512 and is written in full.
    expectSetter<ModeParam3E8E>(
        *page, [&](ModeParam3E8E &p) { return p.setInitiatorSecret(1, secret.data()); }, 0,
        {{512, secret}}, "secret of user 1");
    const std::string full = repeat('W', 256);
    // A 256-character name fills 176 to 431 with no NUL. The 0x5A at 432, user 1's control byte,
    // shows nothing is written past it.
    expectSetter<ModeParam3E8E>(
        *page, [&](ModeParam3E8E &p) { return p.setInitiatorUserName(0, full.c_str()); }, 0,
        {{176, ascii(full.c_str())}}, "full-width name");
    int rc = -1;
    EXPECT_EQ(readInto(
                  257, [&](char *b) { return page->getInitiatorUserName(0, b); }, &rc),
              full);
}

// QV type 4 with device types 0 to 2 gets the QV700 class. Device type 3, and QV type 3, are
// refused.
TEST(ModeParam3E8E, FactoryServesQV700DeviceTypes0To2And4) {
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E8E::createModeParam3E8E>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E8EQV700), false},
            {"QV700H", "0712/A01", 4, 1, &typeid(ModeParam3E8EQV700), false},
            {"QV700S", "0712/A01", 4, 2, &typeid(ModeParam3E8EQV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, nullptr, true},
            {"QV600H", "0652/B", 3, 1, nullptr, true},
        });
}

}  // namespace
