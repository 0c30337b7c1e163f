// Texts between Java and C: cuts at character boundaries, decoding of C fields,
// hundredths.
#include "bridge/kit/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using brelmoxj::cutModifiedUtf8;
using brelmoxj::decodeFieldText;
using brelmoxj::hundredthsOf;

TEST(KitCutTest, NeverEndsInsideACharacter) {
    struct Case {
        std::string text;
        std::size_t max;
        std::size_t kept;
    } cases[] = {
        {"abcdefgh", 4, 4},
        {"abcdefgh", 19, 8},
        {"abc\xC3\xA9", 4, 3},               // é would end at byte 5
        {"abc\xC3\xA9", 5, 5},
        {"a\xE3\x81\x82\xE3\x81\x84", 3, 1},  // あ needs bytes 1-3
        {"a\xE3\x81\x82\xE3\x81\x84", 4, 4},
        {"a\xE3\x81\x82\xE3\x81\x84", 6, 4},
        {"\xED\xA0\xBD\xED\xB8\x80z", 3, 0},  // a surrogate pair is one character
        {"\xED\xA0\xBD\xED\xB8\x80z", 6, 6},
        {std::string("ab\0cd", 5), 5, 2},                     // stops at a NUL
        {"", 10, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cutModifiedUtf8(c.text.data(), c.text.size(), c.max), c.kept) << c.text << " max " << c.max;
    }
}

TEST(KitCutTest, ATruncatedSequenceIsNotCopied) {
    EXPECT_EQ(cutModifiedUtf8("ab\xE3\x81", 4, 10), 2u);
}

std::u16string decode(const std::string &field) {
    std::u16string out(field.size() + 1, u'?');
    std::size_t n = decodeFieldText(reinterpret_cast<const unsigned char *>(field.data()), field.size(), &out[0]);
    out.resize(n);
    return out;
}

TEST(KitDecodeTest, ValidSequencesAreCharactersOtherBytesLatin1) {
    struct Case {
        std::string field;
        std::u16string text;
    } cases[] = {
        {std::string("abc\0zz", 6), u"abc"},                      // up to the first NUL
        {"abcd", u"abcd"},                                        // no NUL: within the field
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE3\x81\x82", u"\u3042"},
        {"\xFF\xFE", u"\u00FF\u00FE"},                            // not UTF-8 at all
        {"\xF0\x9F\x98\x80", u"\u00F0\u009F\u0098\u0080"},        // 4-byte UTF-8 is not modified UTF-8
        {"\xC1\x81", u"\u00C1\u0081"},                            // overlong
        {"\xC0\x80x", std::u16string(u"\0x", 2)},                 // the modified UTF-8 NUL
        {"a\xE3\x81", u"a\u00E3\u0081"},                          // cut sequence at the field end
        {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00"},            // a surrogate pair
    };
    for (const Case &c : cases) EXPECT_EQ(decode(c.field), c.text) << c.field;
}

TEST(KitHundredthsTest, TruncatesTowardZeroAndKeepsSixteenBits) {
    struct Case {
        double value;
        short stored;
    } cases[] = {
        {12.349, 1234}, {-0.505, -50}, {0.0, 0}, {99.999, 9999}, {327.67, 32767}, {327.68, -32768}, {655.36, 0},
        {-327.68, -32768},
    };
    for (const Case &c : cases) EXPECT_EQ(hundredthsOf(c.value), c.stored) << c.value;
}

TEST(KitHundredthsTest, EveryShortReadAsADoubleComesBack) {
    int changed = 0;
    for (int s = -32768; s <= 32767; ++s)
        if (hundredthsOf(s / 100.0) != s) ++changed;
    EXPECT_EQ(changed, 0); // 5.02 * 100 is 501.99999999999994: plain truncation gives 501
}

} // namespace
