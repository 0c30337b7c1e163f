// Pages 3E/28 and 3E/29 end to end on a RE500: the system target IDs read and
// written; the wizard's target IDs edited and written with the checksum the
// array verifies; a controller page of subpage 2A read as the 3E/29 class.
#include <gtest/gtest.h>

#include <vector>

#include "pages/ModeParam3E28.h"
#include "pages/ModeParam3E29.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::body;
using pagetest::hex;

namespace {

class TargetIdWire : public wire1629::Wire1629Test {};

TEST_F(TargetIdWire, SystemTargetIdsReadAndWritten) {
    startUnit("RE500");
    const std::vector<unsigned char> before =
        body(8208, {{0, hex("3E 20 0D 28 00 00 00 02 05")}, {8199, hex("7F")}});
    storePage(before);
    ASSERT_EQ(write(0x28,
                    [](ModeParam &page) {
                        ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E28));
                        auto &t = dynamic_cast<ModeParam3E28 &>(page);
                        EXPECT_EQ(t.getLUMappingInfo(0, 0, 0, 0), 5);
                        EXPECT_EQ(t.getLUMappingInfo(1, 1, 15, 127), 0x7F);
                        EXPECT_EQ(t.getLUMapping(0), 1);
                        EXPECT_EQ(t.setLUMappingInfo(1, 1, 2, 3, 0x20), 0);
                        EXPECT_EQ(t.setLUMapping(1, 1), 0);
                        EXPECT_EQ(t.setCtrlMode(2), 0);
                        EXPECT_EQ(t.setFDBackup(0x80), 0);
                    }),
              0);
    expectStored(0x28, before, {{6, hex("80 07")}, {8 + 6144 + 256 + 3, hex("20")}});
    expectNoViolations();
}

// The checksum the array checks: enable bit 5 of byte 7, the word at 4,544
// over bytes 8 to 4,543.
void checkSums(arraysim::Array &sim) {
    arraysim::ControllerConfig cfg = sim.config(0);
    arraysim::ControllerConfig::ChecksumRule rule;
    rule.page = 0x3E;
    rule.subpage = 0x29;
    rule.flagByte = 7;
    rule.at = 4544;
    rule.start = 8;
    rule.count = 4536;
    cfg.checksumRules.push_back(rule);
    sim.configure(-1, cfg);
}

TEST_F(TargetIdWire, WizardTargetIdsWrittenWithTheirChecksum) {
    startUnit("RE500");
    checkSums(*sim_);
    // As received: no checksum (a received page is not verified).
    const std::vector<unsigned char> before = body(4548, {{0, hex("3E 11 C1 29 00 00 00 00 40")},
                                                          {24, hex("80")},
                                                          {36, hex("00 01")},
                                                          {119, hex("3F")},
                                                          {4544, hex("12 34")}});
    storePage(before);
    ASSERT_EQ(write(0x29,
                    [](ModeParam &page) {
                        ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E29));
                        auto &t = dynamic_cast<ModeParam3E29 &>(page);
                        EXPECT_EQ(t.getConfig(), 0x40);
                        EXPECT_EQ(t.getPortTL(0, 0, 63), 0x3F);
                        EXPECT_EQ(t.setPortTL(1, 15, 127, 0x11), 0);
                        EXPECT_EQ(t.setLUN(1, 3, 0x22), 0);
                        EXPECT_EQ(t.setTIDBitmap(1, 0x0008), 0);
                        EXPECT_EQ(t.setCheckOnly(1), 0);
                    }),
              0);
    const std::vector<unsigned char> stored = storedBody(0x29);
    ASSERT_EQ(stored.size(), 4548u);
    const int sum = arraysim::pageChecksum(arraysim::Bytes(stored.begin(), stored.end()), 8, 4536);
    ASSERT_GE(sum, 0);
    expectStored(0x29, before,
                 {{7, hex("60")},  // check only and checksum enable
                  {1092, hex("00 08")},
                  {1099, hex("22")},
                  {4215, hex("11")},
                  {4544, {static_cast<unsigned char>(sum >> 8), static_cast<unsigned char>(sum)}}});
    expectNoViolations();  // the array accepted the checksum

    // Read back: the page as written.
    ASSERT_EQ(read(0x29,
                   [](ModeParam &page) {
                       auto &t = dynamic_cast<ModeParam3E29 &>(page);
                       EXPECT_EQ(t.isCheckSum(), 3);  // bits 6 and 5
                       EXPECT_EQ(t.getPortTL(1, 15, 127), 0x11);
                   }),
              0);
}

TEST_F(TargetIdWire, ControllerPageOfSubpage2A) {
    startUnit("RE500");
    storePage(body(4548, {{0, hex("3E 11 C1 2A")}, {1080, hex("80")}}));
    ASSERT_EQ(read(0x2A,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E29));
                       EXPECT_EQ(dynamic_cast<ModeParam3E29 &>(page).getPortConfig(1), 0x80);
                   }),
              0);
}

}  // namespace
