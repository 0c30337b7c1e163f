// Page 3E/B0 against a simulated QV700: the time-zone list and NTP servers
// read through Unit::modeSense, the time settings written back through
// Unit::modeSelect with every other byte as sensed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pages/ModeParam3EB0.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::ascii;
using adminwire::hex;

class ModeParam3EB0WireTest : public adminwire::AdminWireTest {};

// Builds the sensed body: NTP server slots 256 bytes apart from 16, and time-zone entries 168
// bytes apart with entry 0's DST byte at 544 and its name at 568.
arraysim::Bytes clockBody() {
    return adminwire::subpageBody(0xB0, 17344,
                                  {
                                      {8, hex("00")},
                                      {16, ascii("10.0.0.123")},
                                      {300, hex("AB CD")},  // slot bytes nothing reads
                                      {528, hex("01 00 02")},
                                      {544, hex("10")},
                                      {568, ascii("UTC")},
                                      {544 + 168, hex("01")},
                                      {568 + 168, ascii("Europe/Berlin")},
                                  });
}

TEST_F(ModeParam3EB0WireTest, ReadsTheZonesAndWritesTheSettings) {
    startModel("QV700");
    store(0xB0, clockBody());
    std::string zone1;
    int count = -1, dst1 = -1;
    char server[16] = {};
    ASSERT_EQ(readPage(0xB0,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3EB0>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           char name[ModeParam3EB0::kPlaceNameSize];
                           count = page->getTzCount();
                           dst1 = page->getDSTValid(1);
                           page->getTzPlaceName(1, name);
                           zone1 = name;
                           // The callback returns the NTP read's status, so readPage gives 0 only
                           // when that last getter succeeds; the earlier getters are checked by
                           // value below.
                           return page->getNTPServer(0, server);
                       }),
              0);
    // Entry 1 is the second of the two, with DST byte 01 at 712 and its name at 736.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(dst1, 1);
    EXPECT_EQ(zone1, "Europe/Berlin");
    EXPECT_STREQ(server, "10.0.0.123");

    ASSERT_EQ(writePage(0xB0,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3EB0>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            char server2[16] = {};
                            // strncpy pads the rest of the 16 bytes with NULs, since the
                            // 11-character address is shorter than the buffer.
                            std::strncpy(server2, "192.168.0.7", sizeof server2);
                            int rc = page->setTzEntryNo(1);
                            // Each setter runs only while the ones before it returned 0, and the
                            // first non-zero code becomes the callback's result.
                            rc = rc != 0 ? rc : page->setDSTSettingValid(1);
                            rc = rc != 0 ? rc : page->setValid(0, 1);
                            return rc != 0 ? rc : page->setNTPServer(1, server2);
                        }),
              0);
    // Byte 8 turns 0x40, server 1 lands at 16 + 256 = 272 and 528–529 read 01 01; the AB CD at 300
    // lies inside server 1's slot yet stays as sensed.
    expectStored(
        0xB0, adminwire::patched(
                  clockBody(), {{8, hex("40")}, {272, ascii("192.168.0.7")}, {528, hex("01 01")}}));
}

}  // namespace
