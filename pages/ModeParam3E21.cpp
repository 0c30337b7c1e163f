/*
 * Defines the subpage 21 pair-coupling layouts as compile-time tables, with one class per array
 * model. Each constructor passes its table to the protected base constructor. Each later layout
 * copies an earlier one and changes only the page size, the partner LU width and the added fields,
 * so every entry stays 16 bytes wide from offset 8. createModeParam3E21 chooses the class first by
 * generation, then by the unit's device type or its QV600H flag. Every path that allocates runs
 * completePage on the new object.
 */
#include "pages/ModeParam3E21.h"

#include <climits>

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E21Field;

// RE500 and earlier: 64 entries, one-byte partner LU. The page size stops
// three bytes short of the 1,032 bytes the entries fill.
constexpr ModeParam3E21Layout baseLayout() {
    ModeParam3E21Layout l;
    // Entry 63 starts at 8 + 16 * 63 = 1016, and its three fields (1016 to 1018) still fall inside
    // the 1,029 bytes.
    l.size = 1029;
    l[F::pairInformation] = u8(8).by(16);
    l[F::pairAttribute] = u8(9).by(16);
    l[F::pairLU] = u8(10).by(16);
    return l;
}

constexpr ModeParam3E21Layout qv600Layout(int entries) {
    ModeParam3E21Layout l = baseLayout();
    // The size follows from the entry count: 512 entries give 8 + 16 * 512 = 8,200.
    l.size = 8 + 16 * entries;
    l[F::pairLU] = u16(10).by(16);
    l[F::switchStatus] = u8(18).by(16);
    return l;
}

constexpr ModeParam3E21Layout qv700Layout(int entries) {
    ModeParam3E21Layout l = qv600Layout(entries);
    // The MU number is the byte after the switch status, so entry 1's is at 19 + 16 = 35.
    l[F::muNumber] = u8(19).by(16);
    return l;
}

constexpr ModeParam3E21Layout kBase = baseLayout();
constexpr ModeParam3E21Layout kQV600 = qv600Layout(512);
constexpr ModeParam3E21Layout kQV600H = qv600Layout(2048);
constexpr ModeParam3E21Layout kQV700 = qv700Layout(2048);
constexpr ModeParam3E21Layout kQV700H = qv700Layout(4096);
constexpr ModeParam3E21Layout kQV700S = qv700Layout(512);

// Pins the sizes derived from the entry counts, so a change to the formula in qv600Layout fails to
// compile.
static_assert(kQV600.size == 8200 && kQV600H.size == 32776 && kQV700H.size == 65544,
              "page sizes of subpage 21");

}  // namespace

ModeParam3E21::ModeParam3E21(Bytes *data, const char *revision)
    : ModeParam3E21(data, revision, kBase) {}

ModeParam3E21QV600::ModeParam3E21QV600(Bytes *data, const char *revision)
    : ModeParam3E21(data, revision, kQV600) {}

ModeParam3E21QV600H::ModeParam3E21QV600H(Bytes *data, const char *revision)
    : ModeParam3E21QV600(data, revision, kQV600H) {}

ModeParam3E21QV700::ModeParam3E21QV700(Bytes *data, const char *revision)
    : ModeParam3E21(data, revision, kQV700) {}

ModeParam3E21QV700H::ModeParam3E21QV700H(Bytes *data, const char *revision)
    : ModeParam3E21QV700(data, revision, kQV700H) {}

ModeParam3E21QV700S::ModeParam3E21QV700S(Bytes *data, const char *revision)
    : ModeParam3E21QV700(data, revision, kQV700S) {}

ModeParam3E21QV600 *ModeParam3E21QV600::createModeParam3E21QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E21QV600(data, revision));
}

ModeParam3E21QV600H *ModeParam3E21QV600H::createModeParam3E21QV600H(Bytes *data,
                                                                    const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E21QV600H(data, revision));
}

ModeParam3E21QV700 *ModeParam3E21QV700::createModeParam3E21QV700(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E21QV700(data, revision));
}

ModeParam3E21QV700H *ModeParam3E21QV700H::createModeParam3E21QV700H(Bytes *data,
                                                                    const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E21QV700H(data, revision));
}

ModeParam3E21QV700S *ModeParam3E21QV700S::createModeParam3E21QV700S(Bytes *data,
                                                                    const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E21QV700S(data, revision));
}

ModeParam3E21 *ModeParam3E21::createModeParam3E21(Bytes *data, const char *revision, Unit *unit) {
    switch (microToQVType(revision)) {
        case 4:
            // A null unit is treated as device type 0 and gets the 2,048-entry QV700 layout.
            switch (unit != nullptr ? unit->getDeviceType() : 0) {
                case 0:
                    return ModeParam3E21QV700::createModeParam3E21QV700(data, revision);
                case 1:
                    return ModeParam3E21QV700H::createModeParam3E21QV700H(data, revision);
                case 2:
                case 4:
                    return ModeParam3E21QV700S::createModeParam3E21QV700S(data, revision);
                // Any other device type returns null before anything is allocated.
                default:
                    return nullptr;  // no layout for this variant
            }
        case 3:
            // Without a unit, or when the unit is not a QV600H, the 512-entry layout is used.
            if (unit != nullptr && unit->isQV600H()) {
                return ModeParam3E21QV600H::createModeParam3E21QV600H(data, revision);
            }
            return ModeParam3E21QV600::createModeParam3E21QV600(data, revision);
        default:
            return completePage(new (std::nothrow) ModeParam3E21(data, revision));
    }
}

int ModeParam3E21::location(int n) const {
    // The pairInformation step is 16 on every layout, so the result is 16n. The product is taken
    // in long long so that it cannot overflow before the range check: n = 200,000,000 gives
    // 3,200,000,000, which is above INT_MAX, so the function returns -1.
    long long at = static_cast<long long>(field(F::pairInformation).step) * n;
    return (at < INT_MIN || at > INT_MAX) ? -1 : static_cast<int>(at);
}
