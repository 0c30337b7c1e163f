// The simulated array of the end-to-end tests, on loopback addresses of its
// own (tests/support/Loopback.h): never name a 127.x address in a test.
//
// SimArray is the array itself, usable anywhere (a test without a fixture, a
// second array beside the fixture's, the simulator's own tests):
//
//   testsupport::SimArray a;
//   ASSERT_TRUE(a.startModel("QV600H", /*dual=*/false));
//   a->inject(0, arraysim::Fault::busy());          // the arraysim::Array
//   UnitParam p = a.record("Lab");                   // a record of its addresses
//
// SimArrayTest is the GoogleTest fixture around one: a temporary home with the
// registry files and the API log (RegistryHomeTest), a "lanconf.inf" with short
// pauses, and the array `sim_` with shorthands for what tests look at.
//
//   class RebootTest : public testsupport::SimArrayTest {};
//   TEST_F(RebootTest, X) {
//       startArray(QV_TYPE_QV600, true);
//       registerArray();                              // QV_UnitAdd "array1"
//       ... QV_UnitReboot("array1", nullptr) ...
//       EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x35, 0x3B}));
//   }
#ifndef BRELMOX_TESTS_SUPPORT_SIMARRAY_H
#define BRELMOX_TESTS_SUPPORT_SIMARRAY_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brelmox/unit.h"
#include "core/unit/Unit.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/support/Loopback.h"
#include "tests/support/RegistryHome.h"
#include "tests/support/UnitRecord.h"
#include "tests/support/VirtualClock.h"

namespace testsupport {

// The simulator's model name of a model generation (QV_TYPE_...).
const char *modelName(int qvType);

// The profile options of a model with a serial number ("": the model's own) and
// reboot times in seconds (-1: the model's own).
arraysim::ProfileOptions profileOf(const std::string &model, const std::string &serial = "",
                                   int rebootTime = -1, int maxRebootTime = -1);

class SimArray {
  public:
    SimArray() = default;
    ~SimArray();
    SimArray(const SimArray &) = delete;
    SimArray &operator=(const SimArray &) = delete;

    // Each start stops what this object ran before and starts a new array on
    // fresh addresses (two controllers when dual, else one). A failure is
    // reported to the running test and gives false.
    //
    // The pages of `pages` exactly as given: its `dual` is the configuration
    // the pages report, whatever the number of controllers.
    bool start(bool dual, const arraysim::ProfileOptions &pages);
    // The profile of a model (by name or model generation) whose pages report
    // the array's own configuration.
    bool startModel(const std::string &model, bool dual = true,
                    arraysim::ProfileOptions options = {});
    bool startModel(int qvType, bool dual = true, arraysim::ProfileOptions options = {});
    // No pages at all (the transport tests fill what they read).
    bool startBare(bool dual = true);
    void stop();

    // The time source of this array and of every later start (empty: the steady clock),
    // and the notice that it moved on (sim/ArraySim.h).
    void setTimeSource(arraysim::TimeSource now);
    void timeAdvanced();

    // True once an array was made (even if it did not start).
    explicit operator bool() const { return array_ != nullptr; }
    // The simulator (asked for before any start: an exception, which fails the test).
    arraysim::Array &array() const;
    arraysim::Array *operator->() const { return &array(); }
    arraysim::Array &operator*() const { return array(); }

    // Controller ctl's address; "" for controller 1 of a single array.
    const std::string &host(int ctl) const { return hosts_[ctl == 1 ? 1 : 0]; }
    bool dual() const { return !hosts_[1].empty(); }
    // Model generation of the profile (QV700 for a bare array).
    int qvType() const { return qvType_; }

    // A LAN record of the array: its model generation, its addresses (single
    // or dual as the array), device type none, alert on.
    UnitParam record(const std::string &name = "array1") const;
    // The unit made from that record (Unit::createUnit); not registered.
    std::unique_ptr<Unit> unit(const std::string &name = "array1") const;
    // Registers the record through QV_UnitAdd (the test fails unless it gives
    // 0) and forgets what the registration sent.
    void registerUnit(const std::string &name = "array1");

    // Records, each read once the array is idle.
    void clear();  // waits until idle and forgets every record
    std::vector<arraysim::Dialogue> dialogues(int ctl) const;
    // CDB byte 0 of every command controller ctl received, in order.
    std::vector<int> opcodes(int ctl) const;
    // The dialogues of ctl whose CDB starts with opcode.
    std::vector<arraysim::Dialogue> commands(int ctl, int opcode) const;
    // The MODE SENSE (6 or 10) dialogues of ctl that read the page.
    std::vector<arraysim::Dialogue> pageReads(int ctl, int page) const;

  private:
    bool launch(bool dual, const arraysim::ProfileOptions *pages);

    std::unique_ptr<arraysim::Array> array_;
    arraysim::TimeSource time_;
    std::string hosts_[2];
    int qvType_ = QV_TYPE_QV700;
};

// The short pauses of every end-to-end test's "lanconf.inf".
extern const char kFastLanConf[];

class SimArrayTest : public RegistryHomeTest {
  protected:
    // Writes "lanconf.inf" with kFastLanConf.
    SimArrayTest();
    ~SimArrayTest() override;

    // Rewrites "lanconf.inf": the short pauses, then the extra lines (a later
    // key wins). Units read it when they are made.
    void writeLanConf(const std::string &extra = "") const;

    // Start (or restart on fresh addresses) the test's array sim_. A profile
    // whose pages report the array's configuration: the model of the options
    // (QV700 by default), or of the name or model generation given.
    bool startArray(arraysim::ProfileOptions options = {}, bool dual = true);
    bool startArray(const std::string &model, bool dual = true,
                    arraysim::ProfileOptions options = {});
    bool startArray(int qvType, bool dual = true, arraysim::ProfileOptions options = {});
    // Pages exactly as given (a configuration other than the controllers').
    bool startArrayWithPages(bool dual, const arraysim::ProfileOptions &pages);
    bool startBareArray(bool dual = true);
    // Another array for the test (not started), kept until the test ends.
    SimArray &addArray();

    // Runs the rest of the test on a virtual clock (tests/support/VirtualClock.h):
    // the library's sleeps return at once, and the arrays of the test (sim_ and
    // those of addArray) follow its time. The system clocks come back when the
    // test ends.
    VirtualClock &useVirtualClock();

    const std::string &host0() const { return sim_.host(0); }
    const std::string &host1() const { return sim_.host(1); }
    UnitParam arrayRecord(const std::string &name = "array1") const { return sim_.record(name); }
    std::unique_ptr<Unit> arrayUnit(const std::string &name = "array1") const {
        return sim_.unit(name);
    }
    void registerArray(const std::string &name = "array1") { sim_.registerUnit(name); }

    void clear() { sim_.clear(); }
    std::vector<arraysim::Dialogue> dialogues(int ctl) const { return sim_.dialogues(ctl); }
    std::vector<int> opcodes(int ctl) const { return sim_.opcodes(ctl); }
    std::vector<arraysim::Dialogue> commands(int ctl, int opcode) const {
        return sim_.commands(ctl, opcode);
    }
    std::vector<arraysim::Dialogue> pageReads(int ctl, int page) const {
        return sim_.pageReads(ctl, page);
    }

    std::string svplog() const;

    SimArray sim_;

  private:
    std::vector<std::unique_ptr<SimArray>> more_;
    std::unique_ptr<VirtualClock> clock_;
};

}  // namespace testsupport

#endif
