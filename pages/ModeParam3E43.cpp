/*
 * Builds the cache-usage page's two compile-time layouts and a factory that chooses between them
 * by the revision's model type. The QV600 layout places the whole-cache sizes as 32-bit words from
 * 16 to 32 and sets every partition field to none(-1). The QV700 layout copies it, grows the body
 * and places the six partition fields with a 32-byte stride. getPartitionIndex asks the active
 * layout where a partition entry starts.
 */
#include "pages/ModeParam3E43.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "pages/EntryField.h"

namespace {

using F = ModeParam3E43Field;

constexpr ModeParam3E43Layout qv600Layout() {
    ModeParam3E43Layout l;
    l.size = 64;
    l[F::valid] = u16(14);
    l[F::cacheSize] = u32(16);
    l[F::usedCacheSize] = u32(20);
    l[F::usedCacheCleanSize] = u32(24);
    l[F::usedCacheMiddleSize] = u32(28);
    l[F::usedCachePhysicalSize] = u32(32);
    // Every partition field is set explicitly for QV600, and qv700Layout overrides all six. A new
    // partition field therefore has to be set in both functions.
    l[F::partitionValid] = none(-1);
    l[F::partitionCacheSize] = none(-1);
    l[F::partitionUsedCacheSize] = none(-1);
    l[F::partitionUsedCacheCleanSize] = none(-1);
    l[F::partitionUsedCacheMiddleSize] = none(-1);
    l[F::partitionUsedCachePhysicalSize] = none(-1);
    return l;
}
constexpr ModeParam3E43Layout kQV600 = qv600Layout();

// QV700: 32 partitions of 32 bytes from 48.
constexpr ModeParam3E43Layout qv700Layout() {
    ModeParam3E43Layout l = kQV600;
    // 48 + 32 × 32 = 1,072, so the partitions end exactly at the body's end. Partition 31 starts
    // at 1,040, and its last counter sits at 68 + 992 = 1,060 and ends at 1,064.
    l.size = 1072;
    l[F::partitionValid] = u8(48).by(32);
    l[F::partitionCacheSize] = u32(52).by(32);
    l[F::partitionUsedCacheSize] = u32(56).by(32);
    l[F::partitionUsedCacheCleanSize] = u32(60).by(32);
    l[F::partitionUsedCacheMiddleSize] = u32(64).by(32);
    l[F::partitionUsedCachePhysicalSize] = u32(68).by(32);
    return l;
}
constexpr ModeParam3E43Layout kQV700 = qv700Layout();

}  // namespace

ModeParam3E43 *ModeParam3E43::createModeParam3E43(Bytes *data, const char *revision) {
    if (microToQVType(revision) == 4) {
        return completePage(ModeParam3E43QV700::createModeParam3E43QV700(data, revision));
    }
    return completePage(ModeParam3E43QV600::createModeParam3E43QV600(data, revision));
}

int ModeParam3E43::getPartitionIndex(int p) const {
    // partitionValid sits at +0 of each entry, so its position for index p is the entry start, 48
    // + 32p. For example, p = 2 gives 112.
    return positionOf(field(F::partitionValid), p);
}

ModeParam3E43QV600::ModeParam3E43QV600(Bytes *data, const char *revision)
    : ModeParam3E43(data, revision, kQV600) {}

ModeParam3E43QV600 *ModeParam3E43QV600::createModeParam3E43QV600(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E43QV600(data, revision);
}

ModeParam3E43QV700::ModeParam3E43QV700(Bytes *data, const char *revision)
    : ModeParam3E43(data, revision, kQV700) {}

ModeParam3E43QV700 *ModeParam3E43QV700::createModeParam3E43QV700(Bytes *data,
                                                                 const char *revision) {
    return new (std::nothrow) ModeParam3E43QV700(data, revision);
}
