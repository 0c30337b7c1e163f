// The mail settings file "e-mail.cfg", the settings checks, the append texts
// of "mailinf" and the body conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "features/admin/MailAppendInfo.h"
#include "features/admin/MailSender.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::writeFile;

// Fills every byte with `byte`, so fields a call never writes stay recognisable.
EmailInfo filled(unsigned char byte) {
    EmailInfo info;
    std::memset(&info, byte, sizeof info);
    return info;
}

// Checks every byte, padding included, so a partly cleared struct fails.
bool zeroed(const EmailInfo &info) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&info);
    for (size_t i = 0; i < sizeof info; ++i) {
        if (p[i] != 0) {
            return false;
        }
    }
    return true;
}

EmailInfo settings(int recipients) {
    EmailInfo info = filled(0);
    info.on_off = 1;
    std::strcpy(info.domain, "example.test");
    std::strcpy(info.smtp, "192.0.2.25");
    std::strcpy(info.from, "array@example.test");
    info.tonum = recipients;
    for (int i = 0; i < recipients; ++i) {
        std::snprintf(info.to[i], sizeof info.to[i], "admin%02d@example.test", i);
    }
    return info;
}

// cfg() writes the settings file raw and mailinf() reads the append file raw, both in the test
// home.
class EmailFileTest : public testsupport::HomeTest {
  protected:
    void cfg(const std::string &text) { ASSERT_TRUE(writeFile(homeFile("e-mail.cfg"), text)); }
    std::string mailinf() const { return readFile(homeFile("mailinf")); }
};

TEST_F(EmailFileTest, ReadingTheSettingsFile) {
    const std::string d39(39, 'd');
    const std::string a99(99, 'a');
    std::string twentyOne;
    for (int i = 0; i < 21; ++i) {
        twentyOne += "r" + std::to_string(i) + "@x\n";
    }
    // The file order is switch, domain, sender, server and then one recipient per line; the cases
    // fix the length limits (domain 39, sender 99, recipient 99), the 20-recipient cap, '#'
    // comment lines and CR LF endings.
    struct Case {
        const char *what;
        std::string text;
        int rc;
        int onOff;
        const char *domain;
        int tonum;
    } cases[] = {
        {"empty", "", 0, 0, "", 0},
        {"switch only", "1\n", 0, 1, "", 0},
        {"10 reads as on", "10\nd\nf\ns\nr@x\n", 0, 1, "d", 1},
        {"2 is bad", "2\nd\n", QV_ERR_MAIL_CONFIG, 0, "", 0},
        {"comments skipped", "#c\n0\n#c\nd\nf\ns\n", 0, 0, "d", 0},
        {"CR LF accepted", "1\r\nd\r\nf\r\ns\r\nr@x\r\n", 0, 1, "d", 1},
        {"domain of 39", "1\n" + d39 + "\n", 0, 1, d39.c_str(), 0},
        {"domain of 40", "1\n" + d39 + "d\n", QV_ERR_MAIL_CONFIG, 0, "", 0},
        {"sender of 100", "1\nd\n" + a99 + "a\n", QV_ERR_MAIL_CONFIG, 0, "", 0},
        {"recipient of 99", "1\nd\nf\ns\n" + a99 + "\n", 0, 1, "d", 1},
        {"empty line ends the list", "1\nd\nf\ns\nr@x\n\nq@x\n", 0, 1, "d", 1},
        {"21st recipient ignored", "1\nd\nf\ns\n" + twentyOne, 0, 1, "d", 20},
        {"endless line", "1\nd\n" + std::string(3 << 20, 'x'), QV_ERR_MAIL_CONFIG, 0, "", 0},
    };
    for (const Case &c : cases) {
        cfg(c.text);
        // The 0xAB fill lets failing cases prove that the struct was zeroed.
        EmailInfo info = filled(0xAB);
        EXPECT_EQ(QV_GetEmailInfo(&info), c.rc) << c.what;
        if (c.rc != 0) {
            EXPECT_TRUE(zeroed(info)) << c.what;
            continue;
        }
        EXPECT_EQ(info.on_off, c.onOff) << c.what;
        EXPECT_STREQ(info.domain, c.domain) << c.what;
        EXPECT_EQ(info.tonum, c.tonum) << c.what;
    }
    // With 21 recipients given, to[19] is the last one kept; the sender and server lines land in
    // `from` and `smtp`.
    cfg("1\nd\nf\ns\n" + twentyOne);
    EmailInfo info = filled(0);
    ASSERT_EQ(QV_GetEmailInfo(&info), 0);
    EXPECT_STREQ(info.to[19], "r19@x");
    EXPECT_STREQ(info.from, "f");
    EXPECT_STREQ(info.smtp, "s");
}

TEST_F(EmailFileTest, MissingFileAndNoHome) {
    EmailInfo info = filled(0xAB);
    EXPECT_EQ(QV_GetEmailInfo(&info), QV_ERR_MAIL_CONFIG_OPEN);
    EXPECT_TRUE(zeroed(info));
    // A failed read must not create the settings file.
    EXPECT_FALSE(fileExists(homeFile("e-mail.cfg")));  // never created by a read
    // Without BRELMOX_HOME there is no path, which gives QV_ERR_PATH before the file is opened.
    ScopedEnv noHome("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_GetEmailInfo(&info), QV_ERR_PATH);
    EXPECT_EQ(QV_GetEmailInfo(nullptr), QV_ERR_INVALID_PARAMETER);
}

TEST_F(EmailFileTest, SetAndGetRoundTrip) {
    EmailInfo in = settings(20);
    // Any on_off other than 1 is written as "0" and read back as 0.
    in.on_off = 7;  // anything but 1 is off
    ASSERT_EQ(QV_SetEmailInfo(&in), 0);
    std::string expected = "0\nexample.test\narray@example.test\n192.0.2.25\n";
    for (int i = 0; i < 20; ++i) {
        expected += "admin" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "@example.test\n";
    }
    EXPECT_EQ(readFile(homeFile("e-mail.cfg")), expected);
    EmailInfo out = filled(0x55);
    ASSERT_EQ(QV_GetEmailInfo(&out), 0);
    EXPECT_EQ(out.on_off, 0);
    EXPECT_STREQ(out.domain, in.domain);
    EXPECT_STREQ(out.smtp, in.smtp);
    EXPECT_STREQ(out.from, in.from);
    EXPECT_EQ(out.tonum, 20);
    EXPECT_STREQ(out.to[19], in.to[19]);
}

// Each case spoils one field of valid settings; the file must still read "1\nold\n" afterwards, so
// every check runs before anything is written.
TEST_F(EmailFileTest, SettingsChecksRefuseBeforeWriting) {
    struct Case {
        const char *what;
        void (*edit)(EmailInfo *);
        int rc;
    } cases[] = {
        {"tonum 21", [](EmailInfo *i) { i->tonum = 21; }, QV_ERR_INVALID_PARAMETER},
        {"tonum -1", [](EmailInfo *i) { i->tonum = -1; }, QV_ERR_INVALID_PARAMETER},
        {"'#' domain", [](EmailInfo *i) { i->domain[0] = '#'; }, QV_ERR_MAIL_SETTINGS},
        {"'#' server", [](EmailInfo *i) { i->smtp[0] = '#'; }, QV_ERR_MAIL_SETTINGS},
        {"'#' sender", [](EmailInfo *i) { i->from[0] = '#'; }, QV_ERR_MAIL_SETTINGS},
        {"'#' recipient", [](EmailInfo *i) { i->to[1][0] = '#'; }, QV_ERR_MAIL_SETTINGS},
        {"CR LF in the sender", [](EmailInfo *i) { std::strcpy(i->from, "a@b\r\nrcpt to: x"); },
         QV_ERR_MAIL_SETTINGS},
        {"DEL in a recipient", [](EmailInfo *i) { i->to[0][2] = 0x7F; }, QV_ERR_MAIL_SETTINGS},
        {"tab in the domain", [](EmailInfo *i) { i->domain[1] = '\t'; }, QV_ERR_MAIL_SETTINGS},
        {"domain without NUL", [](EmailInfo *i) { std::memset(i->domain, 'd', 40); },
         QV_ERR_INVALID_PARAMETER},
        {"recipient without NUL", [](EmailInfo *i) { std::memset(i->to[1], 'r', 100); },
         QV_ERR_INVALID_PARAMETER},
    };
    cfg("1\nold\n");
    for (const Case &c : cases) {
        EmailInfo info = settings(2);
        c.edit(&info);
        EXPECT_EQ(QV_SetEmailInfo(&info), c.rc) << c.what;
        EXPECT_EQ(readFile(homeFile("e-mail.cfg")), "1\nold\n") << c.what;
    }
    EXPECT_EQ(QV_SetEmailInfo(nullptr), QV_ERR_INVALID_PARAMETER);
}

TEST_F(EmailFileTest, AppendTexts) {
    // 64 characters plus the terminating NUL.
    char text[65];
    // The first read creates an empty file.
    EXPECT_EQ(QV_GetMailAppendInfo("u1", text), 0);
    EXPECT_STREQ(text, "");
    ASSERT_TRUE(fileExists(homeFile("mailinf")));
    EXPECT_EQ(mailinf(), "");

    const std::string t64(64, 't');
    EXPECT_EQ(QV_SetMailAppendInfo("u1", t64.c_str()), 0);
    EXPECT_EQ(QV_SetMailAppendInfo("u2", (t64 + "t").c_str()), QV_ERR_MAIL_APPEND_LENGTH);
    EXPECT_EQ(QV_SetMailAppendInfo("u2", "two"), 0);
    // Records are name NUL text NUL in insertion order, with no separator or count between them.
    EXPECT_EQ(mailinf(), "u1" + std::string(1, '\0') + t64 + std::string(1, '\0') + "u2" +
                             std::string(1, '\0') + "two" + std::string(1, '\0'));
    EXPECT_EQ(QV_GetMailAppendInfo("u1", text), 0);
    EXPECT_EQ(text, t64);

    // A name is cut to 64 characters, also when looked up.
    const std::string n70(70, 'n');
    EXPECT_EQ(QV_SetMailAppendInfo(n70.c_str(), "long"), 0);
    EXPECT_EQ(QV_GetMailAppendInfo(std::string(64, 'n').c_str(), text), 0);
    EXPECT_STREQ(text, "long");

    // An empty text removes the record; for an absent unit nothing changes.
    const std::string before = mailinf();
    EXPECT_EQ(QV_SetMailAppendInfo("absent", ""), 0);
    EXPECT_EQ(mailinf(), before);
    EXPECT_EQ(QV_SetMailAppendInfo("u2", ""), 0);
    EXPECT_EQ(mailinf().find("u2"), std::string::npos);
    EXPECT_EQ(QV_DelMailAppendInfo("u1"), 0);
    // After deletion the lookup still succeeds and returns an empty text.
    EXPECT_EQ(QV_GetMailAppendInfo("u1", text), 0);
    EXPECT_STREQ(text, "");
    // An empty name is refused by delete, although an empty name read from the file loads like any
    // other.
    EXPECT_EQ(QV_DelMailAppendInfo(""), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_DelMailAppendInfo(nullptr), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(QV_GetMailAppendInfo(nullptr, text), QV_ERR_INVALID_PARAMETER);
}

// Each malformed file makes both get and set fail with QV_ERR_MAIL_APPEND_CONTENT, and the file
// bytes stay exactly as they were.
TEST_F(EmailFileTest, BadAppendFilesAreRefusedAndKept) {
    const std::string nul(1, '\0');
    struct Case {
        const char *what;
        std::string content;
    } cases[] = {
        {"a 65-byte name", std::string(65, 'n') + nul + "t" + nul},
        {"a 65-byte text", "u" + nul + std::string(65, 't') + nul},
        {"a cut record", "u" + nul + "tex"},
        {"a name without text", "u" + nul},
        {"an empty text", "u" + nul + nul},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(writeFile(homeFile("mailinf"), c.content));
        char text[65] = "x";
        EXPECT_EQ(QV_GetMailAppendInfo("u", text), QV_ERR_MAIL_APPEND_CONTENT) << c.what;
        EXPECT_EQ(QV_SetMailAppendInfo("v", "new"), QV_ERR_MAIL_APPEND_CONTENT) << c.what;
        EXPECT_EQ(mailinf(), c.content) << c.what;  // nothing written
    }
    // An empty unit name loads like any other.
    ASSERT_TRUE(writeFile(homeFile("mailinf"), nul + "t" + nul));
    char text[65];
    EXPECT_EQ(QV_GetMailAppendInfo("", text), 0);
    EXPECT_STREQ(text, "t");
}

// 1,100 records cross the first 1,024 boundary; the lookups check both sides of it and the record
// appended after loading.
TEST_F(EmailFileTest, ManyUnitsSurviveGrowth) {
    std::string content;
    for (int i = 0; i < 1100; ++i) {
        content += "unit" + std::to_string(i) + std::string(1, '\0') + "text" + std::to_string(i) +
                   std::string(1, '\0');
    }
    ASSERT_TRUE(writeFile(homeFile("mailinf"), content));
    EXPECT_EQ(QV_SetMailAppendInfo("unit1100", "text1100"), 0);
    char text[65];
    for (int i : {0, 1023, 1024, 1099, 1100}) {
        EXPECT_EQ(QV_GetMailAppendInfo(("unit" + std::to_string(i)).c_str(), text), 0);
        EXPECT_EQ(std::string(text), "text" + std::to_string(i));
    }
}

// The table doubles when full (1,024, 2,048, 4,096 ...), so a large file is
// loaded without copying the table once per thousand records.
TEST_F(EmailFileTest, TableGrowsGeometrically) {
    std::string content;
    for (int i = 0; i < 2049; ++i) {
        content += "u" + std::to_string(i) + std::string(1, '\0') + "t" + std::string(1, '\0');
    }
    ASSERT_TRUE(writeFile(homeFile("mailinf"), content));
    // Loads the file through the converter directly, so the record count and table capacity can be
    // read.
    MailAppendInfoConverter conv;
    ASSERT_EQ(conv.readConfigFile(), 0);
    EXPECT_EQ(conv.getCount(), 2049);
    // 2,049 records pass 1,024 and then 2,048, so the capacity doubles twice, to 4,096.
    EXPECT_EQ(conv.getCapacity(), 4096);
}

TEST_F(EmailFileTest, BodyLinesCarryTheStampUnitAndText) {
    // UTC and tzset() make the stamps independent of the host time zone.
    ScopedEnv utc("TZ", "UTC");
    tzset();
    EXPECT_EQ(MailSender::mailDateStamp(0), "Thu, Jan. 01 00:00:00 1970");
    EXPECT_EQ(MailSender::mailDateStamp(1797115483), "Sat, Dec. 12 22:44:43 2026");

    ASSERT_EQ(QV_SetMailAppendInfo("ua", "tx"), 0);
    std::unique_ptr<MailSender> withUnit(MailSender::createMailSender("ua"));
    std::unique_ptr<MailSender> none(MailSender::createMailSender(nullptr));
    // Length of the date stamp, which the helper below replaces with "S".
    const int kStamp = 26;  // "Sat, Dec. 12 22:44:43 2026"
    // Each converted line with its stamp replaced by "S".
    auto lines = [&](const MailSender &m, const char *body) {
        std::string out;
        EXPECT_EQ(m.convertMessage(body, &out), 0);
        std::string shown;
        size_t at = 0;
        // Splits on CR LF and joins the lines with "|"; a line shorter than the stamp is kept
        // whole.
        while (at <= out.size()) {
            size_t end = out.find("\r\n", at);
            std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
            shown += "S" + line.substr(line.size() >= kStamp ? kStamp : 0) + "|";
            if (end == std::string::npos) {
                break;
            }
            at = end + 2;
        }
        return shown;
    };
    // LF, CR LF and a lone CR each split the body into two lines; "/ua/tx/" carries the unit and
    // its append text, "/ /" is used when there is no unit.
    for (const char *body : {"a\nb", "a\r\nb", "a\rb"}) {
        EXPECT_EQ(lines(*withUnit, body), "S/ua/tx/a|S/ua/tx/b|") << body;
        EXPECT_EQ(lines(*none, body), "S/ /a|S/ /b|") << body;
    }
    // A line that would end the data early only ever follows a prefix.
    EXPECT_EQ(lines(*none, "x\r\n.\r\nquit"), "S/ /x|S/ /.|S/ /quit|");
}

}  // namespace
