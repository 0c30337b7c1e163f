// Page 3E/94 end to end on a QV700H: the options of a host group read and
// written; a refused port option 1 stops the write before anything is sent.
#include "pages/ModeParam3E94.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::hex;

namespace hostwire {
namespace {

// QV700H body size; the offsets below hold for this size.
constexpr int kHSize = 49344;

class ModeParam3E94Wire : public HostPageWireTest {};

TEST_F(ModeParam3E94Wire, ReadsAndWritesTheOptionsOfAHostGroup) {
    start("QV700H");
    // Host group 3 of port (1, 0): options at 16,464 + 48 + 64; its
    // parameter IDs at 32,960 + 2,048 x 4 + 24.
    const arraysim::Bytes served = pageBlock(0x94, kHSize,
                                             {{8, hex("10")},
                                              {16576, hex("00 00 10 00 00 00 00 01 "
                                                          "FF FF FF FF 00 00 00 00")},
                                              {41176, hex("05 01 02 00 00 00 00 08")}});
    sim_->setPage(0, 0x3E, 0x94, served);

    PageConverter reader(0x94);
    int option1 = 0, platform = 0, special = 0, security = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E94>(page);
        option1 = p->getPortOption1(1, 0, 3);
        platform = p->getPlatformID(1, 0, 3);
        special = p->getSpecialModeID(1, 0, 3);
        security = p->getSecurity();
        return 0;
    };
    ASSERT_EQ(read(reader, kQV700Revision, 1), 0);
    EXPECT_EQ(option1, 0x1000);
    EXPECT_EQ(platform, 5);
    EXPECT_EQ(special, 8);
    // The security value 0x10 comes from body byte 8.
    EXPECT_EQ(security, 0x10);

    PageConverter writer(0x94);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E94>(page);
        int rc = p->setPortOption1(1, 0, 3, 0x2000);
        // -1 arguments are passed as given; the bytes they produce are what the check at 679
        // expects.
        rc = rc != 0 ? rc : p->setPortOption2(1, 0, 3, 0, 0, -1);
        rc = rc != 0 ? rc : p->setPortOption3(1, 0, 3, -1);
        return rc != 0 ? rc : p->setFailOverID(1, 0, 3, 6);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 1), 0);
    auto stored = sim_->page(0, 0x3E, 0x94);
    ASSERT_TRUE(stored.has_value());
    // Option 1 becomes 0x2000. The words at 16,584 and 16,588 take the values the option 2 and 3
    // setters produce, and the fail-over ID 6 replaces 02 at 41,178.
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{16576, hex("00 00 20 00")},
                       {16584, hex("00 0C 98 80")},
                       {16588, hex("20 00 00 00")},
                       {41178, hex("06")}});

    // Clears what was recorded, so the check below sees only the refused write.
    sim_.clear();
    PageConverter refused(0x94);
    refused.onWrite = [](ModeParam *page) {
        return as<ModeParam3E94>(page)->setPortOption1(1, 0, 3, 0x1800);
    };
    // The setter's refusal code 258 is what write returns, and no select command goes out.
    EXPECT_EQ(write(refused, kQV700Revision, 1), 258);
    EXPECT_TRUE(cdbs(0xE0).empty());
}

}  // namespace
}  // namespace hostwire
