// Registry add, change and delete with each file call failing in turn: every
// attempt returns a code, each registry file afterwards holds exactly its old
// or its new content, no temporary file stays behind and no descriptor leaks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/unit/RegistryLock.h"
#include "core/unit/UnitManager.h"
#include "tests/faults/FaultLoop.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// A dual-controller QV700 H record over LAN (its hosts are never contacted).
UnitParam record(const char *name, const char *group, const char *ctl0) {
    return testsupport::UnitRecord(name)
        .group(group)
        .hosts(ctl0, "10.0.0.2")
        .device(1)
        .serial("SN000001");
}

using Change = std::function<int(UnitManager &)>;

class RegistryFaultTest : public testsupport::HomeTest {
  protected:
    std::string units() const { return readFile(homeFile("utlprm.inf")); }
    std::string addInfo() const { return readFile(homeFile("utlprm2.inf")); }

    // One registry change as the API runs it: under the registry lock, both
    // files read, the change made, both files written. 0 or the first code.
    static int update(const Change &change) {
        RegistryLock lock;
        lock.lock();
        int rc = -1;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(&rc));
        if (!m) {
            return rc;
        }
        if ((rc = m->readConfigFile2()) != 0 || (rc = change(*m)) != 0 ||
            (rc = m->outputUnitInfo2()) != 0) {
            return rc;
        }
        return m->outputUnitInfo();
    }

    void runLoop(const Change &change) {
        // The old registry: two arrays, written by the library itself.
        writeFile(homeFile("utlprm.inf"), "");
        writeFile(homeFile("utlprm2.inf"), "");
        RebootInformation reboot = {330, 900};
        ASSERT_EQ(update([&](UnitManager &m) {
                      UnitParam a = record("A", "grp", "10.0.0.1");
                      UnitParam b = record("B", "", "10.0.1.1");
                      int r = m.add(&a, &reboot);
                      return r != 0 ? r : m.add(&b, &reboot);
                  }),
                  0);
        const std::string oldUnits = units();
        const std::string oldAdd = addInfo();
        // The new registry, made without faults.
        ASSERT_EQ(update(change), 0);
        const std::string newUnits = units();
        const std::string newAdd = addInfo();
        ASSERT_NE(oldUnits, newUnits);
        const std::set<std::string> files = faulttest::listing(home());

        int faults = faulttest::faultLoop(
            "*",
            [&] {
                writeFile(homeFile("utlprm.inf"), oldUnits);
                writeFile(homeFile("utlprm2.inf"), oldAdd);
            },
            [&] { return update(change); },
            [&](int rc, bool, const std::string &) {
                std::string u = units();
                std::string a = addInfo();
                EXPECT_TRUE(u == oldUnits || u == newUnits) << "utlprm.inf torn:\n" << u;
                EXPECT_TRUE(a == oldAdd || a == newAdd) << "utlprm2.inf torn:\n" << a;
                if (rc == 0) {
                    EXPECT_EQ(u, newUnits) << "success reported, change lost";
                    EXPECT_EQ(a, newAdd) << "success reported, change lost";
                }
                EXPECT_EQ(faulttest::listing(home()), files) << "files left behind";
            });
        EXPECT_GT(faults, 5);
    }
};

TEST_F(RegistryFaultTest, AddKeepsOldOrNewRegistry) {
    runLoop([](UnitManager &m) {
        UnitParam c = record("C", "grp", "10.0.2.1");
        RebootInformation reboot = {120, 900};
        return m.add(&c, &reboot);
    });
}

TEST_F(RegistryFaultTest, ChangeKeepsOldOrNewRegistry) {
    runLoop([](UnitManager &m) {
        UnitParam a = record("A2", "other", "10.0.3.1");
        RebootInformation reboot = {200, 800};
        return m.changeParameter("A", &a, &reboot);
    });
}

TEST_F(RegistryFaultTest, DeleteKeepsOldOrNewRegistry) {
    runLoop([](UnitManager &m) {
        int rc = m.remove("B");
        return rc != 0 ? rc : m.remove2("B");
    });
}

}  // namespace
