// Page 3E/67 end to end: the mapping of one host group, named by the
// qualifiers (first 1 on the write, second controller x 16 + port, third the
// host group).
#include "pages/ModeParam3E67.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

// kSense and kSelect differ only in their first qualifier byte (0 and 1), and the simulator keeps
// a separate copy of the page for each qualifier set. That lets the test tell which set each
// command carried and which copy a write changed.
const Qualifiers kSense = {0x00, 0x01, 0x07, 0, 0, 0};
const Qualifiers kSelect = {0x01, 0x01, 0x07, 0, 0, 0};

class ModeParam3E67Wire : public HostPageWireTest {};

TEST_F(ModeParam3E67Wire, ReadsAndWritesOneHostGroup) {
    start("QV700S");
    const arraysim::Bytes served =
        pageBlock(0x67, 544, {{16, hex("01")}, {32, hex("00 0C FF FF")}});
    sim_->setVendorPage(0, 0x3E, 0x67, kSense, served);
    sim_->setVendorPage(0, 0x3E, 0x67, kSelect, served);

    PageConverter reader(0x67);
    reader.qualifiers = [](unsigned int) { return kSense; };
    int lu0 = 0, lu1 = 0, mode = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E67>(page);
        lu0 = p->getLuMapping(0);
        lu1 = p->getLuMapping(1);
        mode = p->getMappingMode();
        return 0;
    };
    ASSERT_EQ(read(reader, kQV700Revision, 2), 0);
    // Offset 32 holds 00 0C FF FF, two bytes per LU: LU 0 reads 0x000C = 12, and LU 1's FF FF
    // reads back as -1.
    EXPECT_EQ(lu0, 12);
    EXPECT_EQ(lu1, -1);
    EXPECT_EQ(mode, 1);

    sim_.clear();
    PageConverter writer(0x67);
    writer.qualifiers = [](unsigned int mode) {
        return mode == StructConverter::kProperSelect ? kSelect : kSense;
    };
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E67>(page);
        int rc = p->setMappingMode(0);
        // setLuMapping runs only if setMappingMode returned 0, so the first nonzero code is what
        // the write returns.
        return rc != 0 ? rc : p->setLuMapping(255, 0x1FF);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 2), 0);
    EXPECT_EQ(qualifiersOf(cdbs(0xE1).at(0)), kSense);
    EXPECT_EQ(qualifiersOf(cdbs(0xE0).at(0)), kSelect);
    auto stored = sim_->vendorPage(0, 0x3E, 0x67, kSelect);
    ASSERT_TRUE(stored.has_value());
    // The mapping mode goes from 01 to 00 at offset 16. LU 255's entry sits at 32 + 2 x 255 = 542
    // and now holds 01 FF, the 0x1FF just set.
    expectBodyChanged(bodyOf(served), bodyOf(*stored), {{16, hex("00")}, {542, hex("01 FF")}});
    EXPECT_EQ(sim_->vendorPage(0, 0x3E, 0x67, kSense), served);
}

}  // namespace
}  // namespace hostwire
