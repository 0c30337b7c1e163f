// Pages 3E/B2, B3 and B4, the audit log (QV700): settings with the used flag
// of server n in bit 7 - n of byte 17, one block of log data, and the
// initialisation flag.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pages/ModeParam3EB2.h"
#include "pages/ModeParam3EB3.h"
#include "pages/ModeParam3EB4.h"
#include "tests/pages/AdminPageSupport.h"
#include "tests/pages/SetterTable.h"
#include "tests/support/PageChecks.h"

using adminpage::ascii;
using adminpage::hex;

namespace {

#define ACC PAGE_GET

// ---- 3E/B2 settings ----

using B2 = ModeParam3EB2;
// Every page in this section is built through this factory, so the class check tests which class
// it picks.
constexpr ModePageFactory kB2 = modePageFactory<&B2::createModeParam3EB2>;

// Byte 16 is the all-used flag and byte 17 holds the used bits, with 0x80 marking server 0. Server
// n's IP is at 20 + 4n, and the internal-log flag is at 28.
std::vector<unsigned char> settings() {
    return adminpage::subpageBody(
        0xB2, 136, {{16, hex("01 80")}, {20, hex("C0 A8 00 0A  0A 00 00 01")}, {28, hex("01")}});
}

TEST(ModeParam3EB2, ReadsTheSettings) {
    auto page = adminpage::make<B2>(kB2, settings(), "QV700");
    ASSERT_NE(page, nullptr);
    // Server numbers outside 0-7 name no bit and read -1, whether 8 or -1.
    pagetest::expectAll<B2>(*page, {
                                       {ACC(getSize()), 136},
                                       {ACC(getServerAllUsed()), 1},
                                       {ACC(getServerUsed(0)), 1},
                                       {ACC(getServerUsed(1)), 0},
                                       {ACC(getSyslogserverIP(0)), static_cast<int>(0xC0A8000A)},
                                       {ACC(getSyslogserverIP(1)), 0x0A000001},
                                       {ACC(getInternalLog()), 1},
                                       {ACC(getServerUsed(8)), -1},
                                       {ACC(getServerUsed(-1)), -1},
                                   });
}

// The used flag of server n is bit 7 - n alone, set to bit 0 of the value.
TEST(ModeParam3EB2, UsedFlagChangesItsBitAlone) {
    // Byte 17 is varied (0x80, 0xC0, 0x7F), so setting and clearing a bit are each seen next to
    // neighbours that are set and clear.
    auto make = [] { return adminpage::make<B2>(kB2, settings(), "QV700"); };
    auto makeC0 = [] {
        std::vector<unsigned char> b = settings();
        b[17] = 0xC0;
        return adminpage::make<B2>(kB2, b, "QV700");
    };
    auto make7F = [] {
        std::vector<unsigned char> b = settings();
        b[17] = 0x7F;
        return adminpage::make<B2>(kB2, b, "QV700");
    };
    // 2 has bit 0 clear, and server 1's bit is already clear in 0x80, so nothing changes. Server
    // 0's bit is already set, so setting it changes nothing either.
    pagetest::expectSetters<B2>(
        make,
        {
            {"setServerUsed(1, 1) on 0x80",
             [](B2 &p) { return p.setServerUsed(1, 1); },
             0,
             {{17, hex("C0")}}},
            {"setServerUsed(1, 2): bit 0 of the value",
             [](B2 &p) { return p.setServerUsed(1, 2); },
             0,
             {}},
            {"setServerUsed(0, 1) unchanged", [](B2 &p) { return p.setServerUsed(0, 1); }, 0, {}},
            {"setServerUsed(8, 1) names no bit",
             [](B2 &p) { return p.setServerUsed(8, 1); },
             -1,
             {}},
        });
    pagetest::expectSetters<B2>(makeC0, {{"setServerUsed(0, 0) on 0xC0",
                                          [](B2 &p) { return p.setServerUsed(0, 0); },
                                          0,
                                          {{17, hex("40")}}}});
    // 0x7F | 0x80 = 0xFF, and clearing bit 6 of 0x7F leaves 0x3F.
    pagetest::expectSetters<B2>(make7F, {{"setServerUsed(0, 1) on 0x7F",
                                          [](B2 &p) { return p.setServerUsed(0, 1); },
                                          0,
                                          {{17, hex("FF")}}},
                                         {"setServerUsed(1, 0) on 0x7F",
                                          [](B2 &p) { return p.setServerUsed(1, 0); },
                                          0,
                                          {{17, hex("3F")}}}});
}

TEST(ModeParam3EB2, SettersChangeExactlyTheirBytes) {
    // 0x100 keeps only its low byte, 00. Writing server 0's IP with the bytes already at 20 shows
    // no change, while server 1's lands at 24.
    pagetest::expectSetters<B2>(
        [] { return adminpage::make<B2>(kB2, settings(), "QV700"); },
        {
            {"setServerAllUsed low byte",
             [](B2 &p) { return p.setServerAllUsed(0x100); },
             0,
             {{16, hex("00")}}},
            {"setSyslogserverIP(0) 192.168.0.10",
             [](B2 &p) { return p.setSyslogserverIP(0, 0xC0A8000AUL); },
             0,
             {}},
            {"setSyslogserverIP(1) 192.168.0.10",
             [](B2 &p) { return p.setSyslogserverIP(1, 0xC0A8000AUL); },
             0,
             {{24, hex("C0 A8 00 0A")}}},
            {"setSyslogserverIP(0) 32 bits",
             [](B2 &p) { return p.setSyslogserverIP(0, 0xFFFFFFFFUL); },
             0,
             {{20, hex("FF FF FF FF")}}},
            {"setInternalLog", [](B2 &p) { return p.setInternalLog(0); }, 0, {{28, hex("00")}}},
        });
    // In a 24-byte body, server 0's IP (20-23) still fits, but server 1's at 24 and the flag at 28
    // do not.
    auto shortPage = adminpage::make<B2>(kB2, adminpage::truncated(settings(), 24), "QV700");
    EXPECT_EQ(shortPage->getSyslogserverIP(0), static_cast<int>(0xC0A8000A));
    EXPECT_EQ(shortPage->getSyslogserverIP(1), -1);
    EXPECT_EQ(shortPage->getInternalLog(), -1);
    pagetest::expectSetter<B2>(*shortPage, [](B2 &p) { return p.setSyslogserverIP(1, 1); }, -1, {});
}

TEST(ModeParam3EB2, OnlyQV700UnitsGetThePage) {
    adminpage::expectChoice(kB2, 0xB2, adminpage::everyQV700(typeid(ModeParam3EB2QV700)));
}

// ---- 3E/B3 log data ----

using B3 = ModeParam3EB3;
constexpr ModePageFactory kB3 = modePageFactory<&B3::createModeParam3EB3>;

// The length is at 16, the last-data flag at 21, and log data from 32. The test expects a field of
// kLogDataSize bytes from 32 to end at 262,176, where "tail" sits.
std::vector<unsigned char> logBlock() {
    return adminpage::subpageBody(0xB3, 262176,
                                  {{16, hex("00 00 00 0A")},
                                   {21, hex("01")},
                                   {32, hex("61 62 00 63 64 00 00 00 00 00")},
                                   {262172, ascii("tail")}});
}

TEST(ModeParam3EB3, ReadsTheBlock) {
    auto page = adminpage::make<B3>(kB3, logBlock(), "QV700");
    ASSERT_NE(page, nullptr);
    pagetest::expectAll<B3>(*page, {
                                       {ACC(getSize()), 262176},
                                       {ACC(getDataLength()), 10},
                                       {ACC(getLastData()), 1},
                                   });
    std::vector<char> buf(ModeParam3EB3::kLogDataSize, 'x');
    ASSERT_EQ(page->getLogData(buf.data(), 10), 0);
    // Ten bytes are copied with their embedded NULs, and buf[10] keeps its 'x' (0x78).
    EXPECT_EQ(std::vector<unsigned char>(buf.begin(), buf.begin() + 11),
              hex("61 62 00 63 64 00 00 00 00 00 78"));
    // The whole data field: its last bytes end the body.
    ASSERT_EQ(page->getLogData(buf.data(), ModeParam3EB3::kLogDataSize), 0);
    EXPECT_EQ(std::string(buf.end() - 4, buf.end()), "tail");
    // A length past the data field, or a negative one, returns -1.
    EXPECT_EQ(page->getLogData(buf.data(), ModeParam3EB3::kLogDataSize + 1), -1);
    EXPECT_EQ(page->getLogData(buf.data(), -1), -1);
}

TEST(ModeParam3EB3, AllOnesLengthAndShortBody) {
    // A 64-byte body whose length field is all ones, leaving 32 data bytes after the 32-byte
    // header.
    std::vector<unsigned char> b = adminpage::subpageBody(0xB3, 64, {{16, hex("FF FF FF FF")}});
    auto page = adminpage::make<B3>(kB3, b, "QV700");
    EXPECT_EQ(page->getDataLength(), -1);  // 0xFFFFFFFF as an int
    char buf[40];
    EXPECT_EQ(page->getLogData(buf, 32), 0);   // 32 + 32 = the body's 64 bytes
    EXPECT_EQ(page->getLogData(buf, 33), -1);  // one byte beyond: nothing copied
    // In a 21-byte body, the last-data flag at 21 is just past the end.
    auto tiny = adminpage::make<B3>(kB3, adminpage::truncated(b, 21), "QV700");
    EXPECT_EQ(tiny->getLastData(), -1);
}

TEST(ModeParam3EB3, OnlyQV700UnitsGetThePage) {
    adminpage::expectChoice(kB3, 0xB3, adminpage::everyQV700(typeid(ModeParam3EB3QV700)));
}

// ---- 3E/B4 initialisation ----

using B4 = ModeParam3EB4;
constexpr ModePageFactory kB4 = modePageFactory<&B4::createModeParam3EB4>;

TEST(ModeParam3EB4, SetsTheInitialisationFlag) {
    // make(n) cuts a 48-byte body to n bytes, so the same flag can be tried inside and outside the
    // body.
    auto make = [](size_t n) {
        return adminpage::make<B4>(
            kB4, adminpage::truncated(adminpage::subpageBody(0xB4, 48, {}), n), "QV700");
    };
    EXPECT_EQ(make(48)->getSize(), 48);
    pagetest::expectSetters<B4>(
        [&] { return make(48); },
        {{"setAuditLogInit(1)", [](B4 &p) { return p.setAuditLogInit(1); }, 0, {{16, hex("01")}}}});
    // A 16-byte body ends just before the flag at 16, so the setter returns -1 and writes nothing.
    pagetest::expectSetters<B4>([&] { return make(16); },
                                {{"outside", [](B4 &p) { return p.setAuditLogInit(1); }, -1, {}}});
    adminpage::expectChoice(kB4, 0xB4, adminpage::everyQV700(typeid(ModeParam3EB4QV700)));
}

}  // namespace
