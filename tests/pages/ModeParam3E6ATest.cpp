// Page 3E/6A, the controller LAN settings (QV700): 32-byte groups per
// controller at 16 + 32c, addresses as dotted text at the accessors (a
// malformed text refused with 258, the bytes unchanged), the MAC address as
// text, and the DHCP and transfer-way bits changed alone.
#include "pages/ModeParam3E6A.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::hex;

namespace {

using Page = ModeParam3E6A;
constexpr ModePageFactory kFactory = modePageFactory<&Page::createModeParam3E6A>;
#define ACC PAGE_GET
#define TXT PAGE_TEXT

// Controller c's 32-byte group starts at 16 + 32c: IP at +0, netmask +4, gateway +8, MAC +12 to
// +17, then the DHCP byte +18, the transfer-way byte +19 and the speed +20. For controller 1 these
// are 48, 52, 56, 60, 66, 67 and 68. DHCP is bit 1 of its byte and the way is bit 0, so 03 reads
// DHCP 1 and FE reads way 0.
std::vector<unsigned char> fixture() {
    return adminpage::subpageBody(
        0x6A, 256,
        {
            {16, hex("0A 00 00 01  FF FF FF 00  0A 00 00 FE")},  // controller 0
            {28, hex("00 0A 0B 1C 2D 3E  03 FE 64")},            // MAC, DHCP, way, speed
            {48, hex("C0 A8 01 0A  FF FF 00 00  C0 A8 01 01")},  // controller 1
            {60, hex("00 A0 B0 C0 D0 E0  05 00 0A")},
        });
}

// make is the page factory handed to expectSetters. Expected bytes are changes against this
// fixture, which is why setDHCP(1, 0) on 0x05 expects none.
std::unique_ptr<Page> make() {
    return adminpage::make<Page>(kFactory, fixture(), "QV700");
}

// Speed is a plain byte, 0x64 = 100 and 0x0A = 10. Controller 7's group starts at 240, so its DHCP
// byte would be 258 and its MAC 252-257, past the 256-byte body; those reads return -1, as does
// controller 8's address at 272. getIndex(1) is the group offset, 32.
TEST(ModeParam3E6A, ReadsBothControllers) {
    auto page = make();
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<Page>(*page, {
                                         {ACC(getSize()), 256},
                                         {ACC(getDHCP(0)), 1},
                                         {ACC(getTransferWay(0)), 0},
                                         {ACC(getTransferSpeed(0)), 100},
                                         {ACC(getDHCP(1)), 0},
                                         {ACC(getTransferWay(1)), 0},
                                         {ACC(getTransferSpeed(1)), 10},
                                         {ACC(getIndex(1)), 32},
                                         {ACC(getDHCP(7)), -1},
                                     });
    pagetest::expectTexts<Page>(*page,
                                {
                                    {TXT(getIPAddress(0, buf)), 0, "10.0.0.1"},
                                    {TXT(getSubNetmask(0, buf)), 0, "255.255.255.0"},
                                    {TXT(getDefaultGateway(0, buf)), 0, "10.0.0.254"},
                                    {TXT(getEthernetAddress(0, buf)), 0, "00:0A:0B:1C:2D:3E"},
                                    {TXT(getIPAddress(1, buf)), 0, "192.168.1.10"},
                                    {TXT(getSubNetmask(1, buf)), 0, "255.255.0.0"},
                                    {TXT(getDefaultGateway(1, buf)), 0, "192.168.1.1"},
                                    {TXT(getEthernetAddress(1, buf)), 0, "00:A0:B0:C0:D0:E0"},
                                    {TXT(getIPAddress(8, buf)), -1, ""},  // 272, beyond the body
                                    {TXT(getEthernetAddress(7, buf)), -1, ""},  // 252-257
                                });
}

TEST(ModeParam3E6A, AddressSettersTakeDottedText) {
    pagetest::expectSetters<Page>(
        make, {
                  {"setIPAddress(0, 192.168.0.1)",
                   [](Page &p) { return p.setIPAddress(0, "192.168.0.1"); },
                   0,
                   {{16, hex("C0 A8 00 01")}}},
                  {"setSubNetmask(1, 255.255.255.128)",
                   [](Page &p) { return p.setSubNetmask(1, "255.255.255.128"); },
                   0,
                   {{52, hex("FF FF FF 80")}}},
                  {"setDefaultGateway(1, 0.0.0.0)",
                   [](Page &p) { return p.setDefaultGateway(1, "0.0.0.0"); },
                   0,
                   {{56, hex("00 00 00 00")}}},
                  {"leading zeros",
                   [](Page &p) { return p.setIPAddress(0, "010.001.000.009"); },
                   0,
                   {{16, hex("0A 01 00 09")}}},
              });
}

// Malformed text is refused whole: 258 and not one byte written.
TEST(ModeParam3E6A, MalformedAddressTextIsRefused) {
    // Each entry breaks one rule: too few or too many parts, an empty part, a trailing dot, an
    // octet over 255, a leading or trailing space, a sign, non-digits, empty text, or trailing
    // text. 4294967297 is 2^32 + 1 and would wrap to 1 in 32-bit unsigned arithmetic.
    const char *const kBad[] = {"192.168.0",       "192.168.0.1.", "256.1.1.1", "1.2.3.4.5",
                                "1..2.3",          " 1.2.3.4",     "1.2.3.4 ",  "+1.2.3.4",
                                "1.2.3.-4",        "a.b.c.d",      "",          "1.2.3.4x",
                                "1.2.3.4294967297"};
    for (const char *text : kBad) {
        pagetest::expectSetters<Page>(
            make, {
                      {text, [text](Page &p) { return p.setIPAddress(0, text); }, 258, {}},
                      {text, [text](Page &p) { return p.setSubNetmask(1, text); }, 258, {}},
                      {text, [text](Page &p) { return p.setDefaultGateway(0, text); }, 258, {}},
                  });
    }
    // A null pointer is refused with the same 258.
    pagetest::expectSetters<Page>(
        make, {{"no text", [](Page &p) { return p.setIPAddress(0, nullptr); }, 258, {}}});
    // A well-formed address for a controller beyond the page: -1, nothing written.
    pagetest::expectSetters<Page>(
        make, {{"controller 8", [](Page &p) { return p.setIPAddress(8, "1.2.3.4"); }, -1, {}}});
}

// Each bit setter takes bit 0 of its value and rewrites one bit. DHCP is bit 1, so 0x05 becomes
// 0x07 and 0x03 becomes 0x01; the transfer way is bit 0, so FE becomes FF. setDHCP(1, 2) has bit 0
// clear, so 0x05 stays as it is. The speed setter writes its whole byte.
TEST(ModeParam3E6A, BitSettersChangeTheirBitAlone) {
    pagetest::expectSetters<Page>(
        make, {
                  // Byte 66 holds 0x05.
                  {"setDHCP(1, 1)", [](Page &p) { return p.setDHCP(1, 1); }, 0, {{66, hex("07")}}},
                  {"setDHCP(1, 0)", [](Page &p) { return p.setDHCP(1, 0); }, 0, {}},
                  {"setDHCP(1, 2): bit 0 counts", [](Page &p) { return p.setDHCP(1, 2); }, 0, {}},
                  // Byte 34 holds 0x03.
                  {"setDHCP(0, 0)", [](Page &p) { return p.setDHCP(0, 0); }, 0, {{34, hex("01")}}},
                  // Byte 35 holds 0xFE.
                  {"setTransferWay(0, 1)",
                   [](Page &p) { return p.setTransferWay(0, 1); },
                   0,
                   {{35, hex("FF")}}},
                  {"setTransferWay(0, 0)", [](Page &p) { return p.setTransferWay(0, 0); }, 0, {}},
                  {"setTransferSpeed(1, 0)",
                   [](Page &p) { return p.setTransferSpeed(1, 0); },
                   0,
                   {{68, hex("00")}}},
              });
}

TEST(ModeParam3E6A, OnlyQV700UnitsGetThePage) {
    // The expected table comes from everyQV700, with ModeParam3E6AQV700 as its class.
    adminpage::expectChoice(kFactory, 0x6A, adminpage::everyQV700(typeid(ModeParam3E6AQV700)));
}

}  // namespace
