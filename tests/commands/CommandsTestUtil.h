// What the command tests add to the shared simulated-array fixture: a unit of
// the wanted model on a bare array (no pages) and the controller pair, and the
// host frames of a dialogue.
#ifndef BRELMOX_TESTS_COMMANDS_COMMANDSTESTUTIL_H
#define BRELMOX_TESTS_COMMANDS_COMMANDSTESTUTIL_H

#include <gtest/gtest.h>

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
#include "tests/support/SimArray.h"
#include "tests/support/WireBytes.h"
#include "tests/unit/UnitTestPeer.h"

namespace cmdtest {

using namespace testsupport::wire;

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

class CommandTest : public testsupport::SimArrayTest {
  protected:
    // A bare two-controller array and a LAN unit of the model (qvType 0-4,
    // device type dev) on it; extra lines go into "lanconf.inf".
    void setUpArray(int qvType, int dev = 0, const std::string &extra = "") {
        writeLanConf(extra);
        startBareArray(true);  // a failure is reported; the test then fails cleanly
        makeUnit(qvType, dev, QV_CONNECT_LAN, host0(), host1());
    }

    // A serial-line unit of the model on controller 0's pseudo-terminal.
    void setUpSerialArray(int qvType, int dev = 0) {
        startBareArray(false);
        std::string path = sim_->openSerial(0);
        EXPECT_FALSE(path.empty()) << "no pseudo-terminal";
        makeUnit(qvType, dev, QV_CONNECT_RS232C, path, "");
        unit_->setValidController(1, 0);
        pair_.reset(SVPConnection::createSVPConnection(unit_.get()));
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

    std::vector<arraysim::Dialogue> dialogues(int ctl = 0) const { return sim_.dialogues(ctl); }

    std::unique_ptr<Unit> unit_;
    std::unique_ptr<SVPConnection> pair_;
};

}  // namespace cmdtest

#endif
