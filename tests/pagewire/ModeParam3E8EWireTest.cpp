// Page 3E/8E end to end: the CHAP users of the port the qualifiers name are
// read and written, and the page's data (CHAP secrets) never shows in the
// svplog trace.
#include "pages/ModeParam3E8E.h"

#include "tests/pagewire/HostPageWire.h"
#include "tests/support/TestHome.h"

using pagetest::ascii;
using pagetest::hex;

namespace hostwire {
namespace {

// Body size of the page under test, passed to pageBlock.
constexpr int kSize = 196656;
// The same qualifiers must go out on both the sense and the select, because the simulator stores
// the page under them.
const Qualifiers kPort11 = {0x11, 0, 0, 0, 0, 0};

class ModeParam3E8EWire : public HostPageWireTest {};

TEST_F(ModeParam3E8EWire, ReadsAndWritesTheUsersOfOnePortWithoutTracingThem) {
    // The trace is widened so that page bytes would fit in it; a missing secret in the log then
    // comes from masking, not from truncation.
    testsupport::ScopedEnv traceWidth("PELVAN_TRACE_MAX", "4000");
    start("QV700");
    // User 1 at 384.
    const arraysim::Bytes served = pageBlock(0x8E, kSize,
                                             {{34, hex("00 01")},
                                              {432, hex("01")},
                                              {448, hex("80 40")},
                                              {512, hex("C0 FF EE 5E C2 E7 71 7E")},
                                              {560, ascii("user-one")}});
    // Users are 384 bytes apart. User 1's control byte is at 384 + 48, its target bitmap at + 64,
    // its secret at + 128 and its name at + 176. The current user count is at 34.
    sim_->setVendorPage(0, 0x3E, 0x8E, kPort11, served);

    PageConverter reader(0x8E);
    reader.qualifiers = [](unsigned int) { return kPort11; };
    char user[257] = {};
    unsigned char bitmap[16] = {};
    int count = -1;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E8E>(page);
        // Reads the count field at 34, which the page sets to 1.
        count = p->getNowCHAPUserCount();
        int rc = p->getTargetBitmap(1, bitmap, 16);
        return rc != 0 ? rc : p->getInitiatorUserName(1, user);
    };
    ASSERT_EQ(read(reader, kQV700Revision, 2), 0);
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(user, "user-one");
    EXPECT_EQ(bitmap[0], 0x80);
    EXPECT_EQ(bitmap[1], 0x40);

    // A 32-byte secret, every byte 0x3C.
    const std::vector<unsigned char> secret(32, 0x3C);
    PageConverter writer(0x8E);
    writer.qualifiers = [](unsigned int) { return kPort11; };
    writer.onWrite = [&](ModeParam *page) {
        auto *p = as<ModeParam3E8E>(page);
        int rc = p->setControl(2, 3);
        rc = rc != 0 ? rc : p->setInitiatorUserName(2, "user-two");
        return rc != 0 ? rc : p->setInitiatorSecret(2, secret.data());
    };
    ASSERT_EQ(write(writer, kQV700Revision, 2), 0);
    ASSERT_EQ(cdbs(0xE0).size(), 1u);
    // The write goes to the page stored under kPort11, not to one without qualifiers.
    EXPECT_EQ(qualifiersOf(cdbs(0xE0)[0]), kPort11);
    auto stored = sim_->vendorPage(0, 0x3E, 0x8E, kPort11);
    ASSERT_TRUE(stored.has_value());
    // User 2 at 768.
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{816, hex("03")}, {896, secret}, {944, ascii("user-two")}});

    // The log must show that the exchanges happened and contain a run of 256 asterisks, but none
    // of the hex of the secret read, the secret written or the served user name.
    const std::string log = svplog();
    EXPECT_NE(log.find("recv"), std::string::npos) << "the dialogues are traced";
    EXPECT_NE(log.find(std::string(256, '*')), std::string::npos) << "page data masked";
    EXPECT_EQ(log.find("C0F4BBE4A76D298D"), std::string::npos) << "secret read";
    EXPECT_EQ(log.find("3C3C3C3C3C3C3C3C"), std::string::npos) << "secret written";
    EXPECT_EQ(log.find("757365722D6F6E65"), std::string::npos) << "nothing of the page shows";
}

}  // namespace
}  // namespace hostwire
