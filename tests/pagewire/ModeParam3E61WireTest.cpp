// Page 3E/61, maintenance statistics by category, read from a QV700H array:
// each category travels in the qualifier bytes of the vendor read (category,
// then controller, as the statistics converters give them) and the array
// answers with that category's page.
#include <string>

#include "pages/ModeParam3E61.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

class ModeParam3E61WireTest : public vendorwire::VendorPageWireTest {};

TEST_F(ModeParam3E61WireTest, CategoriesReachTheArrayInTheQualifiers) {
    startModel("QV700H");
    const int ctl = 1;
    // Category 00: power-on count; 06: drive (29, 14) at 32 + 48 x 29 + 1,440 x 14;
    // 40: drive (0, 1)'s on time at 64 + 1,440 and its port limit pair.
    sim_->setVendorPage(0, 0x3E, 0x61, {0x00, ctl, 0, 0, 0, 0},
                        vendorReply(body(64, {{32, hex("00 2A")}}), 0x61));
    sim_->setVendorPage(
        0, 0x3E, 0x61, {0x06, ctl, 0, 0, 0, 0},
        vendorReply(body(21632, {{21584, hex("00 06")}, {21620, hex("00 07 00 08")}}), 0x61));
    sim_->setVendorPage(
        0, 0x3E, 0x61, {0x40, ctl, 0, 0, 0, 0},
        vendorReply(body(1552, {{1504, hex("00 00 01 00")}, {1540, hex("00 09")}}), 0x61));

    const struct {
        int category;
        std::function<int(ModeParam3E61 &)> get;
        int expected;
    } cases[] = {
        {0x00, [](ModeParam3E61 &p) { return p.getPowerOn(); }, 0x2A},
        {0x06, [](ModeParam3E61 &p) { return p.getDHadRec(29, 14); }, 6},
        {0x06, [](ModeParam3E61 &p) { return p.getDrvPortErr(29, 14, 1); }, 8},
        {0x40, [](ModeParam3E61 &p) { return p.getDrvOnTime(0, 1); }, 0x100},
        {0x40, [](ModeParam3E61 &p) { return p.getDrivePortLimit2(0, 1, 0); }, 9},
    };
    for (const auto &c : cases) {
        clear();
        PageConverter<ModeParam3E61> conv(0x61);
        conv.qualifiers = {c.category, ctl, 0, 0, 0, 0};
        int got = -2;
        conv.read = [&](ModeParam3E61 &p) { got = c.get(p); };
        ASSERT_EQ(unit_->modeSense(&conv, -1), 0) << c.category;
        EXPECT_EQ(*conv.type, typeid(ModeParam3E61QV700H));
        EXPECT_EQ(got, c.expected) << c.category;
        char cdb[64];
        std::snprintf(cdb, sizeof cdb, "E1 00 3E 61 %02X 01 00 00 00 00 00 FF FF FF 00 00",
                      c.category);
        EXPECT_EQ(cdbs(), std::vector<std::string>{norm(cdb)});
    }
    EXPECT_TRUE(sim_->violations(0).empty());
}

}  // namespace
