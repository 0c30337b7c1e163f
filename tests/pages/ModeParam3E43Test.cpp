// Page 3E/43, cache usage: the common fields, the QV700 cache partitions and
// the factory's choice by revision.
#include "pages/ModeParam3E43.h"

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

// ACC is only a shorter spelling of PAGE_GET, so each check row below stays on one line.
#define ACC PAGE_GET

// Passes the raw bytes through group2 before the factory sees them and takes ownership of the page
// it returns, so each test frees it on exit; here the revision string alone picks the subclass.
std::unique_ptr<ModeParam3E43> make(const std::vector<unsigned char> &b, const char *rev) {
    return std::unique_ptr<ModeParam3E43>(ModeParam3E43::createModeParam3E43(group2(b), rev));
}

// valid, cache size, used, clean, middle, physical.
const char *const kUsage = "00 04 00 10 00 00 00 08 00 00 00 04 00 00 00 02 00 00 00 00 00 01";

// kUsage at 14 holds big-endian fields: 00 04 reads as valid 4, then 4-byte words sit at 16, 20,
// 24, 28 and 32, e.g. 00 10 00 00 is 0x100000. The QV600 class has no partitions, so each
// partition getter returns -1.
TEST(ModeParam3E43, QV600Layout) {
    auto page = make(body(64, {{14, hex(kUsage)}}), "0652/B");
    // ASSERT rather than EXPECT, so the value checks never run against a page of the wrong layout.
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E43QV600));
    EXPECT_EQ(page->getSize(), 64);
    expectAll<ModeParam3E43>(*page, {{ACC(getValid()), 4},
                                     {ACC(getCacheSize()), 0x100000},
                                     {ACC(getUsedCacheSize()), 0x80000},
                                     {ACC(getUsedCacheCleanSize()), 0x40000},
                                     {ACC(getUsedCacheMiddleSize()), 0x20000},
                                     {ACC(getUsedCachePhysicalSize()), 1},
                                     {ACC(getPartitionValid(0)), -1},
                                     {ACC(getPartitionCacheSize(0)), -1},
                                     {ACC(getPartitionUsedCachePhysicalSize(0)), -1},
                                     {ACC(getPartitionIndex(0)), -1}});
}

// Partition 0 sits at 48 and partition 31 at 1040, a 32-byte stride (992 / 31). The body of 1072
// ends exactly where partition 32 would start.
TEST(ModeParam3E43, QV700PartitionsFrom48) {
    auto page = make(body(1072, {{14, hex(kUsage)},
                                 {48, hex("01 00 00 00 00 00 00 10")},  // partition 0
                                 // partition 31: valid, then the five sizes
                                 {1040, hex("01 FF FF FF 00 00 00 20 00 00 00 21 00 00 00 22 "
                                            "00 00 00 23 FF FF FF FF")}}),
                     "0712/A01");
    ASSERT_EQ(dynType(*page), typeid(ModeParam3E43QV700));
    EXPECT_EQ(page->getSize(), 1072);
    // Valid 01 reads 1 although FF FF FF follows it, so the valid field is one byte. The physical
    // size FF FF FF FF reads -1, the same value a field outside the body gives.
    expectAll<ModeParam3E43>(*page, {{ACC(getCacheSize()), 0x100000},
                                     {ACC(getPartitionValid(0)), 1},
                                     {ACC(getPartitionCacheSize(0)), 0x10},
                                     {ACC(getPartitionValid(31)), 1},
                                     {ACC(getPartitionCacheSize(31)), 0x20},
                                     {ACC(getPartitionUsedCacheSize(31)), 0x21},
                                     {ACC(getPartitionUsedCacheCleanSize(31)), 0x22},
                                     {ACC(getPartitionUsedCacheMiddleSize(31)), 0x23},
                                     {ACC(getPartitionUsedCachePhysicalSize(31)), -1},
                                     {ACC(getPartitionValid(32)), -1},  // past the body
                                     {ACC(getPartitionIndex(31)), 1040}});
}

// Only "0712/A01" yields the QV700 class; the two older revisions and the empty string all fall
// back to QV600.
TEST(ModeParam3E43, FactoryChoosesByRevision) {
    EXPECT_EQ(dynType(*make(body(64, {}), "0712/A01")), typeid(ModeParam3E43QV700));
    for (const char *rev : {"0652/B", "0510/A", ""}) {
        EXPECT_EQ(dynType(*make(body(64, {}), rev)), typeid(ModeParam3E43QV600)) << rev;
    }
}

}  // namespace
