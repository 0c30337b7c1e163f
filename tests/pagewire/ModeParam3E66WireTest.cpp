// Page 3E/66 read from a QV700S array: the RAID group travels as the first
// qualifier of the vendor read, and the array answers with that group's page.
#include "pages/ModeParam3E66.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E66Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E66Wire, AreasOfTheGroupInTheRequest) {
    start("QV700S", 2, "0712/A01");
    // This page holds FF where the group number sits, so a group number of 5 below can only come
    // from the page set for qualifier 5.
    store(0x66, volwire::subpageBody(0x66, 8224, {{8, hex("FF")}}));  // any other group: undefined
    // Bytes 8 to 15 hold group 5, used area count 2 and LU maximum capacity 0x100000. Areas follow
    // as 8-byte entries from 16, with the LUN in the first two bytes and the size in the last
    // four, so FF FF reads as LUN 65535, not -1.
    sim_->setVendorPage(0, 0x3E, 0x66, {5, 0, 0, 0, 0, 0},
                        arraysim::modeReply10(volwire::subpageBody(
                            0x66, 8224,
                            {{8, hex("05 00 00 02 00 10 00 00")},
                             {16, hex("00 07 00 00 00 00 10 00 FF FF 00 00 00 00 00 03")}})));
    std::vector<int> got;
    volwire::OnePage conv(0x66,
                          [&](ModeParam *page) {
                              auto *p = volwire::as<ModeParam3E66QV700S>(page);
                              if (p == nullptr) {
                                  return -1;
                              }
                              got = {p->getRGNumber(), p->getUsedAreaCount(), p->getLUMaxCapa(),
                                     p->getLUN(0),     p->getAreaSize(0),     p->getLUN(1),
                                     p->getAreaSize(1)};
                              return 0;
                          },
                          nullptr, {5, 0, 0, 0, 0, 0});
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(got, (std::vector<int>{5, 2, 0x100000, 7, 0x1000, 65535, 3}));
    ASSERT_EQ(reads(0x66).size(), 1u);
    // The group travels as CDB byte 4 of the E1 read, with the remaining qualifier bytes zero.
    EXPECT_EQ(arraysim::toHex(reads(0x66)[0].cdb),
              "E1 00 3E 66 05 00 00 00 00 00 00 FF FF FF 00 00");
}

}  // namespace
