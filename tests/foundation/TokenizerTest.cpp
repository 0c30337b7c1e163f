#include "core/foundation/TokenCutter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <regex>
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

TEST_F(TokenizerTest, LongLineIsReadInPiecesOf255) {
    auto c = open(std::string(600, 'x') + "\n", "\n");
    expectSteps(*c, {{0, std::string(255, 'x'), '\0'},
                     {0, std::string(255, 'x'), '\0'},
                     {0, std::string(90, 'x'), '\n'},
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

// A line joined token by token (each token and one blank while below max), as
// the line readers join it: 0 once a token is cut at a line feed, -2 when a
// token does not fit, or nextToken's code.
int joinByTokens(TokenCutter &c, char *line, size_t *len, size_t max) {
    for (;;) {
        const int rc = c.nextToken();
        if (rc != 0)
            return rc;
        const size_t n = std::strlen(c.getToken());
        if (*len + n > max)
            return -2;
        std::memcpy(line + *len, c.getToken(), n);
        *len += n;
        if (*len < max)
            line[(*len)++] = ' ';
        line[*len] = '\0';
        if (c.getCutDelimiter() == '\n')
            return 0;
    }
}

// joinPlainLine gives what the token reads give, or leaves them to go on from
// the same place: the same line, token, delimiter and code on every kind of
// line, and the same reads after it.
TEST_F(TokenizerTest, PlainLineJoinedAtOnceAsTokenByToken) {
    const std::string longLine = std::string(200, 'a') + " " + std::string(90, 'b') + "  \n";
    struct Case {
        std::string content;
        size_t max;
        long failAfter;
        bool joins;  // some line is joined at once
    };
    const std::vector<Case> cases = {
        {"  Port A = Ctl0\nabc   \n\n\nx\n", 256, -1, true},
        {"a b", 256, -1, false},                            // no line feed at the end
        {"a b \n c", 256, -1, true},
        {"x \"q r\"\ny\n\"s\" t\n", 256, -1, true},        // quoted strings
        {"\xA4\xA2 b\nc\n", 256, -1, true},                // bytes of 0x80 and above
        {std::string("ab\0cd e\nf\n\0g\n", 13), 256, -1, true},  // NULs in the file
        {longLine + "c d\n", 256, -1, true},               // a line in two pieces
        {"aaaa bbbb cccc\nd\n", 8, -1, true},             // a token over the limit
        {"aaa bbbb\ne\n", 8, -1, true},                   // the last blank dropped
        {"a\nb\nc\nd\n", 256, 2, true},                     // a read error
        {"a\tb\n\t\n", 256, -1, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        auto a = open(cases[i].content, " \n");
        auto b = open(cases[i].content, " \n");
        a->failReadsAfter(cases[i].failAfter);
        b->failReadsAfter(cases[i].failAfter);
        int taken = 0;
        for (int step = 0; step < 40; ++step) {
            char la[257] = "", lb[257] = "";
            size_t na = 0, nb = 0;
            int ra = a->joinPlainLine(la, &na, cases[i].max);
            int rb;
            if (ra == TokenCutter::kNotPlain) {
                EXPECT_STREQ("", la);
                EXPECT_EQ(0u, na);
                ra = a->nextToken();
                rb = b->nextToken();
            } else {
                taken += ra == 0;
                rb = joinByTokens(*b, lb, &nb, cases[i].max);
                EXPECT_STREQ(lb, la);
                EXPECT_EQ(nb, na);
            }
            ASSERT_EQ(rb, ra);
            EXPECT_STREQ(b->getToken(), a->getToken());
            EXPECT_EQ(b->getCutDelimiter(), a->getCutDelimiter());
            if (ra != 0)
                break;
        }
        if (cases[i].joins) {
            EXPECT_GT(taken, 0);
        }
    }
}

// The same comparison over many made-up files: runs of blanks, tabs and
// other bytes of every length across the 16-, 32- and 64-byte steps of the
// block join, lines of up to 255 bytes, bytes that need a look at any place,
// with the usual delimiter set, a larger one and a set of five (joined byte
// by byte), and lines that just fit or miss the limit.
TEST_F(TokenizerTest, MadeUpLinesJoinAtOnceAsTokenByToken) {
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const char *const sets[] = {" \n", " \t\n,", " \t\n,;"};
    const char pieces[] = {' ', ' ', ' ', 'a', '7', '-', '\t', ',', '='};
    for (int file = 0; file < 90; ++file) {
        std::string content;
        const int lines = 1 + static_cast<int>(next(12));
        for (int l = 0; l < lines; ++l) {
            // Runs of one to nine bytes: most lines under 64 bytes, some up to 500.
            const unsigned runs = next(4) == 0 ? next(100) : next(14);
            for (unsigned k = 0; k < runs; ++k) {
                const unsigned run = 1 + next(9);
                const char c = pieces[next(sizeof pieces)];
                content.append(run, c);
            }
            if (next(25) == 0)
                content += "\"q\"";
            if (next(25) == 0)
                content += '\xA4';
            if (next(30) == 0)
                content += '\0';
            content += '\n';
        }
        const char *delimiters = sets[file % 3];
        const size_t max = file % 5 == 4 ? 40 : 256;
        SCOPED_TRACE("file " + std::to_string(file));
        auto a = open(content, delimiters);
        auto b = open(content, delimiters);
        for (int step = 0; step < 4000; ++step) {
            char la[257] = "", lb[257] = "";
            size_t na = 0, nb = 0;
            int ra = a->joinPlainLine(la, &na, max);
            int rb;
            if (ra == TokenCutter::kNotPlain) {
                // Only pieces that start with a NUL were taken: one blank
                // each, the empty token the token reads give for them.
                for (size_t k = 0; k < na; ++k) {
                    ASSERT_EQ(' ', la[k]);
                    ASSERT_EQ(0, b->nextToken());
                    ASSERT_STREQ("", b->getToken());
                }
                ra = a->nextToken();
                rb = b->nextToken();
            } else {
                rb = joinByTokens(*b, lb, &nb, max);
                ASSERT_STREQ(lb, la);
                ASSERT_EQ(nb, na);
            }
            ASSERT_EQ(rb, ra);
            ASSERT_STREQ(b->getToken(), a->getToken());
            ASSERT_EQ(b->getCutDelimiter(), a->getCutDelimiter());
            if (ra != 0)
                break;
        }
    }
}


// Lines that are a pair of numbers are joined at once, and any other line is
// left to the other reads as it stands: over made-up files of mapping rows
// and lines near them (indentation, tabs, signs, leading zeros, nine digits
// and more, trailing blanks, a carriage return, a third number, no line
// feed at the end, NULs), some long enough to be read in several blocks,
// some with the read-error seam, the pair join gives the line, token,
// delimiter, reads and end of the file the token reads give, and its
// numbers are those the line's two tokens write.
TEST_F(TokenizerTest, MadeUpPairLinesJoinAtOnceAsTokenByToken) {
    unsigned seed = 777;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const char *const numbers[] = {"0",  "5",        "12",        "255",        "4095",
                                   "00", "007",      "99999999",  "123456789",  "4294967296",
                                   "+5", "-3",       "1a",        "65536",      "10000000"};
    const std::regex pairLine("(0|[1-9][0-9]{0,7}) (0|[1-9][0-9]{0,7}) ");
    int taken = 0;
    for (int file = 0; file < 60; ++file) {
        std::string content;
        const int lines = file % 6 == 5 ? 4000 : 1 + static_cast<int>(next(40));
        for (int l = 0; l < lines; ++l) {
            if (next(12) == 0) {
                content += next(2) == 0 ? "      H-LUN      LUN" : "   -- HostGroupInformationEnd";
            } else {
                content.append(next(22), ' ');
                content += numbers[next(4) == 0 ? next(15) : next(5)];
                content.append(next(9) == 0 ? 0 : 1 + next(12), next(15) == 0 ? '\t' : ' ');
                content += numbers[next(4) == 0 ? next(15) : next(5)];
                if (next(15) == 0)
                    content += std::string(" ") + numbers[next(5)];
                if (next(15) == 0)
                    content.append(1 + next(3), ' ');
                if (next(40) == 0)
                    content += '\r';
                if (next(60) == 0)
                    content += '\0';
            }
            if (l + 1 < lines || next(3) != 0)
                content += '\n';
        }
        const long failAfter = file % 4 == 3 ? static_cast<long>(next(lines + 2)) : -1;
        SCOPED_TRACE("file " + std::to_string(file));
        auto a = open(content, " \n");
        auto b = open(content, " \n");
        a->failReadsAfter(failAfter);
        b->failReadsAfter(failAfter);
        for (int step = 0; step < 20000; ++step) {
            char la[257] = "", lb[257] = "";
            size_t na = 0, nb = 0;
            int pair[2] = {-1, -1};
            int ra = 0;
            int rb = 0;
            if (a->joinNumberPairLine(la, &na, pair)) {
                ++taken;
                rb = joinByTokens(*b, lb, &nb, 256);
                ASSERT_EQ(0, rb);
                ASSERT_STREQ(lb, la);
                ASSERT_EQ(nb, na);
                ASSERT_TRUE(std::regex_match(std::string(lb), pairLine)) << lb;
                const std::string line(lb);
                const size_t blank = line.find(' ');
                EXPECT_EQ(std::stol(line.substr(0, blank)), pair[0]);
                EXPECT_EQ(std::stol(line.substr(blank + 1)), pair[1]);
            } else {
                ASSERT_STREQ("", la);
                ASSERT_EQ(0u, na);
                // Nothing was read: the token reads go on from the same place.
                ASSERT_EQ(b->readsMade(), a->readsMade());
                ra = a->nextToken();
                rb = b->nextToken();
            }
            ASSERT_EQ(rb, ra);
            ASSERT_STREQ(b->getToken(), a->getToken());
            ASSERT_EQ(b->getCutDelimiter(), a->getCutDelimiter());
            ASSERT_EQ(b->readsMade(), a->readsMade());
            ASSERT_EQ(b->isEOF(), a->isEOF());
            if (ra != 0)
                break;
        }
    }
    EXPECT_GT(taken, 5000);
}

}  // namespace
