// The Java-version check, the API revision, the block-count capacity text and
// the GUI start hook.
#include <cstring>
#include <string>

#include "brelmox/text.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::HomeTest;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::writeFile;

// apilog reads the API log written during the test.
class SmallApiTest : public HomeTest {
  protected:
    std::string apilog() { return readFile(logDir() + "/apilog"); }
};

TEST_F(SmallApiTest, JavaVersionAgainstTheListedPrefixes) {
    // check2 holds version prefixes, one per line. '#' lines are skipped, and the first empty line
    // ends the list.
    ASSERT_TRUE(writeFile(homeFile("check2"), "# supported\n1.4\n1.5\n\n1.7\n"));
    // A version matching a listed prefix gives 0. Otherwise, 270 (0x10e) means every listed line
    // sorts after the version, and 286 (0x11e) means some listed line sorts before it: "1.6.0"
    // sorts after "1.5", so it gives 286.
    struct Case {
        const char *version;
        int rc;
    } cases[] = {
        {"1.4.2_05", 0}, {"1.5.0", 0},
        {"1.5", 0},      {"1.6.0", 286},  // newer than a listed one, matching none
        {"1.3.1", 270},                   // older than all
        {"1.7.0", 286},                   // listed only after the empty line, which ends the list
        {"1.", 270},                      // shorter than every line: each line sorts after it
        {"", 270},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QV_JavaVersionCheck(c.version), c.rc) << c.version;
    }
    EXPECT_NE(apilog().find("QV_JavaVersionCheck       Exit    0x0000011e"), std::string::npos);
}

TEST_F(SmallApiTest, JavaVersionWithoutListOrHome) {
    // Without check2 the call gives 270, the same code as a version older than every listed one. A
    // null version gives 258, and an unset BRELMOX_HOME gives 268.
    EXPECT_EQ(QV_JavaVersionCheck("1.4.2"), 270);
    EXPECT_NE(apilog().find("QV_JavaVersionCheck       Exit    0x0000010e"), std::string::npos);
    EXPECT_EQ(QV_JavaVersionCheck(nullptr), 258);
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_JavaVersionCheck("1.4.2"), 268);
}

TEST_F(SmallApiTest, ApiRevisionTexts) {
    char rev[5], irev[12], copyright[56];
    EXPECT_EQ(QV_APIRevision(rev, irev, copyright), 0);
    EXPECT_STREQ(rev, "7.00");
    EXPECT_STREQ(irev, "20061213.00");
    EXPECT_GT(strlen(copyright), 0u);
    EXPECT_LE(strlen(copyright), 55u);
    EXPECT_EQ(std::string(copyright).find("Copyright"), 0u);

    // Each null argument is refused with 258, and the log line names the argument that was null.
    EXPECT_EQ(QV_APIRevision(nullptr, irev, copyright), 258);
    EXPECT_EQ(QV_APIRevision(rev, nullptr, copyright), 258);
    EXPECT_EQ(QV_APIRevision(rev, irev, nullptr), 258);
    std::string log = apilog();
    EXPECT_NE(log.find(" < Return = 0x00000102 >: Invalid Parameter : rev = NULL"),
              std::string::npos);
    EXPECT_NE(log.find(" < Return = 0x00000102 >: Invalid Parameter : irev = NULL"),
              std::string::npos);
    EXPECT_NE(log.find(" < Return = 0x00000102 >: Invalid Parameter : copyright = NULL"),
              std::string::npos);
}

TEST(BlockToByte, CapacityTextsTruncatedToOneDecimal) {
    // Blocks are 512 bytes in a 64-bit count high:low, so MB is blocks/2048 and GB is blocks/2^21;
    // tenths are truncated, so 2097151/2048 = 1023.9995 gives 1023 and 9. Kind 0 gives GB from 1
    // GB up and MB below. Kind 1 gives MB; kind 2 gives GB even under 1; kind 7 here gives MB, as
    // kind 0 would.
    struct Case {
        int kind;
        unsigned high, low;
        int unit;
        unsigned whole, tenths;
    } cases[] = {
        {0, 0, 1048576, 1, 512, 0},   // half a gigabyte
        {2, 0, 3145728, 2, 1, 5},     // 1.5 GB
        {2, 0, 1048576, 2, 0, 5},     // GB asked for, below 1
        {1, 0, 3145728, 1, 1536, 0},  // MB asked for
        {0, 0, 2097152, 2, 1, 0},     // exactly 1 GB
        {0, 0, 2097151, 1, 1023, 9},  // just below: 1023.9995 MB, not rounded
        {0, 0, 0, 1, 0, 0},
        {0, 0, 1, 1, 0, 0},     // one block: 0.0005 MB
        {0, 1, 0, 2, 2048, 0},  // 2^32 blocks = 2 TB
        {0, 0x12345, 0x00300000, 2, 0x12345u * 2048 + 1, 5},
        {1, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0xFFFFFFFF, 9},  // beyond 32 bits of MB
        {7, 0, 209715, 1, 102, 3},                      // 0.09999... GB = 102.399... MB
    };
    for (const Case &c : cases) {
        int unit = -1;
        unsigned whole = 99, tenths = 99;
        EXPECT_EQ(QV_BlockToByte(c.kind, c.high, c.low, &unit, &whole, &tenths), 0);
        EXPECT_EQ(unit, c.unit) << c.kind << " " << c.high << ":" << c.low;
        EXPECT_EQ(whole, c.whole) << c.kind << " " << c.high << ":" << c.low;
        EXPECT_EQ(tenths, c.tenths) << c.kind << " " << c.high << ":" << c.low;
    }
    unsigned w, t;
    // A null unit pointer is refused with 258.
    EXPECT_EQ(QV_BlockToByte(0, 0, 1, nullptr, &w, &t), 258);
}

TEST_F(SmallApiTest, GuiInitializeWritesOnlyAnExitLine) {
    // GUIInitialize must be 250 bytes. The call logs an Exit line with code 0 and no Execute line.
    GUIInitialize info;
    memset(&info, 0, sizeof info);
    EXPECT_EQ(sizeof info, 250u);
    EXPECT_EQ(QV_GUIInitialize(&info), 0);
    std::string log = apilog();
    EXPECT_EQ(log.find("Execute"), std::string::npos);
    EXPECT_NE(log.find("QV_GUIInitialize          Exit    0x00000000"), std::string::npos);
}

}  // namespace
