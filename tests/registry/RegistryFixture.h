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

namespace registrytest {

// A valid dual-controller QV700 record over LAN.
inline UnitParam record(const char *name, const char *group = "") {
    UnitParam p;
    memset(&p, 0, sizeof p);
    strncpy(p.unit_name, name, sizeof p.unit_name - 1);
    strncpy(p.group_name, group, sizeof p.group_name - 1);
    p.connect_type = 17;
    p.qv_type = 4;
    p.device_type = 1;
    p.unit_conf = 1;
    p.alert = 1;
    strcpy(p.ctl0, "10.0.0.1");
    strcpy(p.ctl1, "10.0.0.2");
    strcpy(p.serial, "SN000001");
    return p;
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
