// Page 3E/88 read from a QV600H array in split pieces, then written back with
// one prefetch start changed through the 3E/3A QV600 setters.
#include "pages/ModeParam3E88.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

class ModeParam3E88Wire : public volwire::VolumeWireTest {};

TEST_F(ModeParam3E88Wire, ReadInSplitPiecesThenWrite) {
    start("QV600H", 1, "0669/A", /*pieces=*/true);
    const arraysim::Bytes body =
        volwire::longBody(0x88, 65584, {{16, hex("01 02")}, {80, hex("07")}, {65552, hex("09")}});
    store(0x88, body);
    arraysim::Bytes joined;
    std::vector<int> got;
    volwire::OnePage reader(0x88, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E3AQV600>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        got = {p->getDirSweep(), p->getDirSweepStop(), p->getPreStart(1), p->getPreStart(2047)};
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&reader, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(got, (std::vector<int>{1, 2, 7, 9}));

    volwire::OnePage writer(0x88, nullptr, [](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E3AQV600>(page);
        return p == nullptr ? -1 : p->setPreStart(2047, 0x21);
    });
    expectWrite(writer, 0x88, {{65552, hex("21")}});
}

}  // namespace
