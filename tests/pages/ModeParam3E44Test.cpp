// Page 3E/44: processor times, back-end, drive and drive-operation counters,
// the QV600 host I/O stop time and the QV700 cache-bus times; the factory's
// choice by revision.
#include "pages/ModeParam3E44.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::group2;
using pagetest::hex;

namespace {

using Check = pagetest::Check<ModeParam3E44>;
// This is the same PAGE_GET alias as in the 3E43 tests.
#define ACC PAGE_GET

// Takes ownership of the factory's page; the revision string picks QV600 or QV700.
std::unique_ptr<ModeParam3E44> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E44>(ModeParam3E44::createModeParam3E44(group2(b), rev));
}

// Every section once, at the positions of the layout table.
std::vector<unsigned char> fixture(int size, std::initializer_list<pagetest::Patch> more) {
    // Each field gets its own marker (0x61, 0xB1, 0xD1 and so on), so a read from a wrong offset
    // shows. Drive-operation record (0, 0) has its index at 14928, tag 0 at +16 (14944), tag 59 at
    // 15003 and the unload time at +76 (15004). Record (29, 14) at 50848 repeats that shape, with
    // tag 0 at 50864 and unload at 50924.
    std::vector<unsigned char> b = body(
        size,
        {
            {14, hex("00 78")},
            {32, hex("00 00 00 01 00 00 00 02")},   // processor entry 0 (16): high, low
            {224, hex("00 00 00 61 00 00 00 62")},  // processor entry 6 (208)
            {240, hex("00 00 00 0A 00 00 00 0B")},  // host I/O stop time
            {272, hex("00 00 00 A0")},              // back end (0, 0)
            {496, hex("00 00 00 B1 00 00 00 B2 00 00 00 B3 00 00 00 B4 00 00 00 B5")},  // (3, 1)
            {14896,
             hex("00 00 00 D1 00 00 00 D2 00 00 00 D3 00 00 00 D4 00 00 00 D5")},  // drive (29, 14)
            {14928, hex("00 00 00 E1 00 00 00 E2")},  // drive operation (0, 0): not-operating time
            {14944, hex("07")},                       // tag 0
            {15003, hex("3B 00 00 12 34")},           // tag 59, then the unload time
            {50864, hex("05")},                       // drive operation (29, 14): tag 0
            {50924, hex("FF FF FF FF")},              // its unload time
        });
    // Extra patches are copied after the base set, so where they overlap the later bytes win. Each
    // patch must lie inside size.
    for (const pagetest::Patch &p : more) {
        std::copy(p.data.begin(), p.data.end(), b.begin() + p.offset);
    }
    return b;
}

// These checks hold on both layouts. Processor entries are 32 bytes apart, with their pair 16
// bytes past the reported index: entry 6 has index 208 and data at 224. Tag 60 of record (0, 0)
// reads the first byte of the unload time at 15004, which is 00, so it reads 0 rather than -1.
std::vector<Check> common() {
    return {
        {ACC(getValid()), 0x78},
        {ACC(getAllOprTime_H(0)), 1},
        {ACC(getAllOprTime_L(0)), 2},
        {ACC(getSpecialJobTime_L(0)), 2},
        {ACC(getJobIOTime_H(0)), 1},
        {ACC(getJobIOTime_L(0)), 2},
        {ACC(getIOSpecialTime_L(0)), 2},
        {ACC(getHostInterrupTime_H(0)), 1},
        {ACC(getDriveInterrupTime_L(0)), 2},
        {ACC(getIOSpecialTime_H(0)), 1},
        {ACC(getDriveInterrupTime_H(0)), 1},
        // Every pair reads entry k, whatever its name: k 6 is at 224 for all.
        {ACC(getDRRInterrupTime_H(6)), 0x61},
        {ACC(getAllOprTime_H(6)), 0x61},
        {ACC(getSpecialJobTime_H(6)), 0x61},
        {ACC(getHostInterrupTime_L(6)), 0x62},
        {ACC(getDRRInterrupTime_L(6)), 0x62},
        {ACC(getBackendReadCount(0, 0)), 0xA0},
        {ACC(getBackendReadCount(3, 1)), 0xB1},
        {ACC(getBackendWriteCount(3, 1)), 0xB2},
        {ACC(getBackendOnveriCount(3, 1)), 0xB3},
        {ACC(getBackendReadSize(3, 1)), 0xB4},
        {ACC(getBackendWriteSize(3, 1)), 0xB5},
        {ACC(getDriveReadCount(29, 14)), 0xD1},
        {ACC(getDriveWriteCount(29, 14)), 0xD2},
        {ACC(getDriveOnveriCount(29, 14)), 0xD3},
        {ACC(getDriveReadSize(29, 14)), 0xD4},
        {ACC(getDriveWriteSize(29, 14)), 0xD5},
        {ACC(getNotOprTime_H(0, 0)), 0xE1},
        {ACC(getNotOprTime_L(0, 0)), 0xE2},
        {ACC(getTagCount(0, 0, 0)), 7},
        {ACC(getTagCount(0, 0, 59)), 0x3B},
        {ACC(getDriveUnloadTime(0, 0)), 0x1234},
        {ACC(getTagCount(29, 14, 0)), 5},
        {ACC(getDriveUnloadTime(29, 14)), -1},
        // Wild tag numbers: a neighbouring byte, or -1 outside the body.
        {ACC(getTagCount(0, 0, 60)), 0},
        {ACC(getTagCount(0, 0, INT_MAX)), -1},
        {ACC(getTagCount(0, 0, -15000)), -1},
        {ACC(getTagCount(INT_MAX, INT_MAX, INT_MAX)), -1},
        {ACC(getTagCount(INT_MIN, 0, 0)), -1},
        {ACC(getProcessorIndex(6)), 208},
        {ACC(getBackendIndex(3, 1)), 496},
        {ACC(getDriveIndex(29, 14)), 14896},
        {ACC(getDriveOprIndex(29, 14)), 50848},
    };
}

// 50928 is exactly the end of the last drive-operation record (50848 + 80). On QV600 the host I/O
// stop time at 240 reads back, and the cache-bus getters return -1.
TEST(ModeParam3E44, QV600Layout) {
    auto page = make(fixture(50928, {}), "0652/B");
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E44QV600));
    EXPECT_EQ(page->getSize(), 50928);
    expectAll(*page, common(), "QV600");
    expectAll<ModeParam3E44>(*page, {{ACC(getHostIOStopTime_H()), 0x0A},
                                     {ACC(getHostIOStopTime_L()), 0x0B},
                                     {ACC(getCacheBusTotalMonitorTime()), -1},
                                     {ACC(getCacheBusDUALUsedTime()), -1},
                                     {ACC(getCacheBusIndex()), -1}});
}

// The seven cache-bus words run from 50944 to 50972. 80 00 00 00 reads as INT_MIN, because words
// come back as signed 32-bit values. On QV700 the host I/O stop bytes at 240 are still in the body
// but read -1.
TEST(ModeParam3E44, QV700AddsTheCacheBus) {
    auto page = make(fixture(50972, {{50944, hex("00 00 00 C1 00 00 00 C2 00 00 00 C3 00 00 00 C4 "
                                                 "00 00 00 C5 00 00 00 C6 80 00 00 00")}}),
                     "0712/A01");
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E44QV700));
    EXPECT_EQ(page->getSize(), 50972);
    expectAll(*page, common(), "QV700");
    expectAll<ModeParam3E44>(*page, {{ACC(getCacheBusTotalMonitorTime()), 0xC1},
                                     {ACC(getCacheBusTotalUsedTime()), 0xC2},
                                     {ACC(getCacheBusHostUsedTime()), 0xC3},
                                     {ACC(getCacheBusDriveUsedTime()), 0xC4},
                                     {ACC(getCacheBusDRRUsedTime()), 0xC5},
                                     {ACC(getCacheBusCPUUsedTime()), 0xC6},
                                     {ACC(getCacheBusDUALUsedTime()), INT_MIN},
                                     {ACC(getCacheBusIndex()), 50944},
                                     {ACC(getHostIOStopTime_H()), -1},
                                     {ACC(getHostIOStopTime_L()), -1}});
}

// A body of 15004 ends right after tag 59 at 15003, so that byte still reads. The unload time at
// 15004, record (0, 1) and the cache bus all lie beyond the body and read -1.
TEST(ModeParam3E44, ShortBodyReadsMinusOneBeyondIt) {
    auto page = make(body(15004, {{14944, hex("07")}, {15003, hex("3B")}}), "0712/A01");
    EXPECT_EQ(page->getTagCount(0, 0, 59), 0x3B);
    EXPECT_EQ(page->getDriveUnloadTime(0, 0), -1);
    EXPECT_EQ(page->getNotOprTime_H(0, 1), -1);
    EXPECT_EQ(page->getCacheBusTotalMonitorTime(), -1);
}

// Only "0712/A01" gives QV700; older revisions and the empty string give QV600.
TEST(ModeParam3E44, FactoryChoosesByRevision) {
    EXPECT_EQ(dynType(*make(body(64, {}), "0712/A01")), typeid(ModeParam3E44QV700));
    for (const char *rev : {"0652/B", "0510/A", ""}) {
        EXPECT_EQ(dynType(*make(body(64, {}), rev)), typeid(ModeParam3E44QV600)) << rev;
    }
}

}  // namespace
