// Every API call reads the registry; a parse is reused only while the files are
// unchanged. These tests change the files in every way another process, a tool
// or a hand edit could, and check that the next read sees the change.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "brelmox/unit.h"
#include "tests/registry/RegistryFixture.h"

namespace registrytest {
namespace {

const char kOld[] = "Old1; ; LAN; QV700; DUAL; ON; 10.0.0.1; 10.0.0.2\n";
// The same length as kOld, so that only the content tells them apart.
const char kNew[] = "New1; ; LAN; QV700; DUAL; ON; 10.0.0.3; 10.0.0.4\n";
static_assert(sizeof kOld == sizeof kNew, "equal lengths");

// Sets both times of the file an hour back: a file changed long ago. Its
// status-change time is now, so its parse may be kept once that time has aged
// past the file clock's margin too (a tenth of a second is enough).
void age(const std::string &path) {
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Read system calls this process has made so far.
long long readCalls() {
    FILE *f = std::fopen("/proc/self/io", "r");
    if (f == nullptr)
        return -1;
    long long n = -1;
    char key[32];
    long long value = 0;
    while (std::fscanf(f, "%31s %lld", key, &value) == 2) {
        if (std::string(key) == "syscr:")
            n = value;
    }
    std::fclose(f);
    return n;
}

class RegistryReuseTest : public RegistryTest {
  protected:
    // Both registry files changed long ago (see age).
    void settle() {
        if (!testsupport::fileExists(addInfoFile()))
            writeAddInfo("");
        age(unitFile());
        age(addInfoFile());
        usleep(100 * 1000);
    }
    // True when a read of the registry read neither file (it used the kept parse).
    bool readWithoutFiles() {
        const long long a = readCalls();
        const long long b = readCalls();  // what measuring itself costs
        auto m = manager();
        const long long c = readCalls();
        return a >= 0 && m != nullptr && c - b == b - a;
    }
    std::string firstName() const {
        auto m = manager();
        if (!m || m->getUnitCount() < 1)
            return "";
        return m->getUnitParam(0)->unit_name;
    }
};

TEST_F(RegistryReuseTest, EveryKindOfChangeIsSeenByTheNextRead) {
    struct Change {
        const char *what;
        void (*apply)(const std::string &path);
    };
    const Change changes[] = {
        {"rewritten in place, same size",
         [](const std::string &path) { ASSERT_TRUE(testsupport::writeFile(path, kNew)); }},
        {"rewritten in place, same size, old times put back",
         [](const std::string &path) {
             struct stat before;
             ASSERT_EQ(stat(path.c_str(), &before), 0);
             ASSERT_TRUE(testsupport::writeFile(path, kNew));
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"replaced by a renamed file, old times put back",
         [](const std::string &path) {
             struct stat before;
             ASSERT_EQ(stat(path.c_str(), &before), 0);
             const std::string temp = path + ".new";
             ASSERT_TRUE(testsupport::writeFile(temp, kNew));
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, temp.c_str(), times, 0), 0);
             ASSERT_EQ(rename(temp.c_str(), path.c_str()), 0);
         }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        writeUnits(kOld);
        settle();
        EXPECT_EQ(firstName(), "Old1");
        EXPECT_TRUE(readWithoutFiles());
        EXPECT_EQ(firstName(), "Old1");
        c.apply(unitFile());
        usleep(100 * 1000);  // the changed file is no longer fresh either
        EXPECT_EQ(firstName(), "New1");
    }
}

TEST_F(RegistryReuseTest, FileChangedRightAfterItsReadIsReadAgain) {
    // Written, read and rewritten within one tick of the file clock: the times
    // may not change, so a file this fresh is never taken from a kept parse.
    for (int i = 0; i < 20; ++i) {
        writeUnits(kOld);
        ASSERT_EQ(firstName(), "Old1");
        writeUnits(kNew);
        ASSERT_EQ(firstName(), "New1");
    }
}

TEST_F(RegistryReuseTest, AddInformationChangesAreSeen) {
    writeUnits(kOld);
    writeAddInfo("Old1; QV700; QV700H; 100; 200; SN000001\n");
    settle();
    UnitParam2 rec;
    ASSERT_EQ(manager()->getUnitUpara2("Old1", &rec), 0);
    EXPECT_STREQ(rec.serial, "SN000001");
    EXPECT_TRUE(readWithoutFiles());
    ASSERT_TRUE(testsupport::writeFile(addInfoFile(), "Old1; QV700; QV700H; 100; 200; SN000002\n"));
    ASSERT_EQ(manager()->getUnitUpara2("Old1", &rec), 0);
    EXPECT_STREQ(rec.serial, "SN000002");
}

TEST_F(RegistryReuseTest, RegistrationByAnotherProcessIsSeen) {
    writeUnits(kOld);
    settle();
    EXPECT_EQ(firstName(), "Old1");
    EXPECT_TRUE(readWithoutFiles());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's own registry change, written the way every writer does.
        int rc = -1;
        UnitManager *m = UnitManager::createUnitManager(&rc);
        int code = m != nullptr && m->readConfigFile2() == 0 && m->remove("Old1") == 0 &&
                           m->outputUnitInfo2() == 0 && m->outputUnitInfo() == 0
                       ? 0
                       : 1;
        delete m;
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(manager()->getUnitCount(), 0);
}

TEST_F(RegistryReuseTest, ReadsOfAKeptParseGiveWholeIndependentTables) {
    // Two managers from one kept parse: a change to one never shows in the other
    // or in a later read.
    writeUnits(std::string(kOld) + "Grouped; g1; LAN; QV700; DUAL; ON; 10.0.0.5; 10.0.0.6\n");
    settle();
    manager();
    EXPECT_TRUE(readWithoutFiles());
    auto a = manager();
    auto b = manager();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->getUnitCount(), 2);
    EXPECT_STREQ(a->getUnitParam(0)->unit_name, "Grouped");  // registry order: groups first
    EXPECT_EQ(a->getGroupCount(), 1);
    EXPECT_EQ(a->remove("Grouped"), 0);
    EXPECT_EQ(a->getUnitCount(), 1);
    EXPECT_EQ(b->getUnitCount(), 2);
    EXPECT_EQ(b->getGroupCount(), 1);
    auto c = manager();
    EXPECT_EQ(c->getUnitCount(), 2);
    EXPECT_STREQ(c->getUnitParam(1)->unit_name, "Old1");
}

TEST_F(RegistryReuseTest, ASmallerMaximumStillCountsEveryRecord) {
    writeUnits(std::string(kOld) + "Second; ; LAN; QV700; DUAL; ON; 10.0.0.5; 10.0.0.6\n");
    settle();
    EXPECT_EQ(manager()->getUnitCount(), 2);
    EXPECT_TRUE(readWithoutFiles());
    EXPECT_EQ(readCode(1), 6);                // one record too many for a maximum of 1
}

}  // namespace
}  // namespace registrytest
