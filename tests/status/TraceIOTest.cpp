// The pieces the trace functions share: the loop over numbered pieces
// against the simulated array (its bound, its end, its errors) and the file
// writer.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "features/common/TraceIO.h"
#include "pages/DiagParamF8.h"
#include "setup/ApiFrame.h"
#include "tests/status/TraceTestFixture.h"

namespace {

using namespace tracetest;
using Bytes = arraysim::Bytes;

static_assert(traceio::kMaxPieces == 65536, "a read in pieces gives up after 65,536 pieces");

class TraceIOTest : public TraceTest {
  protected:
    // readPieces over page F8 on the registered array; the data of every
    // piece joined into *data.
    int read(int maxPieces, Bytes *data, int pauseSeconds = 0) {
        ApiUnit unit;
        int rc = unit.start("array1", nullptr);
        if (rc != 0)
            return rc;
        return traceio::readPieces(
            unit.get(), [](int n) { return DiagParamF8::createDiagParamF8(0, 9, 100, n, 0); },
            [&](int, const unsigned char *d, int length) {
                data->insert(data->end(), d, d + length);
                return 0;
            },
            pauseSeconds, maxPieces);
    }
};

// The bound: with every reply saying that more follow, the loop stops with
// 0x40000 once it has read its number of pieces, numbered from 0.
TEST_F(TraceIOTest, PieceLoopStopsAtItsBound) {
    startRegistered("RE500");
    serve(0xF8, [](int, const Bytes &request) { return pieceReply(0xF8, {request[9]}, true); });
    PauseRecorder pauses;
    Bytes data;
    EXPECT_EQ(read(3, &data, 2), 0x40000);
    EXPECT_EQ(toHex(data), "00 01 02");
    EXPECT_EQ(requests(0xF8).size(), 3u);
    EXPECT_EQ(pauses.pauses(), (std::vector<int>{2, 2, 2}));
    // A last piece within the bound ends it well.
    clearRequests();
    serve(0xF8,
          [](int, const Bytes &request) { return pieceReply(0xF8, {request[9]}, request[9] < 2); });
    data.clear();
    EXPECT_EQ(read(3, &data), 0);
    EXPECT_EQ(toHex(data), "00 01 02");
}

// A piece without data that says more follow ends the read at once with
// 0x40000 instead of being asked for again up to the bound; an empty last
// piece ends it well.
TEST_F(TraceIOTest, EmptyPieceThatAnnouncesMoreEndsTheRead) {
    startRegistered("RE500");
    serve(0xF8, [](int, const Bytes &request) {
        return request[9] == 0 ? pieceReply(0xF8, {0x41}, true) : pieceReply(0xF8, {}, true);
    });
    Bytes data;
    EXPECT_EQ(read(traceio::kMaxPieces, &data), 0x40000);
    EXPECT_EQ(toHex(data), "41");
    EXPECT_EQ(requests(0xF8).size(), 2u);
    clearRequests();
    serve(0xF8, [](int, const Bytes &request) {
        return request[9] == 0 ? pieceReply(0xF8, {0x41}, true) : pieceReply(0xF8, {}, false);
    });
    data.clear();
    EXPECT_EQ(read(traceio::kMaxPieces, &data), 0);
    EXPECT_EQ(toHex(data), "41");
}

TEST_F(TraceIOTest, TransferErrorsEndTheLoopWithTheirCode) {
    startRegistered("RE500");
    serve(0xF8, [](int, const Bytes &) { return pieceReply(0xF8, hex("01"), true); });
    sim_->inject(-1, arraysim::Fault::checkCondition(0x05, 0x24, 0x00).forOpcode(0x1D),
                 arraysim::kAlways);
    Bytes data;
    EXPECT_EQ(read(10, &data), QV_CHECK_CONDITION(0x05, 0x24, 0x00));
    EXPECT_TRUE(data.empty());
}

TEST(FileCreate, WritesClosesAndReportsErrors) {
    testsupport::TempDir dir;
    traceio::FileCreate f;
    EXPECT_EQ(f.fileClose(), 0);  // nothing open
    EXPECT_EQ(f.dataWrite("x", 1), 265);
    EXPECT_EQ(f.fileOpen(dir.file("a.bin").c_str(), "wb"), 0);
    EXPECT_EQ(f.dataWrite("abc", 3), 0);
    EXPECT_EQ(f.fileClose(), 0);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(testsupport::readFile(dir.file("a.bin")), "abc");
    EXPECT_EQ(f.fileOpen(dir.file("a.bin").c_str(), "ab"), 0);
    EXPECT_EQ(f.dataWrite("de", 2), 0);
    EXPECT_EQ(f.fileClose(), 0);
    EXPECT_EQ(testsupport::readFile(dir.file("a.bin")), "abcde");

    // A symbolic link is never followed; its target stays as it was.
    ASSERT_EQ(::symlink(dir.file("a.bin").c_str(), dir.file("link").c_str()), 0);
    EXPECT_EQ(f.fileOpen(dir.file("link").c_str(), "wb"), 260);
    EXPECT_EQ(testsupport::readFile(dir.file("a.bin")), "abcde");
    EXPECT_EQ(f.fileOpen(dir.file("none/a.bin").c_str(), "wb"), 260);
    EXPECT_EQ(f.fileOpen(dir.file("a.bin").c_str(), "x"), 260);

    // A device that takes nothing: the error shows at the latest when closing.
    if (::access("/dev/full", W_OK) == 0) {
        ASSERT_EQ(f.fileOpen("/dev/full", "wb"), 0);
        const std::string block(1 << 16, 'z');
        const int w = f.dataWrite(block.data(), block.size());
        const int c = f.fileClose();
        EXPECT_TRUE(w == 265 || c == 265);
    }
}

}  // namespace
