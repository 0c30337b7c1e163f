// The data of a MODE SENSE goes from the socket straight into the operation's
// buffer: pieces land at the fill position, a piece that does not fit is
// dropped with every later one, bytes no piece filled read 0, and the trace
// line of each data frame is the one the whole frame gives.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/protocol/ConnectType.h"
#include "core/protocol/SVPModeSense.h"
#include "tests/log/LogTestUtil.h"
#include "tests/protocol/ProtocolTestUtil.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace {

using prototest::hexBytes;
using prototest::hexOf;

// A controller that answers each frame the host sends with the next frame of
// its script (16-bit framing throughout), then closes.
class ScriptedPeer {
  public:
    ScriptedPeer(const std::string &host, std::vector<std::string> script)
        : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(2000);
        ::inet_pton(AF_INET, host.c_str(), &sa.sin_addr);
        ok_ = ::bind(listener_, reinterpret_cast<sockaddr *>(&sa), sizeof sa) == 0 &&
              ::listen(listener_, 1) == 0;
        if (ok_) {
            thread_ = std::thread([this] { serve(); });
        }
    }
    ~ScriptedPeer() {
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(listener_);
    }
    bool ok() const { return ok_; }

  private:
    static bool readFrame(int fd) {
        unsigned char head[4];
        if (::recv(fd, head, 4, MSG_WAITALL) != 4) {
            return false;
        }
        const bool noBody = head[0] == 0x23 || head[0] == 0x25;
        std::vector<unsigned char> body(noBody ? 0 : (head[2] << 8) | head[3]);
        return body.empty() || ::recv(fd, body.data(), body.size(), MSG_WAITALL) ==
                                   static_cast<ssize_t>(body.size());
    }
    void serve() {
        int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) {
            return;
        }
        for (const std::string &frame : script_) {
            if (!readFrame(fd)) {
                break;
            }
            std::vector<unsigned char> b = hexBytes(frame);
            ::send(fd, b.data(), b.size(), MSG_NOSIGNAL);
        }
        ::shutdown(fd, SHUT_WR);
        unsigned char rest[64];
        while (::recv(fd, rest, sizeof rest, 0) > 0) {
        }
        ::close(fd);
    }

    std::vector<std::string> script_;
    int listener_ = -1;
    bool ok_ = false;
    std::thread thread_;
};

class DirectReceiveTest : public testsupport::HomeTest {
  protected:
    // Runs a MODE SENSE(6) of page 39 against the script; the data it got.
    std::string readWith(const std::vector<std::string> &dataPhase) {
        std::vector<std::string> script = {"13 00 00 00"};
        script.insert(script.end(), dataPhase.begin(), dataPhase.end());
        script.push_back("37 00 00 02 00 00");
        script.push_back("99 00 00 00");
        const std::string host = testsupport::loopbackAddress();
        ScriptedPeer peer(host, script);
        EXPECT_TRUE(peer.ok());
        std::unique_ptr<ConnectType> conn(
            SocketConnection::createSocketConnection(host.c_str(), 2000));
        std::unique_ptr<SVPModeSense> op(SVPModeSense::createSVPModeSense(17, 0x39, 0));
        EXPECT_EQ(conn->start(op.get()), 0);
        std::unique_ptr<Bytes> data(op->getParam());
        return hexOf(data.get());
    }

    // The trace lines of received data frames, without their date prefix.
    std::vector<std::string> dataLines() {
        std::vector<std::string> out;
        const std::regex prefix(std::string("^") + logtest::datePrefixPattern());
        for (const std::string &line : logtest::fileLines(logDir() + "/svplog")) {
            std::smatch m;
            std::string rest = std::regex_search(line, m, prefix) ? m.suffix().str() : line;
            if (rest.rfind(" LAN  recv    29", 0) == 0) {
                out.push_back(rest);
            }
        }
        return out;
    }
};

TEST_F(DirectReceiveTest, PiecesLandInPlaceAndTheRestReadsZero) {
    EXPECT_EQ(readWith({"25 00 00 06", "29 00 00 02 0A 0B", "29 00 00 03 0C 0D 0E", "35 00 00 00"}),
              "0A 0B 0C 0D 0E 00");
    EXPECT_EQ(dataLines(), (std::vector<std::string>{" LAN  recv    290000020A0B",
                                                     " LAN  recv    290000030C0D0E"}));
}

TEST_F(DirectReceiveTest, APieceThatDoesNotFitIsDroppedWithEveryLaterOne) {
    EXPECT_EQ(readWith({"25 00 00 04", "29 00 00 02 01 02", "29 00 00 03 03 04 05",
                        "29 00 00 01 06", "35 00 00 00"}),
              "01 02 00 00");
    EXPECT_EQ(dataLines().size(), 3u);
    EXPECT_EQ(dataLines()[1], " LAN  recv    29000003030405");
}

TEST_F(DirectReceiveTest, LongDataFrameTracesAsTheWholeFrame) {
    // 1,000 data bytes in one frame: the line is cut at its size, showing the
    // frame's first bytes exactly; with a line size above the frame, all of it.
    std::string piece = "29 00 03 E8";
    std::string whole = "290003E8";
    static const char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < 1000; ++i) {
        const int v = (i * 7 + 3) & 0xFF;
        piece += ' ';
        piece += kHex[v >> 4];
        piece += kHex[v & 0x0F];
        whole += kHex[v >> 4];
        whole += kHex[v & 0x0F];
    }
    const std::string want = " LAN  recv    " + whole;
    readWith({"25 00 03 E8", piece, "35 00 00 00"});
    ASSERT_EQ(dataLines().size(), 1u);
    const std::string cut = dataLines()[0];
    EXPECT_GT(cut.size(), 400u);
    EXPECT_LT(cut.size(), want.size());
    EXPECT_EQ(cut, want.substr(0, cut.size()));

    ::unlink((logDir() + "/svplog").c_str());
    testsupport::ScopedEnv traceMax("PELVAN_TRACE_MAX", "5000");
    const std::string data = readWith({"25 00 03 E8", piece, "35 00 00 00"});
    EXPECT_EQ(data, prototest::norm(piece.substr(12)));
    ASSERT_EQ(dataLines().size(), 1u);
    EXPECT_EQ(dataLines()[0], want);
}

}  // namespace
