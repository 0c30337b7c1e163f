// Page 3E/44 read through the unit's page driver: the QV600 page of 50,928
// body bytes comes with MODE SENSE(10) and the 65,520-byte allocation, the
// QV700 page (with its cache-bus times) with the vendor read.
#include <string>

#include "pages/ModeParam3E44.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

class ModeParam3E44WireTest : public vendorwire::VendorPageWireTest {};

TEST_F(ModeParam3E44WireTest, QV600AndQV700Pages) {
    const struct {
        const char *model;
        int size;
        const char *cdb;
        int cacheBus;
    } cases[] = {{"QV600", 50928, "5A 00 3E 44 00 00 00 FF F0 80", -1},
                 {"QV700", 50972, "E1 00 3E 44 00 00 00 00 00 00 00 FF FF FF 00 00", 0x0C}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        startModel(c.model);
        std::vector<unsigned char> b =
            body(c.size,
                 {{224, hex("00 00 00 61")}, {15003, hex("3B 00 00 12 34")}, {50864, hex("05")}});
        if (c.size == 50972) {
            b[50944 + 3] = 0x0C;
        }
        sim_->setPage(0, 0x3E, 0x44, vendorReply(b, 0x44));
        PageConverter<ModeParam3E44> conv(0x44);
        int drr = 0, tag = 0, unload = 0, lastTag = 0, bus = 0;
        conv.read = [&](ModeParam3E44 &p) {
            drr = p.getDRRInterrupTime_H(6);
            tag = p.getTagCount(0, 0, 59);
            unload = p.getDriveUnloadTime(0, 0);
            lastTag = p.getTagCount(29, 14, 0);
            bus = p.getCacheBusTotalMonitorTime();
        };
        ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
        EXPECT_EQ(cdbs(), std::vector<std::string>{norm(c.cdb)});
        EXPECT_EQ(drr, 0x61);
        EXPECT_EQ(tag, 0x3B);
        EXPECT_EQ(unload, 0x1234);
        EXPECT_EQ(lastTag, 5);
        EXPECT_EQ(bus, c.cacheBus);
    }
}

}  // namespace
