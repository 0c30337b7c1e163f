/*
 * Lays out the QV700 audit-log page and returns it for any model-type-4 unit. The servers' used
 * flags share one byte, so they are read and written one bit at a time through the layout kit. The
 * other fields go through the plain accessors.
 */
#include "pages/ModeParam3EB2.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3EB2Field;

constexpr ModeParam3EB2Layout qv700Layout() {
    ModeParam3EB2Layout l;
    l.size = 136;
    l[F::serverAllUsed] = u8(16);
    l[F::serverUsed] = u8(17);  // bit 7 - n
    l[F::syslogserverIP] = u32(20).by(4);
    l[F::internalLog] = u8(28);
    return l;
}
constexpr ModeParam3EB2Layout kQV700 = qv700Layout();

constexpr int kFirstServerBit = 7;

}  // namespace

ModeParam3EB2 *ModeParam3EB2::createModeParam3EB2(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EB2 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        page = ModeParam3EB2QV700::createModeParam3EB2QV700(data, revision);
    }
    return completePage(page);
}

int ModeParam3EB2::getServerUsed(int n) const {
    // An n above 7 would produce a negative bit number, so such an n is rejected before bit() is
    // called.
    if (n < 0 || n > kFirstServerBit) {
        return -1;
    }
    return bit(F::serverUsed, kFirstServerBit - n);
}

int ModeParam3EB2::setServerUsed(int n, int v) {
    if (n < 0 || n > kFirstServerBit) {
        return -1;
    }
    // Server 1 maps to bit 7 - 1 = 6, so setServerUsed(1, 1) sets 0x40 in byte 17.
    return writeField(bytes(), field(F::serverUsed).bits(kFirstServerBit - n, 1), v);
}

ModeParam3EB2QV700::ModeParam3EB2QV700(Bytes *data, const char *revision)
    : ModeParam3EB2(data, revision, kQV700) {}

ModeParam3EB2QV700 *ModeParam3EB2QV700::createModeParam3EB2QV700(Bytes *data,
                                                                 const char *revision) {
    ModeParam3EB2QV700 *page = new (std::nothrow) ModeParam3EB2QV700(data, revision);
    null_check(page);
    return page;
}
