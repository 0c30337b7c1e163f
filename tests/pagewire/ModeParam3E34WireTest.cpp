// Page 3E/34 against the simulated array: the unit identifier read and its
// name mode and front part written, on QV600 and QV700.
#include "pages/ModeParam3E34.h"

#include "tests/pagewire/SubpageWire.h"

using pagetest::ascii;
using pagetest::hex;
using pagewire::body3E;

namespace {

// Gives this page's tests their own suite name on top of SubpageWireTest.
class ModeParam3E34Wire : public pagewire::SubpageWireTest {};

// Built fresh on each call, so the change checks compare against an untouched copy. Equipment ID
// at 16, controller 0's name-mode byte 0xF1 at 48, and its name at 49: eight front characters
// FRONT000, then the rear R0.
std::vector<unsigned char> identifier() {
    return body3E(0x34, 112, {{16, ascii("EQ01")}, {48, hex("F1")}, {49, ascii("FRONT000R0")}});
}

TEST_F(ModeParam3E34Wire, QV600ReadAndWrite) {
    start("QV600", "0652/B", 0x34, identifier());
    EXPECT_EQ(read<ModeParam3E34QV600>([](ModeParam3E34QV600 &p) {
                  EXPECT_EQ(typeid(p), typeid(ModeParam3E34QV600));
                  char text[9];
                  EXPECT_EQ(p.getEquipmentID(text), 0);
                  EXPECT_STREQ(text, "EQ01");
                  // The write below of mode 0 turns 0xF1 into 0xF0, so the mode lives in the low
                  // bits and the high bits are kept.
                  EXPECT_EQ(p.getCtlNameMode(0), 1);
                  EXPECT_EQ(p.getCtlNameRear(0, text), 0);
                  EXPECT_STREQ(text, "R0");
              }),
              0);
    EXPECT_EQ(write<ModeParam3E34>([](ModeParam3E34 &p) {
                  // The return codes are OR'd, so the result is 0 only if every setter returned 0.
                  return p.setEquipmentID("EQ2") | p.setCtlNameMode(0, 0) |
                         p.setCtlNameFront(1, "CTL1");
              }),
              0);
    // EQ2 fills four bytes, its trailing zero clearing the 1 of EQ01; controller 1's front name
    // lies 32 bytes past controller 0's, at 81.
    pagewire::expectChanged(identifier(), storedBody(),
                            {{16, hex("45 51 32 00")}, {48, hex("F0")}, {81, ascii("CTL1")}});
}

TEST_F(ModeParam3E34Wire, QV700ReadAndWrite) {
    start("QV700", "0712/A01", 0x34, identifier());
    EXPECT_EQ(read<ModeParam3E34QV700>([](ModeParam3E34QV700 &p) {
                  char text[9];
                  EXPECT_EQ(p.getCtlNameFront(0, text), 0);
                  EXPECT_STREQ(text, "FRONT000");
              }),
              0);
    EXPECT_EQ(write<ModeParam3E34>([](ModeParam3E34 &p) { return p.setCtlNameFront(0, "F"); }), 0);
    // F is padded with zeros over all eight front bytes, 49 to 56, while the rear R0 at 57 stays.
    pagewire::expectChanged(identifier(), storedBody(), {{49, hex("46 00 00 00 00 00 00 00")}});
}

}  // namespace
