// Trace_file_generator: ring order from the write index, wrap, empty entries,
// the table dump in both byte orders, the byte-order marker, refused inputs
// and the results -1 to -4.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "brelmox/status.h"
#include "tests/support/TestHome.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::fileExists;
using testsupport::readFile;

const std::string kMarker = "ZI400TRACE";

void put32(Bytes &b, bool big, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(big ? v >> (24 - 8 * i) : v >> (8 * i)));
}

// A ring dump: the marker when big-endian, the header (total size, entry
// count, entry size, write index) in the data's byte order, the entries.
Bytes ring(bool big, std::uint32_t n, std::uint32_t e, std::uint32_t w,
           const std::vector<Bytes> &entries) {
    Bytes b;
    if (big)
        b.assign(kMarker.begin(), kMarker.end());
    put32(b, big, 16 + n * e);
    put32(b, big, n);
    put32(b, big, e);
    put32(b, big, w);
    for (const Bytes &x : entries)
        b.insert(b.end(), x.begin(), x.end());
    return b;
}

// Ring entry j of 32 bytes: byte 1 = j, order key byte 4 = 0x40 + j,
// sequence byte 11 = 0x21, bytes 12-15 AA BB CC j.
Bytes entry(int j) {
    Bytes e(32, 0);
    e[1] = static_cast<unsigned char>(j);
    e[4] = static_cast<unsigned char>(0x40 + j);
    e[11] = 0x21;
    e[12] = 0xAA;
    e[13] = 0xBB;
    e[14] = 0xCC;
    e[15] = static_cast<unsigned char>(j);
    return e;
}

std::vector<Bytes> entries(int n) {
    std::vector<Bytes> out;
    for (int j = 0; j < n; ++j)
        out.push_back(entry(j));
    return out;
}

// Layout 7 of entry j.
const char *const kLine7Little[] = {
    "0000   0000   000000400000  21   BBAA00CC \n",
    "0100   0000   000000410000  21   BBAA01CC \n",
    "0200   0000   000000420000  21   BBAA02CC \n",
    "0300   0000   000000430000  21   BBAA03CC \n",
};
const char *const kLine7Big[] = {
    "0000   0000   40000000      21   AABBCC00 \n",
    "0001   0000   41000000      21   AABBCC01 \n",
    "0002   0000   42000000      21   AABBCC02 \n",
    "0003   0000   43000000      21   AABBCC03 \n",
};

class TraceFileGeneratorTest : public ::testing::Test {
  protected:
    std::string in() const { return dir_.file("trace.bin"); }
    std::string out() const { return dir_.file("trace.txt"); }
    void input(const Bytes &b) const {
        ASSERT_TRUE(testsupport::writeFile(in(), std::string(b.begin(), b.end())));
    }
    std::string output() const { return readFile(out()); }

    testsupport::TempDir dir_{"tracefmt"};
};

TEST_F(TraceFileGeneratorTest, RingStartsAtTheWriteIndexAndWraps) {
    struct Case {
        std::uint32_t w;
        int order[4];
    };
    const Case cases[] = {
        {0, {0, 1, 2, 3}},
        {6, {2, 3, 0, 1}},
        {3, {3, 0, 1, 2}},
        {0xFFFFFFFFu, {3, 0, 1, 2}},
    };
    for (bool big : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(big ? "big" : "little") + " W=" + std::to_string(c.w));
            input(ring(big, 4, 32, c.w, entries(4)));
            ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 7), 0);
            std::string expect;
            for (int j : c.order)
                expect += (big ? kLine7Big : kLine7Little)[j];
            EXPECT_EQ(output(), expect);
        }
    }
}

// Empty entries print nothing and still count: order key 0 (big-endian), or
// order key and tie-break key 0 (little-endian).
// A pipe or a device in place of the dump is no trace: -2 at once, no
// output file made.
TEST_F(TraceFileGeneratorTest, PipeOrDeviceIsNoTrace) {
    ASSERT_EQ(::mkfifo(in().c_str(), 0600), 0);
    EXPECT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 7), -2);
    EXPECT_FALSE(testsupport::fileExists(out()));
    EXPECT_EQ(Trace_file_generator("/dev/zero", out().c_str(), 7), -2);
    EXPECT_FALSE(testsupport::fileExists(out()));
}

TEST_F(TraceFileGeneratorTest, EmptyEntriesPrintNothing) {
    std::vector<Bytes> e = entries(4);
    e[1][4] = 0;          // order key 0, tie-break key 0x0021
    e[2][4] = 0;          // order key 0
    e[2][11] = 0;         // and tie-break key 0
    e[3] = Bytes(32, 0);  // all zero
    input(ring(false, 4, 32, 0, e));
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 7), 0);
    EXPECT_EQ(output(),
              std::string(kLine7Little[0]) + "0100   0000   000000000000  21   BBAA01CC \n");

    input(ring(true, 4, 32, 0, e));
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 7), 0);
    EXPECT_EQ(output(), kLine7Big[0]);
}

// Entry (r, c) of the table: the entry number, 0x11 bytes, 0xEE; the second
// half (64-byte entries) 0x22 bytes and 0xFF.
Bytes tableEntry(int index, int size) {
    Bytes e(static_cast<size_t>(size), 0x11);
    e[0] = static_cast<unsigned char>(index);
    e[31] = 0xEE;
    if (size == 64) {
        for (int i = 32; i < 63; ++i)
            e[i] = 0x22;
        e[63] = 0xFF;
    }
    return e;
}

std::string hexByte(int v) {
    const char *digits = "0123456789ABCDEF";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

std::string repeat(const std::string &s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST_F(TraceFileGeneratorTest, TableDumpLittleEndian) {
    Bytes b;
    for (int i = 0; i < 25; ++i) {
        Bytes e = tableEntry(i, 32);
        b.insert(b.end(), e.begin(), e.end());
    }
    input(b);
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 12), 0);
    std::string expect;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            expect += hexByte(r) + "  " + hexByte(c) + "  " + hexByte(5 * r + c) +
                      repeat("11", 30) + "EE\n";
    EXPECT_EQ(output(), expect);
    EXPECT_EQ(output().substr(0, 73),
              "00  00  00111111111111111111111111111111111111111111111111111111111111EE\n");
}

TEST_F(TraceFileGeneratorTest, TableDumpBigEndian) {
    Bytes b(kMarker.begin(), kMarker.end());
    for (int i = 0; i < 36; ++i) {
        Bytes e = tableEntry(i, 64);
        b.insert(b.end(), e.begin(), e.end());
    }
    input(b);
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 12), 0);
    std::string expect;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            expect += hexByte(r) + "  " + hexByte(c) + "  " + hexByte(6 * r + c) +
                      repeat("11", 30) + "EE\n        " + repeat("22", 31) + "FF\n";
    EXPECT_EQ(output(), expect);
    // The last group is row 5, column 5.
    EXPECT_NE(output().find("05  05  23"), std::string::npos);
}

// Only the whole marker selects big-endian data: "ZI400TRACX" is data of a
// little-endian table.
TEST_F(TraceFileGeneratorTest, AnyOtherMarkerIsLittleEndianData) {
    Bytes b;
    for (int i = 0; i < 25; ++i) {
        Bytes e = tableEntry(i, 32);
        b.insert(b.end(), e.begin(), e.end());
    }
    const std::string almost = "ZI400TRACX";
    std::copy(almost.begin(), almost.end(), b.begin());
    input(b);
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 12), 0);
    const std::string text = output();
    EXPECT_EQ(text.substr(0, 73), "00  00  5A493430305452414358" + repeat("11", 21) + "EE\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

// Inputs that are no trace of their kind give -2 and no output file.
TEST_F(TraceFileGeneratorTest, RefusedInputsMakeNoOutput) {
    struct Case {
        const char *what;
        Bytes file;
        char kind;
    };
    Bytes shortBigTable(kMarker.begin(), kMarker.end());
    shortBigTable.resize(10 + 36 * 64 - 1, 0x11);
    const std::vector<Case> cases = {
        {"entry count 0", ring(false, 0, 32, 0, entries(1)), 7},
        {"entry size 11", ring(false, 1, 11, 0, {Bytes(11, 1)}), 7},
        {"entry size below layout 6", ring(false, 4, 32, 0, entries(4)), 6},
        {"entry size below layout 9, big-endian", ring(true, 1, 32, 0, entries(1)), 9},
        {"entry size 267", ring(false, 1, 267, 0, {Bytes(267, 1)}), 7},
        {"entries past the end", ring(false, 4, 32, 0, entries(3)), 7},
        {"entry count beyond any file", ring(true, 0x10000000u, 32, 0, entries(4)), 7},
        {"short header", Bytes{0, 0, 0, 0, 1, 0, 0, 0, 32, 0}, 7},
        {"9 bytes of marker", Bytes(kMarker.begin(), kMarker.begin() + 9), 7},
        {"short table", Bytes(799, 0x11), 12},
        {"short big-endian table", shortBigTable, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(out().c_str());
        input(c.file);
        EXPECT_EQ(Trace_file_generator(in().c_str(), out().c_str(), c.kind), -2);
        EXPECT_FALSE(fileExists(out()));
    }
}

// The limits themselves are accepted: a 266-byte entry, entries up to the
// file's last byte.
TEST_F(TraceFileGeneratorTest, LargestEntryAndExactFileFit) {
    Bytes e(266, 0);
    e[4] = 1;
    input(ring(false, 1, 266, 0, {e}));
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 6), 0);
    const std::string text = output();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
    EXPECT_EQ(text.substr(0, 27), "0000   0000   000000010000 ");
}

TEST_F(TraceFileGeneratorTest, Results) {
    input(ring(false, 4, 32, 0, entries(4)));
    for (char kind : {char(0), char(14), char(-1)}) {
        EXPECT_EQ(Trace_file_generator(in().c_str(), out().c_str(), kind), -1) << int(kind);
        EXPECT_FALSE(fileExists(out()));
    }
    EXPECT_EQ(Trace_file_generator(dir_.file("missing.bin").c_str(), out().c_str(), 7), -2);
    EXPECT_FALSE(fileExists(out()));
    EXPECT_EQ(Trace_file_generator(nullptr, out().c_str(), 7), -2);
    EXPECT_EQ(Trace_file_generator(in().c_str(), dir_.file("no/such/out.txt").c_str(), 7), -3);
    EXPECT_EQ(Trace_file_generator(in().c_str(), nullptr, 7), -3);
    if (fileExists("/dev/full")) {
        // The lines are buffered: the failure shows when they are flushed.
        EXPECT_EQ(Trace_file_generator(in().c_str(), "/dev/full", 7), -4);
        const std::string table = dir_.file("table.bin");
        ASSERT_TRUE(testsupport::writeFile(table, std::string(800, '\x11')));
        EXPECT_EQ(Trace_file_generator(table.c_str(), "/dev/full", 12), -4);
    }
    // A later call works.
    ASSERT_EQ(Trace_file_generator(in().c_str(), out().c_str(), 7), 0);
    EXPECT_EQ(output(),
              std::string(kLine7Little[0]) + kLine7Little[1] + kLine7Little[2] + kLine7Little[3]);
}

}  // namespace
