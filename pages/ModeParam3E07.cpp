/*
 * Builds one base layout and two larger copies that differ only in size, and binds them to the
 * three classes. The class is picked from the model type and, for type 3, the unit's QV600H check;
 * each creator ends in completePage.
 */
#include "pages/ModeParam3E07.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E07Field;

// Per-LU stride: status at 8 + 20n, progress word at 10 + 20n, and 16 sense bytes at 12 + 20n to
// 27 + 20n, just before entry n + 1.
constexpr int kEntry = 20;

// 64 entries.
constexpr ModeParam3E07Layout baseLayout() {
    ModeParam3E07Layout l;
    // 8 + 64 × 20 = 1288; the larger sizes follow the same rule, for example 8 + 512 × 20 = 10248.
    l.size = 1288;
    l[F::formatStatus] = u8(8).by(kEntry);
    l[F::formatPercent] = u16(10).by(kEntry);
    l[F::ssb] = u8(12).by(kEntry).by2(1);
    return l;
}

constexpr ModeParam3E07Layout sized(int size) {
    ModeParam3E07Layout l = baseLayout();
    l.size = size;
    return l;
}

constexpr ModeParam3E07Layout kBase = baseLayout();
constexpr ModeParam3E07Layout kQV600 = sized(10248);   // 512 entries
constexpr ModeParam3E07Layout kQV600H = sized(40968);  // 2,048 entries

}  // namespace

ModeParam3E07::ModeParam3E07(Bytes *data, const char *revision)
    : ModeParam3E07(data, revision, kBase) {}

ModeParam3E07QV600::ModeParam3E07QV600(Bytes *data, const char *revision)
    : ModeParam3E07(data, revision, kQV600) {}

ModeParam3E07QV600H::ModeParam3E07QV600H(Bytes *data, const char *revision)
    : ModeParam3E07QV600(data, revision, kQV600H) {}

ModeParam3E07QV600 *ModeParam3E07QV600::createModeParam3E07QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E07QV600(data, revision));
}

ModeParam3E07QV600H *ModeParam3E07QV600H::createModeParam3E07QV600H(Bytes *data,
                                                                    const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E07QV600H(data, revision));
}

ModeParam3E07 *ModeParam3E07::createModeParam3E07(Bytes *data, const char *revision, Unit *unit) {
    if (microToQVType(revision) == 3) {
        // A null unit gets the 512-entry layout.
        if (unit != nullptr && unit->isQV600H()) {
            return ModeParam3E07QV600H::createModeParam3E07QV600H(data, revision);
        }
        return ModeParam3E07QV600::createModeParam3E07QV600(data, revision);
    }
    return completePage(new (std::nothrow) ModeParam3E07(data, revision));
}

int ModeParam3E07::getSSB(int n, unsigned char *out) const {
    if (out == nullptr) {
        return 0;
    }
    for (int k = 0; k < kSSBSize; ++k) {
        int v = num(F::ssb, n, k);
        // Bytes are read one at a time, so a short page yields 0xFF for the missing bytes and the
        // call still returns 0.
        out[k] = static_cast<unsigned char>(v < 0 ? 0xFF : v);
    }
    return 0;
}
