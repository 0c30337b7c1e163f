// The serial-line controller: a pseudo-terminal with the 0x51 open/close handshake, busy
// answers on request, and an SVP dialogue on the line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "sim/ArraySim.h"
#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"

using arraysim::Array;
using arraysim::Bytes;
using arraysim::Fault;
using arraysim::hex;
using arraysim::SerialRequest;
using arraysim::toHex;

namespace {

class Line {
  public:
    explicit Line(const std::string &path) {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK lets readExact poll against its deadline instead of blocking in read.
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) {
            struct termios t;
            ::tcgetattr(fd_, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~Line() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool ok() const { return fd_ >= 0; }
    void send(const std::string &h) {
        Bytes b = hex(h);
        // ASSERT in a void method returns only from send, so a short write fails the test but the
        // test body keeps running.
        ASSERT_EQ(::write(fd_, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    }
    // Waits up to 2000 ms; on timeout it returns the bytes received so far, and the hex comparison
    // fails.
    std::string read(std::size_t n) { return toHex(simtest::readExact(fd_, n, 2000)); }

  private:
    int fd_ = -1;
};

}  // namespace

TEST(SimSerial, LineHandshakeBusyAndDialogue) {
    Array a(testsupport::loopbackAddress(), testsupport::loopbackAddress());
    std::string path = a.openSerial(0);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(a.serialPath(0), path);
    ASSERT_TRUE(a.start());
    // The fault answers only one open request as busy, so the second identical open is accepted.
    a.inject(0, Fault::serialBusy(SerialRequest::Open), 1);

    Line line(path);
    ASSERT_TRUE(line.ok());
    line.send("51 00 00 04 01 00 00 00");
    EXPECT_EQ(line.read(6), "51 00 00 02 01 00");  // busy
    line.send("51 00 00 04 01 00 00 00");
    EXPECT_EQ(line.read(6), "51 00 00 02 00 00");

    // TEST UNIT READY, LUN 5, over the line (initiator 0x10, no LAN flag).
    line.send("91 00 00 04 10 00 05 00");
    EXPECT_EQ(line.read(4), "13 00 00 00");
    line.send("14 00 00 0A 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(line.read(4), "35 00 00 00");
    line.send("36 00 00 00");
    EXPECT_EQ(line.read(6), "37 00 00 02 00 00");
    line.send("38 00 00 00");
    EXPECT_EQ(line.read(4), "99 00 00 00");

    line.send("51 00 00 04 02 00 00 00");
    EXPECT_EQ(line.read(6), "51 00 00 02 00 00");

    // Three requests reach the controller: the busy open, the accepted open and the close.
    EXPECT_EQ(a.serialRequestCount(0), 3u);
    auto ds = a.dialogues(0);
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_TRUE(ds[0].serial);
    EXPECT_EQ(ds[0].initiator, 0x10);
    EXPECT_EQ(ds[0].lun, 5);
    EXPECT_TRUE(ds[0].completed);
    // The whole dialogue ran on the serial line, so no network connection was counted.
    EXPECT_EQ(a.connectionCount(0), 0u);
    EXPECT_TRUE(a.violations(0).empty());
}

// Serial pieces of a read are at most 252 bytes by default.
TEST(SimSerial, ReadPiecesOnTheLine) {
    Array a(testsupport::loopbackAddress(), "");
    Bytes page(300, 0x5A);
    a.setPage(0, 0x3E, 0x05, page);
    std::string path = a.openSerial(0);
    ASSERT_TRUE(a.start());
    Line line(path);
    ASSERT_TRUE(line.ok());
    line.send("51 00 00 04 01 00 00 00");
    EXPECT_EQ(line.read(6), "51 00 00 02 00 00");
    line.send("91 00 00 04 10 00 00 00");
    EXPECT_EQ(line.read(4), "13 00 00 00");
    line.send("14 00 00 0A 5A 00 3E 05 00 00 00 80 00 80");
    // 0x012C is 300, the full page length set on the array.
    EXPECT_EQ(line.read(4), "25 00 01 2C");
    line.send("26 00 00 00");
    // The first piece is 0xFC = 252 bytes, the default cap, which leaves 300 - 252 = 48 = 0x30
    // bytes for the second piece.
    EXPECT_EQ(line.read(4), "29 80 00 FC");
    EXPECT_EQ(line.read(252), toHex(Bytes(252, 0x5A)));
    line.send("28 00 00 00");
    EXPECT_EQ(line.read(4), "29 80 00 30");
    EXPECT_EQ(line.read(48), toHex(Bytes(48, 0x5A)));
    line.send("28 00 00 00");
    // All 300 bytes have been sent, so the next request gets the status answer instead of another
    // piece.
    EXPECT_EQ(line.read(4), "35 00 00 00");
}
