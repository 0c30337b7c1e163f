// Page 3E subpage 3D, pools (group 2): the capacity unit, an operation byte
// (1 add LUs, 2 delete all LUs, 4 change the threshold), and for each pool i
// (0-1) its capacities, used rate, threshold, status and 128 LU slots k.
// ModeParam3E3DQV600 for every model.
#ifndef BRELMOX_PAGES_MODEPARAM3E3D_H
#define BRELMOX_PAGES_MODEPARAM3E3D_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E3D_FIELDS(X)                                                                  \
    X(poolCapacityUnit)                                                                          \
    X(operation) X(allCapa) X(usedCapa) X(usedRate) X(thresholdValid) X(threshold) X(poolStatus) \
        X(poolLuValid) X(poolLu)
BRELMOX_PAGE_FIELDS(ModeParam3E3DField, MODEPARAM3E3D_FIELDS);
using ModeParam3E3DLayout = PageLayout<ModeParam3E3DField>;

class ModeParam3E3D : public LayoutPage<ModeParam2, ModeParam3E3DLayout> {
  public:
    // Every model: a ModeParam3E3DQV600, null_check, initialize.
    static ModeParam3E3D *createModeParam3E3D(Bytes *data, const char *revision);

    // Offset of pool i from the first pool: 528i; of slot k within its pool's
    // slot area: 4k (-1 beyond any buffer).
    int getIndex(int i) const;
    int getLUNIndex(int k) const;
    // 0: the array reports no pool.
    int getPoolCapacityUnit() const { return num(F::poolCapacityUnit); }
    // The operation byte, written whole: v, 2v and 4v (low eight bits).
    int setAdd(int v) { return setNum(F::operation, v); }
    int setAllDelete(int v) { return setNum(F::operation, times(v, 2)); }
    int setChange(int v) { return setNum(F::operation, times(v, 4)); }
    int getAllCapa(int i) const { return num(F::allCapa, i); }
    int getUsedCapa(int i) const { return num(F::usedCapa, i); }
    int getUsedRate(int i) const { return num(F::usedRate, i); }
    int setThresholdValid(int i, int v) { return setNum(F::thresholdValid, v, i); }
    int getThreshold(int i) const { return num(F::threshold, i); }
    int setThreshold(int i, int v) { return setNum(F::threshold, v, i); }
    int getPoolStatus(int i) const { return num(F::poolStatus, i); }
    int getPoolLuValid(int i, int k) const { return num(F::poolLuValid, i, k); }
    int setPoolLuValid(int i, int k, int v) { return setNum(F::poolLuValid, v, i, k); }
    // Slot 0's valid byte: in a delete-all request it marks the pool.
    int setAllLuDelValid(int i, int v) { return setNum(F::poolLuValid, v, i, 0); }
    int getPoolLu(int i, int k) const { return num(F::poolLu, i, k); }
    int setPoolLu(int i, int k, int v) { return setNum(F::poolLu, v, i, k); }

  protected:
    ModeParam3E3D(Bytes *data, const char *revision, const ModeParam3E3DLayout &l)
        : LayoutPage(data, revision, l) {}

  private:
    // v x n with the low 32 bits kept (no overflow).
    static int times(int v, int n) {
        return static_cast<int>(static_cast<unsigned int>(v) * static_cast<unsigned int>(n));
    }
};

class ModeParam3E3DQV600 : public ModeParam3E3D {
  public:
    ModeParam3E3DQV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks (the family factory initialises).
    static ModeParam3E3DQV600 *createModeParam3E3DQV600(Bytes *data, const char *revision);
};

#endif
