/*
 * Checks the Bytes buffer class through its public calls: big-endian reads and writes of 1, 2, 4
 * and n bytes, raw and string copies, masked access, range views, clones and the hex dump. Two
 * helpers build and read buffers: counting fills a heap buffer with each byte equal to its offset,
 * and hex renders a whole buffer so one expectation compares every byte. Most tests pair a
 * successful call returning 0 with out-of-range calls that must return -1 and leave the buffer
 * unchanged. Buffers from the factories or from counting are deleted by the test, while views made
 * by getRange or built over caller memory must not free it.
 */
#include "core/foundation/Bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/foundation/ThreadLock.h"

namespace {

// A buffer holding 00 01 02 ... n-1.
Bytes *counting(int n) {
    // Comes from the factory on the heap, so every caller deletes the result; the cast keeps only
    // the low eight bits, so an n above 256 would repeat the bytes 00 to ff.
    Bytes *b = Bytes::createBytes(n);
    for (int i = 0; i < n; ++i) {
        b->set(i, static_cast<unsigned char>(i));
    }
    return b;
}

// Each byte becomes two lowercase hex digits in order, so a buffer 00 01 ff gives "0001ff"; tmp
// holds the two digits plus the NUL that snprintf always adds.
std::string hex(const Bytes &b) {
    std::string s;
    char tmp[3];
    for (int i = 0; i < b.getLength(); ++i) {
        std::snprintf(tmp, sizeof tmp, "%02x", b.get(i));
        s += tmp;
    }
    return s;
}

TEST(Bytes, NewBufferIsZeroedAndOwned) {
    Bytes b(8);
    EXPECT_EQ(b.getLength(), 8);
    EXPECT_EQ(hex(b), "0000000000000000");
}

TEST(Bytes, BorrowedBufferIsNotFreedAndSeesWrites) {
    unsigned char raw[4] = {1, 2, 3, 4};
    {
        // The false argument makes b a borrower: getBytes returns raw itself, and when b is
        // destroyed at the closing brace raw must stay untouched.
        Bytes b(raw, 4, false);
        EXPECT_EQ(b.getBytes(), raw);
        b.set(0, 0xAA);
    }
    EXPECT_EQ(raw[0], 0xAA);  // still alive: the borrower did not free it
}

// One read to try: len sizes a counting buffer, what picks the reader, n is the width used only by
// "nbyte", and an expected value of -1 marks a refused read.
struct ReadCase {
    int len;
    const char *what;
    int pos;
    int n;
    long long expected;
};

TEST(Bytes, BigEndianReadsAndBounds) {
    // Traced on 00 01 02 03: getShort(2) takes byte 2 as the high byte, giving 0x0203; getLong(1)
    // would need byte 4 and is refused, shown as 0xFFFFFFFF rather than -1; getNByte(2, 6) on
    // 00..0b spans 02..07 but only the low four bytes 04050607 survive. An n of 0 is accepted at
    // pos 12, the length itself, but not at 13.
    const ReadCase cases[] = {
        {4, "get", 0, 0, 0x00},         {4, "get", 3, 0, 0x03},
        {4, "get", 4, 0, -1},           {4, "get", -1, 0, -1},
        {4, "short", 2, 0, 0x0203},     {4, "short", 3, 0, -1},
        {4, "short", -1, 0, -1},        {4, "long", 0, 0, 0x00010203},
        {4, "long", 1, 0, 0xFFFFFFFFLL}, {12, "nbyte", 9, 3, 0x090a0b},
        {12, "nbyte", 10, 3, -1},       {12, "nbyte", 12, 0, 0},
        {12, "nbyte", 0, 0, 0},         {12, "nbyte", 13, 0, -1},
        {12, "nbyte", 0, -1, -1},       {12, "nbyte", 2, 6, 0x04050607},
    };
    for (const auto &c : cases) {
        Bytes *b = counting(c.len);
        long long got;
        std::string w = c.what;
        if (w == "get") {
            got = b->get(c.pos);
            // operator[] has to agree with get, including the -1 for the out-of-range positions.
            EXPECT_EQ((*b)[c.pos], got);
        } else if (w == "short") {
            got = b->getShort(c.pos);
        } else if (w == "long") {
            got = b->getLong(c.pos);
        } else {
            got = b->getNByte(c.pos, c.n);
        }
        EXPECT_EQ(got, c.expected) << c.what << " pos=" << c.pos << " n=" << c.n;
        delete b;
    }
}

TEST(Bytes, WritesAreBigEndianAndRefusedOutside) {
    Bytes b(12);
    EXPECT_EQ(b.setShort(0, 0x1234), 0);
    EXPECT_EQ(b.setLong(2, 0xDEADBEEF), 0);
    EXPECT_EQ(b.setNByte(9, 3, 0x123456), 0);  // the last three bytes
    // setShort fills bytes 0-1, setLong bytes 2-5, setNByte bytes 9-11, so bytes 6-8 keep the
    // zeros of a new buffer.
    EXPECT_EQ(hex(b), "1234deadbeef000000123456");

    // Each refused write below is compared against this snapshot, so none may write part of its
    // value before failing.
    const std::string before = hex(b);
    EXPECT_EQ(b.set(12, 1), -1);
    EXPECT_EQ(b.set(-1, 1), -1);
    // A short at 11 would need byte 12, one past the end of a 12-byte buffer.
    EXPECT_EQ(b.setShort(11, 1), -1);
    EXPECT_EQ(b.setLong(9, 1), -1);
    EXPECT_EQ(b.setNByte(10, 3, 1), -1);
    EXPECT_EQ(b.setNByte(0, -1, 1), -1);
    EXPECT_EQ(hex(b), before);
}

TEST(Bytes, SetNByteSignFillsWideFields) {
    Bytes b(8);
    EXPECT_EQ(b.setNByte(1, 6, -1), 0);
    EXPECT_EQ(hex(b), "00ffffffffffff00");
    // A positive value in a 6-byte field fills the two high bytes with 00, just as -1 above filled
    // all six with ff.
    EXPECT_EQ(b.setNByte(0, 6, 0x01020304), 0);
    EXPECT_EQ(hex(b), "000001020304ff00");
    EXPECT_EQ(b.setNByte(0, 2, 0x123456), 0);  // only the low bytes fit
    EXPECT_EQ(hex(b).substr(0, 4), "3456");
}

TEST(Bytes, RawCopies) {
    Bytes *b = counting(8);
    char out[8] = {};
    EXPECT_EQ(b->getNByte(2, 3, out), 0);
    EXPECT_EQ(std::memcmp(out, "\x02\x03\x04", 3), 0);
    EXPECT_EQ(b->getNByte(8, 0, out), -1);  // pos == length refused even for n = 0
    EXPECT_EQ(b->getNByte(7, 0, out), 0);
    EXPECT_EQ(b->getNByte(6, 3, out), -1);
    // The char overload copies the three bytes as they are into offsets 5-7, the last bytes of the
    // buffer; at offset 6 the copy would run one byte past the end.
    EXPECT_EQ(b->setNByte(5, 3, "xyz"), 0);
    EXPECT_EQ(hex(*b), "000102030478797a");
    EXPECT_EQ(b->setNByte(6, 3, "xyz"), -1);
    EXPECT_EQ(b->setNByte(8, 0, "xyz"), -1);
    delete b;
}

TEST(Bytes, GetStringStopsAtNulAndTerminates) {
    Bytes b(10);
    b.setNByte(0, 10, "ABCDEFGHIJ");
    char dst[16];
    std::memset(dst, 'Z', sizeof dst);
    EXPECT_EQ(b.getString(4, 9, dst), 0);  // only six bytes left: offsets 4-9
    EXPECT_STREQ(dst, "EFGHIJ");
    EXPECT_EQ(dst[6], '\0');

    // A zero byte at offset 2 ends the text after "AB", and the rest of the field in dst reads as
    // zeros.
    b.set(2, 0);
    std::memset(dst, 'Z', sizeof dst);
    EXPECT_EQ(b.getString(0, 5, dst), 0);
    EXPECT_EQ(std::memcmp(dst, "AB\0\0\0", 5), 0);  // zero after the NUL, then the terminator

    std::memset(dst, 'Z', sizeof dst);
    // A start at the length is refused, yet dst is still emptied, unlike the size check below.
    EXPECT_EQ(b.getString(10, 5, dst), -1);
    EXPECT_EQ(dst[0], '\0');
    std::memset(dst, 'Z', sizeof dst);
    EXPECT_EQ(b.getString(0, 0, dst), -1);
    EXPECT_EQ(dst[0], 'Z');  // size <= 0 leaves dst untouched
}

TEST(Bytes, SetStringPadsWithZerosWithoutTerminator) {
    Bytes b(16);
    for (int i = 0; i < 16; ++i) {
        b.set(i, 0xEE);
    }
    // Size 9 covers only 8 bytes of the buffer: "AB" followed by six zeros, with no terminator
    // written.
    EXPECT_EQ(b.setString(0, 9, "AB"), 0);
    EXPECT_EQ(hex(b), "4142000000000000eeeeeeeeeeeeeeee");
    EXPECT_EQ(b.get(8), 0xEE);  // byte 8 unchanged: a field of 8 bytes takes size 9

    Bytes c(4);
    EXPECT_EQ(c.setString(2, 9, "WXYZ"), 0);  // clipped to the two bytes left
    EXPECT_EQ(hex(c), "00005758");
    EXPECT_EQ(c.setString(4, 9, "Q"), 0);      // k <= 0: nothing written
    // Unlike the clipped write above, a negative position or size returns -1 and writes nothing.
    EXPECT_EQ(c.setString(-1, 9, "Q"), -1);
    EXPECT_EQ(c.setString(0, -1, "Q"), -1);
    EXPECT_EQ(hex(c), "00005758");
}

TEST(Bytes, FillBytesPacksEndToEnd) {
    Bytes dst(6);
    Bytes *a = counting(2);
    Bytes *b = counting(3);
    // fillBytes returns the position just past the copied bytes, so calls chain: a lands at 0-1, b
    // at 2-4, giving 5; a third copy of b would need bytes 5-7 of a 6-byte buffer and is refused,
    // leaving byte 5 at 00.
    int pos = dst.fillBytes(0, a);
    EXPECT_EQ(pos, 2);
    pos = dst.fillBytes(pos, b);
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(dst.fillBytes(pos, b), -1);  // would run past the end
    EXPECT_EQ(dst.fillBytes(-1, a), -1);
    EXPECT_EQ(hex(dst), "000100010200");
    delete a;
    delete b;
}

TEST(Bytes, RangeViewBorrowsAndCloneCopies) {
    Bytes *src = counting(8);
    // The view points into src at offset 2 and does not own it; a length of -1 runs to the end, 8
    // - 5 = 3 bytes.
    Bytes *view = src->getRange(2, 3);
    EXPECT_EQ(view->getLength(), 3);
    EXPECT_EQ(view->getBytes(), src->getBytes() + 2);
    Bytes *tail = src->getRange(5, -1);
    EXPECT_EQ(tail->getLength(), 3);
    delete view;
    delete tail;
    EXPECT_EQ(hex(*src), "0001020304050607");  // deleting views left the source intact

    Bytes *copy = src->clone();
    EXPECT_NE(copy->getBytes(), src->getBytes());
    copy->set(0, 0xFF);
    EXPECT_EQ(src->get(0), 0);
    EXPECT_EQ(hex(*copy), "ff01020304050607");

    unsigned char out[3];
    // Copies 3 bytes starting at offset 4, so out holds 04 05 06.
    src->copyBytes(out, 3, 4);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[2], 6);
    delete copy;
    delete src;
}

TEST(Bytes, MaskedAccess) {
    Bytes b(4);
    b.setLong(0, 0xA5A5A5A5);
    // Traced on A5 A5 A5 A5: A5 & 0F = 05; out of range get gives -1, and -1 & 0F = 0F.
    EXPECT_EQ(b.getMaskByte(0, 0x0F), 0x05);
    EXPECT_EQ(b.getMaskByte(4, 0x0F), 0x0F);  // outside: -1 & mask
    // Only the bits set in the mask take the new value: A5 keeps its high nibble and its low
    // nibble becomes F, giving AF.
    EXPECT_EQ(b.setMaskByte(0, 0x0F, 0xFF), 0);
    EXPECT_EQ(b.get(0), 0xAF);
    EXPECT_EQ(b.setMaskShort(1, 0x00F0, 0x0000), 0);
    EXPECT_EQ(b.getShort(1), 0xA505);
    // Bytes 0-3 were AF A5 05 A5 before this call; the mask replaces only the top byte, so the
    // value read back is 0x11A505A5.
    EXPECT_EQ(b.setMaskLong(0, 0xFF000000, 0x11000000), 0);
    EXPECT_EQ(b.getLong(0), 0x11A505A5u);
    EXPECT_EQ(b.setMaskByte(4, 0xFF, 1), -1);
    EXPECT_EQ(b.setMaskShort(3, 0xFF, 1), -1);
    EXPECT_EQ(b.setMaskLong(1, 0xFF, 1), -1);
}

// Captures what printBytes writes to standard output.
std::string dump(const Bytes &b, int limit) {
    // gtest's capture collects everything printBytes writes to standard output until
    // GetCapturedStdout returns it.
    testing::internal::CaptureStdout();
    b.printBytes(limit);
    return testing::internal::GetCapturedStdout();
}

// Each line shows a four-digit hex offset, sixteen bytes with a dash between the eighth and ninth,
// and a text column; a limit of 0 prints every line.
TEST(Bytes, HexDumpFormat) {
    Bytes *b = counting(16);
    EXPECT_EQ(dump(*b, 0),
              "0000:  00 01 02 03 04 05 06 07-08 09 0a 0b 0c 0d 0e 0f  ................\n");
    delete b;

    Bytes t(18);
    t.setNByte(0, 18, "ABCDEFGHIJKLMNOP~}");
    // The short last line is padded with blanks so its text column lines up with the line above,
    // and byte 7e prints there as a dot.
    EXPECT_EQ(dump(t, 0),
              "0000:  41 42 43 44 45 46 47 48-49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\n"
              "0010:  7e 7d                  -                         .}\n");

    Bytes *big = counting(64);
    std::string out = dump(*big, 16);  // stops after the line at offset 16
    EXPECT_NE(out.find("0010:"), std::string::npos);
    EXPECT_EQ(out.find("0020:"), std::string::npos);
    delete big;
}

TEST(Bytes, FreeFactoriesForward) {
    Bytes *a = createBytes(3);
    EXPECT_EQ(a->getLength(), 3);
    unsigned char *raw = new unsigned char[2]{7, 8};
    // The true flag hands the new[] array to b, so deleting b releases raw and the test must not
    // delete raw again.
    Bytes *b = createBytes(raw, 2, true);  // owns raw and frees it
    EXPECT_EQ(b->getShort(0), 0x0708);
    delete a;
    delete b;
}

}  // namespace
