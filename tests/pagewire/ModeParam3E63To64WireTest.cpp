// Pages 3E/63 and 3E/64 against a simulated QV700: the partitions and the LU
// assignment read, the reserved fields written with every current field as
// sensed.
#include <gtest/gtest.h>

#include "pages/ModeParam3E63.h"
#include "pages/ModeParam3E64.h"
#include "tests/pagewire/AdminWire.h"

namespace {

using adminwire::hex;

class CachePartitionWireTest : public adminwire::AdminWireTest {};

TEST_F(CachePartitionWireTest, PartitionsRoundTrip) {
    startModel("QV700");
    // Partition sizes are 4-byte words from 272, so partition 1 is 0x200 at 276. Controllers are
    // one byte each from 592, so partition 1's is the 01 at 593, and user capacity 0x2000 is the
    // word at 16.
    arraysim::Bytes body = adminwire::subpageBody(0x63, 1520,
                                                  {{16, hex("00 00 20 00")},
                                                   {272, hex("00 00 04 00  00 00 02 00")},
                                                   {592, hex("00 01")},
                                                   {1040, hex("00 00 00 10")}});
    store(0x63, body);
    int user = -1, size1 = -1, ctl1 = -1;
    ASSERT_EQ(readPage(0x63,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E63>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           user = page->getUserCapacity();
                           size1 = page->getCurrentPartition(1);
                           ctl1 = page->getCurrentCTL(1);
                           return 0;
                       }),
              0);
    EXPECT_EQ(user, 0x2000);
    EXPECT_EQ(size1, 0x200);
    EXPECT_EQ(ctl1, 1);

    ASSERT_EQ(writePage(0x63,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E63>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            // The setters take the value first and the partition second, the
                            // reverse of the getters, and each runs only if the last returned 0.
                            int rc = page->setReservePartition(0x300, 2);
                            rc = rc != 0 ? rc : page->setReserveCTL(1, 2);
                            return rc != 0 ? rc : page->setReserveSegSize(0x20, 2);
                        }),
              0);
    // Partition 2's reserve size 0x300 lands at 408, its controller 1 at 626 and its segment size
    // 0x20 at 1176. The current fields at 272, 592 and 1040 stay as sensed.
    expectStored(
        0x63, adminwire::patched(
                  body, {{408, hex("00 00 03 00")}, {626, hex("01")}, {1176, hex("00 00 00 20")}}));
}

TEST_F(CachePartitionWireTest, LUAssignmentRoundTrip) {
    startModel("QV700H");
    arraysim::Bytes body = adminwire::subpageBody(
        0x64, 16400, {{16 + 7, hex("02")}, {4112 + 7, hex("FF")}, {8208 + 7, hex("02")}});
    store(0x64, body);
    int current = -1, reserved = -1;
    ASSERT_EQ(readPage(0x64,
                       [&](ModeParam *p) {
                           auto *page = adminwire::as<ModeParam3E64>(p);
                           if (page == nullptr) {
                               return -1;
                           }
                           current = page->getCurrentPartition(7);
                           reserved = page->getReservePartition(7);
                           return 0;
                       }),
              0);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(reserved, 255);

    ASSERT_EQ(writePage(0x64,
                        [](ModeParam *p) {
                            auto *page = adminwire::as<ModeParam3E64>(p);
                            if (page == nullptr) {
                                return -1;
                            }
                            int rc = page->setReservePartition(3, 7);
                            // Pair partition -1 for LU 4095 is stored as FF in the last byte of
                            // the fourth table, 12304 + 4095 = 16399. The third table's 02 for LU
                            // 7 is left as sensed.
                            return rc != 0 ? rc : page->setPairPartition(-1, 4095);
                        }),
              0);
    expectStored(0x64, adminwire::patched(body, {{4119, hex("03")}, {16399, hex("FF")}}));
}

}  // namespace
