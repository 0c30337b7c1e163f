/*
 * Gives page 37 a 16-byte layout with two views of byte 2: the low data-condition nibble and the
 * whole byte. It records that size at initialize so getSize reports it.
 */
#include "pages/ModeParam37.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam37Field;

constexpr int kPageSize = 16;

constexpr ModeParam37Layout layout37() {
    ModeParam37Layout l;
    l.size = kPageSize;
    l[F::dataCondition] = u8(2).masked(0x0F);
    l[F::dataConditionByte] = u8(2);
    // The page's rule for a field outside the body: -1 through the mask.
    l.applyToAll([](PageField f) { return f.outsideMasked(); });
    return l;
}
constexpr ModeParam37Layout kLayout = layout37();

}  // namespace

ModeParam37::ModeParam37(Bytes *data, const char *revision) : LayoutPage(data, revision, kLayout) {}

ModeParam37 *ModeParam37::createModeParam37(Bytes *data, char *revision) {
    return completePage(new (std::nothrow) ModeParam37(data, revision));
}

int ModeParam37::initialize() {
    // Set before the base initialize runs; until initialize, getSize returns 0.
    pageSize = kPageSize;
    return ModeParam::initialize();
}
