/*
 * Table-driven checks of the value helpers: character-class tests, length, range and
 * forbidden-character checks, trimming of spaces, the smaller-of-two helpers, and conversions
 * between sizes with unit suffixes and block counts. Output arguments start as "old", 777 or -9,
 * so a row can show that a failing call leaves them untouched.
 */
#include "core/foundation/ValueUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

TEST(ValueUtilTest, CharacterSets) {
    struct Case {
        const char *text;
        int alNum, plus, user, passwd;
    };
    // The four classes widen from left to right. alNum passes "Abc-09_z". plus also allows inner
    // spaces, "." and "@". user adds the punctuation row. passwd further adds quotes, parentheses,
    // brackets and similar. Leading or trailing spaces, tabs, bytes above 0x7E and DEL fail every
    // class; "" passes all four and null fails all four.
    const Case cases[] = {
        {"", 1, 1, 1, 1},
        {"Abc-09_z", 1, 1, 1, 1},
        {"my array", 0, 1, 0, 0},
        {" lead", 0, 0, 0, 0},
        {"trail ", 0, 0, 0, 0},
        {"a.b@c", 0, 1, 1, 1},
        {"!#$%&'*+-./=?@^_`{|}~", 0, 0, 1, 1},
        {"a\"b", 0, 0, 0, 1},
        {"a(b)", 0, 0, 0, 1},
        {"a,b;c:d<e>[f]\\", 0, 0, 0, 1},
        {"tab\there", 0, 0, 0, 0},
        {"caf\xC3\xA9", 0, 0, 0, 0},
        {"\x7F", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.alNum, is_al_num(c.text));
        EXPECT_EQ(c.plus, is_al_num_plus(c.text));
        EXPECT_EQ(c.user, is_al_num_plus_account_user(c.text));
        EXPECT_EQ(c.passwd, is_al_num_plus_account_passwd(c.text));
    }
    EXPECT_EQ(0, is_al_num(nullptr));
    EXPECT_EQ(0, is_al_num_plus(nullptr));
    EXPECT_EQ(0, is_al_num_plus_account_user(nullptr));
    EXPECT_EQ(0, is_al_num_plus_account_passwd(nullptr));
}

TEST(ValueUtilTest, CheckedCharacters) {
    // The bounds are inclusive: "abc" fits 1..3. "" passes only when the minimum is 0, and null
    // fails even then.
    EXPECT_EQ(0, checkCharLen("abc", 1, 3));
    EXPECT_EQ(-1, checkCharLen("abcd", 1, 3));
    EXPECT_EQ(-1, checkCharLen("", 1, 3));
    EXPECT_EQ(0, checkCharLen("", 0, 3));
    EXPECT_EQ(-1, checkCharLen(nullptr, 0, 3));

    EXPECT_EQ(0, checkCharCode("AZ", 2, 'A', 'Z'));
    EXPECT_EQ(-1, checkCharCode("AzZ", 3, 'A', 'Z'));
    EXPECT_EQ(0, checkCharCode("AzZ", 1, 'A', 'Z'));  // only the first n characters
    // As a signed char, 0xE9 is -23, which lies below 0x20. It passes only once the lower bound is
    // -128.
    EXPECT_EQ(-1, checkCharCode("A\xE9", 2, 0x20, 0x7E));  // a signed byte: negative
    EXPECT_EQ(0, checkCharCode("A\xE9", 2, -128, 0x7E));
    // An n of 50 beyond the two characters stops at the NUL and does not read past it.
    EXPECT_EQ(0, checkCharCode("AB", 50, 'A', 'Z'));  // stops at the end of the text

    EXPECT_EQ(0, checkNGChar("abc", 3, ";,"));
    EXPECT_EQ(-1, checkNGChar("ab;c", 4, ";,"));
    EXPECT_EQ(0, checkNGChar("ab;c", 2, ";,"));

    // checkChar fails on any single rule. "" is too short, the space (0x20) is below 0x21, and ";"
    // is forbidden.
    EXPECT_EQ(0, checkChar("name_1", 1, 16, ";", 0x21, 0x7E));
    EXPECT_EQ(-1, checkChar("", 1, 16, ";", 0x21, 0x7E));
    EXPECT_EQ(-1, checkChar("a b", 1, 16, ";", 0x21, 0x7E));
    EXPECT_EQ(-1, checkChar("a;b", 1, 16, ";", 0x21, 0x7E));
}

TEST(ValueUtilTest, Trimming) {
    char text[80];
    strcpy(text, "  two words  ");
    // Cutspace trims in place and returns 1. An all-space or empty text returns 0 and is left as
    // it was. The 72-character case trims to 70.
    EXPECT_EQ(1, Cutspace(text));
    EXPECT_STREQ("two words", text);
    strcpy(text, "   ");
    EXPECT_EQ(0, Cutspace(text));
    EXPECT_STREQ("   ", text);
    strcpy(text, "");
    EXPECT_EQ(0, Cutspace(text));
    std::string longText = " " + std::string(70, 'n') + " ";
    strcpy(text, longText.c_str());
    EXPECT_EQ(1, Cutspace(text));
    EXPECT_EQ(std::string(70, 'n'), text);

    struct Case {
        const char *text;
        int size;
        int unlimited, blankOk;
        const char *out;  // expected out (starting from "old")
    };
    // CutspaceUnlimited needs size to exceed the trimmed length: "abc" fits in 4 but not in 3. On
    // failure out keeps "old". For "" and "   ", only the Blank_OK form returns 1, yet it still
    // writes nothing. A size of 0 fails both forms.
    const Case cases[] = {
        {"  abc ", 4, 1, 1, "abc"}, {"  abc ", 3, 0, 0, "old"}, {"   ", 8, 0, 1, "old"},
        {"", 8, 0, 1, "old"},       {"a b", 4, 1, 1, "a b"},     {"abc", 0, 0, 0, "old"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        char out[16] = "old";
        EXPECT_EQ(c.unlimited, CutspaceUnlimited(c.text, c.size, out));
        EXPECT_STREQ(c.out, out);
        char out2[16] = "old";
        EXPECT_EQ(c.blankOk, CutspaceUnlimited_Blank_OK(c.text, c.size, out2));
        EXPECT_STREQ(c.out, out2);
    }

    // Both forms reject a leading or a trailing space and accept an inner one. "" passes the plain
    // form only.
    const char *ends[][3] = {{"", "1", "0"}, {"ab", "1", "1"}, {" ab", "0", "0"},
                             {"ab ", "0", "0"}, {"a b", "1", "1"}, {" ", "0", "0"}};
    for (auto &e : ends) {
        EXPECT_EQ(atoi(e[1]), isBackAndForthSpace(e[0])) << "'" << e[0] << "'";
        EXPECT_EQ(atoi(e[2]), isBackAndForthSpace_Blank_NG(e[0])) << "'" << e[0] << "'";
    }
}

TEST(ValueUtilTest, SmallValues) {
    // The unsigned form sees -1 as ULONG_MAX, so 5 is the smaller value.
    EXPECT_EQ(-1, getSmallValue_Signed(-1, 5));
    EXPECT_EQ(5UL, getSmallValue_Unsigned(static_cast<unsigned long>(-1), 5));
    EXPECT_EQ(3UL, getSmallValue_Unsigned(3, 7));
}

TEST(ValueUtilTest, SizesAndBlocks) {
    struct ToBlocks {
        int unit;
        unsigned long n;
        int ok;
        unsigned long blocks;
    };
    // Unit 0 keeps n as it is, and units 1, 2 and 3 multiply by 2, 2048 and 2097152. Results must
    // stay below 2^32: for example, 2047 × 2097152 = 4292870144 passes, while 2048 fails. Units
    // outside 0..3 fail, and b stays 777.
    const ToBlocks toBlocks[] = {
        {0, 12345, 1, 12345},
        {1, 3, 1, 6},
        {1, (1UL << 31) - 1, 1, ((1UL << 31) - 1) * 2},
        {1, 1UL << 31, 0, 0},
        {2, 1, 1, 2048},
        {2, (1UL << 21) - 1, 1, ((1UL << 21) - 1) * 2048},
        {2, 1UL << 21, 0, 0},
        {3, 2047, 1, 4292870144UL},
        {3, 2048, 0, 0},
        {4, 1, 0, 0},
        {-1, 1, 0, 0},
    };
    for (const ToBlocks &c : toBlocks) {
        SCOPED_TRACE(::testing::Message() << c.unit << " " << c.n);
        unsigned long b = 777;
        EXPECT_EQ(c.ok, sizetoblocks(c.unit, c.n, &b));
        EXPECT_EQ(c.ok ? c.blocks : 777UL, b);
    }

    // Rows are {unit, blocks, ok, size}, and the division rounds down: 5 / 2 = 2, 4095 / 2048 = 1.
    // Zero blocks fail and leave n at 777; an unknown unit such as 7 fails too.
    const unsigned long fromBlocks[][4] = {{0, 10, 1, 10},     {1, 5, 1, 2},
                                           {2, 4095, 1, 1},    {3, 4194304, 1, 2},
                                           {3, 0, 0, 777},     {2, 0, 0, 777}};
    for (auto &c : fromBlocks) {
        unsigned long n = 777;
        EXPECT_EQ(static_cast<int>(c[2]), blockstosize(static_cast<int>(c[0]), c[1], &n));
        EXPECT_EQ(c[3], n);
    }
    unsigned long n = 777;
    EXPECT_EQ(0, blockstosize(7, 100, &n));

    struct Text {
        const char *text;
        int sizeOk, unit;
        unsigned long n;
        int blocksOk;
        unsigned long blocks;
    };
    // The suffixes k, m and G set units 1, 2 and 3, and no suffix means unit 0. "KB", "T", a sign,
    // a leading space, "" and a bare suffix are all rejected. "0G" parses, but its zero block
    // count fails str2blocks, while "0" passes both. "10000000000000000000K" parses yet fails as
    // blocks.
    const Text texts[] = {
        {"2G", 1, 3, 2, 1, 4194304},
        {"10", 1, 0, 10, 1, 10},
        {"1KB", 0, 0, 0, 0, 0},
        {"3k", 1, 1, 3, 1, 6},
        {"5m", 1, 2, 5, 1, 10240},
        {"0G", 1, 3, 0, 0, 0},
        {"0", 1, 0, 0, 1, 0},
        {"7T", 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0},
        {"G", 0, 0, 0, 0, 0},
        {"-5", 0, 0, 0, 0, 0},
        {" 5", 0, 0, 0, 0, 0},
        {"99999999999999999999", 0, 0, 0, 0, 0},  // overflows 64 bits
        {"18446744073709551615", 1, 0, ULONG_MAX, 1, ULONG_MAX},
        {"10000000000000000000K", 1, 1, 10000000000000000000UL, 0, 0},  // blocks overflow
    };
    for (const Text &t : texts) {
        SCOPED_TRACE(t.text);
        int unit = -9;
        unsigned long value = 777;
        EXPECT_EQ(t.sizeOk, str2size(t.text, &unit, &value));
        if (t.sizeOk) {
            EXPECT_EQ(t.unit, unit);
            EXPECT_EQ(t.n, value);
        }
        unsigned long blocks = 777;
        EXPECT_EQ(t.blocksOk, str2blocks(t.text, &blocks));
        EXPECT_EQ(t.blocksOk ? t.blocks : 777UL, blocks);
    }
    unsigned long blocks;
    // A null text makes str2blocks return 0.
    EXPECT_EQ(0, str2blocks(nullptr, &blocks));
}

}  // namespace
