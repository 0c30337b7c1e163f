// The "svplog" trace of whole dialogues, which the connection appends in one go
// when the dialogue ends: every way out (connection refused, exception, wait
// without limit, lines longer than the batch) leaves the same lines in the same
// order as a trace written line by line.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/protocol/ConnectType.h"
#include "core/protocol/SVPModeSense.h"
#include "core/protocol/SVPOperation.h"
#include "core/protocol/SVPProtocol.h"
#include "sim/ArraySim.h"
#include "tests/log/LogTestUtil.h"
#include "tests/protocol/ProtocolTestUtil.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using logtest::datePrefixPattern;
using testsupport::readFile;

class DialogueTraceTest : public testsupport::SimArrayTest {
  protected:
    // A bare two-controller array, short pauses, a QV600 unit on it.
    void setUpArray() {
        ASSERT_TRUE(startBareArray(true));
        unit_ = prototest::makeUnit(QV_TYPE_QV600, 0, QV_CONNECT_LAN, host0(), host1());
        conn_.reset(ConnectType::getConnection(unit_.get(), 0));
        ASSERT_TRUE(conn_);
    }

    // A page of n body bytes stored as page 33 (MODE SENSE(10) reply).
    void storePage33(size_t n) {
        arraysim::Bytes body(n);
        body[0] = 0x33;
        for (size_t i = 1; i < n; ++i) {
            body[i] = static_cast<std::uint8_t>(i * 5 + 1);
        }
        sim_->setPage(0, 0x33, 0, arraysim::modeReply10(body));
    }

    int readPage33(SVPOperation *op) {
        op->setQVType(unit_->getQVType());
        return conn_->start(op);
    }

    // The svplog lines, each without its date prefix (checked on the way).
    std::vector<std::string> traceLines() {
        std::vector<std::string> out;
        const std::regex prefix(std::string("^") + datePrefixPattern());
        for (const std::string &line : logtest::fileLines(logDir() + "/svplog")) {
            std::smatch m;
            EXPECT_TRUE(std::regex_search(line, m, prefix)) << line;
            out.push_back(m.empty() ? line : m.suffix().str());
        }
        return out;
    }

    // The trace names of the lines ("open", "send", ...) in order.
    std::vector<std::string> traceNames() {
        std::vector<std::string> names;
        for (const std::string &l : traceLines()) {
            names.push_back(l.size() >= 10 ? l.substr(6, 4) : l);
        }
        return names;
    }

    std::unique_ptr<Unit> unit_;
    std::unique_ptr<ConnectType> conn_;
};

const std::vector<std::string> kPageReadNames = {"open", "send", "recv", "send", "recv",
                                                 "send", "recv", "send", "recv", "send",
                                                 "recv", "send", "recv", "clos"};

TEST_F(DialogueTraceTest, RefusedConnectionKeepsOpenBeforeTheSocketLines) {
    // Nobody listens: the blocking connect fails on the port and on the fallback.
    const std::string nobodyHost = testsupport::unusedLoopbackAddress();
    std::unique_ptr<ConnectType> nobody(
        SocketConnection::createSocketConnection(nobodyHost.c_str(), 2001));
    std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
    EXPECT_EQ(nobody->start(op.get()), 0x60000);
    std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), 4u) << readFile(logDir() + "/svplog");
    EXPECT_EQ(lines[0], " LAN  open    " + nobodyHost + ":2001");
    EXPECT_EQ(lines[1], " Connection Timeout (error=111)");
    EXPECT_EQ(lines[2], " Change Port Number 2001 -> 2000...");
    EXPECT_EQ(lines[3], " Connection Timeout (error=111)");
}

TEST_F(DialogueTraceTest, PageReadTraceIsWholeAfterTheDialogue) {
    setUpArray();
    storePage33(100);
    std::unique_ptr<SVPModeSense> op(
        SVPModeSense::createSVPModeSense2(17, 0x33, 0, 0, 0, unit_.get(), false));
    ASSERT_EQ(readPage33(op.get()), 0);
    EXPECT_EQ(traceNames(), kPageReadNames);
    std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), kPageReadNames.size());
    EXPECT_EQ(lines[0], " LAN  open    " + host0() + ":2000");
    EXPECT_EQ(lines[4], " LAN  recv    25000074");  // 16 + 100 bytes announced
    EXPECT_EQ(lines[13], " LAN  clos    ");
}

// A MODE SENSE(10) of page 33 that drops its data: the base of the reads below.
class PlainRead : public SVPOperation {
  public:
    PlainRead() : SVPOperation(17, 0) {
        initialize();
        makeCDB10(0x5A, 0x33, 0x8000, 0, 0);
    }
    void nextStatus(SVPProtocol *reply) override {
        if (reply->getCode() == SVP_CDB_REQUEST) {
            status = SVP_RECV_REQUEST;
        } else if (reply->getCode() == SVP_RECV_REQUEST || reply->getCode() == SVP_DATA) {
            status = SVP_DATA;
        } else {
            SVPOperation::nextStatus(reply);
        }
    }
};

// A read whose answer to the 0x25 throws.
class ThrowingRead : public PlainRead {
  public:
    SVPProtocol *receivedParaRecvReq(SVPProtocol *) override {
        throw std::runtime_error("stop in the data phase");
    }
};

TEST_F(DialogueTraceTest, ExceptionInTheDialogueStillWritesItsTrace) {
    setUpArray();
    storePage33(100);
    ThrowingRead op;
    EXPECT_THROW(readPage33(&op), std::runtime_error);
    const std::vector<std::string> expected = {"open", "send", "recv", "send", "recv", "clos"};
    EXPECT_EQ(traceNames(), expected);
}

// A read that waits for the array without limit.
class UnlimitedRead : public PlainRead {
  public:
    bool needTimeOut() override { return false; }
};

TEST_F(DialogueTraceTest, WaitWithoutLimitFindsTheTraceSoFarInTheFile) {
    setUpArray();
    storePage33(100);
    // The array holds its 0x37 back: meanwhile the host's 0x36 is in the file.
    sim_->inject(0, arraysim::Fault::delay(arraysim::Stage::Status, 700));
    std::atomic<bool> done{false};
    std::atomic<bool> seenWhileWaiting{false};
    std::thread watcher([&] {
        while (!done.load()) {
            if (readFile(logDir() + "/svplog").find(" LAN  send    36000000\n") !=
                std::string::npos) {
                seenWhileWaiting = !done.load();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    UnlimitedRead op;
    const int rc = readPage33(&op);
    done = true;
    watcher.join();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(seenWhileWaiting.load());
    EXPECT_EQ(traceNames(), kPageReadNames);
}

TEST_F(DialogueTraceTest, LinesLongerThanTheBatchKeepTheirPlace) {
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "30000");
    setUpArray();
    storePage33(9000);  // its 0x29 line: about 18,000 characters
    std::unique_ptr<SVPModeSense> op(
        SVPModeSense::createSVPModeSense2(17, 0x33, 0, 0, 0, unit_.get(), false));
    ASSERT_EQ(readPage33(op.get()), 0);
    EXPECT_EQ(traceNames(), kPageReadNames);
    std::vector<std::string> lines = traceLines();
    ASSERT_EQ(lines.size(), kPageReadNames.size());
    EXPECT_EQ(lines[6].size(), 14u + 2 * (4 + 16 + 9000)) << lines[6].substr(0, 40);
    EXPECT_EQ(lines[6].substr(0, 22), " LAN  recv    29002338");
}

// A peer that answers the dialogue up to the 0x29 and closes after 10 of the
// 100 body bytes it announced.
class CuttingPeer {
  public:
    explicit CuttingPeer(const char *host) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(2000);
        ::inet_pton(AF_INET, host, &sa.sin_addr);
        ok_ = ::bind(listener_, reinterpret_cast<sockaddr *>(&sa), sizeof sa) == 0 &&
              ::listen(listener_, 1) == 0;
        if (ok_)
            thread_ = std::thread([this] { serve(); });
    }
    ~CuttingPeer() {
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    bool ok() const { return ok_; }

  private:
    static bool readFrame(int fd) {
        unsigned char head[4];
        if (::recv(fd, head, 4, MSG_WAITALL) != 4)
            return false;
        std::vector<unsigned char> body((head[2] << 8) | head[3]);
        return body.empty() || ::recv(fd, body.data(), body.size(), MSG_WAITALL) ==
                                   static_cast<ssize_t>(body.size());
    }
    static void sendHex(int fd, const std::string &hex) {
        std::vector<unsigned char> b = prototest::hexBytes(hex);
        ::send(fd, b.data(), b.size(), MSG_NOSIGNAL);
    }
    void serve() {
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0)
            return;
        if (readFrame(fd)) {  // 0x91
            sendHex(fd, "13 00 00 00");
            if (readFrame(fd)) {  // the CDB
                sendHex(fd, "25 00 00 64");
                if (readFrame(fd))  // 0x26
                    sendHex(fd, "29 00 00 64 00 01 02 03 04 05 06 07 08 09");
            }
        }
        ::shutdown(fd, SHUT_WR);
        unsigned char rest[64];
        while (::recv(fd, rest, sizeof rest, 0) > 0) {
        }
        ::close(fd);
    }

    int listener_ = -1;
    bool ok_ = false;
    std::thread thread_;
};

TEST_F(DialogueTraceTest, BodyCutShortIsLoggedAndGives70000) {
    const std::string host = testsupport::loopbackAddress();
    CuttingPeer peer(host.c_str());
    ASSERT_TRUE(peer.ok());
    std::unique_ptr<ConnectType> conn(SocketConnection::createSocketConnection(host.c_str(), 2000));
    PlainRead op;
    EXPECT_EQ(conn->start(&op), 0x70000);
    std::vector<std::string> lines = logtest::fileLines(logDir() + "/svplog");
    ASSERT_EQ(lines.size(), 9u) << readFile(logDir() + "/svplog");
    EXPECT_EQ(lines[6], " closed: read: 10/100 byte received");
    EXPECT_EQ(lines[7], "");  // the line's own newline
    EXPECT_NE(lines[8].find(" LAN  clos"), std::string::npos);
}

}  // namespace
