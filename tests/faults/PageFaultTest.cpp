// One page read and one page write against the simulated array with faults on
// both sides of the wire: each socket call of the host failing in turn (socket,
// connect, send, recv), and the array's own fault table (silence, slow end of
// data, a frame cut off, short pages, bad checksums, unexpected codes, BUSY,
// UNIT ATTENTION for ever). Each run ends with its code within the configured
// waits; a read that succeeds delivers the page, a write leaves the array's
// page old or new, never torn; no descriptor leaks.
//
// Only the cases about the host's wait running out set a short receive wait,
// and their array stays silent for longer than any scheduling delay: a case
// that ends on the array's answer (or on a failed call) keeps the unit's own
// wait, so a loaded machine that is slow to run the array's thread cannot turn
// the answer into a time-out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "brelmox/results.h"
#include "pages/ModeParam0A.h"
#include "tests/driver/DriverTestUtil.h"
#include "tests/faults/FaultLoop.h"

using namespace drivertest;

namespace {

// Page 0A (group 1): 12-byte header, body 0A 06 00 <QErr byte> ...
arraysim::Bytes page0A(std::uint8_t qerrByte) {
    return arraysim::modeReply6({0x0A, 0x06, 0x00, qerrByte, 0x00, 0x00, 0x00, 0x00});
}

const int kQErrOff = 0x00;
const int kQErrOn = 0x02;

// The body of a stored page (after the 12-byte header).
arraysim::Bytes bodyOf(const arraysim::Bytes &block) {
    return block.size() > 12 ? arraysim::Bytes(block.begin() + 12, block.end()) : block;
}

class PageFaultTest : public DriverTest {
  protected:
    // A QV600 unit over LAN, no retries; reads wait waitMs for each message
    // (0: the unit's own wait).
    void start(int waitMs = 0) {
        std::string conf = "RetryCount=0\nRetryCount(Sel)=0\n";
        if (waitMs > 0) {
            conf += "LanTimeout_1=" + std::to_string(waitMs) + "\n";
        }
        ASSERT_NO_FATAL_FAILURE(setUpArray(3, 0, conf));
        ASSERT_NE(util_, nullptr);
        sim_->setPage(0, 0x39, 0, group1Block(0x39, 16));
        sim_->setPage(0, 0x0A, 0, page0A(kQErrOff));
    }

    // Reads page 39: the result code; a page read must equal the stored one.
    int readPage() {
        int rc = -1;
        std::unique_ptr<ModeParam> page(util_->modeSense(0x39, 0, &rc));
        EXPECT_EQ(page != nullptr, rc == 0);
        if (page) {
            EXPECT_EQ(toSim(page->getBytes()), group1Block(0x39, 16));
        }
        return rc;
    }

    // Writes page 0A with QErr set: the result code.
    int writePage() {
        arraysim::Bytes block = page0A(kQErrOn);
        Bytes *raw = Bytes::createBytes(static_cast<int>(block.size()));
        std::memcpy(raw->getBytes(), block.data(), block.size());
        std::unique_ptr<ModeParam0A> page(ModeParam0A::createModeParam0A(raw, "0650/A"));
        return util_->modeSelect(page.get(), 0);
    }

    arraysim::Bytes storedBody() {
        sim_->waitIdle();
        auto p = sim_->page(0, 0x0A, 0);
        return p ? bodyOf(*p) : arraysim::Bytes();
    }
};

TEST_F(PageFaultTest, ReadWithEachSocketCallFailing) {
    ASSERT_NO_FATAL_FAILURE(start());
    int faults = faulttest::faultLoop(
        "net", [] {}, [&] { return readPage(); },
        [&](int rc, bool fired, const std::string &) {
            if (fired) {
                EXPECT_NE(rc, 0);  // no retries: a failed call is the read's failure
            } else {
                EXPECT_EQ(rc, 0);
            }
        },
        [&] { sim_->waitIdle(); });
    EXPECT_GT(faults, 5);
}

// File calls too (the trace lines of "svplog"): a failed log write never fails
// or corrupts the read; whatever the read returns as its page is the array's.
TEST_F(PageFaultTest, ReadWithEachFileOrSocketCallFailing) {
    ASSERT_NO_FATAL_FAILURE(start());
    int faults = faulttest::faultLoop(
        "*,net", [] {}, [&] { return readPage(); },
        [&](int rc, bool fired, const std::string &where) {
            if (!fired) {
                EXPECT_EQ(rc, 0);
            }
            if (fired && where != "socket" && where != "connect" && where != "send" &&
                where != "recv") {
                EXPECT_EQ(rc, 0) << "a failed file call failed the read";
            }
        },
        [&] { sim_->waitIdle(); });
    EXPECT_GT(faults, 5);
}

TEST_F(PageFaultTest, WriteWithEachSocketCallFailing) {
    ASSERT_NO_FATAL_FAILURE(start());
    const arraysim::Bytes oldBody = bodyOf(page0A(kQErrOff));
    const arraysim::Bytes newBody = bodyOf(page0A(kQErrOn));
    int faults = faulttest::faultLoop(
        "net", [&] { sim_->setPage(0, 0x0A, 0, page0A(kQErrOff)); }, [&] { return writePage(); },
        [&](int rc, bool, const std::string &) {
            arraysim::Bytes now = storedBody();
            EXPECT_TRUE(now == oldBody || now == newBody) << toHex(now);
            if (rc == 0) {
                EXPECT_EQ(now, newBody) << "success reported, page not written";
            }
        },
        [&] { sim_->waitIdle(); });
    EXPECT_GT(faults, 5);
}

struct SimFaultCase {
    const char *name;
    bool write;
    arraysim::Fault fault;
    int code;
    void (*setUp)(arraysim::Array &);  // extra set-up of the array, or null
    int alternative = -1;              // a second code the race of a reset may give instead
    int waitMs = 0;                    // a short read wait the case runs out (0: the unit's)
};

// The read wait of the cases that run it out. A late answer comes a minute
// later (kHeldMs; the array stops at the end of the case first), so no delay in
// running the host's thread lets it in before the wait has run out.
const int kShortWaitMs = 500;
const std::uint32_t kHeldMs = 60 * 1000;

void PrintTo(const SimFaultCase &c, std::ostream *os) {
    *os << c.name;
}

void shortPage(arraysim::Array &a) {
    a.setPage(0, 0x39, 0, group1Block(0x39, 8));  // page 39 needs 16 body bytes
}

// A controller that announces more than any page may hold (16 MiB and more):
// 32-bit lengths, the whole stored reply sent whatever the allocation length.
void oversizePage(arraysim::Array &a) {
    arraysim::ControllerConfig c = a.config(0);
    c.functionFlags = arraysim::kFnLongLengths;
    c.sendFunctionWord = true;
    c.truncateToAllocation = false;
    a.configure(-1, c);
    arraysim::Bytes body(16 * 1024 * 1024 + 1, 0);
    body[0] = 0x39;
    body[1] = 0x0E;
    a.setPage(0, 0x39, 0, arraysim::modeReply6(body));
}

class SimFaultTest : public PageFaultTest, public ::testing::WithParamInterface<SimFaultCase> {};

TEST_P(SimFaultTest, EndsWithItsCode) {
    const SimFaultCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.waitMs));
    if (c.setUp != nullptr) {
        c.setUp(*sim_);
    }
    if (c.fault.kind != arraysim::FaultKind::Status || c.fault.status != 0xFF) {
        sim_->inject(0, c.fault, arraysim::kAlways);
    }
    int fds = faulttest::fdCount();
    auto begin = std::chrono::steady_clock::now();
    int rc;
    rc = c.write ? writePage() : readPage();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - begin)
                  .count();
    EXPECT_TRUE(rc == c.code || rc == c.alternative) << std::hex << "0x" << rc;
    if (c.waitMs > 0) {
        EXPECT_LT(ms, c.waitMs + 4500) << "beyond the configured waits";
    }
    sim_->clearFaults();
    for (int i = 0; i < 500 && faulttest::fdCount() != fds; ++i) {
        sim_->waitIdle();
        usleep(10 * 1000);  // the array's side of the connection is closing
    }
    EXPECT_EQ(faulttest::fdCount(), fds);
    if (c.write) {
        // Old or new: a connection lost after the data phase may leave the new
        // page stored although the write reports its failure.
        arraysim::Bytes now = storedBody();
        EXPECT_TRUE(now == bodyOf(page0A(kQErrOff)) || now == bodyOf(page0A(kQErrOn)));
        if (c.code == 0) {
            EXPECT_EQ(now, bodyOf(page0A(kQErrOn)));
        }
    }
}

// A checksummed subpage (3E/03, 3E/04, 3E/05 of the QV600 unit) whose
// checksum is enabled and wrong is refused with 0x40000 and its "svplog" line;
// with the right checksum the same page is read.
TEST_F(PageFaultTest, ReadBadChecksumIsRefused) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        std::uint8_t subpage;
        size_t bodySize;  // the QV600 layout's least length
        size_t sumAt;     // the checksum word, over body bytes 8 .. sumAt - 1
    } cases[] = {{0x03, 528, 520}, {0x04, 544, 528}, {0x05, 544, 528}};
    for (const Case &c : cases) {
        arraysim::Bytes block = vendorBlock(c.subpage, 16 + c.bodySize);
        block[16 + 7] = 0x20;  // checksum enabled
        arraysim::PageBuilder good(0);
        good.bytes(0, block).checksum(16, c.sumAt, 8, c.sumAt - 8);
        arraysim::Bytes bad = good.data();
        bad[16 + c.sumAt + 1] ^= 0x01;

        sim_->setPage(0, 0x3E, c.subpage, bad);
        int rc = -1;
        std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, c.subpage, &rc, nullptr));
        EXPECT_EQ(page, nullptr) << int(c.subpage);
        EXPECT_EQ(rc, QV_ERR_INTERFACE) << int(c.subpage);
        char line[64];
        std::snprintf(line, sizeof line, "ModeSense(3E_%02XH): check sum error", c.subpage);
        EXPECT_EQ(svplogLines(line).size(), 1u) << line;

        sim_->setPage(0, 0x3E, c.subpage, good.data());
        page.reset(util_->modeSense(0x3E, 0, 1, c.subpage, &rc, nullptr));
        EXPECT_EQ(rc, 0) << int(c.subpage);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(toSim(page->getBytes()), good.data());
    }
}

using arraysim::Fault;
using arraysim::Stage;

// A fault whose status 0xFF means "no fault injected" (the set-up makes the fault).
Fault none() {
    return Fault::statusOnly(0xFF);
}

const SimFaultCase kSimFaults[] = {
    {"ReadSilence", false, Fault::silence(Stage::Cdb), QV_ERR_NO_REPLY, nullptr, -1, kShortWaitMs},
    {"ReadSlowEndOfData", false, Fault::delay(Stage::EndOfData, 200), 0, nullptr},
    {"ReadEndOfDataTooSlow", false, Fault::delay(Stage::EndOfData, kHeldMs), QV_ERR_NO_REPLY,
     nullptr, -1, kShortWaitMs},
    {"ReadCloseMidFrame", false, Fault::closeMidFrame(Stage::Data), QV_ERR_NO_REPLY, nullptr},
    {"ReadCloseMidStatus", false, Fault::closeMidFrame(Stage::Status), QV_ERR_NO_REPLY, nullptr},
    {"ReadShortPage", false, none(), QV_ERR_INTERFACE, shortPage},
    // The array needs a while to build its 16 MiB reply; the host refuses it at once.
    {"ReadOversizeLength", false, none(), QV_ERR_INTERFACE, oversizePage},
    {"ReadUnexpectedCode", false, Fault::unexpectedCode(Stage::Cdb, 0x77), QV_ERR_INTERFACE,
     nullptr},
    {"ReadBusy", false, Fault::busy(), QV_ERR_BUSY, nullptr},
    {"ReadUnitAttentionForever", false, Fault::unitAttention(), 0x1062900, nullptr},
    {"ReadReset", false, Fault::reset(Stage::Start), QV_ERR_NO_REPLY, nullptr, QV_ERR_SEND_FAILED},
    {"WriteCloseMidFrame", true, Fault::closeMidFrame(Stage::Cdb), QV_ERR_NO_REPLY, nullptr},
    {"WriteCloseMidStatus", true, Fault::closeMidFrame(Stage::Status), QV_ERR_NO_REPLY, nullptr},
    {"WriteUnexpectedCode", true, Fault::unexpectedCode(Stage::Cdb, 0x77), QV_ERR_INTERFACE,
     nullptr},
    {"WriteBusy", true, Fault::busy().withAfterData(), QV_ERR_BUSY, nullptr},
    {"WriteUnitAttentionForever", true, Fault::unitAttention(), 0x1062900, nullptr},
    {"WriteInterfaceError", true, Fault::interfaceError(), QV_ERR_INTERFACE, nullptr},
    {"WriteReset", true, Fault::reset(Stage::Accept), QV_ERR_NO_REPLY, nullptr, QV_ERR_SEND_FAILED},
};

INSTANTIATE_TEST_SUITE_P(Table, SimFaultTest, ::testing::ValuesIn(kSimFaults),
                         [](const ::testing::TestParamInfo<SimFaultCase> &i) {
                             return std::string(i.param.name);
                         });

}  // namespace
