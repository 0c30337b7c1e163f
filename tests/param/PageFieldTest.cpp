// Layout fields: positions, setter forms and the address text helpers.
#include "core/param/PageField.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/PageImage.h"

using pagetest::hex;

namespace {

// Converts the hex text into a Bytes owned by the returned unique_ptr.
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
    // The length is checked first, so the byte loop cannot read past the end of want.
    ASSERT_EQ(b.getLength(), static_cast<int>(want.size()));
    for (int i = 0; i < b.getLength(); ++i) {
        EXPECT_EQ(b.get(i), want[i]) << "byte " << i;
    }
}

TEST(PageField, ReadsByFormAndIndex) {
    auto b = data("12 34 56 78 9A BC");
    // Multi-byte forms read big-endian starting at their position.
    EXPECT_EQ(readField(*b, u8(1)), 0x34);
    EXPECT_EQ(readField(*b, u16(1)), 0x3456);
    EXPECT_EQ(readField(*b, u24(1)), 0x345678);
    // 0x56789ABC is within int range, but the cast keeps both sides of the comparison typed the
    // same.
    EXPECT_EQ(readField(*b, u32(2)), static_cast<int>(0x56789ABCu));
    // by(2) adds 2 bytes per first index: index 2 reads byte 4 (0x9A); by2(1) adds 1 per second
    // index, so 0 + 2*1 + 1*1 = 3 reads 0x78.
    EXPECT_EQ(readField(*b, u8(0).by(2), 2), 0x9A);
    EXPECT_EQ(readField(*b, u8(0).by(2).by2(1), 1, 1), 0x78);
    // On 0x9A: masked 0x0F gives 0x0A; bits(4, 0) shifts by 4 with no mask and gives 9; bits(3, 3)
    // gives 0x13 & 3 = 3.
    EXPECT_EQ(readField(*b, u8(4).masked(0x0F)), 0x0A);
    EXPECT_EQ(readField(*b, u8(4).bits(4, 0)), 0x09);
    EXPECT_EQ(readField(*b, u8(4).bits(3, 0x03)), 0x03);
    EXPECT_EQ(readField(*b, none(42)), 42);
    // Byte 3 is 0x78: bit 3 is set and bit 2 clear; bit numbers of 8 or more, or below 0, read 0
    // inside the data.
    EXPECT_EQ(readBit(*b, u8(3), 3), 1);
    EXPECT_EQ(readBit(*b, u8(3), 2), 0);
    EXPECT_EQ(readBit(*b, u8(3), 40), 0);
    EXPECT_EQ(readBit(*b, u8(3), -1), 0);  // no such bit
    // lowByteFirst reverses the byte order, so bytes 9A BC read as 0xBC9A.
    EXPECT_EQ(readField(*b, u16(4).lowByteFirst()), 0xBC9A);
    EXPECT_EQ(readField(*b, u32(2).lowByteFirst()), static_cast<int>(0xBC9A7856u));
}

// A field not wholly inside the data reads its outside value: -1 by default,
// whatever its shift and mask; the value its layout line names; or, for the
// pages whose rule is "-1 through the shift and mask", that.
TEST(PageField, OutsideTheDataReadsTheFieldsOutsideValue) {
    auto b = data("12 34 56 78 9A BC");
    struct Case {
        const char *name;
        PageField field;
        int i;
        int expected;
    } cases[] = {
        {"byte past the end", u8(6), 0, -1},
        {"masked", u8(6).masked(0x80), 0, -1},
        {"shifted and masked", u8(6).bits(4, 0x07), 0, -1},
        {"bit", bitAt(6, 3), 0, -1},
        {"word straddling the end", u16(5), 0, -1},
        {"index far out", u8(0).by(0x40000000), 4, -1},
        {"negative position", u8(0).by(1), -1, -1},
        {"named value", u8(6).outsideReads(0), 0, 0},
        {"masked rule: mask", u8(6).masked(0x80).outsideMasked(), 0, 0x80},
        {"masked rule: shift and mask", u8(6).bits(4, 0x07).outsideMasked(), 0, 7},
        {"masked rule: shift only", u8(6).bits(4, 0).outsideMasked(), 0, -1},
        {"masked rule: bit", bitAt(6, 3).outsideMasked(), 0, 1},
        {"BCD", bcd(6), 0, -1},
        {"low byte first", u16(5).lowByteFirst(), 0, -1},
    };
    // The far index is 0x40000000, and the negative case is index -1 with step 1; both must still
    // read the outside value. Under outsideMasked, -1 goes through the shift and mask: -1 & 0x80 =
    // 0x80, (-1 >> 4) & 7 = 7, a zero mask leaves -1, and a bit reads 1.
    for (const Case &c : cases) {
        EXPECT_EQ(readField(*b, c.field, c.i), c.expected) << c.name;
    }
    // readBit on byte 9 of 6 gives -1 by default; with outsideMasked it gives 1, even for bit -1.
    EXPECT_EQ(readBit(*b, u8(9), 2), -1);
    EXPECT_EQ(readBit(*b, u8(9).outsideMasked(), 2), 1);
    EXPECT_EQ(readBit(*b, u8(9).outsideMasked(), -1), 1);
    // Nothing outside is ever written.
    for (const PageField &f : {u8(6), u16(5), bcd(9), u8(0).by(1), u32(3).lowByteFirst()}) {
        // A field with a step gets index -1, which puts its position before the data; the others
        // already lie past its end.
        EXPECT_EQ(writeField(*b, f, 1, f.step != 0 ? -1 : 0), -1);
    }
    expectBytes(*b, "12 34 56 78 9A BC");
}

TEST(PageField, EncodedFields) {
    auto b = data("59 23 FF FF 00 00 00 00 00 00");
    // BCD: two decimal digits per byte; values beyond 0-99 are refused.
    EXPECT_EQ(readField(*b, bcd(0)), 59);
    EXPECT_EQ(readField(*b, bcd(1)), 23);
    // Writing 7 to a BCD field stores 0x07; refused values leave the byte as it was.
    EXPECT_EQ(writeField(*b, bcd(1), 7), 0);
    EXPECT_EQ(writeField(*b, bcd(0), 100), kFieldValueRefused);
    EXPECT_EQ(writeField(*b, bcd(0), -1), kFieldValueRefused);
    expectBytes(*b, "59 07 FF FF 00 00 00 00 00 00");
    // All bits set means "not set".
    EXPECT_EQ(readField(*b, u8(2).unsetReadsMinusOne()), -1);
    EXPECT_EQ(readField(*b, u16(2).unsetReadsMinusOne()), -1);
    EXPECT_EQ(readField(*b, u8(1).unsetReadsMinusOne()), 7);
    EXPECT_EQ(readField(*b, u16(2)), 0xFFFF);
    // Low byte first.
    EXPECT_EQ(writeField(*b, u16(4).lowByteFirst(), 0x1234), 0);
    expectBytes(*b, "59 07 FF FF 34 12 00 00 00 00");
    // With the low byte first, the lowest byte of 0xAB lands at byte 6; the 0xF0 mask keeps only
    // 0xA0, and bytes 7-9 stay 0.
    EXPECT_EQ(writeField(*b, u32(6).lowByteFirst().masked(0xF0), 0xAB), 0);
    expectBytes(*b, "59 07 FF FF 34 12 A0 00 00 00");
}

TEST(PageField, OneBitPerIndexLeastSignificantFirst) {
    auto b = data("81 00 40");
    // Index i is bit i % 8 of byte i / 8, counting from the least significant bit: index 22 is bit
    // 6 of 0x40, and index 24 lies past the three bytes.
    const PageField lu = bitPerIndex(0);
    const int expected[][2] = {{0, 1}, {1, 0}, {7, 1}, {8, 0}, {22, 1}, {23, 0}, {24, -1}, {-1, -1}};
    for (const auto &e : expected) {
        EXPECT_EQ(readIndexBit(*b, lu, e[0]), e[1]) << "index " << e[0];
        EXPECT_EQ(readField(*b, lu, e[0]), e[1]) << "index " << e[0];
    }
    // Index 9 is bit 1 of byte 1 (0x02), and clearing index 0 turns 0x81 into 0x80; out-of-range
    // indexes return -1 and write nothing.
    EXPECT_EQ(writeIndexBit(*b, lu, 9, 1), 0);
    EXPECT_EQ(writeIndexBit(*b, lu, 0, 0), 0);
    EXPECT_EQ(writeIndexBit(*b, lu, 24, 1), -1);
    EXPECT_EQ(writeIndexBit(*b, lu, -1, 1), -1);
    expectBytes(*b, "80 02 40");
}

TEST(PageField, HexAndMacTexts) {
    auto b = data("0A 1B 2C 3D 4E 5F 60");
    char buf[18];
    // readHex writes two uppercase digits per byte; a field running past the data returns -1 and
    // leaves an empty string.
    EXPECT_EQ(readHex(*b, hexText(1, 3), buf), 0);
    EXPECT_STREQ(buf, "1B2C3D");
    EXPECT_EQ(readHex(*b, hexText(5, 3), buf), -1);
    EXPECT_STREQ(buf, "");
    // Six colon-separated pairs need 17 characters plus the terminator, hence buf[18]; mac(2)
    // would need bytes 2-7, one past the end.
    EXPECT_EQ(readMac(*b, mac(0), buf), 0);
    EXPECT_STREQ(buf, "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(readMac(*b, mac(2), buf), -1);
    // A text that is not exactly the field's digits is refused whole.
    for (const char *bad : {"12x4", "123", "12345", "", "1 23"}) {
        EXPECT_EQ(writeHex(*b, hexText(0, 2), bad), kFieldValueRefused) << bad;
    }
    // A MAC text must be exactly six colon-separated hex pairs; five pairs, dashes, a trailing
    // colon or a non-hex digit are refused.
    for (const char *bad : {"0a:1b:2c:3d:4e", "0A-1B-2C-3D-4E-5F", "0A:1B:2C:3D:4E:5F:", "0A:1B:2C:3D:4E:5G"}) {
        EXPECT_EQ(writeMac(*b, mac(0), bad), kFieldValueRefused) << bad;
    }
    expectBytes(*b, "0A 1B 2C 3D 4E 5F 60");
    // Lowercase and mixed-case digits are accepted and stored as bytes.
    EXPECT_EQ(writeHex(*b, hexText(0, 2), "ff01"), 0);
    EXPECT_EQ(writeMac(*b, mac(1), "a1:B2:c3:D4:e5:F6"), 0);
    expectBytes(*b, "FF A1 B2 C3 D4 E5 F6");
    EXPECT_EQ(writeHex(*b, hexText(6, 2), "0102"), -1);  // good text, outside the data
    expectBytes(*b, "FF A1 B2 C3 D4 E5 F6");
}

TEST(PageField, CountsFromPageDataAreBoundedByTheirTable) {
    // Counts are clamped into 0..max: 200 becomes 31, and -1 becomes 0.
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
    // Values are cut to the field: 0x1FF in a byte gives FF, and 0x12345 in a u16 gives 23 45;
    // bits(1, 1) with 3 keeps 1 and shifts it to 0x02; bits(4, 0x0FF) with 0xAB gives 0x0AB0.
    for (const Case &c : cases) {
        auto b = data("00 00 00 00 00 00");
        EXPECT_EQ(writeField(*b, c.field, c.value), 0) << c.after;
        expectBytes(*b, c.after);
    }
    auto b = data("FF FF");
    // On FF FF, clearing bits(1, 1) gives FD; a u16 at 1 straddles the end and fails; masked 0x0F
    // with 0 clears only the low nibble.
    EXPECT_EQ(writeField(*b, u8(0).bits(1, 1), 0), 0);
    expectBytes(*b, "FD FF");
    EXPECT_EQ(writeField(*b, u16(1), 0), -1);
    EXPECT_EQ(writeField(*b, u8(0).masked(0x0F), 0), 0);
    expectBytes(*b, "F0 FF");
    // A none() field has no bytes, so writing it fails and changes nothing.
    EXPECT_EQ(writeField(*b, none(), 0), -1);
    expectBytes(*b, "F0 FF");
}

TEST(PageField, TextsAndBlocks) {
    auto b = data("41 42 43 00 00 44");
    char buf[8];
    // readText stops at a NUL or at the field end: text(0, 4) gives "ABC", text(5, 4) is cut off
    // by the data end and gives "D", and a start past the end gives -1 with an empty string.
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
    unsigned char bytes[3] = {9, 9, 9};
    // A block must lie wholly inside the data; otherwise it returns -1 and leaves the output
    // untouched.
    EXPECT_EQ(readBlock(*b, block(4, 3), bytes), -1);
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(readBlock(*b, block(3, 3), bytes), 0);
    EXPECT_EQ(bytes[1], 0x70);
    EXPECT_EQ(writeBlock(*b, block(4, 3), "abc"), -1);
    // writeBlock copies exactly the field length from the text, here the 2 bytes of "ab".
    EXPECT_EQ(writeBlock(*b, block(0, 2), "ab"), 0);
    expectBytes(*b, "61 62 79 00 70 71");
}

TEST(PageField, AddressesAsDottedText) {
    auto b = data("C0 A8 01 0A 00 00 00");
    char buf[16];
    // The u32 is read big-endian and written as dotted decimal; a field past the end gives -1 and
    // an empty string.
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

namespace {

// Made-up bytes (a fixed pseudo-random sequence, every fourth entry 0xFF..).
std::unique_ptr<Bytes> madeUp(int length, unsigned seed) {
    // Each byte advances the seed; byte pairs where (i / 2) % 4 == 3, such as bytes 6-7 and 14-15,
    // are forced to 0xFF so the unset-reads-minus-one fields meet all-ones entries.
    std::unique_ptr<Bytes> b(Bytes::createBytes(length));
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        b->set(i, (i / 2) % 4 == 3 ? 0xFF : static_cast<int>((seed >> 16) & 0xFF));
    }
    return b;
}

// Row reads and writes give what the entry-by-entry calls give, on fields of
// each form, rows wholly inside, cut by the end of the data and past it.
TEST(PageField, RowsAtOnceMatchEntryByEntry) {
    // One field of each form: steps, second steps, masks, shifts, low byte first, outside values,
    // BCD, a zero step and none().
    const PageField fields[] = {
        u16(4).by(40).by2(2).unsetReadsMinusOne(),
        u16(3).by(40).by2(2),
        u16(6).by(44).by2(3),
        u8(3).by(17).by2(3),
        u24(1).by(30).by2(5).unsetReadsMinusOne(),
        u32(0).by(64).by2(4),
        u16(2).by(40).by2(2).bits(3, 0x3FF),
        u16(2).by(40).by2(2).lowByteFirst(),
        u8(0).by(16).by2(1).outsideReads(7),
        u16(0).by(40).by2(2).outsideMasked().masked(0x0F0F),
        bcd(5).by(20).by2(2),
        u16(1).by(0).by2(0),
        none(9).by2(2),
    };
    // Values too wide for the fields, negative values and ones BCD refuses test cutting and
    // refusal the same way for row and single writes.
    const int values[] = {0, 1, -1, 0x7FFF, 0x12345, 99, 255, -300, 65535, 42};
    for (size_t k = 0; k < sizeof fields / sizeof fields[0]; ++k) {
        const PageField &f = fields[k];
        // Row -1 tests negative positions; n goes up to 16, the size of got and v.
        for (int row = -1; row < 6; ++row) {
            for (int n : {1, 7, 13, 16}) {
                SCOPED_TRACE(testing::Message() << "field " << k << " row " << row << " n " << n);
                auto b = madeUp(200, static_cast<unsigned>(k * 31 + row));
                int got[16];
                // readFieldRow fills n entries of one row in a single call, and each entry must
                // match readField for the same row and entry.
                readFieldRow(*b, f, row, got, n);
                for (int j = 0; j < n; ++j)
                    EXPECT_EQ(got[j], readField(*b, f, row, j)) << "entry " << j;

                int v[16];
                for (int j = 0; j < n; ++j)
                    v[j] = values[(j + row + 10) % 10];
                // Both buffers start from the same seed; one is written entry by entry, stopping
                // at the first nonzero code, so writeFieldRow must return that code and leave all
                // 200 bytes the same.
                auto one = madeUp(200, static_cast<unsigned>(k));
                auto all = madeUp(200, static_cast<unsigned>(k));
                int wantRc = 0;
                for (int j = 0; j < n && wantRc == 0; ++j)
                    wantRc = writeField(*one, f, v[j], row, j);
                EXPECT_EQ(writeFieldRow(*all, f, row, v, n), wantRc);
                for (int i = 0; i < 200; ++i)
                    ASSERT_EQ(all->get(i), one->get(i)) << "byte " << i;
            }
        }
    }
}

}  // namespace
