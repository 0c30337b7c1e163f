// Page F3, the memory area addresses: the request and the eight 32-bit fields.
#include "pages/DiagParamF3.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/pages/DiagParamTestData.h"
#include "tests/support/PageChecks.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::body;
using pagetest::Check;
using pagetest::hex;

namespace {

// Received F3 pages take no revision, so getQVType reads −1 and the revision is empty.
std::unique_ptr<DiagParamF3> reply(const std::vector<unsigned char> &b) {
    return std::unique_ptr<DiagParamF3>(DiagParamF3::createDiagParamF3(diagtest::data(b)));
}

TEST(DiagParamF3, Request) {
    std::unique_ptr<DiagParamF3> page(DiagParamF3::createDiagParamF3());
    // The request is the bare 4-byte header with length 0.
    EXPECT_EQ(hexOf(page->getBytes()), norm("F3 00 00 00"));
}

TEST(DiagParamF3, AddressesAndLengths) {
    // Fields are big-endian 32-bit at 8, 12, 16, 20, 28, 44, 48 and 52; the 11 11 11 11 at 24
    // belongs to none of the fields checked here, and the VRS address 80 00 00 10 reads negative.
    auto page = reply(body(56, {{0, hex("F3 00 00 34")},
                                {8, hex("00 10 00 00 00 00 30 00")},
                                {16, hex("00 20 00 00 00 00 04 00")},
                                {24, hex("11 11 11 11 00 00 00 05")},
                                {44, hex("00 00 00 06 80 00 00 10 00 00 01 00")}}));
    std::vector<Check<DiagParamF3>> checks = {
        {PAGE_GET(getPINAddress()), 0x100000},
        {PAGE_GET(getPINLength()), 0x3000},
        {PAGE_GET(getDRVAddress()), 0x200000},
        {PAGE_GET(getDRVLength()), 0x400},
        {PAGE_GET(getDSCLength()), 5},
        {PAGE_GET(getDRVRSLength()), 6},
        {PAGE_GET(getVRSAddress()), static_cast<int>(0x80000010u)},
        {PAGE_GET(getVRSLength()), 0x100},
        // Kept without a revision.
        {PAGE_GET(getQVType()), -1},
        {PAGE_GET(getSize()), 56},
    };
    pagetest::expectAll(*page, checks);
    EXPECT_STREQ(page->getMicroRevision(), "");
}

TEST(DiagParamF3, ShortReplyReadsMinusOne) {
    // In 30 bytes the DRV length at 20-23 fits; the DSC length at 28-31 runs past the end, so it
    // and every later field read −1.
    auto page = reply(body(30, {{20, hex("00 00 00 09")}}));
    std::vector<Check<DiagParamF3>> checks = {
        {PAGE_GET(getDRVLength()), 9},    {PAGE_GET(getDSCLength()), -1},
        {PAGE_GET(getDRVRSLength()), -1}, {PAGE_GET(getVRSAddress()), -1},
        {PAGE_GET(getVRSLength()), -1},
    };
    pagetest::expectAll(*page, checks);
}

}  // namespace
