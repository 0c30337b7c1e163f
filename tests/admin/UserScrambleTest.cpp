// The user-ID and password forms of page 3E/0C: their size, the pad of the
// user ID, the exact restoring of a user ID, and the four-group password form
// that depends only on the first 12 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/foundation/Scramble.h"
#include "features/admin/PasswordConverter.h"

namespace {

std::string hexOf(const unsigned char *b, std::size_t n) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i) {
            out += ' ';
        }
        out += kDigits[b[i] >> 4];
        out += kDigits[b[i] & 0x0F];
    }
    return out;
}

TEST(UserScrambleTest, UserIDIsOneBytePerCharacterPaddedAndRestoredExactly) {
    unsigned char out[17];
    std::memset(out, 0xEE, sizeof out);
    cryptUserID("admin1", out);
    EXPECT_EQ(hexOf(out, 16), "BD EF 28 53 87 79 FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(out[16], 0xEE);  // exactly 16 bytes written

    // Every character value at every position survives the round trip and
    // never becomes the pad byte.
    for (int c = 1; c < 256; ++c) {
        char id[17];
        std::memset(id, static_cast<char>(c), 16);
        id[16] = '\0';
        cryptUserID(id, out);
        for (int i = 0; i < 16; ++i) {
            ASSERT_NE(out[i], kUserIDPad) << c << " at " << i;
        }
        char back[17];
        restoreUserID(out, back);
        ASSERT_EQ(std::string(back), std::string(id)) << c;
    }
    // Empty and NULL give all pad bytes; restoring them gives "".
    cryptUserID(nullptr, out);
    EXPECT_EQ(hexOf(out, 16), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    char back[17] = "x";
    restoreUserID(out, back);
    EXPECT_STREQ(back, "");
    // A text of 20 characters is cut at 16.
    cryptUserID("abcdefghijklmnopqrst", out);
    restoreUserID(out, back);
    EXPECT_STREQ(back, "abcdefghijklmnop");
}

TEST(UserScrambleTest, PasswordUsesTwelveCharactersInFourGroups) {
    unsigned char out[17];
    std::memset(out, 0xEE, sizeof out);
    cryptPassword("pass-123", out);
    EXPECT_EQ(hexOf(out, 16), "3A 55 67 55 5C 38 50 5F 37 64 51 38 55 5E 37 47");
    EXPECT_EQ(out[16], 0xEE);

    // Bytes after the end of the text do not count; characters 13-16 neither.
    char dirty[17] = "pass-123";
    std::memcpy(dirty + 9, "ZZZZZZ", 6);
    unsigned char other[16];
    cryptPassword(dirty, other);
    EXPECT_EQ(std::memcmp(out, other, 16), 0);
    EXPECT_STREQ(dirty + 9, "ZZZZZZ");  // the caller's buffer is left alone
    unsigned char a[16], b[16];
    cryptPassword("abcdefghijklXXXX", a);
    cryptPassword("abcdefghijkl", b);
    EXPECT_EQ(std::memcmp(a, b, 16), 0);

    // A change in one group changes only that group's four bytes.
    cryptPassword("abcdefghijkm", b);
    EXPECT_EQ(std::memcmp(a, b, 12), 0);
    EXPECT_NE(std::memcmp(a + 12, b + 12, 4), 0);

    // Distinct passwords of the same length give distinct forms.
    std::set<std::string> passwords;
    std::set<std::string> forms;
    for (char c = 'a'; c <= 'z'; ++c) {
        for (std::size_t pos = 0; pos < 12; ++pos) {
            std::string pw(12, 'q');
            pw[pos] = c;
            cryptPassword(pw.c_str(), a);
            passwords.insert(pw);
            forms.insert(std::string(reinterpret_cast<char *>(a), 16));
        }
    }
    EXPECT_EQ(forms.size(), passwords.size());
}

TEST(UserScrambleTest, ConverterFormsReadRecordFieldsWithinSixteenBytes) {
    QVUserInfo u;
    std::memset(&u, 'a', sizeof u);  // no NUL anywhere
    unsigned char id[16], pw[16], ref[16];
    PasswordConverter::cryptUserID(u.user, id);
    cryptUserID("aaaaaaaaaaaaaaaa", ref);
    EXPECT_EQ(std::memcmp(id, ref, 16), 0);
    PasswordConverter::cryptPassword(u.passwd, pw);
    cryptPassword("aaaaaaaaaaaa", ref);
    EXPECT_EQ(std::memcmp(pw, ref, 16), 0);
}

}  // namespace
