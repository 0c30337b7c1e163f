// Page 3E/16 end to end: the large QV700 LU lists (65,552 and 131,088 body
// bytes) come through the vendor read in 32-bit framing, the QV600 list in
// one MODE SENSE(10), and a QV600H large-table reply of the same layout
// (subpage 86, 2,048 entries) through the split read of the large subpages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/param/PageDispatch.h"
#include "pages/ModeParam3E16.h"
#include "tests/pagewire/Subpages16To29Wire.h"

using pagetest::body;
using pagetest::hex;

namespace {

class ModeParam3E16Wire : public wire1629::Wire1629Test {};

// A QV700 LU list of `entries` entries: LU 0 and the last entry filled in.
std::vector<unsigned char> qv700List(int entries) {
    const int last = 16 + 32 * (entries - 1);
    return body(16 + 32 * entries, {{0, hex("3E FF FF 16")},
                                    {16, hex("00 00 11 00 01 05 45 01 00 00 40 00 00 10")},
                                    {36, hex("01 02 01 00 03 00 04 05")},
                                    // The last entry: LU number, controllers 0/1, group 7,
                                    // capacity 0x00123456, pair partition 6 (E + 27).
                                    {last,
                                     {static_cast<unsigned char>((entries - 1) >> 8),
                                      static_cast<unsigned char>(entries - 1), 0x01, 0x00, 0x07}},
                                    {last + 8, hex("00 12 34 56")},
                                    {last + 27, hex("06")}});
}

TEST_F(ModeParam3E16Wire, QV700ListsComeInThirtyTwoBitFraming) {
    struct Case {
        const char *model;
        int entries;
        const std::type_info &type;
    } cases[] = {
        {"QV700", 2048, typeid(ModeParam3E16QV700)},
        {"QV700H", 4096, typeid(ModeParam3E16QV700H)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        startUnit(c.model);
        sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        storePage(qv700List(c.entries));
        const int bodySize = 16 + 32 * c.entries;
        ASSERT_EQ(read(0x16,
                       [&](ModeParam &page) {
                           ASSERT_EQ(pagetest::dynType(page), c.type);
                           auto &list = dynamic_cast<ModeParam3E16 &>(page);
                           EXPECT_EQ(list.getSize(), bodySize);
                           EXPECT_EQ(list.getBytes()->getLength(), 16 + bodySize);
                           EXPECT_EQ(list.getLuNumber(0), 0);
                           EXPECT_EQ(list.getCurrentController(0), 1);
                           EXPECT_EQ(list.getLuValidStatus(0), 5);
                           EXPECT_EQ(list.getQuickFormatStatus(0), 0x40);
                           EXPECT_EQ(list.getStagingSize(0), 0x10);
                           EXPECT_EQ(list.getLUType(0), 1);
                           EXPECT_EQ(list.getUseCachePartNo(0), 2);
                           EXPECT_EQ(list.getStripeSize(0), 0x100);
                           EXPECT_EQ(list.getLUUseType(0), 3);
                           EXPECT_EQ(list.getCurrentPartition(0), 4);
                           EXPECT_EQ(list.getPairPartition(0), 5);
                           const int last = c.entries - 1;
                           EXPECT_EQ(list.getLuNumber(last), last);
                           EXPECT_EQ(list.getDefaultController(last), 1);
                           EXPECT_EQ(list.getCurrentController(last), 0);
                           EXPECT_EQ(list.getLuCondition(last), 0);
                           EXPECT_EQ(list.getRgNumber(last), 7);
                           EXPECT_EQ(list.getLuCapacity(last), 0x123456);
                           EXPECT_EQ(list.getPairPartition(last), 6);
                           EXPECT_EQ(list.getLuNumber(c.entries), -1);
                       }),
                  0);
        // One vendor read; every length field of the data phase in the 32-bit form.
        auto reads = commands(0, 0xE1);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].cdb[3], 0x16);
        EXPECT_EQ(reads[0].dataIn.size(), static_cast<size_t>(16 + bodySize));
        int dataFrames = 0;
        for (const arraysim::Frame &f : reads[0].frames) {
            if (!f.fromHost && (f.code == 0x25 || f.code == 0x29)) {
                EXPECT_EQ(f.headerSize, 6u);
                ++dataFrames;
            }
        }
        EXPECT_GE(dataFrames, 2);
        expectNoViolations();
    }
}

TEST_F(ModeParam3E16Wire, WithoutThirtyTwoBitFramingTheListIsRefusedAsShort) {
    // A controller that keeps 16-bit framing cannot announce the 65,568 bytes:
    // the reply is cut and the page fails the size check.
    startUnit("QV700");
    storePage(qv700List(2048));
    EXPECT_EQ(read(0x16, nullptr), 0x40000);
    EXPECT_NE(svplog().find("ModeSense(3E_16H): "), std::string::npos);
    EXPECT_NE(svplog().find("/65568 byte received(frame size is incorrect)"), std::string::npos);
}

TEST_F(ModeParam3E16Wire, QV600ListInOneModeSense) {
    startUnit("QV600");
    storePage(body(16400, {{0, hex("3E 40 0D 16")},
                           {8, hex("00 03 01 FF")},
                           {16368, hex("01 FF 10 12 03 05 81 00 00 00 10 00 00 20")},
                           {16388, hex("00 07")}}));
    ASSERT_EQ(read(0x16,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E16QV600));
                       auto &list = dynamic_cast<ModeParam3E16 &>(page);
                       EXPECT_EQ(list.getDefinedLuCount(), 3);
                       EXPECT_EQ(list.getLastDefinedLuNumber(), 511);
                       EXPECT_EQ(list.getLuNumber(511), 511);
                       EXPECT_EQ(list.getCurrentController(511), 1);
                       EXPECT_EQ(list.getLuCondition(511), 2);
                       EXPECT_EQ(list.getQuickFormatStatus(511), 0x80);
                       EXPECT_EQ(list.getLuValidStatus(511), 1);
                       EXPECT_EQ(list.getLuCapacity(511), 0x1000);
                       EXPECT_EQ(list.getLUTypeSubCode(511), 7);
                   }),
              0);
    auto reads = commands(0, 0x5A);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].dataIn.size(), 16416u);
    expectNoViolations();
}

// The QV600H large-table form of the LU list (subpage 86, the same layout with
// 2,048 entries) announces its length at body bytes 4-7 and is read in pieces;
// the QV600 getters reach its last entry. The family of subpage 86 is built
// elsewhere: the test names the QV600 class for it.
class ModeParam3E16Split : public wire1629::Wire1629Test {
  protected:
    void SetUp() override {
        pagedispatch::setExtraGroup2Row(
            0x3E, 0x86, [](Bytes *raw, char *rev, Unit *) -> ModeParam * {
                return ModeParam3E16QV600::createModeParam3E16QV600(raw, rev);
            });
    }
    void TearDown() override { pagedispatch::setExtraGroup2Row(0x3E, 0x86, nullptr); }
};

TEST_F(ModeParam3E16Split, QV600HLargeTableThroughSplitReads) {
    startUnit("QV600H", "SplitLength(Sense)=16384\n");
    arraysim::ControllerConfig cfg = sim_->config(0);
    cfg.grantBatch = false;
    sim_->configure(-1, cfg);
    // 65,552 body bytes: 65,544 follow body byte 7.
    storePage(body(65552, {{0, hex("3E FF FF 86 00 01 00 08")},
                           {16, hex("00 00 10")},
                           {16 + 32 * 1000, hex("03 E8 01 31 02")},
                           {65520, hex("07 FF 11 00 09")},
                           {65540, hex("01 02")}}));
    ASSERT_EQ(read(0x86,
                   [](ModeParam &page) {
                       ASSERT_EQ(pagetest::dynType(page), typeid(ModeParam3E16QV600));
                       auto &list = dynamic_cast<ModeParam3E16 &>(page);
                       EXPECT_EQ(list.getBytes()->getLength(), 65568);
                       EXPECT_EQ(list.getCurrentController(0), 1);
                       EXPECT_EQ(list.getLuNumber(1000), 1000);
                       EXPECT_EQ(list.getParityCorrectStatus(1000), 3);
                       EXPECT_EQ(list.getLuCondition(1000), 1);
                       EXPECT_EQ(list.getLuNumber(2047), 2047);
                       EXPECT_EQ(list.getCurrentController(2047), 1);
                       EXPECT_EQ(list.getDefaultController(2047), 1);
                       EXPECT_EQ(list.getRgNumber(2047), 9);
                       EXPECT_EQ(list.getLUType(2047), 1);
                       EXPECT_EQ(list.getLUTypeSubCode(2047), 2);
                       EXPECT_EQ(list.getLuNumber(2048), -1);
                   }),
              0);
    // The first read and pieces 1 to 4 of 16,384 bytes ((65,568 - 1) / 16,384 = 4).
    auto reads = commands(0, 0x5A);
    ASSERT_EQ(reads.size(), 5u);
    size_t total = 0;
    for (size_t n = 0; n < reads.size(); ++n) {
        EXPECT_EQ(reads[n].cdb[3], 0x86);
        EXPECT_EQ(reads[n].cdb[6], n);  // the piece number
        total += reads[n].dataIn.size();
    }
    EXPECT_EQ(total, 65568u);
    expectNoViolations();
}

}  // namespace
