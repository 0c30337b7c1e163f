/*
 * Exercises the system helpers one by one: cfopen's lower-case fallback for a missing file name,
 * the path length check, big-endian reads and writes, the sleep return values, the reentrant
 * wrappers around localtime, strtok and gethostbyname, and the wait status returned by r_system.
 * Each test stands alone. Only the cfopen and r_system tests touch the disk, and they do so inside
 * a TempDir.
 */
#include "core/foundation/SysUtil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

#include "tests/support/TestHome.h"

namespace {

using testsupport::TempDir;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

TEST(SysUtilTest, CfopenFallsBackToLowerCaseFileName) {
    TempDir dir;
    ASSERT_EQ(0, mkdir(dir.file("B").c_str(), 0700));
    ASSERT_TRUE(writeFile(dir.file("B/file.txt"), "lower"));
    // The directory part keeps its case; only the last component is lowered.
    FILE *fp = cfopen(dir.file("B/File.TXT").c_str(), "r");
    ASSERT_NE(nullptr, fp);
    char buf[8] = {};
    EXPECT_NE(nullptr, fgets(buf, sizeof buf, fp));
    EXPECT_STREQ("lower", buf);
    fclose(fp);

    // Only the last component is lowered, so a directory given in the wrong case ("b" for "B") is
    // not found. A null name gives null rather than a crash.
    EXPECT_EQ(nullptr, cfopen(dir.file("b/File.TXT").c_str(), "r"));
    EXPECT_EQ(nullptr, cfopen(nullptr, "r"));

    // The name as given wins when it exists.
    ASSERT_TRUE(writeFile(dir.file("B/File.TXT"), "UPPER"));
    fp = cfopen(dir.file("B/File.TXT").c_str(), "r");
    ASSERT_NE(nullptr, fp);
    EXPECT_NE(nullptr, fgets(buf, sizeof buf, fp));
    EXPECT_STREQ("UPPER", buf);
    fclose(fp);
}

TEST(SysUtilTest, PathLength) {
    std::string p255(255, 'p'), p256(256, 'p');
    // A formatted result of 255 characters passes and one of 256 fails with 4105. With the first
    // argument 0, 255 + "/" + "x" = 257 characters fails the same way, while "dir/x" passes.
    EXPECT_EQ(0, checkPathLength(1, "%s", p255.c_str()));
    EXPECT_EQ(4105, checkPathLength(1, "%s", p256.c_str()));
    EXPECT_EQ(4105, checkPathLength(0, "%s/%s", p255.c_str(), "x"));
    EXPECT_EQ(0, checkPathLength(0, "%s/%s", "dir", "x"));
}

TEST(SysUtilTest, BigEndianAccess) {
    // Bytes are read high byte first. For example, transShort(raw + 4) is 0xFF << 8 | 0xFE =
    // 0xFFFE, so bytes of 0x80 and above must not sign-extend. transLong(raw + 2) reads 0x56 0x78
    // 0xFF 0xFE.
    const unsigned char raw[] = {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE};
    EXPECT_EQ(0x12u, trans(raw));
    EXPECT_EQ(0xFFu, trans(raw + 4));
    EXPECT_EQ(0x1234u, transShort(raw));
    EXPECT_EQ(0xFFFEu, transShort(raw + 4));
    EXPECT_EQ(0x12345678u, transLong(raw));
    EXPECT_EQ(0x5678FFFEu, transLong(raw + 2));

    // The 0xAA guards at both ends show that setLong writes exactly four bytes, high byte first.
    unsigned char out[6] = {0xAA, 0, 0, 0, 0, 0xAA};
    setLong(out + 1, 0x89ABCDEFu);
    const unsigned char expect[] = {0xAA, 0x89, 0xAB, 0xCD, 0xEF, 0xAA};
    EXPECT_EQ(0, memcmp(expect, out, sizeof out));
}

TEST(SysUtilTest, SleepsReturnTheirArgument) {
    EXPECT_EQ(0, csleep(0));
    EXPECT_EQ(20, csleep_ms(20));
    EXPECT_EQ(0, csleep_ms(0));
}

TEST(SysUtilTest, ReentrantWrappers) {
    time_t t = 0;
    struct tm tmv;
    EXPECT_EQ(&tmv, r_localtime(&t, &tmv));

    // The empty field between ";;" yields no token, so "c" follows "b" directly.
    char text[] = "a;b;;c";
    char *save = nullptr;
    std::string joined;
    for (char *tok = r_strtok(text, ";", &save); tok != nullptr;
         tok = r_strtok(nullptr, ";", &save)) {
        joined += std::string(tok) + "|";
    }
    EXPECT_EQ("a|b|c|", joined);

    struct hostent he;
    char buf[2048];
    int err = 0;
    // A numeric address resolves without a name lookup. The result is built in the caller's
    // hostent and 2048-byte buffer.
    struct hostent *h = r_gethostbyname("127.0.0.1", &he, buf, sizeof buf, &err);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(AF_INET, h->h_addrtype);
    const unsigned char loop[] = {127, 0, 0, 1};
    EXPECT_EQ(0, memcmp(loop, h->h_addr_list[0], 4));
}

TEST(SysUtilTest, SystemRunsThroughAWritePipe) {
    TempDir dir;
    std::string out = dir.file("out.txt");
    std::string cmd = "echo ran > '" + out + "'";
    // The return value is a raw wait status, so WIFEXITED and WEXITSTATUS decode it. "exit 3"
    // comes back as exit code 3.
    int status = r_system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("ran\n", readFile(out));
    status = r_system("exit 3");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(3, WEXITSTATUS(status));
}

}  // namespace
