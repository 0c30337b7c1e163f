// Page 3E/04 against the simulated array: the QV600 layout of subpages 04 and
// 05 and the base layout a QV700 unit gets, read through Unit::modeSense and
// written back through Unit::modeSelect with the checksum the array checks.
#include <gtest/gtest.h>

#include "pages/ModeParam3E04.h"
#include "tests/pagewire/PageWire.h"

namespace {

using pagewire::PageWireTest;
using pagewire::reply;
using pagewire::wordAt;

class ModeParam3E04WireTest : public PageWireTest {};

// The QV600 page from its byte table: LAN at 88, Ethernet at 520, checksum
// word at 528 over 8-527.
arraysim::Bytes qv600Body(std::uint8_t subpage) {
    arraysim::PageBuilder b(544);
    b.u8(0, 0x3E).u16(1, 541).u8(3, subpage).u8(7, 0x20);
    b.bytes(8, arraysim::hex("80 00 00 80"));
    b.bytes(88, arraysim::hex("C0 A8 01 0A FF FF FF 00 C0 A8 01 01"));
    b.bytes(520, arraysim::hex("00 00 4C 12 34 56"));
    b.checksum(0, 528, 8, 520);
    return b.data();
}

TEST_F(ModeParam3E04WireTest, BothControllersRoundTrip) {
    startModel("QV600");
    for (std::uint8_t sub : {0x04, 0x05}) {
        checkSumsOf(sub, 7, 528, 8, 520);
        sim_->setPage(0, 0x3E, sub, reply(qv600Body(sub)));
        char mac[18] = {};
        unsigned int address = 0;
        ASSERT_EQ(readPage(sub,
                           [&](ModeParam *p) {
                               auto &page = dynamic_cast<ModeParam3E04QV600 &>(*p);
                               address = page.getLanIPAddress();
                               return page.getEthernetAddress(mac);
                           }),
                  0);
        EXPECT_EQ(address, 0xC0A8010Au);
        EXPECT_STREQ(mac, "00:00:4C:12:34:56");

        ASSERT_EQ(writePage(sub,
                            [&](ModeParam *p) {
                                auto &page = dynamic_cast<ModeParam3E04 &>(*p);
                                return page.setLanIPAddress(0x0A000000ul + sub) |
                                       page.setAllCheck(1);
                            }),
                  0);
        arraysim::Bytes stored = storedBody(sub);
        ASSERT_EQ(stored.size(), 544u);
        EXPECT_EQ(stored[7], 0x30);  // checksum present, check all
        EXPECT_EQ(arraysim::toHex(arraysim::Bytes(stored.begin() + 88, stored.begin() + 92)),
                  sub == 4 ? "0A 00 00 04" : "0A 00 00 05");
        EXPECT_EQ(wordAt(stored, 528), arraysim::pageChecksum(stored, 8, 520));
    }
    EXPECT_TRUE(sim_->violations(0).empty());
}

// A QV700 unit's subpage 04 is the base layout: 4,548 bytes, the checksum word
// at 4544 over 8-4543.
TEST_F(ModeParam3E04WireTest, QV700UnitGetsTheBaseLayout) {
    startModel("QV700");
    checkSumsOf(0x04, 7, 4544, 8, 4536);
    arraysim::PageBuilder b(4548);
    b.u8(0, 0x3E).u16(1, 4545).u8(3, 0x04);
    b.text(4248, "CTL0", 8, 0).bytes(4536, arraysim::hex("00 00 4C 70 00 01 12 30"));
    sim_->setPage(0, 0x3E, 0x04, reply(b.data()));
    ASSERT_EQ(writePage(0x04,
                        [](ModeParam *p) {
                            auto &page = dynamic_cast<ModeParam3E04 &>(*p);
                            EXPECT_EQ(page.getSPCIFBoard(2), 3);
                            return page.setControllerNameFront("CONTROL0") |
                                   page.setPortRate(1, 1, 0x08);
                        }),
              0);
    EXPECT_TRUE(sim_->violations(0).empty());
    arraysim::Bytes stored = storedBody(0x04);
    ASSERT_EQ(stored.size(), 4548u);
    EXPECT_EQ(stored[7], 0x20);
    EXPECT_EQ(stored[1082], 0x08);  // 25 + 1056 + 1
    EXPECT_EQ(std::string(stored.begin() + 4248, stored.begin() + 4256), "CONTROL0");
    EXPECT_EQ(wordAt(stored, 4544), arraysim::pageChecksum(stored, 8, 4536));
}

}  // namespace
