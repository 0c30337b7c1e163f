// Page 3E/52 end to end on a QV600: the mapping guard read and one LU's bit
// written through a MODE SENSE(10) / MODE SELECT(10) pair.
#include "pages/ModeParam3E52.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

class ModeParam3E52Wire : public HostPageWireTest {};

TEST_F(ModeParam3E52Wire, ReadsAndWritesTheGuardBits) {
    start("QV600");
    // 512 LUs from byte 4: LU 10 is bit 2 of byte 5; LU 511 bit 7 of byte 67.
    const arraysim::Bytes served = pageBlock(0x52, 68, {{5, hex("04")}, {67, hex("80")}});
    sim_->setPage(0, 0x3E, 0x52, served);

    PageConverter reader(0x52);
    int lu10 = -1, lu11 = -1, lu511 = -1;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E52>(page);
        lu10 = p->getMappingGuardStatus(10);
        lu11 = p->getMappingGuardStatus(11);
        lu511 = p->getMappingGuardStatus(511);
        return 0;
    };
    ASSERT_EQ(read(reader, "065C/M", 0), 0);
    EXPECT_EQ(lu10, 1);
    EXPECT_EQ(lu11, 0);
    EXPECT_EQ(lu511, 1);
    EXPECT_EQ(cdbs(0x5A).at(0)[3], 0x52);

    PageConverter writer(0x52);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E52>(page);
        int rc = p->setMappingGuardStatus(11, 1);
        return rc != 0 ? rc : p->setMappingGuardStatus(511, 0);
    };
    ASSERT_EQ(write(writer, "065C/M", 0), 0);
    EXPECT_EQ(cdbs(0x55).size(), 1u);
    auto stored = sim_->page(0, 0x3E, 0x52);
    ASSERT_TRUE(stored.has_value());
    expectBodyChanged(bodyOf(served), bodyOf(*stored), {{5, hex("0C")}, {67, hex("00")}});
}

}  // namespace
}  // namespace hostwire
