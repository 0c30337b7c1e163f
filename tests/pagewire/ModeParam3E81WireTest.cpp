// Page 3E/81 end to end on a QV600 without batch transfers, so that the page
// comes and goes in split pieces: a host's WWN and 16-character nickname are
// read and written.
#include "pages/ModeParam3E81.h"

#include "tests/pagewire/HostPageWire.h"

using pagetest::ascii;
using pagetest::hex;

namespace hostwire {
namespace {

constexpr int kSize = 65616;
constexpr char kRevision[] = "065C/M";  // 16-character nicknames

class ModeParam3E81Wire : public HostPageWireTest {};

TEST_F(ModeParam3E81Wire, ReadsAndWritesAHostOfAPort) {
    start("QV600", "BatchTransMode(ModeSelSns)=0\n");
    // Port (1, 1): table at 3 x 16,400; host 127 at 128 x 127 into it.
    const arraysim::Bytes served = pageBlock(0x81, kSize,
                                             {{49216, hex("01 01 00 01")},
                                              {65488, hex("20 00 00 00 C9 A1 B2 C3")},
                                              {65568, ascii("LASTHOST")},
                                              {65576, hex("01 04")},
                                              {65584, ascii("-NICK")}},
                                             true);
    sim_->setPage(0, 0x3E, 0x81, served);

    PageConverter reader(0x81);
    char wwn[17] = {};
    char nick[17] = {};
    int count = 0, group = 0;
    reader.onRead = [&](ModeParam *page) {
        auto *p = as<ModeParam3E81>(page);
        count = p->getPermissionCount(1, 1);
        group = p->getHGNumber(1, 1, 127);
        int rc = p->getNodeName(1, 1, 127, wwn);
        return rc != 0 ? rc : p->getWWName(1, 1, 127, nick);
    };
    ASSERT_EQ(read(reader, kRevision, 0), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(group, 4);
    EXPECT_STREQ(wwn, "20000000C9A1B2C3");
    EXPECT_STREQ(nick, "LASTHOST-NICK");
    EXPECT_GT(cdbs(0x5A).size(), 1u) << "read in pieces";

    PageConverter writer(0x81);
    writer.onWrite = [](ModeParam *page) {
        auto *p = as<ModeParam3E81>(page);
        int rc = p->setPortName(1, 1, 127, "21000000c9a1b2c4");
        return rc != 0 ? rc : p->setWWName(1, 1, 127, "ABCDEFGHIJKLMNOP");
    };
    ASSERT_EQ(write(writer, kRevision, 0), 0);
    EXPECT_GT(cdbs(0x55).size(), 1u) << "written in pieces";
    auto stored = sim_->page(0, 0x3E, 0x81);
    ASSERT_TRUE(stored.has_value());
    expectBodyChanged(bodyOf(served), bodyOf(*stored),
                      {{65496, hex("21 00 00 00 C9 A1 B2 C4")},
                       {65568, ascii("ABCDEFGH")},
                       {65584, ascii("IJKLMNOP")}});
}

}  // namespace
}  // namespace hostwire
