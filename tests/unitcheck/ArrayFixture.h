// Fixture of the end-to-end unit-check tests: a simulated array with a model
// profile on its own loopback addresses (127.69.<net>.1 and .2), a "lanconf.inf"
// with short pauses in the test's home, and units made from registration records.
#ifndef BRELMOX_TESTS_UNITCHECK_ARRAYFIXTURE_H
#define BRELMOX_TESTS_UNITCHECK_ARRAYFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/TestHome.h"
#include "tests/unitcheck/UnitCheckSupport.h"

namespace unitcheck {

class ArrayTest : public testsupport::HomeTest {
  protected:
    // Starts an array (two controllers when dual) on net and fills its pages
    // from the profile; extra lines go into "lanconf.inf".
    void startArray(int net, bool dual, const arraysim::ProfileOptions &options,
                    const std::string &extra = "") {
        sim_.reset();
        testsupport::writeFile(
            homeFile("lanconf.inf"),
            "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n" + extra);
        host0_ = "127.69." + std::to_string(net) + ".1";
        host1_ = dual ? "127.69." + std::to_string(net) + ".2" : "";
        sim_.reset(new arraysim::Array(host0_, host1_));
        std::string err;
        ASSERT_TRUE(sim_->start(&err)) << err;
        ASSERT_TRUE(arraysim::applyProfile(*sim_, options, &err)) << err;
    }

    // A unit registered with the array's addresses (device type unknown, as
    // the registry gives it).
    std::unique_ptr<Unit> unitOnArray(int model, int device = 255) {
        return makeUnit(makeParam(model, host0_, host1_, -1, device));
    }

    std::vector<arraysim::Dialogue> dialogues(int ctl) {
        sim_->waitIdle();
        return sim_->dialogues(ctl);
    }

    // CDB byte 0 of every command controller ctl received, in order.
    std::vector<int> opcodes(int ctl) {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (!d.cdb.empty())
                out.push_back(d.cdb[0]);
        }
        return out;
    }

    std::string apiLog() { return testsupport::readFile(logDir() + "/apilog"); }

    std::string host0_;
    std::string host1_;
    std::unique_ptr<arraysim::Array> sim_;
};

}  // namespace unitcheck

#endif
