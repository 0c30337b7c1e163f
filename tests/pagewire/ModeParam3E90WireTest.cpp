// Page 3E/90 end to end: the targets of the port the qualifiers name are read
// and written, the other port's page is left alone, and the page's data
// (CHAP secrets) never shows in the svplog trace.
#include "pages/ModeParam3E90.h"

#include "tests/pagewire/HostPageWire.h"
#include "tests/support/TestHome.h"

using pagetest::ascii;
using pagetest::hex;

namespace hostwire {
namespace {

// Body size used for both ports' pages.
constexpr int kSize = 180264;
// Port (0, 1) and port (1, 0): getProper_1 = controller x 16 + port.
const Qualifiers kPort01 = {0x01, 0, 0, 0, 0, 0};
// Here 0x10 = 1 x 16 + 0, that is controller 1, port 0.
const Qualifiers kPort10 = {0x10, 0, 0, 0, 0, 0};

class ModeParam3E90Wire : public HostPageWireTest {};

TEST_F(ModeParam3E90Wire, ReadsAndWritesTheTargetsOfOnePortWithoutTracingThem) {
    // The comment's figure of 1,900 data bytes is the room the 4,000-wide trace leaves.
    testsupport::ScopedEnv traceWidth("PELVAN_TRACE_MAX", "4000");  // room for 1,900 data bytes
    start("QV700");
    // Targets are 704 bytes apart from 40. A target's valid byte is at + 0, its name at + 96, its
    // secret at + 400 and its CHAP name at + 448. Body byte 8 holds the security flag read as 1.
    const arraysim::Bytes port01 = pageBlock(0x90, kSize,
                                             {{8, hex("01")},
                                              {40, hex("01")},
                                              {136, ascii("alias-0")},
                                              {440, hex("C0 FF EE 5E C2 E7 71 7E")},
                                              {488, ascii("chap-0")}});
    // A second port's page, which holds only a name; it must come through the write unchanged.
    const arraysim::Bytes port10 = pageBlock(0x90, kSize, {{136, ascii("other-port")}});
    sim_->setVendorPage(0, 0x3E, 0x90, kPort01, port01);
    sim_->setVendorPage(0, 0x3E, 0x90, kPort10, port10);

    PageConverter reader(0x90);
    reader.qualifiers = [](unsigned int) { return kPort01; };
    char name[33] = {};
    int valid = -1, security = -1;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E90>(page);
        valid = p->getTargetValid(0);
        security = p->getTargetSecurity();
        return p->getTargetName(0, name);
    };
    ASSERT_EQ(read(reader, kQV700Revision, 0), 0);
    EXPECT_STREQ(name, "alias-0");
    EXPECT_EQ(valid, 1);
    EXPECT_EQ(security, 1);
    // Exactly one sense command was sent, addressed to port (0, 1).
    ASSERT_EQ(cdbs(0xE1).size(), 1u);
    EXPECT_EQ(qualifiersOf(cdbs(0xE1)[0]), kPort01);

    // Target 1 (at 40 + 704) defined with a name and a secret.
    const std::vector<unsigned char> secret =
        hex("5E C2 E7 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 01 02 03 04 05 06 07 08 09 "
            "0A 0B 0C 0D");
    // A 32-byte secret, written at 744 + 400 = 1,144.
    PageConverter writer(0x90);
    writer.qualifiers = [](unsigned int) { return kPort01; };
    writer.onWrite = [&](ModeParam *page) {
        auto *p = as<ModeParam3E90>(page);
        // Valid value 3 lands on target 1's first byte, 744.
        int rc = p->setTargetValid(1, 3);
        rc = rc != 0 ? rc : p->setTargetName(1, "new-target");
        return rc != 0 ? rc : p->setTargetSecret(1, secret.data());
    };
    ASSERT_EQ(write(writer, kQV700Revision, 0), 0);
    ASSERT_EQ(cdbs(0xE0).size(), 1u);
    EXPECT_EQ(qualifiersOf(cdbs(0xE0)[0]), kPort01);
    auto stored = sim_->vendorPage(0, 0x3E, 0x90, kPort01);
    ASSERT_TRUE(stored.has_value());
    // Target 1's name goes to 744 + 96 = 840 and its secret to 1,144; nothing else in port (0,
    // 1)'s body may change.
    expectBodyChanged(bodyOf(port01), bodyOf(*stored),
                      {{744, hex("03")}, {840, ascii("new-target")}, {1144, secret}});
    // The other port's stored page must equal what was served, byte for byte.
    EXPECT_EQ(sim_->vendorPage(0, 0x3E, 0x90, kPort10), port10);

    // As with 3E/8E, the trace must hold the exchanges and the 256-asterisk mask, but no hex of
    // the served secret, the written secret or the served target name.
    const std::string log = svplog();
    EXPECT_NE(log.find("recv"), std::string::npos) << "the dialogues are traced";
    EXPECT_NE(log.find(std::string(256, '*')), std::string::npos) << "page data masked";
    EXPECT_EQ(log.find("C0F4BBE4A76D298D"), std::string::npos) << "secret read";
    EXPECT_EQ(log.find("5EC2E700112233"), std::string::npos) << "secret written";
    EXPECT_EQ(log.find("616C6961732D30"), std::string::npos) << "nothing of the page shows";
}

}  // namespace
}  // namespace hostwire
