// Page 3E subpage 43, cache usage: the cache size and how much of it is in
// use (clean, middle, physical parts), and on QV700 the same per cache
// partition (32 partitions of 32 bytes from body offset 48).
#ifndef BRELMOX_PAGES_MODEPARAM3E43_H
#define BRELMOX_PAGES_MODEPARAM3E43_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E43_FIELDS(X)                                                         \
    X(valid) X(cacheSize) X(usedCacheSize) X(usedCacheCleanSize) X(usedCacheMiddleSize) \
    X(usedCachePhysicalSize) X(partitionValid) X(partitionCacheSize)                    \
    X(partitionUsedCacheSize) X(partitionUsedCacheCleanSize)                            \
    X(partitionUsedCacheMiddleSize) X(partitionUsedCachePhysicalSize)
BRELMOX_PAGE_FIELDS(ModeParam3E43Field, MODEPARAM3E43_FIELDS);
using ModeParam3E43Layout = PageLayout<ModeParam3E43Field>;

class ModeParam3E43 : public LayoutPage<ModeParam2, ModeParam3E43Layout> {
  public:
    // A QV700 revision: ModeParam3E43QV700; any other: ModeParam3E43QV600.
    // null_check, then initialize.
    static ModeParam3E43 *createModeParam3E43(Bytes *data, const char *revision);

    // Mask of the collection kinds whose counters the page holds.
    int getValid() const { return num(F::valid); }
    int getCacheSize() const { return num(F::cacheSize); }
    int getUsedCacheSize() const { return num(F::usedCacheSize); }
    int getUsedCacheCleanSize() const { return num(F::usedCacheCleanSize); }
    int getUsedCacheMiddleSize() const { return num(F::usedCacheMiddleSize); }
    int getUsedCachePhysicalSize() const { return num(F::usedCachePhysicalSize); }

    // Cache partition p (0-31); QV700 only (-1 on QV600).
    int getPartitionValid(int p) const { return num(F::partitionValid, p); }
    int getPartitionCacheSize(int p) const { return num(F::partitionCacheSize, p); }
    int getPartitionUsedCacheSize(int p) const { return num(F::partitionUsedCacheSize, p); }
    int getPartitionUsedCacheCleanSize(int p) const {
        return num(F::partitionUsedCacheCleanSize, p);
    }
    int getPartitionUsedCacheMiddleSize(int p) const {
        return num(F::partitionUsedCacheMiddleSize, p);
    }
    int getPartitionUsedCachePhysicalSize(int p) const {
        return num(F::partitionUsedCachePhysicalSize, p);
    }
    // Body offset of partition p's entry (48 + 32p; -1 on QV600).
    int getPartitionIndex(int p) const;

  protected:
    ModeParam3E43(Bytes *data, const char *revision, const ModeParam3E43Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E43QV600 : public ModeParam3E43 {
  public:
    ModeParam3E43QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs (null on allocation failure).
    static ModeParam3E43QV600 *createModeParam3E43QV600(Bytes *data, const char *revision);
};

class ModeParam3E43QV700 : public ModeParam3E43 {
  public:
    ModeParam3E43QV700(Bytes *data, const char *revision);
    static ModeParam3E43QV700 *createModeParam3E43QV700(Bytes *data, const char *revision);
};

#endif
