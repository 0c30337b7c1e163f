// QV_GetAllInformation on simulated QV600, QV600H and QV700 arrays: the
// failing page, both controllers down, controller 1 of another array and
// the alert word of each model; the QV600 revision rule "x6x2" and the
// QV600H unified LUs; exhausted memory at points throughout the passes,
// a stride of them on each model freeing all it took.
#include <cstdint>
#include <string>

#include "brelmox/brelmox.h"
#include "tests/allinfo/AllInfoFixture.h"
#include "tests/support/NoMemory.h"
#include "tests/support/RegistryMemo.h"

namespace allinfotest {
namespace {

using arraysim::Bytes;
using testsupport::FailNthAllocation;
using testsupport::RegistryAge;

class AllInfoModelsTest : public AllInformationTest {
  protected:
    void startModel(const std::string &model, arraysim::ProfileOptions options = {},
                    bool dual = true) {
        QV_UnitDelete("array1");
        if (model == "QV700") {
            startQV700(options, dual);
        } else if (model == "QV600H") {
            // 3E/21 alone holds 32,776 bytes on QV600H.
            startRegistered(model, dual, options);
            allinfoarray::storeZeroPages(sim_, model, 65000, 600000);
            forgetLog();
        } else {
            startQV600(options, dual);
        }
    }

    // Walks the points of one all-information read in each registry mode.
    template <typename Walk>
    void inEachRegistryMode(ArrayAllInformation *all, Walk walk) {
        testsupport::walkInEachRegistryMode(
            home(), [&] { ASSERT_EQ(read(all), 0); }, [&] { return read(all); }, walk);
    }

    bool logged(const std::string &text) const {
        for (const std::string &line : newLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// Body offset of the serial number on page 33.
std::size_t serialAt(const std::string &model) {
    return model == "QV700" ? 32 : 96;
}

TEST_F(AllInfoModelsTest, FailuresEndOrShapeTheCall) {
    for (const char *model : {"QV600", "QV700"}) {
        SCOPED_TRACE(model);
        // A page failing on controller 0: its code, controller 1 not read.
        startModel(model);
        sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forPage(0x3E, 0x08));
        auto all = record();
        EXPECT_EQ(read(all.get()), QV_CHECK_CONDITION(0x05, 0x24, 0x00));
        EXPECT_EQ(readsOf(1, 0x3B), 0);
        EXPECT_EQ(all->last_lu, -1);

        // Both controllers down.
        startModel(model);
        sim_->setOffline(0, true);
        sim_->setOffline(1, true);
        EXPECT_EQ(read(all.get()), 0x60000);

        // Controller 1 reports another serial number.
        arraysim::ProfileOptions o;
        o.page33Fields.push_back(
            {serialAt(model), Bytes{'9', '9', '9', '9', '9', '9', '9', '9'}, 1});
        startModel(model, o);
        EXPECT_EQ(read(all.get()), 5);
        EXPECT_TRUE(logged("Serial Number mismatch. ctl0 = "));
        EXPECT_TRUE(logged(", ctl1 = 99999999"));
        EXPECT_EQ(readsOf(0, 0x3E, 0x08), 0) << "no pass after the refusal";

        // Controller 1 unreachable after registration: logged, the call goes
        // on with controller 0.
        startModel(model);
        sim_->setOffline(1, true);
        ASSERT_EQ(read(all.get()), 0);
        EXPECT_EQ(all->ctrl_condition[0], 0);
        EXPECT_EQ(all->ctrl_condition[1], 1);
        EXPECT_EQ(readsOf(0, 0x3E, 0x08), 1);
    }
}

// The alert word: a bit for each page-39 accessor that returns 1, in the
// model's table (AC and warning 1 never on QV700; SFP and NNC only there).
TEST_F(AllInfoModelsTest, AlertWordOfEachModel) {
    struct Case {
        const char *model;
        int alert;
    };
    const Case cases[] = {
        {"QV600", QV_ALERT_FAN | QV_ALERT_CTL | QV_ALERT_AC | QV_ALERT_LOOP | QV_ALERT_SPARE_DRIVE},
        {"QV700", QV_ALERT_FAN | QV_ALERT_CTL | QV_ALERT_LOOP | QV_ALERT_SPARE_DRIVE |
                      QV_ALERT_SFP | QV_ALERT_NNC},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        arraysim::ProfileOptions o;
        o.alerts = arraysim::kAlertFan | arraysim::kAlertCTL | arraysim::kAlertAC |
                   arraysim::kAlertWarning1 | arraysim::kAlertLoop | arraysim::kAlertSpareDrive |
                   arraysim::kAlertSFP | arraysim::kAlertNNC;
        startModel(c.model, o);
        auto all = record();
        ASSERT_EQ(read(all.get()), 0);
        EXPECT_EQ(all->alert[0], c.alert);
        EXPECT_EQ(all->alert[1], c.alert);
    }
}

// Below "x6x2" the QV600 pass reads neither the online parameters nor the
// tuning pages, and their fields stay zero; from "x6x2" on it reads them.
TEST_F(AllInfoModelsTest, QV600BelowX6X2LeavesTheTuningFields) {
    for (const char *revision : {"0651/M", "065C/M"}) {
        SCOPED_TRACE(revision);
        const bool later = std::string(revision) == "065C/M";
        arraysim::ProfileOptions o;
        o.revision = {{revision, revision}};
        startModel("QV600", o);
        auto all = record();
        ASSERT_EQ(read(all.get()), 0);
        EXPECT_EQ(readsOf(0, 0x3E, 0x39) > 0, later);
        EXPECT_EQ(readsOf(0, 0x3E, 0x3A) > 0, later);
        EXPECT_EQ(readsOf(0, 0x3E, 0x3B) > 0, later);
        if (!later) {
            EXPECT_TRUE(zero(all->on_sysparam));
            EXPECT_TRUE(zero(all->port_num));
            EXPECT_TRUE(zero(all->on_tuning));
            EXPECT_TRUE(zero(all->tuning));
        }
    }
}

// QV600H: the unified LUs in their chained form from 3E/84 (LU 0 a parent),
// as QV_IntegrationLUInfo2 reads them; the first form stays zero.
TEST_F(AllInfoModelsTest, QV600HFillsTheChainedUnifiedLus) {
    QV_UnitDelete("array1");
    startRegistered("QV600H", true, {});
    Bytes body = testsupport::vendorBody(0x84, 600000, {{16, Bytes{1, 0}}});
    body = testsupport::patched(
        body, {{4, testsupport::be(static_cast<std::uint32_t>(body.size() - 8), 4)}});
    sim_->setPage(0, 0x3E, 0x84, arraysim::modeReply10(body));
    allinfoarray::storeZeroPages(sim_, "QV600H", 65000, 600000);
    forgetLog();
    auto all = record();
    ASSERT_EQ(read(all.get()), 0);
    EXPECT_GE(readsOf(0, 0x3E, 0x84), 1);
    EXPECT_EQ(readsOf(0, 0x3E, 0x82), 0);
    EXPECT_EQ(all->integration_lu2.unite_info[0].unite_info, QV_UNITE_PARENT);
    auto own = std::unique_ptr<IntegrationLUInfo2>(new IntegrationLUInfo2);
    std::memset(own.get(), 0x5A, sizeof *own);
    ASSERT_EQ(QV_IntegrationLUInfo2("array1", nullptr, own.get()), 0);
    EXPECT_TRUE(same(all->integration_lu2, *own));
    EXPECT_TRUE(zero(all->integration_lu));
}

// Exhausted memory at points spread over the whole call, from its first
// three allocations to its last three (total - 2, total - 1 and total, counted
// from 1): 0xFFFF, no exit line, and (under the sanitizer) nothing leaked.
// Each point is met with the registry's memo trusted and with the registry
// read again (as right after a write), the count taken the same way.
TEST_F(AllInfoModelsTest, ExhaustedMemoryIsNoMemoryWithoutExitLine) {
    for (const char *model : {"QV600", "QV700"}) {
        SCOPED_TRACE(model);
        startModel(model);
        auto all = record();
        inEachRegistryMode(all.get(), [&](RegistryAge &age, long total) {
            ASSERT_GT(total, 10);
            for (long n : {1L, 2L, 3L, total / 8, total / 4, total / 2, total * 3 / 4, total - 2,
                           total - 1, total}) {
                SCOPED_TRACE(n);
                ASSERT_NO_FATAL_FAILURE(age.prepare());
                int rc;
                forgetLog();
                {
                    FailNthAllocation fail(n);
                    rc = read(all.get());
                }
                EXPECT_EQ(rc, QV_ERR_NO_MEMORY);
                for (const std::string &line : newLogLines()) {
                    EXPECT_EQ(line.find("QV_GetAllInformation      Exit"), std::string::npos)
                        << line;
                }
            }
        });
    }
}

// Allocation points at a stride through the whole call, on each model, each
// model starting at its own offset so that the points fall at different
// places of the exchanges (start request, CDB, data pieces, status, the page
// buffers), with the registry's memo trusted and with the registry read
// again: 0xFFFF each time and, under the sanitizer, no frame, buffer,
// operation or unit manager left behind. A sweep of every point holds the
// same; the stride keeps the run short.
TEST_F(AllInfoModelsTest, StrideOfFailedAllocationsLeaksNothing) {
    const struct {
        const char *model;
        long first;
    } cases[] = {{"QV600", 4}, {"QV700", 7}, {"QV600H", 11}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        startModel(c.model);
        auto all = record();
        inEachRegistryMode(all.get(), [&](RegistryAge &age, long total) {
            ASSERT_GT(total, 100);
            const long stride = total / 12;
            for (long n = c.first; n < total - 2; n += stride) {
                SCOPED_TRACE(n);
                ASSERT_NO_FATAL_FAILURE(age.prepare());
                int rc;
                {
                    FailNthAllocation fail(n);
                    rc = read(all.get());
                }
                EXPECT_EQ(rc, QV_ERR_NO_MEMORY);
            }
        });
    }
}

}  // namespace
}  // namespace allinfotest
