/*
 * Owns the connections to a unit's two controllers and runs operations through them, folding each
 * operation's end state into one result code. initialize fills ctl0 and ctl1, start picks one as
 * current and runs the operation on it, repeating it after a unit attention, and reqSense sends a
 * follow-up REQUEST SENSE on that same current connection. getConnectString and getConnectedPort
 * report the connection the last start chose, or controller 0's after initialize.
 */
#include "core/protocol/SVPConnection.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/ConnectType.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPOperation.h"
#include "core/unit/Unit.h"

namespace {

const int kCheckCondition = 0x02;
const int kBusy = 0x08;
const int kTaskSetFull = 0x28;
const int kUnitAttention = 0x01060000;  // sense key 6, any ASC and ASCQ
const int kSenseKeyMask = static_cast<int>(0xFFFF0000u);

}  // namespace

SVPConnection::SVPConnection() : current(nullptr), ctl0(nullptr), ctl1(nullptr) {}

SVPConnection::~SVPConnection() {
    clear();
}

void SVPConnection::clear() {
    // current only borrows one of the two, so it is cleared before they are deleted; a second
    // initialize thus drops the old connections first.
    current = nullptr;
    delete ctl0;
    ctl0 = nullptr;
    delete ctl1;
    ctl1 = nullptr;
}

SVPConnection *SVPConnection::createSVPConnection(Unit *unit) {
    SVPConnection *c = new (std::nothrow) SVPConnection();
    null_check(c);
    std::unique_ptr<SVPConnection> guard(c);
    c->initialize(unit);
    return guard.release();
}

int SVPConnection::initialize(Unit *unit) {
    clear();
    if (unit != nullptr) {
        if (unit->isValidController(0)) {
            ctl0 = ConnectType::getConnection(unit, 0);
        }
        if (unit->isValidController(1)) {
            ctl1 = ConnectType::getConnection(unit, 1);
        }
    }
    // Null when controller 0 is not valid, even if controller 1 has a connection.
    current = ctl0;
    return 0;
}

ConnectType *SVPConnection::getConnection(int ctl) const {
    return ctl == 0 ? ctl0 : ctl == 1 ? ctl1 : nullptr;
}

int SVPConnection::start(SVPOperation *op, int ctl) {
    if (ctl != 0 && ctl != 1) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // current is switched before op is checked, so even a null op leaves the named controller as
    // current.
    current = getConnection(ctl);
    if (current == nullptr) {
        return QV_ERR_CONTROLLER_INVALID;
    }
    if (op == nullptr) {
        return QV_ERR_INTERNAL;
    }
    for (int repeats = 0;; ++repeats) {
        int r = current->start(op);
        if (r != 0) {
            return r;
        }
        if (!op->isErrorStatus()) {
            return 0;
        }
        if (op->getInterfaceError() != 0) {
            return QV_ERR_INTERFACE;
        }
        int status = op->getCommandStatus();
        if (status != kCheckCondition) {
            if (status == kBusy) {
                return QV_ERR_BUSY;
            }
            if (status == kTaskSetFull) {
                return QV_ERR_TASK_SET_FULL;
            }
            return status;
        }
        // When getSsbReport gives 0, a REQUEST SENSE on the same connection supplies the code
        // instead.
        int code = op->getSsbReport();
        if (code == 0) {
            code = reqSense(op);
        }
        // A unit attention (power on, reset, changed parameters) is reported
        // once to every initiator: the command itself was not carried out, so
        // it runs again, a bounded number of times.
        if ((code & kSenseKeyMask) != kUnitAttention || repeats >= kMaxUnitAttentionRepeats) {
            // Reached for any other sense key or once the bound is hit: the mask keeps the kind
            // and key, so 0x01062900 masks to 0x01060000 and repeats, and repeats reaching 8 ends
            // the loop after one run plus eight repeats.
            return code;
        }
    }
}

int SVPConnection::reqSense(SVPOperation *op) {
    if (op == nullptr || current == nullptr) {
        return QV_ERR_REQUEST_SENSE;
    }
    std::unique_ptr<SVPReqSense> rs(SVPReqSense::createSVPReqSense(op->getInitID(), op->getLUN()));
    // The model type makes the start request address the same LU the same way.
    rs->setQVType(op->getQVType());
    if (current->start(rs.get()) != 0) {
        return QV_ERR_REQUEST_SENSE;
    }
    const Bytes *data = rs->getParam();
    if (data == nullptr || data->getLength() == 0) {
        return QV_ERR_REQUEST_SENSE;  // nothing to make a code from
    }
    // The copy is kept to kSenseSize bytes: longer data is truncated, shorter data fills only its
    // own length.
    Bytes *sense = Bytes::createBytes(SVPOperation::kSenseSize);
    int n =
        data->getLength() < SVPOperation::kSenseSize ? data->getLength() : SVPOperation::kSenseSize;
    memcpy(sense->getBytes(), data->getBytes(), n);
    // The operation receives the fixed-size copy, and the returned code is computed from that copy
    // rather than from the raw REQUEST SENSE data.
    op->setReqSenseData(sense);
    return SVPOperation::senseResult(sense);
}

const char *SVPConnection::getConnectString() const {
    return current != nullptr ? current->getConnectString() : nullptr;
}

int SVPConnection::getConnectedPort() const {
    return current != nullptr ? current->getConnectedPort() : -1;
}
