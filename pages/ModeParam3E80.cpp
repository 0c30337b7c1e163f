/*
 * Chooses one of four field maps for page 3E/80 by model type, device type and the QV600H test,
 * then hands it to the shared base. All four maps share the field offsets and differ only in size,
 * ports per controller and control-flag mask. The LU accessors turn controller, port and host
 * group into one host-group index over the array, with the host LUN as the second index.
 */
#include "pages/ModeParam3E80.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E80Field;

constexpr ModeParam3E80Layout qv600Layout() {
    ModeParam3E80Layout l;
    // Each port takes 128 groups x 256 LUNs x 2 bytes = 65,536; 16 + 4 x 65,536 = 262,160 for two
    // controllers of two ports.
    l.size = 262160;  // 16 + 4 port tables of 65,536 bytes
    l.portsPerController = 2;
    l.ctrlFlagMask = 0x03;
    l[F::security] = u8(13);
    l[F::mappingMode] = u8(14);
    l[F::ctrlFlag] = u8(15);
    // Host-group stride 512 (256 two-byte entries), LUN stride 2. With port index 2c + p,
    // controller 1, port 0, group 5, LUN 3 is group 261 at 16 + 261 x 512 + 6 = 133,654.
    l[F::luMapping] = u16(16).by(512).by2(2).unsetReadsMinusOne();  // host group, host LUN
    return l;
}
constexpr ModeParam3E80Layout qv600HLayout() {
    ModeParam3E80Layout l = qv600Layout();
    l.size = 524304;  // 16 + 8 port tables
    l.portsPerController = 4;
    return l;
}
constexpr ModeParam3E80Layout qv700Layout() {
    ModeParam3E80Layout l = qv600Layout();
    l.ctrlFlagMask = 0x01;
    return l;
}
constexpr ModeParam3E80Layout qv700HLayout() {
    // Starts from the QV600H map, so it keeps four ports per controller and 524,304 bytes, with
    // only the mask changed.
    ModeParam3E80Layout l = qv600HLayout();
    l.ctrlFlagMask = 0x01;
    return l;
}
constexpr ModeParam3E80Layout kQV600 = qv600Layout();
constexpr ModeParam3E80Layout kQV600H = qv600HLayout();
constexpr ModeParam3E80Layout kQV700 = qv700Layout();
constexpr ModeParam3E80Layout kQV700H = qv700HLayout();

}  // namespace

ModeParam3E80QV600::ModeParam3E80QV600(Bytes *data, const char *revision)
    : ModeParam3E80(data, revision, kQV600) {}
ModeParam3E80QV600H::ModeParam3E80QV600H(Bytes *data, const char *revision)
    : ModeParam3E80QV600(data, revision, kQV600H) {}
ModeParam3E80QV700::ModeParam3E80QV700(Bytes *data, const char *revision)
    : ModeParam3E80QV600(data, revision, kQV700) {}
ModeParam3E80QV700H::ModeParam3E80QV700H(Bytes *data, const char *revision)
    : ModeParam3E80QV700(data, revision, kQV700H) {}

ModeParam3E80QV600 *ModeParam3E80QV600::createModeParam3E80QV600(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E80QV600(data, revision);
}
ModeParam3E80QV600H *ModeParam3E80QV600H::createModeParam3E80QV600H(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E80QV600H(data, revision);
}
ModeParam3E80QV700 *ModeParam3E80QV700::createModeParam3E80QV700(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E80QV700(data, revision);
}
ModeParam3E80QV700H *ModeParam3E80QV700H::createModeParam3E80QV700H(Bytes *data, char *revision) {
    return new (std::nothrow) ModeParam3E80QV700H(data, revision);
}

ModeParam3E80 *ModeParam3E80::createModeParam3E80(Bytes *data, char *revision, Unit *unit) {
    const int type = unit != nullptr ? unit->getQVType() : -1;
    // A null unit gives model -1 and device 0, so it falls to the last branch and gets
    // ModeParam3E80QV600.
    const int device = unit != nullptr ? unit->getDeviceType() : 0;
    ModeParam3E80 *page = nullptr;
    if (type == 4) {
        // Device types other than 0, 1, 2 and 4 leave page null here.
        if (device == 0 || device == 2 || device == 4) {
            page = ModeParam3E80QV700::createModeParam3E80QV700(data, revision);
        } else if (device == 1) {
            page = ModeParam3E80QV700H::createModeParam3E80QV700H(data, revision);
        }
    } else if (unit != nullptr && unit->isQV600H()) {
        page = ModeParam3E80QV600H::createModeParam3E80QV600H(data, revision);
    } else {
        page = ModeParam3E80QV600::createModeParam3E80QV600(data, revision);
    }
    return completePage(page);
}
