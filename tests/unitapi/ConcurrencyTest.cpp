// Registrations through the API from several threads and processes at once,
// each checked on a simulated array: no record is lost, and of several
// registrations of one name exactly one succeeds.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/unitapi/UnitApiFixture.h"

namespace {

using unitapitest::record;
using unitapitest::UnitApiTest;

const char kHost0[] = "127.70.30.1";
const char kHost1[] = "127.70.30.2";

// Adds count units <prefix><i> and deletes every even one after its successor
// is added; the first failure's code, or 0.
int addAndDelete(const std::string &prefix, int count) {
    for (int i = 0; i < count; ++i) {
        UnitParam p = record((prefix + std::to_string(i)).c_str(), kHost0, kHost1);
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
    // start when the pipe closes.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> procs;
    for (int n = 0; n < kProcs; ++n) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            char c;
            while (read(go[0], &c, 1) > 0) {
            }
            _exit(addAndDelete("p" + std::to_string(n) + "u", kUnits) == 0 ? 0 : 1);
        }
        procs.push_back(pid);
    }
    close(go[0]);
    startArray(30, true, options());
    ASSERT_EQ(host0_, kHost0);

    std::vector<int> results(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t] { results[t] = addAndDelete("t" + std::to_string(t) + "u", kUnits); });
    close(go[1]);
    for (std::thread &th : threads)
        th.join();
    for (pid_t pid : procs) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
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
    startArray(31, true, options());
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
