/*
 * Describes the 1,520-byte QV700 layout of the cache-partition page and builds it for every unit,
 * with no model test. getIndex gives the byte step of a partition within the 4-byte arrays.
 */
#include "pages/ModeParam3E63.h"

#include <climits>

#include "core/param/PageFactory.h"

namespace {

using F = ModeParam3E63Field;

constexpr ModeParam3E63Layout qv700Layout() {
    ModeParam3E63Layout l;
    l.size = 1520;
    l[F::userCapacity] = u32(16);
    l[F::freeCapaCTL0] = u32(24);
    l[F::freeCapaCTL1] = u32(28);
    // Each array holds 32 partitions of 4 bytes, so current sizes fill 272 to 399 and the reserved
    // array starts right after, at 400.
    l[F::currentPartition] = u32(272).by(4);
    l[F::reservePartition] = u32(400).by(4);
    // Controller numbers take one byte per partition, so each array spans 32 bytes, from 592 and
    // from 624, and partitionMin follows at 656.
    l[F::currentCTL] = u8(592).by(1);
    l[F::reserveCTL] = u8(624).by(1);
    l[F::partitionMin] = u32(656).by(4);
    l[F::currentSegSize] = u32(1040).by(4);
    l[F::reserveSegSize] = u32(1168).by(4);
    return l;
}
constexpr ModeParam3E63Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E63 *ModeParam3E63::createModeParam3E63(Bytes *data, const char *revision) {
    return completePage(ModeParam3E63QV700::createModeParam3E63QV700(data, revision));
}

int ModeParam3E63::getIndex(int p) {
    // The product is taken in long long and clamped, so p = 600,000,000 yields INT_MAX instead of
    // overflowing int.
    long long v = 4LL * p;
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

ModeParam3E63QV700::ModeParam3E63QV700(Bytes *data, const char *revision)
    : ModeParam3E63(data, revision, kQV700) {}

ModeParam3E63QV700 *ModeParam3E63QV700::createModeParam3E63QV700(Bytes *data,
                                                                 const char *revision) {
    // nothrow new returns null on allocation failure, and that null is handed on as is.
    return new (std::nothrow) ModeParam3E63QV700(data, revision);
}
