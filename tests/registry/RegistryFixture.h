// Shared pieces of the registry tests: a home directory with the two registry
// files, records to register, and the API log to look for messages in.
#ifndef BRELMOX_TESTS_REGISTRY_REGISTRYFIXTURE_H
#define BRELMOX_TESTS_REGISTRY_REGISTRYFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/unit/UnitManager.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/TestHome.h"
#include "tests/support/UnitRecord.h"

namespace registrytest {

// A valid dual-controller QV700 H record over LAN (its hosts are never contacted).
inline UnitParam record(const char *name, const char *group = "") {
    return testsupport::UnitRecord(name)
        .group(group)
        .hosts("10.0.0.1", "10.0.0.2")
        .device(1)
        .serial("SN000001");
}

class RegistryTest : public testsupport::RegistryHomeTest {
  protected:
    // A manager read from the files; the test fails when the read does.
    std::unique_ptr<UnitManager> manager(int max = UnitManager::kMaxUnits) const {
        int rc = -1;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(max, &rc));
        EXPECT_EQ(rc, 0);
        EXPECT_NE(m, nullptr);
        if (m) {
            EXPECT_EQ(m->readConfigFile2(), 0);
        }
        return m;
    }
    int readCode(int max = UnitManager::kMaxUnits) const {
        int rc = -1;
        std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(max, &rc));
        EXPECT_EQ(m == nullptr, rc != 0);
        return rc;
    }
};

}  // namespace registrytest

#endif
