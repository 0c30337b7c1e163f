// Page 31: the LU definition fields from the byte table, every setter
// changing exactly its bytes, the LU entry size the factory derives and the
// header it writes.
#include "pages/ModeParam31.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PageChecks.h"
#include "tests/support/PageImage.h"

using pagetest::body;
using pagetest::dynType;
using pagetest::expectAll;
using pagetest::expectSetter;
using pagetest::group1;
using pagetest::hex;

namespace {

std::unique_ptr<ModeParam31> make(const std::vector<unsigned char> &b, const char *rev) {
    std::string r = rev;
    return std::unique_ptr<ModeParam31>(ModeParam31::createModeParam31(group1(b), &r[0]));
}

// Controllers 0x92 (LU set, current 1, default 2), flags 0xE0, RG 7, stripe
// 0x345678, 0x00010000 blocks, staging 0x1234, then the partitions and LUNs.
std::vector<unsigned char> luBody(int size) {
    return body(size, {{0, hex("31 0E 92 E0 07 34 56 78 00 01 00 00 12 34")},
                       {16, hex("03 00 00 09 00 2A 00 2B 05")}});
}

TEST(ModeParam31, ReadsTheDefinitionFields) {
    auto page = make(luBody(32), "0510/A");
    EXPECT_EQ(dynType(*page), typeid(ModeParam31));
    expectAll<ModeParam31>(*page, {
                                      {PAGE_GET(getSize()), 16},
                                      {PAGE_GET(getPageCode()), 0x31},
                                      {PAGE_GET(getCurrentController()), 1},
                                      {PAGE_GET(getDefaultController()), 2},
                                      {PAGE_GET(getRG()), 7},
                                      {PAGE_GET(getBlockAlloc()), 0x00010000},
                                      {PAGE_GET(getStaging()), 0x1234},
                                      // Built without a revision, whatever the factory was given.
                                      {PAGE_GET(getQVType()), -1},
                                  });
    EXPECT_STREQ(page->getMicroRevision(), "");
}

// A setter call, the body offset of the bytes it changes (-1: none) and
// their new value.
struct SetterCase {
    const char *name;
    std::function<int(ModeParam31 &)> set;
    int offset;
    const char *bytes;
};
#define SET(call) #call, [](ModeParam31 & p) { return p.call; }

void expectSetterCase(ModeParam31 &page, const SetterCase &c, int rc = 0) {
    if (c.offset < 0) {
        expectSetter<ModeParam31>(page, c.set, rc, {}, c.name);
    } else {
        expectSetter<ModeParam31>(page, c.set, rc, {{c.offset, hex(c.bytes)}}, c.name);
    }
}

TEST(ModeParam31, EverySetterChangesExactlyItsBytes) {
    // On body[2] = 0x12 and body[3] = 0x00.
    const SetterCase cases[] = {
        {SET(setLUSet(3)), 2, "92"},
        {SET(setLUSet(2)), -1, ""},
        {SET(setCTLChg(1)), 2, "1A"},
        {SET(setDefaultController(9)), 2, "11"},
        {SET(setInit(1)), 3, "80"},
        {SET(setLUExt(1)), 3, "40"},
        {SET(setLUDel(3)), 3, "20"},
        {SET(setRGNumber(0x1FF)), 4, "FF"},
        {SET(setUnitDataLength(0x12345678)), 5, "34 56 78"},
        {SET(setStripeData(0x00345678)), 5, "34 56 78"},
        {SET(setBlockAlloc(0x187654321UL)), 8, "87 65 43 21"},
        {SET(setStaging(0x12345)), 12, "23 45"},
        {SET(setCachePartition(5)), 16, "05"},
        {SET(setBeforLUN(0x1234)), 20, "12 34"},
        {SET(setAfterLUN(0x0102)), 22, "01 02"},
        {SET(setLUUseType(0x81)), 24, "81"},
        // Only the QV700 page carries a pair partition.
        {SET(setPairPartition(4)), -1, ""},
    };
    for (const SetterCase &c : cases) {
        auto page = make(body(32, {{0, hex("31 0E 12 00")}}), "0510/A");
        expectSetterCase(*page, c);
    }
    // Chained on one byte: 0x12 -> LU set 0x92 -> default controller 9 -> 0x91.
    auto page = make(body(32, {{0, hex("31 0E 12 00")}}), "0510/A");
    page->setLUSet(3);
    expectSetterCase(*page, {SET(setDefaultController(9)), 2, "91"});
}

TEST(ModeParam31, QV700PageCarriesThePairPartition) {
    auto page = make(luBody(128), "0712/A01");
    EXPECT_EQ(dynType(*page), typeid(ModeParam31QV700));
    EXPECT_EQ(page->getSize(), 128);
    expectSetterCase(*page, {SET(setPairPartition(0x104)), 19, "04"});
    auto qv600 = make(luBody(128), "0652/B");
    EXPECT_EQ(dynType(*qv600), typeid(ModeParam31QV600));
    EXPECT_EQ(qv600->getSize(), 16);
    expectSetterCase(*qv600, {SET(setPairPartition(4)), -1, ""});
}

// A block length set through the page survives the header rebuilt before a
// write; without one the LU entry size is written.
TEST(ModeParam31, HeaderKeepsASetBlockLength) {
    for (const char *revision : {"0510/A", "1510/A", "1652/B", "1712/A01"}) {
        SCOPED_TRACE(revision);
        auto page = make(luBody(128), revision);
        ASSERT_EQ(page->setBlockLength(0x1000), 0);
        ASSERT_EQ(page->headerInitialize(), 0);
        EXPECT_EQ(page->getBlockLength(), 0x1000);
        EXPECT_EQ(page->getBytes()->get(3), 8);
    }
}

// The LU entry size the factory sets, as headerInitialize writes it: the
// whole 12-byte header is rebuilt, block length at bytes 9-11.
TEST(ModeParam31, HeaderCarriesTheLUEntrySize) {
    struct Case {
        const char *revision;
        const std::type_info &type;
        const char *header;
    } cases[] = {
        {"0510/A", typeid(ModeParam31), "00 00 00 08 00 00 00 00 00 00 02 00"},
        {"1510/A", typeid(ModeParam31), "00 00 00 08 00 00 00 00 00 00 02 08"},
        {"1410/A", typeid(ModeParam31), "00 00 00 08 00 00 00 00 00 00 02 08"},
        {"0310/A", typeid(ModeParam31), "00 00 00 08 00 00 00 00 00 00 02 00"},
        {"1", typeid(ModeParam31), "00 00 00 08 00 00 00 00 00 00 02 08"},
        {"", typeid(ModeParam31), "00 00 00 08 00 00 00 00 00 00 02 00"},
        {"1652/B", typeid(ModeParam31QV600), "00 00 00 08 00 00 00 00 00 00 02 00"},
        {"1712/A01", typeid(ModeParam31QV700), "00 00 00 08 00 00 00 00 00 00 02 00"},
    };
    for (const Case &c : cases) {
        auto page = make(luBody(128), c.revision);
        EXPECT_EQ(dynType(*page), c.type) << c.revision;
        Bytes *raw = page->getBytes();
        for (int k = 0; k < 12; ++k) {
            raw->set(k, 0x5A);
        }
        EXPECT_EQ(page->headerInitialize(), 0) << c.revision;
        std::vector<unsigned char> want = hex(c.header);
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(raw->get(k), want[k]) << c.revision << ": header byte " << k;
        }
        EXPECT_EQ(raw->get(12), 0x31) << c.revision;  // the body is left alone
    }
}

TEST(ModeParam31, ShortBodyReadsMinusOneAndRefusesWrites) {
    auto page = make(body(4, {{0, hex("31 02 92 00")}}), "0510/A");
    EXPECT_EQ(page->getCurrentController(), 1);
    EXPECT_EQ(page->getRG(), -1);
    EXPECT_EQ(page->getBlockAlloc(), -1);
    expectSetterCase(*page, {SET(setRGNumber(1)), -1, ""}, -1);
    expectSetterCase(*page, {SET(setStaging(1)), -1, ""}, -1);
}

}  // namespace
