// Page 3E/80 end to end on a QV700H: the four-port layout read and written
// whole (half a megabyte each way).
#include "pages/ModeParam3E80.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

// kHSize is the length of the whole page block that is served and stored.
constexpr int kHSize = 524304;

class ModeParam3E80Wire : public HostPageWireTest {};

TEST_F(ModeParam3E80Wire, ReadsAndWritesTheArrayMapping) {
    start("QV700H");
    // The security byte 0x21 is at offset 13. Entry (1, 1, 2, 3) holds 00 2A, which reads as 42.
    // Entry (1, 3, 127, 255) ends at 524302 + 2 = kHSize, the last two bytes of the block, and its
    // FF FF reads as -1.
    const arraysim::Bytes served = pageBlock(0x80, kHSize,
                                             {{13, hex("21 01 00")},
                                              {328726, hex("00 2A")},  // (1, 1, 2, 3)
                                              {524302, hex("FF FF")}});
    sim_->setPage(0, 0x3E, 0x80, served);

    PageConverter reader(0x80);
    int security = 0, lu = 0, last = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E80>(page);
        security = p->getSecurity();
        lu = p->getLuMapping(1, 1, 2, 3);
        last = p->getLuMapping(1, 3, 127, 255);
        return 0;
    };
    ASSERT_EQ(read(reader, kQV700Revision, 1), 0);
    EXPECT_EQ(security, 0x21);
    EXPECT_EQ(lu, 42);
    EXPECT_EQ(last, -1);

    PageConverter writer(0x80);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E80>(page);
        int rc = p->setLuMapping(1, 3, 127, 255, 7);
        // Setting -1 stores FF FF, the same pattern that reads back as -1.
        rc = rc != 0 ? rc : p->setLuMapping(1, 1, 2, 3, -1);
        return rc != 0 ? rc : p->setCtrlFlag(3);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 1), 0);
    auto stored = sim_->page(0, 0x3E, 0x80);
    ASSERT_TRUE(stored.has_value());
    // Three spots change: offset 15 goes to 01 after setCtrlFlag(3), the entry set to -1 becomes
    // FF FF, and the last entry becomes 00 07. Every other byte of the half megabyte stays as
    // sensed.
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{15, hex("01")}, {328726, hex("FF FF")}, {524302, hex("00 07")}});
}

}  // namespace
}  // namespace hostwire
