// Fixture of the command tests: a simulated array on its own loopback
// addresses (127.67.<net>.x), a "lanconf.inf" with short pauses in the
// test's home, a unit of the wanted model on the array and the controller pair.
#ifndef BRELMOX_TESTS_COMMANDS_COMMANDSTESTUTIL_H
#define BRELMOX_TESTS_COMMANDS_COMMANDSTESTUTIL_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPConnection.h"
#include "core/protocol/SVPOperation.h"
#include "core/unit/Unit.h"
#include "sim/ArraySim.h"
#include "tests/support/TestHome.h"
#include "tests/unit/UnitTestPeer.h"

namespace cmdtest {

using arraysim::hex;
using arraysim::toHex;

// Upper-case hex of a library buffer, one blank between bytes ("<null>" for none).
inline std::string hexOf(const Bytes *b) {
    if (b == nullptr) {
        return "<null>";
    }
    return toHex(arraysim::Bytes(b->getBytes(), b->getBytes() + b->getLength()));
}

// Normalises a hex text to the form of toHex.
inline std::string norm(const std::string &text) {
    return toHex(hex(text));
}

// A library buffer holding the bytes (the caller deletes it).
inline Bytes *bytesOf(const arraysim::Bytes &v) {
    Bytes *b = Bytes::createBytes(static_cast<int>(v.size()));
    if (!v.empty()) {
        memcpy(b->getBytes(), v.data(), v.size());
    }
    return b;
}

// n bytes of a counting pattern starting at seed.
inline arraysim::Bytes pattern(size_t n, unsigned seed = 1) {
    arraysim::Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>((i * 7 + seed) & 0xFF);
    }
    return b;
}

// The host frames of code `code` in a dialogue, in order.
inline std::vector<arraysim::Frame> hostFrames(const arraysim::Dialogue &d, std::uint8_t code) {
    std::vector<arraysim::Frame> out;
    for (const auto &f : d.frames) {
        if (f.fromHost && f.code == code) {
            out.push_back(f);
        }
    }
    return out;
}

class CommandTest : public testsupport::HomeTest {
  protected:
    // Starts the array on 127.67.<net>.x and makes a LAN unit of the model
    // (qvType 0-4, device type dev) on it; extra lines go into "lanconf.inf".
    void setUpArray(int net, int qvType, int dev = 0, const std::string &extra = "") {
        writeLanConf(extra);
        startArray(net, true);  // a failure is reported; the test then fails cleanly
        makeUnit(qvType, dev, QV_CONNECT_LAN, host0_, host1_);
    }

    // A serial-line unit of the model on controller 0's pseudo-terminal.
    void setUpSerialArray(int net, int qvType, int dev = 0) {
        writeLanConf("");
        startArray(net, false);
        std::string path = sim_->openSerial(0);
        EXPECT_FALSE(path.empty()) << "no pseudo-terminal";
        makeUnit(qvType, dev, QV_CONNECT_RS232C, path, "");
        unit_->setValidController(1, 0);
        pair_.reset(SVPConnection::createSVPConnection(unit_.get()));
    }

    // Starts the array on 127.67.<net>.<h> (and .<h + 1> with two controllers).
    // Every test has its own net; h depends on the process, so that the same test
    // run from several build trees at once does not meet itself on port 2000.
    bool startArray(int net, bool dual) {
        std::string err;
        for (int attempt = 0; attempt < 8; ++attempt) {
            int h = 1 + 2 * ((static_cast<int>(getpid()) + attempt * 37) % 120);
            std::string prefix = "127.67." + std::to_string(net) + ".";
            host0_ = prefix + std::to_string(h);
            host1_ = dual ? prefix + std::to_string(h + 1) : std::string();
            sim_.reset(new arraysim::Array(host0_, host1_));
            if (sim_->start(&err)) {
                return true;
            }
        }
        ADD_FAILURE() << "array simulator did not start: " << err;
        return false;
    }

    void writeLanConf(const std::string &extra) {
        testsupport::writeFile(
            homeFile("lanconf.inf"),
            "RetryInterval=0\nRetryInterval(ms)=100\nConnectionTimeout=1\n" + extra);
    }

    void makeUnit(int qvType, int dev, int conn, const std::string &ctl0, const std::string &ctl1) {
        unit_.reset(new Unit());
        UnitTestPeer::setConnectType(*unit_, conn);
        unit_->setQVType(qvType);
        unit_->setDeviceType(dev);
        unit_->updateVersion();
        unit_->setHostName(0, ctl0.c_str());
        unit_->setHostName(1, ctl1.c_str());
        LanConf *conf = LanConf::create(unit_.get());
        conf->getLanConf();
        UnitTestPeer::setLanConf(*unit_, conf);
        pair_.reset(SVPConnection::createSVPConnection(unit_.get()));
    }

    // Runs the operation on controller ctl as the transfer driver does: the unit's
    // model type, session and skip flag are handed over, the received session
    // is taken back into the unit.
    int run(SVPOperation *op, int ctl = 0) {
        op->setQVType(unit_->getQVType());
        op->setSendQVSession(unit_->getSendQVSession());
        op->setSkipAccountAuth(unit_->getSkipAccountAuth() != 0);
        int r = pair_->start(op, ctl);
        op->getRecvQVSession(unit_->setRecvQVSession());
        return r;
    }

    std::vector<arraysim::Dialogue> dialogues(int ctl = 0) {
        sim_->waitIdle();
        return sim_->dialogues(ctl);
    }

    std::string host0_;
    std::string host1_;
    std::unique_ptr<arraysim::Array> sim_;
    std::unique_ptr<Unit> unit_;
    std::unique_ptr<SVPConnection> pair_;
};

}  // namespace cmdtest

#endif
