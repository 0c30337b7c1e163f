// Page 3E/8B read from a QV600 array in split pieces, and from a QV700S array.
#include "pages/ModeParam3E8B.h"

#include "tests/pagewire/VolumeWireSupport.h"

namespace {

using volwire::hex;

// Each test reads page 3E/8B from the simulator through the unit's mode sense and looks at single
// pair records, checked against the model's own page class.
class ModeParam3E8BWire : public volwire::VolumeWireTest {};

// Builds a page of `size` body bytes whose records are 40 bytes long from offset 56. Pair 1 gets
// status 3, the changed rate 0x4B, a 16-character serial and the LDEV text "00FF". The last
// record's status byte at `size` - 40 is set to 4. For example, 81,936 - 40 = 81,896 = 56 + 2,046
// x 40, which is pair 2,047.
arraysim::Bytes pairs(std::size_t size) {
    arraysim::Bytes serial =
        hex("30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46");  // "0123456789ABCDEF"
    return volwire::longBody(0x8B, size,
                             {
                                 {56, hex("03 02 4B")},
                                 {76, serial},
                                 {92, hex("30 30 46 46")},  // "00FF"
                                 {size - 40, hex("04")},
                             });
}

TEST_F(ModeParam3E8BWire, QV600ReadInSplitPieces) {
    start("QV600", 0, "0652/B", /*pieces=*/true);
    // 81,936 bytes hold the 2,047 records the QV600 getters reach, so pair 2,047 ends the page.
    const arraysim::Bytes body = pairs(81936);
    store(0x8B, body);
    arraysim::Bytes joined;
    volwire::OnePage conv(0x8B, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E8BQV600>(page);
        if (p == nullptr) {
            return -1;
        }
        joined = testsupport::wire::toSim(p->getBytes());
        // Sixteen characters of serial number and the terminator.
        char text[17];
        EXPECT_EQ(p->getRemoteSerialNo(1, text), 0);
        EXPECT_STREQ(text, "0123456789ABCDEF");
        EXPECT_EQ(p->getRemoteLDEVNo(1, text), 0);
        EXPECT_STREQ(text, "00FF");
        EXPECT_EQ(p->getChangedRate(1), 0x4B);
        EXPECT_EQ(p->getPairStatus(2047), 4);
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(joined, arraysim::modeReply10(body));
    EXPECT_EQ(reads(0x8B).size(), 3u);  // 81,952 bytes in pieces of 32,768
}

TEST_F(ModeParam3E8BWire, QV700SRead) {
    // Without the pieces flag, the page is served whole.
    start("QV700S", 2, "0712/A01");
    store(0x8B, pairs(20496));
    int last = 0;
    volwire::OnePage conv(0x8B, [&](ModeParam *page) {
        auto *p = volwire::as<ModeParam3E8BQV700S>(page);
        // -2 marks a page of another class, which no pair status can equal. 20,496 bytes put pair
        // 511 last.
        last = p != nullptr ? p->getPairStatus(511) : -2;
        return 0;
    });
    ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
    EXPECT_EQ(last, 4);
}

}  // namespace
