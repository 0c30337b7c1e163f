// Page 3E/07 against the simulated array (read only): the QV600 page of 512
// LU entries read through Unit::modeSense.
#include <gtest/gtest.h>

#include "pages/ModeParam3E07.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;

class ModeParam3E07WireTest : public PageWireTest {};

TEST_F(ModeParam3E07WireTest, ReadsTheLUEntries) {
    startModel("QV600");
    arraysim::PageBuilder b(10248);
    b.u8(0, 0x3E).u16(1, 10245).u8(3, 0x07);
    b.bytes(8 + 20 * 511, arraysim::hex("04 00 40 00 70 00 03 00 00 00 00 0A 00 00 00 00 11 00"));
    sim_->setPage(0, 0x3E, 0x07, reply(b.data()));
    int status = -1;
    int percent = -1;
    unsigned char ssb[16] = {};
    ASSERT_EQ(readPage(0x07,
                       [&](ModeParam *p) {
                           auto &page = dynamic_cast<ModeParam3E07QV600 &>(*p);
                           status = page.getFormatStatus(511);
                           percent = page.getFormatPercent(511);
                           return page.getSSB(511, ssb);
                       }),
              0);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(percent, 0x4000);
    EXPECT_EQ(ssb[2] & 0x0F, 3);  // sense key
    EXPECT_EQ(ssb[12], 0x11);     // additional sense code
}

}  // namespace
