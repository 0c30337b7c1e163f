// Page 3E/87 read from a QV600H array in split pieces and read with the
// getters of the 3E/38 QV600 class.
#include "pages/ModeParam3E87.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E87Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E87Wire, ReadInSplitPieces) {
    start("QV600H", 1, "0669/A", /*pieces=*/true);
    const arraysim::Bytes body = volwire::longBody(
        0x87, 65552, {{8, hex("02 00 4B 00 00 00 0E 10")}, {65520, hex("01 04 00 64")}});
    store(0x87, body);
    arraysim::Bytes joined;
    std::vector<int> got;
    volwire::OnePage conv(0x87, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E38QV600>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        got = {p->getTotalPercent(), p->getRestTime(), p->getEntry(2047), p->getFormatStatus(2047),
               p->getFormatPercent(2047)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(got, (std::vector<int>{0x4B, 3600, 1, 4, 100}));
    EXPECT_EQ(reads(0x87).size(), 3u);
}

}  // namespace
