// Exhausted memory in one call of each area, end to end against a simulated
// array: the call is made once with its allocations counted, then with one
// allocation failing at each point of pointsOf (every allocation of a short
// call; the first three, a stride and the last two of a longer one), each
// point with the registry's memo trusted and with the registry read again
// (tests/support/RegistryMemo.h). Every point gives 0xFFFF and leaves nothing
// behind: no descriptor (a socket in any state counts; only the simulated
// array's own are left out, tests/support/OpenFiles.h), no change to the
// registry files, no file in the home directory that was not there before,
// and no memory (the sanitizer's leak check at the program's end; a check
// inside the test would see the simulated array's threads starting, memory
// held in flight).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/support/AllInfoArray.h"
#include "tests/support/NoMemory.h"
#include "tests/support/OpenFiles.h"
#include "tests/support/RegistryMemo.h"
#include "tests/wizard/WizardArray.h"

namespace {

using testsupport::FailNthAllocation;
using testsupport::RegistryAge;

// One call of an area.
struct Call {
    const char *area;
    // The call; 0 when memory suffices.
    std::function<int()> run;
    // Puts back what a successful run changed in the registry (none: empty).
    std::function<void()> undo;
};

// The allocation points walked in a call of total allocations, counted from
// 1 (the first allocation the call makes) to total (its last): every point of
// a call of up to kEveryPointUpTo allocations (a TEST UNIT READY makes a few
// dozen, each a step of its own); of a longer one the first three, about
// eight at a stride over the rest, and the last two (total - 1 and total).
constexpr long kEveryPointUpTo = 160;

std::vector<long> pointsOf(long total) {
    std::vector<long> points;
    if (total <= kEveryPointUpTo) {
        for (long n = 1; n <= total; ++n)
            points.push_back(n);
        return points;
    }
    points = {1, 2, 3};
    const long stride = (total - 5) / 8;
    for (long n = 3 + stride; n < total - 1; n += stride)
        points.push_back(n);
    points.push_back(total - 1);
    points.push_back(total);
    return points;
}

// The points of calls of several lengths: every allocation of a call of up
// to kEveryPointUpTo; of a longer one the first three, the stride and always
// the last two.
TEST(ExhaustedMemoryPointsTest, EveryPointOfAShortCallTheEndsOfALongOne) {
    const struct {
        long total;
        std::vector<long> points;
    } cases[] = {
        {1, {1}},
        {2, {1, 2}},
        {3, {1, 2, 3}},
        {6, {1, 2, 3, 4, 5, 6}},
        {161, {1, 2, 3, 22, 41, 60, 79, 98, 117, 136, 155, 160, 161}},
        {1000, {1, 2, 3, 127, 251, 375, 499, 623, 747, 871, 995, 999, 1000}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pointsOf(c.total), c.points) << c.total;
    }
    std::vector<long> every;
    for (long n = 1; n <= kEveryPointUpTo; ++n)
        every.push_back(n);
    EXPECT_EQ(pointsOf(kEveryPointUpTo), every);
}

class ExhaustedMemoryTest : public wizardtest::WizardArrayTest {
  protected:
    // Walks the points of the call in both registry modes.
    void walk(const Call &call) {
        SCOPED_TRACE(call.area);
        // The memo is filled by a call that only reads the registry when the
        // call itself writes it.
        const auto prime = [&] {
            if (call.undo) {
                UnitParam p;
                ASSERT_EQ(QV_GetUnitParam("array1", &p), 0);
            } else {
                ASSERT_EQ(call.run(), 0) << apilog();
            }
        };
        testsupport::walkInEachRegistryMode(
            home(), prime, call.run, [&](RegistryAge &age, long total) {
                if (call.undo)
                    call.undo();
                ASSERT_GT(total, 0);
                int rc = 0;
                for (long n : pointsOf(total)) {
                    SCOPED_TRACE("allocation " + std::to_string(n) + " of " +
                                 std::to_string(total));
                    ASSERT_NO_FATAL_FAILURE(age.prepare());
                    clear();  // the array idle, its records forgotten
                    const std::set<std::string> fds = testsupport::fdTargets();
                    const std::set<std::string> names = testsupport::listing(home());
                    const std::string unitsBefore = units();
                    const std::string addInfoBefore = addInfo();
                    {
                        FailNthAllocation fail(n);
                        rc = call.run();
                    }
                    EXPECT_EQ(rc, QV_ERR_NO_MEMORY);
                    clear();
                    const std::set<std::string> fdsAfter = testsupport::fdTargets();
                    EXPECT_EQ(fdsAfter, fds)
                        << "descriptors:" << testsupport::descriptorDifference(fdsAfter, fds);
                    EXPECT_EQ(testsupport::listing(home()), names);
                    EXPECT_EQ(units(), unitsBefore);
                    EXPECT_EQ(addInfo(), addInfoBefore);
                    if (rc == 0 && call.undo)
                        call.undo();
                }
            });
    }

    // array1 on an array of the model, registered, every page of the
    // all-information pass stored (zeroed) as in tests/allinfo; QV700
    // controllers frame with 32-bit lengths, as such an array does.
    void startOn(const std::string &model, const std::string &revision = "") {
        startModel(model, revision);
        if (model == "QV700") {
            arraysim::ControllerConfig cfg = sim_->config(0);
            cfg.functionFlags |= arraysim::kFnLongLengths;
            sim_->configure(-1, cfg);
            allinfoarray::storeZeroPages(sim_, model, 200000);
        } else if (model == "QV600") {
            allinfoarray::storeZeroPages(sim_, model, 30000, 600000);
        } else {
            allinfoarray::storeZeroPages(sim_, model);
        }
        forgetLog();
    }
};

// Registering: a second name for the array, and array1 changed to its own
// record; the TEST UNIT READY of one controller.
TEST_F(ExhaustedMemoryTest, Registration) {
    startOn("QV700");
    UnitParam second = arrayRecord("array2");
    UnitParam same = arrayRecord("array1");
    walk({"registration: QV_UnitAdd", [&] { return QV_UnitAdd(&second); },
          [&] { ASSERT_EQ(QV_UnitDelete("array2"), 0); }});
    walk({"registration: QV_UnitChange", [&] { return QV_UnitChange("array1", &same); }, [] {}});
    walk({"QV_TestUnitReady", [] { return QV_TestUnitReady("array1", 0); }, nullptr});
}

// The array's condition, and the format progress of a RE500 LU (TEST UNIT
// READY on the LU).
TEST_F(ExhaustedMemoryTest, StatusAndVolumes) {
    startOn("QV700");
    UnitCondition cond;
    walk({"status: QV_GetUnitCondition",
          [&] { return QV_GetUnitCondition("array1", nullptr, -1, &cond); }, nullptr});
    startOn("RE500");
    int percent = 0;
    walk({"volumes: QV_LogicalUnitFormatStatus",
          [&] { return QV_LogicalUnitFormatStatus("array1", 0, &percent); }, nullptr});
}

// Port options, and the snapshot pairs.
TEST_F(ExhaustedMemoryTest, HostAndCopy) {
    startOn("QV700");
    auto option = std::make_unique<PortOption>();
    walk({"host: QV_GetPortOption",
          [&] { return QV_GetPortOption("array1", nullptr, option.get()); }, nullptr});
    auto pairs = std::make_unique<PairInfo>();
    walk({"copy: QV_GetPairInformation",
          [&] { return QV_GetPairInformation("array1", nullptr, pairs.get()); }, nullptr});
}

// Counters: statistics and the performance configuration.
TEST_F(ExhaustedMemoryTest, StatisticsAndPerformance) {
    startOn("QV600");
    auto info = std::make_unique<StatisticalInformation>();
    walk({"statistics: QV_GetStatisticalInformation",
          [&] { return QV_GetStatisticalInformation("array1", nullptr, 0, info.get()); }, nullptr});
    unsigned long cfg = 0;
    walk({"performance: QV_GetPfmStatisCfg",
          [&] { return QV_GetPfmStatisCfg("array1", nullptr, &cfg); }, nullptr});
}

// The end of a microprogram replace of controller 1 on a QV600 whose
// revision has the reboot-wait procedure.
TEST_F(ExhaustedMemoryTest, Firmware) {
    startOn("QV600", "0633/F");
    walk({"firmware: QV_CompleteMicroReplace",
          [&] { return QV_CompleteMicroReplace("array1", nullptr, 1); }, nullptr});
}

// Files written from the array's settings: the online system parameters, the
// configuration list, the wizard's system-parameter list.
TEST_F(ExhaustedMemoryTest, SettingsFiles) {
    startOn("QV700");
    const std::string online = homeFile("online.txt");
    walk({"admin settings files: QV_OnlineParamExport",
          [&] { return QV_OnlineParamExport("array1", nullptr, online.c_str()); }, nullptr});
    const std::string config = homeFile("config.txt");
    walk({"configuration files: QV_ConfigExport",
          [&] { return QV_ConfigExport("array1", nullptr, config.c_str()); }, nullptr});
    startOn("QV600", "0677/A");
    putWizardPages(3);
    auto param = std::make_unique<WizardParam>();
    walk({"wizard: QV_GetWizardParam",
          [&] { return QV_GetWizardParam("array1", "0677/A", 0, param.get()); }, nullptr});
}

}  // namespace
