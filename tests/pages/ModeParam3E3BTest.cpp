// Page 3E/3B, tuning parameters: one class for every model, the masked
// setting kind and the four buffer values in the first 20 bytes.
#include "pages/ModeParam3E3B.h"

#include <gtest/gtest.h>

#include "tests/pages/Subpage3ETest.h"

using pagetest::hex;
using subpagetest::body3E;
using subpagetest::typeOf;

namespace {

using Page = ModeParam3E3B;
#define ACC PAGE_GET

std::unique_ptr<Page> make(const std::vector<unsigned char> &b, const char *revision) {
    return subpagetest::make(&Page::createModeParam3E3B, b, revision);
}

// Every revision, the empty one included, gets the one QV600 class.
TEST(ModeParam3E3B, OneClassAndItsFields) {
    for (const char *revision :
         {subpagetest::kVU350, subpagetest::kRE500, subpagetest::kQV600, subpagetest::kQV700, ""}) {
        EXPECT_EQ(typeOf(make(body3E(0x3B, 20, {}), revision)), typeid(ModeParam3E3BQV600))
            << revision;
    }
    // Bytes 13-19 hold setting kind 0x50 and two zero bytes. Then come reserve buffer 4, current
    // buffer 2, reserve mode 1 and current mode 0, one byte each.
    auto page = make(body3E(0x3B, 4128, {{13, hex("50 00 00 04 02 01 00")}}), subpagetest::kQV600);
    pagetest::expectAll(*page, {
                                   {ACC(getSize()), 4128},
                                   {ACC(getReserveBuf()), 4},
                                   {ACC(getCurrentBuf()), 2},
                                   {ACC(getReserveBufMode()), 1},
                                   {ACC(getCurrentBufMode()), 0},
                               });
    // These setters run in turn on one page. setDefaultMode keeps the high nibble: 1 turns 0x50
    // into 0x51, then 0xF0 writes back 0x50 because the value's high bits are dropped.
    // setReserveBuf keeps the low byte, so 0x108 gives 0x08.
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setDefaultMode(1); }, 0,
                                 {{13, hex("51")}});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setDefaultMode(0xF0); }, 0,
                                 {{13, hex("50")}});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setReserveBuf(0x108); }, 0,
                                 {{16, hex("08")}});
    pagetest::expectSetter<Page>(*page, [](Page &p) { return p.setReserveBufMode(1); }, 0,
                                 {{18, hex("01")}});
    // An 18-byte body ends at byte 17. The current buffer there still reads, but the reserve mode
    // at 18 reads -1, and its setter returns -1 and writes nothing.
    auto shortPage = make(body3E(0x3B, 18, {{16, hex("04 02")}}), subpagetest::kQV600);
    EXPECT_EQ(shortPage->getCurrentBuf(), 2);
    EXPECT_EQ(shortPage->getReserveBufMode(), -1);
    pagetest::expectSetter<Page>(*shortPage, [](Page &p) { return p.setReserveBufMode(1); }, -1,
                                 {});
}

}  // namespace
