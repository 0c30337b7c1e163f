// Diagnostic page base: building an empty page and joining split pieces.
#include "core/param/DiagParam.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/PageImage.h"

using pagetest::hex;

namespace {

// Copies each byte of v into a new Bytes of the same length and returns it as a raw pointer; the
// tests pass it straight to a page constructor and never free it here.
Bytes *bytesOf(const std::vector<unsigned char> &v) {
    Bytes *b = Bytes::createBytes(static_cast<int>(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        b->set(static_cast<int>(i), v[i]);
    }
    return b;
}

// A piece of n bytes: 16 header bytes of 0xEE, then data bytes 0, 1, 2, ...
Bytes *piece(int n) {
    Bytes *b = Bytes::createBytes(n);
    for (int i = 0; i < n; ++i) {
        // The 16 header bytes are all 0xEE, so a header byte copied by mistake stands out against
        // the data; data byte i holds i - 16, so byte 20 holds 4.
        b->set(i, static_cast<unsigned char>(i < 16 ? 0xEE : i - 16));
    }
    return b;
}

TEST(DiagParam, InitializeBuildsAnEmptyPage) {
    DiagParam page;
    // The count is set to a nonzero value first, so reading 0 afterwards shows that initialize
    // resets it.
    page.setcmdCount(3);
    EXPECT_EQ(page.initialize(0xF2, 10), 0);
    // Code F2 is at byte 0 and the big-endian length is at bytes 2-3; for this 10-byte page the
    // length is 6, which is 10 minus 4.
    std::vector<unsigned char> want = hex("F2 00 00 06 00 00 00 00 00 00");
    ASSERT_EQ(page.getSize(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(page.getBuf()[i], want[i]) << i;
    }
    EXPECT_EQ(page.getPageCode(), 0xF2);
    EXPECT_EQ(page.getLength(), 6);
    EXPECT_EQ(page.getcmdCount(), 0);
    // setLength stores the value high byte first: 0x0102 puts 0x01 at byte 2 and 0x02 at byte 3.
    EXPECT_EQ(page.setLength(0x0102), 0);
    EXPECT_EQ(page.getBuf()[2], 0x01);
    EXPECT_EQ(page.getBuf()[3], 0x02);
}

TEST(DiagParam, AppendJoinsTheDataAfterThePieceHeader) {
    std::vector<unsigned char> first(100, 0x11);
    first[0] = 0xF7;
    DiagParam page(bytesOf(first), "0652/B");
    std::unique_ptr<Bytes> next(piece(116));
    // The piece's first 16 bytes are skipped, so a 116-byte piece adds 100 bytes: 100 + 116 - 16 =
    // 200.
    EXPECT_EQ(page.append(next.get()), 0);
    ASSERT_EQ(page.getSize(), 200);
    EXPECT_EQ(page.getBuf()[0], 0xF7);
    EXPECT_EQ(page.getBuf()[99], 0x11);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(page.getBuf()[100 + i], i) << i;
    }
    // append copies the piece's data and leaves the piece whole, so the unique_ptr can still free
    // it.
    EXPECT_EQ(next->getLength(), 116);  // the piece stays with the caller
}

TEST(DiagParam, AppendRefusesMissingOrHeaderOnlyPieces) {
    DiagParam page(bytesOf(hex("F7 00 00 02 01 02")), "");
    struct Case {
        int size;
        int rc;
    } cases[] = {{0, 0x40000}, {16, 0x40000}, {17, 0x40000}, {18, 0}};
    for (const Case &c : cases) {
        DiagParam p(bytesOf(hex("F7 00 00 02 01 02")), "");
        std::unique_ptr<Bytes> next(piece(c.size));
        EXPECT_EQ(p.append(next.get()), c.rc) << c.size;
        EXPECT_EQ(p.getSize(), c.rc == 0 ? 6 + c.size - 16 : 6) << c.size;
    }
    EXPECT_EQ(page.append(nullptr), 0x40000);
    // A default-built page has no buffer, so append refuses even a valid piece, and the page code
    // reads -1.
    DiagParam empty;
    std::unique_ptr<Bytes> next(piece(40));
    EXPECT_EQ(empty.append(next.get()), 0x40000);
    EXPECT_EQ(empty.getSize(), 0);
    EXPECT_EQ(empty.getBuf(), nullptr);
    EXPECT_EQ(empty.getPageCode(), -1);
}

}  // namespace
