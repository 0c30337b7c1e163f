// Page 3E/93 end to end: the initiators of the port the qualifiers name are
// read and written. Its data carries no secret, so the svplog trace shows it.
#include "pages/ModeParam3E93.h"

#include "tests/pagewire/HostPageWire.h"
#include "tests/support/TestHome.h"

using pagetest::ascii;
using pagetest::hex;

namespace hostwire {
namespace {

// Body size of the page for port (1, 0).
constexpr int kSize = 98344;
const Qualifiers kPort10 = {0x10, 0, 0, 0, 0, 0};

class ModeParam3E93Wire : public HostPageWireTest {};

TEST_F(ModeParam3E93Wire, ReadsAndWritesTheInitiatorsOfOnePort) {
    // Widened so that the data bytes fit; unlike 3E/8E and 3E/90, this page's data is not masked,
    // and the nickname's hex must appear.
    testsupport::ScopedEnv traceWidth("PELVAN_TRACE_MAX", "4000");
    start("QV700");
    // Initiators start at 40: the control byte at + 0, the nickname at + 96 (136) and the iSCSI
    // name at + 128 (168). The initiator count is at 26.
    const arraysim::Bytes served = pageBlock(0x93, kSize,
                                             {{26, hex("00 01")},
                                              {40, hex("01")},
                                              {136, ascii("nick-0")},
                                              {168, ascii("iqn.2024-01.com.example:h0")}});
    sim_->setVendorPage(0, 0x3E, 0x93, kPort10, served);

    PageConverter reader(0x93);
    reader.qualifiers = [](unsigned int) { return kPort10; };
    char nick[33] = {};
    char iqn[224] = {};
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E93>(page);
        int rc = p->getInitiatorNickname(0, nick);
        return rc != 0 ? rc : p->getInitiatoriSCSIName(0, iqn);
    };
    ASSERT_EQ(read(reader, kQV700Revision, 0), 0);
    EXPECT_STREQ(nick, "nick-0");
    EXPECT_STREQ(iqn, "iqn.2024-01.com.example:h0");
    EXPECT_NE(svplog().find("6E69636B2D30"), std::string::npos) << "nick-0 traced";

    PageConverter writer(0x93);
    writer.qualifiers = [](unsigned int) { return kPort10; };
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E93>(page);
        // Control value 2 replaces the 01 at byte 40.
        int rc = p->setControl(0, 2);
        return rc != 0 ? rc : p->setInitiatorNickname(0, "renamed");
    };
    ASSERT_EQ(write(writer, kQV700Revision, 0), 0);
    EXPECT_EQ(qualifiersOf(cdbs(0xE0).at(0)), kPort10);
    auto stored = sim_->vendorPage(0, 0x3E, 0x93, kPort10);
    ASSERT_TRUE(stored.has_value());
    // "renamed" is written over "nick-0" at 136; only these two spans may differ from the served
    // body.
    expectBodyChanged(bodyOf(served), bodyOf(*stored), {{40, hex("02")}, {136, ascii("renamed")}});
}

}  // namespace
}  // namespace hostwire
