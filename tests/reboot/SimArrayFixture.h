// Fixture of the reboot and raw-page tests: a simulated array with a model
// profile on the test's own loopback addresses (127.72.<net>.1 / .2), a
// "lanconf.inf" with short pauses, registration through QV_UnitAdd and units
// made from the same record for the internal classes.
#ifndef BRELMOX_TESTS_REBOOT_SIMARRAYFIXTURE_H
#define BRELMOX_TESTS_REBOOT_SIMARRAYFIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/TestHome.h"

namespace simarray {

inline const char *modelName(int qvType) {
    switch (qvType) {
        case QV_TYPE_RE500:
            return "RE500";
        case QV_TYPE_QV600:
            return "QV600";
        default:
            return "QV700";
    }
}

class SimArrayTest : public testsupport::HomeTest {
  protected:
    ~SimArrayTest() override {
        if (sim_)
            sim_->stop();
    }

    // Starts the array of the model on 127.72.<net>.1 (and .2 when dual) with
    // the options' page 33 and writes "lanconf.inf".
    void startArray(int net, int qvType, bool dual, arraysim::ProfileOptions options = {}) {
        ASSERT_TRUE(testsupport::writeFile(
            homeFile("lanconf.inf"),
            "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n"));
        qvType_ = qvType;
        // The last byte comes from the process id, so that tests of one
        // fixture sharing a net do not collide when run in parallel.
        const int low = 1 + 2 * static_cast<int>(getpid() % 120);
        const std::string net3 = "127.72." + std::to_string(net) + ".";
        host0_ = net3 + std::to_string(low);
        host1_ = dual ? net3 + std::to_string(low + 1) : "";
        sim_.reset(new arraysim::Array(host0_, host1_));
        options.model = modelName(qvType);
        options.dual = dual;
        std::string err;
        ASSERT_TRUE(arraysim::applyProfile(*sim_, options, &err)) << err;
        ASSERT_TRUE(sim_->start(&err)) << err;
    }

    UnitParam record(const char *name = "array1") const {
        UnitParam p;
        std::memset(&p, 0, sizeof p);
        std::snprintf(p.unit_name, sizeof p.unit_name, "%s", name);
        p.connect_type = QV_CONNECT_LAN;
        p.qv_type = static_cast<char>(qvType_);
        p.device_type = static_cast<char>(QV_DEVICE_NONE);
        p.unit_conf = host1_.empty() ? 0 : 1;
        p.alert = 0;
        std::snprintf(p.ctl0, sizeof p.ctl0, "%s", host0_.c_str());
        std::snprintf(p.ctl1, sizeof p.ctl1, "%s", host1_.c_str());
        return p;
    }

    // Registers the array as "array1" and forgets what the registration sent.
    void registerArray() {
        UnitParam p = record();
        ASSERT_EQ(QV_UnitAdd(&p), 0);
        clear();
    }

    // A unit made from the record (not registered), as an API function has it.
    std::unique_ptr<Unit> makeUnit() const {
        UnitParam p = record();
        int rc = -1;
        std::unique_ptr<Unit> unit(Unit::createUnit(&p, &rc));
        EXPECT_EQ(rc, 0);
        return unit;
    }

    void clear() {
        sim_->waitIdle();
        sim_->clearRecords();
    }

    std::vector<arraysim::Dialogue> dialogues(int ctl) const {
        sim_->waitIdle();
        return sim_->dialogues(ctl);
    }

    // CDB byte 0 of every command controller ctl received, in order.
    std::vector<int> opcodes(int ctl) const {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (!d.cdb.empty())
                out.push_back(d.cdb[0]);
        }
        return out;
    }

    // The dialogues of ctl whose CDB starts with opcode.
    std::vector<arraysim::Dialogue> commands(int ctl, int opcode) const {
        std::vector<arraysim::Dialogue> out;
        for (const arraysim::Dialogue &d : dialogues(ctl)) {
            if (!d.cdb.empty() && d.cdb[0] == opcode)
                out.push_back(d);
        }
        return out;
    }

    std::string apilog() const { return testsupport::readFile(logDir() + "/apilog"); }
    bool logged(const std::string &text) const { return apilog().find(text) != std::string::npos; }

    int qvType_ = QV_TYPE_QV700;
    std::string host0_;
    std::string host1_;
    std::unique_ptr<arraysim::Array> sim_;
};

}  // namespace simarray

#endif
