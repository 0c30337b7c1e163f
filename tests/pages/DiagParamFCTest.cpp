// Page FC, the floppy-disk-drive test: the request, the status and the
// 47-byte copy of the reply.
#include "pages/DiagParamFC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/pages/DiagParamTestData.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::body;
using pagetest::hex;

namespace {

// Wraps the factory's page around a block of exactly b's bytes.
std::unique_ptr<DiagParamFC> reply(const std::vector<unsigned char> &b) {
    return std::unique_ptr<DiagParamFC>(DiagParamFC::create(diagtest::data(b)));
}

TEST(DiagParamFC, Request) {
    // Byte 3 is 0C: twelve bytes follow the four-byte head, with byte 4 set to 01.
    std::unique_ptr<DiagParamFC> page(DiagParamFC::create());
    EXPECT_EQ(hexOf(page->getBytes()), norm("FC 00 00 0C 01 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST(DiagParamFC, StatusAndAllData) {
    std::vector<unsigned char> b = body(60, {{0, hex("FC 00 00 38 05")}});
    // Numbering each byte shows where the copy starts and stops.
    for (int i = 5; i < 60; ++i) {
        b[i] = static_cast<unsigned char>(i);
    }
    auto page = reply(b);
    EXPECT_EQ(page->getFDStatus(), 5);
    unsigned char buf[64];
    // The EE filler reveals whether anything past the 47th byte gets written.
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(page->getAllData(reinterpret_cast<char *>(buf)), 0);
    EXPECT_EQ(hexOf(buf, 48), hexOf(b.data(), 47) + " EE");  // 47 bytes, nothing more
}

TEST(DiagParamFC, ShortReply) {
    // 46 bytes is one short of the 47 to copy, so getAllData returns -1 and leaves buf untouched,
    // while byte 4 still yields the status.
    auto page = reply(body(46, {{0, hex("FC 00 00 2A 01")}}));
    char buf[64];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(page->getAllData(buf), -1);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(page->getFDStatus(), 1);
    // Without byte 4 there is no status to read.
    EXPECT_EQ(reply(hex("FC 00 00 00"))->getFDStatus(), -1);
}

}  // namespace
