// Page 3E/42 through the unit's page driver and the simulated array: the
// short read of the port section on QV700 (vendor read, qualifiers kept in
// bytes 4-9, the length in bytes 10-13) and QV700H, its length bound, and a
// full read of the QV600 page with its size check.
#include <memory>
#include <string>

#include "pages/ModeParam3E42.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

const std::array<int, 6> kQualifiers = {0x11, 0x12, 0x13, 0x14, 0x15, 0x116};  // low byte 0x16
const std::array<std::uint8_t, 6> kQualifierBytes = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16};

// Port p's entry: read and write commands, read and write cache hits,
// amounts read and written.
const char *const kPort = "00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06";

class ModeParam3E42WireTest : public vendorwire::VendorPageWireTest {
  protected:
    // The short read through a converter with the qualifiers above.
    int shortRead() {
        PageConverter<ModeParam3E42> conv(0x42);
        conv.qualifiers = kQualifiers;
        conv.shortRead = 1;
        conv.read = [this](ModeParam3E42 &p) {
            valid_ = p.getValid();
            port1Read_ = p.getPortReadCount(1);
            port3Size_ = p.getPortWriteSize(3);
            lu0_ = p.getLuReadCount(0);
        };
        int rc = unit_->modeSense(&conv, -1);
        type_ = conv.type;
        return rc;
    }

    int valid_ = 0, port1Read_ = 0, port3Size_ = 0, lu0_ = 0;
    const std::type_info *type_ = nullptr;
};

TEST_F(ModeParam3E42WireTest, QV700ShortReadKeepsTheQualifiers) {
    startModel("QV700");
    // The whole page would be 513,792 bytes; the array cuts the reply at the
    // allocation length.
    sim_->setVendorPage(0, 0x3E, 0x42, kQualifierBytes,
                        vendorReply(body(4096, {{14, hex("00 03")}, {48, hex(kPort)}}), 0x42));
    ASSERT_EQ(shortRead(), 0);
    EXPECT_EQ(*type_, typeid(ModeParam3E42QV700));
    EXPECT_EQ(valid_, 3);
    EXPECT_EQ(port1Read_, 1);
    EXPECT_EQ(lu0_, -1);  // beyond the port section
    EXPECT_EQ(cdbs(),
              std::vector<std::string>{norm("E1 00 3E 42 11 12 13 14 15 16 00 00 00 60 00 00")});
    ASSERT_EQ(dialogues(0).size(), 1u);
    EXPECT_EQ(dialogues(0)[0].dataIn.size(), 96u);
    EXPECT_TRUE(sim_->violations(0).empty());
}

TEST_F(ModeParam3E42WireTest, QV700HShortReadHoldsFourPorts) {
    startModel("QV700H");
    sim_->setVendorPage(0, 0x3E, 0x42, kQualifierBytes,
                        vendorReply(body(4096, {{48, hex(kPort)}, {112, hex(kPort)}}), 0x42));
    ASSERT_EQ(shortRead(), 0);
    EXPECT_EQ(*type_, typeid(ModeParam3E42QV700H));
    EXPECT_EQ(port1Read_, 1);
    EXPECT_EQ(port3Size_, 6);
    EXPECT_EQ(lu0_, -1);
    EXPECT_EQ(cdbs(),
              std::vector<std::string>{norm("E1 00 3E 42 11 12 13 14 15 16 00 00 00 A0 00 00")});
    EXPECT_EQ(dialogues(0)[0].dataIn.size(), 160u);
}

// The short read accepts a reply of the read length (80, QV700H 144 bytes,
// header included); one byte less is 0x40000 with its svplog line.
TEST_F(ModeParam3E42WireTest, ShortReadLengthBound) {
    const struct {
        const char *model;
        int length;
    } cases[] = {{"QV700", 80}, {"QV700H", 144}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        startModel(c.model);
        sim_->setVendorPage(0, 0x3E, 0x42, kQualifierBytes,
                            vendorReply(body(c.length - 16, {{16, hex(kPort)}}), 0x42));
        EXPECT_EQ(shortRead(), 0);
        EXPECT_EQ(valid_, 0);
        sim_->setVendorPage(0, 0x3E, 0x42, kQualifierBytes,
                            vendorReply(body(c.length - 17, {{16, hex(kPort)}}), 0x42));
        EXPECT_EQ(shortRead(), QV_ERR_INTERFACE);
        const std::string line = "ModeSense(3E_42H): " + std::to_string(c.length - 1) + "/" +
                                 std::to_string(c.length) +
                                 " byte received(frame size is incorrect)";
        EXPECT_NE(svplog().find(line), std::string::npos) << svplog();
    }
}

// The array keeps the page under the command's qualifiers: a read that does
// not carry them is refused and noted by the array.
TEST_F(ModeParam3E42WireTest, ReadWithOtherQualifiersIsRefusedAndFlagged) {
    startModel("QV700");
    const std::array<std::uint8_t, 6> other = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26};
    sim_->setVendorPage(0, 0x3E, 0x42, other, vendorReply(body(4096, {}), 0x42));
    EXPECT_EQ(shortRead(), 0x1052400);
    ASSERT_EQ(sim_->violations(0).size(), 1u);
    EXPECT_NE(
        sim_->violations(0)[0].find("vendor read 0x3E/0x42: qualifiers 11 12 13 14 15 16 name no "
                                    "stored page"),
        std::string::npos)
        << sim_->violations(0)[0];
}

// A full read (no converter length) of the QV600 page: MODE SENSE(10), and
// the page must hold its 17,904 body bytes.
TEST_F(ModeParam3E42WireTest, QV600FullReadAndItsSizeCheck) {
    startModel("QV600");
    auto full = body(17904, {{48, hex(kPort)}, {17872, hex(kPort)}});
    sim_->setPage(0, 0x3E, 0x42, vendorReply(full, 0x42));
    PageConverter<ModeParam3E42> conv(0x42);
    int rg44 = 0;
    conv.read = [&](ModeParam3E42 &p) { rg44 = p.getRgWriteSize(44); };
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(*conv.type, typeid(ModeParam3E42QV600));
    EXPECT_EQ(rg44, 6);
    EXPECT_EQ(cdbs(), std::vector<std::string>{norm("5A 00 3E 42 00 00 00 80 00 80")});

    full.pop_back();
    sim_->setPage(0, 0x3E, 0x42, vendorReply(full, 0x42));
    EXPECT_EQ(unit_->modeSense(&conv, -1), QV_ERR_INTERFACE);
    EXPECT_NE(svplog().find("ModeSense(3E_42H): 17919/17920 byte received(frame size is "
                            "incorrect)"),
              std::string::npos);
}

}  // namespace
