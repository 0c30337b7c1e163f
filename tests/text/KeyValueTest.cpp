// The key-value reader behind the relabel file and "brelmox.conf", and the
// relabel API over "modify".
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "brelmox/text.h"
#include "core/foundation/ModifyInfo.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::HomeTest;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::writeFile;

// modify writes the relabel file into the test's home, and apilog reads back the API log that the
// calls append to.
class KeyValueTest : public HomeTest {
  protected:
    // ASSERT_TRUE in this void helper returns only from the helper, so the test goes on after a
    // failed write.
    void modify(const std::string &content) { ASSERT_TRUE(writeFile(homeFile("modify"), content)); }
    std::string apilog() { return readFile(logDir() + "/apilog"); }
};

// Each case rewrites "modify" and looks up QV700, with size as the buffer size. A value must fit
// in size-1 characters: STO fits 4, STORE1 does not. On every refusal the buffer holds the empty
// text. The whole file is checked, so a duplicate key or an over-long line after the match still
// gives 261, while a comment may exceed the 1,024-character line limit.
TEST_F(KeyValueTest, LookUpAcceptsAndRefusesAsTheFileFormatSays) {
    struct Case {
        std::string content;
        int size;
        int rc;
        const char *value;
    } cases[] = {
        {"QV700=STORE1\n", 256, 0, "STORE1"},
        {"# labels\n\nQV700S=X\nQV700=STORE1\n", 256, 0, "STORE1"},  // comment, blank, other
        {"QV700=STORE1", 256, 0, "STORE1"},                          // no final newline
        {"QV700=A=B ~\n", 256, 261, ""},                             // 0x7E refused
        {"QV700=A=B }\n", 256, 0, "A=B }"},                          // "=" and 0x7D kept
        {"QV700=STORE1\nQV700=STORE2\n", 256, 261, ""},              // the key twice
        {"QV700=ST\tORE\n", 256, 261, ""},                           // tab in the value
        {"QV700=STORE1\r\n", 256, 261, ""},                          // carriage return
        {"QV700=\xA4\xA2\n", 256, 261, ""},                          // non-ASCII byte
        {"QV700=\n", 256, 261, ""},                                  // empty value
        {"QV700=STORE1\n", 4, 261, ""},                              // values are not cut
        {"QV700=STO\n", 4, 0, "STO"},                                // exactly size-1
        {"QV700 =X\nQV7000=Y\n", 256, 278, ""},                      // no line starts with "QV700="
        {"other\tjunk\nx=\x01\nQV700=OK\n", 256, 0, "OK"},           // other lines are not parsed
        {"QV700=OK\n" + std::string(1100, 'z') + "\n", 256, 261, ""},   // over-long line
        {std::string(1024, 'z') + "\nQV700=OK\n", 256, 0, "OK"},        // 1,024 characters fit
        {"#" + std::string(3000, 'c') + "\nQV700=OK\n", 256, 0, "OK"},  // long comment
        {"", 256, 278, ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        modify(c.content);
        char value[300];
        // Filling with 'G' exposes what the call writes; value[size] must still be 'G', so nothing
        // lands at index size.
        memset(value, 'G', sizeof value);
        EXPECT_EQ(QV_ModifyInfo("QV700", c.size, value), c.rc) << "case " << n;
        EXPECT_STREQ(value, c.value) << "case " << n;
        EXPECT_EQ(value[c.size], 'G') << "case " << n << ": written beyond size";
        ++n;
    }
}

TEST_F(KeyValueTest, ModifyInfoArgumentsAndFileErrors) {
    char value[16];
    EXPECT_EQ(QV_ModifyInfo(nullptr, 16, value), 258);
    EXPECT_EQ(QV_ModifyInfo("QV700", 16, nullptr), 258);
    EXPECT_EQ(QV_ModifyInfo("QV700", 0, value), 258);
    EXPECT_EQ(QV_ModifyInfo("QV700", 257, value), 258);
    // size must lie in 1..256. With valid arguments, a missing file gives 260 and an unset
    // BRELMOX_HOME gives 268.
    EXPECT_EQ(QV_ModifyInfo("QV700", 16, value), 260);  // no "modify"
    {
        ScopedEnv home("BRELMOX_HOME", nullptr);
        EXPECT_EQ(QV_ModifyInfo("QV700", 16, value), 268);
    }
    // Entry lines for every call; exit lines only after the argument checks passed.
    std::string log = apilog();
    size_t entries = 0, exits = 0;
    // Searching again from p+1 after each hit counts every occurrence exactly once.
    for (size_t p = 0; (p = log.find("QV_ModifyInfo             Execute ", p)) != std::string::npos;
         ++p) {
        ++entries;
    }
    for (size_t p = 0; (p = log.find("QV_ModifyInfo             Exit    ", p)) != std::string::npos;
         ++p) {
        ++exits;
    }
    EXPECT_EQ(entries, 6u);
    EXPECT_EQ(exits, 2u);
    EXPECT_NE(log.find("Exit    0x00000104"), std::string::npos);
    EXPECT_NE(log.find("Exit    0x0000010c"), std::string::npos);
}

// Label fields are eight bytes and need not end in NUL, so strnlen bounds each copy at 8.
std::vector<std::pair<std::string, std::string>> labelPairs(const QVLabel *labels, int count) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < count; ++i) {
        out.emplace_back(std::string(labels[i].oldlabel, strnlen(labels[i].oldlabel, 8)),
                         std::string(labels[i].newlabel, strnlen(labels[i].newlabel, 8)));
    }
    return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(KeyValueTest, LabelList2KeepsUsablePairsOnly) {
    // Keys and values are limited to seven characters: an eight-character key or value drops its
    // line. Lines without '=' or failing the name check are skipped. The rest are kept in file
    // order, duplicates included.
    modify(
        "# relabel\n"
        "QV700=STORE1\n"
        "QV700XSL=LONGKEY\n"  // key of 8 characters
        "RE500=LABEL789\n"    // value of 8 characters
        "no equals here\n"
        "A B=c\n"  // blank fails the name check
        "x/y_z-1=ok\n"
        "QV700=AGAIN\n");  // duplicates are listed
    QVLabel labels[64];
    int count = -1;
    EXPECT_EQ(QV_GetLabelList2(labels, &count), 0);
    EXPECT_EQ(labelPairs(labels, count),
              (Pairs{{"QV700", "STORE1"}, {"x/y_z-1", "ok"}, {"QV700", "AGAIN"}}));
    // The memcmp shows the field zero-filled after the name, not just terminated.
    EXPECT_EQ(memcmp(labels[0].oldlabel, "QV700\0\0\0", 8), 0);
}

TEST_F(KeyValueTest, LabelList2IsEmptyOnBadContentAndKeepsAtMost64) {
    QVLabel labels[64];
    int count = -1;
    // A tab in any value empties the whole list, while the call still returns 0.
    modify("QV700=STORE1\nRE500=A\tB\n");
    EXPECT_EQ(QV_GetLabelList2(labels, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(labels[0].oldlabel[0], '\0');

    modify("=novalue\n");
    EXPECT_EQ(QV_GetLabelList2(labels, &count), 0);
    EXPECT_EQ(count, 0);

    std::string many;
    // Seventy entries keep the first 64 in file order, so the last one kept is K63.
    for (int i = 0; i < 70; ++i) {
        many += "K" + std::to_string(i) + "=V" + std::to_string(i) + "\n";
    }
    modify(many);
    EXPECT_EQ(QV_GetLabelList2(labels, &count), 0);
    ASSERT_EQ(count, 64);
    EXPECT_STREQ(labels[63].oldlabel, "K63");

    // Called directly, the converter returns its codes: 278 when the file holds only a comment and
    // 260 when the file is missing. create returns a raw pointer, hence the delete.
    ModifyInfoConverter *reader = ModifyInfoConverter::create();
    modify("# nothing\n");
    EXPECT_EQ(reader->getModifyInfo2("modify", labels, &count), 278);
    EXPECT_EQ(reader->getModifyInfo2("missing", labels, &count), 260);
    delete reader;
    EXPECT_EQ(QV_GetLabelList2(nullptr, &count), 258);
}

TEST_F(KeyValueTest, LabelListFollowsTheModelOrder) {
    // Only listed model names are kept, in the order of that list rather than the file. RE500
    // comes before QV700 although the file has them the other way round, and the FOO and QV600H
    // lines are dropped.
    modify("QV700=STORE1\nFOO=bar\nQV600H=bad!x\nRE500=R5\nQV700XS=xs\n");
    QVLabel labels[20];
    int count = -1;
    EXPECT_EQ(QV_GetLabelList(labels, &count), 0);
    EXPECT_EQ(labelPairs(labels, count),
              (Pairs{{"RE500", "R5"}, {"QV700", "STORE1"}, {"QV700XS", "xs"}}));
    // Slots after the last label must start with NUL.
    for (int i = count; i < 20; ++i) {
        EXPECT_EQ(labels[i].oldlabel[0], '\0');
    }
}

TEST_F(KeyValueTest, LabelListIsEmptiedByAnyReadError) {
    QVLabel labels[20];
    int count = -1;
    // QV_GetLabelList still returns 0 on a read error. An eight-character value or a missing file
    // only leaves the list empty, which drops the RE500 label read before the bad line.
    modify("RE500=R5\nQV700=TOOLONG8\n");  // 8 characters do not fit the label
    EXPECT_EQ(QV_GetLabelList(labels, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(labels[0].oldlabel[0], '\0');

    unlink(homeFile("modify").c_str());
    EXPECT_EQ(QV_GetLabelList(labels, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST(KeyValueItems, ItemReadersSplitAtTheFirstEquals) {
    ModifyInfoConverter *reader = ModifyInfoConverter::create();
    char out[8];
    // readModifyItem copies what follows the first '=', and readModifyItem2 copies what precedes
    // it. With an 8-byte buffer a 7-character value fits, while 8 characters give 261 and an empty
    // out. Text without '=' gives 261.
    EXPECT_EQ(reader->readModifyItem(out, "k=v=w", sizeof out), 0);
    EXPECT_STREQ(out, "v=w");
    EXPECT_EQ(reader->readModifyItem2(out, "k=v=w", sizeof out), 0);
    EXPECT_STREQ(out, "k");
    EXPECT_EQ(reader->readModifyItem2(out, "novalue", sizeof out), 261);
    EXPECT_EQ(reader->readModifyItem(out, "k=12345678", sizeof out), 261);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(reader->readModifyItem(out, "k=1234567", sizeof out), 0);
    delete reader;
}

}  // namespace
