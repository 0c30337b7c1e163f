// The whole-line joins of the item-line readers (plain lines and mapping
// rows taken at once from the tokenizer's read buffer) against the token
// reads; the line bound of the readers; lines that end exactly at the end of
// the bytes read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/foundation/TokenCutter.h"
#include "features/common/ItemLine.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::TempDir;
using testsupport::writeFile;

// A join that took nothing.
constexpr int kNotJoined = -1;
// A quote-mode read that gives the same code as the other readers.
constexpr int kSameCode = -1;

// A row of the first-line tables: lines before "Unit0 w", the first read's
// code and, when it is 0, what it gives.
struct FirstLineCase {
    std::string label;
    std::string lines;  // before "Unit0 w"
    int code;           // of the first read
    std::string name;   // the item readers' name and value, the list reader's line
    std::string value;
    std::string list;
    // The first read's code in quote mode (reader 1) where it differs: a
    // line with text but no bare "=" is no item there (261).
    int quoteModeCode = kSameCode;
};

class LineJoinTest : public ::testing::Test {
  protected:
    // A tokenizer over a file holding content, with the given delimiters.
    std::unique_ptr<TokenCutter> open(const std::string &content, const char *delimiters) {
        const std::string path = dir_.file("import" + std::to_string(files_++) + ".txt");
        EXPECT_TRUE(writeFile(path, content));
        std::unique_ptr<TokenCutter> cutter(new TokenCutter());
        EXPECT_EQ(0, cutter->fileOpen(path.c_str()));
        cutter->delimiterSet(delimiters);
        return cutter;
    }

    void expectFirstLineThenNext(const std::string &label, const std::string &lines, int code,
                                 const std::string &name, const std::string &value,
                                 const std::string &list, int quoteModeCode = kSameCode);
    void expectFirstLineThenNext(const FirstLineCase &k) {
        expectFirstLineThenNext(k.label, k.lines, k.code, k.name, k.value, k.list,
                                k.quoteModeCode);
    }

    TempDir dir_;
    int files_ = 0;
};


// The line readers: 0 an item line, 1 an item line in quote mode (the form
// that reads number pairs at once), 2 a list line (into name).
constexpr int kReaders = 3;
int readWith(int reader, TokenCutter &c, char *name, char *value) {
    size_t lengths[2];
    int pair[2];
    bool isPair = false;
    if (reader == 0)
        return readItemLine(c, 0, name, value);
    if (reader == 1)
        return readItemLine(c, 1, name, value, lengths, pair, &isPair);
    return readListLine(c, name);
}

// lines, then the line "Unit0 w", read through each reader: the first read
// gives code (quoteModeCode in quote mode, unless kSameCode); when that is
// 0, the line it read is name and value (the item readers) or list (the
// list reader), and the next read gives "Unit0 w" whole.
void LineJoinTest::expectFirstLineThenNext(const std::string &label, const std::string &lines,
                                           int code, const std::string &name,
                                           const std::string &value, const std::string &list,
                                           int quoteModeCode) {
    for (int reader = 0; reader < kReaders; ++reader) {
        SCOPED_TRACE(label + ", reader " + std::to_string(reader));
        auto c = open(lines + "Unit0 w\n", " \n");
        char n[kItemTextSize];
        char v[kItemTextSize];
        const int rc = readWith(reader, *c, n, v);
        const int want = reader == 1 && quoteModeCode != kSameCode ? quoteModeCode : code;
        EXPECT_EQ(want, rc);
        if (rc != 0 || want != 0)
            continue;
        if (reader == 2) {
            EXPECT_EQ(list, std::string(n));
            EXPECT_EQ(0, readListLine(*c, n));
        } else {
            EXPECT_EQ(name, std::string(n));
            EXPECT_EQ(value, std::string(v));
            EXPECT_EQ(0, readItemLine(*c, 0, n, v));
        }
        EXPECT_STREQ("Unit0 w", n);
    }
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

// The plain-line join gives what the token reads give, or leaves them to go
// on from the same place: the same line, token, delimiter and code on every kind of
// line, and the same reads after it.
TEST_F(LineJoinTest, PlainLineJoinedAtOnceAsTokenByToken) {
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
            int ra = joinPlainLine(*a, la, &na, cases[i].max) ? 0 : kNotJoined;
            int rb;
            if (ra == kNotJoined) {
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
// other bytes of every length, lines of up to 256 bytes and longer, bytes that need a look at any place,
// with the usual delimiter set, a larger one and a set of five, and lines that just fit or miss the limit.
TEST_F(LineJoinTest, MadeUpLinesJoinAtOnceAsTokenByToken) {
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
            int ra = joinPlainLine(*a, la, &na, max) ? 0 : kNotJoined;
            int rb;
            if (ra == kNotJoined) {
                ASSERT_STREQ("", la);
                ASSERT_EQ(0u, na);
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
TEST_F(LineJoinTest, MadeUpPairLinesJoinAtOnceAsTokenByToken) {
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
            if (joinNumberPairLine(*a, la, &na, pair)) {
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


// Mapping rows up to the very end of the bytes read: a file of exactly one
// read buffer (64 KiB), and one of a buffer and a half, whose last row ends
// at the file's last byte. Every row is read whole with its numbers (the
// sanitizer build catches any read past the bytes the file gave).
TEST_F(LineJoinTest, RowsEndingAtTheEndOfTheBytesRead) {
    for (const size_t size : {size_t{65536}, size_t{98304}}) {
        SCOPED_TRACE(size);
        std::string content;
        std::vector<std::pair<int, int>> rows;
        char row[64];
        for (int h = 0; content.size() + 40 < size; ++h) {
            const int lu = (h * 7919) % 100000;
            snprintf(row, sizeof row, "      %5d    %5d\n", h % 4096, lu);
            content += row;
            rows.emplace_back(h % 4096, lu);
        }
        // The last row takes the bytes left: its indentation fills them.
        snprintf(row, sizeof row, "%d %d\n", 12, 345);
        content.append(size - content.size() - strlen(row), ' ');
        content += row;
        rows.emplace_back(12, 345);
        ASSERT_EQ(size, content.size());
        auto c = open(content, " \n");
        char name[kItemTextSize];
        char value[kItemTextSize];
        size_t lengths[2];
        int pair[2];
        bool isPair = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(0, readItemLine(*c, 0, name, value, lengths, pair, &isPair)) << i;
            ASSERT_TRUE(isPair) << i;
            ASSERT_EQ(rows[i].first, pair[0]) << i;
            ASSERT_EQ(rows[i].second, pair[1]) << i;
            ASSERT_EQ(std::to_string(rows[i].first) + " " + std::to_string(rows[i].second),
                      std::string(name));
        }
        EXPECT_EQ(261, readItemLine(*c, 0, name, value, lengths, pair, &isPair));
        EXPECT_EQ(static_cast<long>(rows.size()) + 1, c->readsMade());
    }
}

// A line of exactly 256 characters (the longest joined line) is read whole,
// wherever its blanks stand; one character more is 261.
TEST_F(LineJoinTest, LineOf256CharactersIsReadWhole) {
    const std::string value(249, 'v');
    const std::string item = "Name = " + value;  // 256 characters
    const std::string list = "Unit0 " + std::string(250, 'w');
    ASSERT_EQ(256u, item.size());
    ASSERT_EQ(256u, list.size());
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "with a byte of 0x80");
        // A byte of 0x80 and above sends the line through the token reads.
        const std::string tail = plain ? "w" : "\xA4";
        auto c = open(item + "\n" + list + "\n" + item + "x\n", " \n");
        char name[kItemTextSize];
        char text[kItemTextSize];
        ASSERT_EQ(0, readItemLine(*c, 0, name, text));
        EXPECT_STREQ("Name", name);
        EXPECT_EQ(value, std::string(text));
        ASSERT_EQ(0, readListLine(*c, text));
        EXPECT_EQ(list, std::string(text));
        EXPECT_EQ(261, readItemLine(*c, 0, name, text));
        auto d = open(list.substr(0, 255) + tail + "\n", " \n");
        ASSERT_EQ(0, readListLine(*d, text));
        EXPECT_EQ(list.substr(0, 255) + tail, std::string(text));
    }
}

// A line far past its bound ends the read there: a sparse file of 4 GiB of
// NUL bytes, and a line of 4 MiB of letters, give 261 after a few pieces of
// 256 bytes, read through one buffer of the file, whichever reader reads it.
// A comment has a bound of its own, far above any real comment, and meets it
// alike: a '#' and then 4 GiB of NUL bytes or 4 MiB of letters end after the
// bound's pieces and little more.
TEST_F(LineJoinTest, LongLineEndsTheReadAtItsBound) {
    const size_t comment = TokenCutter::kCommentLineMax;
    const struct {
        const char *nulHead;
        const char *letterHead;
        long pieces;
        off_t bytes;
    } kinds[] = {
        {"", "Name = ", 3, 65536},
        {"#", "#", static_cast<long>(comment / 256) + 3, static_cast<off_t>(comment) + 2 * 65536},
    };
    for (const auto &kind : kinds) {
        const std::string nulPath = dir_.file("nul.txt");
        ASSERT_TRUE(writeFile(nulPath, kind.nulHead));
        ASSERT_EQ(0, ::truncate(nulPath.c_str(), off_t{4} << 30));
        const std::string letterPath = dir_.file("letters.txt");
        ASSERT_TRUE(
            writeFile(letterPath, kind.letterHead + std::string(4 << 20, 'x') + "\nA = B\n"));
        for (const std::string &path : {nulPath, letterPath}) {
            for (int reader = 0; reader < kReaders; ++reader) {
                SCOPED_TRACE(path + " after \"" + kind.letterHead + "\", reader " +
                             std::to_string(reader));
                TokenCutter c;
                ASSERT_EQ(0, c.fileOpen(path.c_str()));
                c.delimiterSet(" \n");
                char name[kItemTextSize];
                char value[kItemTextSize];
                EXPECT_EQ(261, readWith(reader, c, name, value));
                EXPECT_LE(c.readsMade(), kind.pieces);
                EXPECT_LE(lseek(fileno(c.getFilePointer()), 0, SEEK_CUR), kind.bytes);
            }
        }
    }
}

// The value a writer's text reads back as, and the same text read back
// through the item-line reader from a written line.
TEST_F(LineJoinTest, ValueAsReadIsWhatTheReaderGivesBack) {
    const struct {
        std::string text;
        bool plain;
        std::string value;
    } cases[] = {
        {"ABC", true, "ABC"},
        {"ABC  DEF", true, "ABC DEF"},
        {"  ABC DEF", true, "ABC DEF"},
        {"ABC DEF   ", true, "ABC DEF "},
        {" ", true, ""},
        {"", true, ""},
        {"A=B", true, "A=B"},
        {"\"Q\"", false, ""},
        {"\xA4\xA2", false, ""},
        {std::string(248, 'x'), true, std::string(248, 'x')},  // a line of 255 characters
        {std::string(250, 'x'), true, std::string(250, 'x')},  // the line is over its bound
        {std::string(255, 'x'), true, std::string(255, 'x')},
        {std::string(257, 'x'), false, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text.substr(0, 20));
        auto c = open("Name = " + k.text + "\n", " \n");
        char value[kItemTextSize] = "?";
        ASSERT_EQ(k.plain, valueAsRead(*c, k.text.data(), k.text.size(), value));
        if (!k.plain) {
            EXPECT_STREQ("", value);
            continue;
        }
        EXPECT_EQ(k.value, std::string(value));
        // A line of the text as a writer puts it reads back the same.
        char name[kItemTextSize];
        char read[kItemTextSize];
        const int rc = readItemLine(*c, 0, name, read);
        if (k.text.size() < 250) {
            ASSERT_EQ(0, rc);
            EXPECT_STREQ(value, read);
        } else {
            EXPECT_EQ(261, rc);
        }
    }
}

// A comment line is dropped whole whatever its length, through each reader:
// comments of 300 characters (plain, with a double-byte character and a
// quoted word, with a NUL), and one of nearly its bound in words, are skipped.
TEST_F(LineJoinTest, CommentLinesAreDroppedWhole) {
    std::string words;
    while (words.size() < TokenCutter::kCommentLineMax - 300)
        words += " abcdefghijklmno";
    const std::vector<std::string> comments = {
        "#" + std::string(299, '='),
        "# \xA4\xA2 " + std::string(291, '-') + " \"q\"",
        "# a" + std::string(1, '\0') + std::string(296, '-'),
        "#" + words,
    };
    for (size_t i = 0; i < comments.size(); ++i) {
        SCOPED_TRACE("comment " + std::to_string(i));
        const std::string text = comments[i] + "\nName = \"v\"\n" + comments[i] + "\nUnit0 w\n";
        for (const int quoteMode : {0, 1}) {
            auto c = open(text, " \n");
            char name[kItemTextSize];
            char value[kItemTextSize];
            ASSERT_EQ(0, readItemLine(*c, quoteMode, name, value));
            EXPECT_STREQ("Name", name);
            EXPECT_STREQ("v", value);
            if (quoteMode == 1)
                continue;  // list files are read in mode 0
            ASSERT_EQ(0, readListLine(*c, name));
            EXPECT_STREQ("Unit0 w", name);
        }
    }
}

// A line ends at its line feed whatever it holds, through every reader and
// whether it would be joined at once or token by token. A comment is dropped
// up to its line feed with its quotes (an inch mark, a quoted word and more
// text, a quote and an apostrophe) and NUL bytes, and the next line is read
// as it stands. An item line with a quote left open or a NUL byte among its
// text is 261 and is never joined with the next line; a line of NUL bytes
// (and blanks) alone is blank.
TEST_F(LineJoinTest, ALineEndsAtItsLineFeed) {
    const std::string nul(1, '\0');
    struct Case {
        const char *label;
        std::string first;  // the line before Name = "v"
        int code;           // of the first read
    };
    const Case cases[] = {
        {"an inch mark in a comment", "# a 3.5\" drive bay\n", 0},
        {"a quoted word and text in a comment", "# set \"Platform\" to AIX\n", 0},
        {"a quote in a comment's first token", "#\"it's\n", 0},
        {"an indented comment with a quote", "      #a\"b c\n", 0},
        {"a NUL before a comment's line feed", "#c" + nul + "\n", 0},
        {"a NUL and a quote in a comment", "# c" + nul + "\"" + std::string(300, 'z') + "\n", 0},
        {"a comment in two pieces with a quote", "#" + std::string(300, '-') + " \"q\n", 0},
        {"a quote left open", "A = \"b\n", 261},
        {"a quote left open inside a word", "A = b\"c d\n", 261},
        {"a quoted word and text", "A = \"b\" c\n", 261},
        {"a NUL before the line feed", "A = ON" + nul + "\n", 261},
        {"a NUL before the text", nul + "A = ON\n", 261},
        {"a NUL in a long line", "A = b" + nul + std::string(200, 'z') + "\n", 261},
        {"NUL bytes alone", nul + nul + nul + "\n", 0},
        {"NUL bytes and blanks", "  " + nul + " " + nul + "\n", 0},
    };
    // The line after it is read whole, and the one after that.
    for (const Case &k : cases)
        expectFirstLineThenNext(k.label, k.first + "Name = \"v\"\n", k.code, "Name", "v",
                                "Name = v");
}

// A line is its tokens joined by single blanks, whatever runs of blanks stand
// before, between and after them and wherever the 256-byte pieces the file is
// read in end among them, through every reader: indentation that ends just
// before, at or after a piece's end, or cuts the first word there, and runs
// of hundreds of blanks between tokens, read as the line with one blank, and
// blanks at the end of a line leave their one blank as a single blank does.
// A line whose first byte that is no blank is '#' is a comment at any
// indentation, its quotes and NUL bytes ordinary bytes. The bound counts the
// joined text: 256 characters after 3,000 blanks are read, 257 however
// spread are 261. The line after each is read whole. In quote mode too, a run
// of blanks between the "=" and its quoted value reads as one blank (a line
// without "=" is no item there).
TEST_F(LineJoinTest, IndentationAndBlankRunsReadAsOneBlank) {
    const std::string nul(1, '\0');
    const auto blanks = [](size_t n) { return std::string(n, ' '); };
    const std::string item = "Platform Name = \"AIX\"";
    const std::string full = "Unit0 " + std::string(250, 'w');  // 256 characters
    const FirstLineCase cases[] = {
        {"one blank", item + "\n", 0, "Platform Name", "AIX", "Platform Name = AIX"},
        {"300 blanks after the =", "Platform Name =" + blanks(300) + "\"AIX\"\n", 0,
         "Platform Name", "AIX", "Platform Name = AIX"},
        {"300 blanks between the words and before the =",
         "Platform" + blanks(300) + "Name" + blanks(300) + "= \"AIX\"\n", 0, "Platform Name",
         "AIX", "Platform Name = AIX"},
        {"250 blanks, the first word across the 256th byte", blanks(250) + item + "\n", 0,
         "Platform Name", "AIX", "Platform Name = AIX"},
        {"255 blanks, the first word from the 256th byte", blanks(255) + item + "\n", 0,
         "Platform Name", "AIX", "Platform Name = AIX"},
        {"256 blanks, a piece of blanks alone", blanks(256) + item + "\n", 0, "Platform Name",
         "AIX", "Platform Name = AIX"},
        {"3,000 blanks", blanks(3000) + item + "\n", 0, "Platform Name", "AIX",
         "Platform Name = AIX"},
        {"one blank at the end", "Unit0 HDU3 \n", 0, "Unit0 HDU3 ", "", "Unit0 HDU3 ", 261},
        {"300 blanks before and after", blanks(300) + "Unit0 HDU3" + blanks(300) + "\n", 0,
         "Unit0 HDU3 ", "", "Unit0 HDU3 ", 261},
        {"a comment with an inch mark after 300 blanks",
         blanks(300) + "# a 3.5\" drive bay\n" + item + "\n", 0, "Platform Name", "AIX",
         "Platform Name = AIX"},
        {"a comment with a quoted word after 255 blanks",
         blanks(255) + "# set \"Platform\" to AIX\n" + item + "\n", 0, "Platform Name", "AIX",
         "Platform Name = AIX"},
        {"a comment with a NUL after 1,000 blanks", blanks(1000) + "#c" + nul + "\n" + item + "\n",
         0, "Platform Name", "AIX", "Platform Name = AIX"},
        {"256 characters after 3,000 blanks", blanks(3000) + full + "\n", 0, full, "", full, 261},
        // The closing blank makes the line 256 characters: it is still the
        // join's, not the value's.
        {"255 characters after 3,000 blanks",
         blanks(3000) + "Name = " + std::string(248, 'v') + "\n", 0, "Name",
         std::string(248, 'v'), "Name = " + std::string(248, 'v'), 261},
        {"257 characters after 300 blanks", blanks(300) + full + "w\n", 261, "", "", ""},
        {"257 characters with 300 blanks inside",
         "Unit0" + blanks(300) + std::string(251, 'w') + "\n", 261, "", "", ""},
        {"257 characters after 3,000 blanks", blanks(3000) + full + "w\n", 261, "", "", ""},
    };
    for (const FirstLineCase &k : cases)
        expectFirstLineThenNext(k);
}

// A quoted value stands on its item's line: a line that ends at its "=" is
// 261, not a line whose value the next line gives.
TEST_F(LineJoinTest, AQuotedValueStandsOnItsLine) {
    for (const std::string next : {"\"v\"\n", "# comment\n", "Name = \"v\"\n"}) {
        SCOPED_TRACE(next);
        auto c = open("Name =\n" + next, " \n");
        char name[kItemTextSize];
        char value[kItemTextSize];
        EXPECT_EQ(261, readItemLine(*c, 1, name, value));
    }
    auto c = open("Name = \"v w\"\n", " \n");
    char name[kItemTextSize];
    char value[kItemTextSize];
    ASSERT_EQ(0, readItemLine(*c, 1, name, value));
    EXPECT_STREQ("Name", name);
    EXPECT_STREQ("v w", value);
}

// A double-quoted string is read by its quotes wherever the 256-byte pieces
// the file is read in end, through every reader (in quote mode too): a
// string still open at a piece's end goes on into the next piece, so a line
// feed reached inside it is 261 however far back it opened, and a string
// that closes in the next piece is read whole, its blanks kept. A string
// that closes at a piece's last byte may be followed only by the line feed,
// as within one piece, and a quoted text of more than 256 characters is 261.
// (After "Name = \"" the piece's last byte is the quoted text's 248th; the
// quoted blanks count, as no run of them is dropped.) The line after a line
// that is read is read whole. A line of one quoted text has no bare "=":
// no item in quote mode.
TEST_F(LineJoinTest, AQuotedStringIsReadByItsQuotesAcrossPieces) {
    const auto blanks = [](size_t n) { return std::string(n, ' '); };
    const std::string open = "Name = \"";
    // 249 characters: the joined line "Name = " and it is 256.
    const std::string across = "a" + blanks(247) + "b";
    // 247 characters: the closing quote is the piece's last byte.
    const std::string atEnd = "a" + blanks(245) + "b";
    const std::string longest = "a" + blanks(254) + "b";  // 256 characters
    const FirstLineCase cases[] = {
        {"open at the piece's end, the line feed next", open + "v" + blanks(247) + "\n", 261, "",
         "", ""},
        {"opened by the piece's last byte, the line feed next",
         "Name=" + std::string(249, 'x') + " \"\n", 261, "", "", ""},
        {"open across the piece's end, closed in the next piece", open + across + "\"\n", 0, "Name",
         across, "Name = " + across},
        {"a quoted line of 256 characters across the piece's end", "\"" + longest + "\"\n", 0,
         longest, "", longest, 261},
        {"closed by the piece's last byte, the line feed next", open + atEnd + "\"\n", 0, "Name",
         atEnd, "Name = " + atEnd},
        {"closed by the piece's last byte, a letter next", open + atEnd + "\"x\n", 261, "", "", ""},
        {"closed by the piece's last byte, a blank next", open + atEnd + "\" \n", 261, "", "", ""},
        {"a quoted text of 257 characters", "\"" + longest + "c\"\n", 261, "", "", ""},
        {"a quoted text of 300 characters", open + std::string(300, 'v') + "\"\n", 261, "", "", ""},
    };
    for (const FirstLineCase &k : cases)
        expectFirstLineThenNext(k);
}

}  // namespace
