/*
 * Lays out the QV700 counter page in three model sizes: a 16-bit valid word, one 80-byte block per
 * port, then one 32-byte block of six counters per LU. The QV700H layout starts from the QV700 one
 * and moves the LU table behind its four port blocks, while QV700S only shortens the body. The
 * factory picks the class by the unit's device type. The index helpers derive offsets from the
 * layout, so they follow whichever model the page was built with.
 */
#include "pages/ModeParam3EC2.h"

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "pages/EntryField.h"

namespace {

using F = ModeParam3EC2Field;
using Id = ModeParam3EC2Field::Id;

constexpr int kPortBlock = 80;
constexpr int kLuBlock = 32;

// The six counters of an LU block, at 0, 4, ..., 20.
constexpr void luSection(ModeParam3EC2Layout &l, int at) {
    // The six LU fields are addressed as luTransferCmdCount + k, so they must stay consecutive, in
    // this order, in the field list.
    for (int k = 0; k < 6; ++k) {
        l[static_cast<Id>(F::luTransferCmdCount + k)] = u32(at + 4 * k).by(kLuBlock);
    }
}

// QV700: two ports, 2,048 LUs.
constexpr ModeParam3EC2Layout qv700Layout() {
    ModeParam3EC2Layout l;
    l.size = 65712;
    l[F::valid] = u16(14);
    // Twelve 32-bit port counters at +0 .. +44 in field order.
    for (int k = 0; k < 12; ++k) {
        // Port p's counter k sits at 16 + 80p + 4k, so the twelve counters fill 48 bytes and need
        // controlCmdCount's eleven successors in field order. The timeout count follows at block
        // offset 64.
        l[static_cast<Id>(F::controlCmdCount + k)] = u32(16 + 4 * k).by(kPortBlock);
    }
    l[F::timeoutErrorCount] = u16(16 + 64).by(kPortBlock);
    // Two port blocks end at 16 + 2 x 80 = 176, and 176 + 2048 x 32 = 65712 is the body size.
    luSection(l, 176);
    return l;
}
constexpr ModeParam3EC2Layout kQV700 = qv700Layout();

// QV700H: four ports, 4,096 LUs.
constexpr ModeParam3EC2Layout qv700HLayout() {
    ModeParam3EC2Layout l = kQV700;
    l.size = 131408;
    // Four port blocks end at 16 + 4 x 80 = 336. Rerunning luSection overwrites the copied LU
    // positions, and 336 + 4096 x 32 = 131408.
    luSection(l, 336);
    return l;
}
constexpr ModeParam3EC2Layout kQV700H = qv700HLayout();

// QV700S: QV700's positions, 512 LUs.
constexpr ModeParam3EC2Layout qv700SLayout() {
    ModeParam3EC2Layout l = kQV700;
    // 176 + 512 x 32 = 16560, keeping QV700's port and LU positions.
    l.size = 16560;
    return l;
}
constexpr ModeParam3EC2Layout kQV700S = qv700SLayout();

template <class Page>
Page *allocated(Bytes *data, const char *revision) {
    Page *page = new (std::nothrow) Page(data, revision);
    null_check(page);
    return page;
}

}  // namespace

ModeParam3EC2 *ModeParam3EC2::createModeParam3EC2(Bytes *data, const char *revision, Unit *unit) {
    ModeParam3EC2 *page = nullptr;
    if (unit != nullptr && unit->getQVType() == 4) {
        switch (unit->getDeviceType()) {
            case 0:
                page = ModeParam3EC2QV700::createModeParam3EC2QV700(data, revision);
                break;
            case 1:
                page = ModeParam3EC2QV700H::createModeParam3EC2QV700H(data, revision);
                break;
            case 2:
            case 4:
                page = ModeParam3EC2QV700S::createModeParam3EC2QV700S(data, revision);
                break;
            default:
                break;  // no class
        }
    }
    return completePage(page);
}

int ModeParam3EC2::getPortIndex(int p) const {
    // Derived from the layout's first port-counter entry rather than kPortBlock directly, so it
    // tracks the layout of the model that built the page.
    return positionOf(field(F::controlCmdCount), p);
}

int ModeParam3EC2::getLuIndex(int n) const {
    // Likewise follows the LU section's position and stride, which differ between QV700 and
    // QV700H.
    return positionOf(field(F::luTransferCmdCount), n);
}

ModeParam3EC2QV700::ModeParam3EC2QV700(Bytes *data, const char *revision)
    : ModeParam3EC2(data, revision, kQV700) {}

ModeParam3EC2QV700 *ModeParam3EC2QV700::createModeParam3EC2QV700(Bytes *data,
                                                                 const char *revision) {
    return allocated<ModeParam3EC2QV700>(data, revision);
}

ModeParam3EC2QV700H::ModeParam3EC2QV700H(Bytes *data, const char *revision)
    : ModeParam3EC2QV700(data, revision, kQV700H) {}

ModeParam3EC2QV700H *ModeParam3EC2QV700H::createModeParam3EC2QV700H(Bytes *data,
                                                                    const char *revision) {
    return allocated<ModeParam3EC2QV700H>(data, revision);
}

ModeParam3EC2QV700S::ModeParam3EC2QV700S(Bytes *data, const char *revision)
    : ModeParam3EC2QV700(data, revision, kQV700S) {}

ModeParam3EC2QV700S *ModeParam3EC2QV700S::createModeParam3EC2QV700S(Bytes *data,
                                                                    const char *revision) {
    return allocated<ModeParam3EC2QV700S>(data, revision);
}
