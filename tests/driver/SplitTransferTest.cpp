// Large vendor pages of QV600 arrays: the split read (first reply, then
// numbered pieces), the batch read and write, the split write, and the bounds
// on the size a controller announces.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/driver/DriverTestUtil.h"

using namespace drivertest;

namespace {

const std::uint8_t kSub = 0x85;

class SplitTest : public DriverTest {};

// A 10,000-byte page (length field 9,976) read with split
// length 4,096 is the first 4,096 bytes and pieces 1 and 2.
TEST_F(SplitTest, SplitReadOfTenThousandBytes) {
    setUpArray(3, 0, "SplitLength(Sense)=4096\n");
    arraysim::ControllerConfig cfg;
    cfg.grantBatch = false;  // the host asks for batch; this controller does not grant it
    sim_->configure(-1, cfg);
    arraysim::Bytes served = vendorBlock(kSub, 10000);
    ASSERT_EQ(served[20], 0x00);
    ASSERT_EQ(served[22], 0x26);  // 9,976 = 0x26F8
    ASSERT_EQ(served[23], 0xF8);
    sim_->setPage(0, 0x3E, kSub, served);

    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, kSub, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), served);  // the joined page is the served one
    EXPECT_FALSE(page->getbatchTransResult());

    auto d = dialogues();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].startFlags, 0x05);  // LAN + batch wanted
    EXPECT_EQ(toHex(d[0].cdb), norm("5A 00 3E 85 00 00 00 10 00 80"));
    EXPECT_EQ(d[0].dataIn.size(), 4096u);
    EXPECT_EQ(d[1].startFlags, 0x01);  // pieces never ask for batch
    EXPECT_EQ(toHex(d[1].cdb), norm("5A 00 3E 85 00 00 01 10 00 80"));
    EXPECT_EQ(d[1].dataIn.size(), 4096u);
    EXPECT_EQ(toHex(d[2].cdb), norm("5A 00 3E 85 00 00 02 10 00 80"));
    EXPECT_EQ(d[2].dataIn.size(), 1808u);
    EXPECT_EQ(sim_->connectionCount(0), 3u);
    EXPECT_TRUE(sim_->violations(0).empty());
}

// A controller that grants batch sends the whole page at once: one dialogue
// with the long CDB, and the page is marked as batch transferred; written
// back, it goes out in one batch write.
TEST_F(SplitTest, BatchReadThenBatchWrite) {
    setUpArray(3, 0, "SplitLength(Sense)=4096\nSplitLength(Sel)=4096\n");
    arraysim::Bytes served = vendorBlock(kSub, 10000);
    sim_->setPage(0, 0x3E, kSub, served);

    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, kSub, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), served);
    EXPECT_TRUE(page->getbatchTransResult());
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].longCdb);
    EXPECT_EQ(toHex(d[0].cdbMessage),
              norm("14 00 00 0E 5A 00 3E 85 00 00 00 10 00 80 00 FF FF FF"));

    sim_->clearRecords();
    page->getBody()->set(100, 0xA5);
    EXPECT_EQ(util_->modeSelect(page.get(), 0), 0);
    d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].startFlags, 0x05);
    EXPECT_EQ(toHex(d[0].cdb), norm("55 11 00 00 00 00 00 80 00 80"));
    EXPECT_TRUE(d[0].longCdb);
    EXPECT_EQ(d[0].longLength, 10000u);
    auto stored = sim_->page(0, 0x3E, kSub);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), 10000u);
    EXPECT_EQ((*stored)[116], 0xA5);
}

// A 10,000-byte page written with select split length
// 4,096 goes out as pieces 0 (4,096), 1 (4,096) and 2 (1,808).
TEST_F(SplitTest, SplitWriteInThreePieces) {
    setUpArray(3, 0, "SplitLength(Sense)=4096\nSplitLength(Sel)=4096\n");
    arraysim::ControllerConfig cfg;
    cfg.grantBatch = false;
    sim_->configure(-1, cfg);
    arraysim::Bytes served = vendorBlock(kSub, 10000);
    sim_->setPage(0, 0x3E, kSub, served);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, kSub, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    page->getBody()->set(5000, 0x5A);
    page->getBody()->set(9983, 0xC3);  // the last byte of the page
    arraysim::Bytes expected = toSim(page->getBytes());
    std::fill(expected.begin(), expected.begin() + 16, 0);
    expected[7] = 8;

    sim_->clearRecords();
    ASSERT_EQ(util_->modeSelect(page.get(), 0), 0);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 3u);
    const char *cdbs[] = {"55 11 00 00 00 00 00 10 00 80", "55 11 00 00 00 00 01 10 00 80",
                          "55 11 00 00 00 00 02 07 10 80"};
    const size_t sizes[] = {4096, 4096, 1808};
    arraysim::Bytes joined;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(toHex(d[i].cdb), norm(cdbs[i]));
        EXPECT_EQ(d[i].startFlags, 0x01);
        EXPECT_FALSE(d[i].longCdb);
        EXPECT_EQ(d[i].dataOut.size(), sizes[i]);
        joined.insert(joined.end(), d[i].dataOut.begin(), d[i].dataOut.end());
    }
    EXPECT_EQ(joined, expected);  // piece 0 with its header cleared, then the page as is
    auto stored = sim_->page(0, 0x3E, kSub);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(arraysim::Bytes(stored->begin() + 16, stored->end()),
              arraysim::Bytes(expected.begin() + 16, expected.end()));
    EXPECT_TRUE(sim_->violations(0).empty());
}

// An error on piece 1 stops the write before piece 2.
TEST_F(SplitTest, SplitWriteStopsAtFirstError) {
    setUpArray(3, 0, "SplitLength(Sel)=4096\n");
    arraysim::Bytes block = vendorBlock(kSub, 10000);
    Bytes *raw = Bytes::createBytes(static_cast<int>(block.size()));
    memcpy(raw->getBytes(), block.data(), block.size());
    std::unique_ptr<ModeParam> page(ModeParam2Base::createModeParam2Base(raw, nullptr));
    // Piece 0 passes (a delay of 0 ms takes the first turn); piece 1's CDB is
    // answered with a message the host does not expect.
    sim_->inject(0, arraysim::Fault::delay(arraysim::Stage::Cdb, 0).forOpcode(0x55), 1);
    sim_->inject(0, arraysim::Fault::unexpectedCode(arraysim::Stage::Cdb, 0x77).forOpcode(0x55), 1);
    int rc = util_->modeSelect(page.get(), 0);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(toHex(d[0].cdb), norm("55 11 00 00 00 00 00 10 00 80"));
    EXPECT_EQ(toHex(d[1].cdb), norm("55 11 00 00 00 00 01 10 00 80"));
}

struct BoundCase {
    const char *name;
    size_t firstReply;        // bytes the controller sends for the first read
    std::uint32_t announced;  // the 32-bit length at reply bytes 20-23
};

void PrintTo(const BoundCase &c, std::ostream *os) {
    *os << c.name;
}

class SplitBoundTest : public DriverTest, public ::testing::WithParamInterface<BoundCase> {};

// A size beyond any page, a size below what already came, or a first reply too
// short to carry the size: 0x40000 after the first dialogue, nothing more asked.
TEST_P(SplitBoundTest, RefusedWithoutPieces) {
    const BoundCase &c = GetParam();
    setUpArray(3, 0, "SplitLength(Sense)=4096\nRetryCount=0\n");
    arraysim::ControllerConfig cfg;
    cfg.grantBatch = false;
    sim_->configure(-1, cfg);
    arraysim::Bytes block = vendorBlock(kSub, c.firstReply < 24 ? 24 : c.firstReply);
    block.resize(c.firstReply);
    if (c.firstReply >= 24) {
        arraysim::PageBuilder p;
        p.bytes(0, block).u32(20, c.announced);
        block = p.data();
    }
    sim_->setPage(0, 0x3E, kSub, block);
    int rc = -1;
    ModeParam *page = util_->modeSense(0x3E, 0, 1, kSub, &rc, nullptr);
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(rc, QV_ERR_INTERFACE);
    EXPECT_EQ(dialogues().size(), 1u);
}

const BoundCase kBounds[] = {
    {"Over16MiB", 4096, 16u * 1024 * 1024},
    {"Huge", 4096, 0xFFFFFFF0u},
    {"SmallerThanFirstReply", 4096, 100},
    {"FirstReplyTooShort", 20, 0},
};

INSTANTIATE_TEST_SUITE_P(Bounds, SplitBoundTest, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<BoundCase> &i) {
                             return std::string(i.param.name);
                         });

// Subpages below 80 are read in one MODE SENSE(10), without batch or pieces.
TEST_F(SplitTest, SubpagesBelow80AreReadWhole) {
    setUpArray(3, 0, "SplitLength(Sense)=4096\n");
    arraysim::Bytes served = vendorBlock(0x45, 10000);
    sim_->setPage(0, 0x3E, 0x45, served);
    int rc = -1;
    std::unique_ptr<ModeParam> page(util_->modeSense(0x3E, 0, 1, 0x45, &rc, nullptr));
    ASSERT_EQ(rc, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toSim(page->getBytes()), served);
    auto d = dialogues();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].startFlags, 0x01);  // no batch below subpage 80
    EXPECT_EQ(toHex(d[0].cdb), norm("5A 00 3E 45 00 00 00 80 00 80"));
}

}  // namespace
