/*
 * Checks the functions that find files and directories under the directory named by BRELMOX_HOME,
 * and the helpers that create, check, name and delete directories. ScopedEnv sets or unsets the
 * variable for one scope, and HomeTest supplies a home directory whose files are reached through
 * homeFile. createFullName returns a joined path that the caller releases with free, or null when
 * the variable is unset or empty. The two marker checks return 268 without a home, their own code
 * when their file is missing, and 0 once it exists; the directory helpers return 0 or -1.
 */
#include "core/foundation/HomeDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/support/TestHome.h"

namespace {

using testsupport::fileExists;
using testsupport::HomeTest;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;

// stat follows symbolic links, so a link to a directory also counts as one.
bool isDirectory(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(HomeDir, FullNameJoinsHomeAndNameVerbatim) {
    {
        // A null value unsets the variable for this scope only.
        ScopedEnv home("BRELMOX_HOME", nullptr);
        EXPECT_EQ(getConfPath(), nullptr);
        EXPECT_EQ(createFullName("utlprm.inf"), nullptr);
    }
    struct Case {
        const char *home;
        const char *expected;
    } cases[] = {
        {"/opt/x", "/opt/x/utlprm.inf"},
        {"/opt/x/", "/opt/x//utlprm.inf"},  // no slash is removed
    };
    for (const Case &c : cases) {
        ScopedEnv home("BRELMOX_HOME", c.home);
        char *full = createFullName("utlprm.inf");
        ASSERT_NE(full, nullptr) << c.home;
        EXPECT_STREQ(full, c.expected);
        // The joined path is heap memory owned by the caller, so each call must be paired with a
        // free.
        std::free(full);
    }
    // Set to the empty text the variable counts as unset: no path at all
    // rather than one at the filesystem root.
    ScopedEnv empty("BRELMOX_HOME", "");
    EXPECT_EQ(createFullName("utlprm.inf"), nullptr);
}

TEST(HomeDir, ConfPathFollowsTheEnvironmentAtEachCall) {
    ScopedEnv first("BRELMOX_HOME", "/first");
    EXPECT_STREQ(getConfPath(), "/first");
    // The inner value replaces the outer one, and getConfPath reads the variable again on each
    // call rather than keeping the first value.
    ScopedEnv second("BRELMOX_HOME", "/second");
    EXPECT_STREQ(getConfPath(), "/second");
}

TEST(MarkerCheck, WithoutHomeBothGive268) {
    ScopedEnv home("BRELMOX_HOME", nullptr);
    EXPECT_EQ(QV_EnvironmentCheck(), 268);
    EXPECT_EQ(QV_VelkorCheck(), 268);
}

class MarkerCheckTest : public HomeTest {};

TEST_F(MarkerCheckTest, EachCheckLooksOnlyForItsOwnFile) {
    // With the home set, each missing marker has its own code: 271 for org.txt and 275 for VELKOR.
    EXPECT_EQ(QV_EnvironmentCheck(), 271);
    EXPECT_EQ(QV_VelkorCheck(), 275);

    ASSERT_TRUE(writeFile(homeFile("org.txt"), ""));  // content is not read
    EXPECT_EQ(QV_EnvironmentCheck(), 0);
    EXPECT_EQ(QV_VelkorCheck(), 275);

    ASSERT_TRUE(writeFile(homeFile("VELKOR"), "anything"));
    EXPECT_EQ(QV_EnvironmentCheck(), 0);
    EXPECT_EQ(QV_VelkorCheck(), 0);

    // The name is exact: case matters.
    ASSERT_EQ(::unlink(homeFile("VELKOR").c_str()), 0);
    ASSERT_TRUE(writeFile(homeFile("velkor"), ""));
    EXPECT_EQ(QV_VelkorCheck(), 275);
}

TEST_F(MarkerCheckTest, MarkerThatIsAFifoDoesNotBlock) {
    // Passing shows the check returns without waiting for a writer to open the FIFO.
    ASSERT_EQ(::mkfifo(homeFile("org.txt").c_str(), 0600), 0);
    EXPECT_EQ(QV_EnvironmentCheck(), 0);
}

class DirectoryTest : public ::testing::Test {
  protected:
    TempDir dir_{"brelmox-dir"};
    std::string path(const std::string &name) const { return dir_.file(name); }
};

TEST_F(DirectoryTest, CheckCreatesAMissingDirectory) {
    std::string d = path("new");
    // A missing directory is made, and the check then succeeds.
    EXPECT_EQ(directoryCheck(d.c_str()), 0);
    EXPECT_TRUE(isDirectory(d));
    EXPECT_EQ(directoryCheck(d.c_str()), 0);  // an existing directory is fine
}

TEST_F(DirectoryTest, CheckRefusesWhatIsNotAUsableDirectory) {
    ASSERT_TRUE(writeFile(path("plain"), "x"));
    EXPECT_EQ(directoryCheck(path("plain").c_str()), -1);
    EXPECT_EQ(testsupport::readFile(path("plain")), "x");

    // Only one level is created.
    EXPECT_EQ(directoryCheck(path("a/b").c_str()), -1);
    EXPECT_FALSE(fileExists(path("a")));

    // The owner's read and write bits are looked at, whoever runs the check.
    ASSERT_EQ(::mkdir(path("readonly").c_str(), 0500), 0);
    // Read without write (0500) and write without read (0300) are both refused; both are set back
    // to 0700 afterwards.
    EXPECT_EQ(directoryCheck(path("readonly").c_str()), -1);
    ASSERT_EQ(::mkdir(path("writeonly").c_str(), 0300), 0);
    EXPECT_EQ(directoryCheck(path("writeonly").c_str()), -1);
    ::chmod(path("readonly").c_str(), 0700);
    ::chmod(path("writeonly").c_str(), 0700);

    EXPECT_EQ(directoryCheck(nullptr), -1);
}

TEST_F(DirectoryTest, ExistenceCheckAcceptsAnyKindOfFile) {
    ASSERT_TRUE(writeFile(path("plain"), ""));
    EXPECT_EQ(directoryExistenceCheck(path("plain").c_str()), 0);
    EXPECT_EQ(directoryExistenceCheck(dir_.path().c_str()), 0);
    EXPECT_EQ(directoryExistenceCheck(path("missing").c_str()), -1);
    EXPECT_EQ(directoryExistenceCheck(nullptr), -1);
    EXPECT_FALSE(fileExists(path("missing")));  // nothing is created
}

TEST(DirectoryGenerator, ReplacesTheLastTwoCharactersWithTheNumber) {
    struct Case {
        const char *name;
        int n;
        const char *expected;
    } cases[] = {
        {"micro01", 2, "micro02"},
        {"/home/x/micro_enc/disk00", 15, "/home/x/micro_enc/disk15"},
        {"ab", 7, "07"},
        {"folder99", 0, "folder00"},
        {"folder01", 100, "folder100"},  // three digits: the caller's buffer must allow it
    };
    for (const Case &c : cases) {
        char out[64];
        std::memset(out, 'X', sizeof out);
        EXPECT_EQ(directoryGenerator(c.name, c.n, out), 0) << c.name;
        // The last two characters give way to n written with at least two digits, so 2 becomes
        // "02" and 100 takes three digits.
        EXPECT_STREQ(out, c.expected);
    }
}

TEST(DirectoryGenerator, RefusesNamesShorterThanTwoCharacters) {
    char out[8];
    std::memset(out, 'X', sizeof out);
    EXPECT_EQ(directoryGenerator("a", 1, out), -1);
    EXPECT_EQ(directoryGenerator("", 1, out), -1);
    EXPECT_EQ(directoryGenerator(nullptr, 1, out), -1);
    EXPECT_EQ(directoryGenerator("ab", 1, nullptr), -1);
    EXPECT_EQ(out[0], 'X');  // nothing written
}

TEST_F(DirectoryTest, DeleteRemovesOnlyEmptyDirectoriesAndAlwaysGivesZero) {
    ASSERT_EQ(::mkdir(path("empty").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(path("full").c_str(), 0700), 0);
    ASSERT_TRUE(writeFile(path("full/f"), "keep"));

    // The return is 0 in every case below, so only the file system shows whether a directory was
    // removed.
    EXPECT_EQ(deleateDirectory(path("empty").c_str()), 0);
    EXPECT_FALSE(fileExists(path("empty")));
    EXPECT_EQ(deleateDirectory(path("full").c_str()), 0);
    EXPECT_EQ(testsupport::readFile(path("full/f")), "keep");
    EXPECT_EQ(deleateDirectory(path("missing").c_str()), 0);
    EXPECT_EQ(deleateDirectory(nullptr), 0);
}

}  // namespace
