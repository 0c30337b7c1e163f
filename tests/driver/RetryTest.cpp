// The read and write retries of the transfer driver as the tuning file says:
// which units and codes are retried, how often, each on a new connection, and
// the "svplog" line of every retry.
#include <memory>
#include <ostream>
#include <string>

#include "core/param/ParamReqSense.h"
#include "tests/driver/DriverTestUtil.h"

using namespace drivertest;

namespace {

struct ReadRetryCase {
    const char *name;
    int qvType;
    bool serial;
    std::string lanconf;  // extra lines
    arraysim::Fault fault;
    int code;   // result of each failed read
    int reads;  // dialogues expected (always failing)
};

void PrintTo(const ReadRetryCase &c, std::ostream *os) {
    *os << c.name;
}

class ReadRetryTest : public DriverTest, public ::testing::WithParamInterface<ReadRetryCase> {};

// A fault that never clears: the read is repeated as often as the tuning allows,
// each time in a dialogue of its own with one "Retry ModeSense command" line.
TEST_P(ReadRetryTest, AttemptsAndLines) {
    const ReadRetryCase &c = GetParam();
    if (c.serial) {
        setUpSerialArray(c.qvType, c.lanconf);
    } else {
        setUpArray(c.qvType, 0, c.lanconf);
    }
    sim_->setPage(0, 0x39, 0, group1Block(0x39, 16));
    sim_->inject(0, c.fault, arraysim::kAlways);

    int rc = -1;
    ModeParam *page = util_->modeSense(0x39, 0, &rc);
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(rc, c.code);
    auto d = dialogues();
    EXPECT_EQ(static_cast<int>(d.size()), c.reads);
    if (!c.serial) {
        EXPECT_EQ(static_cast<int>(sim_->connectionCount(0)), c.reads);  // a new one each time
    }
    EXPECT_EQ(static_cast<int>(svplogLines("Retry ModeSense command").size()), c.reads - 1);
    for (int attempt = 1; attempt < c.reads; ++attempt) {
        char text[80];
        snprintf(text, sizeof text, "Retry ModeSense command[time=%d,code=0x%08X]", attempt,
                 static_cast<unsigned>(c.code));
        auto lines = svplogLines(text);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(c.serial ? "  RS  Retry" : " LAN  Retry"), std::string::npos)
            << lines[0];
    }
    EXPECT_EQ(unit_->getLanConf()->get_SnsSelMode(), 0);  // back out of sense mode
}

const ReadRetryCase kReadCases[] = {
    {"QV600InterfaceError", 3, false, "", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE, 4},
    {"QV700InterfaceError", 4, false, "", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE, 4},
    {"QV600NoReply", 3, false, "", arraysim::Fault::reset(arraysim::Stage::Start), QV_ERR_NO_REPLY,
     4},
    {"QV600Check59600", 3, false, "", arraysim::Fault::checkCondition(0x05, 0x96, 0x00), 0x1059600,
     4},
    {"QV600CountOne", 3, false, "RetryCount=1\n", arraysim::Fault::interfaceError(),
     QV_ERR_INTERFACE, 2},
    {"QV600CountZero", 3, false, "RetryCount=0\n", arraysim::Fault::interfaceError(),
     QV_ERR_INTERFACE, 1},
    {"QV600AddedCode", 3, false, "RetryCount=2\nRetryErrorCode=65536\n", arraysim::Fault::busy(),
     QV_ERR_BUSY, 3},
    {"QV600CodeNotListed", 3, false, "", arraysim::Fault::busy(), QV_ERR_BUSY, 1},
    {"QV600CheckNotListed", 3, false, "", arraysim::Fault::checkCondition(0x05, 0x24, 0x00),
     0x1052400, 1},
    {"RE500NotRetried", 2, false, "", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE, 1},
    {"ZI400NotRetried", 1, false, "", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE, 1},
    {"QV600SerialNotRetried", 3, true, "", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadRetryTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadRetryCase> &i) {
                             return std::string(i.param.name);
                         });

class RetryTest : public DriverTest {};

// A fault that clears after two reads: the third read delivers the page.
TEST_F(RetryTest, ReadSucceedsAfterTwoRetries) {
    setUpArray(4);
    arraysim::Bytes served = group1Block(0x39, 16);
    sim_->setPage(0, 0x39, 0, served);
    sim_->inject(0, arraysim::Fault::interfaceError(), 2);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x39, 0, &rc));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), served);
    EXPECT_EQ(dialogues().size(), 3u);
    EXPECT_EQ(svplogLines("Retry ModeSense command").size(), 2u);
    EXPECT_EQ(svplogLines("Retry sleep start").size(), 2u);  // RetryInterval(ms)=100
}

// The refusals of the transfer driver (0x40000) are retried like a transport failure:
// a page shorter than its class needs is read four times.
TEST_F(RetryTest, RefusedPageIsRetried) {
    setUpArray(3);
    sim_->setPage(0, 0x39, 0, group1Block(0x39, 10));
    int rc = -1;
    EXPECT_EQ(util_->modeSense(0x39, 0, &rc), nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    EXPECT_EQ(dialogues().size(), 4u);
    EXPECT_EQ(plainLines("ModeSense(39H): 22/28 byte received(frame size is incorrect)"), 4);
}

// A converter read is retried the same way and the failed read's sense data
// goes to the converter.
TEST_F(RetryTest, ConverterReadRetriedAndGetsSense) {
    setUpArray(3, 0, "RetryCount=1\n");
    sim_->inject(0, arraysim::Fault::checkCondition(0x05, 0x96, 0x00), arraysim::kAlways);
    OnePageConverter conv(0x3E, 1, 0x12, 0);
    int rc = -1;
    EXPECT_EQ(util_->modeSense(&conv, 0, &rc, 0), nullptr);
    EXPECT_EQ(rc, 0x1059600);
    EXPECT_EQ(dialogues().size(), 2u);
    ASSERT_NE(conv.getReqSense(), nullptr);
    EXPECT_EQ(conv.getReqSense()->getSenseKey(), 5);
    EXPECT_EQ(conv.getReqSense()->getSenseCode(), 0x9600);
}

struct WriteRetryCase {
    const char *name;
    int qvType;
    std::string lanconf;
    arraysim::Fault fault;
    int code;
    int writes;
};

void PrintTo(const WriteRetryCase &c, std::ostream *os) {
    *os << c.name;
}

class WriteRetryTest : public DriverTest, public ::testing::WithParamInterface<WriteRetryCase> {};

// Writes are retried on QV700 only, for the select codes, RetryCount(Sel) times.
TEST_P(WriteRetryTest, AttemptsAndLines) {
    const WriteRetryCase &c = GetParam();
    setUpArray(c.qvType, 0, "RetryInterval(Sel)=0\n" + c.lanconf);
    arraysim::Bytes block = vendorBlock(0x12, 64);
    Bytes *raw = Bytes::createBytes(static_cast<int>(block.size()));
    memcpy(raw->getBytes(), block.data(), block.size());
    std::unique_ptr<ModeParam> page(ModeParam2Base::createModeParam2Base(raw, nullptr));
    sim_->inject(0, c.fault, arraysim::kAlways);
    OnePageConverter conv(0x3E, 1, 0x12, 0);
    ProperInfo info = conv.getProperInfo(0, StructConverter::kProperSelect);
    int rc = util_->modeSelect_retry(&conv, page.get(), 0, &info);
    EXPECT_EQ(rc, c.code);
    EXPECT_EQ(static_cast<int>(dialogues().size()), c.writes);
    EXPECT_EQ(static_cast<int>(sim_->connectionCount(0)), c.writes);
    EXPECT_EQ(static_cast<int>(svplogLines("Retry ModeSelect command").size()), c.writes - 1);
    for (int attempt = 1; attempt < c.writes; ++attempt) {
        char text[80];
        snprintf(text, sizeof text, "Retry ModeSelect command[time=%d,code=0x%08X]", attempt,
                 static_cast<unsigned>(c.code));
        EXPECT_EQ(svplogLines(text).size(), 1u) << text;
    }
    if (c.code > 0xFFFFFF) {
        EXPECT_NE(conv.getReqSense(), nullptr);  // the last failure's sense data
    }
}

const WriteRetryCase kWriteCases[] = {
    {"QV700Detail0007", 4, "", arraysim::Fault::vendor(0x05, 0x0007), 0x3050007, 2},
    {"QV700Detail000A", 4, "", arraysim::Fault::vendor(0x05, 0x000A), 0x305000A, 2},
    {"QV700CountThree", 4, "RetryCount(Sel)=3\n", arraysim::Fault::vendor(0x05, 0x0008), 0x3050008,
     4},
    {"QV700AddedCode", 4, "RetryErrorCode(Sel)=65536\n", arraysim::Fault::busy(), QV_ERR_BUSY, 2},
    {"QV700ReadCodeNotWriteCode", 4, "", arraysim::Fault::interfaceError(), QV_ERR_INTERFACE, 1},
    {"QV600NotRetried", 3, "", arraysim::Fault::vendor(0x05, 0x0007), 0x3050007, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, WriteRetryTest, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteRetryCase> &i) {
                             return std::string(i.param.name);
                         });

}  // namespace
