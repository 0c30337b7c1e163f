// The prefetch tuning of a QV700 array (page 3E/6C): the converter that reads
// it into a PrefetchTuning record and writes it back, and the check of a
// write.
//
// Per-LU loops run over the LUs below the least of the unit's LU count, the
// record's 4,096 entries and the LU records of the unit's page (2,048 on the
// base model, 4,096 on QV700H, 512 on QV700S and QV700XS).
#ifndef BRELMOX_FEATURES_ADMIN_PREFETCHTUNINGCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_PREFETCHTUNINGCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E6C;

// LU records of page 3E/6C for a QV700 device type; 0 for a device type
// without a page class.
int prefetchTuningPageLUs(int deviceType);
// The LUs the per-LU loops cover for a LU count and a device type.
int prefetchTuningLUs(int maxLU, int deviceType);

class PrefetchTuningConverter : public StructConverter {
  public:
    // Always a PrefetchTuningConverterQV700 holding the record and the
    // unit's LU count. The caller deletes it. MemoryAllocationError when
    // allocation fails.
    static PrefetchTuningConverter *create(Unit *unit, PrefetchTuning *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x6C; }
    int getLUN(int) override { return 0; }

  protected:
    PrefetchTuningConverter(PrefetchTuning *record, int luCount) : info(record), maxLU(luCount) {}

    // The LUs of this transfer (its device type).
    int luCount() const { return prefetchTuningLUs(maxLU, deviceType); }

    PrefetchTuning *info;
    int maxLU;
};

class PrefetchTuningConverterQV700 : public PrefetchTuningConverter {
  public:
    PrefetchTuningConverterQV700(PrefetchTuning *record, int luCount)
        : PrefetchTuningConverter(record, luCount) {}

    // Clears the record; index words QV_PREFETCH_SUPPORT_INDEX and
    // QV_PREFETCH_VALID_INDEX; the five array-wide values and each LU's two
    // sizes; with per-LU multi-stream settings (revCheck_MultiStream_lu)
    // also QV_PREFETCH_VALID_MULTI_LU, setting_range and each LU's four
    // settings. set_mode stays 0.
    int paramToStruct(ParamPG **pages) override;
    // The default-mode nibble (set_mode); with set_mode 1 nothing else. Then
    // the five values, each LU's two sizes and, with per-LU multi-stream
    // settings, setting_range and each LU's four settings. The first setter
    // that fails ends it with its code.
    int structToParam(ParamPG **pages) override;
};

// The checks of a write, in order, the first failure giving 258 with its
// message in the API log: set_mode, multi_stream_read and _write 0 or 1;
// seq_count 0-10; next_pre_mode, pre_std 0 or 1; each LU's two sizes 0-65535;
// then, with per-LU multi-stream settings only, setting_range and each LU's
// four settings 0 or 1. The whole record is checked whatever set_mode says.
int checkPreTuningParam(Unit *unit, PrefetchTuning *info);

#endif
