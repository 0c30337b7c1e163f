// Pages 3E/48 and 3E/49 against simulated QV600 and QV700 arrays: read
// through Unit::modeSense as their model's class, written back through
// Unit::modeSelect with every byte but the edited ones as sensed.
#include <gtest/gtest.h>

#include "pages/ModeParam3E48.h"
#include "pages/ModeParam3E49.h"
#include "tests/pagewire/SubpageWire.h"

namespace {

using pagetest::hex;

class ModeParam3E48To49Wire : public pagewire::SubpageWireTest {};

struct Model {
    const char *name;
    const char *revision;
    // This offset is added to every model-dependent field, while the unshifted bytes at 200 and 40
    // sit in the same place on both models and must come back unchanged.
    int shift;  // 0 QV600, 4 QV700
};
const Model kModels[] = {{"QV600", "065C/M", 0}, {"QV700", "0712/A01", 4}};

TEST_F(ModeParam3E48To49Wire, SataSettingsRoundTrip) {
    for (const Model &m : kModels) {
        SCOPED_TRACE(m.name);
        const int d = m.shift;
        // The 0x80 at 7+d sits beside the online-verify bit and the FE at 65+d beside the SMART
        // bit, so the writes below must change only bit 0 of each.
        const std::vector<unsigned char> before = pagewire::body3E(0x48, 256,
                                                                   {{4 + d, hex("01 03 05 80")},
                                                                    {36 + d, hex("00 B4")},
                                                                    {64 + d, hex("32 FE")},
                                                                    {200, hex("AB CD")}});
        start(m.name, m.revision, 0x48, before);
        ASSERT_EQ(read<ModeParam3E48>([](ModeParam3E48 &p) {
                      EXPECT_EQ(p.getSweepStopTime(), 5);
                      EXPECT_EQ(p.getUnload(), 1);
                      EXPECT_EQ(p.getOnlineVerify(), 0);
                      EXPECT_EQ(p.getDrvFlashTime(), 180);
                      EXPECT_EQ(p.getReassignThres(), 50);
                      EXPECT_EQ(p.getSmart(), 0);
                  }),
                  0);
        ASSERT_EQ(write<ModeParam3E48>([](ModeParam3E48 &p) {
                      int rc = p.setOnlineVerify(1);
                      // Each setter runs only if the one before returned 0, and the first failure
                      // code is what the callback returns.
                      rc = rc != 0 ? rc : p.setDrvFlashTime(300);
                      return rc != 0 ? rc : p.setSmart(1);
                  }),
                  0);
        // 300 is 0x012C, replacing 180 (0x00B4) at 36+d. Online verify and SMART set bit 0 of
        // bytes 7+d and 65+d, giving 0x81 and 0xFF.
        pagewire::expectChanged(before, storedBody(),
                                {{7 + d, hex("81")}, {36 + d, hex("01 2C")}, {65 + d, hex("FF")}});
    }
}

TEST_F(ModeParam3E48To49Wire, CollectCopyTimesRoundTrip) {
    for (const Model &m : kModels) {
        SCOPED_TRACE(m.name);
        const int at = 12 + m.shift;
        const std::vector<unsigned char> before =
            pagewire::body3E(0x49, 64, {{at, hex("03")}, {40, hex("5A")}});
        start(m.name, m.revision, 0x49, before);
        ASSERT_EQ(
            read<ModeParam3E49>([](ModeParam3E49 &p) { EXPECT_EQ(p.getCollectCopyTimes(), 3); }),
            0);
        ASSERT_EQ(write<ModeParam3E49>([](ModeParam3E49 &p) { return p.setCollectCopyTimes(10); }),
                  0);
        // 10 is written as 0x0A at 12+shift, and byte 40's 0x5A must come back untouched.
        pagewire::expectChanged(before, storedBody(), {{at, hex("0A")}});
    }
}

}  // namespace
