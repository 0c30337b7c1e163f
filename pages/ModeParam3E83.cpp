/*
 * Describes page 3E/83 with four fixed layouts, one per model class, and the class hierarchy only
 * passes the chosen layout down. The factory picks the class from the revision's model type and
 * the unit. Every layout first goes through absentReadMinusOne, so any field a layout does not
 * carry reads -1. A port index is built from controller and port by the ports per controller of
 * the layout. The RE500-compatible fields always use two ports per controller.
 */
#include "pages/ModeParam3E83.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E83Field;

// A field the layout does not carry reads -1 (buffers untouched).
constexpr ModeParam3E83Layout absentReadMinusOne(ModeParam3E83Layout l) {
    // Each field the layout leaves unset is swapped for a fixed -1 reader, so QV700 pages answer
    // the QV600 getters with -1, and the reverse.
    for (PageField &f : l.field) {
        if (!f.present()) {
            f = none(-1);
        }
    }
    return l;
}

// Port information of 32 bytes per port from 16; port tables of 16,400 bytes
// (a header from 144, 128 entries of 128 bytes from 160); topology bytes every
// 32 bytes; the RE500-compatible table of 528 bytes per port (4-byte entries).
constexpr ModeParam3E83Layout qv600Layout() {
    ModeParam3E83Layout l;
    // Two controllers of two ports give four ports: port information 16 to 144, four tables of
    // 16,400 up to 65,744, topology up to 65,872, and four compatible tables up to 67,984.
    l.size = 68000;
    l.portsPerController = 2;
    l[F::portName] = hexText(16, 8).by(32);
    l[F::portPort] = hexText(24, 8).by(32);
    l[F::portPortAddress1] = hexText(33, 3).by(32);
    l[F::portPortAddress2] = hexText(37, 3).by(32);
    l[F::portInterFace] = u8(45).by(32);
    l[F::portSetSpeed] = u8(46).by(32);
    l[F::portReferSpeed] = u8(47).by(32);
    l[F::securityAccessGuard] = u8(144).by(16400);
    l[F::securityRegistedHostCount] = u8(145).by(16400);
    l[F::securityCheckLevel] = u8(146).by(16400);
    // Host e of port index i starts at 160 + 16,400 x i + 128 x e; host 3 of controller 1, port 0
    // (index 2) is at 33,344.
    l[F::securityNode] = hexText(160, 8).by(16400).by2(128);
    l[F::securityPort] = hexText(168, 8).by(16400).by2(128);
    l[F::securityBitmap] = block(176, 64).by(16400).by2(128);
    l[F::topologyInfo] = u8(65744).by(32);
    l[F::topologyRefInfo] = u8(65748).by(32);
    l[F::securityAllLUNSecurity] = u8(65872).by(528);
    l[F::portFrameSize] = u8(65873).by(528);
    // Entries of 4 bytes inside each 528-byte table; port index 1, entry 2 starts at 65,889 + 528
    // + 8 = 66,425.
    l[F::securityPortAddress] = hexText(65889, 3).by(528).by2(4);
    l[F::productNumber] = hexText(67984, 2);
    return l;
}
// Four ports per controller: port information to 272, port tables of 40,976
// bytes with entries of 320. The RE500-compatible lines stay as they are.
constexpr ModeParam3E83Layout qv600HLayout() {
    ModeParam3E83Layout l = qv600Layout();
    // Eight ports: port information 16 to 272, eight tables of 40,976 up to 328,080, where the
    // topology bytes begin.
    l.size = 332576;
    l.portsPerController = 4;
    l[F::securityAccessGuard] = u8(272).by(40976);
    l[F::securityRegistedHostCount] = u8(273).by(40976);
    l[F::securityCheckLevel] = u8(274).by(40976);
    // 128 entries of 320 bytes plus a 16-byte header make the 40,976-byte table; the bitmap grows
    // to 256 bytes.
    l[F::securityNode] = hexText(288, 8).by(40976).by2(320);
    l[F::securityPort] = hexText(296, 8).by(40976).by2(320);
    l[F::securityBitmap] = block(304, 256).by(40976).by2(320);
    l[F::topologyInfo] = u8(328080).by(32);
    l[F::topologyRefInfo] = u8(328084).by(32);
    return l;
}
// Port tables of 10,256 bytes (a header from 144, entries of 80 bytes from
// 160); the access guard is the host-group security switch at header + 3.
constexpr ModeParam3E83Layout qv700Layout() {
    ModeParam3E83Layout l;
    // 16 bytes of header plus 128 hosts of 80 bytes give each 10,256-byte table, starting at 144
    // for port index 0.
    l.size = 43424;
    l.portsPerController = 2;
    l[F::securityRegistedHostCount] = u8(145).by(10256);
    l[F::securityAccessGuard] = u8(147).by(10256);
    l[F::securityPort] = hexText(168, 8).by(10256).by2(80);
    l[F::securityNick] = text(176, 16).by(10256).by2(80);
    l[F::securityHgValid] = u8(208).by(10256).by2(80);
    l[F::securityHgNo] = u8(209).by(10256).by2(80);
    return l;
}
// Four ports per controller; the port tables start 128 bytes later.
constexpr ModeParam3E83Layout qv700HLayout() {
    ModeParam3E83Layout l = qv700Layout();
    l.size = 86816;
    l.portsPerController = 4;
    l[F::securityRegistedHostCount] = u8(273).by(10256);
    // The switch stays at header + 3, now 272 + 3.
    l[F::securityAccessGuard] = u8(275).by(10256);
    l[F::securityPort] = hexText(296, 8).by(10256).by2(80);
    l[F::securityNick] = text(304, 16).by(10256).by2(80);
    l[F::securityHgValid] = u8(336).by(10256).by2(80);
    l[F::securityHgNo] = u8(337).by(10256).by2(80);
    return l;
}
// Built once at compile time; each page keeps a reference to one of these four.
constexpr ModeParam3E83Layout kQV600 = absentReadMinusOne(qv600Layout());
constexpr ModeParam3E83Layout kQV600H = absentReadMinusOne(qv600HLayout());
constexpr ModeParam3E83Layout kQV700 = absentReadMinusOne(qv700Layout());
constexpr ModeParam3E83Layout kQV700H = absentReadMinusOne(qv700HLayout());

}  // namespace

ModeParam3E83QV600::ModeParam3E83QV600(Bytes *data, const char *revision)
    : ModeParam3E83(data, revision, kQV600) {}
ModeParam3E83QV600H::ModeParam3E83QV600H(Bytes *data, const char *revision)
    : ModeParam3E83QV600(data, revision, kQV600H) {}
ModeParam3E83QV700::ModeParam3E83QV700(Bytes *data, const char *revision)
    : ModeParam3E83(data, revision, kQV700) {}
ModeParam3E83QV700H::ModeParam3E83QV700H(Bytes *data, const char *revision)
    : ModeParam3E83QV700(data, revision, kQV700H) {}

ModeParam3E83QV600 *ModeParam3E83QV600::createModeParam3E83QV600(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam3E83QV600(data, revision));
}
ModeParam3E83QV600H *ModeParam3E83QV600H::createModeParam3E83QV600H(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam3E83QV600H(data, revision));
}
ModeParam3E83QV700 *ModeParam3E83QV700::createModeParam3E83QV700(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam3E83QV700(data, revision));
}
ModeParam3E83QV700H *ModeParam3E83QV700H::createModeParam3E83QV700H(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam3E83QV700H(data, revision));
}

ModeParam3E83 *ModeParam3E83::createModeParam3E83(Bytes *data, char *revision, Unit *unit) {
    // Without a unit the device type counts as 0, so such a revision yields ModeParam3E83QV700.
    if (microToQVType(revision) == 4) {
        const int device = unit != nullptr ? unit->getDeviceType() : 0;
        if (device == 0 || device == 2 || device == 4) {
            return ModeParam3E83QV700::createModeParam3E83QV700(data, revision);
        }
        if (device == 1) {
            return ModeParam3E83QV700H::createModeParam3E83QV700H(data, revision);
        }
        // Device types 3 and anything above 4 land here, and the caller gets nullptr.
        return nullptr;  // no class for the variant: the read fails, nothing is thrown
    }
    // Any other model type: a null unit falls through to the plain QV600 layout.
    if (unit != nullptr && unit->isQV600H()) {
        return ModeParam3E83QV600H::createModeParam3E83QV600H(data, revision);
    }
    return ModeParam3E83QV600::createModeParam3E83QV600(data, revision);
}
