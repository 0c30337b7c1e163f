// Page F6, the automatic dump: the request bytes; a reply is kept as received.
#include "pages/DiagParamF6.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/pages/DiagParamTestData.h"

using diagtest::hexOf;
using diagtest::norm;
using pagetest::hex;

namespace {

TEST(DiagParamF6, Request) {
    struct Case {
        int controller, piece, length;
        const char *bytes;
    } cases[] = {
        {1, 2, 32000, "F6 00 00 06 7D 00 00 02 00 80"},
        {0, 0, 16, "F6 00 00 06 00 10 00 00 00 00"},
        // Only bit 0 of the controller reaches bit 7; counts keep 16 bits.
        {2, 0x10001, 0x12345, "F6 00 00 06 23 45 00 01 00 00"},
        {3, 0, 0, "F6 00 00 06 00 00 00 00 00 80"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<DiagParamF6> page(
            DiagParamF6::createDiagParamF6(c.controller, c.piece, c.length));
        EXPECT_EQ(hexOf(page->getBytes()), norm(c.bytes));
    }
}

TEST(DiagParamF6, ReplyKeptAsReceived) {
    Bytes *raw = diagtest::data(hex("F6 00 00 0E 00 00 00 00 00 00 00 00 00 00 80 00 D0 D1"));
    std::unique_ptr<DiagParamF6> page(DiagParamF6::createDiagParamF6(raw));
    EXPECT_EQ(page->getBytes(), raw);
    EXPECT_EQ(page->getSize(), 18);
    EXPECT_EQ(page->getLength(), 14);
    EXPECT_EQ(page->getQVType(), -1);
    EXPECT_EQ(page->fieldList().count, 0);
}

}  // namespace
