// Page 31, the definition of one logical unit (group 1): RAID group,
// capacity, controllers, cache partitions and the flags that ask the array to
// create, extend, delete or initialise the LU. Read for an LU, changed through
// the setters and written back.
//
// ModeParam31 (VU350, ZI400, RE500 and any generation without a class of its
// own), ModeParam31QV600 (same layout) and ModeParam31QV700 (128-byte page
// with a pair cache partition). The page objects keep no revision: they are
// built with an empty one (model type -1), whatever the factory was given.
#ifndef BRELMOX_PAGES_MODEPARAM31_H
#define BRELMOX_PAGES_MODEPARAM31_H

#include "core/param/LayoutPage.h"

// clang-format off
#define MODEPARAM31_FIELDS(X) \
    X(luSet) X(currentController) X(ctlChg) X(defaultController) X(init) X(luExt) X(luDel) X(rg) \
    X(stripe) X(blockAlloc) X(staging) X(cachePartition) X(pairPartition) X(beforLUN) \
    X(afterLUN) X(luUseType)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam31Field, MODEPARAM31_FIELDS);
using ModeParam31Layout = PageLayout<ModeParam31Field>;

class ModeParam31 : public LayoutPage<ModeParam, ModeParam31Layout> {
  public:
    explicit ModeParam31(Bytes *data);
    // Generation 3: createModeParam31QV600, generation 4:
    // createModeParam31QV700 (complete creators, LU entry size 512). Any
    // other: a ModeParam31, null_check, initialize, then an LU entry size of
    // 520 when the revision begins with '1', else 512.
    static ModeParam31 *createModeParam31(Bytes *data, char *revision);

    // The header of a page to write: zeroed, block descriptor length 8, and
    // as its block length (bytes 9-11) the one a caller set through
    // setBlockLength (the host block length of an LU write), else the LU
    // entry size. The result of that store.
    int headerInitialize() override;
    // Stores the block length and keeps it as the one the page is written
    // with: the header rebuilt before a write no longer resets it.
    int setBlockLength(int n) override;
    // Pair cache partition at 19 on the QV700 page; the other pages store
    // nothing and return 0.
    virtual int setPairPartition(int v);

    // Bits of byte 2: LU set (7), current controller (6-4), controller change
    // (3), default controller (2-0). Bit setters keep the other bits.
    int setLUSet(int v) { return setNum(F::luSet, v); }
    int getCurrentController() const { return num(F::currentController); }
    int setCTLChg(int v) { return setNum(F::ctlChg, v); }
    int getDefaultController() const { return num(F::defaultController); }
    int setDefaultController(int v) { return setNum(F::defaultController, v); }
    // Bits of byte 3: initialise (7), extend (6), delete (5).
    int setInit(int v) { return setNum(F::init, v); }
    int setLUExt(int v) { return setNum(F::luExt, v); }
    int setLUDel(int v) { return setNum(F::luDel, v); }
    int getRG() const { return num(F::rg); }
    int setRGNumber(int v) { return setNum(F::rg, v); }
    // Stripe size, 24 bits at 5: both setters store the low 24 bits.
    int setUnitDataLength(int v) { return setNum(F::stripe, v); }
    int setStripeData(int v) { return setNum(F::stripe, v); }
    int getBlockAlloc() const { return num(F::blockAlloc); }
    int setBlockAlloc(unsigned long v) {
        return setNum(F::blockAlloc, static_cast<int>(v & 0xFFFFFFFFUL));
    }
    int getStaging() const { return num(F::staging); }
    int setStaging(int v) { return setNum(F::staging, v); }
    int setCachePartition(int v) { return setNum(F::cachePartition, v); }
    int setBeforLUN(int v) { return setNum(F::beforLUN, v); }
    int setAfterLUN(int v) { return setNum(F::afterLUN, v); }
    int setLUUseType(int v) { return setNum(F::luUseType, v); }

  protected:
    ModeParam31(Bytes *data, const ModeParam31Layout &l) : LayoutPage(data, nullptr, l) {}
    // 512, or 520 for the 520-byte LU entries of revisions beginning with '1'.
    int luEntrySize = 0;
    // The block length a caller set (-1: none, the LU entry size is written).
    int writtenBlockLength = -1;
};

class ModeParam31QV600 : public ModeParam31 {
  public:
    explicit ModeParam31QV600(Bytes *data);
    // Complete creator: new, null_check, initialize, LU entry size 512.
    static ModeParam31QV600 *createModeParam31QV600(Bytes *data, char *revision);
};

class ModeParam31QV700 : public ModeParam31 {
  public:
    explicit ModeParam31QV700(Bytes *data);
    // Complete creator: new, null_check, initialize, LU entry size 512.
    static ModeParam31QV700 *createModeParam31QV700(Bytes *data, char *revision);
};

#endif
