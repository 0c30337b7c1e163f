// The importer base: the line grammar of getLine and the head split, the word
// matching, the skip lists, the factory, and the unit-configuration check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/common/ParamFileImport.h"
#include "tests/support/TestHome.h"

namespace importtest {

using testsupport::readFile;
using testsupport::writeFile;

const char *const kSeparators[] = {"---- CTL0 Parameter ----", "---- CTL1 Parameter ----",
                                   nullptr};
const char *const kPortHeaders[] = {"Default Controller", "Default Controller(DEFAULT CTRL)",
                                    nullptr};

// The base with the lists of the unit-configuration check and its protected
// operations in reach.
class TestImport : public ParamFileImport {
  public:
    using ParamFileImport::getLine;
    using ParamFileImport::keepLines;
    using ParamFileImport::rewindKept;
    TextList getCTLSeparator() override { return kSeparators; }
    TextList getDefCtlHeader() override { return kPortHeaders; }

    void setUnit(Unit *u) { unit = u; }
    void setQuoteMode(int mode) { quoteMode = mode; }
    TokenCutter &cutter() { return *tokenCutter; }
    std::string name() const { return itemName; }
    std::string value() const { return itemValue; }
};

// One getLine result: the code, the name and the value.
struct Line {
    int rc;
    std::string name;
    std::string value;
    bool operator==(const Line &o) const { return rc == o.rc && name == o.name && value == o.value; }
};

std::ostream &operator<<(std::ostream &os, const Line &l) {
    return os << "{" << l.rc << ", \"" << l.name << "\", \"" << l.value << "\"}";
}

class ImportTest : public testsupport::HomeTest {
  protected:
    // Writes the text to a file and opens it on a new importer.
    std::unique_ptr<TestImport> open(const std::string &text, int quoteMode = 0) {
        EXPECT_TRUE(writeFile(homeFile("items.txt"), text));
        auto imp = std::make_unique<TestImport>();
        imp->setQuoteMode(quoteMode);
        EXPECT_EQ(imp->openFile(homeFile("items.txt").c_str()), 0);
        return imp;
    }

    // The next getLine result, split as a head line when head is true.
    static Line next(TestImport &imp, bool head = false) {
        int rc = imp.getLine();
        if (head)
            imp.splitHeadLine();
        return {rc, imp.name(), imp.value()};
    }

    // Every getLine result up to and including the first non-zero one.
    static std::vector<Line> readAll(TestImport &imp) {
        std::vector<Line> lines;
        for (int i = 0; i < 100; ++i) {
            int rc = imp.getLine();
            lines.push_back({rc, imp.name(), imp.value()});
            if (rc != 0)
                break;
        }
        return lines;
    }
};

struct GrammarCase {
    const char *what;
    std::string text;
    int quoteMode;
    std::vector<Line> lines;
};

const std::string k254(254, 'a');

const GrammarCase kGrammar[] = {
    {"indentation and runs of blanks", "    Port A   =   Ctl0\n  Two  words =  a   b\n", 0,
     {{0, "Port A", "Ctl0"}, {0, "Two words", "a b"}, {261, "", ""}}},
    {"blank lines and lines of blanks", "\n   \n\nTitle line.\n\n", 0,
     {{0, "Title line.", ""}, {261, "", ""}}},
    // The name loses its last character (it matches nothing); the value
    // written right after the '=' is read whole.
    {"equals sign glued to name and value", "Name=Value\n", 0, {{0, "Nam", "Value"}, {261, "", ""}}},
    {"a value glued to its equals sign",
     "Delay Planned Shutdown =60\n    HostGroupName =grpX\n    HostGroupName =\"grpX\"\n"
     "Port =\"a b\"\nList =x=y\n",
     0,
     {{0, "Delay Planned Shutdown", "60"},
      {0, "HostGroupName", "grpX"},
      {0, "HostGroupName", "grpX"},
      {0, "Port", "a b"},
      {0, "List", "x=y"},
      {261, "", ""}}},
    // A blank inside the quotes is the value's own, wherever the quote opens.
    {"a quoted blank after the equals sign", "Name =\" x\"\nName = \" x\"\n", 0,
     {{0, "Name", " x"}, {0, "Name", " x"}, {261, "", ""}}},
    // A single tab right after the '=' separates the value as a single blank
    // does (hand-aligned lists); a tab further on, or inside the quotes, is
    // the value's.
    {"a tab after the equals sign",
     "Name\t=\tvalue\nDelay Planned Shutdown =\t60\nName = \tvalue\nName =\t\tvalue\n"
     "Name =\"\tx\"\nName =\t\"\ty\"\n",
     0,
     {{0, "Name", "value"},
      {0, "Delay Planned Shutdown", "60"},
      {0, "Name", "\tvalue"},
      {0, "Name", "\tvalue"},
      {0, "Name", "\tx"},
      {0, "Name", "\ty"},
      {261, "", ""}}},
    // The closing blank is the one the join adds, also where it makes the
    // line 256 characters.
    {"a value that makes the line 255 characters",
     "Name = " + std::string(248, 'v') + "\nName = " + std::string(247, 'v') + "\nName = " +
         std::string(249, 'v') + "\n" + std::string(255, 'n') + "\n",
     0,
     {{0, "Name", std::string(248, 'v')},
      {0, "Name", std::string(247, 'v')},
      {0, "Name", std::string(249, 'v')},
      {0, std::string(255, 'n'), ""},
      {261, "", ""}}},
    {"trailing blanks leave one", "Name = Value   \nSep ----  \n", 0,
     {{0, "Name", "Value "}, {0, "Sep ---- ", ""}, {261, "", ""}}},
    {"quoted value keeps its blanks", "Name = \"a  b = c\"\n", 0,
     {{0, "Name", "a  b = c"}, {261, "", ""}}},
    {"a blank after the closing quote", "Name = \"a b\" \n", 0, {{261, "", ""}}},
    {"quote mode with a quoted value", "Name = \"v w\"\n", 1, {{0, "Name", "v w"}, {261, "", ""}}},
    {"quote mode with an unquoted value", "Name = v\n", 1, {{261, "", ""}}},
    {"quote mode with an equals sign in the quotes", "\n  Web Title = \"a=b\"\n", 1,
     {{0, "Web Title", "a=b"}, {261, "", ""}}},
    // The quoted value must follow a bare "=": any other "=" outside the
    // quotes, or no bare "=", refuses the line.
    {"quote mode, the value glued to the equals sign", "  Web Title =\"Array Two\"\n", 1,
     {{261, "", ""}}},
    {"quote mode, the equals sign inside the quotes", "  Web Title \"=Array Two\"\n", 1,
     {{261, "", ""}}},
    {"quote mode, the equals sign glued to the name", "  Web Title=\"x\"\n", 1, {{261, "", ""}}},
    {"quote mode, no equals sign", "  Web Title \"x\"\n", 1, {{261, "", ""}}},
    // A tab next to the "=" stands for a blank there too.
    {"quote mode, tabs next to the equals sign",
     "  Web Title\t=\t\"x\"\n  Web Title\t= \"y\"\n  Web Title =\t\"z\"\n", 1,
     {{0, "Web Title", "x"}, {0, "Web Title", "y"}, {0, "Web Title", "z"}, {261, "", ""}}},
    {"quote mode, two tabs after the equals sign", "  Web Title\t=\t\t\"x\"\n", 1,
     {{261, "", ""}}},
    {"quote mode, a tab and a blank after the equals sign", "  Web Title =\t \"x\"\n", 1,
     {{261, "", ""}}},
    {"quote mode, a tab glued to a word before the equals sign", "  Web Title=\t\"x\"\n", 1,
     {{261, "", ""}}},
    {"comments indented or not, # in a value", "# a = b\n   # c = d\nA = #b\n", 0,
     {{0, "A", "#b"}, {261, "", ""}}},
    {"a line starting with =", "= x\nA =\n", 0, {{0, "A", ""}, {261, "", ""}}},
    {"joined line of 256 reads", k254 + " b\n", 0, {{0, k254 + " b", ""}, {261, "", ""}}},
    {"joined line of 257", k254 + " bc\nA = 1\n", 0, {{261, "", ""}}},
    {"no final line feed", "A = 1\nB = 2", 0, {{0, "A", "1"}, {261, "", ""}}},
};

TEST_F(ImportTest, LineGrammar) {
    for (const GrammarCase &c : kGrammar) {
        SCOPED_TRACE(c.what);
        auto imp = open(c.text, c.quoteMode);
        EXPECT_EQ(readAll(*imp), c.lines);
    }
}

// The '=' is found wherever it stands in a joined line of up to 256
// characters, and an '=' left in the buffer by a longer line before never
// counts for a shorter line after it.
TEST_F(ImportTest, EqualsFoundAtEveryPlaceOfALine) {
    std::string text;
    std::vector<Line> want;
    for (size_t before = 1; before + 3 <= 254; before += 7) {
        const std::string name(before, 'n');
        const std::string value(254 - before - 3, 'v');
        text += name + " = " + value + "\n";  // 254 characters and the closing blank
        want.push_back({0, name, value});
        const std::string bare(before / 2 + 1, 'b');
        text += bare + "\n";
        want.push_back({0, bare, ""});
        text += "x = " + std::string(before % 40, 'w') + "\n";
        want.push_back({0, "x", std::string(before % 40, 'w')});
    }
    want.push_back({261, "", ""});
    auto imp = open(text);
    std::vector<Line> got;
    for (;;) {
        got.push_back(next(*imp));
        if (got.back().rc != 0)
            break;
    }
    EXPECT_EQ(got, want);
}

TEST_F(ImportTest, HeadLinesSplitAtTheirFirstColon) {
    const std::string text = "Date : 2026/12/13 05:47:07 \nQV Name : array1\nQV Name :array1\n"
                             "No colon here\nQV Name :\tarray1\nQV Name\t:\tarray1\n"
                             "M-TID,S-LUN :\" YES\"\nM-TID,S-LUN : \" YES\"\n"
                             "M-TID,S-LUN :\t\" YES\"\n";
    const std::vector<Line> want = {
        {0, "Date", "2026/12/13 05:47:07 "},
        {0, "QV Name", "array1"},
        // A value written right after the ':' is read whole.
        {0, "QV Name", "array1"},
        {0, "No colon here", ""},
        // A tab right after the ':' separates the value as a blank does.
        {0, "QV Name", "array1"},
        {0, "QV Name", "array1"},
        // A quoted blank is the value's own, wherever the quote opens.
        {0, "M-TID,S-LUN", " YES"},
        {0, "M-TID,S-LUN", " YES"},
        {0, "M-TID,S-LUN", " YES"},
    };
    auto imp = open(text);
    for (const Line &line : want)
        EXPECT_EQ(next(*imp, true), line);
    // Lines kept by a first pass and given again split the same way.
    imp = open(text);
    imp->keepLines();
    for (const Line &line : want)
        EXPECT_EQ(next(*imp, true), line);
    ASSERT_EQ(imp->rewindKept(), 0);
    for (const Line &line : want)
        EXPECT_EQ(next(*imp, true), line);
}

// EUC-JP texts (the fixture was made with iconv) pass byte for byte, in the
// EUC-JP locale and in "C".
TEST_F(ImportTest, EucJpNamesAndValuesByteForByte) {
    const std::string fixture =
        readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/configfiles/data/items_eucjp.txt");
    ASSERT_FALSE(fixture.empty());
    for (const char *locale : {"ja_JP.eucJP", "C"}) {
        SCOPED_TRACE(locale);
        testsupport::ScopedEnv lc("LC_ALL", locale);
        auto imp = open(fixture);
        EXPECT_EQ(next(*imp),
                  (Line{0, "\xa5\xb9\xa5\xda\xa5\xa2\xa5\xc7\xa5\xa3\xa5\xb9\xa5\xaf(SPARE DISK)",
                        "\xbb\xc8\xcd\xd1\xa4\xb7\xa4\xca\xa4\xa4"}));
        EXPECT_EQ(next(*imp), (Line{0, "\xa5\xdd\xa1\xbc\xa5\xc8\xa3\xc1",
                                    "\xa5\xb3\xa5\xf3\xa5\xc8\xa5\xed\xa1\xbc\xa5\xe9 0"}));
        EXPECT_EQ(next(*imp, true), (Line{0, "\xc1\xf5\xc3\xd6\xcc\xbe",
                                          "\xb5\xad\xb2\xb1\xc1\xf5\xc3\xd6\xa1\xa7\xb0\xec"}));
        EXPECT_EQ(imp->getLine(), QV_ERR_FILE_CONTENT);
    }
}

TEST_F(ImportTest, AReadErrorIs265) {
    auto imp = open("A = 1\nB = 2\nC = 3\n");
    imp->cutter().failReadsAfter(2);
    EXPECT_EQ(readAll(*imp), (std::vector<Line>{{0, "A", "1"}, {0, "B", "2"}, {265, "", ""}}));
}

TEST_F(ImportTest, OpenRefusesMissingAndOverlongPaths) {
    TestImport imp;
    EXPECT_EQ(imp.openFile(homeFile("missing.txt").c_str()), QV_ERR_FILE_OPEN);
    EXPECT_EQ(imp.openFile(nullptr), QV_ERR_FILE_OPEN);
    std::string longPath = home();
    while (longPath.size() <= 4096)
        longPath += "/abcdefghij";
    EXPECT_EQ(imp.openFile(longPath.c_str()), QV_ERR_FILE_OPEN);
}

TEST_F(ImportTest, WordMatching) {
    TestImport imp;
    const char *const words[] = {"ON", "OFF", "ON", nullptr};
    const int intCodes[] = {1, 0, 2};
    int i = 7;
    EXPECT_TRUE(imp.setParam("ON", words, intCodes, &i));
    EXPECT_EQ(i, 2);  // duplicates: the last match wins
    EXPECT_FALSE(imp.setParam("on", words, intCodes, &i));
    EXPECT_FALSE(imp.setParam("ON ", words, intCodes, &i));
    EXPECT_EQ(i, 2);  // no match: unchanged
    const char charCodes[] = {'a', 'b', 'c'};
    char c = 'x';
    EXPECT_TRUE(imp.setParam("OFF", words, charCodes, &c));
    EXPECT_EQ(c, 'b');
    const unsigned char byteCodes[] = {0x80, 0x40, 0xFF};
    unsigned char u = 0;
    EXPECT_TRUE(imp.setParam("ON", words, byteCodes, &u));
    EXPECT_EQ(u, 0xFF);
    EXPECT_FALSE(imp.setParam("---", words, byteCodes, &u));
    EXPECT_EQ(u, 0xFF);

    const char *const bits[] = {"A", "B", "A", nullptr};
    const int bitCodes[] = {1, 2, 4};
    int b = 8;
    EXPECT_TRUE(imp.setBitParam("A", bits, bitCodes, &b));
    EXPECT_EQ(b, 8 | 1 | 4);  // every match ORed in
    EXPECT_FALSE(imp.setBitParam("C", bits, bitCodes, &b));
    EXPECT_EQ(b, 13);

    EXPECT_TRUE(imp.nameCompare("OFF", words));
    EXPECT_FALSE(imp.nameCompare("Off", words));
    EXPECT_EQ(imp.skipItemName("ON", words), 1);
    EXPECT_EQ(imp.skipItemName("x", words), 0);
    EXPECT_EQ(imp.skipItemNameString3("ON"), 0);  // the base may skip nothing
    TextList ports = ParamFileImport::portName();
    EXPECT_STREQ(ports[0], "Port A");
    EXPECT_STREQ(ports[3], "Port D");
    EXPECT_EQ(ports[4], nullptr);
}

TEST_F(ImportTest, CreateBuildsEnglishAndEucJpAndRefusesOtherLanguages) {
    Unit unit;
    unit.setQVType(QV_TYPE_QV600);
    unit.updateVersion();
    std::unique_ptr<ParamFileImport> reader(ParamFileImport::create(&unit, 0));
    ASSERT_NE(reader, nullptr);
    std::unique_ptr<ParamFileImport> jp(ParamFileImport::create(&unit, 1));
    EXPECT_NE(jp, nullptr);
    EXPECT_THROW(ParamFileImport::create(&unit, 2), MemoryAllocationError);
    EXPECT_THROW(ParamFileImport::create(&unit, -1), MemoryAllocationError);
}

}  // namespace importtest
