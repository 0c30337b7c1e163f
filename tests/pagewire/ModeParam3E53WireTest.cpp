// Page 3E/53 written to a QV700 array: the LUN at body bytes 8-9.
#include "pages/ModeParam3E53.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E53Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E53Wire, SplitRequestWrite) {
    start("QV700", 0, "0712/A01");
    store(0x53, volwire::subpageBody(0x53, 32, {{4, hex("AA BB CC DD EE FF")}}));
    volwire::OnePage conv(0x53, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E53QV700>(page);
        return p == nullptr ? -1 : p->setLUN(300);
    });
    // 300 = 0x012C goes to bytes 8 and 9, replacing EE FF there, while AA to DD at bytes 4 to 7
    // stay.
    expectWrite(conv, 0x53, {{8, hex("01 2C")}});
    // Exactly one command with opcode E0 must have gone out, carrying page code 0x53 in CDB byte
    // 3.
    auto writes = commands(0, 0xE0);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].cdb[3], 0x53);
}

}  // namespace
