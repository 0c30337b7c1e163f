// The value rules shared by the page-3E subpages from 41 on, where they go
// beyond the field kit's own cases: 32-bit counters read as signed words
// (2^31 and above negative, all ones the same -1 as a field outside the
// body), "not set" only for 8- and 16-bit fields, BCD read by the nibble
// formula whatever the nibbles hold.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/param/PageField.h"
#include "tests/support/PageImage.h"

namespace {

std::unique_ptr<Bytes> data(const char *text) {
    std::vector<unsigned char> v = pagetest::hex(text);
    std::unique_ptr<Bytes> b(Bytes::createBytes(static_cast<int>(v.size())));
    for (size_t i = 0; i < v.size(); ++i) {
        b->set(static_cast<int>(i), v[i]);
    }
    return b;
}

TEST(VendorPageEncoding, ThirtyTwoBitCountersAreSignedWords) {
    auto b = data("80 00 00 00 FF FF FF FF 7F FF FF FF");
    EXPECT_EQ(readField(*b, u32(0)), INT_MIN);
    EXPECT_EQ(readField(*b, u32(4)), -1);
    EXPECT_EQ(readField(*b, u32(8)), INT_MAX);
    EXPECT_EQ(readField(*b, u32(9)), -1);  // outside: the same -1 as all ones
    // "Not set" is a rule of 8- and 16-bit fields: a 32-bit word is its value.
    EXPECT_EQ(readField(*b, u32(4).unsetReadsMinusOne()), -1);
    EXPECT_EQ(readField(*b, u16(4).unsetReadsMinusOne()), -1);
    EXPECT_EQ(readField(*b, u16(8).unsetReadsMinusOne()), 0x7FFF);
    EXPECT_EQ(readField(*b, u8(5).unsetReadsMinusOne()), -1);
}

TEST(VendorPageEncoding, BcdIsHighNibbleTimesTenPlusLowNibble) {
    auto b = data("00 09 10 99 1F FF A0");
    const int expected[] = {0, 9, 10, 99, 25, 165, 100};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(readField(*b, bcd(i)), expected[i]) << "byte " << i;
    }
}

}  // namespace
