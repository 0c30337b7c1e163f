// Page 3E/90, the iSCSI targets of a port: entry positions up to the last
// byte of the page, the valid flag and control code sharing one byte, texts
// of the full width stored without and read back with a NUL, the write-only
// secret, the factory.
#include "pages/ModeParam3E90.h"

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

// The page is a 40-byte header and 256 target entries of 704 bytes each: 40 + 256 × 704 = 180,264.
// So the user name of target 255 ends on the last byte.
constexpr int kSize = 180264;

// Takes ownership of the raw pointer from createModeParam3E90, so each test frees its page. The
// body goes through group2, and the unit is unitOf(4, 3) for every read and write in this file.
std::unique_ptr<ModeParam3E90> make(const std::vector<unsigned char> &b) {
    auto unit = hostpages::unitOf(4, 3);  // every QV700 device type has the page
    char rev[] = "0712/A01";
    return std::unique_ptr<ModeParam3E90>(
        ModeParam3E90::createModeParam3E90(group2(b), rev, unit.get()));
}

TEST(ModeParam3E90, ReadsTargetFieldsAtTheirOffsets) {
    // Target 1 at 40 + 704; target 255's user name fills the last 256 bytes.
    const std::string lastUser = repeat('U', 256);
    // Offsets from target 1's start at 744: valid byte +0, auth method +16, target name +96, iSCSI
    // name +128, algorithm +388, target auth +390, user name +448.
    auto page = make(body(kSize, {{8, hex("FF")},
                                  {744, hex("FD")},
                                  {760, hex("02")},
                                  {840, ascii("alias-1")},
                                  {872, ascii("iqn.2024-01.com.example:t1")},
                                  {1132, hex("05 00 01")},
                                  {1192, ascii("chap-user")},
                                  {180008, ascii(lastUser.c_str())}}));
    EXPECT_EQ(page->getSize(), kSize);
    // Byte 8 is 0xFF but the security reads 1, and target 1's valid flag comes from bit 0 only.
    // Target 256 would start at 180,264, outside the page, so its getter returns -1.
    pagetest::expectAll(*page, std::vector<Check<ModeParam3E90>>{
                                   {PAGE_GET(getTargetSecurity()), 1},
                                   {PAGE_GET(getTargetValid(1)), 1},  // bit 0 of 0xFD
                                   {PAGE_GET(getTargetValid(0)), 0},
                                   {PAGE_GET(getAuthmethod(1)), 2},
                                   {PAGE_GET(getAlgorithm(1)), 5},
                                   {PAGE_GET(getTargetAuth(1)), 1},
                                   {PAGE_GET(getTargetValid(256)), -1},  // past the page
                               });
    // Each readInto call gets a buffer size and rc. The sizes are the field widths plus one: 33,
    // 224 and 257.
    int rc = -1;
    EXPECT_EQ(readInto(
                  33, [&](char *b) { return page->getTargetName(1, b); }, &rc),
              "alias-1");
    EXPECT_EQ(readInto(
                  224, [&](char *b) { return page->getTargetiSCSIName(1, b); }, &rc),
              "iqn.2024-01.com.example:t1");
    EXPECT_EQ(readInto(
                  257, [&](char *b) { return page->getTargetUserName(1, b); }, &rc),
              "chap-user");
    // Target 255's user name fills 180,008 to 180,263, with no NUL anywhere inside the page, and
    // it still comes back whole.
    EXPECT_EQ(readInto(
                  257, [&](char *b) { return page->getTargetUserName(255, b); }, &rc),
              lastUser);
    // rc holds the return of the last read, target 255's. So 0 here shows that a read ending on
    // the final byte succeeds.
    EXPECT_EQ(rc, 0);
    // Target 256 lies past the page: the getter returns -1 and leaves an empty string.
    EXPECT_EQ(readInto(
                  257, [&](char *b) { return page->getTargetUserName(256, b); }, &rc),
              "");
    EXPECT_EQ(rc, -1);
}

TEST(ModeParam3E90, ValidByteTakesAControlCodeInTwoBits) {
    // Byte 40 is target 0's valid byte. Its 0x80 shows that setTargetValid writes the code into
    // bits 0-1 and keeps the upper bits as sensed.
    auto page = make(body(kSize, {{40, hex("80")}}));
    expectSetter<ModeParam3E90>(
        *page, [](ModeParam3E90 &p) { return p.setTargetValid(0, 3); }, 0, {{40, hex("83")}},
        "define");
    // Code 3 sets bit 0, which reads as valid. Code 2 in the next step clears bit 0, so the target
    // reads invalid.
    EXPECT_EQ(page->getTargetValid(0), 1);
    expectSetter<ModeParam3E90>(
        *page, [](ModeParam3E90 &p) { return p.setTargetValid(0, 2); }, 0, {{40, hex("82")}},
        "delete");
    EXPECT_EQ(page->getTargetValid(0), 0);
    // Byte 8 starts at 0, and setting the security with 3 leaves just 0x01.
    expectSetter<ModeParam3E90>(
        *page, [](ModeParam3E90 &p) { return p.setTargetSecurity(3); }, 0, {{8, hex("01")}},
        "security bit");
    // Target 255's entry starts at 40 + 255 × 704 = 179,560, and its auth method is 16 bytes in.
    // 0x102 keeps only its low byte, 0x02.
    expectSetter<ModeParam3E90>(
        *page, [](ModeParam3E90 &p) { return p.setAuthmethod(255, 0x102); }, 0,
        {{179576, hex("02")}}, "low 8 bits");
    // Target 0's target auth is at 40 + 390 = 430, and 7 is stored whole.
    expectSetter<ModeParam3E90>(*page, [](ModeParam3E90 &p) { return p.setTargetAuth(0, 7); }, 0,
                                {{430, hex("07")}});
}

// Each text field of a target: a text of exactly the width fills it without
// a NUL (the byte after the field keeps its sensed value) and reads back
// whole, NUL-terminated, into a buffer of the width + 1; a longer text is cut.
TEST(ModeParam3E90, TextsOfTheFullWidthAreStoredWithoutANul) {
    // One text field of target 0: its start, its width, and a setter and getter bound to it. The
    // same checks then run over all three fields.
    struct Case {
        const char *name;
        int offset;  // of target 0
        int width;
        std::function<int(ModeParam3E90 &, const char *)> set;
        std::function<int(const ModeParam3E90 &, char *)> get;
    } cases[] = {
        {"target name", 136, 32,
         [](ModeParam3E90 &p, const char *t) { return p.setTargetName(0, t); },
         [](const ModeParam3E90 &p, char *b) { return p.getTargetName(0, b); }},
        {"iSCSI name", 168, 223,
         [](ModeParam3E90 &p, const char *t) { return p.setTargetiSCSIName(0, t); },
         [](const ModeParam3E90 &p, char *b) { return p.getTargetiSCSIName(0, b); }},
        {"user name", 488, 256,
         [](ModeParam3E90 &p, const char *t) { return p.setTargetUserName(0, t); },
         [](const ModeParam3E90 &p, char *b) { return p.getTargetUserName(0, b); }},
    };
    for (const Case &c : cases) {
        // The byte just after the field is 0x5A, so a NUL written past the width would show as a
        // change to it.
        auto page = make(body(kSize, {{c.offset + c.width, hex("5A")}}));
        const std::string full = repeat('T', c.width);
        // A text exactly as long as the width is expected to change only the width's bytes at the
        // field offset.
        expectSetter<ModeParam3E90>(
            *page, [&](ModeParam3E90 &p) { return c.set(p, full.c_str()); }, 0,
            {{c.offset, ascii(full.c_str())}}, c.name);
        int rc = -1;
        // Reading into width + 1 bytes gives back the full text, terminated.
        EXPECT_EQ(readInto(
                      c.width + 1, [&](char *b) { return c.get(*page, b); }, &rc),
                  full)
            << c.name;
        EXPECT_EQ(rc, 0) << c.name;
        // A text 8 bytes too long is stored as its first width bytes.
        const std::string longer = repeat('L', c.width + 8);
        expectSetter<ModeParam3E90>(
            *page, [&](ModeParam3E90 &p) { return c.set(p, longer.c_str()); }, 0,
            {{c.offset, ascii(longer.substr(0, c.width).c_str())}}, std::string(c.name) + " cut");
        // A short text is followed by zeros up to the width, which clears what the longer text
        // left behind.
        std::vector<unsigned char> padded = ascii("ab");
        padded.resize(c.width, 0);
        expectSetter<ModeParam3E90>(
            *page, [&](ModeParam3E90 &p) { return c.set(p, "ab"); }, 0, {{c.offset, padded}},
            std::string(c.name) + " padded");
    }
}

TEST(ModeParam3E90, SecretIsStoredAsGiven) {
    auto page = make(body(kSize, {}));
    std::vector<unsigned char> secret =
        hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 01 23 45 67 89 AB CD EF FE DC BA 98 "
            "76 54 32 10");
    // The 32 bytes go in unchanged, zero bytes included, with no text handling.
    expectSetter<ModeParam3E90>(
        *page, [&](ModeParam3E90 &p) { return p.setTargetSecret(2, secret.data()); }, 0,
        {{1848, secret}}, "target 2");  // 40 + 1,408 + 400
    // Target 0's secret would span 440 to 471, past a 460-byte body. So the setter returns -1 and
    // writes nothing.
    auto shortPage = make(body(460, {}));
    expectSetter<ModeParam3E90>(
        *shortPage, [&](ModeParam3E90 &p) { return p.setTargetSecret(0, secret.data()); }, -1, {},
        "not wholly inside");
}

TEST(ModeParam3E90, FactoryServesEveryQV700) {
    // Each row gives a label, a revision, the first unitOf argument, a device type, and the
    // expected class or nullptr. It also has a flag that is true on every nullptr row. The row
    // labelled no unit passes -1.
    hostpages::expectFactoryChoice(
        modePageFactory<&ModeParam3E90::createModeParam3E90>, 16,
        {
            {"QV700", "0712/A01", 4, 0, &typeid(ModeParam3E90QV700), false},
            {"QV700 device type 3", "0712/A01", 4, 3, &typeid(ModeParam3E90QV700), false},
            {"QV600", "0652/B", 3, 0, nullptr, true},
            {"no unit", "0712/A01", -1, 0, nullptr, true},
        });
}

}  // namespace
