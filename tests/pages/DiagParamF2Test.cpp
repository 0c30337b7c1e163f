// Page F2, controller memory reads: the request, the class chosen by the
// revision's characters, and the pinned-data directory read by each class.
#include "pages/DiagParamF2.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "tests/pages/DiagParamTestData.h"
#include "tests/support/PageChecks.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::body;
using pagetest::Check;
using pagetest::dynType;
using pagetest::hex;

namespace {

// Wraps a received reply with its revision; the returned page holds the Bytes made by
// diagtest::data.
std::unique_ptr<DiagParamF2> reply(const std::vector<unsigned char> &b, const char *revision) {
    return std::unique_ptr<DiagParamF2>(
        DiagParamF2::createDiagParamF2(diagtest::data(b), revision));
}

TEST(DiagParamF2, Request) {
    // The request places the address big-endian in bytes 4-7 and the length in bytes 8-9, after a
    // header whose length field is 6.
    std::unique_ptr<DiagParamF2> page(DiagParamF2::createDiagParamF2(0x01020304ul, 0x7F01));
    EXPECT_EQ(hexOf(page->getBytes()), norm("F2 00 00 06 01 02 03 04 7F 01"));
    // A request is the plain DiagParamF2, not a model class.
    EXPECT_EQ(dynType(*page), typeid(DiagParamF2));
    // The address is 32 bits, the length 16.
    std::unique_ptr<DiagParamF2> wide(DiagParamF2::createDiagParamF2(0xFFFFFFFFul, 0x12345));
    // 0x12345 keeps only its low 16 bits, 23 45.
    EXPECT_EQ(hexOf(wide->getBytes()), norm("F2 00 00 06 FF FF FF FF 23 45"));
}

// In these rows a second character '3' gives VU350; '4' gives ZI400, or ZI400x4x4 when the fourth
// character is '4' or '5'; '5', '6' and '7' give RE500; '2', an empty string, a missing second
// character or a non-ASCII one give null. "04" has no fourth character and still gives ZI400.
TEST(DiagParamF2, ClassByTheSecondAndFourthRevisionCharacters) {
    struct Case {
        const char *revision;
        const std::type_info *type;  // null: no object
    } cases[] = {
        {"0310/A", &typeid(DiagParamF2VU350)},
        {"0400/A", &typeid(DiagParamF2ZI400)},
        {"0453/A", &typeid(DiagParamF2ZI400)},
        {"0454/A", &typeid(DiagParamF2ZI400x4x4)},
        {"0455/A", &typeid(DiagParamF2ZI400x4x4)},
        {"04", &typeid(DiagParamF2ZI400)},
        {"0510/A", &typeid(DiagParamF2RE500)},
        {"0652/B", &typeid(DiagParamF2RE500)},
        {"0612/A", &typeid(DiagParamF2RE500)},
        {"0712/A01", &typeid(DiagParamF2RE500)},
        {"0210/A", nullptr},
        {"", nullptr},
        {"0", nullptr},
        {"0\x80"
         "10/A",
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        Bytes *raw = diagtest::data(body(20, {{0, hex("F2")}}));
        std::unique_ptr<DiagParamF2> page(DiagParamF2::createDiagParamF2(raw, c.revision));
        if (c.type == nullptr) {
            EXPECT_EQ(page, nullptr);
            // A rejected reply is left to the caller, unchanged.
            EXPECT_EQ(raw->get(0), 0xF2);  // still the caller's
            delete raw;
            continue;
        }
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dynType(*page), *c.type);
        EXPECT_EQ(page->getBytes(), raw);
    }
    // Null data with a null revision gives null instead of a page.
    EXPECT_EQ(DiagParamF2::createDiagParamF2(nullptr, nullptr), nullptr);
}

// The hash entry 513 is 01 02 read low byte first; Vdev keeps the low 4 bits of A9 and F5; record
// 1 sits one 112-byte block after record 0 (20 to 132, 44 to 156). The block count matches (764 −
// 4) / 112 = 6.
TEST(DiagParamF2, VU350Directory) {
    // Numbers low byte first; 112-byte blocks.
    auto page = reply(body(4 + 2 * 112 + 536, {{0, hex("F2 00 03 00")},
                                               {100, hex("01 02 00 00")},
                                               {644, hex("03 00 00 00")},
                                               {20, hex("A9")},
                                               {44, hex("11")},
                                               {132, hex("F5")},
                                               {156, hex("22")}}),
                      "0310/A");
    std::vector<Check<DiagParamF2>> checks = {
        {PAGE_GET(getBlockSize()), 112},    {PAGE_GET(getHashTop()), 8320},
        {PAGE_GET(getHashEntry()), 513},    {PAGE_GET(getSegmentCount()), 3},
        {PAGE_GET(getVdev(0)), 9},          {PAGE_GET(getQStatus(0)), 0x11},
        {PAGE_GET(getVdev(1)), 5},          {PAGE_GET(getQStatus(1)), 0x22},
        {PAGE_GET(getHashTopMax()), 11648}, {PAGE_GET(getBlockCount()), 6},
    };
    pagetest::expectAll(*page, checks);
    char buf[8] = "xxxxxxx";
    // VU350 has no trace data: the call returns 0 and writes nothing into the buffer.
    EXPECT_EQ(page->getTraceData(buf, 4), 0);
    EXPECT_STREQ(buf, "xxxxxxx");
}

// Vdev keeps the low 6 bits: FF FF FF C1 at 20 reads 1 and 00 00 00 45 at 148 reads 5; QStatus(1)
// at 172 is 24 bytes after Vdev(1). The block count matches (900 − 4) / 128 = 7. Only ZI400 itself
// ("0410/A") reads hash top 11520.
TEST(DiagParamF2, ZI400AndLaterDirectory) {
    // Numbers big-endian; 128-byte blocks; the virtual device is 32 bits.
    const std::vector<unsigned char> b = body(900, {{100, hex("00 00 02 01")},
                                                    {836, hex("00 00 00 07")},
                                                    {20, hex("FF FF FF C1")},
                                                    {148, hex("00 00 00 45")},
                                                    {172, hex("33")}});
    struct Case {
        const char *revision;
        int hashTop;
    } cases[] = {{"0410/A", 11520}, {"0455/A", 11648}, {"0510/A", 11648}, {"0712/A01", 11648}};
    for (const Case &c : cases) {
        auto page = reply(b, c.revision);
        std::vector<Check<DiagParamF2>> checks = {
            {PAGE_GET(getBlockSize()), 128}, {PAGE_GET(getHashTop()), c.hashTop},
            {PAGE_GET(getHashEntry()), 513}, {PAGE_GET(getSegmentCount()), 7},
            {PAGE_GET(getVdev(0)), 1},       {PAGE_GET(getVdev(1)), 5},
            {PAGE_GET(getQStatus(1)), 0x33}, {PAGE_GET(getBlockCount()), 7},
        };
        pagetest::expectAll(*page, checks, c.revision);
    }
}

// The VU350 sum counts each byte outside the reply as -1; a full value is
// taken as 32 bits.
TEST(DiagParamF2, VU350LowByteFirstNumbersAtTheEdge) {
    struct Case {
        int size;
        const char *bytes;  // at 100
        int hashEntry;
    } cases[] = {
        {104, "01 02 00 00", 513},
        {104, "FF FF FF FF", -1},
        {104, "00 00 00 80", INT_MIN},
        {102, "01 02", 513 - 65536 - 16777216},
        {100, "", -1 - 256 - 65536 - 16777216},
    };
    // Size 102 with 01 02 gives 0x01 + 0x02·256 + (−1)·65536 + (−1)·16777216; a full value wraps
    // as 32 bits, so FF FF FF FF reads −1 and 00 00 00 80 reads INT_MIN.
    for (const Case &c : cases) {
        // An empty byte string places nothing, so the page stays all zero up to its size.
        auto page = reply(*c.bytes != '\0' ? body(c.size, {{100, hex(c.bytes)}}) : body(c.size, {}),
                          "0310/A");
        EXPECT_EQ(page->getHashEntry(), c.hashEntry) << c.size << " " << c.bytes;
    }
}

TEST(DiagParamF2, ShortReplyReadsMinusOneAndMaskedFields) {
    // In 50 bytes Vdev(0) at 20-23 and QStatus(0) at 44 fit, while HashEntry at 100 and record 1
    // at 148 and 172 do not; the missing Vdev(1) is −1 masked to 0x3F, and (50 − 4) / 128 gives
    // block count 0.
    auto zi = reply(body(50, {{20, hex("00 00 00 02")}}), "0410/A");
    std::vector<Check<DiagParamF2>> checks = {
        {PAGE_GET(getHashEntry()), -1}, {PAGE_GET(getSegmentCount()), -1},
        {PAGE_GET(getVdev(0)), 2},      {PAGE_GET(getVdev(1)), 0x3F},
        {PAGE_GET(getQStatus(0)), 0},   {PAGE_GET(getQStatus(1)), -1},
        {PAGE_GET(getBlockCount()), 0},
    };
    pagetest::expectAll(*zi, checks);
    // VU350 masks the missing Vdev(1) to 0x0F; QStatus(0) at 44 lies past the 30 bytes.
    auto vu = reply(body(30, {}), "0310/A");
    EXPECT_EQ(vu->getVdev(1), 0x0F);
    EXPECT_EQ(vu->getQStatus(0), -1);
}

TEST(DiagParamF2, TraceDataOnRE500AndLater) {
    // RE500 and later copy trace bytes starting at byte 4 of the reply.
    auto page = reply(hex("F2 00 00 06 10 11 12 13 14 15"), "0652/B");
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(page->getTraceData(buf, 6), 0);
    // Six bytes are copied and no terminator is written: buf[6] still holds 'x' (78).
    EXPECT_EQ(hexOf(reinterpret_cast<unsigned char *>(buf), 7), "10 11 12 13 14 15 78");
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(page->getTraceData(buf, 7), -1);  // one byte beyond the reply
    EXPECT_EQ(page->getTraceData(buf, -1), -1);
    EXPECT_EQ(page->getTraceData(nullptr, 2), -1);
    // Each failed call leaves the buffer as it was.
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(page->getTraceData(buf, 0), 0);
    auto older = reply(hex("F2 00 00 06 10 11 12 13 14 15"), "0455/A");
    // ZI400x4x4 returns 0 without copying anything.
    EXPECT_EQ(older->getTraceData(buf, 6), 0);
    EXPECT_EQ(buf[0], 'x');
}

// The class without a directory reads 0 everywhere; its block count is 0
// rather than a division by its block size of 0.
TEST(DiagParamF2, BaseClassReadsZero) {
    // Built from a request, so no model class is chosen; HashTopMax is 11648 even here.
    std::unique_ptr<DiagParamF2> page(DiagParamF2::createDiagParamF2(0x100ul, 0x7F00));
    std::vector<Check<DiagParamF2>> checks = {
        {PAGE_GET(getBlockSize()), 0},  {PAGE_GET(getHashTop()), 0},
        {PAGE_GET(getHashEntry()), 0},  {PAGE_GET(getSegmentCount()), 0},
        {PAGE_GET(getVdev(3)), 0},      {PAGE_GET(getQStatus(3)), 0},
        {PAGE_GET(getBlockCount()), 0}, {PAGE_GET(getHashTopMax()), 11648},
    };
    pagetest::expectAll(*page, checks);
}

}  // namespace
