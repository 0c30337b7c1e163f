// Page 3E/08 against the simulated array (read only): the QV700 page of 450
// drive entries read through Unit::modeSense.
#include <gtest/gtest.h>

#include "pages/ModeParam3E08.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;

class ModeParam3E08WireTest : public PageWireTest {};

TEST_F(ModeParam3E08WireTest, ReadsTheDriveEntries) {
    startModel("QV700");
    arraysim::PageBuilder b(21616);
    b.u8(0, 0x3E).u16(1, 21613).u8(3, 0x08);
    // Entries are 48 bytes from byte 8, so entry 449, the last of 450, starts at 8 + 48 × 449 =
    // 21560.
    const size_t last = 8 + 48 * 449;
    b.u8(last, 14).u8(last + 1, 29).text(last + 8, "VEND", 8, 0).text(last + 16, "DRIVE-X", 16, 0);
    // 0x2BAA1AAF is below 0x7FFFFFFF, so it still compares equal once stored in the int lba.
    b.text(last + 32, "A001", 4).u32(last + 36, 0x2BAA1AAF).text(last + 40, "SN449", 8, 0);
    sim_->setPage(0, 0x3E, 0x08, reply(b.data()));
    // Buffers hold the 16- and 8-byte fields plus a terminating zero.
    char product[17] = {};
    char serial[9] = {};
    int unit = -1;
    int lba = 0;
    ASSERT_EQ(readPage(0x08,
                       [&](ModeParam *p) {
                           auto &page = dynamic_cast<ModeParam3E08QV700 &>(*p);
                           // The unit number 29 is the entry's second byte; the 14 in its first
                           // byte is not read.
                           unit = page.getUnitNumber(449);
                           lba = page.getLastLBA(449);
                           page.getProductID(449, product);
                           // The serial getter's status becomes the read's result, asserted to be
                           // 0.
                           return page.getSerialNumber(449, serial);
                       }),
              0);
    EXPECT_EQ(unit, 29);
    EXPECT_EQ(lba, 0x2BAA1AAF);
    EXPECT_STREQ(product, "DRIVE-X");
    EXPECT_STREQ(serial, "SN449");
}

}  // namespace
