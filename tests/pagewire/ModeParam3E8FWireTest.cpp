// Page 3E/8F end to end (read-only): the logged-in initiators of the port the
// qualifiers name.
#include "pages/ModeParam3E8F.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::ascii;
using pagetest::hex;

namespace hostwire {
namespace {

// Two ports hold different counts (2 and 9), so a read sent under the wrong qualifiers would give
// itself away as 9.
const Qualifiers kPort01 = {0x01, 0, 0, 0, 0, 0};
const Qualifiers kPort00 = {0x00, 0, 0, 0, 0, 0};

class ModeParam3E8FWire : public HostPageWireTest {};

TEST_F(ModeParam3E8FWire, ReadsTheLoggedInInitiatorsOfOnePort) {
    start("QV700XS");
    // Initiator 1 at 288.
    sim_->setVendorPage(
        0, 0x3E, 0x8F, kPort01,
        pageBlock(
            0x8F, 73784,
            {{26, hex("00 02")}, {344, hex("01")}, {376, ascii("iqn.1991-05.com.example:host1")}}));
    sim_->setVendorPage(0, 0x3E, 0x8F, kPort00, pageBlock(0x8F, 73784, {{26, hex("00 09")}}));

    PageConverter reader(0x8F);
    reader.qualifiers = [](unsigned int) { return kPort01; };
    int count = -1, valid = -1;
    // Buffer sized to take the iSCSI name plus its terminator.
    char name[224] = {};
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E8F>(page);
        count = p->getNowInitiatorCount();
        valid = p->getiSCSINameValid(1);
        return p->getiSCSIName(1, name);
    };
    ASSERT_EQ(read(reader, kQV700Revision, 4), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(valid, 1);
    EXPECT_STREQ(name, "iqn.1991-05.com.example:host1");
    // The sense command itself carried kPort01's qualifiers.
    EXPECT_EQ(qualifiersOf(cdbs(0xE1).at(0)), kPort01);
}

}  // namespace
}  // namespace hostwire
