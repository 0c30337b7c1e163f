// Pages 3E/A3, 3E/A7 and 3E/B1, the NAS OS status, NAS OS control and NNC
// LAN (QV700): status entries of 328 and 48 bytes per NNC, the control
// request with its bounded boot option text, and the NNC LAN settings in
// 80-byte groups.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pages/ModeParam3EA3.h"
#include "pages/ModeParam3EA7.h"
#include "pages/ModeParam3EB1.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::ascii;
using adminpage::hex;

namespace {

// ACC is a short name for PAGE_GET, used in the expectAll tables below.
#define ACC PAGE_GET

// ---- 3E/A3 ----

using PA3 = ModeParam3EA3;
constexpr ModePageFactory kA3 = modePageFactory<&PA3::createModeParam3EA3>;

// NNC 3's status fields sit 984 bytes after NNC 0's, at 328 per NNC. The BIOS entries start at
// 1,340 with 48 bytes per NNC: 8 bytes of revision text, then the cluster status.
std::vector<unsigned char> nasStatus() {
    return adminpage::subpageBody(0xA3, 1536,
                                  {
                                      {52, hex("00 00 00 02")},
                                      {96, hex("C0 A8 0A 01")},
                                      {52 + 984, hex("00 00 00 01")},  // NNC 3
                                      {96 + 984, hex("0A 00 00 03")},
                                      {1340, ascii("BIOS0001")},
                                      {1348, hex("05")},
                                      {1484, ascii("BIOS0304")},  // NNC 3: 1,484-1,491
                                      {1492, hex("07")},
                                  });
}

TEST(ModeParam3EA3, ReadsTheStatusPerNNC) {
    auto page = adminpage::make<PA3>(kA3, nasStatus(), "QV700");
    ASSERT_NE(page, nullptr);
    // NNC 4's cluster status would be at 1,348 + 4 * 48 = 1,540, past the 1,536-byte body.
    pagetest::expectAll<PA3>(*page, {
                                        {ACC(getSize()), 1536},
                                        {ACC(getLinuxStatus(0)), 2},
                                        {ACC(getLinuxStatus(3)), 1},
                                        {ACC(getClusterStatus(0)), 5},
                                        {ACC(getClusterStatus(3)), 7},  // byte 1,492
                                        {ACC(getIndex(3)), 984},
                                        {ACC(getIndex2(3)), 144},
                                        {ACC(getClusterStatus(4)), -1},
                                    });
    unsigned char ip[4];
    ASSERT_EQ(page->getNIC2IPAddress(3, ip), 0);
    EXPECT_EQ(std::vector<unsigned char>(ip, ip + 4), hex("0A 00 00 03"));
    // bios[8] stays zero, so the 8 copied revision bytes read as a terminated string.
    char bios[9] = {};
    ASSERT_EQ(page->getBiosRevision(3, bios), 0);
    EXPECT_STREQ(bios, "BIOS0304");
    // The buffer is filled with 'x' first. NNC 4's revision would be at 1,340 + 192 = 1,532 and
    // run to 1,540, past the body, so -1 is expected and the 'x's must survive.
    std::memset(bios, 'x', 8);
    EXPECT_EQ(page->getBiosRevision(4, bios), -1);  // beyond the body: nothing copied
    EXPECT_EQ(std::string(bios, 8), "xxxxxxxx");
}

// Chosen by the revision text: every model whose revision says QV700, the
// unit not looked at.
TEST(ModeParam3EA3, ChosenByTheRevision) {
    adminpage::expectChoice(kA3, 0xA3, adminpage::everyQV700(typeid(ModeParam3EA3QV700)));
    // The revision text goes straight to the factory, with a null third argument, and the QV700
    // class is still expected.
    char rev[] = "0712/A01";
    std::unique_ptr<Bytes> raw(pagetest::group2(nasStatus()));
    std::unique_ptr<ModeParam> page(kA3(raw.get(), rev, nullptr));
    // raw is released rather than deleted once the factory has run, so this test never frees the
    // Bytes itself.
    raw.release();
    EXPECT_EQ(pagetest::dynType(*page), typeid(ModeParam3EA3QV700));
}

// ---- 3E/A7 ----

using PA7 = ModeParam3EA7;
constexpr ModePageFactory kA7 = modePageFactory<&PA7::createModeParam3EA7>;

// Each call builds a fresh 128-byte page with 0xEE in bytes 16-101. A write by the 85-byte boot
// option field (16-100) that ran past its end would show at 101.
std::unique_ptr<PA7> control() {
    return adminpage::make<PA7>(
        kA7, adminpage::subpageBody(0xA7, 128, {{16, adminpage::filled(86, 0xEE)}}), "QV700");
}

TEST(ModeParam3EA7, SettersChangeExactlyTheirBytes) {
    std::vector<unsigned char> shortOpt = ascii("init=1");
    shortOpt.resize(85, 0);
    static const std::string kLong(120, 'o');
    // setPCB(0x10001) keeps only the low 16 bits. The boot option is NUL-padded to 85 bytes when
    // short, and cut to 85 with no terminating NUL when longer.
    pagetest::expectSetters<PA7>(
        control, {
                     {"setCTL", [](PA7 &p) { return p.setCTL(1); }, 0, {{8, hex("00 01")}}},
                     {"setPCB", [](PA7 &p) { return p.setPCB(0x10001); }, 0, {{10, hex("00 01")}}},
                     {"setControl",
                      [](PA7 &p) { return p.setControl(0x80000001UL); },
                      0,
                      {{12, hex("80 00 00 01")}}},
                     {"setBootopt pads with NULs",
                      [](PA7 &p) { return p.setBootopt("init=1"); },
                      0,
                      {{16, shortOpt}}},
                     {"setBootopt cut to 85",
                      [](PA7 &p) { return p.setBootopt(kLong.c_str()); },
                      0,
                      {{16, ascii(std::string(85, 'o').c_str())}}},
                 });
    EXPECT_EQ(control()->getSize(), 128);
}

// The boot option never reads past the caller's text: a 7-byte heap buffer
// (the address sanitizer reports any read beyond it).
TEST(ModeParam3EA7, BootoptReadsNoFurtherThanTheText) {
    // The heap buffer is exactly 7 bytes: "quiet=" and its NUL.
    std::unique_ptr<char[]> text(new char[7]);
    std::memcpy(text.get(), "quiet=", 7);
    auto page = control();
    ASSERT_EQ(page->setBootopt(text.get()), 0);
    std::vector<unsigned char> body = adminpage::bodyOf(*page);
    std::vector<unsigned char> want = ascii("quiet=");
    want.resize(85, 0);
    EXPECT_EQ(std::vector<unsigned char>(body.begin() + 16, body.begin() + 101), want);
    // Byte 101 keeps 0xEE, so nothing is written past the 85-byte field.
    EXPECT_EQ(body[101], 0xEE);
}

TEST(ModeParam3EA7, QV700OfDeviceType0124Only) {
    // This page is checked with qv700Devices, not with everyQV700 as pages 3E/A3 and 3E/B1 are.
    adminpage::expectChoice(kA7, 0xA7, adminpage::qv700Devices(typeid(ModeParam3EA7QV700)));
}

// ---- 3E/B1 ----

using PB1 = ModeParam3EB1;
constexpr ModePageFactory kB1 = modePageFactory<&PB1::createModeParam3EB1>;

// Groups repeat every 80 bytes per NNC. The current group starts at 16 (IP, subnet at 32, MTU at
// 48, negotiation at 52, status at 53), and the setting group at 56 (IP, subnet at 72, MTU at 88,
// negotiation at 92).
std::vector<unsigned char> nncLan() {
    return adminpage::subpageBody(0xB1, 464,
                                  {
                                      {16, hex("C0 A8 00 0A")},
                                      {32, hex("FF FF FF 00")},
                                      {48, hex("05 DC 00 00 01 02")},
                                      {56, hex("C0 A8 00 0B")},
                                      {72, hex("FF FF 00 00")},
                                      {88, hex("23 28 00 00 03")},
                                      {16 + 240, hex("0A 00 00 03")},  // NNC 3
                                      {48 + 240, hex("05 DC 00 00 04 01")},
                                      {92 + 240, hex("02")},
                                  });
}

TEST(ModeParam3EB1, ReadsCurrentAndSettingGroups) {
    auto page = adminpage::make<PB1>(kB1, nncLan(), "QV700");
    ASSERT_NE(page, nullptr);
    // IPs come back as int, so 0xC0A8000A is compared as a negative int. NNC 5's setting
    // negotiation would be at 92 + 400 = 492, past the 464-byte body.
    pagetest::expectAll<PB1>(*page, {
                                        {ACC(getSize()), 464},
                                        {ACC(getCurrentIPAddress(0)), static_cast<int>(0xC0A8000A)},
                                        {ACC(getCurrentSubnet(0)), static_cast<int>(0xFFFFFF00)},
                                        {ACC(getCurrentMTU(0)), 1500},
                                        {ACC(getCurrentNegotiation(0)), 1},
                                        {ACC(getCurrentStatus(0)), 2},
                                        {ACC(getSettingIPAddress(0)), static_cast<int>(0xC0A8000B)},
                                        {ACC(getSettingSubnet(0)), static_cast<int>(0xFFFF0000)},
                                        {ACC(getSettingMTU(0)), 9000},
                                        {ACC(getSettingNegotiation(0)), 3},
                                        {ACC(getCurrentIPAddress(3)), 0x0A000003},
                                        {ACC(getCurrentNegotiation(3)), 4},
                                        {ACC(getCurrentStatus(3)), 1},  // byte 293
                                        {ACC(getSettingNegotiation(3)), 2},
                                        {ACC(getIndex(3)), 256},
                                        {ACC(getSettingIndex(3)), 296},
                                        {ACC(getSettingNegotiation(5)), -1},
                                    });
}

TEST(ModeParam3EB1, SettersChangeExactlyTheirBytes) {
    // Setting offsets add 80 per NNC: IP 56 + 80 = 136, subnet 72 + 160 = 232, MTU 88 + 80 = 168,
    // negotiation 92 + 240 = 332. Of 0x105, only the low byte 05 is written.
    pagetest::expectSetters<PB1>(
        [] { return adminpage::make<PB1>(kB1, nncLan(), "QV700"); },
        {
            {"setValid NNCs 1 and 2", [](PB1 &p) { return p.setValid(0x60); }, 0, {{8, hex("60")}}},
            {"setSettingIPAddress(1)",
             [](PB1 &p) { return p.setSettingIPAddress(1, 0x0A000101UL); },
             0,
             {{136, hex("0A 00 01 01")}}},
            {"setSettingSubnet(2)",
             [](PB1 &p) { return p.setSettingSubnet(2, 0xFFFFFF00UL); },
             0,
             {{232, hex("FF FF FF 00")}}},
            {"setSettingMTU(1)",
             [](PB1 &p) { return p.setSettingMTU(1, 9000); },
             0,
             {{168, hex("23 28")}}},
            {"setSettingNegotiation(3) at 332",
             [](PB1 &p) { return p.setSettingNegotiation(3, 0x105); },
             0,
             {{332, hex("05")}}},
        });
    adminpage::expectChoice(kB1, 0xB1, adminpage::everyQV700(typeid(ModeParam3EB1QV700)));
}

}  // namespace
