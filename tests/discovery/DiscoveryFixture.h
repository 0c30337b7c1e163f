// Shared pieces of the discovery tests: a home directory with a "lanconf.inf"
// of short pauses, simulated arrays on the test's own loopback addresses
// (127.71.<net>.1 / .2), the API log and "svplog", and the records to ask with.
// Test cases run in parallel processes, so each one has nets of its own:
// DiscoverTest 1-99, RegisterByIPTest 100-199, TestUnitReadyTest 200-254.
#ifndef BRELMOX_TESTS_DISCOVERY_DISCOVERYFIXTURE_H
#define BRELMOX_TESTS_DISCOVERY_DISCOVERYFIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/TestHome.h"

namespace discoverytest {

inline DiscoverEntry lanEntry(const std::string &address) {
    DiscoverEntry e;
    memset(&e, 0, sizeof e);
    e.connect_type = QV_CONNECT_LAN;
    snprintf(e.ip_dev, sizeof e.ip_dev, "%s", address.c_str());
    return e;
}

// A LAN record of a name and addresses; the model fields hold what the array
// must replace.
inline UnitParam addressRecord(const char *name, const std::string &ctl0, const std::string &ctl1) {
    UnitParam p;
    memset(&p, 0, sizeof p);
    snprintf(p.unit_name, sizeof p.unit_name, "%s", name);
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = QV_TYPE_VU350;
    p.device_type = 9;
    p.unit_conf = 0;
    p.alert = 1;
    snprintf(p.ctl0, sizeof p.ctl0, "%s", ctl0.c_str());
    snprintf(p.ctl1, sizeof p.ctl1, "%s", ctl1.c_str());
    snprintf(p.serial, sizeof p.serial, "given");
    return p;
}

// The dialogues of controller ctl whose CDB starts with opcode (page 33 for MODE SENSE).
inline std::vector<arraysim::Dialogue> dialoguesOf(arraysim::Array &sim, int ctl, int opcode) {
    sim.waitIdle();
    std::vector<arraysim::Dialogue> out;
    for (const arraysim::Dialogue &d : sim.dialogues(ctl)) {
        if (d.cdb.empty() || d.cdb[0] != opcode)
            continue;
        if (opcode == 0x5A && (d.cdb.size() < 3 || (d.cdb[2] & 0x3F) != 0x33))
            continue;
        out.push_back(d);
    }
    return out;
}

class DiscoveryTest : public testsupport::HomeTest {
  protected:
    DiscoveryTest() {
        EXPECT_TRUE(testsupport::writeFile(
            homeFile("lanconf.inf"),
            "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\nRetryCount=2\n"));
    }

    static std::string address(int net, int ctl) {
        return "127.71." + std::to_string(net) + "." + std::to_string(ctl + 1);
    }

    // Starts a simulated array of the profile on 127.71.<net>.1 (and .2 when dual).
    arraysim::Array &startArray(int net, bool dual, arraysim::ProfileOptions options) {
        sims_.emplace_back(new arraysim::Array(address(net, 0), dual ? address(net, 1) : ""));
        arraysim::Array &sim = *sims_.back();
        options.dual = dual;
        std::string err;
        EXPECT_TRUE(arraysim::applyProfile(sim, options, &err)) << err;
        EXPECT_TRUE(sim.start(&err)) << err;
        return sim;
    }

    static arraysim::ProfileOptions model(const char *name, const char *serial = "") {
        arraysim::ProfileOptions o;
        o.model = name;
        o.serial = serial;
        return o;
    }

    std::string apilog() const { return testsupport::readFile(logDir() + "/apilog"); }
    std::string svplog() const { return testsupport::readFile(logDir() + "/svplog"); }
    bool logged(const std::string &text) const { return apilog().find(text) != std::string::npos; }
    static size_t count(const std::string &text, const std::string &what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::string units() const { return testsupport::readFile(homeFile("utlprm.inf")); }
    std::string addInfo() const { return testsupport::readFile(homeFile("utlprm2.inf")); }
    void writeUnits(const std::string &text) const {
        ASSERT_TRUE(testsupport::writeFile(homeFile("utlprm.inf"), text));
    }

    std::vector<std::unique_ptr<arraysim::Array>> sims_;
};

}  // namespace discoverytest

#endif
