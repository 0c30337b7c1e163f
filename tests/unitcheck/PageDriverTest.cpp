// The unit's page drivers end to end with a small test converter: the pages a
// converter names are read in order, errorThrough decides per page, a write
// reads and edits every page, sets the checksum of the pages it writes,
// synchronises the cache once and writes; a converter that names more pages
// than the page table holds is refused before any transfer.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "core/param/ModeParam.h"
#include "core/param/PageDispatch.h"
#include "core/param/PageFactory.h"
#include "core/param/StructConverter.h"
#include "tests/support/SimArray.h"

using arraysim::ProfileOptions;

namespace {

// This subpage is the one where SumPage is registered and where the simulator's checksum rule
// applies. The other subpages used, 78 and 7A, fall through to the ordinary page handling.
constexpr int kSumSubpage = 0x71;
// The checksum layout of the test page (body offsets): enable bit 5 of byte 7,
// the word at 8 over bytes 10..25.
constexpr int kSumFlagByte = 7;
// The sum is a big-endian word in bytes 8 and 9, and the tests compare it as (body[8] << 8) |
// body[9].
constexpr int kSumAt = 8;
constexpr int kSumStart = 10;
constexpr int kSumCount = 16;
// structToParam writes 0xA0 plus the page index here. Byte 28 lies outside the summed bytes
// 10..25, so the test shows that the sum is set on a written page even when the summed bytes did
// not change.
constexpr int kEditedByte = 28;

// A page-3E subpage with a checksum, registered for the tests' subpage 0x71.
class SumPage : public ModeParam2 {
  public:
    SumPage(Bytes *data, const char *revision) : ModeParam2(data, revision) {}
    int getSize() const override { return 16; }
    int isCheckSum() const override { return (bodyBytes().get(kSumFlagByte) >> 5) & 1; }
    void setCheckSumEnable(int on) override { setBit(kSumFlagByte, 5, on); }
    int getSumOffset() const override { return kSumAt; }
    int getSumStart() const override { return kSumStart; }
    int getSumLength() const override { return kSumCount; }
    // The count lets tests check how many pages were summed. SetUp resets it because it is static.
    int setSum() override {
        ++sums;
        return ModeParam2::setSum();
    }
    // The signature matches what setExtraGroup2Row registers. The page is created with nothrow new
    // and passed straight to completePage.
    static ModeParam *create(Bytes *raw, char *revision, Unit *) {
        return completePage(new (std::nothrow) SumPage(raw, revision));
    }
    static int sums;
};
int SumPage::sums = 0;

struct PageSpec {
    int page;
    int subpage;
};

class TestConverter : public StructConverter {
  public:
    explicit TestConverter(std::vector<PageSpec> specs) : specs(std::move(specs)) {}

    // When count is left at kOwnCount, the number of specs is returned. Any other value is
    // returned unchanged, so tests can claim more pages than exist or a negative number.
    int getPGCount() override {
        events.push_back("count");
        return count != kOwnCount ? count : static_cast<int>(specs.size());
    }
    // An index out of range yields -1, and so does a spec whose own page code is -1;
    // PageCodeMinusOneStops relies on the latter.
    int getPageCode(int i) override { return inRange(i) ? specs[i].page : -1; }
    int getExtBit(int i) override { return inRange(i) && specs[i].page == 0x3E ? 1 : 0; }
    int getExtCode(int i) override { return inRange(i) ? specs[i].subpage : 0; }
    // Returning 1 lets the failed page be skipped while the read continues. Returning 0 stops the
    // read, and the driver returns err.
    int errorThrough(int i, int err) override {
        events.push_back("errorThrough " + std::to_string(i));
        errors.push_back(err);
        return acceptErrors ? 1 : 0;
    }
    int isSyncCache() override { return sync ? 1 : 0; }
    // With the default of 0, every page is written, as in the select test. A value of 1 writes
    // only the first page, and a value larger than the number of pages is refused.
    int getPGCount_Select() override { return selectCount; }
    int getProper_1(int, unsigned int mode) override {
        properModes.push_back(static_cast<int>(mode));
        return 0;
    }
    // Presence is recorded for each page, with at most kMaxPages entries. paramResult becomes
    // modeSense's own result, as tests that expect 7, 5 or 9 show.
    int paramToStruct(ParamPG **pages) override {
        events.push_back("paramToStruct");
        for (size_t i = 0; i < specs.size() && i < kMaxPages; ++i)
            present.push_back(pages[i] != nullptr);
        return paramResult;
    }
    // A page that is not a ModeParam, or a null page, ends the edit with QV_ERR_INTERNAL.
    int structToParam(ParamPG **pages) override {
        events.push_back("structToParam");
        for (size_t i = 0; i < specs.size(); ++i) {
            ModeParam *page = dynamic_cast<ModeParam *>(pages[i]);
            if (page == nullptr)
                return QV_ERR_INTERNAL;
            page->getBody()->set(kEditedByte, static_cast<int>(0xA0 + i));
        }
        return 0;
    }

    static constexpr int kOwnCount = -1000;  // getPGCount gives the number of specs
    std::vector<PageSpec> specs;
    int count = kOwnCount;
    int selectCount = 0;
    bool sync = false;
    bool acceptErrors = false;
    int paramResult = 0;
    std::vector<std::string> events;
    std::vector<int> errors;
    std::vector<int> properModes;
    std::vector<bool> present;

  private:
    bool inRange(int i) const { return i >= 0 && i < static_cast<int>(specs.size()); }
};

// A page-3E reply block of 32 body bytes: 3E, length, subpage, then a pattern.
arraysim::Bytes vendorPage(std::uint8_t subpage) {
    // The pattern is i*7+subpage, and bytes 0..3 and 7 are then overwritten. Byte 2 holds the
    // remaining length, 29. Byte 7 is cleared so the checksum flag starts off, which means a set
    // flag after the write can only come from the driver.
    arraysim::Bytes body(32);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<std::uint8_t>(i * 7 + subpage);
    body[0] = 0x3E;
    body[1] = 0;
    body[2] = static_cast<std::uint8_t>(body.size() - 3);
    body[3] = subpage;
    body[kSumFlagByte] = 0;
    return arraysim::modeReply10(body);
}

// This drops the 16 bytes that precede the body in a stored reply.
arraysim::Bytes bodyOf(const arraysim::Bytes &reply) {
    return arraysim::Bytes(reply.begin() + 16, reply.end());
}

class PageDriverTest : public testsupport::SimArrayTest {
  protected:
    // The row for 3E/71 is registered before each test and removed in TearDown, so no other test
    // sees a page family that exists only in this file.
    void SetUp() override {
        SumPage::sums = 0;
        pagedispatch::setExtraGroup2Row(0x3E, kSumSubpage, &SumPage::create);
    }
    void TearDown() override { pagedispatch::setExtraGroup2Row(0x3E, kSumSubpage, nullptr); }

    // A QV600 array with subpages 78, 71 and 7A, subpages no page family has
    // (71 gets the checksum page of the test), no retries, and a unit on it.
    void start() {
        ProfileOptions o;
        o.model = "QV600";
        // With no retries, each failed exchange shows up exactly once in the opcode lists.
        writeLanConf("RetryCount=0\n");
        startArray(o);
        // Subpage 7F is never set, so reading it fails; the errorThrough tests rely on this.
        for (std::uint8_t sub : {0x78, 0x71, 0x7A})
            sim_->setPage(0, 0x3E, sub, vendorPage(sub));
        arraysim::ControllerConfig cfg = sim_->config(0);
        // With this rule, the simulator checks the sum of every 3E/71 page written to it, and
        // violations(0) reports any wrong sum.
        arraysim::ControllerConfig::ChecksumRule rule;
        rule.page = 0x3E;
        rule.subpage = kSumSubpage;
        rule.flagByte = kSumFlagByte;
        rule.at = kSumAt;
        rule.start = kSumStart;
        rule.count = kSumCount;
        cfg.checksumRules.push_back(rule);
        sim_->configure(-1, cfg);
        unit_ = arrayUnit();
    }

    // Opcode 0x5A is MODE SENSE(10). CDB byte 3 carries the subpage code, so the result lists the
    // subpages in the order they were read.
    std::vector<int> subpagesRead() {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (!d.cdb.empty() && d.cdb[0] == 0x5A)
                out.push_back(d.cdb[3]);
        }
        return out;
    }

    std::unique_ptr<Unit> unit_;
};

TEST_F(PageDriverTest, SenseReadsThePagesInOrder) {
    start();
    TestConverter conv({{0x3E, 0x7A}, {0x3E, 0x78}});
    conv.paramResult = 7;
    EXPECT_EQ(unit_->modeSense(&conv, -1), 7);
    EXPECT_EQ(subpagesRead(), (std::vector<int>{0x7A, 0x78}));
    EXPECT_EQ(conv.present, (std::vector<bool>{true, true}));
    EXPECT_EQ(conv.getSenseMode(), StructConverter::kSenseRead);
    EXPECT_EQ(conv.getUnit(), unit_.get());
    EXPECT_EQ(conv.events, (std::vector<std::string>{"count", "paramToStruct"}));
}

// The failing page is absent from paramToStruct's array, and its error is kept as getError(1). The
// pages that were read keep 0.
TEST_F(PageDriverTest, ErrorThroughLetsAPageFail) {
    start();
    TestConverter conv({{0x3E, 0x78}, {0x3E, 0x7F}, {0x3E, 0x7A}});
    conv.acceptErrors = true;
    conv.paramResult = 5;
    EXPECT_EQ(unit_->modeSense(&conv, -1), 5);
    EXPECT_EQ(subpagesRead(), (std::vector<int>{0x78, 0x7F, 0x7A}));
    EXPECT_EQ(conv.present, (std::vector<bool>{true, false, true}));
    ASSERT_EQ(conv.errors.size(), 1u);
    EXPECT_NE(conv.errors[0], 0);
    EXPECT_EQ(conv.getError(1), conv.errors[0]);
    EXPECT_EQ(conv.getError(0), 0);
}

// The error that errorThrough refused becomes the result. Subpage 7A is never requested, and
// paramToStruct never runs.
TEST_F(PageDriverTest, ErrorThroughRefusalStopsTheRead) {
    start();
    TestConverter conv({{0x3E, 0x78}, {0x3E, 0x7F}, {0x3E, 0x7A}});
    const int rc = unit_->modeSense(&conv, -1);
    ASSERT_EQ(conv.errors.size(), 1u);
    EXPECT_EQ(rc, conv.errors[0]);
    EXPECT_NE(rc, 0);
    EXPECT_EQ(subpagesRead(), (std::vector<int>{0x78, 0x7F}));
    EXPECT_TRUE(conv.present.empty());  // paramToStruct did not run
}

TEST_F(PageDriverTest, PageCodeMinusOneStops) {
    start();
    TestConverter conv({{0x3E, 0x78}, {-1, 0}});
    EXPECT_EQ(unit_->modeSense(&conv, -1), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(subpagesRead(), (std::vector<int>{0x78}));
    EXPECT_TRUE(conv.present.empty());
}

// A converter with no pages still reaches paramToStruct on a read, but a write with no pages is
// refused. Counts above kMaxPages, and negative ones, are refused by both drivers before any
// exchange on either controller.
TEST_F(PageDriverTest, ConvertersWithoutPagesOrWithTooMany) {
    start();
    TestConverter none({});
    none.paramResult = 9;
    EXPECT_EQ(unit_->modeSense(&none, -1), 9);
    TestConverter noneToWrite({});
    EXPECT_EQ(unit_->modeSelect(&noneToWrite, -1), QV_ERR_INVALID_PARAMETER);

    for (int count : {StructConverter::kMaxPages + 1, 1000, -1}) {
        TestConverter many({{0x3E, 0x78}});
        many.count = count;
        EXPECT_EQ(unit_->modeSense(&many, -1), QV_ERR_INVALID_PARAMETER) << count;
        EXPECT_EQ(unit_->modeSelect(&many, -1), QV_ERR_INVALID_PARAMETER) << count;
        EXPECT_TRUE(many.present.empty()) << count;
    }
    EXPECT_TRUE(dialogues(0).empty());
    EXPECT_TRUE(dialogues(1).empty());
}

TEST_F(PageDriverTest, SelectReadsEditsSumsSynchronisesOnceAndWrites) {
    start();
    TestConverter conv({{0x3E, kSumSubpage}, {0x3E, 0x78}});
    conv.sync = true;
    ASSERT_EQ(unit_->modeSelect(&conv, -1), 0);
    // The order is MODE SENSE ×2, SYNCHRONIZE CACHE(10) (0x35) once, then MODE SELECT(10) (0x55)
    // ×2, so the cache is synchronised between the reads and the first write.
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x5A, 0x35, 0x55, 0x55}));
    EXPECT_EQ(conv.getSenseMode(), StructConverter::kSenseWrite);
    EXPECT_EQ(conv.properModes, (std::vector<int>{3, 3, 2, 2}));
    // Only the 3E/71 page is a SumPage, so one of the two written pages is summed.
    EXPECT_EQ(SumPage::sums, 1);
    EXPECT_TRUE(sim_->violations(0).empty());

    // The written pages hold the edit, and the checksum page a valid sum.
    auto stored = sim_->page(0, 0x3E, kSumSubpage);
    ASSERT_TRUE(stored.has_value());
    arraysim::Bytes body = bodyOf(*stored);
    EXPECT_EQ(body[kEditedByte], 0xA0);
    EXPECT_EQ(body[kSumFlagByte] & 0x20, 0x20);
    const int sum = arraysim::pageChecksum(body, kSumStart, kSumCount);
    EXPECT_EQ((body[kSumAt] << 8) | body[kSumAt + 1], sum);
    auto other = sim_->page(0, 0x3E, 0x78);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(bodyOf(*other)[kEditedByte], 0xA1);
}

// Both pages are read, but only the first is written. The unwritten checksum page is never summed
// and stays exactly as vendorPage made it.
TEST_F(PageDriverTest, SelectWritesOnlyTheFirstPagesItIsTold) {
    start();
    TestConverter conv({{0x3E, 0x78}, {0x3E, kSumSubpage}});
    conv.selectCount = 1;
    ASSERT_EQ(unit_->modeSelect(&conv, -1), 0);
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x5A, 0x55}));
    EXPECT_EQ(SumPage::sums, 0);  // the unwritten page keeps its checksum as read
    EXPECT_EQ(*sim_->page(0, 0x3E, kSumSubpage), vendorPage(kSumSubpage));
    EXPECT_EQ(bodyOf(*sim_->page(0, 0x3E, 0x78))[kEditedByte], 0xA0);

    // A select count of 2 with only one page is refused after the single read and before any
    // write.
    TestConverter tooMany({{0x3E, 0x78}});
    tooMany.selectCount = 2;
    sim_->clearRecords();
    EXPECT_EQ(unit_->modeSelect(&tooMany, -1), QV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A}));
}

// The not-ready fault injected with notReady29501 counts as a successful synchronisation, and the
// write goes ahead.
TEST_F(PageDriverTest, CacheSynchronisationResults) {
    start();
    // Not ready counts as done: the pages are written.
    sim_->inject(0, arraysim::Fault::notReady29501().forOpcode(0x35));
    TestConverter conv({{0x3E, 0x78}});
    conv.sync = true;
    EXPECT_EQ(unit_->modeSelect(&conv, -1), 0);
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x35, 0x55}));

    // Any other failure stops before the first write.
    sim_->clearRecords();
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x20, 0x00).forOpcode(0x35));
    TestConverter failing({{0x3E, 0x78}});
    failing.sync = true;
    EXPECT_EQ(unit_->modeSelect(&failing, -1), QV_CHECK_CONDITION(0x05, 0x20, 0x00));
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x35}));
}

// The second page's MODE SELECT is never sent, and the check condition from the first write is the
// result.
TEST_F(PageDriverTest, FirstFailedWriteStops) {
    start();
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x26, 0x00).forOpcode(0x55));
    TestConverter conv({{0x3E, 0x78}, {0x3E, 0x7A}});
    EXPECT_EQ(unit_->modeSelect(&conv, -1), QV_CHECK_CONDITION(0x05, 0x26, 0x00));
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x5A, 0x55}));
}

// A failed read stops the write before anything is written (no errorThrough here).
TEST_F(PageDriverTest, FailedReadStopsTheWrite) {
    start();
    TestConverter conv({{0x3E, 0x78}, {0x3E, 0x7F}, {0x3E, 0x7A}});
    conv.acceptErrors = true;
    EXPECT_NE(unit_->modeSelect(&conv, -1), 0);
    EXPECT_EQ(opcodes(0), (std::vector<int>{0x5A, 0x5A}));
    EXPECT_TRUE(conv.errors.empty());
}

// The controller argument: -1 the current one, 1 selects controller 1, a bad one is 259.
TEST_F(PageDriverTest, ControllerOfTheDriver) {
    start();
    TestConverter conv({{0x3E, 0x78}});
    EXPECT_EQ(unit_->modeSense(&conv, 1), 0);
    EXPECT_EQ(unit_->getCurrentController(), 1);
    EXPECT_EQ(dialogues(1).size(), 1u);
    EXPECT_EQ(unit_->modeSense(&conv, 2), QV_ERR_CONTROLLER_INVALID);
    EXPECT_EQ(unit_->modeSelect(&conv, 5), QV_ERR_CONTROLLER_INVALID);
    EXPECT_EQ(dialogues(1).size(), 1u);
}

}  // namespace
