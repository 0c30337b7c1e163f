// Byte streams: the IPv4 statics of Socket, the port fallback, receives that
// end on a deadline or on a closed peer, the serial line's settings, and the
// trace lines of the connections.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "core/foundation/Bytes.h"
#include "core/protocol/ConnectType.h"
#include "core/protocol/SVPProtocol.h"
#include "core/protocol/Socket.h"
#include "core/protocol/UnixRS232C.h"
#include "tests/protocol/ProtocolTestUtil.h"
#include "tests/support/Loopback.h"

namespace {

// A plain TCP listener (no array behind it) on a loopback address of the
// test's own, on the protocol's port.
class Listener {
  public:
    // Binds the test's own loopback address on kArrayPort. SO_REUSEADDR lets a new listener take
    // the address while connections of an earlier test linger. ok_ is true only when both bind and
    // listen succeed; if socket() fails, bind fails as well.
    Listener() : host_(testsupport::loopbackAddress()) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(testsupport::kArrayPort);
        inet_pton(AF_INET, host_.c_str(), &sa.sin_addr);
        ok_ = bind(fd_, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) == 0 && listen(fd_, 4) == 0;
    }
    // Closes the accepted connection, if there is one, and then the listener.
    ~Listener() {
        if (peer_ >= 0) {
            close(peer_);
        }
        close(fd_);
    }
    bool ok() const { return ok_; }
    const char *host() const { return host_.c_str(); }
    // Blocks until the library connects. Only the last accepted descriptor is kept, and the
    // destructor closes it.
    int accept() {
        peer_ = ::accept(fd_, nullptr, nullptr);
        return peer_;
    }
    // Closing the accepted side makes the library's next read see end of file.
    void closePeer() {
        close(peer_);
        peer_ = -1;
    }

  private:
    std::string host_;
    int fd_ = -1;
    int peer_ = -1;
    bool ok_ = false;
};

using StreamHomeTest = testsupport::HomeTest;

}  // namespace

TEST(SocketStatics, ForwardToTheIPv4Conversions) {
    int err = 5;
    EXPECT_EQ(Socket::dotNotationToAddress("10.0.0.1", &err), 0x0A000001UL);
    EXPECT_EQ(err, 0);
    // The cases are three parts, five parts, an octet above 255 and an empty part; each sets err
    // to -1.
    const char *notDotted[] = {"10.0.0", "10.0.0.1.2", "10.0.0.256", "10..0.1"};
    for (const char *t : notDotted) {
        Socket::dotNotationToAddress(t, &err);
        EXPECT_EQ(err, -1) << t;
    }
    // nameToAddress accepts a dotted literal directly, giving 0x7F420102, but rejects names that
    // begin with '.' or '-'.
    EXPECT_EQ(Socket::nameToAddress("127.66.1.2", &err), 0x7F420102UL);
    EXPECT_EQ(err, 0);
    Socket::nameToAddress(".host", &err);
    EXPECT_EQ(err, -1);
    Socket::nameToAddress("-host", &err);
    EXPECT_EQ(err, -1);
    char buf[16];
    EXPECT_EQ(Socket::addressToDotNotation(0xC0A80A01UL, buf), 0);
    EXPECT_STREQ(buf, "192.168.10.1");
    EXPECT_TRUE(Socket::socket_isdigit('7'));
    EXPECT_FALSE(Socket::socket_isdigit('a'));
}

// The first port is 2001 and the fallback is 2000; the listener is on 2000. The connect to 2001 is
// refused, so open() logs the port change and connects on 2000. A second close() on a closed
// socket returns -1.
TEST_F(StreamHomeTest, FallbackPortAfterRefusedConnect) {
    Listener l;
    ASSERT_TRUE(l.ok());
    std::unique_ptr<Socket> s(Socket::createSocket(l.host(), 2001, 2000));
    EXPECT_EQ(s->getConnectedPort(), -1);
    ASSERT_EQ(s->open(), 0);
    EXPECT_EQ(s->getConnectedPort(), 2000);
    EXPECT_EQ(s->close(), 0);
    EXPECT_EQ(s->close(), -1);
    std::string log = testsupport::readFile(logDir() + "/svplog");
    EXPECT_NE(log.find(" Change Port Number 2001 -> 2000..."), std::string::npos) << log;

    // Port equal to the fallback: one connect only, no change line.
    testsupport::writeFile(logDir() + "/svplog", "");
    std::unique_ptr<Socket> one(
        Socket::createSocket(testsupport::unusedLoopbackAddress().c_str(), 2000, 2000));
    // Port and fallback are equal, so there is a single attempt with no change line, and the
    // failure is logged as a connection timeout.
    EXPECT_EQ(one->open(), -1);
    log = testsupport::readFile(logDir() + "/svplog");
    EXPECT_EQ(log.find("Change Port"), std::string::npos) << log;
    EXPECT_NE(log.find(" Connection Timeout (error="), std::string::npos) << log;

    // No address: refused without a connect.
    std::unique_ptr<Socket> bad(Socket::createSocket(".nohost", 2000, 2000));
    // An unconvertible host fails before any connect and logs an address error.
    EXPECT_EQ(bad->open(), -1);
    EXPECT_NE(
        testsupport::readFile(logDir() + "/svplog").find(" Connection Failed (address error)"),
        std::string::npos);
}

// Open mode 1 with a 1 s timeout leaves the connected descriptor non-blocking. A refused connect
// returns -1 and leaves no descriptor.
TEST_F(StreamHomeTest, NonBlockingConnect) {
    Listener l;
    ASSERT_TRUE(l.ok());
    std::unique_ptr<Socket> s(Socket::createSocket(l.host(), 2000, 2000));
    s->set_StreamOpenMode(1);
    s->set_StreamOpenTimeout(1);
    ASSERT_EQ(s->open(), 0);
    EXPECT_NE(fcntl(s->getFD(), F_GETFL) & O_NONBLOCK, 0);
    s->close();
    std::unique_ptr<Socket> refused(
        Socket::createSocket(testsupport::unusedLoopbackAddress().c_str(), 2000, 2000));
    refused->set_StreamOpenMode(1);
    refused->set_StreamOpenTimeout(1);
    EXPECT_EQ(refused->open(), -1);
    EXPECT_LT(refused->getFD(), 0);
}

TEST_F(StreamHomeTest, FixedReceiveEndsOnDeadlineOrClosedPeer) {
    Listener l;
    ASSERT_TRUE(l.ok());
    std::unique_ptr<Socket> s(Socket::createSocket(l.host(), 2000, 2000));
    ASSERT_EQ(s->open(), 0);
    int peer = l.accept();
    ASSERT_GE(peer, 0);
    ASSERT_EQ(write(peer, "\x01\x02\x03", 3), 3);
    s->setRecvTimeOut(0);
    // 0 s plus 200 ms makes a 200 ms receive deadline.
    s->setRecvTimeOut_ms(200);
    std::unique_ptr<Bytes> got(s->receive(3));
    ASSERT_TRUE(got);
    EXPECT_EQ(prototest::hexOf(got.get()), "01 02 03");
    // Fewer bytes than asked and then silence: null, timed-out flag set.
    ASSERT_EQ(write(peer, "\x04", 1), 1);
    // Only 1 of the 4 bytes comes, so the deadline passes: the result is null and only the timeout
    // flag is set.
    got.reset(s->receive(4));
    EXPECT_FALSE(got);
    EXPECT_EQ(s->isTimeout(), 1);
    EXPECT_EQ(s->isPeerClosed(), 0);
    // A closed peer ends the receive at once, even with no deadline.
    ASSERT_EQ(write(peer, "\x05\x06", 2), 2);
    l.closePeer();
    // -1 removes the deadline. Even so, the closed peer ends the receive within a second, and the
    // 2 bytes that did arrive are not handed back.
    s->setRecvTimeOut(-1);
    auto t0 = std::chrono::steady_clock::now();
    got.reset(s->receive(10));
    EXPECT_FALSE(got);
    EXPECT_EQ(s->isPeerClosed(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    s->close();
    // receive() on a closed socket returns null.
    EXPECT_EQ(std::unique_ptr<Bytes>(s->receive(1)), nullptr);  // not open
}

TEST_F(StreamHomeTest, OpenEndedReceiveGrowsItsBuffer) {
    Listener l;
    ASSERT_TRUE(l.ok());
    std::unique_ptr<Socket> s(Socket::createSocket(l.host(), 2000, 2000));
    ASSERT_EQ(s->open(), 0);
    int peer = l.accept();
    std::string text(300, 'a');
    ASSERT_EQ(write(peer, text.data(), text.size()), 300);
    s->setRecvTimeOut(0);
    s->setRecvTimeOut_ms(300);
    // The sleep lets all 300 bytes arrive before the receive without a count reads whatever is
    // there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::unique_ptr<Bytes> got(s->receive());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getLength(), 300);  // one more read was tried and found nothing
    // getTimeOut stays 60; the receive deadline set above does not change it.
    EXPECT_EQ(s->getTimeOut(), 60);
    // A whole buffer sent in one go arrives as one Bytes.
    std::string more(1000, 'b');
    ASSERT_EQ(write(peer, more.data(), more.size()), 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    got.reset(s->receive());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getLength(), 1000);
    // send returns 0 on success and 1 when the socket is closed.
    EXPECT_EQ(s->send("xyz"), 0);
    char buf[3];
    EXPECT_EQ(read(peer, buf, 3), 3);
    s->close();
    EXPECT_EQ(s->send("xyz"), 1);  // not open
}

TEST(SerialLine, OpenSetsTheLine) {
    // posix_openpt, grantpt and unlockpt create a pseudo-terminal; ptsname gives the slave path
    // that UnixRS232C opens.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::string path = ptsname(master);
    // Start from a line with echo, canonical input, parity, two stop bits, flow
    // control and the bits the open must leave alone (IGNPAR, IGNCR, CRTSCTS).
    {
        int slave = open(path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        termios t;
        ASSERT_EQ(tcgetattr(slave, &t), 0);
        t.c_lflag |= ECHO | ICANON | ISIG;
        t.c_oflag |= OPOST;
        t.c_iflag |= BRKINT | ICRNL | IXON | IXOFF | IXANY | ISTRIP | IGNPAR | IGNCR;
        t.c_cflag = (t.c_cflag & ~CSIZE) | CS7 | CSTOPB | PARENB | PARODD | CRTSCTS;
        cfsetispeed(&t, B38400);
        cfsetospeed(&t, B38400);
        t.c_cc[VMIN] = 5;
        t.c_cc[VTIME] = 0;
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
        close(slave);
    }
    std::unique_ptr<UnixRS232C> line(UnixRS232C::createUnixRS232C(path.c_str()));
    EXPECT_STREQ(line->getSpecString(), path.c_str());
    EXPECT_STREQ(line->getSpecPortString(), "");
    // The open must clear all line processing, set 8N1, CREAD, HUPCL and CLOCAL at 9600 in both
    // directions, and use VMIN 1 / VTIME 1. IGNPAR, IGNCR and CRTSCTS, set beforehand, survive;
    // IGNBRK is turned on; the descriptor is non-blocking.
    ASSERT_EQ(line->open(), 0);
    termios t;
    ASSERT_EQ(tcgetattr(line->getFD(), &t), 0);
    EXPECT_EQ(t.c_lflag, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag &
                  (BRKINT | PARMRK | INPCK | ISTRIP | INLCR | ICRNL | IUCLC | IXANY | IXON | IXOFF),
              0u);
    EXPECT_NE(t.c_iflag & IGNBRK, 0u);
    EXPECT_EQ(t.c_iflag & (IGNPAR | IGNCR), static_cast<tcflag_t>(IGNPAR | IGNCR));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARENB | PARODD), 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | HUPCL | CLOCAL), static_cast<tcflag_t>(CREAD | HUPCL | CLOCAL));
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(t.c_cc[VTIME], 1);
    EXPECT_NE(fcntl(line->getFD(), F_GETFL) & O_NONBLOCK, 0);
    // Bytes go through raw.
    EXPECT_EQ(line->send("\x51\r\n", 3), 0);
    char buf[8] = {};
    EXPECT_EQ(read(master, buf, sizeof(buf)), 3);
    EXPECT_EQ(std::string(buf, 3), "\x51\r\n");
    // close() returns 0 and resets the descriptor to -1.
    EXPECT_EQ(line->close(), 0);
    EXPECT_EQ(line->getFD(), -1);
    close(master);

    std::unique_ptr<UnixRS232C> missing(UnixRS232C::createUnixRS232C("/nonexistent/tty"));
    // A path that cannot be opened gives -1 and no descriptor.
    EXPECT_EQ(missing->open(), -1);
    EXPECT_EQ(missing->getFD(), -1);
}

TEST_F(StreamHomeTest, TraceLines) {
    std::unique_ptr<SocketConnection> c(
        SocketConnection::createSocketConnection("127.0.0.1", 2000));
    // Trace calls with no data still write a line; "open" names host:port.
    EXPECT_EQ(c->logTrace("open", nullptr, 0), 0);
    unsigned char frame[4000];
    // Frame byte i is i mod 256, so the hex part begins "000102030405".
    for (int i = 0; i < 4000; ++i) {
        frame[i] = static_cast<unsigned char>(i);
    }
    // 4000 bytes would need 8000 hex digits, so the line is cut.
    c->logTrace("send", frame, 4000);
    c->logTrace("clos", nullptr, 0);
    std::string log = testsupport::readFile(logDir() + "/svplog");
    size_t open = log.find(" LAN  open    127.0.0.1:2000\n");
    ASSERT_NE(open, std::string::npos) << log;
    size_t send = log.find(" LAN  send    000102030405");
    ASSERT_NE(send, std::string::npos) << log;
    // rfind finds the newline before the send line; if there is none, npos+1 wraps to 0, the log's
    // start.
    size_t start = log.rfind('\n', send) + 1;
    size_t end = log.find('\n', send);
    std::string line = log.substr(start, end - start);
    // With the default line size of 512, the cut line stays between 509 and 511 characters before
    // its newline.
    EXPECT_LE(line.size(), 511u);
    EXPECT_GE(line.size(), 509u);
    size_t hex = line.find("send    ") + 8;
    // "send    " is 8 characters; an even count of digits after it means no byte is split.
    EXPECT_EQ((line.size() - hex) % 2, 0u);  // whole bytes only
    EXPECT_NE(log.find(" LAN  clos    \n"), std::string::npos) << log;
}

// The environment value fixes the trace line size when a connection first traces. From the cases:
// "100" gives 100, unset gives 512, and "50" and "xyz" give 8000.
TEST_F(StreamHomeTest, TraceLineSizeFromEnvironment) {
    struct Case {
        const char *value;
        size_t size;
    } cases[] = {{"50", 8000}, {"100", 100}, {nullptr, 512}, {"xyz", 8000}};
    unsigned char frame[6000] = {};
    for (const Case &k : cases) {
        testsupport::ScopedEnv env("PELVAN_TRACE_MAX", k.value);
        std::unique_ptr<SocketConnection> c(
            SocketConnection::createSocketConnection("127.0.0.1", 2000));
        c->logTrace("recv", frame, sizeof(frame));
        EXPECT_EQ(c->getTraceLineSize(), static_cast<int>(k.size)) << (k.value ? k.value : "unset");
        // A later change has no effect on a connection that has traced.
        testsupport::ScopedEnv later("PELVAN_TRACE_MAX", "200");
        c->logTrace("recv", frame, 10);
        EXPECT_EQ(c->getTraceLineSize(), static_cast<int>(k.size));
    }
    std::string log = testsupport::readFile(logDir() + "/svplog");
    size_t longest = 0;
    size_t pos = 0;
    while (pos < log.size()) {
        size_t end = log.find('\n', pos);
        longest = std::max(longest, end - pos);
        pos = end + 1;
    }
    // A 6000-byte frame needs 12000 hex digits, so the 8000 cases are cut. The longest line is
    // 8000 minus its newline.
    EXPECT_EQ(longest, 7999u);
}

// The three framed readers on frames the array simulator never sends: a peer
// that writes raw bytes stands in for a misbehaving controller.
TEST_F(StreamHomeTest, FramedReadersBoundAndCompleteEveryFrame) {
    // The raw peer writes whole frames, and the 300 ms deadline keeps an incomplete frame from
    // hanging the test.
    Listener l;
    ASSERT_TRUE(l.ok());
    std::unique_ptr<SocketConnection> c(SocketConnection::createSocketConnection(l.host(), 2000));
    ASSERT_EQ(c->open(), 0);
    int peer = l.accept();
    ASSERT_GE(peer, 0);
    c->getStream()->setRecvTimeOut(0);
    c->getStream()->setRecvTimeOut_ms(300);
    auto put = [peer](const std::string &hex) {
        std::vector<unsigned char> b = prototest::hexBytes(hex);
        ASSERT_EQ(write(peer, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    };
    // 16-bit: a 0x23 is 4 bytes whatever bytes 2-3 say.
    put("23 00 01 00 13 00 00 00");
    std::unique_ptr<SVPProtocol> m(c->svpReceive());
    ASSERT_TRUE(m);
    EXPECT_EQ(prototest::hexOf(m->getBytes()), "23 00 01 00");
    m.reset(c->svpReceive());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getCode(), 0x13);
    // 20-bit: a 0x29 takes its length bits 16-19 from byte 1; other codes do not.
    put("29 80 00 02 AA BB 37 01 00 01 00");
    m.reset(c->svpReceive0());
    ASSERT_TRUE(m);
    EXPECT_EQ(prototest::hexOf(m->getBytes()), "29 80 00 02 AA BB");
    EXPECT_EQ(m->getFlag(), 0x80);
    m.reset(c->svpReceive0());
    ASSERT_TRUE(m);
    EXPECT_EQ(prototest::hexOf(m->getBytes()), "37 01 00 01 00");
    // 32-bit: 6-byte headers for 0x23, 0x25, 0x29 only.
    put("25 00 00 01 00 00 29 00 00 00 00 01 CC 35 00 00 00");
    m.reset(c->svpReceive2());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getLength(), 0x10000);
    m.reset(c->svpReceive2());
    ASSERT_TRUE(m);
    EXPECT_EQ(prototest::hexOf(m->getBytes()), "29 00 00 00 00 01 CC");
    m.reset(c->svpReceive2());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getCode(), 0x35);
    // A length beyond 16 MiB is refused without reading or allocating it.
    put("29 00 7F FF FF FF");
    EXPECT_EQ(c->svpReceive2(), nullptr);
    EXPECT_EQ(c->getReceiveError(), 0x40000);
    // Nibble 0xF with 0xFFFF gives 0xFFFFF bytes, within the bound. The reader waits for that
    // body, the deadline passes, and the error is 0x70000.
    put("29 8F FF FF");
    EXPECT_EQ(c->svpReceive0(), nullptr);
    EXPECT_EQ(c->getReceiveError(), 0x70000);  // a 1 MiB body is read for, and missing
    // A body that does not come is no message (never a header alone).
    put("13 00 00 02 00");
    EXPECT_EQ(c->svpReceive(), nullptr);
    EXPECT_EQ(c->getReceiveError(), 0x70000);
    c->close();
}
