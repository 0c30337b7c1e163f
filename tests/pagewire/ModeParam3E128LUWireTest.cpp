// The 128-LU mode subpages 3E/2B, 3E/2E, 3E/2F, 3E/30, 3E/31 and 3E/32
// against a simulated RE500 array running a 128-LU revision ("3..."): each
// read at its last entry, and the fibre information written back.
#include "pages/ModeParam3E2B.h"
#include "pages/ModeParam3E2E.h"
#include "pages/ModeParam3E2F.h"
#include "pages/ModeParam3E30.h"
#include "pages/ModeParam3E31.h"
#include "pages/ModeParam3E32.h"
#include "tests/pagewire/SubpageWire.h"

using pagetest::hex;
using pagewire::body3E;

namespace {

// The model name handed to every `start` call in this fixture; the simulated array answers as this
// model.
constexpr const char *kModel = "RE500";
// A revision string that `Unit::is128LUMode` must accept. With it, each subpage below has 128
// entries, and the last one, LU 127, sits at the very end of the body.
constexpr const char *k128LU = "3510/A";

class ModeParam3E128LUWire : public pagewire::SubpageWireTest {
  protected:
    // Checked in `SetUp`, so a revision that is not classified as 128-LU stops each test before
    // any page is read. A failure here points at the revision check, not at a page layout.
    void SetUp() override { ASSERT_TRUE(Unit::is128LUMode(k128LU)); }
};

TEST_F(ModeParam3E128LUWire, FormatStatusRead) {
    // With 20-byte entries starting at body byte 8, LU 127 starts at 8 + 20 × 127 = 2548, and the
    // body ends at 8 + 20 × 128 = 2568. The sense data starts 4 bytes into the entry, so `ssb[12]`
    // is entry byte 16, which holds 0x25.
    start(kModel, k128LU, 0x2B,
          body3E(0x2B, 2568,
                 {{2548, hex("7F 00 00 64 70 00 05 00 00 00 00 0A 00 00 00 00 25 00 00 00")}}));
    // `read` returns 0 only when the page was sensed and built. The lambda's expectations run
    // against that page.
    EXPECT_EQ(read<ModeParam3E2B>([](ModeParam3E2B &p) {
                  EXPECT_EQ(p.getFormatStatus(127), 0x7F);
                  EXPECT_EQ(p.getFormatPercent(127), 100);
                  unsigned char ssb[16];
                  p.getSSB(127, ssb);
                  EXPECT_EQ(ssb[0], 0x70);
                  EXPECT_EQ(ssb[12], 0x25);
              }),
              0);
}

TEST_F(ModeParam3E128LUWire, FibreInformationReadAndWritten) {
    // Three separated regions are seeded, so the write below can show that each setter touches
    // only its own bytes.
    const auto body = body3E(0x2E, 20848,
                             {
                                 {40, hex("50 06 0E 80 10 00 00 01")},
                                 {20640, hex("20 00 00 00 C9 12 34 56")},
                                 {20808, hex("0F A3")},
                             });
    start(kModel, k128LU, 0x2E, body);
    EXPECT_EQ(read<ModeParam3E2E>([](ModeParam3E2E &p) {
                  char text[17];
                  // The 8 bytes at offset 40 come back as 16 uppercase hex digits. `text[17]`
                  // leaves room for the terminator.
                  EXPECT_EQ(p.getPortName(0, 1, text), 0);
                  EXPECT_STREQ(text, "50060E8010000001");
                  EXPECT_EQ(p.getSecurityNode(1, 1, 127, text), 0);
                  EXPECT_STREQ(text, "20000000C9123456");
                  EXPECT_EQ(p.getProductNumber(text), 0);
                  EXPECT_STREQ(text, "0FA3");
              }),
              0);
    // The setters' results are OR-ed, so the lambda returns 0 only if every setter returned 0.
    EXPECT_EQ(write<ModeParam3E2E>([](ModeParam3E2E &p) {
                  return p.setPortName(0, 1, "1122334455667788") |
                         p.setSecurityCheckLevel(1, 0, 2) |
                         p.setSecurityPortAddress(1, 1, 127, "0A0B0C");
              }),
              0);
    // Every other byte of the stored body must equal the original. The port address for (1, 1,
    // 127) lands 17 bytes past the security node of the same triple (20657 − 20640).
    pagewire::expectChanged(body, storedBody(),
                            {
                                {40, hex("11 22 33 44 55 66 77 88")},
                                {10410, hex("02")},
                                {20657, hex("0A 0B 0C")},
                            });
}

TEST_F(ModeParam3E128LUWire, LuListRead) {
    // Entries of 128 bytes from body byte 16 put LU 127 at 16 + 128 × 127 = 16272, and the body is
    // 16 + 128 × 128 = 16400. The capacity 0x00010000 is read big-endian from entry bytes 8–11,
    // and the staging size 0x0200 from bytes 12–13.
    start(kModel, k128LU, 0x2F,
          body3E(0x2F, 16400,
                 {{8, hex("01 7F")}, {16272, hex("7F 31 21 04 05 01 7F 00 00 01 00 00 02 00")}}));
    EXPECT_EQ(read<ModeParam3E2F>([](ModeParam3E2F &p) {
                  EXPECT_EQ(p.getDefinedLuCount(), 1);
                  EXPECT_EQ(p.getLastDefinedLuNumber(), 127);
                  EXPECT_EQ(p.getCurrentController(127), 3);
                  EXPECT_EQ(p.getDefaultController(127), 1);
                  EXPECT_EQ(p.getLuCondition(127), 1);
                  EXPECT_EQ(p.getLuCapacity(127), 0x00010000);
                  EXPECT_EQ(p.getStagingSize(127), 0x0200);
              }),
              0);
}

TEST_F(ModeParam3E128LUWire, PinnedDataRead) {
    // The 8-byte entries begin at byte 16: 16 + 8 × 127 = 1032, and the body is 16 + 8 × 128 =
    // 1040. The pin info 0x1000 comes from entry bytes 4–7.
    start(kModel, k128LU, 0x30, body3E(0x30, 1040, {{1032, hex("02 00 00 00 00 00 10 00")}}));
    EXPECT_EQ(read<ModeParam3E30>([](ModeParam3E30 &p) {
                  EXPECT_EQ(p.getLuDefinedStatus(127), 2);
                  EXPECT_EQ(p.getPinInfo(127), 0x1000);
              }),
              0);
}

TEST_F(ModeParam3E128LUWire, PairCouplingRead) {
    // The 16-byte entries begin at byte 8: 8 + 16 × 127 = 2040, and the body is 8 + 16 × 128 =
    // 2056.
    start(kModel, k128LU, 0x31, body3E(0x31, 2056, {{2040, hex("01 00 05")}}));
    EXPECT_EQ(read<ModeParam3E31>([](ModeParam3E31 &p) {
                  EXPECT_EQ(p.getPairInformation(127), 1);
                  EXPECT_EQ(p.getPairAttribute(127), 0);
                  EXPECT_EQ(p.getPairLU(127), 5);
              }),
              0);
}

TEST_F(ModeParam3E128LUWire, UnifiedLusRead) {
    start(kModel, k128LU, 0x32,
          body3E(0x32, 20496,
                 {{20336, hex("01 00 00 00 00 00 00 00 00 00 20 00")},
                  {20356, hex("02 00 00 00 7F 7E")}}));
    EXPECT_EQ(read<ModeParam3E32>([](ModeParam3E32 &p) {
                  EXPECT_EQ(p.getLuUniteInfo(127), 1);
                  EXPECT_EQ(p.getLuSize(127), 0x2000);
                  EXPECT_EQ(p.getChildLuCount(127), 2);
                  // Child index 0 holds 0x7F, LU 127 itself, so index 1 is the first other LU.
                  EXPECT_EQ(p.getChildLuNumber(127, 1), 0x7E);
              }),
              0);
}

}  // namespace
