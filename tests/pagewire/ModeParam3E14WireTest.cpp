// Page 3E/14 against the simulated array: the QV700 H page (four ports per
// controller) read through Unit::modeSense and written back with a new speed,
// topology and port address through Unit::modeSelect.
#include <gtest/gtest.h>

#include "pages/ModeParam3E14.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;

class ModeParam3E14WireTest : public PageWireTest {};

arraysim::Bytes fibreBody() {
    arraysim::PageBuilder b(520);
    b.u8(0, 0x3E).u16(1, 517).u8(3, 0x14);
    b.bytes(232, arraysim::hex("50 06 0E 80 00 00 01 03"));  // node name, controller 1 port 3
    b.bytes(249, arraysim::hex("01 02 03 00 01 0A 00"));     // N_Port ID set, address on the link
    b.bytes(260, arraysim::hex("07 01 04 04"));              // speeds, board, speed set, in use
    b.bytes(488, arraysim::hex("01 00 00 00 02"));           // topology set, in use
    return b.data();
}

TEST_F(ModeParam3E14WireTest, PortRoundTrip) {
    startModel("QV700H");
    sim_->setPage(0, 0x3E, 0x14, reply(fibreBody()));
    char name[17] = {};
    int support = -1, topology = -1;
    ASSERT_EQ(readPage(0x14,
                       [&](ModeParam *p) {
                           auto &page = dynamic_cast<ModeParam3E14QV700H &>(*p);
                           support = page.getSupportSpeed(1, 3);
                           topology = page.getTopologyRefInfo(1, 3);
                           return page.getPortName(1, 3, name);
                       }),
              0);
    EXPECT_STREQ(name, "50060E8000000103");
    EXPECT_EQ(support, 7);
    EXPECT_EQ(topology, 2);

    ASSERT_EQ(writePage(0x14,
                        [](ModeParam *p) {
                            auto &page = dynamic_cast<ModeParam3E14 &>(*p);
                            return page.setPortSetSpeed(1, 3, 8) | page.setTopologyInfo(1, 3, 4) |
                                   page.setPortPortAddress1(1, 3, "0A0B0C");
                        }),
              0);
    arraysim::Bytes want = fibreBody();
    want[249] = 0x0A;  // 25 + 224
    want[250] = 0x0B;
    want[251] = 0x0C;
    want[262] = 0x08;  // 38 + 224
    want[488] = 0x04;
    EXPECT_EQ(arraysim::toHex(storedBody(0x14)), arraysim::toHex(want));
}

}  // namespace
