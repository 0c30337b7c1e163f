// Dialogues over the serial line: the simulator serves a pseudo-terminal, the
// library opens its slave side, sets the line, sends the line open request,
// runs the dialogue and sends the line close request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/protocol/ConnectType.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPModeSense.h"
#include "core/protocol/Stream.h"
#include "sim/ArraySim.h"
#include "tests/protocol/ProtocolTestUtil.h"
#include "tests/support/SimArray.h"

using prototest::hexOf;
using prototest::makeUnit;

namespace {

// Fixture for serial-line dialogues; tests call begin() themselves, so a test that needs no array,
// like MissingDeviceGives60000, can skip it.
class SerialDialogueTest : public testsupport::SimArrayTest {
  protected:
    // A bare single-controller array (its TCP side is not used) serving a
    // pseudo-terminal, and a serial-line unit on it.
    void begin() {
        ASSERT_TRUE(startBareArray(false));
        // The simulator opens a pseudo-terminal for controller 0 and returns the path of its slave
        // side; an empty path means it could not open one.
        path_ = sim_->openSerial(0);
        ASSERT_FALSE(path_.empty());
        // The slave path is given as the unit's address. The 3 here is the same value modeSense6
        // passes to setQVType.
        unit_ = makeUnit(3, 0, QV_CONNECT_RS232C, path_);
        // conn_ owns the connection that getConnection returns; for a SCSI unit it returns null,
        // as MissingDeviceGives60000 shows.
        conn_.reset(ConnectType::getConnection(unit_.get(), 0));
        ASSERT_TRUE(conn_);
        // The page for code 0x39 holds length 0x0E (14) and the data bytes 1 to 14. Tests compare
        // the sensed parameter data with page_ byte for byte, so page_ is exactly what the
        // dialogue must deliver.
        page_ = arraysim::modeReply6(
            arraysim::Bytes{0x39, 0x0E, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        // Controller 0 serves page 0x39, subpage 0.
        sim_->setPage(0, 0x39, 0, page_);
    }

    // Waits until the simulator is idle so that the close request and its answer are in before
    // violations are read. Any protocol violation recorded for controller 0 fails the test, and
    // the first one is printed. Nothing is checked when no simulator was started.
    void TearDown() override {
        if (sim_) {
            sim_->waitIdle();
            EXPECT_TRUE(sim_->violations(0).empty())
                << (sim_->violations(0).empty() ? "" : sim_->violations(0)[0]);
        }
    }

    // Runs one mode sense of page 0x39 through conn_ and returns start()'s result. A null data
    // pointer asks for the result only; otherwise *data takes the getParam() pointer and deletes
    // it later. The pointer is taken whatever start() returned.
    int modeSense6(std::unique_ptr<Bytes> *data) {
        std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(16, 0x39, 0));
        op->setQVType(3);
        int r = conn_->start(op.get());
        if (data != nullptr) {
            data->reset(op->getParam());
        }
        return r;
    }

    // The slave path also has to appear verbatim in the trace's open line.
    std::string path_;
    arraysim::Bytes page_;
    std::unique_ptr<Unit> unit_;
    std::unique_ptr<ConnectType> conn_;
};

}  // namespace

// One complete exchange. The connection reports "RS232C", a maximum transfer length of 256 and a
// receive timeout of 90.
TEST_F(SerialDialogueTest, OpenRequestDialogueCloseRequest) {
    begin();
    EXPECT_STREQ(conn_->getConnectString(), "RS232C");
    EXPECT_EQ(conn_->getMaxTransferLength(), 256);
    EXPECT_EQ(conn_->getRecvTimeOut(), 90);
    std::unique_ptr<Bytes> data;
    ASSERT_EQ(modeSense6(&data), 0);
    EXPECT_EQ(hexOf(data.get()), hexOf(page_));
    sim_->waitIdle();
    // Two serial requests are expected: the line open request and the line close request. The mode
    // sense itself is the single dialogue, flagged serial.
    EXPECT_EQ(sim_->serialRequestCount(0), 2u);
    auto d = sim_->dialogues(0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].serial);
    EXPECT_EQ(hexOf(d[0].startRequest), "91 00 00 04 10 00 00 00");
    // A serial connection has no TCP port, so it reports -1.
    EXPECT_EQ(conn_->getConnectedPort(), -1);

    std::string log = svplog();
    // The expected trace lines in order. Spaces in the hex part only help reading and are stripped
    // below. An entry that ends right after "recv" matches any received bytes; an entry with "\n"
    // must match the whole line. The close request is sent after the "clos" line.
    const char *lines[] = {
        " RS232C  open    ",           " RS232C  send    5100000401000000\n",
        " RS232C  recv    ",           " RS232C  send    9100000410000000\n",
        " RS232C  recv    13000000\n", " RS232C  send    140000 0A1A003900FF0000000000\n",
        " RS232C  clos    \n",         " RS232C  send    5100000402000000\n",
        " RS232C  recv    ",
    };
    // Each entry is searched from just past the previous match, so the order is enforced while
    // other lines may sit between entries.
    size_t pos = 0;
    for (const char *l : lines) {
        std::string want(l);
        // The first 17 characters are the fixed prefix " RS232C  send    ", and its spaces are
        // kept. In the rest, for example, "140000 0A1A..." becomes "1400000A1A...".
        std::string head = want.substr(0, 17);
        std::string rest = want.substr(17);
        rest.erase(std::remove(rest.begin(), rest.end(), ' '), rest.end());
        size_t at = log.find(head + rest, pos);
        ASSERT_NE(at, std::string::npos) << head + rest << "\n" << log;
        pos = at + 1;
    }
    // The open line must name the pty path exactly.
    EXPECT_NE(log.find(" RS232C  open    " + path_ + "\n"), std::string::npos) << log;

    // The line keeps the settings the library gave it while the pair is open.
    int fd = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The slave is reopened with O_NONBLOCK so the open cannot block. The attributes are read and
    // the descriptor is closed at once.
    ASSERT_GE(fd, 0);
    termios t;
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    close(fd);
    // No echo, canonical mode or signals; output is not post-processed; no software flow control
    // or CR translation.
    EXPECT_EQ(t.c_lflag, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    // 8 data bits, one stop bit, no parity; the receiver is on, modem lines are ignored, and the
    // line hangs up on last close.
    EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL | HUPCL), static_cast<tcflag_t>(CREAD | CLOCAL | HUPCL));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cc[VMIN], 1);
    // VMIN 1 with VTIME 1 lets a read return after one byte or after a 0.1 s gap between bytes.
    EXPECT_EQ(t.c_cc[VTIME], 1);
}

// The first open request is answered busy once. The library asks again and succeeds, giving 3
// requests: two open requests and one close request.
TEST_F(SerialDialogueTest, BusyOpenRequestIsAskedOnceMore) {
    begin();
    sim_->inject(0, arraysim::Fault::serialBusy(arraysim::SerialRequest::Open), 1);
    ASSERT_EQ(modeSense6(nullptr), 0);
    sim_->waitIdle();
    EXPECT_EQ(sim_->serialRequestCount(0), 3u);
    EXPECT_EQ(sim_->dialogues(0).size(), 1u);
}

// Two busy answers to the open request end the call with QV_ERR_SERIAL_BUSY. The array never
// granted the line, so no close request follows, and the local descriptor is already back to -1.
TEST_F(SerialDialogueTest, TwiceBusyOpenGives262WithoutDialogue) {
    begin();
    sim_->inject(0, arraysim::Fault::serialBusy(arraysim::SerialRequest::Open), 2);
    EXPECT_EQ(modeSense6(nullptr), QV_ERR_SERIAL_BUSY);
    sim_->waitIdle();
    EXPECT_EQ(sim_->serialRequestCount(0), 2u);  // two open requests, no close request
    EXPECT_TRUE(sim_->dialogues(0).empty());
    EXPECT_EQ(conn_->getStream()->getFD(), -1);  // the line was closed
    // The third open request is not busy, so a new call on the same connection succeeds.
    EXPECT_EQ(modeSense6(nullptr), 0);           // and can be opened again
}

// A busy close request is asked once more and then given up. The sensed data and the result 0
// stand, and the line is closed locally anyway, giving 3 requests: one open and two close.
TEST_F(SerialDialogueTest, TwiceBusyCloseDoesNotChangeTheResult) {
    begin();
    sim_->inject(0, arraysim::Fault::serialBusy(arraysim::SerialRequest::Close), 2);
    std::unique_ptr<Bytes> data;
    EXPECT_EQ(modeSense6(&data), 0);
    EXPECT_EQ(hexOf(data.get()), hexOf(page_));
    sim_->waitIdle();
    EXPECT_EQ(sim_->serialRequestCount(0), 3u);
    EXPECT_EQ(conn_->getStream()->getFD(), -1);
}

// A device path that cannot be opened makes start() return QV_ERR_CONNECT.
TEST_F(SerialDialogueTest, MissingDeviceGives60000) {
    auto unit = makeUnit(3, 0, QV_CONNECT_RS232C, "/dev/nonexistent-tty");
    std::unique_ptr<ConnectType> conn(ConnectType::getConnection(unit.get(), 0));
    std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(16, 0x39, 0));
    EXPECT_EQ(conn->start(op.get()), QV_ERR_CONNECT);
    // A SCSI unit has no connection kind at all.
    auto scsi = makeUnit(3, 0, QV_CONNECT_SCSI, "/dev/sg0");
    // getConnection returns null for a SCSI unit.
    EXPECT_EQ(std::unique_ptr<ConnectType>(ConnectType::getConnection(scsi.get(), 0)), nullptr);
}

// A dialogue that ends during a wait without a time limit (the cache
// synchronisation waiting for 0x35 gets an unexpected code): the close request
// still waits for its answer.
TEST_F(SerialDialogueTest, CloseRequestAfterUnlimitedWait) {
    begin();
    // The simulator answers the stage where code 0x35 is awaited with the unexpected code 0x77.
    sim_->inject(0, arraysim::Fault::unexpectedCode(arraysim::Stage::EndOfData, 0x77));
    std::unique_ptr<SVPSyncCache> op(SVPSyncCache::createSVPSyncCache(16));
    op->setQVType(3);
    EXPECT_EQ(conn_->start(op.get()), QV_ERR_INTERFACE);
    sim_->waitIdle();
    // Even after the failed dialogue, both the open request and the close request reach the array.
    EXPECT_EQ(sim_->serialRequestCount(0), 2u);
    std::string log = svplog();
    size_t close = log.find(" RS232C  send    5100000402000000\n");
    ASSERT_NE(close, std::string::npos) << log;
    // A recv line after the close request's send line shows the library waited for the close
    // answer.
    EXPECT_NE(log.find(" RS232C  recv    ", close), std::string::npos) << log;
}
