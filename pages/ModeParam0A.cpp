#include "pages/ModeParam0A.h"

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam0AField;

constexpr ModeParam0ALayout layout0A() {
    ModeParam0ALayout l{};
    l.size = 8;
    // Outside a short body the bit reads 1, the masked form of -1.
    l[F::qErr] = u8(3).bits(1, 1).outsideMasked();
    return l;
}
constexpr ModeParam0ALayout kLayout = layout0A();

}  // namespace

ModeParam0A::ModeParam0A(Bytes *data, const char *revision) : LayoutPage(data, revision, kLayout) {}

ModeParam0A *ModeParam0A::createModeParam0A(Bytes *data, const char *revision) {
    return completePage(new (std::nothrow) ModeParam0A(data, revision));
}
