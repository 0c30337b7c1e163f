// Page 3E/95 end to end: the extended mapping of one port, named by the
// qualifiers (first 1 on a read, 0 on the read before a write and on the
// write; second controller x 16 + port).
#include "pages/ModeParam3E95.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

constexpr int kSize = 131088;
const Qualifiers kRead = {0x01, 0x10, 0, 0, 0, 0};
const Qualifiers kWrite = {0x00, 0x10, 0, 0, 0, 0};

Qualifiers byMode(unsigned int mode) {
    return mode == StructConverter::kProperSense ? kRead : kWrite;
}

class ModeParam3E95Wire : public HostPageWireTest {};

TEST_F(ModeParam3E95Wire, ReadsAndWritesTheMappingOfOnePort) {
    start("QV700");
    // Host group 3, host LUN 7 at 16 + 1,536 + 14.
    const arraysim::Bytes forRead =
        pageBlock(0x95, kSize, {{8, hex("00 80")}, {13, hex("01 01")}, {1566, hex("00 2A")}});
    const arraysim::Bytes forWrite = pageBlock(0x95, kSize, {{1566, hex("FF FF")}});
    sim_->setVendorPage(0, 0x3E, 0x95, kRead, forRead);
    sim_->setVendorPage(0, 0x3E, 0x95, kWrite, forWrite);

    PageConverter reader(0x95);
    reader.qualifiers = byMode;
    int lu = 0, max = 0, mode = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E95>(page);
        lu = p->getLuMapping(3, 7);
        max = p->getHGTGMaxCount();
        mode = p->getMappingMode();
        return 0;
    };
    ASSERT_EQ(read(reader, kQV700Revision, 0), 0);
    EXPECT_EQ(lu, 42);
    EXPECT_EQ(max, 128);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(qualifiersOf(cdbs(0xE1).at(0)), kRead);

    sim_.clear();
    PageConverter writer(0x95);
    writer.qualifiers = byMode;
    int sensed = 0;
    writer.onWrite = [&](ModeParam *page) {
        auto *p = as<ModeParam3E95>(page);
        sensed = p->getLuMapping(3, 7);
        int rc = p->setLuMapping(3, 7, 5);
        return rc != 0 ? rc : p->setCtrlFlag(1);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 0), 0);
    EXPECT_EQ(sensed, -1);  // the page sensed under the write's qualifiers
    EXPECT_EQ(qualifiersOf(cdbs(0xE1).at(0)), kWrite);
    EXPECT_EQ(qualifiersOf(cdbs(0xE0).at(0)), kWrite);
    auto stored = sim_->vendorPage(0, 0x3E, 0x95, kWrite);
    ASSERT_TRUE(stored.has_value());
    expectBodyChanged(bodyOf(forWrite), bodyOf(*stored), {{15, hex("01")}, {1566, hex("00 05")}});
    EXPECT_EQ(sim_->vendorPage(0, 0x3E, 0x95, kRead), forRead);
}

}  // namespace
}  // namespace hostwire
