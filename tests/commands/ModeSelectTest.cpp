// The data phase of MODE SELECT and WRITE BUFFER: what each controller request
// for data gets, in pieces or whole, in the 16-, 20- and 32-bit forms; the
// header the host clears; a controller asking for more than the data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/param/ModeParam.h"
#include "core/protocol/SVPModeSelect.h"
#include "pages/ModeParam0A.h"
#include "tests/commands/CommandsTestUtil.h"

using arraysim::hex;
using arraysim::toHex;
using cmdtest::bytesOf;
using cmdtest::CommandTest;
using cmdtest::hostFrames;
using cmdtest::norm;
using cmdtest::pattern;

namespace {

const int kLan = SVPOperation::kInitiatorLan;

// A group-2 page 3E/sub of `total` bytes as read from an array: a header with
// non-zero bytes (the host must clear it), then the body.
arraysim::Bytes readBlock(std::uint8_t sub, size_t total) {
    arraysim::Bytes b = pattern(total, 0x55);
    b[16] = 0x3E;
    b[17] = static_cast<std::uint8_t>((total - 19) >> 8);
    b[18] = static_cast<std::uint8_t>(total - 19);
    b[19] = sub;
    // Body bytes 4-7: the 32-bit length of the large subpages (whole page - 24).
    std::uint32_t n = static_cast<std::uint32_t>(total - 24);
    for (int i = 0; i < 4; ++i) {
        b[20 + i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
    }
    return b;
}

// The bytes the host must send for such a block: cleared header with byte 7 = 8.
arraysim::Bytes sentBlock(std::uint8_t sub, size_t total) {
    arraysim::Bytes b = readBlock(sub, total);
    std::fill(b.begin(), b.begin() + 16, 0);
    b[7] = 8;
    return b;
}

struct PhaseCase {
    const char *name;
    size_t total;                       // page size
    std::uint32_t writePiece;           // controller asks this much per 0x23 (0: whole)
    std::uint16_t functionFlags;        // of the 0x13
    bool batch;                         // the page came in one batch transfer
    std::vector<const char *> headers;  // header of each host 0x29
};

std::vector<PhaseCase> phaseCases() {
    return {
        {"ThreePiecesOf100", 300, 100, 0, false, {"29 80 00 64", "29 80 00 64", "29 80 00 64"}},
        {"OneWholeBlock", 300, 0, 0, false, {"29 00 01 2C"}},
        {"PiecesIn32BitForm",
         300,
         100,
         0x0002,
         false,
         {"29 80 00 00 00 64", "29 80 00 00 00 64", "29 80 00 00 00 64"}},
        {"WholeIn32BitForm", 300, 0, 0x0002, false, {"29 00 00 00 01 2C"}},
        {"BatchWholeIn20BitForm", 70000, 0, 0, true, {"29 01 11 70"}},
    };
}

class ModeSelectPhaseTest : public CommandTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(ModeSelectPhaseTest, DataPieces) {
    const PhaseCase c = phaseCases()[GetParam()];
    setUpArray(3);
    arraysim::ControllerConfig cfg;
    cfg.writePiece = c.writePiece;
    cfg.functionFlags = c.functionFlags;
    sim_->configure(0, cfg);
    std::unique_ptr<ModeParam> page(
        ModeParam2Base::createModeParam2Base(bytesOf(readBlock(0x90, c.total)), "0600A0"));
    page->setbatchTransResult(c.batch);
    std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, page.get(), 0));
    op->setbatchTrans(c.batch);
    ASSERT_EQ(run(op.get()), 0);

    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    const arraysim::Dialogue &d = ds[0];
    EXPECT_EQ(d.dataOut, sentBlock(0x90, c.total));
    auto pieces = hostFrames(d, 0x29);
    ASSERT_EQ(pieces.size(), c.headers.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        size_t h = hex(c.headers[i]).size();
        arraysim::Bytes head(pieces[i].raw.begin(), pieces[i].raw.begin() + h);
        EXPECT_EQ(toHex(head), norm(c.headers[i])) << "piece " << i;
    }
    if (c.batch) {
        EXPECT_EQ(d.startFlags & arraysim::kStartBatch, arraysim::kStartBatch);
        EXPECT_TRUE(d.longCdb);
        EXPECT_EQ(toHex(d.cdbMessage),
                  norm("14 00 00 0E 55 11 00 00 00 00 00 80 00 80 00 01 11 70"));
    } else {
        EXPECT_EQ(d.startFlags & arraysim::kStartBatch, 0);
        EXPECT_FALSE(d.longCdb);
    }
    EXPECT_TRUE(sim_->violations(0).empty()) << sim_->violations(0).front();
    // The page went into the array's store.
    auto stored = sim_->page(0, 0x3E, 0x90);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size(), c.total);
}

INSTANTIATE_TEST_SUITE_P(Commands, ModeSelectPhaseTest,
                         ::testing::Range<size_t>(0, phaseCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return std::string(phaseCases()[info.param].name);
                         });

// A page written after a batch read announces 0x8000; a controller that does not
// grant batch transfer then asks for 32,768 bytes of a 300-byte page: nothing is
// sent and the command fails with 0x40000.
TEST_F(CommandTest, ModeSelectAskedForMoreThanTheDataFails) {
    setUpArray(3);
    arraysim::ControllerConfig cfg;
    cfg.grantBatch = false;
    sim_->configure(0, cfg);
    std::unique_ptr<ModeParam> page(
        ModeParam2Base::createModeParam2Base(bytesOf(readBlock(0x90, 300)), "0600A0"));
    page->setbatchTransResult(true);
    std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, page.get(), 0));
    op->setbatchTrans(true);
    EXPECT_EQ(run(op.get()), QV_ERR_INTERFACE);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(toHex(ds[0].cdb), norm("55 11 00 00 00 00 00 80 00 80"));
    EXPECT_TRUE(hostFrames(ds[0], 0x29).empty());
    EXPECT_FALSE(ds[0].statusSent);
    EXPECT_FALSE(sim_->page(0, 0x3E, 0x90).has_value());
}

// MODE SELECT(6): the 12-byte header is cleared with byte 3 = 8; the body goes
// out as read.
TEST_F(CommandTest, ModeSelect6ClearsTheGroup1Header) {
    setUpArray(1);
    arraysim::Bytes block = hex("13 44 55 66 77 88 99 AA BB CC DD EE 0A 06 01 02 03 04 05 06");
    std::unique_ptr<ModeParam> page(ModeParam0A::createModeParam0A(bytesOf(block), "0400A0"));
    std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, page.get(), 0));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(toHex(ds[0].dataOut),
              norm("00 00 00 08 00 00 00 00 00 00 00 00 0A 06 01 02 03 04 05 06"));
}

// Piece 0 of a split write: its first 16 bytes become a cleared header with
// byte 7 = 8 before it goes out.
TEST_F(CommandTest, ModeSelectPieceZeroGetsAClearedHeader) {
    setUpArray(3);
    arraysim::Bytes block = readBlock(0x90, 64);
    std::unique_ptr<Bytes> piece(bytesOf(block));
    std::unique_ptr<SVPModeSelect> op(
        SVPModeSelect::createSVPModeSelect(kLan, piece.get(), 0, 0x3E, 0));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(toHex(ds[0].cdb), norm("55 11 00 00 00 00 00 00 40 80"));
    EXPECT_EQ(ds[0].dataOut, sentBlock(0x90, 64));
}

// A unit attention after the first pieces: the whole command runs again and
// sends the data from its first byte.
TEST_F(CommandTest, ModeSelectRepeatSendsFromTheStart) {
    setUpArray(3);
    arraysim::ControllerConfig cfg;
    cfg.writePiece = 100;
    sim_->configure(0, cfg);
    sim_->inject(0, arraysim::Fault::unitAttention().withAfterData());
    std::unique_ptr<ModeParam> page(
        ModeParam2Base::createModeParam2Base(bytesOf(readBlock(0x90, 300)), "0600A0"));
    std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, page.get(), 0));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_EQ(ds[0].dataOut, sentBlock(0x90, 300));
    EXPECT_EQ(ds[1].dataOut, sentBlock(0x90, 300));
    EXPECT_EQ(ds[1].pieceSizes, (std::vector<std::uint32_t>{100, 100, 100}));
}

// SP flag: bit 0 of CDB byte 1 can be cleared and set again.
TEST_F(CommandTest, ModeSelectSPFlag) {
    setUpArray(3);
    std::unique_ptr<ModeParam> page(
        ModeParam2Base::createModeParam2Base(bytesOf(readBlock(0x20, 40)), "0600A0"));
    std::unique_ptr<SVPModeSelect> op(SVPModeSelect::createSVPModeSelect(kLan, page.get(), 0));
    SVPModeSelect::setSPFlag(op.get(), 0);
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(toHex(ds[0].cdb), norm("55 10 00 00 00 00 00 00 28 80"));
}

// WRITE BUFFER: the reboot command's 16 data bytes go out whole.
TEST_F(CommandTest, WriteBufferSendsTheCallersData) {
    setUpArray(4);
    arraysim::Bytes cmd = hex("81 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    std::unique_ptr<Bytes> data(bytesOf(cmd));
    std::unique_ptr<SVPWriteBuffer> op(
        SVPWriteBuffer::createSVPWriteBuffer(kLan, data.get(), 0x40));
    ASSERT_EQ(run(op.get()), 0);
    auto ds = dialogues();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(ds[0].dataOut, cmd);
    EXPECT_EQ(ds[0].pieceFlags, (std::vector<std::uint8_t>{0x00}));
    auto f = hostFrames(ds[0], 0x29);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(toHex(f[0].raw), norm("29 00 00 10 81 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}
