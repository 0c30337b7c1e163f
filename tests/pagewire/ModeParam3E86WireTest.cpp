// Page 3E/86 read from a QV600H array in split pieces and read with the
// getters of the 3E/16 QV600 class.
#include "pages/ModeParam3E86.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E86Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E86Wire, ReadInSplitPieces) {
    start("QV600H", 1, "0669/A", /*pieces=*/true);
    const arraysim::Bytes body =
        volwire::longBody(0x86, 65552, {{8, hex("07 D0 07 FF")}, {65520, hex("07 FF 11 00 09")}});
    ASSERT_EQ(arraysim::toHex(arraysim::Bytes(body.begin() + 4, body.begin() + 8)),
              "00 01 00 08");  // 65,544 bytes follow byte 7
    store(0x86, body);
    arraysim::Bytes joined;
    std::vector<int> got;
    volwire::OnePage conv(0x86, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E16QV600>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        got = {p->getDefinedLuCount(), p->getLastDefinedLuNumber(), p->getLuNumber(2047),
               p->getRgNumber(2047)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(got, (std::vector<int>{2000, 2047, 2047, 9}));
    EXPECT_EQ(reads(0x86).size(), 3u);  // 65,568 bytes in pieces of 32,768
}

// A reply of the 3E/16 size (16,400 body bytes) for subpage 86 is refused.
TEST_F(ModeParam3E86Wire, ReplyOfThe512LuSizeIsRefused) {
    start("QV600H", 1, "0669/A", /*pieces=*/true);
    store(0x86, volwire::longBody(0x86, 16400, {}));
    bool read = false;
    volwire::OnePage conv(0x86, [&](ModeParam *) {
        read = true;
        return 0;
    });
    EXPECT_EQ(unit_->modeSense(&conv, -1), 0x40000);
    EXPECT_FALSE(read);
}

}  // namespace
