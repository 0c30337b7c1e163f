// The alert check of one controller (pages 33 and 39 of that controller only)
// and the local utility password "qvutil.pas".
#include <sys/stat.h>

#include <cstring>
#include <set>
#include <string>

#include "core/foundation/Scramble.h"
#include "tests/admin/AdminArray.h"
#include "tests/support/TestHome.h"

namespace {

using namespace admintest;
using testsupport::fileExists;
using testsupport::readFile;

// Every alert flag set on page 39.
constexpr std::uint32_t kAllAlerts = 0xFFFFF;

// Fixture starting a QV700 or RE500 profile, single or dual, with every alert flag raised on page
// 39.
class AlertCheckTest : public AdminArrayTest {
  protected:
    // Retry counts of 0 in the connection settings, and every alert bit set, so the status word
    // shows exactly the flags the model can report.
    void startModel(int qvType, bool dual) {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        arraysim::ProfileOptions o;
        o.alerts = kAllAlerts;
        ASSERT_TRUE(startArray(qvType, dual, o));
        registerArray();
        clear();
    }
};

// For each model and each controller of a dual array, only the named controller is asked, and its
// status is the full mask minus the flags the model lacks. For RE500, 0xFFFFF less 0xC0000 gives
// 0x3FFFF.
TEST_F(AlertCheckTest, StatusWordOfTheNamedController) {
    struct Case {
        int qvType;
        int status;  // every flag the model reports
    };
    const Case cases[] = {
        {QV_TYPE_RE500, 0x3FFFF},  // without NNC and SFP
        {QV_TYPE_QV700, 0xFFBDF},  // without Warning1 and AC
    };
    for (const Case &c : cases) {
        for (int ctl : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.qvType) + " ctl " + std::to_string(ctl));
            startModel(c.qvType, true);
            int status = -1;
            EXPECT_EQ(QV_AlertCheck("array1", nullptr, ctl, &status), 0);
            EXPECT_EQ(status, c.status);
            EXPECT_FALSE(pageReads(ctl, 0x39).empty());
            EXPECT_FALSE(pageReads(ctl, 0x33).empty());
            EXPECT_TRUE(dialogues(1 - ctl).empty()) << "the other controller is not asked";
            ASSERT_EQ(QV_UnitDelete("array1"), 0);
        }
    }
}

// On a single-controller array, controllers 1, 2 and -1 give 259 and a null status gives 258, all
// before any frame. An unknown array name gives 4.
TEST_F(AlertCheckTest, ControllerRefusals) {
    startModel(QV_TYPE_QV700, false);
    int status = -1;
    EXPECT_EQ(QV_AlertCheck("array1", nullptr, 1, &status), 259);
    EXPECT_EQ(QV_AlertCheck("array1", nullptr, 2, &status), 259);
    EXPECT_EQ(QV_AlertCheck("array1", nullptr, -1, &status), 259);
    EXPECT_EQ(QV_AlertCheck("array1", nullptr, 0, nullptr), 258);
    EXPECT_TRUE(dialogues(0).empty()) << "no frame before the refusal";
    EXPECT_EQ(QV_AlertCheck("nosuch", nullptr, 0, &status), 4);
    EXPECT_EQ(QV_AlertCheck("array1", nullptr, 0, &status), 0);
    EXPECT_EQ(status, 0xFFBDF);
}

// Fixture using only the test home; no array is started.
class PasswdTest : public testsupport::HomeTest {
  protected:
    std::string file() const { return homeFile("qvutil.pas"); }
};

// The password file holds one scrambled byte per character with mode 0600. A check passes only on
// an exact match, and any shorter, longer, changed, empty or differently cased text gives -1.
TEST_F(PasswdTest, CheckAndChange) {
    // 263 before any password file exists.
    EXPECT_EQ(QV_PasswdCheck("anything"), 263) << "no password set yet";
    ASSERT_EQ(QV_PasswdChange("twelve-chars"), 0);
    EXPECT_EQ(readFile(file()).size(), 12u);
    EXPECT_EQ(readFile(file()).find("twelve"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    struct Case {
        const char *given;
        int rc;
    };
    const Case cases[] = {{"twelve-chars", 0},  {"twelve-char", -1}, {"twelve-charsX", -1},
                          {"twelve-chart", -1}, {"", -1},            {"Twelve-chars", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(QV_PasswdCheck(c.given), c.rc);
    }
    const std::string before = readFile(file());
    // Thirteen characters give 273, and the earlier file is left byte for byte.
    EXPECT_EQ(QV_PasswdChange("thirteen-char"), 273);
    EXPECT_EQ(readFile(file()), before) << "the file stays as it was";

    // An empty password still creates the file with length 0, and only "" matches it afterwards.
    ASSERT_EQ(QV_PasswdChange(""), 0);
    EXPECT_TRUE(fileExists(file()));
    EXPECT_EQ(readFile(file()).size(), 0u);
    EXPECT_EQ(QV_PasswdCheck(""), 0);
    EXPECT_EQ(QV_PasswdCheck("x"), -1);
    EXPECT_EQ(QV_PasswdCheck(nullptr), 258);
    EXPECT_EQ(QV_PasswdChange(nullptr), 258);
}

// The scrambling: one byte per character, keyless and repeatable, one to one
// at each position, never the character itself in every position.
TEST(UtilPasswordScramble, Properties) {
    // The same text gives the same bytes on each call, and empty or null text gives 0 bytes.
    unsigned char a[100] = {};
    unsigned char b[100] = {};
    EXPECT_EQ(cryptUtilPassword("abc", a, sizeof a), 3u);
    EXPECT_EQ(cryptUtilPassword("abc", b, sizeof b), 3u);
    EXPECT_EQ(std::memcmp(a, b, 3), 0);
    EXPECT_EQ(cryptUtilPassword("", a, sizeof a), 0u);
    EXPECT_EQ(cryptUtilPassword(nullptr, a, sizeof a), 0u);
    const char unterminated[4] = {'w', 'x', 'y', 'z'};
    // Length is taken no further than the given capacity, so 4 unterminated characters yield 4.
    EXPECT_EQ(cryptUtilPassword(unterminated, a, 4), 4u) << "measured no further than capacity";
    // For each of the 12 positions, all 255 non-zero characters are put there with 'a' elsewhere.
    // 255 distinct outputs at that position show the mapping is one to one.
    for (int pos = 0; pos < 12; ++pos) {
        std::set<int> seen;
        for (int c = 1; c < 256; ++c) {
            char text[13];
            std::memset(text, 'a', 12);
            text[12] = 0;
            text[pos] = static_cast<char>(c);
            unsigned char out[12];
            ASSERT_EQ(cryptUtilPassword(text, out, 12), 12u);
            seen.insert(out[pos]);
        }
        EXPECT_EQ(seen.size(), 255u) << "position " << pos;
    }
    unsigned char same[12];
    cryptUtilPassword("aaaaaaaaaaaa", same, 12);
    EXPECT_NE(std::string(reinterpret_cast<char *>(same), 12), "aaaaaaaaaaaa");
}

}  // namespace
