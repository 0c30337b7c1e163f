// The steps every iSCSI API function shares: the unit steps of a QV700-only
// call, the iSCSI function gate and the port checks, the port bits of the
// all-port pages, the walks over their ports, the checks of a port entry's
// address, port number and marking, and the measuring of fixed-width record
// texts. The target slots of a port are getiSCSITargetMaxCount
// (ISCSISlotCounts.h).
#ifndef BRELMOX_FEATURES_HOST_ISCSIREQUEST_H
#define BRELMOX_FEATURES_HOST_ISCSIREQUEST_H

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/host.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "setup/ApiFrame.h"

class Unit;

namespace iscsi {

// Step 2: the refusal of a null record, 258 "Invalid Parameter : info =
// NULL".
int refuseNullInfo();

// Steps 3 to 6 of an iSCSI function: the unit resolved with the caller's
// session attached, 279 "Unsupported Device : QV Type = %d" below QV700,
// then QV_Initialize(unit, -1).
int startUnit(ApiUnit &unit, const char *name, const QVSessionInfo *session);
// Step 7: revCheck_iSCSI with its message (257, or 279).
int requireFunction(Unit *unit);
// Step 8: 4213 "iSCSI Port is unequipped." when no port of either
// controller is an iSCSI port.
int requireAnyPort(Unit *unit);
// The port check of the one-port functions: 4213 with message (its "%d"s
// the controller and port) after the port layout is logged, unless
// (ctl, port) is an iSCSI port.
int requirePort(Unit *unit, int ctl, int port, const char *message);

// The whole iSCSI request sequence of a function over the ports of both
// controllers: the entry line (unit name, session, record), 258 for a null
// record, steps 3 to 8, then work(unit), and the exit line. Exhausted memory
// gives 0xFFFF without an exit line.
template <typename Record, typename Work>
int allPortsCall(const char *name, const char *unitName, QVSessionInfo *session, Record *info,
                 Work &&work) {
    return apiCall(name, {apiWord(unitName), apiWord(session), apiWord(info)}, [&] {
        if (info == nullptr) {
            return refuseNullInfo();
        }
        ApiUnit unit;
        int rc = startUnit(unit, unitName, session);
        if (rc == 0) {
            rc = requireFunction(unit.get());
        }
        if (rc == 0) {
            rc = requireAnyPort(unit.get());
        }
        return rc != 0 ? rc : work(unit.get());
    });
}

// Port bit of (ctl, port) in the change-port and ping-execution bytes of
// pages 3E/8D, 3E/91 and 3E/92: 0x01, 0x02 on controller 0, 0x10, 0x20 on
// controller 1; 0 for ports C and D (and anything else), which those pages
// have no block for.
int portBit(int ctl, int port);

// Controllers of the unit (2 for a dual configuration, else 1).
int controllers(Unit *unit);
// Ports a read of pages 3E/8D, 3E/91 and 3E/92 walks per controller: the
// unit's ports, but no more than the two blocks each controller has there
// (a port C or D would read the other controller's block).
int pagePorts(Unit *unit);
// Ports a write of those pages walks per controller: the unit's ports, no
// more than the records hold (ports C and D are then refused by portBit).
int recordPorts(Unit *unit);

// A new Conv(args...) bound to the unit when the unit is a QV700; any other
// model (and exhausted memory): MemoryAllocationError (null_check).
template <class Conv, class... Args>
Conv *createOnQV700(Unit *unit, Args... args) {
    Conv *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) Conv(args...);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// Calls fill(c, p) for every iSCSI port a read of pages 3E/8D, 3E/91 and
// 3E/92 fills: the unit's controllers, pagePorts(unit) per controller.
template <typename Fill>
void forEachReadPort(Unit *unit, Fill &&fill) {
    const int ctls = controllers(unit);
    const int ports = pagePorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            if (unit->getiSCSIPortKind(c, p) == 1) {
                fill(c, p);
            }
        }
    }
}

// Calls write(c, p) for every port a write of those pages walks (the unit's
// controllers, recordPorts(unit) per controller); the first code other than
// 0 ends the walk and is returned.
template <typename Write>
int forEachWritePort(Unit *unit, Write &&write) {
    const int ctls = controllers(unit);
    const int ports = recordPorts(unit);
    for (int c = 0; c < ctls; ++c) {
        for (int p = 0; p < ports; ++p) {
            const int rc = write(c, p);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// Calls check(c, p) for every entry of an all-port record (controllers 0-1,
// ports 0-3); the first code other than 0 ends the walk and is returned.
template <typename Check>
int forEachRecordPort(Check &&check) {
    for (int c = 0; c < QV_ISCSI_CTLS; ++c) {
        for (int p = 0; p < QV_ISCSI_PORTS; ++p) {
            const int rc = check(c, p);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// A marking or switch of a port entry that must be 0 or 1: else 258 with
// "Parameter Error : CTL = %d, Port = %d, <name> = %u" (value).
int checkEntryFlag(int value, int ctl, int port, const char *name);
// The refusal of a port entry marked for an all-port page when (ctl, port)
// is not an iSCSI port: 4213 "Not iSCSI Port : CTL = %d, Port = %d".
int requireEntryPort(Unit *unit, int ctl, int port);
// The port bit of a port marked in a write, added to *mask; 0xFFFE with
// "Parameter Error : CTL = %d, Port = %d, <field> = %u" (value) when the page
// has no block for the port.
int markPort(int ctl, int port, const char *field, int value, int *mask);
// The address text of a port entry checked as a host address
// (checkIPAddressFormat_3): its code with "Parameter Error : CTL = %d, Port =
// %d, IPAddress = %s".
int checkEntryAddress(const char (&field)[16], int ctl, int port);
// The address text of a port entry as the page's 32-bit word: 258 with
// "Parameter Error : CTL = %d, Port = %d, <what> = %s" for a text that is no
// dotted decimal.
int entryAddressWord(const char (&field)[16], int ctl, int port, const char *what, int *out);
// A TCP port number of 1-65535: else 258 with "Parameter Error : CTL = %d,
// Port = %d, PORT number = %u".
int checkPortNumber(int value, int ctl, int port);

// Length of a fixed-width record text, measured within the field: a field
// without a NUL measures its full width, one more than the longest text it
// may carry.
template <std::size_t N>
inline int fieldLength(const char (&field)[N]) {
    return static_cast<int>(strnlen(field, N));
}

// A NUL-ended copy of a fixed-width record text (a field without a NUL is
// cut at its width), for checks and messages.
template <std::size_t N>
struct FieldText {
    char text[N + 1];
    explicit FieldText(const char (&field)[N]) {
        std::memcpy(text, field, N);
        text[N] = '\0';
    }
};

}  // namespace iscsi

#endif
