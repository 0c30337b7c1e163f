// The account scrambles: their forms are the library's own, so they are held
// to their stated properties. The password form: 258 bytes cleared, 256
// written, at most 256 characters taken and never read beyond, zero padding,
// the same password always the same block, different passwords different
// blocks, no clear text in the block. The two file scrambles: the length
// kept, nothing written beyond it, each its own inverse, no byte left as it
// was.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Scramble.h"

namespace {

using Block = std::vector<unsigned char>;

constexpr std::size_t kGuard = 8;
constexpr unsigned char kGuardByte = 0xCC;
constexpr std::size_t kCleared = 258;
constexpr std::size_t kBlockSize = 256;

// The 258 bytes cryptAccountPassword leaves in a buffer filled with garbage
// and guarded on both sides (the guards checked untouched).
Block passwordBlock(const char *password) {
    std::vector<unsigned char> buf(kGuard + kCleared + kGuard, kGuardByte);
    std::memset(buf.data() + kGuard, 0xA5, kCleared);
    const char *r = cryptAccountPassword(password, buf.data() + kGuard);
    EXPECT_EQ(r, reinterpret_cast<const char *>(buf.data() + kGuard));
    for (std::size_t k = 0; k < kGuard; ++k) {
        EXPECT_EQ(buf[k], kGuardByte) << "guard byte before the block";
        EXPECT_EQ(buf[kGuard + kCleared + k], kGuardByte) << "guard byte after the block";
    }
    return Block(buf.begin() + kGuard, buf.begin() + kGuard + kCleared);
}

std::string text(std::size_t n, char first = 'a') {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += static_cast<char>(first + i % 26);
    }
    return s;
}

bool contains(const Block &block, const std::string &piece) {
    const std::string asText(block.begin(), block.end());
    return asText.find(piece) != std::string::npos;
}

TEST(AccountPasswordScrambleTest, Clears258AndWrites256ForEveryLength) {
    const std::string lengths[] = {"", "a", text(12), text(255), text(256)};
    for (const std::string &p : lengths) {
        SCOPED_TRACE(p.size());
        const Block b = passwordBlock(p.c_str());
        EXPECT_EQ(b[256], 0);
        EXPECT_EQ(b[257], 0);
        EXPECT_EQ(b, passwordBlock(p.c_str())) << "the same password gives the same block";
        EXPECT_NE(Block(b.begin(), b.begin() + kBlockSize), Block(kBlockSize, 0));
    }
}

TEST(AccountPasswordScrambleTest, TakesAtMost256CharactersUpToTheNul) {
    const std::string p256 = text(256);
    // A 257th character is not taken.
    EXPECT_EQ(passwordBlock((p256 + "Z").c_str()), passwordBlock(p256.c_str()));
    // 256 characters without a NUL after them: nothing beyond is read (the
    // heap block ends there).
    std::unique_ptr<char[]> exact(new char[256]);
    std::memcpy(exact.get(), p256.data(), 256);
    EXPECT_EQ(passwordBlock(exact.get()), passwordBlock(p256.c_str()));
    // Zero padding: what follows the NUL in the caller's field does not count.
    char field[257];
    std::memset(field, 'Q', sizeof field);
    std::memcpy(field, "Pa55-word", 10);
    EXPECT_EQ(passwordBlock(field), passwordBlock("Pa55-word"));
    EXPECT_EQ(passwordBlock(nullptr), passwordBlock(""));
}

TEST(AccountPasswordScrambleTest, DifferentPasswordsDifferAndNoneShows) {
    const std::string p256 = text(256);
    std::string last = p256;
    last[255] = 'A';
    const std::string passwords[] = {"Pa55-word", "Pa55-wore",        "Qa55-word", "Pa55-word0", "",
                                     "!",         "0000000000000000", p256,        last};
    std::vector<Block> blocks;
    for (const std::string &p : passwords) {
        SCOPED_TRACE(p);
        const Block b = passwordBlock(p.c_str());
        if (p.size() >= 4) {
            for (std::size_t at = 0; at + 4 <= p.size(); ++at) {
                EXPECT_FALSE(contains(b, p.substr(at, 4))) << at;
            }
        }
        for (const Block &other : blocks) {
            EXPECT_NE(b, other);
        }
        blocks.push_back(b);
    }
    // A change in the last character reaches the first bytes of the block.
    EXPECT_NE(Block(blocks[7].begin(), blocks[7].begin() + 8),
              Block(blocks[8].begin(), blocks[8].begin() + 8));
}

TEST(AccountPasswordScrambleTest, NullOutputWritesNothing) {
    EXPECT_EQ(cryptAccountPassword("Pa55-word", nullptr), nullptr);
}

// One of the two file scrambles.
struct FileScramble {
    const char *name;
    void (*run)(const Block &in, unsigned char *out, unsigned int length);
};

void runBit(const Block &in, unsigned char *out, unsigned int length) {
    cryptBitAccountInfo(in.data(), out, length);
}
void runHidden(const Block &in, unsigned char *out, unsigned int length) {
    cryptHiddenAccountInfo(reinterpret_cast<const char *>(in.data()), out, length);
}

const FileScramble kFileScrambles[] = {{"cryptBitAccountInfo", runBit},
                                       {"cryptHiddenAccountInfo", runHidden}};

// The scramble of in into a guarded buffer of in's size (guards checked).
Block scrambled(const FileScramble &s, const Block &in) {
    std::vector<unsigned char> buf(kGuard + in.size() + kGuard, kGuardByte);
    s.run(in, buf.data() + kGuard, static_cast<unsigned int>(in.size()));
    for (std::size_t k = 0; k < kGuard; ++k) {
        EXPECT_EQ(buf[k], kGuardByte) << "guard byte before";
        EXPECT_EQ(buf[kGuard + in.size() + k], kGuardByte) << "guard byte after";
    }
    return Block(buf.begin() + kGuard, buf.begin() + kGuard + in.size());
}

// Every byte value at every position of 0, 1, 256, 257 and 600 bytes.
Block sample(std::size_t n, unsigned seed) {
    Block b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<unsigned char>(i * 7 + seed);
    }
    return b;
}

TEST(AccountFileScrambleTest, EachIsItsOwnInverseAndKeepsTheLength) {
    for (const FileScramble &s : kFileScrambles) {
        for (std::size_t n : {0u, 1u, 256u, 257u, 600u}) {
            for (unsigned seed : {0u, 1u, 0x80u}) {
                SCOPED_TRACE(std::string(s.name) + " length " + std::to_string(n) + " seed " +
                             std::to_string(seed));
                const Block in = sample(n, seed);
                const Block once = scrambled(s, in);
                ASSERT_EQ(once.size(), n);
                EXPECT_EQ(scrambled(s, once), in);
                EXPECT_EQ(once, scrambled(s, in)) << "the same input gives the same output";
                for (std::size_t i = 0; i < n; ++i) {
                    ASSERT_NE(once[i], in[i]) << "byte " << i << " left as it was";
                }
            }
        }
    }
}

TEST(AccountFileScrambleTest, ClearTextDoesNotShowAndInPlaceWorks) {
    const std::string id = "admin-user01";
    for (const FileScramble &s : kFileScrambles) {
        SCOPED_TRACE(s.name);
        Block field(256, 0);
        std::memcpy(field.data(), id.data(), id.size());
        const Block out = scrambled(s, field);
        for (std::size_t at = 0; at + 3 <= id.size(); ++at) {
            EXPECT_FALSE(contains(out, id.substr(at, 3))) << at;
        }
        EXPECT_NE(Block(out.begin() + 12, out.end()), Block(244, 0)) << "padding shows as zeros";
        // The same buffer as input and output.
        Block inPlace = field;
        s.run(inPlace, inPlace.data(), static_cast<unsigned int>(inPlace.size()));
        EXPECT_EQ(inPlace, out);
    }
    // NULL buffers: nothing, no crash.
    unsigned char b[4] = {1, 2, 3, 4};
    cryptBitAccountInfo(nullptr, b, 4);
    cryptBitAccountInfo(b, nullptr, 4);
    cryptHiddenAccountInfo(nullptr, b, 4);
    cryptHiddenAccountInfo("abcd", nullptr, 4);
    EXPECT_EQ(b[0], 1);
}

}  // namespace
