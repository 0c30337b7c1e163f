// Concurrent changes of the registry: threads of one process and several
// processes add and delete units at once and lose no record; a writer killed
// between its temporary file and the rename leaves the old registry readable.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/WholeFile.h"
#include "core/unit/RegistryLock.h"
#include "core/unit/UnitManager.h"
#include "tests/registry/RegistryFixture.h"
#include "tests/support/TestHome.h"

namespace {

using registrytest::record;
using registrytest::RegistryTest;

// One registration as the registry API does it: read both files under the
// lock, change, write "utlprm2.inf" and then "utlprm.inf".
int registerUnit(const std::string &name) {
    RegistryLock lock;
    lock.lock();
    int rc = 0;
    std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
    if (!m)
        return rc;
    if ((rc = m->readConfigFile2()) != 0)
        return rc;
    UnitParam p = record(name.c_str(), name.substr(0, 2).c_str());
    RebootInformation r = {330, 900};
    if ((rc = m->add(&p, &r)) != 0)
        return rc;
    if ((rc = m->outputUnitInfo2()) != 0)
        return rc;
    return m->outputUnitInfo();
}

int deleteUnit(const std::string &name) {
    RegistryLock lock;
    lock.lock();
    int rc = 0;
    std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
    if (!m)
        return rc;
    if ((rc = m->readConfigFile2()) != 0)
        return rc;
    if ((rc = m->remove(name.c_str())) != 0)
        return rc;
    m->remove2(name.c_str());
    if ((rc = m->outputUnitInfo()) != 0)
        return rc;
    return m->outputUnitInfo2();
}

// Adds count units named <prefix><i> and deletes every odd one; the first
// failure's code, or 0.
int addAndDelete(const std::string &prefix, int count) {
    for (int i = 0; i < count; ++i) {
        int rc = registerUnit(prefix + std::to_string(i));
        if (rc != 0)
            return rc;
        if (i % 2 == 1 && (rc = deleteUnit(prefix + std::to_string(i - 1))) != 0)
            return rc;
    }
    return 0;
}

// Names that must remain: every odd index of each prefix.
std::set<std::string> survivors(const std::vector<std::string> &prefixes, int count) {
    std::set<std::string> names;
    for (const std::string &p : prefixes) {
        for (int i = 1; i < count; i += 2)
            names.insert(p + std::to_string(i));
    }
    return names;
}

class RegistryConcurrencyTest : public RegistryTest {
  protected:
    // The registry as read now: names of "utlprm.inf", and each checked against
    // its add-information record.
    std::set<std::string> registered() {
        std::set<std::string> names;
        auto m = manager();
        if (!m)
            return names;
        for (int i = 0; i < m->getUnitCount(); ++i) {
            UnitParam p = *m->getUnitParam(i);
            names.insert(p.unit_name);
            m->joinAddInfo(&p);
            EXPECT_EQ(p.device_type, 1) << p.unit_name;
        }
        EXPECT_EQ(m->getAddInfoCount(), m->getUnitCount());
        return names;
    }
};

TEST_F(RegistryConcurrencyTest, ThreadsLoseNoRecord) {
    const int kThreads = 6, kUnits = 20;
    std::vector<std::string> prefixes;
    for (int t = 0; t < kThreads; ++t)
        prefixes.push_back("t" + std::to_string(t) + "u");
    std::vector<int> results(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { results[t] = addAndDelete(prefixes[t], kUnits); });
    for (std::thread &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(results[t], 0) << t;
    EXPECT_EQ(registered(), survivors(prefixes, kUnits));
}

TEST_F(RegistryConcurrencyTest, ProcessesLoseNoRecordAndNeverTearAFile) {
    const int kProcs = 4, kUnits = 16;
    std::vector<std::string> prefixes;
    for (int p = 0; p < kProcs; ++p)
        prefixes.push_back("p" + std::to_string(p) + "u");

    // Seed both files, then a reader that reads them without the lock while the
    // writers run: every read must find whole files.
    ASSERT_EQ(registerUnit("seed"), 0);
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        close(pipeFd[1]);
        int bad = 0;
        char c;
        for (int n = 0; n < 5000; ++n) {
            int rc = 0;
            std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
            if (!m || m->readConfigFile2() != 0 || m->getIndex("seed") < 0)
                ++bad;
            // Stop once the parent closes the pipe.
            struct timeval tv = {0, 0};
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(pipeFd[0], &fds);
            if (select(pipeFd[0] + 1, &fds, nullptr, nullptr, &tv) > 0 &&
                read(pipeFd[0], &c, 1) <= 0)
                break;
        }
        _exit(bad == 0 ? 0 : 1);
    }
    close(pipeFd[0]);

    std::vector<pid_t> writers;
    for (int p = 0; p < kProcs; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(addAndDelete(prefixes[p], kUnits) == 0 ? 0 : 1);
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    close(pipeFd[1]);
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a read met a torn file";

    std::set<std::string> expect = survivors(prefixes, kUnits);
    expect.insert("seed");
    EXPECT_EQ(registered(), expect);
}

TEST_F(RegistryConcurrencyTest, WriterKilledBeforeTheRenameLeavesTheOldRegistry) {
    ASSERT_EQ(registerUnit("Old"), 0);
    const std::string before = units();
    const std::string beforeAddInfo = addInfo();

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Holds the registry lock, prepares the new file and dies before the rename.
        RegistryLock lock;
        lock.lock();
        int rc = 0;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
        UnitParam p = record("New");
        if (!m || m->add(&p, nullptr) != 0)
            _exit(1);
        const std::string path = unitFile();
        WholeFile file(path.c_str(), kRegistryFileRules);
        if (file.prepare("New; ; LAN; QV700; DUAL; ON; a; b\nhalf a li") != 0)
            _exit(1);
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The old files are whole; the stray temporary file is there and ignored.
    EXPECT_EQ(units(), before);
    EXPECT_EQ(addInfo(), beforeAddInfo);
    const std::string stray = unitFile() + "." + std::to_string(pid) + ".tmp";
    EXPECT_TRUE(testsupport::fileExists(stray));
    EXPECT_EQ(registered(), std::set<std::string>{"Old"});

    // The dead writer's lock is gone: the next registration goes through.
    ASSERT_EQ(registerUnit("Next"), 0);
    EXPECT_EQ(registered(), (std::set<std::string>{"Old", "Next"}));
}

TEST_F(RegistryConcurrencyTest, LockFileBesideTheRegistry) {
    RegistryLock lock;
    EXPECT_FALSE(lock.isLocked());
    lock.lock();
    EXPECT_TRUE(lock.isLocked());
    EXPECT_TRUE(lock.holdsFileLock());
    EXPECT_TRUE(testsupport::fileExists(homeFile("utlprm.lock")));
    lock.unlock();
    EXPECT_FALSE(lock.isLocked());
    EXPECT_FALSE(lock.holdsFileLock());

    // Without a home directory only the thread lock is taken.
    testsupport::ScopedEnv noHome("BRELMOX_HOME", nullptr);
    lock.lock();
    EXPECT_TRUE(lock.isLocked());
    EXPECT_FALSE(lock.holdsFileLock());
}

}  // namespace
