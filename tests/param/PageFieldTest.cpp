// Layout fields: positions, setter forms and the address text helpers.
#include "core/param/PageField.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/pages/fixtures/PageImage.h"

using pagetest::hex;

namespace {

std::unique_ptr<Bytes> data(const char *text) {
    std::vector<unsigned char> v = hex(text);
    std::unique_ptr<Bytes> b(Bytes::createBytes(static_cast<int>(v.size())));
    for (size_t i = 0; i < v.size(); ++i) {
        b->set(static_cast<int>(i), v[i]);
    }
    return b;
}

void expectBytes(const Bytes &b, const char *text) {
    std::vector<unsigned char> want = hex(text);
    ASSERT_EQ(b.getLength(), static_cast<int>(want.size()));
    for (int i = 0; i < b.getLength(); ++i) {
        EXPECT_EQ(b.get(i), want[i]) << "byte " << i;
    }
}

TEST(PageField, ReadsByFormAndIndex) {
    auto b = data("12 34 56 78 9A BC");
    EXPECT_EQ(readField(*b, u8(1)), 0x34);
    EXPECT_EQ(readField(*b, u16(1)), 0x3456);
    EXPECT_EQ(readField(*b, u24(1)), 0x345678);
    EXPECT_EQ(readField(*b, u32(2)), static_cast<int>(0x56789ABCu));
    EXPECT_EQ(readField(*b, u8(0).by(2), 2), 0x9A);
    EXPECT_EQ(readField(*b, u8(0).by(2).by2(1), 1, 1), 0x78);
    EXPECT_EQ(readField(*b, u8(4).masked(0x0F)), 0x0A);
    EXPECT_EQ(readField(*b, u8(4).bits(4, 0)), 0x09);
    EXPECT_EQ(readField(*b, u8(4).bits(3, 0x03)), 0x03);
    EXPECT_EQ(readField(*b, none(42)), 42);
    // Outside: -1 before the shift and mask.
    EXPECT_EQ(readField(*b, u8(6)), -1);
    EXPECT_EQ(readField(*b, u8(6).masked(0x80)), 0x80);
    EXPECT_EQ(readField(*b, u8(6).bits(4, 0x07)), 7);
    EXPECT_EQ(readField(*b, u8(6).bits(4, 0)), -1);
    EXPECT_EQ(readField(*b, u8(0).by(0x40000000), 4), -1);
    EXPECT_EQ(readBit(*b, u8(3), 3), 1);
    EXPECT_EQ(readBit(*b, u8(3), 2), 0);
    EXPECT_EQ(readBit(*b, u8(3), 40), 0);
    EXPECT_EQ(readBit(*b, u8(9), 2), 1);
    EXPECT_EQ(readBit(*b, u8(3), -1), 0);  // no such bit
    EXPECT_EQ(readBit(*b, u8(9), -1), 1);
}

TEST(PageField, CountsFromPageDataAreBoundedByTheirTable) {
    EXPECT_EQ(boundedCount(5, 31), 5);
    EXPECT_EQ(boundedCount(200, 31), 31);
    EXPECT_EQ(boundedCount(-1, 31), 0);
    EXPECT_EQ(boundedCount(0x7FFFFFFF, 60), 60);
}

TEST(PageField, SettersChangeExactlyTheirBits) {
    struct Case {
        PageField field;
        int value;
        const char *after;
    } cases[] = {
        {u8(1), 0x1FF, "00 FF 00 00 00 00"},
        {u16(1), 0x12345, "00 23 45 00 00 00"},
        {u24(2), 0xABCDEF, "00 00 AB CD EF 00"},
        {u32(2), -1, "00 00 FF FF FF FF"},
        {u8(0).bits(1, 1), 3, "02 00 00 00 00 00"},
        {u8(5).masked(0xE0), 0xFF, "00 00 00 00 00 E0"},
        {u16(0).bits(4, 0x0FF), 0xAB, "0A B0 00 00 00 00"},
        {u24(3).masked(0x00F000), 0xFFFFFF, "00 00 00 00 F0 00"},
    };
    for (const Case &c : cases) {
        auto b = data("00 00 00 00 00 00");
        EXPECT_EQ(writeField(*b, c.field, c.value), 0) << c.after;
        expectBytes(*b, c.after);
    }
    auto b = data("FF FF");
    EXPECT_EQ(writeField(*b, u8(0).bits(1, 1), 0), 0);
    expectBytes(*b, "FD FF");
    EXPECT_EQ(writeField(*b, u16(1), 0), -1);
    EXPECT_EQ(writeField(*b, u8(0).masked(0x0F), 0), 0);
    expectBytes(*b, "F0 FF");
    EXPECT_EQ(writeField(*b, none(), 0), -1);
    expectBytes(*b, "F0 FF");
}

TEST(PageField, TextsAndBlocks) {
    auto b = data("41 42 43 00 00 44");
    char buf[8];
    EXPECT_EQ(readText(*b, text(0, 4), buf), 0);
    EXPECT_STREQ(buf, "ABC");
    EXPECT_EQ(readText(*b, text(5, 4), buf), 0);
    EXPECT_STREQ(buf, "D");
    EXPECT_EQ(readText(*b, text(6, 4), buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(writeText(*b, text(1, 3), "xy"), 0);
    expectBytes(*b, "41 78 79 00 00 44");
    EXPECT_EQ(writeText(*b, text(4, 3), "pqrs"), 0);  // clipped at the end of the data
    expectBytes(*b, "41 78 79 00 70 71");
    unsigned char block[3] = {9, 9, 9};
    EXPECT_EQ(readBlock(*b, text(4, 3), block), -1);
    EXPECT_EQ(block[0], 9);
    EXPECT_EQ(readBlock(*b, text(3, 3), block), 0);
    EXPECT_EQ(block[1], 0x70);
}

TEST(PageField, AddressesAsDottedText) {
    auto b = data("C0 A8 01 0A 00 00 00");
    char buf[16];
    EXPECT_EQ(readAddress(*b, u32(0), buf), 0);
    EXPECT_STREQ(buf, "192.168.1.10");
    EXPECT_EQ(readAddress(*b, u32(4), buf), -1);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(writeAddress(*b, u32(3), "10.0.0.254"), 0);
    expectBytes(*b, "C0 A8 01 0A 00 00 FE");
    EXPECT_EQ(writeAddress(*b, u32(0), "10.0.0"), -1);
    EXPECT_EQ(writeAddress(*b, u32(0), nullptr), -1);
    expectBytes(*b, "C0 A8 01 0A 00 00 FE");
}

}  // namespace
