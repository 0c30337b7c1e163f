// Page F7, the statistics page: every accessor of DiagParamF7 at its position
// in each row of the offset table (VU350, ZI400, the later models, 128-LU
// mode) with the record sizes of its model, from one table; the LU record
// pages of RE500, the QV600 form, the requests, the class a reply becomes and
// a whole page joined from its three pieces.
#include "pages/DiagParamF7.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/pages/DiagParamTestData.h"
#include "tests/support/PageChecks.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::body;
using pagetest::dynType;
using pagetest::hex;

namespace {

// Area starts, per row (entry 18 is where the page ends).
const int kRows[4][19] = {
    {8, 32, 288, 1056, 1072, 1596, 1612, 1744, 1784, 2688, 2700, 2732, 2796, 2824, 2852, 2880, 0,
     2904, 3736},
    {8, 40, 1064, 4136, 4152, 4920, 4936, 5016, 5056, 6360, 6424, 6456, 6552, 6584, 6616, 6648, 0,
     6680, 7864},
    {16, 64, 76, 3136, 3152, 57024, 57040, 57072, 57120, 61920, 61952, 62000, 62048, 62080, 62112,
     62144, 62160, 63072, 67904},
    {16, 64, 76, 3136, 3152, 57024, 57040, 57072, 57120, 61920, 61952, 62000, 62048, 62080, 62112,
     62144, 62160, 66144, 70976},
};

// Record sizes and the place of the host SCSI reset count.
struct Sizes {
    // Byte sizes of the per-LU host command and command records and of the pdev, DMA and drive
    // records, plus the offset of the host SCSI reset count inside area 0.
    int hostCommand, command, pdev, dma, drive, reset;
};
// RE500 and its 128-LU mode; kOther serves VU350, ZI400, QV700 and a missing revision.
const Sizes kRE500 = {48, 48, 48, 16, 48, 4};
const Sizes kOther = {16, 48, 36, 12, 32, 2};

// name labels failures; row selects the kRows line the revision is expected to map to; sizes gives
// the record sizes.
struct Model {
    const char *name;
    const char *revision;
    int row;
    Sizes sizes;
};
// QV700 and the empty revision share row 2 with RE500 but keep the smaller record sizes.
const Model kModels[] = {
    {"VU350", "0310/A", 0, kOther},   {"ZI400", "0410/A", 1, kOther},
    {"RE500", "0510/A", 2, kRE500},   {"RE500 128-LU", "3510/A", 3, kRE500},
    {"QV700", "0712/A01", 2, kOther}, {"no revision", "", 2, kOther},
};

// How an accessor's index moves its position.
enum class Step { None, HostCommand, Command, Pdev, Dma, Drive, By16, By4, Reset };

// area indexes a kRows line; for Step::Reset rel is unused and the offset comes from Sizes.reset.
struct Accessor {
    const char *name;
    std::function<int(const DiagParamF7 &, int)> get;
    int area;
    int rel;    // place inside the area or record
    int width;  // 1, 2 or 4 bytes
    Step step;
};

// Expands to the name string and a lambda; (void)i keeps accessors without an index from warning
// about the unused parameter.
#define F7(call) \
#call, [](const DiagParamF7 &p, int i) { (void)i; return p.call; }

// Built once on first call and shared by every later lookup.
const std::vector<Accessor> &accessors() {
    static const std::vector<Accessor> all = {
        {F7(getPowerOnCount()), 0, 0, 2, Step::None},
        {F7(getH_SCSIResetCount()), 0, 0, 2, Step::Reset},
        {F7(getAccumulationTime()), 0, 8, 4, Step::None},
        {F7(getPowerOnTime()), 0, 12, 4, Step::None},
        {F7(getLUReadCount(i)), 1, 0, 4, Step::HostCommand},
        {F7(getLUWriteCount(i)), 1, 4, 4, Step::HostCommand},
        {F7(getCacheReadHitCount(i)), 2, 0, 4, Step::Command},
        {F7(getCacheWriteHitCount(i)), 2, 4, 4, Step::Command},
        {F7(getSequentialReadCount(i)), 2, 8, 4, Step::Command},
        {F7(getSequentialWriteCount(i)), 2, 12, 4, Step::Command},
        {F7(getPrefetchCount(i)), 2, 16, 4, Step::Command},
        {F7(getWriteThrowCount(i)), 2, 20, 4, Step::Command},
        {F7(getReassignBlockCount(i)), 2, 24, 4, Step::Command},
        {F7(getThresholdCount()), 3, 0, 4, Step::None},
        {F7(getDriveRestorationInterleave()), 5, 0, 2, Step::None},
        {F7(getDriveRestorationBackground()), 5, 2, 2, Step::None},
        {F7(getDriveRestorationSystemCopy()), 5, 4, 2, Step::None},
        {F7(getCacheBatteryCount()), 6, 0, 2, Step::None},
        {F7(getCacheThreshold()), 6, 2, 1, Step::None},
        {F7(getCacheErrorCount(i)), 6, 4, 2, Step::By4},
        {F7(getDriveErrorRetry()), 7, 0, 1, Step::None},
        {F7(getPdevHardRec(i)), 8, 0, 2, Step::Pdev},
        {F7(getPdevHardUnrec(i)), 8, 2, 2, Step::Pdev},
        {F7(getPdevMediaRec(i)), 8, 4, 2, Step::Pdev},
        {F7(getPdevMediaUnrec(i)), 8, 6, 2, Step::Pdev},
        {F7(getPdevRWRec(i)), 8, 8, 2, Step::Pdev},
        {F7(getPdevRWUnrec(i)), 8, 10, 2, Step::Pdev},
        {F7(getPdevDriveRec(i)), 8, 12, 2, Step::Pdev},
        {F7(getPdevDriveUnrec(i)), 8, 14, 2, Step::Pdev},
        {F7(getPdevCRHardRec(i)), 8, 16, 2, Step::Pdev},
        {F7(getPdevCRHardUnrec(i)), 8, 18, 2, Step::Pdev},
        {F7(getPdevSCSIRec(i)), 8, 20, 2, Step::Pdev},
        {F7(getPdevSCSIUnrec(i)), 8, 22, 2, Step::Pdev},
        {F7(getPdevOnlineCorrectableError(i)), 8, 24, 4, Step::Pdev},
        {F7(getPdevOnlineUncorrectableError(i)), 8, 28, 4, Step::Pdev},
        {F7(getPdevOnlineRestCount(i)), 8, 32, 4, Step::Pdev},
        {F7(getHSPCRetry(i)), 9, 0, 1, Step::By16},
        {F7(getHSPCThreshold(i)), 9, 6, 2, Step::By16},
        {F7(getHSPCCount(i)), 9, 10, 2, Step::By16},
        {F7(getDSPCRetry()), 10, 0, 1, Step::None},
        {F7(getDSPCThreshold()), 10, 6, 2, Step::None},
        {F7(getDSPCCount(i)), 10, 10, 2, Step::By4},
        {F7(getDMAErrorRetry()), 11, 0, 1, Step::None},
        {F7(getDMAPathRetry()), 11, 1, 1, Step::None},
        {F7(getDRRErrorRetry()), 11, 2, 1, Step::None},
        {F7(getDMAErrorCount(i)), 11, 16, 2, Step::Dma},
        {F7(getDMADRRErrorCount(i)), 11, 18, 2, Step::Dma},
        {F7(getDMABusErrorCount(i)), 11, 20, 2, Step::Dma},
        {F7(getDMALaErrorCount(i)), 11, 22, 2, Step::Dma},
        {F7(getHDMARetry()), 12, 0, 1, Step::None},
        {F7(getHDMAErrorCount()), 12, 16, 2, Step::None},
        {F7(getHDMABusErrorCount()), 12, 20, 2, Step::None},
        {F7(getHDMALaErrorCount()), 12, 22, 2, Step::None},
        {F7(getHontaiPCTLErrorCount()), 13, 8, 2, Step::None},
        {F7(getHontaiPCIErrorCount()), 13, 10, 2, Step::None},
        {F7(getHontaiMPUErrorCount()), 13, 12, 2, Step::None},
        {F7(getHontaiDCTLErrorCount()), 13, 14, 2, Step::None},
        {F7(getHontaiPSErrorCount()), 13, 16, 2, Step::None},
        {F7(getHontaiFanErrorCount()), 13, 18, 2, Step::None},
        {F7(getHontaiUPSErrorCount()), 13, 20, 2, Step::None},
        {F7(getHontaiACInboxErrorCount()), 13, 22, 2, Step::None},
        {F7(getHontaiBackupPowerErrorCount()), 13, 24, 2, Step::None},
        {F7(getShuuhenPanelErrorCount()), 14, 12, 2, Step::None},
        {F7(getShuuhenFDDErrorCount()), 14, 14, 2, Step::None},
        {F7(getShuuhenRS232CErrorCount()), 14, 16, 2, Step::None},
        {F7(getShuuhenLANErrorCount()), 14, 18, 2, Step::None},
        {F7(getDualOtherCorrectErrorCount()), 15, 0, 2, Step::None},
        {F7(getDualOtherErrorCount()), 15, 2, 2, Step::None},
        {F7(getDualSelfErrorCount()), 15, 4, 2, Step::None},
        {F7(getDrvHardRec(i)), 17, 36, 2, Step::Drive},
        {F7(getDrvHardUnrec(i)), 17, 38, 2, Step::Drive},
        {F7(getDrvMediaRec(i)), 17, 40, 2, Step::Drive},
        {F7(getDrvMediaUnrec(i)), 17, 42, 2, Step::Drive},
        {F7(getDrvRWRec(i)), 17, 44, 2, Step::Drive},
        {F7(getDrvRWUnrec(i)), 17, 46, 2, Step::Drive},
        {F7(getDrvDriveRec(i)), 17, 48, 2, Step::Drive},
        {F7(getDrvDriveUnrec(i)), 17, 50, 2, Step::Drive},
        {F7(getDrvCRHardRec(i)), 17, 52, 2, Step::Drive},
        {F7(getDrvCRHardUnrec(i)), 17, 54, 2, Step::Drive},
        {F7(getDrvSCSIRec(i)), 17, 56, 2, Step::Drive},
        {F7(getDrvSCSIUnrec(i)), 17, 58, 2, Step::Drive},
        {F7(getDrvOnlineCorrectableError(i)), 17, 60, 2, Step::Drive},
        {F7(getDrvOnlineUncorrectableError(i)), 17, 62, 2, Step::Drive},
    };
    return all;
}

// Where the accessor reads for index i on the model.
long long positionOf(const Accessor &a, const Model &m, int i) {
    // Start of the accessor's area in the model's row.
    const int b = kRows[m.row][a.area];
    const Sizes &s = m.sizes;
    switch (a.step) {
        case Step::None:
            return b + a.rel;
        case Step::Reset:
            return b + s.reset;
        case Step::HostCommand:
            // LUs 0-63 step through area 1; LUs 64 and up continue from the fixed byte 63072 on
            // every row. RE500 LU 1: 64 + 1·48 = 112; LU 65: 63072 + 48 = 63120.
            return (i <= 63 ? b + i * s.hostCommand : 63072 + (i - 64) * s.hostCommand) + a.rel;
        case Step::Command:
            // Command records after LU 63 start at 63084, 12 bytes after the host records; RE500
            // LU 1: 76 + 48 = 124.
            return (i <= 63 ? b + i * s.command : 63084 + (i - 64) * s.command) + a.rel;
        case Step::Pdev:
            return b + i * s.pdev + a.rel;
        case Step::Dma:
            return b + i * s.dma + a.rel;
        case Step::Drive:
            return b + i * s.drive + a.rel;
        case Step::By16:
            return b + 16 * i + a.rel;
        case Step::By4:
            return b + 4 * i + a.rel;
    }
    // Reached only for a value outside the listed steps.
    return -1;
}

// LU steps cover both sides of the 63/64 switch and the last LU 127; the other indexed steps use
// 0, 1 and 3.
std::vector<int> indexesOf(Step step) {
    switch (step) {
        case Step::None:
        case Step::Reset:
            return {0};
        case Step::HostCommand:
        case Step::Command:
            return {0, 1, 5, 63, 64, 65, 127};
        default:
            return {0, 1, 3};
    }
}

// Builds a received whole page directly, so byte 9 plays no part in the class.
std::unique_ptr<DiagParamF7> page(const std::vector<unsigned char> &b, const char *revision) {
    return std::unique_ptr<DiagParamF7>(
        DiagParamF7::createDiagParamF7(diagtest::data(b), revision));
}

// Each accessor, each model, several indexes: a value stored big-endian at
// the position the tables give is what the accessor reads; a position past
// the page reads -1.
TEST(DiagParamF7, EveryAccessorAtItsPositionInEveryRow) {
    for (const Model &m : kModels) {
        // Entry 18 of the row is the full page length.
        const int size = kRows[m.row][18];
        auto p = page(std::vector<unsigned char>(size, 0), m.revision);
        // Built directly by createDiagParamF7, so even RE500 is the whole-page class.
        ASSERT_EQ(dynType(*p), typeid(DiagParamF7));
        // Writes through this object change what the accessors read, so each value lands in the
        // page's own data.
        Bytes *b = p->getBytes();
        // n numbers every check, giving each written value different low bits.
        int n = 0;
        for (const Accessor &a : accessors()) {
            for (int i : indexesOf(a.step)) {
                ++n;
                const long long pos = positionOf(a, m, i);
                const std::string where = std::string(m.name) + ": " + a.name + " at " +
                                          std::to_string(i) + " (byte " + std::to_string(pos) + ")";
                // For example LU 64 on VU350 sits at 63072, past the 3736-byte page.
                if (pos + a.width > size) {
                    EXPECT_EQ(a.get(*p, i), -1) << where;
                    continue;
                }
                // 0x80..., so a 4-byte field reads negative and a wrong width shows.
                unsigned int value = 0x8A000000u | static_cast<unsigned int>(n);
                if (a.width == 2) {
                    // Two- and one-byte fields expect the value unsigned (0x8000 | n reads as
                    // 32768 + n), so a sign-extending read fails as well as a wrong width; the
                    // 4-byte 0x8A0000nn reads negative.
                    value = 0x8000u | static_cast<unsigned int>(n & 0x7FFF);
                } else if (a.width == 1) {
                    value = 0x80u | static_cast<unsigned int>(n & 0x7F);
                }
                // Most significant byte first, matching the big-endian fields.
                for (int k = 0; k < a.width; ++k) {
                    b->set(static_cast<int>(pos) + k,
                           static_cast<unsigned char>(value >> (8 * (a.width - 1 - k))));
                }
                EXPECT_EQ(a.get(*p, i), static_cast<int>(value)) << where;
                // Cleared so an overlapping later field reads only its own value; on row 2 host
                // record 64 at 63072 also begins the drive area.
                for (int k = 0; k < a.width; ++k) {
                    b->set(static_cast<int>(pos) + k, 0);
                }
            }
        }
    }
}

// Here a first character '3' with second character '5' or '6' selects row 3, while "3410/A" stays
// on row 1; empty and null revisions select row 2.
TEST(DiagParamF7, OffsetRowAndRecordPositions) {
    struct Row {
        const char *revision;
        int row;
    } rows[] = {{"0310/A", 0}, {"0410/A", 1}, {"3410/A", 1},   {"0510/A", 2}, {"3510/A", 3},
                {"0652/B", 2}, {"3652/B", 3}, {"0712/A01", 2}, {"", 2},       {nullptr, 2}};
    for (const Row &r : rows) {
        EXPECT_EQ(DiagParamF7::getIndexTableNum(r.revision), r.row)
            << (r.revision ? r.revision : "null");
    }
    struct Index {
        const char *revision;
        int lu;
        int host;
        int command;
    } indexes[] = {
        {"0310/A", 1, 48, 336},        {"0310/A", 64, 63072, 63084}, {"0410/A", 1, 56, 1112},
        {"0510/A", 0, 64, 76},         {"0510/A", 1, 112, 124},      {"0510/A", 65, 63120, 63132},
        {"3510/A", 127, 66096, 66108}, {"0510/A", -1, 16, 28},       {"0510/A", INT_MIN, -1, -1},
        {"0510/A", INT_MAX, -1, -1},
    };
    for (const Index &x : indexes) {
        // A 20-byte page is enough: the index functions compute positions without reading data.
        // VU350 LU 1 gives 32 + 16 = 48 and 288 + 48 = 336; RE500 LU −1 steps back to 64 − 48 =
        // 16; INT_MIN and INT_MAX give −1.
        auto p = page(body(20, {}), x.revision);
        EXPECT_EQ(p->getHcommandIndex(x.lu), x.host) << x.revision << " " << x.lu;
        EXPECT_EQ(p->getCommandIndex(x.lu), x.command) << x.revision << " " << x.lu;
    }
}

// The examples of the page's description, spelled out.
TEST(DiagParamF7, KnownPositions) {
    // RE500: LU 0's read count at 64; LU 1's cache read hit at 76 + 48 = 124; drive record 0's
    // hard count at 63072 + 36 = 63108.
    auto re500 = page(
        body(67904, {{64, hex("00 00 00 0A")}, {124, hex("00 00 00 0B")}, {63108, hex("00 0C")}}),
        "0510/A");
    EXPECT_EQ(re500->getLUReadCount(0), 10);
    EXPECT_EQ(re500->getCacheReadHitCount(1), 11);
    EXPECT_EQ(re500->getDrvHardRec(0), 12);
    // 128-LU mode moves the drive area to 66144 (66144 + 36 = 66180), while LU 64 is read from
    // 63072.
    auto lu128 = page(body(70976, {{66180, hex("00 0D")}, {63072, hex("00 00 00 0E")}}), "3510/A");
    EXPECT_EQ(lu128->getDrvHardRec(0), 13);
    EXPECT_EQ(lu128->getLUReadCount(64), 14);
    // VU350: reset count at 8 + 2 = 10; pdev 1's rest count at 1784 + 36 + 32 = 1852; drive 1 at
    // 2904 + 32 + 36 = 2972.
    auto vu350 =
        page(body(3736, {{10, hex("00 0F")}, {1852, hex("00 00 00 10")}, {2972, hex("00 11")}}),
             "0310/A");
    EXPECT_EQ(vu350->getH_SCSIResetCount(), 15);
    EXPECT_EQ(vu350->getPdevOnlineRestCount(1), 16);
    EXPECT_EQ(vu350->getDrvHardRec(1), 17);
    auto zi400 = page(body(7864, {}), "0410/A");
    // 63072 is past ZI400's 7864-byte page.
    EXPECT_EQ(zi400->getLUReadCount(64), -1);
}

TEST(DiagParamF7, ShortPageReadsMinusOne) {
    // Row 2 area 0 starts at 16, so the power-on count reads 00 07; the RE500 reset count at 16 +
    // 4 = 20 is already past the 20 bytes.
    auto p = page(body(20, {{16, hex("00 07 00 08")}}), "0510/A");
    EXPECT_EQ(p->getPowerOnCount(), 7);
    EXPECT_EQ(p->getH_SCSIResetCount(), -1);  // bytes 20-21
    EXPECT_EQ(p->getAccumulationTime(), -1);
    EXPECT_EQ(p->getLUReadCount(0), -1);
    EXPECT_EQ(p->getDrvOnlineUncorrectableError(0), -1);
    // Large negative indexes read −1 rather than bytes before the page.
    EXPECT_EQ(p->getLUReadCount(-1000000), -1);
    EXPECT_EQ(p->getPdevHardRec(INT_MIN), -1);
}

TEST(DiagParamF7, Requests) {
    // The whole-page cases differ in the first argument and revision: 2 gives 12 bytes, 1 gives 6,
    // 0 with VU350 gives 6 with byte 5 zero. Numbers wider than their fields keep the low bits:
    // 0x105 gives 05 and 0x10001 gives 00 01.
    struct Case {
        const char *name;
        std::function<DiagParam *()> make;
        const char *bytes;
    } cases[] = {
        {"whole page, RE500", [] { return DiagParamF7::createDiagParamF7(2, 5, 1, 2, "0510/A"); },
         "F7 00 00 08 05 FF 78 00 00 02 00 80"},
        {"whole page, 128-LU mode",
         [] { return DiagParamF7::createDiagParamF7(2, 0x105, 0, 0x10001, "3510/A"); },
         "F7 00 00 08 05 FE 78 00 00 01 00 00"},
        {"whole page, short form",
         [] { return DiagParamF7::createDiagParamF7(1, 5, 1, 2, "0510/A"); }, "F7 00 00 02 05 80"},
        {"whole page, VU350", [] { return DiagParamF7::createDiagParamF7(0, 7, 0, 0, "0310/A"); },
         "F7 00 00 02 07 00"},
        {"whole page, no revision",
         [] { return DiagParamF7::createDiagParamF7(2, 1, 3, 0, nullptr); },
         "F7 00 00 08 01 FF 78 00 00 00 00 80"},
        {"LUs 0-63", [] { return DiagParamF7_01::createDiagParamF7_01(5, 1, 2); },
         "F7 00 00 08 05 01 78 00 00 02 00 80"},
        {"LUs 64-127", [] { return DiagParamF7_80::createDiagParamF7_80(6, 0, 0); },
         "F7 00 00 08 06 80 78 00 00 00 00 00"},
        {"QV600 category", [] { return DiagParamF7QV600::createDiagParamF7QV600(5, 1, 0, 0x40); },
         "F7 00 00 08 05 40 78 00 00 00 00 80"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<DiagParam> p(c.make());
        EXPECT_EQ(hexOf(p->getBytes()), norm(c.bytes)) << c.name;
    }
    std::unique_ptr<DiagParamF7> re500(DiagParamF7::createDiagParamF7(2, 0, 0, 0, "0510/A"));
    // A request made with a revision keeps its QV type and uses that revision's row and record
    // sizes.
    EXPECT_EQ(re500->getQVType(), 2);
    EXPECT_EQ(re500->getCommandIndex(1), 124);  // row and sizes of the revision
}

TEST(DiagParamF7, LURecordPages) {
    // A 16-byte header then 64 records of 48 bytes; record k starts at 16 + 48k with the read
    // count at +0, write at +4, cache read hit at +12 and cache write hit at +16.
    std::vector<unsigned char> b = body(16 + 64 * 48, {{16, hex("00 00 00 01 00 00 00 02")},
                                                       {28, hex("00 00 00 03 00 00 00 04")},
                                                       {68, hex("00 00 00 05")},
                                                       {63 * 48 + 32, hex("80 00 00 06")}});
    std::unique_ptr<DiagParamF7_01> low(DiagParamF7_01::createDiagParamF7_01(diagtest::data(b)));
    // Each call makes a separate Bytes from the same vector, so the two pages hold different data.
    std::unique_ptr<DiagParamF7_80> high(DiagParamF7_80::createDiagParamF7_80(diagtest::data(b)));
    struct Case {
        int lu;
        int read, write, cacheRead, cacheWrite;
    };
    const Case lowCases[] = {{0, 1, 2, 3, 4}, {1, 0, 5, 0, 0}, {63, 0, 0, 0, INT_MIN + 6}};
    // F7_80 reads record LU − 64, so LUs 64-127 see the values of LUs 0-63; 80 00 00 06 reads as
    // INT_MIN + 6.
    const Case highCases[] = {{64, 1, 2, 3, 4}, {65, 0, 5, 0, 0}, {127, 0, 0, 0, INT_MIN + 6}};
    for (const Case &c : lowCases) {
        EXPECT_EQ(low->getLUReadCount(c.lu), c.read) << c.lu;
        EXPECT_EQ(low->getLUWriteCount(c.lu), c.write) << c.lu;
        EXPECT_EQ(low->getCacheReadHitCount(c.lu), c.cacheRead) << c.lu;
        EXPECT_EQ(low->getCacheWriteHitCount(c.lu), c.cacheWrite) << c.lu;
    }
    for (const Case &c : highCases) {
        EXPECT_EQ(high->getLUReadCount(c.lu), c.read) << c.lu;
        EXPECT_EQ(high->getLUWriteCount(c.lu), c.write) << c.lu;
        EXPECT_EQ(high->getCacheReadHitCount(c.lu), c.cacheRead) << c.lu;
        EXPECT_EQ(high->getCacheWriteHitCount(c.lu), c.cacheWrite) << c.lu;
    }
    // Past the 64 records, and LUs below the page's range.
    EXPECT_EQ(low->getLUReadCount(64), -1);
    EXPECT_EQ(high->getLUReadCount(128), -1);
    // An LU below the page's first LU reads −1 rather than an earlier record.
    EXPECT_EQ(high->getLUReadCount(0), -1);
    EXPECT_EQ(high->getLUReadCount(INT_MIN), -1);
    // Built without a revision, so no QV type.
    EXPECT_EQ(low->getQVType(), -1);
}

// "0652/B" becomes QV600 whatever byte 9 holds; RE500 revisions pick F7_01 for 0x01 and F7_80 for
// 0x80; every other case becomes the whole-page class.
TEST(DiagParamF7, ReceivedClassByModelAndByte9) {
    struct Case {
        const char *revision;
        int byte9;
        const std::type_info &type;
    } cases[] = {
        {"0652/B", 0x01, typeid(DiagParamF7QV600)},
        {"0652/B", 0xFF, typeid(DiagParamF7QV600)},
        {"0510/A", 0x01, typeid(DiagParamF7_01)},
        {"0510/A", 0x80, typeid(DiagParamF7_80)},
        {"3510/A", 0x80, typeid(DiagParamF7_80)},
        {"0510/A", 0x02, typeid(DiagParamF7)},
        {"0510/A", 0xFF, typeid(DiagParamF7)},
        {"0310/A", 0x01, typeid(DiagParamF7)},
        {"0410/A", 0x80, typeid(DiagParamF7)},
        {"0712/A01", 0x01, typeid(DiagParamF7)},
        {"", 0x80, typeid(DiagParamF7)},
    };
    for (const Case &c : cases) {
        Bytes *raw =
            diagtest::data(body(32, {{0, hex("F7")}, {9, {static_cast<unsigned char>(c.byte9)}}}));
        std::unique_ptr<DiagParam> p(DiagParamF7::createReceivedF7(raw, c.revision));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(dynType(*p), c.type) << c.revision << " " << c.byte9;
        // The chosen class keeps the caller's Bytes.
        EXPECT_EQ(p->getBytes(), raw);
    }
    // A RE500 reply too short for byte 9 is the whole page.
    std::unique_ptr<DiagParam> shortReply(
        DiagParamF7::createReceivedF7(diagtest::data(hex("F7 00 00 00")), "0510/A"));
    EXPECT_EQ(dynType(*shortReply), typeid(DiagParamF7));
    std::unique_ptr<DiagParam> qv600(
        DiagParamF7::createReceivedF7(diagtest::data(hex("F7 00 00 00")), "0652/B"));
    // QV600 keeps the revision even for a 4-byte reply.
    EXPECT_STREQ(qv600->getMicroRevision(), "0652/B");
}

// A RE500 whole page in three pieces: the later pieces carry a 16-byte
// header that the join drops; the accessors read the joined page.
TEST(DiagParamF7, WholePageJoinedFromThreePieces) {
    // The header length 77 FC (30716) is the first piece's 30720 bytes less the 4-byte header;
    // 57200 holds pdev 1's rest count (57120 + 48 + 32), 63108 drive 0's hard count and 67886
    // drive 99's last field.
    const std::vector<unsigned char> whole = body(67904, {{0, hex("F7 00 77 FC")},
                                                          {16, hex("00 2A")},
                                                          {57120 + 48 + 32, hex("00 01 02 03")},
                                                          {63108, hex("00 63")},
                                                          {67886, hex("00 64")}});
    // Later pieces repeat a 16-byte header before their slice of whole; the join drops it, so the
    // joined page equals whole byte for byte.
    auto piece = [&whole](int from, int to, bool header) {
        std::vector<unsigned char> p;
        if (header) {
            p = hex("F7 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
        }
        p.insert(p.end(), whole.begin() + from, whole.begin() + to);
        return p;
    };
    char revision[] = "0510/A";
    // Byte 9 of the first piece is 0, so this RE500 page becomes the whole-page class.
    std::unique_ptr<DiagParam> first(
        DiagParam::getDiagParam(diagtest::data(piece(0, 30720, false)), revision));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(dynType(*first), typeid(DiagParamF7));
    // The ASSERT_EQ above fixes the dynamic type, so this reference matches it and stays on the
    // same object as pieces are appended through first.
    const DiagParamF7 &p = static_cast<const DiagParamF7 &>(*first);
    EXPECT_EQ(p.getPowerOnCount(), 0x2A);
    // The drive area at 63072 lies past the 30720 bytes received so far.
    EXPECT_EQ(p.getDrvHardRec(0), -1);  // not received yet

    for (auto range : {std::make_pair(30720, 61440), std::make_pair(61440, 67904)}) {
        // The test owns and frees each piece after appending, and later checks read bytes from the
        // second piece, so the page keeps no reference to it.
        std::unique_ptr<Bytes> next(diagtest::data(piece(range.first, range.second, true)));
        // append returns 0 when it joins a piece.
        ASSERT_EQ(first->append(next.get()), 0);
    }
    // 30720 + 30720 + 6464: both 16-byte headers are dropped.
    EXPECT_EQ(first->getSize(), 67904);
    EXPECT_EQ(p.getPowerOnCount(), 0x2A);
    EXPECT_EQ(p.getPdevOnlineRestCount(1), 0x010203);
    EXPECT_EQ(p.getDrvHardRec(0), 0x63);
    EXPECT_EQ(p.getDrvOnlineUncorrectableError(99), 0x64);  // 63072 + 99 x 48 + 62, third piece
    // Drive 100's hard count would end at 63072 + 100·48 + 36 + 2 = 67910, past 67904.
    EXPECT_EQ(p.getDrvHardRec(100), -1);
}

}  // namespace
