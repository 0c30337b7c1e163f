// Page 3E/70 read from a QV700 array for the creation parameters in the
// qualifiers of the vendor read.
#include "pages/ModeParam3E70.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E70Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E70Wire, CapacityForTheParameters) {
    start("QV700", 0, "0712/A01");
    // The plain copy of the page has no fields set. The nonzero results below therefore prove the
    // read went to the copy stored under the qualifiers {1, 5, 4, 1, 0, 0}.
    store(0x70, volwire::subpageBody(0x70, 1024, {}));
    sim_->setVendorPage(0, 0x3E, 0x70, {1, 5, 4, 1, 0, 0},
                        arraysim::modeReply10(volwire::subpageBody(
                            0x70, 1024, {{16, hex("00 00 10 00 00 40 00 01")}})));
    int block = 0;
    int capacity = 0;
    volwire::OnePage conv(0x70,
                          [&](ModeParam *page) {
                              auto *p = volwire::as<ModeParam3E70QV700>(page);
                              if (p == nullptr) {
                                  return -1;
                              }
                              block = p->getRgBlock();
                              capacity = p->getRgCapacity();
                              return 0;
                          },
                          nullptr, {1, 5, 4, 1, 0, 0});
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(block, 4096);
    EXPECT_EQ(capacity, 4194305);
}

}  // namespace
