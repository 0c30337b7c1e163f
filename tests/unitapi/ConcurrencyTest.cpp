// Registrations through the API from several threads and processes at once,
// each checked on a simulated array: no record is lost, and of several
// registrations of one name exactly one succeeds.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/unitapi/UnitApiFixture.h"

namespace {

using unitapitest::UnitApiTest;
using unitapitest::UnitRecord;

// Adds count units <prefix><i> of the array at host0 / host1 and deletes every
// even one after its successor is added; the first failure's code, or 0.
int addAndDelete(const std::string &prefix, int count, const std::string &host0,
                 const std::string &host1) {
    for (int i = 0; i < count; ++i) {
        UnitParam p = UnitRecord(prefix + std::to_string(i)).hosts(host0, host1);
        int rc = QV_UnitAdd(&p);
        if (rc != 0)
            return rc;
        if (i % 2 == 1 && (rc = QV_UnitDelete((prefix + std::to_string(i - 1)).c_str())) != 0)
            return rc;
    }
    return 0;
}

class ConcurrencyTest : public UnitApiTest {
  protected:
    // The registered names, each checked for the array's device type and serial.
    std::set<std::string> registered() {
        std::set<std::string> names;
        int count = 0;
        EXPECT_EQ(QV_GetUnitCount(&count), 0);
        std::vector<UnitParam> list(static_cast<size_t>(count));
        if (count == 0)
            return names;
        EXPECT_EQ(QV_GetUnitParamTable(count, list.data()), 0);
        for (const UnitParam &p : list) {
            names.insert(p.unit_name);
            EXPECT_EQ(p.device_type, QV_DEVICE_H) << p.unit_name;
            EXPECT_STREQ(p.serial, "CONC0001") << p.unit_name;
        }
        return names;
    }

    static arraysim::ProfileOptions options() {
        arraysim::ProfileOptions o;
        o.model = "QV700H";
        o.serial = "CONC0001";
        return o;
    }
};

TEST_F(ConcurrencyTest, ThreadsAndProcessesLoseNoRecord) {
    const int kThreads = 3, kProcs = 2, kUnits = 6;

    // The writer processes are forked before the array's threads exist; they
    // start when the pipe closes and find the array's addresses in memory
    // shared with this process, written before the close.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const size_t kShared = 256;
    void *mem = mmap(nullptr, kShared, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    char *shared = static_cast<char *>(mem);
    std::vector<pid_t> procs;
    for (int n = 0; n < kProcs; ++n) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            char c;
            while (read(go[0], &c, 1) > 0) {
            }
            const std::string hosts(shared, strnlen(shared, kShared));
            const size_t blank = hosts.find(' ');
            if (blank == std::string::npos) {
                _exit(2);
            }
            const std::string prefix = "p" + std::to_string(n) + "u";
            const int rc =
                addAndDelete(prefix, kUnits, hosts.substr(0, blank), hosts.substr(blank + 1));
            _exit(rc == 0 ? 0 : 1);
        }
        procs.push_back(pid);
    }
    close(go[0]);
    startArray(options());
    snprintf(shared, kShared, "%s %s", host0().c_str(), host1().c_str());

    std::vector<int> results(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            results[t] = addAndDelete("t" + std::to_string(t) + "u", kUnits, host0(), host1());
        });
    close(go[1]);
    for (std::thread &th : threads)
        th.join();
    for (pid_t pid : procs) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    munmap(mem, kShared);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(results[t], 0) << t;

    std::set<std::string> expect;
    for (const std::string prefix : {"t0u", "t1u", "t2u", "p0u", "p1u"}) {
        for (int i = 1; i < kUnits; i += 2)
            expect.insert(prefix + std::to_string(i));
    }
    EXPECT_EQ(registered(), expect);
}

TEST_F(ConcurrencyTest, OneNameRegisteredOnce) {
    startArray(options());
    const int kThreads = 4;
    std::vector<int> results(kThreads, -1);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            UnitParam p = arrayRecord("Same");
            ready++;
            while (ready.load() < kThreads) {
            }
            results[t] = QV_UnitAdd(&p);
        });
    }
    for (std::thread &th : threads)
        th.join();
    int ok = 0, taken = 0;
    for (int rc : results) {
        ok += rc == 0;
        taken += rc == QV_ERR_ALREADY_REGISTERED;
    }
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(taken, kThreads - 1);
    EXPECT_EQ(registered(), std::set<std::string>{"Same"});
    EXPECT_EQ(addInfo(), "Same; QV700; QV700H; 330; 900; CONC0001\n");
}

}  // namespace
