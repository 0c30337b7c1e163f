// Result-code texts from the binary message files. The files are written byte
// by byte here: a 4-byte big-endian code, the text line, ..., code 0.
#include <cstring>
#include <string>

#include "brelmox/text.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::HomeTest;
using testsupport::ScopedEnv;
using testsupport::writeFile;

// One entry: the code's four bytes (most significant first), then the line.
std::string entry(const char codeBytes[4], const std::string &line) {
    // The code is taken with an explicit length of four because its bytes may include NUL, which
    // would end a plain C string.
    return std::string(codeBytes, 4) + line;
}

// Four zero bytes make code 0, the end marker; the explicit length keeps the NULs in the string.
const std::string kEnd("\x00\x00\x00\x00", 4);

class MessageTextTest : public HomeTest {
  protected:
    void messages(const char *name, const std::string &bytes) {
        ASSERT_TRUE(writeFile(homeFile(name), bytes));
    }
    // The buffer is QV_MESSAGE_TEXT_SIZE plus 16 bytes, all 'G'. The byte at index
    // QV_MESSAGE_TEXT_SIZE must stay 'G', and writing NUL there lets the text be read as a string
    // even if the call left no terminator.
    int lookUp(int code, std::string *text, int language = QV_MSG_ENGLISH) {
        char buf[QV_MESSAGE_TEXT_SIZE + 16];
        memset(buf, 'G', sizeof buf);
        int rc = QV_GetMessageText(language, code, buf);
        EXPECT_EQ(buf[QV_MESSAGE_TEXT_SIZE], 'G') << "written beyond the text buffer";
        buf[QV_MESSAGE_TEXT_SIZE] = '\0';
        *text = buf;
        return rc;
    }
};

TEST_F(MessageTextTest, CodesFindTheirLineWithItsNewline) {
    // Codes are read big-endian, so bytes 00 00 01 02 are code 258 and 00 00 01 04 are code 260. A
    // code absent before the end marker gives 261.
    messages("qv.msg", entry("\x00\x00\x01\x02", "Invalid parameter.\n") +
                           entry("\x00\x00\x01\x04", "File cannot be opened.\n") + kEnd +
                           entry("\x00\x00\x01\x05", "After the end.\n"));
    std::string text;
    EXPECT_EQ(lookUp(258, &text), 0);
    EXPECT_EQ(text, "Invalid parameter.\n");
    EXPECT_EQ(lookUp(260, &text), 0);
    EXPECT_EQ(text, "File cannot be opened.\n");
    EXPECT_EQ(lookUp(259, &text), 261);
    EXPECT_EQ(lookUp(261, &text), 261);  // entries after code 0 are not read
}

TEST_F(MessageTextTest, SenseCodesUseTheTemplateEntry) {
    // A code with bit 24 set takes the text of the 0xFFFFFFFF entry behind a prefix that ends in
    // the low 24 bits as six upper-case hex digits: 0x01052400 gives ...052400, 0x03A10005 gives
    // ...A10005. The prefix letters differ for top bytes 01 and 03. The later entry for 0x01052400
    // is not used.
    messages("qv.msg", entry("\x00\x00\x01\x02", "Invalid parameter.\n") +
                           entry("\xFF\xFF\xFF\xFF", "Sense error\n") +
                           entry("\x01\x05\x24\x00", "Never reached.\n") + kEnd);
    std::string text;
    EXPECT_EQ(lookUp(0x01052400, &text), 0);
    EXPECT_EQ(text, "KZES052400: Sense error\n");
    EXPECT_EQ(lookUp(0x03A10005, &text), 0);
    EXPECT_EQ(text, "KZEDA10005: Sense error\n");
    EXPECT_EQ(lookUp(0x0000FFFF, &text), 261);  // bit 24 clear: the template does not apply
}

TEST_F(MessageTextTest, SenseCodesWithoutTemplateShowTheCheckCondition) {
    // With no template entry, the text is built from the code's second byte and low 16 bits in
    // lower-case hex: 0x01052400 gives 05-2400, and 0x030B4A01 gives 0b-4a01.
    messages("qv.msg", entry("\x00\x00\x01\x02", "Invalid parameter.\n") + kEnd);
    std::string text;
    EXPECT_EQ(lookUp(0x01052400, &text), 0);
    EXPECT_EQ(text, "CHECK CONDITION(05-2400)");
    EXPECT_EQ(lookUp(0x030B4A01, &text), 0);
    EXPECT_EQ(text, "CHECK CONDITION(0b-4a01)");
}

TEST_F(MessageTextTest, TheLanguageChoosesTheFile) {
    // QV_MSG_ENGLISH reads qv.msg, QV_MSG_SJIS reads qv_sjis.msg and QV_MSG_EUC reads qv_euc.msg,
    // and each line comes back as its raw bytes. The unknown values 3 and -1 give 260.
    messages("qv.msg", entry("\x00\x00\x01\x02", "english\n") + kEnd);
    messages("qv_sjis.msg", entry("\x00\x00\x01\x02", "\x83\x70\x83\x89\x83\x81\n") + kEnd);
    messages("qv_euc.msg", entry("\x00\x00\x01\x02", "\xA5\xD1\xA5\xE9\xA5\xE1\n") + kEnd);
    std::string text;
    EXPECT_EQ(lookUp(258, &text, QV_MSG_ENGLISH), 0);
    EXPECT_EQ(text, "english\n");
    EXPECT_EQ(lookUp(258, &text, QV_MSG_SJIS), 0);
    EXPECT_EQ(text, "\x83\x70\x83\x89\x83\x81\n");
    EXPECT_EQ(lookUp(258, &text, QV_MSG_EUC), 0);
    EXPECT_EQ(text, "\xA5\xD1\xA5\xE9\xA5\xE1\n");
    EXPECT_EQ(lookUp(258, &text, 3), 260);
    EXPECT_EQ(lookUp(258, &text, -1), 260);
}

TEST_F(MessageTextTest, BrokenOrMissingFiles) {
    std::string text;
    EXPECT_EQ(lookUp(258, &text), 260);  // no file
    // With the file present, an empty file, half a code or a code with no line all give 261 rather
    // than the 260 of a missing file.
    messages("qv.msg", "");
    EXPECT_EQ(lookUp(258, &text), 261);
    messages("qv.msg", std::string("\x00\x00", 2));  // no complete code
    EXPECT_EQ(lookUp(258, &text), 261);
    messages("qv.msg", std::string("\x00\x00\x01\x02", 4));  // a code without its line
    EXPECT_EQ(lookUp(258, &text), 261);
    // Without an end marker, a search for an absent code stops at the end of the file with 261. A
    // sense code still gets its CHECK CONDITION text.
    messages("qv.msg", entry("\x00\x00\x01\x02", "no end marker\n"));
    EXPECT_EQ(lookUp(259, &text), 261);
    EXPECT_EQ(lookUp(0x01000000, &text), 0);
    EXPECT_EQ(text, "CHECK CONDITION(00-0000)");
    EXPECT_EQ(QV_GetMessageText(0, 258, nullptr), 258);
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(lookUp(258, &text), 268);
}

TEST_F(MessageTextTest, LongestLinesStayInsideTheTextBuffer) {
    // The template line is longer than the buffer. The result is cut to QV_MESSAGE_TEXT_SIZE - 1
    // characters, which keeps the terminator inside the buffer, and the code prefix still comes
    // first.
    std::string longLine(1100, 'm');  // read as pieces of 1,023 characters
    messages("qv.msg", entry("\xFF\xFF\xFF\xFF", longLine + "\n") + kEnd);
    std::string text;
    EXPECT_EQ(lookUp(0x03000001, &text), 0);
    EXPECT_EQ(text.size(), static_cast<size_t>(QV_MESSAGE_TEXT_SIZE - 1));
    EXPECT_EQ(text.substr(0, 12), "KZED000001: ");
}

}  // namespace
