// Page F8, the web trace: the request filled by its setters, the setters'
// exact bytes, and the end flag of a reply.
#include "pages/DiagParamF8.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/pages/DiagParamTestData.h"
#include "tests/support/PageChecks.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::body;
using pagetest::hex;

namespace {

// Hands the factory a Bytes block holding exactly b, so a test can set the reply's length and
// contents byte by byte; the unique_ptr frees the page with the block it was given.
std::unique_ptr<DiagParamF8> reply(const std::vector<unsigned char> &b) {
    return std::unique_ptr<DiagParamF8>(DiagParamF8::createDiagParamF8(diagtest::data(b)));
}

TEST(DiagParamF8, Request) {
    // Arguments land as area in byte 4, kind in byte 5, length in bytes 6-7 (1024 gives 04 00),
    // number in bytes 8-9 (5 gives 00 05) and controller 1 as 80 in byte 11; byte 3 holds 08, the
    // count of bytes after it.
    std::unique_ptr<DiagParamF8> page(DiagParamF8::createDiagParamF8(0, 3, 1024, 5, 1));
    EXPECT_EQ(hexOf(page->getBytes()), norm("F8 00 00 08 00 03 04 00 00 05 00 80"));
    std::unique_ptr<DiagParamF8> other(
        DiagParamF8::createDiagParamF8(0x1A2, 0x1FF, 32000, 0x10002, 2));
    // Only the low bits fit: 0x1A2 gives A2, 32000 gives 7D 00, 0x10002 gives 00 02, and
    // controller 2 leaves byte 11 at 00.
    EXPECT_EQ(hexOf(other->getBytes()), norm("F8 00 00 08 A2 FF 7D 00 00 02 00 00"));
}

TEST(DiagParamF8, SettersChangeOnlyTheirBytes) {
    struct Case {
        const char *name;
        std::function<int(DiagParamF8 &)> set;
        int offset;
        const char *bytes;
    } cases[] = {
        {"controller 1", [](DiagParamF8 &p) { return p.setController(1); }, 11, "FF"},
        {"controller 2: bit 0 only", [](DiagParamF8 &p) { return p.setController(2); }, 11, "7F"},
        {"length", [](DiagParamF8 &p) { return p.setTransLength(0x12345); }, 6, "23 45"},
        {"number", [](DiagParamF8 &p) { return p.setTransNumber(7); }, 8, "00 07"},
        {"area", [](DiagParamF8 &p) { return p.setAcquireArea(0x1FE); }, 4, "FE"},
        {"kind", [](DiagParamF8 &p) { return p.setTraceKind(9); }, 5, "09"},
    };
    // Each case starts from a fresh 16-byte reply, so one setter's writes never leak into the next
    // case.
    for (const Case &c : cases) {
        // Byte 11 holds 7F: setController keeps bits 6-0.
        auto page = reply(body(16, {{0, hex("F8 00 00 0C 11 22 33 44 55 66 77 7F")}}));
        // The setter must return 0 and write just c.bytes at c.offset: 0x12345 keeps 23 45, 0x1FE
        // keeps FE.
        pagetest::expectSetter<DiagParamF8>(*page, c.set, 0, {{c.offset, hex(c.bytes)}}, c.name);
    }
    // Bytes 8-9 lie past this 8-byte reply, so setTransNumber must return -1 and write nothing.
    auto shortPage = reply(hex("F8 00 00 04 00 00 00 00"));
    pagetest::expectSetter<DiagParamF8>(
        *shortPage, [](DiagParamF8 &p) { return p.setTransNumber(7); }, -1, {}, "outside");
}

// Byte 14 bit 7 gives the flag: 15 bytes suffice, 14 or fewer give -1.
TEST(DiagParamF8, EndFlag) {
    struct Case {
        int size;
        int byte14;
        int end;
    } cases[] = {{16, 0x80, 1}, {16, 0x7F, 0}, {15, 0xFF, 1}, {14, 0, -1}, {0, 0, -1}};
    for (const Case &c : cases) {
        std::vector<unsigned char> b(c.size, 0);
        if (c.size > 14) {
            b[14] = static_cast<unsigned char>(c.byte14);
        }
        EXPECT_EQ(reply(b)->getEnd(), c.end) << c.size << " " << c.byte14;
    }
}

}  // namespace
