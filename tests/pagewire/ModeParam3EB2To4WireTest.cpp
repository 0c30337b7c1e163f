// Pages 3E/B2, B3 and B4 against a simulated QV700: the audit-log settings
// read and written, one block of log data read whole, the initialisation
// flag written.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3EB2.h"
#include "pages/ModeParam3EB3.h"
#include "pages/ModeParam3EB4.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::ascii;
using adminwire::hex;

class AuditLogWireTest : public adminwire::AdminWireTest {};

TEST_F(AuditLogWireTest, SettingsRoundTrip) {
    startModel("QV700");
    // Byte 16 is the all-servers flag, byte 17 holds one bit per server (0x80 for server 0), IPs
    // take four bytes each from 20, byte 28 is the internal-log flag, and the 5A at 100 is read by
    // nothing.
    arraysim::Bytes body = adminwire::subpageBody(
        0xB2, 136, {{16, hex("01 80 00 00  C0 A8 00 0A")}, {28, hex("00")}, {100, hex("5A")}});
    store(0xB2, body);
    int all = -1, used0 = -1, used1 = -1, ip0 = 0;
    ASSERT_EQ(readPage(0xB2,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB2>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           all = page->getServerAllUsed();
                           used0 = page->getServerUsed(0);
                           used1 = page->getServerUsed(1);
                           ip0 = page->getSyslogserverIP(0);
                           return 0;
                       }),
              0);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(used0, 1);
    EXPECT_EQ(used1, 0);
    // 0xC0A8000A is above INT_MAX, so the expected value goes through the same conversion to int
    // as the stored result.
    EXPECT_EQ(ip0, static_cast<int>(0xC0A8000A));

    ASSERT_EQ(writePage(0xB2,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EB2>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setServerUsed(1, 1);
                            rc = rc != 0 ? rc : page->setSyslogserverIP(1, 0x0A000002UL);
                            return rc != 0 ? rc : page->setInternalLog(1);
                        }),
              0);
    // Server 1 adds bit 0x40 to byte 17 (0x80 becomes 0xC0), its IP lands at 24, four bytes after
    // server 0's, and byte 28 turns 01; bytes 16 and 20–23 and 100 keep their sensed values.
    expectStored(0xB2, adminwire::patched(
                           body, {{17, hex("C0")}, {24, hex("0A 00 00 02")}, {28, hex("01")}}));
}

TEST_F(AuditLogWireTest, ReadsAWholeLogBlock) {
    startModel("QV700");
    // The 262,176-byte body goes beyond 64 KiB, so long lengths are switched on before the page is
    // stored.
    useLongLengths();
    // Data length 10 is in 16–19, the last-data flag at 21, the log text from 32, and END!!! fills
    // the final six bytes, 262,170–262,175.
    store(0xB3, adminwire::subpageBody(0xB3, 262176,
                                       {{16, hex("00 00 00 0A")},
                                        {21, hex("01")},
                                        {32, hex("61 62 00 63 64")},
                                        {262170, ascii("END!!!")}}));
    int length = -1, last = -1;
    std::vector<char> text(ModeParam3EB3::kLogDataSize);
    ASSERT_EQ(readPage(0xB3,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB3>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           length = page->getDataLength();
                           last = page->getLastData();
                           // The whole data field is copied, not only the 10 bytes the length
                           // names; the check on the buffer's last six bytes depends on that.
                           return page->getLogData(text.data(), ModeParam3EB3::kLogDataSize);
                       }),
              0);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(last, 1);
    // The NUL at offset 34 must not end the copy, so cd still follows it.
    EXPECT_EQ(std::string(text.data(), 5), std::string("ab\0cd", 5));
    // The buffer's end meets the body's end only if the field runs from 32 for all kLogDataSize
    // bytes, 262,176 − 32 = 262,144.
    EXPECT_EQ(std::string(text.end() - 6, text.end()), "END!!!");
}

TEST_F(AuditLogWireTest, InitialisationWritesItsFlag) {
    startModel("QV700S");
    // Byte 16 is the initialisation flag and the 0x77 at 20 is a byte no setter touches.
    arraysim::Bytes body = adminwire::subpageBody(0xB4, 48, {{20, hex("77")}});
    store(0xB4, body);
    ASSERT_EQ(writePage(0xB4,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EB4>(p);
                            return page != nullptr ? page->setAuditLogInit(1) : -1;
                        }),
              0);
    // Only byte 16 changes to 01; the 0x77 at 20 goes back as sensed.
    expectStored(0xB4, adminwire::patched(body, {{16, hex("01")}}));
}

}  // namespace
