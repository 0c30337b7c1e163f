// QV_GetPinInfo2 and QV_GetIntegrationPinInfo end to end against the
// simulated array of every model: the pinned-data page per model and mode,
// the older RE500 layout, the unified-LU sums of each unified-LU page, the
// page errors that are let through and the session block.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "tests/status/PinPages.h"
#include "tests/unitapi/UnitApiFixture.h"

namespace {

using pintest::Bytes;
using pintest::Lu;

constexpr int kAll = QV_PIN_LU_COUNT;
const int kGarbage = 0x55555555;

struct Model {
    const char *name;
    const char *revision;  // nullptr: the model's own
    int luCount;
    int pinSubpage;
    int pinEntries;
};

const Model kModels[] = {
    {"RE500", nullptr, 64, 0x17, 64},     {"RE500", "355M/A", 128, 0x30, 128},
    {"QV600", nullptr, 512, 0x17, 512},   {"QV600H", nullptr, 2048, 0x17, 2048},
    {"QV700", nullptr, 2048, 0x17, 2048}, {"QV700H", nullptr, 4096, 0x17, 4096},
    {"QV700S", nullptr, 512, 0x17, 512},  {"QV700XS", nullptr, 512, 0x17, 512},
};

std::string label(const Model &m) {
    return std::string(m.name) + (m.revision != nullptr ? std::string(" ") + m.revision : "");
}

class PinInfoTest : public unitapitest::UnitApiTest {
  protected:
    // A single-controller array of the model, registered as "array1".
    void start(const char *model, const char *revision = nullptr,
               arraysim::ProfileOptions options = {}) {
        writeLanConf("SplitLength(Sense)=32768\nBatchTransMode(ModeSelSns)=0\n");
        options.model = model;
        if (revision != nullptr)
            options.revision = {revision, revision};
        ASSERT_TRUE(startArray(options, false));
        if (sim_.qvType() == QV_TYPE_QV700)
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        QV_UnitDelete("array1");  // the array of the table's previous row
        registerArray();
    }
    void start(const Model &m) { start(m.name, m.revision); }
    void store(int subpage, const Bytes &body) {
        sim_->setPage(0, 0x3E, static_cast<std::uint8_t>(subpage), arraysim::modeReply10(body));
    }
    // The subpages of page 3E the array was asked for, in order (the split
    // pieces of one long page count once).
    std::vector<int> subpagesRead() {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0x5A || d.cdb[0] == 0xE1) &&
                (d.cdb[2] & 0x3F) == 0x3E && (out.empty() || out.back() != d.cdb[3]))
                out.push_back(d.cdb[3]);
        }
        return out;
    }
};

// Every entry of table against the expected values (0 where none is named).
void expectTable(const int *table, const std::map<int, int> &expect, const char *what) {
    int wrong = 0;
    for (int i = 0; i < kAll && wrong < 5; ++i) {
        auto it = expect.find(i);
        const int want = it == expect.end() ? 0 : it->second;
        if (table[i] != want) {
            ADD_FAILURE() << what << "[" << i << "] = " << table[i] << ", expected " << want;
            ++wrong;
        }
    }
}

// The counts of defined LUs, every other entry 0, on the page of each model
// and mode; an LU's count is a signed 32-bit value.
TEST_F(PinInfoTest, CountsOfDefinedLusPerModel) {
    for (const Model &m : kModels) {
        SCOPED_TRACE(label(m));
        start(m);
        const int last = m.luCount - 1;
        store(m.pinSubpage,
              pintest::pinPage(
                  m.pinSubpage, m.pinEntries,
                  {{0, 1, 7}, {1, 0, 99}, {5, 2, 0x12345678}, {6, 3, 0xFFFFFFFF}, {last, 1, 3}}));
        clear();
        std::vector<int> counts(kAll, kGarbage);
        ASSERT_EQ(QV_GetPinInfo2("array1", nullptr, counts.data()), 0) << apilog();
        expectTable(counts.data(), {{0, 7}, {5, 0x12345678}, {6, -1}, {last, 3}}, "counts");
        // Page 33 to pick the controller, then the one pinned-data page.
        EXPECT_EQ(subpagesRead(), std::vector<int>{m.pinSubpage});
    }
}

// An LU count above the page's entries: the LUs beyond them are not defined.
TEST_F(PinInfoTest, LusBeyondThePageAreNotDefined) {
    arraysim::ProfileOptions options;
    options.page33Fields.push_back({224, {0x10, 0x00}});  // 4,096 LUs on a QV700 base model
    start("QV700", nullptr, options);
    store(0x17, pintest::pinPage(0x17, 2048, {{2047, 1, 9}}));
    std::vector<int> counts(kAll, kGarbage);
    ASSERT_EQ(QV_GetPinInfo2("array1", nullptr, counts.data()), 0);
    expectTable(counts.data(), {{2047, 9}}, "counts");

    PINInformation info;
    ASSERT_EQ(QV_GetIntegrationPinInfo("array1", nullptr, &info), 0);
    expectTable(info.single_lu, {{2047, 9}}, "single_lu");
}

// RE500 before "0509": a number of entries and that many counts from LU 0,
// without a status test, bounded by the LU count and the page.
TEST_F(PinInfoTest, OlderLayoutBefore0509) {
    struct Case {
        const char *revision;
        int subpage;
        std::size_t size;  // the page size of that revision
        int n;
        int luCount;
    };
    const Case cases[] = {
        {"0508/A", 0x17, 272, 5, 64},
        {"0508/A", 0x17, 272, 200, 64},    // 64 counts fit the page and the LU count
        {"3508/A", 0x30, 1040, 200, 128},  // 128-LU mode: bounded by the LU count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.revision) + " n=" + std::to_string(c.n));
        start("RE500", c.revision);
        std::vector<std::uint32_t> values;
        std::map<int, int> expect;
        for (int i = 0; i < 256 && 16 + 4 * static_cast<std::size_t>(i) + 4 <= c.size; ++i) {
            values.push_back(static_cast<std::uint32_t>(0x100 + i));
            if (i < c.n && i < c.luCount)
                expect[i] = 0x100 + i;
        }
        store(c.subpage, pintest::olderPinPage(c.subpage, c.size, c.n, values));
        // A unified LU on the unified-LU page is not summed on these revisions.
        store(c.subpage == 0x17 ? 0x23 : 0x32,
              c.subpage == 0x17 ? pintest::listPage(0x23, 64, 96, {{0, {0, 1}}})
                                : pintest::listPage(0x32, 128, 160, {{0, {0, 1}}}));

        std::vector<int> counts(kAll, kGarbage);
        ASSERT_EQ(QV_GetPinInfo2("array1", nullptr, counts.data()), 0) << apilog();
        expectTable(counts.data(), expect, "counts");

        PINInformation info;
        std::fill(info.unite_lu, info.unite_lu + kAll, kGarbage);
        ASSERT_EQ(QV_GetIntegrationPinInfo("array1", nullptr, &info), 0) << apilog();
        expectTable(info.single_lu, expect, "single_lu");
        expectTable(info.unite_lu, {}, "unite_lu");
    }
}

// The unified-LU sums on each model's unified-LU page. Parent 5 of LUs 9 and
// 12; parent 20 whose other LU lies beyond the LU count (skipped; on the
// 16-bit pages beyond the record, 4,101); on the chained page parent 30 whose
// chain ends after LU 31 with a member count of 4.
TEST_F(PinInfoTest, UnifiedLuSumsPerModel) {
    const std::vector<Lu> lus = {{0, 1, 7},   {1, 0, 0},  {5, 2, 100},
                                 {9, 3, 20},  {12, 3, 3}, {20, 2, 50},
                                 {30, 2, 10}, {31, 3, 5}, {40, 1, 0xFFFFFFFF}};
    const std::map<int, int> single = {{0, 7},   {5, 100}, {9, 20}, {12, 3},
                                       {20, 50}, {30, 10}, {31, 5}, {40, -1}};
    const std::map<int, int> listed = {{0, 7}, {5, 123}, {20, 50}, {30, 10}, {40, -1}};
    const std::map<int, int> chained = {{0, 7}, {5, 123}, {20, 50}, {30, 15}, {40, -1}};
    for (const Model &m : kModels) {
        SCOPED_TRACE(label(m));
        start(m);
        store(m.pinSubpage, pintest::pinPage(m.pinSubpage, m.pinEntries, lus));
        int united = 0;
        bool chain = false;
        if (std::string(m.name) == "RE500") {
            united = m.pinSubpage == 0x17 ? 0x23 : 0x32;
            const int record = united == 0x23 ? 96 : 160;
            store(united, pintest::listPage(united, m.luCount, record,
                                            {{5, {5, 9, 12}}, {20, {20, m.luCount}}, {30, {30}}}));
        } else if (std::string(m.name) == "QV600") {
            united = 0x82;
            store(united, pintest::page82({{5, {5, 9, 12}}, {20, {20, 4101}}, {30, {30}}}));
        } else {
            united = 0x84;
            chain = true;
            store(united,
                  pintest::page84(m.pinEntries,
                                  {{5, 3, {5, 9, 12}}, {20, 2, {20, 4101}}, {30, 4, {30, 31}}}));
        }
        clear();
        PINInformation info;
        std::fill(info.single_lu, info.single_lu + kAll, kGarbage);
        std::fill(info.unite_lu, info.unite_lu + kAll, kGarbage);
        ASSERT_EQ(QV_GetIntegrationPinInfo("array1", nullptr, &info), 0) << apilog();
        expectTable(info.single_lu, single, "single_lu");
        expectTable(info.unite_lu, chain ? chained : listed, "unite_lu");
        EXPECT_EQ(subpagesRead(), (std::vector<int>{m.pinSubpage, united}));
    }
}

// The unified-LU page an array does not offer (5/24/00: no such page; 5/95/36)
// leaves unite_lu 0; any other error of it ends the read. 5/95/36 on the
// pinned-data page gives 0 with the record as it was.
TEST_F(PinInfoTest, UnifiedLuPageErrors) {
    start("QV700");
    store(0x17, pintest::pinPage(0x17, 2048, {{5, 2, 100}, {9, 3, 20}, {0, 1, 7}}));
    struct Case {
        const char *what;
        int page;  // subpage the fault is on; -1 none (the unified page is missing)
        arraysim::Fault fault;
        int rc;
        bool filled;
    };
    const Case cases[] = {
        {"no unified-LU page", -1, {}, 0, true},
        {"unified-LU page 5/95/36", 0x84, arraysim::Fault::checkCondition(0x05, 0x95, 0x36), 0,
         true},
        {"unified-LU page 5/20/00", 0x84, arraysim::Fault::checkCondition(0x05, 0x20, 0x00),
         QV_CHECK_CONDITION(0x05, 0x20, 0x00), false},
        {"unified-LU page busy", 0x84, arraysim::Fault::busy(), QV_ERR_BUSY, false},
        {"pinned-data page 5/95/36", 0x17, arraysim::Fault::checkCondition(0x05, 0x95, 0x36), 0,
         false},
        {"pinned-data page 5/24/00", 0x17, arraysim::Fault::checkCondition(0x05, 0x24, 0x00),
         QV_CHECK_CONDITION(0x05, 0x24, 0x00), false},
    };
    writeLanConf("RetryCount=0\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sim_->clearFaults();
        if (c.page >= 0)
            sim_->inject(0, arraysim::Fault(c.fault).forPage(0x3E, c.page), arraysim::kAlways);
        PINInformation info;
        std::fill(info.single_lu, info.single_lu + kAll, kGarbage);
        std::fill(info.unite_lu, info.unite_lu + kAll, kGarbage);
        EXPECT_EQ(QV_GetIntegrationPinInfo("array1", nullptr, &info), c.rc);
        if (c.filled) {
            expectTable(info.single_lu, {{0, 7}, {5, 100}, {9, 20}}, "single_lu");
            expectTable(info.unite_lu, {}, "unite_lu");
        } else {
            EXPECT_EQ(info.single_lu[0], kGarbage);
            EXPECT_EQ(info.unite_lu[kAll - 1], kGarbage);
        }
    }
}

// The caller's session block travels with the page reads of a QV700.
TEST_F(PinInfoTest, SessionBlockIsAttached) {
    start("QV700");
    sim_->setFunctionFlags(-1, arraysim::kFnSession | arraysim::kFnLongLengths);
    store(0x17, pintest::pinPage(0x17, 2048, {}));
    store(0x84, pintest::page84(2048, {}));
    QVSessionInfo s;
    for (int i = 0; i < 32; ++i)
        s.session_id[i] = static_cast<unsigned char>(0xC0 + i);
    const arraysim::Bytes want(s.session_id, s.session_id + 32);

    std::vector<int> counts(kAll);
    PINInformation info;
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        clear();
        ASSERT_EQ(call == 0 ? QV_GetPinInfo2("array1", &s, counts.data())
                            : QV_GetIntegrationPinInfo("array1", &s, &info),
                  0);
        sim_->waitIdle();
        const std::vector<arraysim::Dialogue> d = dialogues(0);
        ASSERT_FALSE(d.empty());
        for (const arraysim::Dialogue &x : d) {
            EXPECT_TRUE(x.hasSession);
            EXPECT_EQ(x.session, want);
        }
    }
}

}  // namespace
