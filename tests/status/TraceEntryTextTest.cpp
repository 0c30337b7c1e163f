// The text of one trace entry (display) for every layout in both byte orders,
// and the exported index helpers, value readers and kind table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelmox/status.h"

namespace {

std::string sp(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

// Entry byte k holds k (0x00-0x5F); byte 10, the layout's character, and a
// few others are set per case.
std::vector<unsigned char> entry(char c10, std::vector<std::pair<int, int>> patch = {}) {
    std::vector<unsigned char> e(96);
    for (int k = 0; k < 96; ++k)
        e[k] = static_cast<unsigned char>(k);
    e[10] = static_cast<unsigned char>(c10);
    for (auto &p : patch)
        e[p.first] = static_cast<unsigned char>(p.second);
    return e;
}

// The common prefix of that entry: 16-bit fields 0-1 and 2-3, then the
// 32-bit field 4-7 (and, little-endian, the 16-bit field 8-9).
const std::string kPrefix1 = "0100   0302   070605040908 ";
const std::string kPrefix2 = "0001   0203   04050607     ";

const std::string kRows32to95 =  // four rows of 16 bytes, without indent
    "202122232425262728292A2B2C2D2E2F|303132333435363738393A3B3C3D3E3F|"
    "404142434445464748494A4B4C4D4E4F|505152535455565758595A5B5C5D5E5F";

std::string rows(int indent, const std::string &tail) {
    std::string out;
    for (int r = 0; r < 4; ++r)
        out += sp(indent) + kRows32to95.substr(static_cast<size_t>(33 * r), 32) + tail;
    return out;
}

struct Case {
    int kind;
    int format;
    char c10;
    std::string text;  // after the prefix
};

TEST(TraceEntryText, EveryLayoutInBothByteOrders) {
    const std::string b16to31 = "101112131415161718191A1B1C1D1E1F";
    const std::vector<Case> cases = {
        {1, 1, 'A', "A 0B  0F0E0D0C 13121110 14 15 16  17  1819 \n"},
        {1, 2, 'A', "A 0B  0C0D0E0F 10111213 14 15 16  17  1819 \n"},
        {1, 1, 'S', "S 0B  0F0E0D0C 13121110 14 15 161718191A1B1C1D1E1F\n"},
        {1, 2, 's', "s 0B  0C0D0E0F 10111213 14 15 161718191A1B1C1D1E1F\n"},
        {2, 1, 'A', "A 0B   0D0C  0F0E  10  11  12 \n"},
        {2, 2, 'A', "A 0B   0C0D  0E0F  10  11  12 \n"},
        {2, 1, 'S', "S 0B   0C 0D 0E 0F 10 1415161718191A1B1C1D1E1F\n"},
        {2, 2, 's', "s 0B   0C 0D 0E 0F 10 1415161718191A1B1C1D1E1F\n"},
        {3, 1, 'A', "A   0B  1110   13 12 1415161718191A1B1C1D1E1F\n"},
        {3, 2, 'A', "A   0B  1011   12 13 1415161718191A1B1C1D1E1F\n"},
        {5, 1, 'A', " 0B 0D0C 0F0E 131211 1014 15 16 18 191A 1B\n"},
        {5, 2, 'A', " 0B 0C0D 0E0F 101112 1314 15 16 18 191A 1B\n"},
        {6, 1, 'A', "0B  0D0C 0F0E  " + b16to31 + "\n" + rows(42, " \n")},
        {6, 2, 'A', "0B  0C0D 0E0F  " + b16to31 + "\n" + rows(42, " \n")},
        {7, 1, 'A', " 0B   0D0C0F0E \n"},
        {7, 2, 'A', " 0B   0C0D0E0F \n"},
        {8, 1, 'A', "0B  0F0E0D0C  " + b16to31 + "\n" + rows(41, " \n")},
        {8, 2, 'A', "0B  0C0D0E0F  " + b16to31 + "\n" + rows(41, " \n")},
        {9, 1, 'A', "0B   0D0C0F0E   \n"},
        {9, 2, 'A',
         "0B   0C0D0E0F   " + b16to31 + "\n" + sp(43) + "202122232425262728292A2B2C2D2E2F\n" +
             sp(43) + "303132333435363738393A3B3C3D3E3F\n"},
        {10, 1, 'A', " 0B  " + b16to31 + "\n" + rows(32, "\n")},
        {10, 2, 'A', " 0B  " + b16to31 + "\n" + rows(32, "\n")},
        {11, 1, 'S', "S 0B  0C0D 0E0F 1C1D1E1F 101112131415161718191A1B\n"},
        {11, 2, 'S', "S 0B  0C0D 0E0F 1C1D1E1F 101112131415161718191A1B\n"},
        // Only an upper-case 'S' picks the first form of layout 11.
        {11, 1, 's', "s 0B  0C0D0E0F101112131415161718191A1B  1C1D 1E1F \n"},
        {11, 2, 'A', "A 0B  0C0D0E0F101112131415161718191A1B  1C1D 1E1F \n"},
        {12, 1, 'A', ""},
        {12, 2, 'A', ""},
        {13, 1, 'A',
         "A   0B  0C    0D   0E0F     1011121314151617\n" + sp(55) + "18191A1B1C1D1E1F\n" + sp(55) +
             "2021222324252627\n" + sp(55) + "28292A2B2C2D2E2F\n"},
        {13, 2, 'A',
         "A   0B  0C    0D   0E0F     1011121314151617\n" + sp(55) + "18191A1B1C1D1E1F\n" + sp(55) +
             "2021222324252627\n" + sp(55) + "28292A2B2C2D2E2F\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " format " + std::to_string(c.format) +
                     " " + c.c10);
        std::vector<unsigned char> e = entry(c.c10);
        char text[QV_TRACE_TEXT_SIZE];
        ASSERT_EQ(display(static_cast<char>(c.format), e.data(), 96,
                          static_cast<unsigned char>(c.kind), text),
                  0);
        EXPECT_EQ(text, (c.format == 1 ? kPrefix1 : kPrefix2) + c.text);
    }
}

// Layout 4 prints bytes 12-14 as characters.
TEST(TraceEntryText, Layout4CharactersAndSecondRow) {
    std::vector<unsigned char> e = entry('T', {{12, 'x'}, {13, 'y'}, {14, 'z'}});
    const std::string text = "T   0B  xyz  1011 12131415161718191A1B1C1D1E1F\n" + sp(40) +
                             "202122232425262728292A2B2C2D2E2F \n";
    char out[QV_TRACE_TEXT_SIZE];
    ASSERT_EQ(display(1, e.data(), 48, 4, out), 0);
    EXPECT_EQ(out, kPrefix1 + text);
    ASSERT_EQ(display(2, e.data(), 48, 4, out), 0);
    EXPECT_EQ(out, kPrefix2 + text);
}

// A NUL in a character field would end the text before its line end: it
// prints as a blank.
TEST(TraceEntryText, NulCharacterPrintsAsBlank) {
    std::vector<unsigned char> e = entry('\0');
    char out[QV_TRACE_TEXT_SIZE];
    ASSERT_EQ(display(2, e.data(), 32, 3, out), 0);
    EXPECT_EQ(out, kPrefix2 + "    0B  1011   12 13 1415161718191A1B1C1D1E1F\n");
}

// The entry must hold every byte its layout prints; a kind or format outside
// the layouts, or a null pointer, gives -1 and an empty text.
TEST(TraceEntryText, RefusalsReadNothing) {
    struct Refusal {
        int format;
        int kind;
        int size;  // the entry has exactly this many bytes
        bool ok;
    };
    const Refusal cases[] = {
        {1, 6, 95, false}, {1, 6, 96, true},  {2, 8, 95, false}, {2, 10, 96, true},
        {2, 9, 63, false}, {2, 9, 64, true},  {1, 9, 16, true},  {1, 9, 15, false},
        {1, 4, 47, false}, {2, 13, 48, true}, {1, 1, 31, false}, {2, 11, 32, true},
        {1, 5, 27, false}, {1, 5, 28, true},  {1, 7, 16, true},  {1, 12, 10, true},
        {1, 12, 9, false}, {2, 12, 8, true},  {1, 0, 96, false}, {1, 14, 96, false},
        {0, 7, 96, false}, {3, 7, 96, false},
    };
    for (const Refusal &r : cases) {
        SCOPED_TRACE("format " + std::to_string(r.format) + " kind " + std::to_string(r.kind) +
                     " size " + std::to_string(r.size));
        const std::vector<unsigned char> full = entry('A');
        std::vector<unsigned char> e(full.begin(), full.begin() + r.size);
        char out[QV_TRACE_TEXT_SIZE] = "x";
        EXPECT_EQ(display(static_cast<char>(r.format), e.data(), r.size,
                          static_cast<unsigned char>(r.kind), out),
                  r.ok ? 0 : -1);
        if (!r.ok) {
            EXPECT_STREQ(out, "");
        }
    }
    std::vector<unsigned char> e = entry('A');
    char out[QV_TRACE_TEXT_SIZE] = "x";
    EXPECT_EQ(display(1, nullptr, 96, 7, out), -1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(display(1, e.data(), 96, 7, nullptr), -1);
}

TEST(TraceEntryText, IndexHelpers) {
    // byte n of a 16-bit field, of a 32-bit field, little-endian (format 1).
    const int ec1[] = {1, 0, 3, 2, 5, 4};
    const int ed1[] = {3, 2, 1, 0, 7, 6, 5, 4, 11, 10};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(EC(1, n), ec1[n]) << n;
        EXPECT_EQ(EC(2, n), n) << n;
    }
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(ED(1, n), ed1[n]) << n;
        EXPECT_EQ(ED(2, n), n) << n;
        EXPECT_EQ(EA(1, n), n) << n;
        EXPECT_EQ(EA(2, n), n) << n;
    }
    const int eb[] = {2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9};
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(EB(n), eb[n]) << n;
    EXPECT_EQ(EB(8), 10);  // the tie-break key's place

    const unsigned char p[] = {0x01, 0x02, 0x03, 0x84};
    EXPECT_EQ(endian4(1, p), 0x84030201u);
    EXPECT_EQ(endian4(2, p), 0x01020384u);
    EXPECT_EQ(endian4(0, p), 0x01020384u);
    EXPECT_EQ(endian2(1, p + 2), 0x8403);
    EXPECT_EQ(endian2(2, p + 2), 0x0384);
    EXPECT_EQ(endian4(1, nullptr), 0u);
    EXPECT_EQ(endian2(2, nullptr), 0);

    const unsigned char kinds[14] = {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(mrg_kind_table[i], kinds[i]) << i;
}

}  // namespace
