// Validation of performance report requests, plain (QV600 family) and Ex
// (QV700 family), against units of the simulator: selection bytes, controllers,
// snapshot pointers, file, count and mode, snapshot status, times and
// categories, selections beyond the unit's limits and per-object valid words;
// each with its code and its one API-log message.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/unit/Unit.h"
#include "features/performance/ReportRequestChecks.h"
#include "tests/performance/PerformanceFixture.h"

namespace reportcheckstest {

using performancetest::QV700Limits;

// A snapshot stamped 2025-03-01 10:00:00 + seconds, with the record valid word.
std::unique_ptr<PerformanceAll> snapshot(unsigned int valid, int seconds) {
    // The returned record is fresh from new; only the valid word and the time fields are set here,
    // so every per-object valid word keeps its default from PerformanceAll().
    std::unique_ptr<PerformanceAll> r(new PerformanceAll());
    r->valid = valid;
    // tm_year and tm_mon are offsets as in struct tm: years past 1900 and months from zero. The
    // all-zero QVTime used later prints year 1900 and month 01 for that reason.
    r->mtime.tm_year = 125;
    r->mtime.tm_mon = 2;
    r->mtime.tm_mday = 1;
    r->mtime.tm_hour = 10;
    // The seconds are split into minutes and seconds: 60 gives tm_min 1 and tm_sec 0, so an after
    // snapshot reads one minute later than its previous one. Only 0 and 60 are passed here.
    r->mtime.tm_min = seconds / 60;
    r->mtime.tm_sec = seconds % 60;
    r->mtime.tm_isdst = -1;
    return r;
}

// The valid word with every section bit set. The expected messages print it as 0x0F70007F, and
// clearing one section bit gives the After value they show, e.g. QV_PFM_PORT gives 0x0F70007E.
constexpr unsigned int kAllSections = 0x0F70007Fu & ~QV_PFM_READ_FAILED;

// Fixture that owns four snapshot records (controller 0 previous and after at indices 0 and 1,
// controller 1 previous and after at 2 and 3), one plain request, one Ex request, two flag records
// and the filename buffer. The requests keep raw pointers into these members, so the members are
// allocated once and only ever rewritten in place.
class ReportRequestChecksTest : public performancetest::PerformanceTest {
  protected:
    void SetUp() override {
        performancetest::PerformanceTest::SetUp();
        // The records must exist before fresh(), which copies into them through the pointers
        // instead of replacing them.
        for (int i = 0; i < 4; ++i) {
            snaps_[i].reset(new PerformanceAll());
        }
        plain_.reset(new PerformanceOutputInfo());
        ex_.reset(new PerformanceOutputInfoEx());
        fresh();
    }
    // Both requests back to controller 0 with every section valid in the
    // snapshots (stamped 60 s apart), nothing selected; flags zero. The
    // records stay where they are.
    void fresh() {
        // Even indices are the previous snapshots (offset 0) and odd ones the after snapshots
        // (offset 60), so each controller's pair passes the time-order check.
        for (int i = 0; i < 4; ++i) {
            *snaps_[i] = *snapshot(kAllSections, i % 2 == 0 ? 0 : 60);
        }
        *plain_ = PerformanceOutputInfo();
        *ex_ = PerformanceOutputInfoEx();
        // Only controller 0 is selected; a test that needs controller 1 sets ctl[1] itself after
        // fresh().
        plain_->ctl[0] = ex_->ctl[0] = 1;
        plain_->preinfo0 = ex_->preinfo0 = snaps_[0].get();
        plain_->afterinfo0 = ex_->afterinfo0 = snaps_[1].get();
        plain_->preinfo1 = ex_->preinfo1 = snaps_[2].get();
        plain_->afterinfo1 = ex_->afterinfo1 = snaps_[3].get();
        // filename points into file_, so a test that blanks filename[0] writes into the fixture's
        // buffer, and the strcpy on the next call restores it.
        plain_->filename = ex_->filename = file_;
        std::strcpy(file_, "report.txt");
        // The checks only ever set flags, so stale flags from an earlier call would hide a missing
        // one; each check run starts from zeros.
        resetFlags();
    }
    // startQV600 takes the model first, so this helper swaps the argument order to let the model
    // default.
    void startPlain(const std::string &revision, const std::string &model = "QV600") {
        startQV600(model, revision);
    }
    // The third QV700Limits field is the host-port count: startEx(true, 2) makes port[2] fall
    // outside the unit. krs switches the VU sections on or off.
    void startEx(bool krs, int ports = 4) {
        startQV700("QV700", QV700Limits{10, 15, ports, 2, 2, 60, 512, 16}, krs);
    }
    // The plain request has a single flag record, flags_[0].
    int plain1() { return performanceOutputAllParamCheck1(unit_.get(), plain_.get(), &flags_[0]); }
    // The second check runs only after the first returns 0; the first nonzero code is what the
    // test sees.
    int plainAll() {
        int rc = plain1();
        return rc != 0 ? rc
                       : performanceOutputAllParamCheck2(unit_.get(), plain_.get(), &flags_[0]);
    }
    // The Ex checks take the whole array of flags, one record per controller.
    int exAll() {
        int rc = performanceOutputAllParamCheckEx1(unit_.get(), ex_.get(), flags_);
        return rc != 0 ? rc : performanceOutputAllParamCheckEx2(unit_.get(), ex_.get(), flags_);
    }
    void resetFlags() { std::memset(flags_, 0, sizeof flags_); }
    // The message of the last API-log line.
    std::string lastMessage() const {
        const std::string log = apilog();
        const std::size_t end = log.find_last_not_of('\n');
        // An empty log, or one made only of newlines, yields an empty message.
        if (end == std::string::npos) {
            return "";
        }
        // With no earlier newline the log holds a single line, which starts at offset 0.
        const std::size_t start = log.rfind('\n', end);
        const std::string line = log.substr(start == std::string::npos ? 0 : start + 1,
                                            end - (start == std::string::npos ? 0 : start + 1) + 1);
        // The line prefix runs up to " >: ". For "x >: msg" the result is "msg"; a line without
        // that separator is returned whole.
        const std::size_t at = line.find(" >: ");
        return at == std::string::npos ? line : line.substr(at + 4);
    }

    std::unique_ptr<PerformanceAll> snaps_[4];
    std::unique_ptr<PerformanceOutputInfo> plain_;
    std::unique_ptr<PerformanceOutputInfoEx> ex_;
    // Indexed by controller: [0] for controller 0 and [1] for controller 1.
    PerformanceOutputFlags flags_[2] = {};
    // 32 bytes hold "report.txt" and its terminator.
    char file_[32] = {};
};

// Each selection byte must be 0 or 1. A value of 2 in any field is refused with code 258, in both
// the plain and the Ex request.
TEST_F(ReportRequestChecksTest, AByteOtherThanZeroOrOneFailsInEachField) {
    startPlain("065C/M");
    struct Case {
        unsigned char *plainByte;
        unsigned char *exByte;
        const char *plainMessage;
        const char *exMessage;
    };
    // specifyinfo[1] is checked even though ex_->ctl[1] stays 0, and its messages carry the
    // "ctl[1], " prefix.
    PerformanceOutputSpecifyInfo &s1 = ex_->specifyinfo[1];
    const std::vector<Case> cases = {
        {&plain_->port[3], &s1.port[3], "Invalid Parameter (Port) port[3] = 0x02",
         "Invalid Parameter (Port) ctl[1], port[3] = 0x02"},
        {&plain_->lu[4095], &s1.lu[4095], "Invalid Parameter (LU) lu[4095] = 0x02",
         "Invalid Parameter (LU) ctl[1], lu[4095] = 0x02"},
        {&plain_->cache, &s1.cache, "Invalid Parameter (cache) cache = 0x02",
         "Invalid Parameter (cache) ctl[1], cache = 0x02"},
        {&plain_->rg[89], &s1.rg[89], "Invalid Parameter (RG) rg[89] = 0x02",
         "Invalid Parameter (RG) ctl[1], rg[89] = 0x02"},
        {&plain_->backend[7], &s1.backend[7], "Invalid Parameter (Backend) backend[7] = 0x02",
         "Invalid Parameter (Backend) ctl[1], backend[7] = 0x02"},
        {&plain_->drive[29][14], &s1.drive[29][14],
         "Invalid Parameter (Drive) drive[29][14] = 0x02",
         "Invalid Parameter (Drive) ctl[1], drive[29][14] = 0x02"},
        {&plain_->processor, &s1.processor, "Invalid Parameter (processor) processor = 0x02",
         "Invalid Parameter (processor) ctl[1], processor = 0x02"},
        {&plain_->drive_opr_rate[3][4], &s1.drive_opr_rate[3][4],
         "Invalid Parameter (DriveOpr) drive_opr[3][4] = 0x02",
         "Invalid Parameter (DriveOpr) ctl[1], drive_opr[3][4] = 0x02"},
        {&plain_->ctl[1], &ex_->ctl[1], "Invalid Parameter (CTL) ctl[1] = 0x02",
         "Invalid Parameter (CTL) ctl[1] = 0x02"},
    };
    // Each byte is set back to 0 after its case, so every case sees exactly one bad byte.
    for (const Case &c : cases) {
        resetFlags();
        *c.plainByte = 2;
        EXPECT_EQ(258, plain1()) << c.plainMessage;
        EXPECT_EQ(c.plainMessage, lastMessage());
        *c.plainByte = 0;
        resetFlags();
        *c.exByte = 2;
        // The Ex element check is called on its own, so no snapshot or bound checks can report
        // first.
        EXPECT_EQ(258, pfmOutputParam_ElementCheckEx(unit_.get(), ex_.get(), flags_))
            << c.exMessage;
        EXPECT_EQ(c.exMessage, lastMessage());
        *c.exByte = 0;
    }
}

// Each case changes one field of a fresh request. The lambdas capture nothing, so they convert to
// the plain function pointer in Case.
TEST_F(ReportRequestChecksTest, ControllersPointersFileCountAndMode) {
    startQV600("QV600", "065C/M");
    struct Case {
        const char *what;
        void (*change)(PerformanceOutputInfo &);
        const char *message;
    };
    const std::vector<Case> cases = {
        {"no controller", [](PerformanceOutputInfo &i) { i.ctl[0] = 0; },
         "Invalid Parameter (CTL) Not specify"},
        {"CTL0 previous", [](PerformanceOutputInfo &i) { i.preinfo0 = nullptr; },
         "Invalid Parameter (struct) CTL0 Previous = NULL"},
        {"CTL0 after", [](PerformanceOutputInfo &i) { i.afterinfo0 = nullptr; },
         "Invalid Parameter (struct) CTL0 After = NULL"},
        {"CTL1 previous",
         [](PerformanceOutputInfo &i) {
             // Controller 1's snapshot pointers are checked only when ctl[1] is set, so the case
             // selects it first.
             i.ctl[1] = 1;
             i.preinfo1 = nullptr;
         },
         "Invalid Parameter (struct) CTL1 Previous = NULL"},
        {"CTL1 after",
         [](PerformanceOutputInfo &i) {
             i.ctl[1] = 1;
             i.afterinfo1 = nullptr;
         },
         "Invalid Parameter (struct) CTL1 After = NULL"},
        {"filename NULL", [](PerformanceOutputInfo &i) { i.filename = nullptr; },
         "Invalid Parameter (filename) filename = NULL"},
        {"filename empty", [](PerformanceOutputInfo &i) { i.filename[0] = '\0'; },
         "Invalid Parameter (filename) filename not specify"},
        {"count -1", [](PerformanceOutputInfo &i) { i.count = -1; },
         "Invalid Parameter (count) count = -1"},
        {"mode 2", [](PerformanceOutputInfo &i) { i.mode = 2; },
         "Invalid Parameter (mode) mode = 2"},
    };
    // fresh() restores the fields a previous case changed, including the file_ text that "filename
    // empty" blanked.
    for (const Case &c : cases) {
        fresh();
        c.change(*plain_);
        resetFlags();
        EXPECT_EQ(258, plain1()) << c.what;
        EXPECT_EQ(c.message, lastMessage()) << c.what;
    }
}

TEST_F(ReportRequestChecksTest, SingleControllerUnitRefusesControllerOne) {
    // The profile sets only the model, and startArray gets false; the expected message shows this
    // unit runs in single mode.
    arraysim::ProfileOptions o;
    o.model = "QV600";
    ASSERT_TRUE(startArray(o, false));
    bringUp();
    plain_->ctl[1] = 1;
    EXPECT_EQ(258, plain1());
    EXPECT_EQ("Invalid Parameter (CTL) Request of CTL1 with Single-mode", lastMessage());
    // With ctl[1] cleared, null controller 1 pointers are accepted, and the full check passes with
    // only the ctl flag set.
    plain_->ctl[1] = 0;
    plain_->preinfo1 = plain_->afterinfo1 = nullptr;
    resetFlags();
    EXPECT_EQ(0, plainAll());
    EXPECT_EQ(1, flags_[0].ctl);
}

// A unit at revision 065C/M raises every flag for a full plain selection. Older revisions gate the
// extended LU sections and, below that, most categories.
TEST_F(ReportRequestChecksTest, PlainFlagsAndRevisionGates) {
    startPlain("065C/M");
    plain_->port[0] = plain_->lu[1] = plain_->cache = plain_->rg[2] = 1;
    plain_->backend[0] = plain_->drive[0][1] = plain_->processor = plain_->drive_opr_rate[0][1] = 1;
    // Per-object valid words must agree between previous and after. Ports, LUs and RAID groups use
    // 0x3F here, while back ends and drives use 0x7F.
    snaps_[0]->port[0].valid = snaps_[1]->port[0].valid = 0x3F;
    snaps_[0]->lu[1].valid = snaps_[1]->lu[1].valid = 0x3F;
    snaps_[0]->rg[2].valid = snaps_[1]->rg[2].valid = 0x3F;
    snaps_[0]->backend[0].valid = snaps_[1]->backend[0].valid = 0x7F;
    snaps_[0]->drive[0][1].drive_info.valid = snaps_[1]->drive[0][1].drive_info.valid = 0x7F;
    EXPECT_EQ(0, plainAll()) << lastMessage();
    // Aggregate order follows the fields of PerformanceOutputFlags; memcmp compares the whole
    // record, so flags that should stay zero are checked too.
    const PerformanceOutputFlags want{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(&want, &flags_[0], sizeof want));

    // Below x6xA: no extended LU sections.
    startPlain("0658/A");
    resetFlags();
    EXPECT_EQ(0, plainAll()) << lastMessage();
    EXPECT_EQ(0, flags_[0].luex);
    EXPECT_EQ(1, flags_[0].rg);

    // Below x6x7/A: a RAID-group byte of 5 passes, only ports, LUs and cache
    // are flagged, and the snapshot checks stop after the cache.
    startPlain("0656/A");
    resetFlags();
    // A RAID-group byte of 5 would fail at 065C/M, but at this revision it is not validated.
    plain_->rg[2] = 5;
    // The after word keeps only the three bits the old revision checks, and the check still
    // passes.
    snaps_[1]->valid = QV_PFM_PORT | QV_PFM_LU | QV_PFM_CACHE;
    EXPECT_EQ(0, plainAll()) << lastMessage();
    const PerformanceOutputFlags old{1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(&old, &flags_[0], sizeof old));
}

TEST_F(ReportRequestChecksTest, SnapshotStatusTimesAndCategories) {
    startPlain("065C/M");
    // After fresh() the cache byte is reset, so each block below sets it again.
    plain_->cache = 1;
    // A read-failed after snapshot gives 285, and the message prints its err_code in hex: 285 is
    // 0x11D. The previous status prints 0 because that snapshot is not flagged.
    snaps_[1]->valid = QV_PFM_READ_FAILED;
    snaps_[1]->err_code = 285;
    EXPECT_EQ(285, plain1());
    EXPECT_EQ("CTL0 (status) Previous status = 0x00000000, After status = 0x0000011D",
              lastMessage());

    fresh();
    plain_->cache = 1;
    // An all-zero previous time is refused with 285 and printed as given.
    snaps_[0]->mtime = QVTime{};
    resetFlags();
    EXPECT_EQ(285, plain1());
    EXPECT_EQ(
        "CTL0 (time) Previous time = 1900/01/00 00:00:00, After time = 2025/03/01 "
        "10:01:00",
        lastMessage());

    fresh();
    plain_->cache = 1;
    // A previous time later than the after time (10:02 against 10:01) is refused with 258 rather
    // than 285.
    snaps_[0]->mtime.tm_min = 2;
    resetFlags();
    EXPECT_EQ(258, plain1());
    EXPECT_EQ(
        "CTL0 (time) Previous time = 2025/03/01 10:02:00, After time = 2025/03/01 "
        "10:01:00",
        lastMessage());

    fresh();
    plain_->cache = 1;
    // Equal previous and after times pass.
    snaps_[0]->mtime = snaps_[1]->mtime;
    resetFlags();
    EXPECT_EQ(0, plain1()) << lastMessage();

    // A cache request needs the bit in the after snapshot only.
    fresh();
    plain_->cache = 1;
    // With the previous word zeroed the cache still passes, because only the after word is read
    // for the cache bit.
    snaps_[0]->valid = 0;
    resetFlags();
    EXPECT_EQ(0, plain1()) << lastMessage();
    snaps_[1]->valid = kAllSections & ~QV_PFM_CACHE;
    resetFlags();
    EXPECT_EQ(285, plain1());
    EXPECT_EQ("CTL0 (Cache) After valid = 0x0F70007B", lastMessage());

    // One row per category. Only the after word loses the category's bit, so the messages show the
    // untouched previous word next to the cleared after word.
    struct Case {
        unsigned char *byte;
        unsigned int bit;
        const char *message;
    };
    // The last row shows that a cache request also needs QV_PFM_CACHE_DETAIL, and that bit too is
    // read from the after word alone.
    const std::vector<Case> cases = {
        {&plain_->port[0], QV_PFM_PORT,
         "CTL0 (Port) Previous valid = 0x0F70007F, After valid = 0x0F70007E"},
        {&plain_->lu[0], QV_PFM_LU,
         "CTL0 (LU) Previous valid = 0x0F70007F, After valid = 0x0F70007D"},
        {&plain_->rg[0], QV_PFM_RG,
         "CTL0 (RG) Previous valid = 0x0F70007F, After valid = 0x0E70007F"},
        {&plain_->backend[0], QV_PFM_BACKEND,
         "CTL0 (Backend) Previous valid = 0x0F70007F, After valid = 0x0F70006F"},
        {&plain_->drive[0][0], QV_PFM_DRIVE,
         "CTL0 (Drive) Previous valid = 0x0F70007F, After valid = 0x0F70005F"},
        {&plain_->processor, QV_PFM_PROCESSOR,
         "CTL0 (Processor) Previous valid = 0x0F70007F, After valid = 0x0F700077"},
        {&plain_->drive_opr_rate[0][0], QV_PFM_DRIVE_OPERATION,
         "CTL0 (Drive_Opr) Previous valid = 0x0F70007F, After valid = 0x0F70003F"},
        {&plain_->cache, QV_PFM_CACHE_DETAIL, "CTL0 (Cache2) After valid = 0x0D70007F"},
    };
    // fresh() between rows clears the selection byte set by the previous row, so only one category
    // is requested at a time.
    for (const Case &c : cases) {
        fresh();
        *c.byte = 1;
        snaps_[1]->valid = kAllSections & ~c.bit;
        resetFlags();
        EXPECT_EQ(285, plain1()) << c.message;
        EXPECT_EQ(c.message, lastMessage());
    }
}

TEST_F(ReportRequestChecksTest, SelectionsBeyondTheLimitsAndObjectValidWords) {
    // Two host ports, so port[2] is the first one beyond the unit.
    startEx(true, 2);
    ex_->specifyinfo[0].port[2] = 1;
    EXPECT_EQ(258, exAll());
    EXPECT_EQ("Invalid Parameter (Invalid Port) ctl[0], port[2] = 0x01", lastMessage());

    fresh();
    resetFlags();
    // Index 600 lies beyond this unit's LU limit and is refused with 258.
    ex_->specifyinfo[0].lu[600] = 1;
    EXPECT_EQ(258, exAll());
    EXPECT_EQ("Invalid Parameter (Invalid LU) ctl[0], lu[600] = 0x01", lastMessage());

    fresh();
    resetFlags();
    // The message names only drive[10][0]; the selection at [9][14] is not reported.
    ex_->specifyinfo[0].drive[9][14] = 1;  // inside 10 x 15
    ex_->specifyinfo[0].drive[10][0] = 1;
    EXPECT_EQ(258, exAll());
    EXPECT_EQ("Invalid Parameter (Invalid Drive) ctl[0], drive[10][0] = 0x01", lastMessage());

    fresh();
    resetFlags();
    ex_->specifyinfo[0].port[0] = 1;
    // The port's object words differ (0x3F against 0x3E), which gives 285 with an indexed label.
    snaps_[0]->port[0].valid = 0x3F;
    snaps_[1]->port[0].valid = 0x3E;
    EXPECT_EQ(285, exAll());
    EXPECT_EQ("CTL0 (Port[0]) Previous valid = 0x0000003F, After valid = 0x0000003E",
              lastMessage());

    fresh();
    resetFlags();
    // The snapshots leave backend[3]'s object words at zero. Its message uses the label Loop[3]
    // and prints both words as 0.
    ex_->specifyinfo[0].backend[3] = 1;
    EXPECT_EQ(285, exAll());
    EXPECT_EQ("CTL0 (Loop[3]) Previous valid = 0x00000000, After valid = 0x00000000",
              lastMessage());
}

// Each controller's selection sets flags only in its own record, and controller 1's words are read
// from snapshots 2 and 3.
TEST_F(ReportRequestChecksTest, ExFlagsPerControllerAndTheKrsGate) {
    startEx(true);
    ex_->ctl[1] = 1;
    ex_->specifyinfo[0].port[1] = 1;
    ex_->specifyinfo[1].lu[5] = 1;
    ex_->specifyinfo[1].processor = 1;
    snaps_[0]->port[1].valid = snaps_[1]->port[1].valid = 0x3F;
    // Controller 1's LU selection is checked against its own pair, snapshots 2 and 3.
    snaps_[2]->lu[5].valid = snaps_[3]->lu[5].valid = 0x3F;
    EXPECT_EQ(0, exAll()) << lastMessage();
    const PerformanceOutputFlags c0{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const PerformanceOutputFlags c1{1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1};
    EXPECT_EQ(0, std::memcmp(&c0, &flags_[0], sizeof c0));
    EXPECT_EQ(0, std::memcmp(&c1, &flags_[1], sizeof c1));

    // KRS closed: no VU flags, and no VU bits needed.
    startEx(false);
    resetFlags();
    snaps_[0]->valid = snaps_[1]->valid = kAllSections & ~QV_PFM_VU_PORT;
    EXPECT_EQ(0, exAll()) << lastMessage();
    EXPECT_EQ(0, flags_[0].vu_port);
    EXPECT_EQ(0, flags_[1].vu_lu);
    EXPECT_EQ(1, flags_[1].cachebus);
}

// The graph checks accept a null filename and a count of -1, and they flag RAID groups even at
// revision 0656/A, while luex stays 0.
TEST_F(ReportRequestChecksTest, GraphChecksHaveNoRevisionGatesAndNoFileChecks) {
    startPlain("0656/A");
    plain_->filename = nullptr;
    plain_->count = -1;
    plain_->rg[0] = 1;
    // An object valid word of 1 is enough for this graph check to pass.
    snaps_[0]->rg[0].valid = snaps_[1]->rg[0].valid = 1;
    EXPECT_EQ(0, performanceOutputGraphAllParamCheck1(unit_.get(), plain_.get(), &flags_[0]))
        << lastMessage();
    EXPECT_EQ(1, flags_[0].rg);
    EXPECT_EQ(0, flags_[0].luex);

    startEx(true);
    resetFlags();
    // In the Ex graph check a processor selection raises processor but not cachebus, unlike the
    // report check.
    ex_->filename = nullptr;
    ex_->specifyinfo[0].processor = 1;
    EXPECT_EQ(0, performanceOutputGraphAllParamCheckEx1(unit_.get(), ex_.get(), flags_))
        << lastMessage();
    EXPECT_EQ(1, flags_[0].processor);
    EXPECT_EQ(0, flags_[0].cachebus);
}

TEST_F(ReportRequestChecksTest, LimitsAboveTheRecordsStayInsideThem) {
    // An array reporting more than a request or snapshot holds: every bound
    // stops at the record's capacity.
    startQV700("QV700", QV700Limits{40, 16, 5, 4, 4, 120, 5000, 40}, true);
    // The unit reports more LUs than the record holds, so a bound taken from the unit alone would
    // run past the arrays.
    ASSERT_GT(unit_->getMaxLU(), QV_PFM_LUS);
    EXPECT_EQ(8, performanceBackendCount(unit_.get()));
    PerformanceOutputSpecifyInfo &s = ex_->specifyinfo[0];
    // Every selection byte is set to 1, so each loop walks up to its bound.
    std::memset(&s, 1, sizeof s);
    // Every object valid word in all four snapshots is set, so any failure would come from a bound
    // and not from an object word.
    for (int i = 0; i < 4; ++i) {
        PerformanceAll &r = *snaps_[i];
        for (CommandAll_Info &b : r.port)
            b.valid = 0x3F;
        for (CommandAll_Info &b : r.lu)
            b.valid = 0x3F;
        for (CommandAll_Info &b : r.rg)
            b.valid = 0x3F;
        for (CommandAll_Info &b : r.backend)
            b.valid = 0x7F;
        for (auto &unitRow : r.drive)
            for (DriveAll_Info &d : unitRow)
                d.drive_info.valid = 0x7F;
    }
    // A pass means every loop stopped inside the request and snapshot arrays.
    EXPECT_EQ(0, exAll()) << lastMessage();
    EXPECT_EQ(1, flags_[0].drive_opr);
}

// The plain check runs ports, then LUs, then the cache. Flags raised before a failure are left
// set.
TEST_F(ReportRequestChecksTest, FlagsSetBeforeAFailureStaySet) {
    startPlain("065C/M");
    plain_->port[0] = 1;
    plain_->cache = 1;
    // A byte of 3 in the LUs stops the check before the cache is reached.
    plain_->lu[9] = 3;
    EXPECT_EQ(258, plain1());
    EXPECT_EQ("Invalid Parameter (LU) lu[9] = 0x03", lastMessage());
    EXPECT_EQ(1, flags_[0].ctl);
    EXPECT_EQ(1, flags_[0].port);
    EXPECT_EQ(0, flags_[0].cache);  // checked after the LUs
}

// Categories that only the Ex check tests. Each row clears one bit of the after word, and the
// message shows which words are compared.
TEST_F(ReportRequestChecksTest, ExOnlyCategoryRows) {
    startEx(true);
    struct Case {
        unsigned char *byte;
        unsigned int bit;
        const char *message;
    };
    PerformanceOutputSpecifyInfo &s0 = ex_->specifyinfo[0];
    const std::vector<Case> cases = {
        {&s0.cache, QV_PFM_CACHE_PARTITION, "CTL0 (CachePartition) After valid = 0x0770007F"},
        {&s0.processor, QV_PFM_CACHEBUS,
         "CTL0 (Cachebus) Previous valid = 0x0F70007F, After valid = 0x0F60007F"},
        {&s0.port[0], QV_PFM_VU_PORT,
         "CTL0 (VUPort) Previous valid = 0x0F70007F, After valid = 0x0F50007F"},
        {&s0.lu[0], QV_PFM_VU_LU,
         "CTL0 (VULU) Previous valid = 0x0F70007F, After valid = 0x0F30007F"},
    };
    for (const Case &c : cases) {
        fresh();
        *c.byte = 1;
        snaps_[1]->valid = kAllSections & ~c.bit;
        resetFlags();
        EXPECT_EQ(285, performanceOutputAllParamCheckEx1(unit_.get(), ex_.get(), flags_))
            << c.message;
        EXPECT_EQ(c.message, lastMessage());
    }

    // The cache partition needs the after word alone, like the cache.
    fresh();
    s0.cache = 1;
    snaps_[0]->valid = 0;
    resetFlags();
    EXPECT_EQ(0, performanceOutputAllParamCheckEx1(unit_.get(), ex_.get(), flags_))
        << lastMessage();
    EXPECT_EQ(1, flags_[0].cache_partition);
}

// The return here is 285 while err_code is 0x40000, so the returned code does not follow err_code;
// the message shows err_code under controller 1's previous status.
TEST_F(ReportRequestChecksTest, ExReadFailedSnapshotOfControllerOne) {
    startEx(true);
    ex_->ctl[1] = 1;
    ex_->specifyinfo[0].cache = 1;
    snaps_[2]->valid = QV_PFM_READ_FAILED;
    snaps_[2]->err_code = 0x40000;
    EXPECT_EQ(285, exAll());
    EXPECT_EQ("CTL1 (status) Previous status = 0x00040000, After status = 0x00000000",
              lastMessage());
}

TEST_F(ReportRequestChecksTest, ExBoundsOfRaidGroupsBackEndsAndDrives) {
    // 60 RAID groups, 2 x 2 back ends, 10 drive units of 12 drives.
    startQV700("QV700", QV700Limits{10, 12, 4, 2, 2, 60, 512, 16}, true);
    ASSERT_EQ(4, performanceBackendCount(unit_.get()));
    struct Case {
        unsigned char *byte;
        const char *message;
    };
    PerformanceOutputSpecifyInfo &s0 = ex_->specifyinfo[0];
    PerformanceOutputSpecifyInfo &s1 = ex_->specifyinfo[1];
    const std::vector<Case> cases = {
        {&s1.rg[60], "Invalid Parameter (Invalid RG) ctl[1], rg[60] = 0x01"},
        {&s1.backend[4], "Invalid Parameter (Invalid Backend) ctl[1], backend[4] = 0x01"},
        {&s0.drive[9][12], "Invalid Parameter (Invalid Drive) ctl[0], drive[9][12] = 0x01"},
        {&s1.drive_opr_rate[3][14],
         "Invalid Parameter (Invalid Drive Opr) ctl[1], drive_opr[3][14] = 0x01"},
        {&s0.drive_opr_rate[10][0],
         "Invalid Parameter (Invalid Drive Opr) ctl[0], drive_opr[10][0] = 0x01"},
    };
    // Bounds are tested only by the second Ex check: the first returns 0 for every row, and the
    // second returns 258.
    for (const Case &c : cases) {
        fresh();
        // ctl[1] is set so that the specifyinfo[1] rows belong to a selected controller.
        ex_->ctl[1] = 1;
        *c.byte = 1;
        resetFlags();
        EXPECT_EQ(0, performanceOutputAllParamCheckEx1(unit_.get(), ex_.get(), flags_))
            << lastMessage();
        EXPECT_EQ(258, performanceOutputAllParamCheckEx2(unit_.get(), ex_.get(), flags_))
            << c.message;
        EXPECT_EQ(c.message, lastMessage());
        *c.byte = 0;
    }
    // The last drive inside the geometry is not a bound failure (its object is).
    fresh();
    // [9][11] is the last drive of the 10 x 12 geometry, and the full Ex check passes with it
    // selected.
    s0.drive_opr_rate[9][11] = 1;
    resetFlags();
    EXPECT_EQ(0, exAll()) << lastMessage();
}

TEST_F(ReportRequestChecksTest, PlainBoundsOnTheUnitsLimits) {
    startPlain("065C/M");
    // The shown bounds come from the unit: 2 ports, 4 back ends, and a RAID-group limit below the
    // record size.
    ASSERT_EQ(2, unit_->getMaxPort());
    ASSERT_EQ(4, performanceBackendCount(unit_.get()));
    // Because rgs is below QV_PFM_RGS, rg[rgs] is still inside the request array while lying
    // beyond the unit.
    const int rgs = unit_->getMaxRG();
    ASSERT_LT(rgs, QV_PFM_RGS);
    const std::string rgMessage =
        "Invalid Parameter (Invalid RG) rg[" + std::to_string(rgs) + "] = 0x01";
    struct Case {
        unsigned char *byte;
        std::string message;
    };
    const std::vector<Case> cases = {
        // Two host ports: port {0, 0, 1, 0} is beyond them.
        {&plain_->port[2], "Invalid Parameter (Invalid Port) port[2] = 0x01"},
        {&plain_->rg[rgs], rgMessage},
        {&plain_->backend[4], "Invalid Parameter (Invalid Backend) backend[4] = 0x01"},
    };
    for (const Case &c : cases) {
        fresh();
        *c.byte = 1;
        resetFlags();
        EXPECT_EQ(258, plainAll()) << c.message;
        EXPECT_EQ(c.message, lastMessage());
    }

    // A QV600 H has 8 back ends: the last one is inside.
    startPlain("065C/M", "QV600H");
    EXPECT_EQ(8, performanceBackendCount(unit_.get()));
    fresh();
    plain_->backend[7] = 1;
    snaps_[0]->backend[7].valid = snaps_[1]->backend[7].valid = 0x7F;
    resetFlags();
    EXPECT_EQ(0, plainAll()) << lastMessage();
    EXPECT_EQ(1, flags_[0].backend);
}

// Object word mismatches name the object's index in the label and print both words, as RG[2] and
// Drive[1][2] show.
TEST_F(ReportRequestChecksTest, RaidGroupAndDriveObjectMessages) {
    startPlain("065C/M");
    plain_->rg[2] = 1;
    snaps_[0]->rg[2].valid = 0x3F;
    snaps_[1]->rg[2].valid = 0x3E;
    EXPECT_EQ(285, plainAll());
    EXPECT_EQ("CTL0 (RG[2]) Previous valid = 0x0000003F, After valid = 0x0000003E",
              lastMessage());

    fresh();
    plain_->drive[1][2] = 1;
    snaps_[0]->drive[1][2].drive_info.valid = 0x7F;
    snaps_[1]->drive[1][2].drive_info.valid = 0x7E;
    EXPECT_EQ(285, plainAll());
    EXPECT_EQ("CTL0 (Drive[1][2]) Previous valid = 0x0000007F, After valid = 0x0000007E",
              lastMessage());

    // Ex: controller 1's own selection and snapshots.
    startEx(true);
    fresh();
    ex_->ctl[1] = 1;
    ex_->specifyinfo[1].drive[1][2] = 1;
    EXPECT_EQ(285, exAll());
    EXPECT_EQ("CTL1 (Drive[1][2]) Previous valid = 0x00000000, After valid = 0x00000000",
              lastMessage());
    fresh();
    ex_->ctl[1] = 1;
    ex_->specifyinfo[1].rg[7] = 1;
    snaps_[2]->rg[7].valid = snaps_[3]->rg[7].valid = 0x3F;
    resetFlags();
    EXPECT_EQ(0, exAll()) << lastMessage();
}

}  // namespace reportcheckstest
