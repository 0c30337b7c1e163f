// Shared pieces of the unit API tests: registration records, a home directory
// with the registry files, the API log without its date prefixes, and a
// simulated array on the test's own loopback addresses (127.70.<net>.1 / .2)
// with a "lanconf.inf" of short pauses.
#ifndef BRELMOX_TESTS_UNITAPI_UNITAPIFIXTURE_H
#define BRELMOX_TESTS_UNITAPI_UNITAPIFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/TestHome.h"

namespace unitapitest {

// A LAN record: dual when ctl1 is given, else single.
inline UnitParam record(const char *name, const std::string &ctl0, const std::string &ctl1 = "",
                        int qvType = QV_TYPE_QV700, const char *group = "") {
    UnitParam p;
    memset(&p, 0, sizeof p);
    snprintf(p.unit_name, sizeof p.unit_name, "%s", name);
    snprintf(p.group_name, sizeof p.group_name, "%s", group);
    p.connect_type = QV_CONNECT_LAN;
    p.qv_type = static_cast<char>(qvType);
    p.device_type = static_cast<char>(QV_DEVICE_NONE);
    p.unit_conf = ctl1.empty() ? 0 : 1;
    p.alert = 1;
    snprintf(p.ctl0, sizeof p.ctl0, "%s", ctl0.c_str());
    snprintf(p.ctl1, sizeof p.ctl1, "%s", ctl1.c_str());
    return p;
}

// "0x%08X" of the API-log word of a pointer argument.
inline std::string word(const void *p) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

class UnitApiTest : public testsupport::RegistryHomeTest {
  protected:
    ~UnitApiTest() override {
        if (sim_)
            sim_->stop();
    }

    // The API-log lines, each without its date prefix ("YYYY MM/DD Www
    // hh:mm:ss.mmm <TTTT> "); error lines have none.
    std::vector<std::string> apilogLines() const {
        static const std::regex date(
            R"(^\d{4} \d\d/\d\d \w{3} \d\d:\d\d:\d\d\.\d{3} <[0-9A-F]{4}> )");
        std::vector<std::string> out;
        std::istringstream in(apilog());
        std::string line;
        while (std::getline(in, line))
            out.push_back(std::regex_replace(line, date, ""));
        return out;
    }
    // The lines naming a function (entry and exit lines).
    std::vector<std::string> frameLines(const std::string &name) const {
        std::vector<std::string> out;
        for (const std::string &l : apilogLines()) {
            if (l.compare(0, name.size() + 2, " " + name + " ") == 0)
                out.push_back(l);
        }
        return out;
    }

    // Starts a simulated array of the profile on 127.70.<net>.1 (and .2 when
    // dual) and writes a "lanconf.inf" with short pauses.
    void startArray(int net, bool dual = true, arraysim::ProfileOptions options = {}) {
        ASSERT_TRUE(testsupport::writeFile(
            homeFile("lanconf.inf"),
            "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n"));
        host0_ = "127.70." + std::to_string(net) + ".1";
        host1_ = dual ? "127.70." + std::to_string(net) + ".2" : "";
        sim_.reset(new arraysim::Array(host0_, host1_));
        options.dual = dual;
        std::string err;
        ASSERT_TRUE(arraysim::applyProfile(*sim_, options, &err)) << err;
        ASSERT_TRUE(sim_->start(&err)) << err;
    }
    // A record of the simulated array.
    UnitParam arrayRecord(const char *name, int qvType = QV_TYPE_QV700) const {
        return record(name, host0_, host1_, qvType);
    }

    std::string host0_;
    std::string host1_;
    std::unique_ptr<arraysim::Array> sim_;
};

}  // namespace unitapitest

#endif
