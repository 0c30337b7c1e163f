// Page 3E/39 against the simulated array: the online system parameters read
// and written on QV600 and QV700, whose option words lie apart.
#include "pages/ModeParam3E39.h"

#include "tests/pagewire/SubpageWire.h"

using pagetest::ascii;
using pagetest::hex;
using pagewire::body3E;

namespace {

class ModeParam3E39Wire : public pagewire::SubpageWireTest {};

// One body for both models: the QV600 option words at 6 and 8, the QV700 option word at 52, the
// title at 19 and QV600 port 1 at 1036.
std::vector<unsigned char> parameters() {
    return body3E(0x39, 1544,
                  {
                      {6, hex("08 00 12 00")},
                      {19, ascii("Web")},
                      {52, hex("00 01")},
                      {1036, hex("1F 90")},
                  });
}

TEST_F(ModeParam3E39Wire, QV600ReadAndWrite) {
    start("QV600", "0652/B", 0x39, parameters());
    EXPECT_EQ(read<ModeParam3E39QV600>([](ModeParam3E39QV600 &p) {
                  EXPECT_EQ(typeid(p), typeid(ModeParam3E39QV600));
                  // Read from 08 00 and 12 00 at bytes 6 to 9; the QV700 reads its option word
                  // from 52 instead.
                  EXPECT_EQ(p.getOptionCommon(), 0x0800);
                  EXPECT_EQ(p.getEOptionCommon(), 0x1200);
                  // 0x1F90 = 8,080. Port entries are 512 bytes apart, port 0 at 524.
                  EXPECT_EQ(p.getPORTNum(1), 8080);
              }),
              0);
    EXPECT_EQ(write<ModeParam3E39>([](ModeParam3E39 &p) {
                  // The return codes are OR'd: 0 only if all three setters succeed.
                  return p.setOptionCommon(0) | p.setWebTitle("Array") | p.setPORTNum(0, 2000);
              }),
              0);
    // Option word cleared to 00 00, Array written over Web at 19, and 2,000 = 0x07D0 at 524.
    pagewire::expectChanged(parameters(), storedBody(),
                            {{6, hex("00 00")}, {19, ascii("Array")}, {524, hex("07 D0")}});
}

TEST_F(ModeParam3E39Wire, QV700ReadAndWrite) {
    start("QV700", "0712/A01", 0x39, parameters());
    EXPECT_EQ(read<ModeParam3E39QV700>([](ModeParam3E39QV700 &p) {
                  EXPECT_EQ(p.getOptionCommon(), 0x0001);
                  char title[33];
                  EXPECT_EQ(p.getWebTitle(title), 0);
                  EXPECT_STREQ(title, "Web");
              }),
              0);
    EXPECT_EQ(write<ModeParam3E39>([](ModeParam3E39 &p) {
                  return p.setOptionCommon(0x0800) | p.setDebugMode(0x80);
              }),
              0);
    // Debug mode 0x80 at 17 and option word 0x0800 at 52. Bytes 6 and 7 keep 08 00, so the QV700
    // write leaves the QV600 option word alone.
    pagewire::expectChanged(parameters(), storedBody(), {{17, hex("80")}, {52, hex("08 00")}});
}

}  // namespace
