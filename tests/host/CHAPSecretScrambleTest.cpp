// The CHAP-secret scramble: its form is the library's own, so it is held to
// its stated properties: exactly 32 bytes written (the output cleared first),
// at most 32 characters taken and never read beyond, the same secret always
// the same block, and no secret text left visible in the block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Scramble.h"

namespace {

constexpr std::size_t kGuard = 8;
constexpr unsigned char kGuardByte = 0xCC;

// The 32-byte block of secret, written into a buffer with guard bytes on both
// sides (which the test checks are untouched) and filled with garbage before.
std::vector<unsigned char> scramble(const char *secret) {
    std::vector<unsigned char> buf(kGuard + 32 + kGuard, kGuardByte);
    std::memset(buf.data() + kGuard, 0xA5, 32);
    const char *r = cryptCHAPSecret(secret, buf.data() + kGuard);
    EXPECT_EQ(r, reinterpret_cast<const char *>(buf.data() + kGuard));
    for (std::size_t k = 0; k < kGuard; ++k) {
        EXPECT_EQ(buf[k], kGuardByte) << "guard byte before the block";
        EXPECT_EQ(buf[kGuard + 32 + k], kGuardByte) << "guard byte after the block";
    }
    return std::vector<unsigned char>(buf.begin() + kGuard, buf.begin() + kGuard + 32);
}

TEST(CHAPSecretScrambleTest, WritesExactly32BytesForEveryLength) {
    const std::string s40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const std::string s32 = s40.substr(0, 32);
    const char *secrets[] = {"", "abcdefghijkl", s32.c_str(), s40.c_str()};
    for (const char *s : secrets) {
        SCOPED_TRACE(std::strlen(s));
        const std::vector<unsigned char> block = scramble(s);
        ASSERT_EQ(block.size(), 32u);
        EXPECT_EQ(block, scramble(s)) << "the same secret gives the same block";
    }
}

TEST(CHAPSecretScrambleTest, TakesAtMost32CharactersAndNoMore) {
    const std::string s40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    const std::string s32 = s40.substr(0, 32);
    EXPECT_EQ(scramble(s40.c_str()), scramble(s32.c_str()));
    // A secret of exactly 32 characters without a NUL after them: nothing
    // beyond them is read (the heap block ends there).
    std::unique_ptr<char[]> exact(new char[32]);
    std::memcpy(exact.get(), s40.data(), 32);
    EXPECT_EQ(scramble(exact.get()), scramble(s32.c_str()));
    // NULL counts as the empty secret.
    EXPECT_EQ(scramble(nullptr), scramble(""));
}

TEST(CHAPSecretScrambleTest, DifferentSecretsDifferAndNoneShowsInItsBlock) {
    const char *secrets[] = {"abcdefghijkl", "abcdefghijkm", "bbcdefghijkl", "abcdefghijkl0",
                             "000000000000"};
    std::vector<std::vector<unsigned char>> blocks;
    for (const char *s : secrets) {
        const std::vector<unsigned char> block = scramble(s);
        const std::string asText(block.begin(), block.end());
        EXPECT_EQ(asText.find(s), std::string::npos) << s;
        EXPECT_EQ(asText.find(std::string(s).substr(0, 4)), std::string::npos) << s;
        for (const auto &other : blocks) {
            EXPECT_NE(block, other) << s;
        }
        blocks.push_back(block);
    }
    // The padding of the empty secret does not come out as zeros either.
    EXPECT_NE(scramble(""), std::vector<unsigned char>(32, 0));
}

TEST(CHAPSecretScrambleTest, NullOutputWritesNothing) {
    EXPECT_EQ(cryptCHAPSecret("abcdefghijkl", nullptr), nullptr);
}

TEST(CHAPSecretScrambleTest, WipeClearsTheBuffer) {
    unsigned char buf[40];
    std::memset(buf, 0x5A, sizeof buf);
    wipeSecret(buf + 4, 32);
    EXPECT_EQ(buf[3], 0x5A);
    EXPECT_EQ(buf[36], 0x5A);
    for (int k = 4; k < 36; ++k) {
        EXPECT_EQ(buf[k], 0) << k;
    }
    wipeSecret(nullptr, 4);  // nothing, no crash
}

}  // namespace
