/*
 * Holds the plain steps that the request templates of iSCSIRequest.h and iSCSISlotRequest.h chain:
 * starting the unit, the iSCSI gates, the page port bits and counts, and the checks of one port
 * entry. Each step returns 0 to let the caller go on, or reports the fault and returns its code,
 * so callers stop at the first nonzero result. The unit must be opened, shown to be a QV700 and
 * then initialized, in that order, before any gate that asks the unit about its ports.
 */
#include "features/host/iSCSIRequest.h"

#include "brelmox/results.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/IPv4Check.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"

namespace iscsi {

namespace {

// Blocks per controller in pages 3E/8D, 3E/91 and 3E/92.
constexpr int kPageBlocksPerCtl = 2;
constexpr unsigned int kMaxPortNumber = 65535;

}  // namespace

int refuseNullInfo() {
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
}

int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *session) {
    // Each step runs only when the one before gave 0, so a model other than QV700 is refused
    // before QV_Initialize is tried.
    int rc = unit.open(name, session);
    if (rc == 0) {
        rc = unit.requireModel(QV_TYPE_QV700);
    }
    if (rc == 0) {
        rc = unit.initialize(-1);
    }
    return rc;
}

int requireFunction(Unit *unit) {
    return revCheck_iSCSI(unit, true);
}

int requireAnyPort(Unit *unit) {
    if (unit->getiSCSIConnect()) {
        return 0;
    }
    return apiFail(QV_ERR_ISCSI_PORT, "iSCSI Port is unequipped.");
}

int requirePort(Unit *unit, int ctl, int port, const char *message) {
    if (unit->getiSCSIPortKind(ctl, port) == 1) {
        return 0;
    }
    // Unlike the other refusals here, this one logs the port layout and reports through
    // apiErrorPut, then returns the code itself.
    unit->outputPortKind();
    apiErrorPut(QV_ERR_ISCSI_PORT, message, ctl, port);
    return QV_ERR_ISCSI_PORT;
}

int portBit(int ctl, int port) {
    // Only controllers 0 and 1 with ports 0 and 1 have a bit. For example, ctl 0 port 1 gives 1 <<
    // 1 = 0x02, and ctl 1 port 1 gives 1 << 5 = 0x20. Port 2 or 3 gives 0.
    if ((ctl != 0 && ctl != 1) || (port != 0 && port != 1)) {
        return 0;
    }
    return 1 << (4 * ctl + port);
}

int controllers(Unit *unit) {
    return unit->getMaxCTL();
}

int pagePorts(Unit *unit) {
    // Capped at the two page blocks per controller, so a unit reporting 4 ports walks only ports 0
    // and 1 of each controller's page.
    return boundedCount(unit->getMaxPort(), kPageBlocksPerCtl);
}

int recordPorts(Unit *unit) {
    return boundedCount(unit->getMaxPort(), QV_ISCSI_PORTS);
}

int checkEntryFlag(int value, int ctl, int port, const char *name) {
    // Any other value, such as 2 or -1, is refused. A negative value shows through "%u" as its
    // unsigned form.
    if (value == 0 || value == 1) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : CTL = %d, Port = %d, %s = %u", ctl,
                   port, name, static_cast<unsigned int>(value));
}

int requireEntryPort(Unit *unit, int ctl, int port) {
    return requirePort(unit, ctl, port, "Not iSCSI Port : CTL = %d, Port = %d");
}

int markPort(int ctl, int port, const char *field, int value, int *mask) {
    const int bit = portBit(ctl, port);
    // A zero bit means the page has no block for this entry, and the mask is left as it was.
    if (bit == 0) {
        return apiFail(QV_ERR_INTERNAL, "Parameter Error : CTL = %d, Port = %d, %s = %u", ctl, port,
                       field, static_cast<unsigned int>(value));
    }
    *mask |= bit;
    return 0;
}

int checkEntryAddress(const char (&field)[16], int ctl, int port) {
    // FieldText adds a terminator, so a 16-character address field with no NUL is still read as a
    // string by the check and the message.
    const FieldText<16> ip(field);
    const int rc = checkIPAddressFormat_3(ip.text, false);
    if (rc != 0) {
        return apiFail(rc, "Parameter Error : CTL = %d, Port = %d, IPAddress = %s", ctl, port,
                       ip.text);
    }
    return 0;
}

int entryAddressWord(const char (&field)[16], int ctl, int port, const char *what, int *out) {
    const FieldText<16> text(field);
    int err = 0;
    const unsigned long address = dotNotationToAddress(text.text, &err);
    if (err != 0) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : CTL = %d, Port = %d, %s = %s",
                       ctl, port, what, text.text);
    }
    *out = static_cast<int>(static_cast<unsigned int>(address));
    return 0;
}

int checkPortNumber(int value, int ctl, int port) {
    // The cast turns a negative value into a large one that fails the upper bound. 0 is refused,
    // 65535 passes and 65536 fails.
    const unsigned int number = static_cast<unsigned int>(value);
    if (number == 0 || number > kMaxPortNumber) {
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Parameter Error : CTL = %d, Port = %d, PORT number = %u", ctl, port,
                       number);
    }
    return 0;
}

}  // namespace iscsi
