// Page 3E/61, maintenance statistics by category: a fixture per category
// (categories share offsets, so each has its own body), the positions that
// differ between the three variants from the variant table, and the
// factory's choice by device type.
#include "pages/ModeParam3E61.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;
using pagetest::Patch;

namespace {

using Check = pagetest::Check<ModeParam3E61>;
// ACC is PAGE_GET under a shorter name, used for each accessor in the check tables below.
#define ACC PAGE_GET

// A heap Unit with only its QV type and device type set; these are the two values the factory
// tests vary.
std::unique_ptr<Unit> unitOf(int qvType, int deviceType) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(qvType);
    unit->setDeviceType(deviceType);
    return unit;
}

// Builds the page on a unit of QV type 4 and device type dev (0 by default) with a fixed revision;
// the unit is freed once the factory returns.
std::unique_ptr<ModeParam3E61> make(const std::vector<unsigned char> &b, int dev = 0) {
    auto unit = unitOf(4, dev);
    return std::unique_ptr<ModeParam3E61>(
        ModeParam3E61::createModeParam3E61(group2(b), "0712/A01", unit.get()));
}

// ---- Categories whose offsets every variant shares (checked on QV700) ----

TEST(ModeParam3E61, Category00Controller) {
    // Category 00 layout: the power-on count is the two bytes at 32; total time and on time are
    // 4-byte words at 40 and 44; the two rap counts are single bytes at 48 and 49; the LU-change
    // count's 09 sits at 55; process times are 4-byte words from 64, entry i at 64 + 4i.
    auto page = make(body(96, {{32, hex("12 34")},
                               {40, hex("00 00 01 00 00 00 02 00 07 08 00 00 00 00 00 09")},
                               {64, hex("00 00 00 0A 00 00 00 0B 00 00 00 0C FF FF FF FF")}}));
    // getSize stays 32 even though the body is 96 bytes long.
    EXPECT_EQ(page->getSize(), 32);
    // Process-time entry 3 holds FF FF FF FF, which reads -1. Entry 8, at 96, also reads -1
    // because it lies past the 96-byte body, so -1 alone cannot tell these two cases apart.
    expectAll<ModeParam3E61>(*page, {{ACC(getPowerOn()), 0x1234},
                                     {ACC(getTotalTime()), 0x100},
                                     {ACC(getOnTime()), 0x200},
                                     {ACC(getTotalTimeRapCnt()), 7},
                                     {ACC(getOnTimeRapCnt()), 8},
                                     {ACC(getLuChange()), 9},
                                     {ACC(getProcntTime(0)), 0x0A},
                                     {ACC(getProcntTime(2)), 0x0C},
                                     {ACC(getProcntTime(3)), -1},
                                     {ACC(getProcntTime(8)), -1}});  // past the body
}

TEST(ModeParam3E61, Category01HostCommandsPerLu) {
    // LU 3's block at 32 + 96 x 3: eight counters, four unread bytes, two more.
    auto page = make(body(512, {{320, hex("00 00 00 31 00 00 00 32 00 00 00 33 00 00 00 34 "
                                          "00 00 00 35 00 00 00 36 00 00 00 37 00 00 00 38 "
                                          "FF FF FF FF 00 00 00 39 00 00 00 3A")}}));
    // The eight counters sit at 320 + 4k for k from 0 to 7, the four bytes at 352 are skipped,
    // then RdMissSpl is at 356 and WrSpl at 360. getCommandIndex(3) is 96 x 3 = 288, measured from
    // 32, and LU 2's block at 224 stays zero.
    expectAll<ModeParam3E61>(*page, {{ACC(getReadCount(3)), 0x31},
                                     {ACC(getWriteCount(3)), 0x32},
                                     {ACC(getReadCache(3)), 0x33},
                                     {ACC(getWriteCache(3)), 0x34},
                                     {ACC(getSeqRead(3)), 0x35},
                                     {ACC(getSeqWrite(3)), 0x36},
                                     {ACC(getPreExec(3)), 0x37},
                                     {ACC(getWriteThrough(3)), 0x38},
                                     {ACC(getRdMissSpl(3)), 0x39},
                                     {ACC(getWrSpl(3)), 0x3A},
                                     {ACC(getReadCount(2)), 0},
                                     {ACC(getCommandIndex(3)), 288}});
}

// Each category gets its own body, since different categories give their fields the same offsets;
// each case pairs a body with the accessors that read it.
TEST(ModeParam3E61, SmallCategories) {
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
        std::vector<Check> checks;
    };
    // In category 04 the FF FF at 36 reads 0xFFFF, not -1, so two-byte fields read unsigned,
    // unlike the four-byte all-ones word of category 00. Category 08 puts path 1's six counters at
    // 64 and leaves path 0 zero. Category 09's entry 2 sits at 80 while getDDMAIndex(2) reports
    // 32. Category 0A leaves the two bytes at 50 unread between HDMA and HBus.
    const std::vector<Case> cases = {
        {"04",
         body(64, {{32, hex("00 01 00 02 FF FF")}}),
         {{ACC(getInterCnt()), 1}, {ACC(getBackCnt()), 2}, {ACC(getSystemCnt()), 0xFFFF}}},
        {"08",
         body(128, {{64, hex("00 01 00 02 00 03 00 04 00 05 00 06")}}),  // path 1
         {{ACC(getNormalErr(1)), 1},
          {ACC(getAlternateErr(1)), 2},
          {ACC(getNormalLinkErr(1)), 3},
          {ACC(getAlternateLinkErr(1)), 4},
          {ACC(getNormalLinkFailure(1)), 5},
          {ACC(getAlternateLinkFailure(1)), 6},
          {ACC(getNormalErr(0)), 0}}},
        {"09",
         body(128, {{80, hex("00 11 00 12 00 13 00 14")}}),  // entry 2
         {{ACC(getDDMAError(2)), 0x11},
          {ACC(getDDRRError(2)), 0x12},
          {ACC(getDBusError(2)), 0x13},
          {ACC(getDLAError(2)), 0x14},
          {ACC(getDDMAIndex(2)), 32}}},
        {"0A",
         body(64, {{48, hex("00 21 00 00 00 22 00 23")}}),
         {{ACC(getHDMAError()), 0x21}, {ACC(getHBusError()), 0x22}, {ACC(getHLAError()), 0x23}}},
        {"0B",
         body(64, {{32, hex("00 01 00 02 00 03 00 04 00 05 00 06 00 07")}}),
         {{ACC(getPCIError()), 1},
          {ACC(getMPUError()), 2},
          {ACC(getDCTLError()), 3},
          {ACC(getBridgeError()), 4},
          {ACC(getAutoReset()), 5},
          {ACC(getAutoReboot()), 6},
          {ACC(getECTLError()), 7}}},
        {"0D",
         body(64, {{32, hex("00 01 00 02 00 03")}}),
         {{ACC(getOtherCorrect()), 1}, {ACC(getOtherDual()), 2}, {ACC(getSelfDual()), 3}}},
        {"0F",
         body(64, {{32, hex("00 01 00 02 00 03 00 04 00 05")}}),
         {{ACC(getBattery()), 1},
          {ACC(getPS()), 2},
          {ACC(getFAN()), 3},
          {ACC(getUPS()), 4},
          {ACC(getBackupPower()), 5}}},
        {"40 limits",
         body(64, {{32, hex("40 01 40 02 40 03 40 04 40 05 40 06 40 07 40 08 "
                            "40 09 40 0A 40 0B 40 0C 40 0D 40 0E 40 0F")}}),
         {{ACC(getLimitHadRec()), 0x4001},
          {ACC(getLimitHadUrec()), 0x4002},
          {ACC(getLimitMedRec()), 0x4003},
          {ACC(getLimitMedUrec()), 0x4004},
          {ACC(getLimitRWRec()), 0x4005},
          {ACC(getLimitRWUrec()), 0x4006},
          {ACC(getLimitDriveRec()), 0x4007},
          {ACC(getLimitDriveUrec()), 0x4008},
          {ACC(getLimitCrhdRec()), 0x4009},
          {ACC(getLimitCrhdUrec()), 0x400A},
          {ACC(getLimitSCSIRec()), 0x400B},
          {ACC(getLimitSCSIUrec()), 0x400C},
          {ACC(getLimitOvCorErr()), 0x400D},
          {ACC(getLimitOvUcorErr()), 0x400E},
          {ACC(getLimitDrivePort()), 0x400F}}},
    };
    for (const Case &c : cases) {
        // Device types 0, 1 and 2 select QV700, QV700H and QV700S, so each small category is
        // checked on all three variants with the same body.
        for (int dev : {0, 1, 2}) {  // the same offsets on every variant
            expectAll(*make(c.bytes, dev), c.checks, std::string("category ") + c.name);
        }
    }
}

TEST(ModeParam3E61, Category05CacheMemorySlots) {
    // Slot 1's block at 32 + 64: correctable errors, then 18 segment counts.
    auto page = make(body(256, {{96, hex("00 51 00 61")}, {132, hex("00 52")}, {160, hex("63")}}));
    // Segment k is the two-byte word at 98 + 2k, so segment 17 is at 132. The threshold byte at
    // 160 is 32 + 64 x 2, right after slot 1's block; getCacheMemoryIndex(1) gives 64, measured
    // from 32.
    expectAll<ModeParam3E61>(*page, {{ACC(getCorrectErr(1)), 0x51},
                                     {ACC(getSegment(1, 0)), 0x61},
                                     {ACC(getSegment(1, 17)), 0x52},
                                     {ACC(getThreshold()), 0x63},  // QV700: after two slots
                                     {ACC(getCacheMemoryIndex(1)), 64}});
}

// Ports are 608 bytes apart, and each holds two 304-byte tables of 4-byte counters starting from
// 32. Port 1, table 0 starts at 640, so its counter 27 is at 640 + 108 = 748; table 1 starts at
// 944, and its counter 68 is at 944 + 272 = 1,216.
TEST(ModeParam3E61, Category0EFibreChannelTables) {
    std::vector<unsigned char> b =
        body(1300, {
                       {32, hex("00 00 00 E0 00 00 00 E1")},  // port 0, table 0: table ID, UBE
                       {748, hex("00 00 00 E2")},   // port 1, table 0, counter 27 (loss of signal)
                       {944, hex("00 00 00 E3")},   // port 1, table 1: table ID
                       {1216, hex("00 00 00 E4")},  // port 1, table 1, counter 68 (clear ACA)
                   });
    // Port 2's table 0 would start at 1,248 and its counter 68 would be at 1,520, past the
    // 1,300-byte body, so getClearAca(2, 0) reads -1 on every variant.
    for (int dev : {0, 1, 2}) {
        auto page = make(b, dev);
        expectAll<ModeParam3E61>(*page, {{ACC(getTableID(0, 0)), 0xE0},
                                         {ACC(getUBE(0, 0)), 0xE1},
                                         {ACC(getLossOfSig(1, 0)), 0xE2},
                                         {ACC(getTableID(1, 1)), 0xE3},
                                         {ACC(getClearAca(1, 1)), 0xE4},
                                         {ACC(getTPRLoSpread(1, 1)), 0},
                                         {ACC(getClearAca(2, 0)), -1},  // past the body
                                         {ACC(getFibreChannelIndex(1)), 608},
                                         {ACC(getFibreChannelTableIndex(1)), 304}});
    }
}

// Every counter of a fibre-channel table in its order: port 1, table 0 at
// 32 + 608 holds the words 1 to 69.
TEST(ModeParam3E61, Category0EEveryCounterInOrder) {
    std::vector<unsigned char> b = body(1024, {});
    // Writing k + 1 into the low byte of each big-endian word at 640 + 4k numbers the 69 counters.
    // Each accessor's expected value is then its position plus one, so a getter that reads the
    // wrong slot gets a neighbour's number.
    for (int k = 0; k < 69; ++k) {
        b[640 + 4 * k + 3] = static_cast<unsigned char>(k + 1);
    }
    auto page = make(b);
    expectAll<ModeParam3E61>(*page,
                             {
                                 {ACC(getTableID(1, 0)), 1},    {ACC(getUBE(1, 0)), 2},
                                 {ACC(getDER(1, 0)), 3},        {ACC(getPER(1, 0)), 4},
                                 {ACC(getDPE(1, 0)), 5},        {ACC(getSEE(1, 0)), 6},
                                 {ACC(getRMA(1, 0)), 7},        {ACC(getRTA(1, 0)), 8},
                                 {ACC(getSTA(1, 0)), 9},        {ACC(getMDPE(1, 0)), 10},
                                 {ACC(getOPE(1, 0)), 11},       {ACC(getIPE(1, 0)), 12},
                                 {ACC(getFLT(1, 0)), 13},       {ACC(getOS(1, 0)), 14},
                                 {ACC(getLS(1, 0)), 15},        {ACC(getDRS(1, 0)), 16},
                                 {ACC(getLPE(1, 0)), 17},       {ACC(getLPB(1, 0)), 18},
                                 {ACC(getOLS(1, 0)), 19},       {ACC(getSLT(1, 0)), 20},
                                 {ACC(getLPF(1, 0)), 21},       {ACC(getBA(1, 0)), 22},
                                 {ACC(getLF(1, 0)), 23},        {ACC(getCE(1, 0)), 24},
                                 {ACC(getEW(1, 0)), 25},        {ACC(getLUP(1, 0)), 26},
                                 {ACC(getLDN(1, 0)), 27},       {ACC(getLossOfSig(1, 0)), 28},
                                 {ACC(getBadRxChar(1, 0)), 29}, {ACC(getLossOfSync(1, 0)), 30},
                                 {ACC(getLinkFail(1, 0)), 31},  {ACC(getRxEOFa(1, 0)), 32},
                                 {ACC(getDisFrm(1, 0)), 33},    {ACC(getBadCRC(1, 0)), 34},
                                 {ACC(getProtoErr(1, 0)), 35},  {ACC(getSESTLRU(1, 0)), 36},
                                 {ACC(getDisFrmCnt(1, 0)), 37}, {ACC(getPES(1, 0)), 38},
                                 {ACC(getRFPE(1, 0)), 39},      {ACC(getWFPE(1, 0)), 40},
                                 {ACC(getPESC(1, 0)), 41},      {ACC(getPEID(1, 0)), 42},
                                 {ACC(getPEOD(1, 0)), 43},      {ACC(getAPE(1, 0)), 44},
                                 {ACC(getSBCE(1, 0)), 45},      {ACC(getRBCE(1, 0)), 46},
                                 {ACC(getDTE(1, 0)), 47},       {ACC(getMIE(1, 0)), 48},
                                 {ACC(getSSDR(1, 0)), 49},      {ACC(getRSCE(1, 0)), 50},
                                 {ACC(getUSC(1, 0)), 51},       {ACC(getSCD(1, 0)), 52},
                                 {ACC(getSoftRst(1, 0)), 53},   {ACC(getIllFrame(1, 0)), 54},
                                 {ACC(getRSTP(1, 0)), 55},      {ACC(getLogo(1, 0)), 56},
                                 {ACC(getImpLog(1, 0)), 57},    {ACC(getTPRLo(1, 0)), 58},
                                 {ACC(getABTS(1, 0)), 59},      {ACC(getTRS(1, 0)), 60},
                                 {ACC(getCTS(1, 0)), 61},       {ACC(getATS(1, 0)), 62},
                                 {ACC(getFRSV(1, 0)), 63},      {ACC(getTRSSpread(1, 0)), 64},
                                 {ACC(getLIPSpread(1, 0)), 65}, {ACC(getLUR(1, 0)), 66},
                                 {ACC(getLURSpread(1, 0)), 67}, {ACC(getTPRLoSpread(1, 0)), 68},
                                 {ACC(getClearAca(1, 0)), 69},
                             });
}

// ---- The variant table: positions by how many drive units fit a row ----

struct Variant {
    const char *name;
    int dev;
    // The drive-row step is 48 x n for n = 7, 15 and 30 (QV700S, QV700, QV700H), where 48 is one
    // drive entry's stride.
    int driveRow;  // h step of the drive entries of categories 06 and 40
    // Absolute offsets of the category 02 arrays that follow the write-inhibit words at 32; on
    // QV700 the cow array begins 128 bytes, or 32 words, after 32.
    int cow, seqwr, lock;
    // The write-after row step is 4 x n: 28, 60 and 120.
    int stripeRow;  // h step of the write-after rows
    // Absolute offsets of the raid5 stripe count, the raid5 job rows, and the rmw and partial
    // rows; raid5Job is raid5Cnt + 16 in all three variants.
    int raid5Cnt, raid5Job, rmw, partial;
    // gather is the base that getGatherIndex returns; the gather row step is 32 x n: 224, 480 and
    // 960.
    int gather, gatherRow;
    // The threshold offsets 96, 160 and 288 are 32 + 64 x 1, 32 + 64 x 2 and 32 + 64 x 4.
    int threshold;
};

const Variant kVariants[] = {
    {"QV700S", 2, 336, 96, 128, 160, 28, 480, 496, 928, 1360, 1760, 224, 96},
    {"QV700", 0, 720, 160, 224, 288, 60, 960, 976, 1888, 2800, 3680, 480, 160},
    {"QV700H", 1, 1440, 288, 416, 544, 120, 1856, 1872, 3680, 5488, 7264, 960, 288},
};

// Large enough for the furthest offset tested: QV700H drive (29, 14) at 21,584 plus its two bytes.
constexpr int kBody = 22000;

TEST(ModeParam3E61, Category02CacheArraysPerVariant) {
    for (const Variant &v : kVariants) {
        // One 4-byte word goes into each array: write-inhibit entry 3 at 32 + 12, then cow entry
        // 2, seqwr entry 1 and lock entry 7 at their variant's offsets.
        auto page = make(body(kBody, {{32 + 4 * 3, hex("00 00 00 01")},
                                      {v.cow + 4 * 2, hex("00 00 00 02")},
                                      {v.seqwr + 4 * 1, hex("00 00 00 03")},
                                      {v.lock + 4 * 7, hex("00 00 00 04")}}),
                         v.dev);
        expectAll<ModeParam3E61>(*page,
                                 {{ACC(getWrtInhcnt(3)), 1},
                                  {ACC(getCowInhcnt(2)), 2},
                                  {ACC(getSeqwrbuf(1)), 3},
                                  {ACC(getLockcnt(7)), 4}},
                                 v.name);
    }
}

TEST(ModeParam3E61, Category03WriteAfterPerVariant) {
    for (const Variant &v : kVariants) {
        const int u = 2, h = 3;
        // A write-after row for (u, h) is 4u + stripeRow x h; on QV700, (2, 3) gives 8 + 180 =
        // 188, so the raid0 job sits at 48 + 188 = 236.
        const int row = 4 * u + v.stripeRow * h;
        // The gather entry for (u, h) is at gather + 32 + 32u + gatherRow x h and holds four words
        // in order: process count, max, min and count.
        auto page = make(body(kBody, {{32, hex("00 00 00 30")},
                                      {48 + row, hex("00 00 00 31")},
                                      {v.raid5Cnt, hex("00 00 00 32")},
                                      {v.raid5Job + row, hex("00 00 00 33")},
                                      {v.rmw + row, hex("00 00 00 34")},
                                      {v.partial + row, hex("00 00 00 35")},
                                      {v.gather + 32 + 32 * u + v.gatherRow * h,
                                       hex("00 00 00 36 00 00 00 37 00 00 00 38 00 00 00 39")}}),
                         v.dev);
        expectAll<ModeParam3E61>(*page,
                                 {{ACC(getRaid0StripeCnt()), 0x30},
                                  {ACC(getRaid0StripeJob(2, 3)), 0x31},
                                  {ACC(getRaid5StripeCnt()), 0x32},
                                  {ACC(getRaid5StripeJob(2, 3)), 0x33},
                                  {ACC(getStripeJobRmw(2, 3)), 0x34},
                                  {ACC(getStripeJobPartial(2, 3)), 0x35},
                                  {ACC(getGatherPrcCnt(2, 3)), 0x36},
                                  {ACC(getGatherMax(2, 3)), 0x37},
                                  {ACC(getGatherMin(2, 3)), 0x38},
                                  {ACC(getGatherCnt(2, 3)), 0x39}},
                                 v.name);
        EXPECT_EQ(page->getGatherIndex(), v.gather) << v.name;
    }
    // The base model's gather count of (0, 0): 3,680 + 32 + 12.
    auto base = make(body(kBody, {{3724, hex("00 00 0E 8C")}}), 0);
    EXPECT_EQ(base->getGatherCnt(0, 0), 0xE8C);
}

TEST(ModeParam3E61, Category05ThresholdPerVariant) {
    for (const Variant &v : kVariants) {
        auto page = make(body(kBody, {{v.threshold, hex("5A")}}), v.dev);
        EXPECT_EQ(page->getThreshold(), 0x5A) << v.name;
    }
    // On QV700S the threshold is where a second slot's block would begin.
    auto s = make(body(kBody, {{96, hex("5A 00")}}), 2);
    // getCorrectErr(1) still reads there and takes 5A 00 as slot 1's two-byte count, even though
    // on QV700S that byte holds the threshold.
    EXPECT_EQ(s->getCorrectErr(1), 0x5A00);
}

TEST(ModeParam3E61, Category06DrivesPerVariant) {
    for (const Variant &v : kVariants) {
        // Drive (u, h) is at 32 + 48u + driveRow x h; on QV700, (2, 3) is 32 + 96 + 2,160 = 2,288.
        const int at = 32 + 48 * 2 + v.driveRow * 3;  // drive (2, 3)
        // Twelve two-byte counters, then three four-byte overflow counts from +24, then two-byte
        // port errors at +36 and +38 and link failures at +40 and +42; together they use 44 of the
        // entry's 48 bytes.
        auto page = make(body(kBody, {{at, hex("00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 "
                                               "00 09 00 0A 00 0B 00 0C 00 00 00 0D 00 00 00 0E "
                                               "00 00 00 0F 00 10 00 11 00 12 00 13")}}),
                         v.dev);
        // A port of INT_MAX or a u of INT_MIN reads -1, the same as an offset past the body.
        expectAll<ModeParam3E61>(*page,
                                 {{ACC(getDHadRec(2, 3)), 1},
                                  {ACC(getDHadUrec(2, 3)), 2},
                                  {ACC(getDMedRec(2, 3)), 3},
                                  {ACC(getDMedUrec(2, 3)), 4},
                                  {ACC(getDRwRec(2, 3)), 5},
                                  {ACC(getDRwUrec(2, 3)), 6},
                                  {ACC(getDDriveRec(2, 3)), 7},
                                  {ACC(getDDriveUrec(2, 3)), 8},
                                  {ACC(getDCrhdRec(2, 3)), 9},
                                  {ACC(getDCrhdUrec(2, 3)), 10},
                                  {ACC(getDScsiRec(2, 3)), 11},
                                  {ACC(getDScsiUrec(2, 3)), 12},
                                  {ACC(getOvCorrectErr(2, 3)), 13},
                                  {ACC(getOvUncorrectErr(2, 3)), 14},
                                  {ACC(getOvRestorCnt(2, 3)), 15},
                                  {ACC(getDrvPortErr(2, 3, 0)), 0x10},
                                  {ACC(getDrvPortErr(2, 3, 1)), 0x11},
                                  {ACC(getLinkFailure(2, 3, 0)), 0x12},
                                  {ACC(getLinkFailure(2, 3, 1)), 0x13},
                                  {ACC(getDrvPortErr(2, 3, INT_MAX)), -1},
                                  {ACC(getLinkFailure(INT_MIN, 0, 0)), -1}},
                                 v.name);
        // getDriveIndex leaves out the base 32, so it equals 48 x 2 + driveRow x 3.
        EXPECT_EQ(page->getDriveIndex(2, 3), 48 * 2 + v.driveRow * 3) << v.name;
    }
    // QV700H: drive (29, 14) at 32 + 48 x 29 + 1,440 x 14 = 21,584.
    auto h = make(body(kBody, {{21584, hex("AB CD")}}), 1);
    EXPECT_EQ(h->getDHadRec(29, 14), 0xABCD);
}

TEST(ModeParam3E61, Category40DriveErrorsPerVariant) {
    for (const Variant &v : kVariants) {
        // Category 40 uses the drive layout of category 06 from base 64: the on-time word first,
        // then twenty two-byte limits, with the three port-limit pairs last.
        const int at = 64 + 48 * 2 + v.driveRow * 3;  // drive (2, 3)
        auto page = make(body(kBody, {{at, hex("00 00 00 20 00 21 00 22 00 23 00 24 00 25 00 26 "
                                               "00 27 00 28 00 29 00 2A 00 2B 00 2C 00 2D 00 2E "
                                               "00 2F 00 30 00 31 00 32 00 33 00 34")}}),
                         v.dev);
        expectAll<ModeParam3E61>(
            *page,
            {{ACC(getDrvOnTime(2, 3)), 0x20},          {ACC(getHadRecLimit(2, 3)), 0x21},
             {ACC(getHadUrecLimit(2, 3)), 0x22},       {ACC(getMedRecLimit(2, 3)), 0x23},
             {ACC(getMedUrecLimit(2, 3)), 0x24},       {ACC(getRWRecLimit(2, 3)), 0x25},
             {ACC(getRWUrecLimit(2, 3)), 0x26},        {ACC(getDriveRecLimit(2, 3)), 0x27},
             {ACC(getDriveUrecLimit(2, 3)), 0x28},     {ACC(getCrhdRecLimit(2, 3)), 0x29},
             {ACC(getCrhdUrecLimit(2, 3)), 0x2A},      {ACC(getSCSIRecLimit(2, 3)), 0x2B},
             {ACC(getSCSIUrecLimit(2, 3)), 0x2C},      {ACC(getOvCorErrLimit(2, 3)), 0x2D},
             {ACC(getOvUcorErrLimit(2, 3)), 0x2E},     {ACC(getDrivePortLimit1(2, 3, 0)), 0x2F},
             {ACC(getDrivePortLimit1(2, 3, 1)), 0x30}, {ACC(getDrivePortLimit2(2, 3, 0)), 0x31},
             {ACC(getDrivePortLimit2(2, 3, 1)), 0x32}, {ACC(getDrivePortLimit3(2, 3, 0)), 0x33},
             {ACC(getDrivePortLimit3(2, 3, 1)), 0x34}},
            v.name);
        // As with getDriveIndex, this index leaves out the base, here 64.
        EXPECT_EQ(page->getDriveErrorIndex(2, 3), 48 * 2 + v.driveRow * 3) << v.name;
    }
    // QV700H: drive (0, 1)'s on time at 64 + 1,440.
    auto h = make(body(kBody, {{1504, hex("00 00 01 00")}}), 1);
    EXPECT_EQ(h->getDrvOnTime(0, 1), 0x100);
}

// The page needs 32 body bytes; fields beyond a shorter-than-asked reply
// read -1.
TEST(ModeParam3E61, ShortBodyReadsMinusOneBeyondIt) {
    // The power-on count at 32 to 33 fits in the 42-byte body. Total time at 40 to 43 does not,
    // and neither do drive (0, 0)'s port error at 68 or the QV700 threshold at 160.
    auto page = make(body(42, {{32, hex("00 07")}}));
    EXPECT_EQ(page->getPowerOn(), 7);
    EXPECT_EQ(page->getTotalTime(), -1);
    EXPECT_EQ(page->getDrvPortErr(0, 0, 0), -1);
    EXPECT_EQ(page->getThreshold(), -1);
}

TEST(ModeParam3E61, FactoryChoosesByDeviceTypeAlone) {
    const struct {
        int qv, dev;
        const std::type_info &type;
    } cases[] = {{4, 0, typeid(ModeParam3E61QV700)},  {4, 1, typeid(ModeParam3E61QV700H)},
                 {4, 2, typeid(ModeParam3E61QV700S)}, {4, 4, typeid(ModeParam3E61QV700S)},
                 {3, 0, typeid(ModeParam3E61QV700)},  {-1, 1, typeid(ModeParam3E61QV700H)}};
    // The QV type does not matter: types 3 and -1 still get a class chosen by device type. Device
    // type 4 shares the QV700S class, and every page reports size 32.
    for (const auto &c : cases) {
        auto unit = unitOf(c.qv, c.dev);
        std::unique_ptr<ModeParam3E61> page(
            ModeParam3E61::createModeParam3E61(group2(body(32, {})), "0652/B", unit.get()));
        EXPECT_EQ(dynType(*page), c.type) << c.qv << "/" << c.dev;
        EXPECT_EQ(page->getSize(), 32);
    }
    auto dev3 = unitOf(4, 3);
    auto dev5 = unitOf(4, 5);
    // Device types 3 and 5 and a null unit get no class, and the factory throws
    // MemoryAllocationError for each of them.
    for (Unit *unit : {dev3.get(), dev5.get(), static_cast<Unit *>(nullptr)}) {
        // The buffer is held here so that it is freed after the throw.
        std::unique_ptr<Bytes> raw(group2(body(32, {})));
        EXPECT_THROW(ModeParam3E61::createModeParam3E61(raw.get(), "0712/A01", unit),
                     MemoryAllocationError);
    }
}

}  // namespace
