#include "core/foundation/TokenCutter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TestHome.h"

namespace {

using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

// One expected result of nextToken: code, token, cut delimiter.
struct Step {
    int code;
    std::string token;
    char cut;
};

class TokenizerTest : public ::testing::Test {
protected:
    // A tokenizer over a file holding content, with the given delimiters.
    std::unique_ptr<TokenCutter> open(const std::string &content, const char *delimiters) {
        std::string path = dir_.file("import" + std::to_string(files_++) + ".txt");
        EXPECT_TRUE(writeFile(path, content));
        std::unique_ptr<TokenCutter> cutter(new TokenCutter());
        EXPECT_EQ(0, cutter->fileOpen(path.c_str()));
        cutter->delimiterSet(delimiters);
        return cutter;
    }

    static void expectSteps(TokenCutter &cutter, const std::vector<Step> &steps) {
        for (size_t i = 0; i < steps.size(); i++) {
            SCOPED_TRACE("token " + std::to_string(i));
            ASSERT_EQ(steps[i].code, cutter.nextToken());
            if (steps[i].code == 0) {
                EXPECT_EQ(steps[i].token, cutter.getToken());
                EXPECT_EQ(steps[i].cut, cutter.getCutDelimiter());
            }
        }
    }

    TempDir dir_;
    int files_ = 0;
};

TEST_F(TokenizerTest, DelimitersAndEmptyTokens) {
    auto c = open("a,,b\nc\n,x,\n", ",\n");
    expectSteps(*c, {{0, "a", ','},
                     {0, "b", '\n'},   // the empty token between the commas is skipped
                     {0, "c", '\n'},
                     {0, "x", ','},
                     {0, "", '\n'},    // a line ending in a delimiter: empty token, newline
                     {261, "", 0}});
    EXPECT_NE(0, c->isEOF());
}

TEST_F(TokenizerTest, LastLineWithoutNewlineAndRunsOfDelimiters) {
    auto c = open("  one   two", " \n");
    expectSteps(*c, {{0, "one", ' '}, {0, "two", '\0'}, {261, "", 0}});
}

// Pieces of 256 bytes: a line of 256 characters is one piece, its line feed
// the next.
TEST_F(TokenizerTest, LongLineIsReadInPiecesOf256) {
    auto c = open(std::string(600, 'x') + "\n" + std::string(256, 'y') + "\n", "\n");
    expectSteps(*c, {{0, std::string(256, 'x'), '\0'},
                     {0, std::string(256, 'x'), '\0'},
                     {0, std::string(88, 'x'), '\n'},
                     {0, std::string(256, 'y'), '\0'},
                     {0, "", '\n'},
                     {261, "", 0}});
}

TEST_F(TokenizerTest, QuotedTokens) {
    struct Case {
        const char *line;
        const char *delimiters;
        int code;
        const char *token;
        char cut;
    };
    const Case cases[] = {
        {"\"x y\"\n", " ", 0, "x y", '\0'},
        {"\"x y\"\n", " \n", 0, "x y", '\n'},
        {"\"a,b\"\n", ",\n", 0, "a,b", '\n'},
        {"\"x y\",\n", " ,\n", 261, "", 0},  // only the end of the line after the quote
        {"\"x y\" \n", " \n", 261, "", 0},
        {"x\n", " \n", 261, "", 0},          // quoted mode needs a leading quote
        {"\"it's\"\n", " \n", 261, "", 0},    // no apostrophe inside quotes
        {"\"a\\b\"\n", " \n", 261, "", 0},    // no backslash inside quotes
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.line);
        auto c = open(k.line, k.delimiters);
        c->doubleQuotationStringStart();
        ASSERT_EQ(k.code, c->nextToken());
        if (k.code == 0) {
            EXPECT_STREQ(k.token, c->getToken());
            EXPECT_EQ(k.cut, c->getCutDelimiter());
        }
    }
}

TEST_F(TokenizerTest, QuotedModeLastsForOneToken) {
    auto c = open("\"a b\" \nc d\n", " \n");
    c->doubleQuotationStringStart();
    EXPECT_EQ(261, c->nextToken());  // blank after the closing quote
    // A failed quoted token leaves quoted mode set.
    EXPECT_EQ(261, c->nextToken());

    auto d = open("\"a b\"\nc d\n", " \n");
    d->doubleQuotationStringStart();
    expectSteps(*d, {{0, "a b", '\n'}, {0, "c", ' '}, {0, "d", '\n'}});
}

TEST_F(TokenizerTest, PlainQuotesWithoutQuoteHandling) {
    auto c = open("\"a b\" 'c\\\n", " \n");
    c->doubleQuotationStringStart();  // neither tested nor reset by nextTokendquotation
    ASSERT_EQ(0, c->nextTokendquotation());
    EXPECT_STREQ("\"a", c->getToken());
    ASSERT_EQ(0, c->nextTokendquotation());
    EXPECT_STREQ("b\"", c->getToken());
    ASSERT_EQ(0, c->nextTokendquotation());
    EXPECT_STREQ("'c\\", c->getToken());
    EXPECT_EQ('\n', c->getCutDelimiter());
}

TEST_F(TokenizerTest, OpenFailuresAndNoFile) {
    TokenCutter c;
    EXPECT_EQ(260, c.fileOpen(dir_.file("missing").c_str()));
    EXPECT_EQ(nullptr, c.getFilePointer());
    EXPECT_EQ(261, c.nextToken());
    EXPECT_STREQ("", c.getToken());
    c.fileClose();  // harmless without a file
}

TEST_F(TokenizerTest, ReadErrorGives265) {
    // A directory is no file to read: refused at the open.
    TokenCutter c;
    EXPECT_EQ(260, c.fileOpen(dir_.path().c_str()));
    // A stream whose descriptor cannot be read fails with a read error.
    const std::string path = dir_.path() + "/input.txt";
    ASSERT_TRUE(writeFile(path, "a\nb\n"));
    ASSERT_EQ(0, c.fileOpen(path.c_str()));
    const int writeOnly = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writeOnly, 0);
    ASSERT_GE(::dup2(writeOnly, fileno(c.getFilePointer())), 0);
    ::close(writeOnly);
    c.delimiterSet("\n");
    EXPECT_EQ(265, c.nextToken());
}

TEST_F(TokenizerTest, DelimiterSetIsBounded) {
    std::string many(400, ';');
    many[300] = ',';  // beyond the 255 characters kept
    auto c = open("a,b;c\n", many.c_str());
    expectSteps(*c, {{0, "a,b", ';'}, {0, "c\n", '\0'}});
}

// Double-byte characters. The tokenizer takes its locale from the environment when it
// is created; these tests name the locale in LC_ALL and skip when it is not installed.
class DoubleByteTest : public TokenizerTest {
protected:
    static bool localeInstalled(const char *name) {
        locale_t loc = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
        if (loc == static_cast<locale_t>(0)) {
            return false;
        }
        freelocale(loc);
        return true;
    }

    std::unique_ptr<TokenCutter> openIn(const char *locale, const std::string &content,
                                        const char *delimiters) {
        ScopedEnv env("LC_ALL", locale);
        return open(content, delimiters);
    }
};

// Shift_JIS samples: 0x95 0x5C is a kanji whose second byte is the backslash;
// 0x81 0x40 is the full-width space, second byte "@"; 0x83 0x7C a katakana, second byte "|".
const char kSjisKanji[] = "\x95\x5C";
const char kSjisSpace[] = "\x81\x40";
const char kSjisKata[] = "\x83\x7C";

TEST_F(DoubleByteTest, ShiftJisSecondByteIsNotADelimiter) {
    if (!localeInstalled("ja_JP.SJIS")) {
        GTEST_SKIP() << "locale ja_JP.SJIS not installed";
    }
    std::string line = std::string("a") + kSjisKanji + "\\b@" + kSjisSpace + "|" + kSjisKata +
                       "\n";
    auto c = openIn("ja_JP.SJIS", line, "\\@|\n");
    expectSteps(*c, {{0, std::string("a") + kSjisKanji, '\\'},
                     {0, "b", '@'},
                     {0, kSjisSpace, '|'},
                     {0, kSjisKata, '\n'},
                     {261, "", 0}});

    // The same bytes in the C locale are cut inside the characters.
    auto plain = openIn("C", line, "\\@|\n");
    expectSteps(*plain, {{0, "a\x95", '\\'}});
}

TEST_F(DoubleByteTest, ShiftJisBackslashByteInsideQuotes) {
    if (!localeInstalled("ja_JP.SJIS")) {
        GTEST_SKIP() << "locale ja_JP.SJIS not installed";
    }
    std::string line = std::string("\"") + kSjisKanji + " x\"\n";
    auto c = openIn("ja_JP.SJIS", line, " \n");
    c->doubleQuotationStringStart();
    expectSteps(*c, {{0, std::string(kSjisKanji) + " x", '\n'}});

    auto plain = openIn("C", line, " \n");
    plain->doubleQuotationStringStart();
    EXPECT_EQ(261, plain->nextToken());  // a lone backslash inside the quotes
}

// A quoted string read on across the end of a 256-byte piece keeps a
// double-byte character the piece's end cut in two: its second byte (here
// the backslash) belongs to the character, not to the string.
TEST_F(DoubleByteTest, ShiftJisCharacterCutByThePieceEndInsideQuotes) {
    if (!localeInstalled("ja_JP.SJIS")) {
        GTEST_SKIP() << "locale ja_JP.SJIS not installed";
    }
    // "Name = \"", 247 letters and the kanji's first byte fill the piece.
    const std::string text = std::string(247, 'x') + kSjisKanji;
    const std::string line = "Name = \"" + text + "\"\n";
    auto c = openIn("ja_JP.SJIS", line, " \n");
    expectSteps(*c, {{0, "Name", ' '}, {0, "=", ' '}, {0, text, '\n'}, {261, "", 0}});

    auto plain = openIn("C", line, " \n");
    expectSteps(*plain, {{0, "Name", ' '}, {0, "=", ' '}, {261, "", 0}});
}

// A byte that starts a longer character but is followed by a quote is read
// as itself, and the quote closes the string, wherever the piece's end
// falls: right after the byte (the quote the next piece's first byte) or
// after the quote. A UTF-8 lead byte (0xE9) and a stray Shift_JIS lead byte
// (0x83) alike.
TEST_F(DoubleByteTest, LeadByteBeforeAQuoteReadsTheSameWhereverThePieceEnds) {
    const struct {
        const char *locale;
        char lead;
    } rows[] = {{"C.UTF-8", '\xE9'}, {"ja_JP.SJIS", '\x83'}};
    for (const auto &r : rows) {
        if (!localeInstalled(r.locale)) {
            GTEST_SKIP() << "locale " << r.locale << " not installed";
        }
        // "Name = \"" is 8 bytes: the lead byte is byte 254 or 255 (from 0)
        // of the line, the piece's last byte but one or its last.
        for (const std::size_t at : {std::size_t{254}, std::size_t{255}}) {
            SCOPED_TRACE(std::string(r.locale) + ", the lead byte at " + std::to_string(at));
            const std::string text = std::string(at - 8, 'x') + r.lead;
            auto c = openIn(r.locale, "Name = \"" + text + "\"\nNext\n", " \n");
            expectSteps(*c, {{0, "Name", ' '}, {0, "=", ' '}, {0, text, '\n'}, {0, "Next", '\n'}});
        }
    }
}

TEST_F(DoubleByteTest, EucJpCharacterKeptWhole) {
    if (!localeInstalled("ja_JP.EUC-JP")) {
        GTEST_SKIP() << "locale ja_JP.EUC-JP not installed";
    }
    // 0xA4 0xA2 is a hiragana; the delimiter 0xA2 equals its second byte.
    auto c = openIn("ja_JP.EUC-JP", "\xA4\xA2\xA2x\n", "\xA2\n");
    expectSteps(*c, {{0, "\xA4\xA2", '\xA2'}, {0, "x", '\n'}});
}

TEST_F(DoubleByteTest, ProcessLocaleIsNeverChanged) {
    if (!localeInstalled("ja_JP.SJIS")) {
        GTEST_SKIP() << "locale ja_JP.SJIS not installed";
    }
    std::string before = setlocale(LC_CTYPE, nullptr);
    locale_t threadBefore = uselocale(static_cast<locale_t>(0));
    std::string line = std::string(kSjisKanji) + "\\z\n";
    {
        auto sjis = openIn("ja_JP.SJIS", line, "\\\n");
        auto plain = openIn("C", line, "\\\n");
        // Both tokenizers work at the same time in two threads, each with its own locale.
        std::string sjisFirst, plainFirst;
        std::thread t1([&] {
            if (sjis->nextToken() == 0) {
                sjisFirst = sjis->getToken();
            }
        });
        std::thread t2([&] {
            if (plain->nextToken() == 0) {
                plainFirst = plain->getToken();
            }
        });
        t1.join();
        t2.join();
        EXPECT_EQ(kSjisKanji, sjisFirst);
        EXPECT_EQ("\x95", plainFirst);
        EXPECT_EQ(before, setlocale(LC_CTYPE, nullptr));
        EXPECT_EQ(threadBefore, uselocale(static_cast<locale_t>(0)));
    }
    EXPECT_EQ(before, setlocale(LC_CTYPE, nullptr));
}

// findCharacter steps over a double-byte character whole: the second byte of
// the Shift_JIS kanji is a backslash and is never found as one.
TEST_F(DoubleByteTest, FindCharacterStepsOverDoubleByteCharacters) {
    if (!localeInstalled("ja_JP.SJIS")) {
        GTEST_SKIP() << "locale ja_JP.SJIS not installed";
    }
    const std::string text = std::string("a") + kSjisKanji + "b\\c";
    auto c = openIn("ja_JP.SJIS", "x\n", " \n");
    const char *found = c->findCharacter(text.c_str(), '\\');
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - text.c_str(), 4);
    EXPECT_EQ(c->findCharacter(text.c_str(), '?'), nullptr);
    auto plain = openIn("C", "x\n", " \n");
    EXPECT_EQ(plain->findCharacter(text.c_str(), '\\') - text.c_str(), 2);
}

// A rewind reads the file again from its start and drops a pending demand
// for a quoted token.
TEST_F(TokenizerTest, RewindStartsOver) {
    auto c = open("one two\nthree\n", " \n");
    expectSteps(*c, {{0, "one", ' '}, {0, "two", '\n'}});
    c->doubleQuotationStringStart();
    ASSERT_EQ(c->rewind(), 0);
    expectSteps(*c, {{0, "one", ' '}, {0, "two", '\n'}, {0, "three", '\n'}, {261, "", 0}});
    ASSERT_EQ(c->rewind(), 0);
    expectSteps(*c, {{0, "one", ' '}});
    TokenCutter closed;
    EXPECT_EQ(closed.rewind(), 260);
}

// peekLine shows the next line (or the rest of one) where the next token
// read would read a piece, reading and counting nothing; consumeLine steps
// over it as one read. Inside a piece, and for a line that does not end
// within a piece, it shows nothing.
TEST_F(TokenizerTest, PeekLineShowsTheNextWholeLine) {
    auto c = open("ab cd\nx y\n" + std::string(300, 'z') + "\nlast", " \n");
    const char *text = nullptr;
    size_t length = 0;
    ASSERT_TRUE(c->peekLine(&text, &length));
    EXPECT_EQ("ab cd\n", std::string(text, length));
    ASSERT_TRUE(c->peekLine(&text, &length));  // still the same line
    EXPECT_EQ(6u, length);
    EXPECT_EQ(0, c->readsMade());
    c->consumeLine();
    EXPECT_EQ(1, c->readsMade());
    EXPECT_STREQ("cd", c->getToken());
    EXPECT_EQ('\n', c->getCutDelimiter());
    c->consumeLine();  // nothing peeked: nothing happens
    EXPECT_EQ(1, c->readsMade());
    // Inside a line: nothing.
    expectSteps(*c, {{0, "x", ' '}});
    EXPECT_FALSE(c->peekLine(&text, &length));
    expectSteps(*c, {{0, "y", '\n'}});
    // A line longer than a piece, then a last line without a line feed.
    EXPECT_FALSE(c->peekLine(&text, &length));
    expectSteps(*c, {{0, std::string(256, 'z'), '\0'}, {0, std::string(44, 'z'), '\n'}});
    EXPECT_FALSE(c->peekLine(&text, &length));
    expectSteps(*c, {{0, "last", '\0'}, {261, "", 0}});
    // A quoted string demanded, and a read the test seam fails.
    auto d = open("\"a\"\nb\n", " \n");
    d->doubleQuotationStringStart();
    EXPECT_FALSE(d->peekLine(&text, &length));
    expectSteps(*d, {{0, "a", '\n'}});
    d->failReadsAfter(0);
    EXPECT_FALSE(d->peekLine(&text, &length));
    EXPECT_EQ(265, d->nextToken());
}

// lineTextBytes counts the bytes of the line being read that are no
// delimiter, NUL bytes too, over the pieces read; it starts again after a
// line feed the token reads see.
TEST_F(TokenizerTest, LineTextBytesCountsEveryByteButDelimiters) {
    auto c = open("   ab   c  \n" + std::string(600, '\0') + "\n", " \n");
    expectSteps(*c, {{0, "ab", ' '}});
    EXPECT_EQ(3u, c->lineTextBytes());
    expectSteps(*c, {{0, "c", ' '}, {0, "", '\n'}});
    EXPECT_EQ(3u, c->lineTextBytes());
    expectSteps(*c, {{0, "", '\0'}});
    EXPECT_EQ(256u, c->lineTextBytes());
    expectSteps(*c, {{0, "", '\0'}});
    EXPECT_EQ(512u, c->lineTextBytes());
    expectSteps(*c, {{0, "", '\0'}});  // the line feed hidden behind the NULs
    EXPECT_EQ(600u, c->lineTextBytes());
}

}  // namespace
