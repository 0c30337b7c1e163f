// Page 3E/83 end to end on a QV700: a registered host of a port read and
// written; a QV700 variant without a class gets no page (0x40000).
#include "pages/ModeParam3E83.h"

#include "brelmox/results.h"
#include "tests/pagewire/HostPageWire.h"

using pagetest::ascii;
using pagetest::hex;

namespace hostwire {
namespace {

constexpr int kSize = 43424;

class ModeParam3E83Wire : public HostPageWireTest {};

TEST_F(ModeParam3E83Wire, ReadsAndWritesARegisteredHost) {
    start("QV700");
    // Port (0, 1): table at 10,256; host 0 at 160 into it.
    const arraysim::Bytes served = pageBlock(0x83, kSize,
                                             {{10401, hex("01 00 01")},
                                              {10424, hex("50 06 0E 80 00 00 00 01")},
                                              {10432, ascii("host-a")},
                                              {10464, hex("01 03")}});
    sim_->setPage(0, 0x3E, 0x83, served);

    PageConverter reader(0x83);
    char wwn[17] = {};
    char nick[17] = {};
    int guard = 0, group = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E83>(page);
        guard = p->getSecurityAccessGuard(0, 1);
        group = p->getSecurityHgNo(0, 1, 0);
        int rc = p->getSecurityPort(0, 1, 0, wwn);
        return rc != 0 ? rc : p->getSecurityNick(0, 1, 0, nick);
    };
    ASSERT_EQ(read(reader, kQV700Revision, 0), 0);
    EXPECT_EQ(guard, 1);
    EXPECT_EQ(group, 3);
    // The eight WWN bytes come back as 16 upper-case hex digits, so wwn needs 17 bytes for the
    // terminator.
    EXPECT_STREQ(wwn, "50060E8000000001");
    EXPECT_STREQ(nick, "host-a");

    PageConverter writer(0x83);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E83>(page);
        // The count goes from 1 to 2 first, so that host 1 becomes a registered entry before its
        // fields are filled.
        int rc = p->setSecurityRegistedHostCount(0, 1, 2);
        rc = rc != 0 ? rc : p->setSecurityPort(0, 1, 1, "50060E8000000002");
        // The nickname is exactly 16 characters, the most nick[17] can hold with a terminator.
        rc = rc != 0 ? rc : p->setSecurityNick(0, 1, 1, "host-b-full-16ch");
        rc = rc != 0 ? rc : p->setSecurityHgValid(0, 1, 1, 1);
        return rc != 0 ? rc : p->setSecurityHgNo(0, 1, 1, 9);
    };
    ASSERT_EQ(write(writer, kQV700Revision, 0), 0);
    auto stored = sim_->page(0, 0x3E, 0x83);
    ASSERT_TRUE(stored.has_value());
    // Host 1 at 10,256 + 80.
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{10401, hex("02")},
                       {10504, hex("50 06 0E 80 00 00 00 02")},
                       {10512, ascii("host-b-full-16ch")},
                       {10544, hex("01 09")}});
}

TEST_F(ModeParam3E83Wire, AVariantWithoutClassGetsNoPage) {
    start("QV700");
    sim_->setPage(0, 0x3E, 0x83, pageBlock(0x83, kSize, {}));
    PageConverter reader(0x83);
    bool called = false;
    reader.onRead = [&](ModeParam *) {
        called = true;
        return 0;
    };
    EXPECT_EQ(read(reader, kQV700Revision, 3), QV_ERR_INTERFACE);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace hostwire
