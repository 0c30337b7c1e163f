// Diagnostic page F7: the array's maintenance statistics.
//
// DiagParamF7 reads the whole statistics page of VU350, ZI400 and RE500 (and
// of any other model the dispatch gives it). The page is a row of areas; where
// each area starts is one row of statOffsetTable, chosen by the model (and,
// from RE500 on, by 128-LU mode), and the records inside the areas have sizes
// that depend on whether the model is RE500. Both are fixed when the object
// is made; the object then reads through the layout built from them.
//
// DiagParamF7_01 and DiagParamF7_80 read the LU command counters of RE500,
// LUs 0-63 and 64-127; DiagParamF7QV600 is the QV600 form, one statistics
// category per request, whose reply the QV600 statistics functions read from
// the raw data themselves.
//
// A RE500 whole page arrives in three pieces that the unit's diagnostic driver
// joins (DiagParam::append) before anything is read: every offset is an offset
// into the joined page, counted from byte 0 of the diagnostic data.
#ifndef BRELMOX_PAGES_DIAGPARAMF7_H
#define BRELMOX_PAGES_DIAGPARAMF7_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

// Record fields of the LU areas take two indexes: the LU within its bank
// (0-63) and the bank (0: LUs 0-63 in their area; 1: LUs 64-127, which
// continue at the same place in every row).
// clang-format off
#define DIAGPARAMF7_FIELDS(X) \
    X(powerOnCount) X(hScsiResetCount) X(accumulationTime) X(powerOnTime) \
    X(luReadCount) X(luWriteCount) \
    X(cacheReadHitCount) X(cacheWriteHitCount) X(sequentialReadCount) X(sequentialWriteCount) \
    X(prefetchCount) X(writeThrowCount) X(reassignBlockCount) \
    X(thresholdCount) \
    X(driveRestorationInterleave) X(driveRestorationBackground) X(driveRestorationSystemCopy) \
    X(cacheBatteryCount) X(cacheThreshold) X(cacheErrorCount) \
    X(driveErrorRetry) \
    X(pdevHardRec) X(pdevHardUnrec) X(pdevMediaRec) X(pdevMediaUnrec) X(pdevRWRec) \
    X(pdevRWUnrec) X(pdevDriveRec) X(pdevDriveUnrec) X(pdevCRHardRec) X(pdevCRHardUnrec) \
    X(pdevSCSIRec) X(pdevSCSIUnrec) X(pdevOnlineCorrectableError) \
    X(pdevOnlineUncorrectableError) X(pdevOnlineRestCount) \
    X(hspcRetry) X(hspcThreshold) X(hspcCount) \
    X(dspcRetry) X(dspcThreshold) X(dspcCount) \
    X(dmaErrorRetry) X(dmaPathRetry) X(drrErrorRetry) X(dmaErrorCount) X(dmaDRRErrorCount) \
    X(dmaBusErrorCount) X(dmaLaErrorCount) \
    X(hdmaRetry) X(hdmaErrorCount) X(hdmaBusErrorCount) X(hdmaLaErrorCount) \
    X(hontaiPCTLErrorCount) X(hontaiPCIErrorCount) X(hontaiMPUErrorCount) \
    X(hontaiDCTLErrorCount) X(hontaiPSErrorCount) X(hontaiFanErrorCount) \
    X(hontaiUPSErrorCount) X(hontaiACInboxErrorCount) X(hontaiBackupPowerErrorCount) \
    X(shuuhenPanelErrorCount) X(shuuhenFDDErrorCount) X(shuuhenRS232CErrorCount) \
    X(shuuhenLANErrorCount) \
    X(dualOtherCorrectErrorCount) X(dualOtherErrorCount) X(dualSelfErrorCount) \
    X(drvHardRec) X(drvHardUnrec) X(drvMediaRec) X(drvMediaUnrec) X(drvRWRec) X(drvRWUnrec) \
    X(drvDriveRec) X(drvDriveUnrec) X(drvCRHardRec) X(drvCRHardUnrec) X(drvSCSIRec) \
    X(drvSCSIUnrec) X(drvOnlineCorrectableError) X(drvOnlineUncorrectableError)
// clang-format on
BRELMOX_PAGE_FIELDS(DiagParamF7Field, DIAGPARAMF7_FIELDS);
using DiagParamF7Layout = PageLayout<DiagParamF7Field>;

class DiagParamF7 : public LayoutPage<DiagParam, DiagParamF7Layout> {
  public:
    static constexpr int kAreas = 19;
    // Start of area k in each row: row 0 VU350, row 1 ZI400, row 2 the later
    // models, row 3 the later models in 128-LU mode (only the drive area and
    // the area after it move: the records of LUs 64-127 sit before them).
    static constexpr unsigned int statOffsetTable[4][kAreas] = {
        {8, 32, 288, 1056, 1072, 1596, 1612, 1744, 1784, 2688, 2700, 2732, 2796, 2824, 2852, 2880,
         0, 2904, 3736},
        {8, 40, 1064, 4136, 4152, 4920, 4936, 5016, 5056, 6360, 6424, 6456, 6552, 6584, 6616, 6648,
         0, 6680, 7864},
        {16, 64, 76, 3136, 3152, 57024, 57040, 57072, 57120, 61920, 61952, 62000, 62048, 62080,
         62112, 62144, 62160, 63072, 67904},
        {16, 64, 76, 3136, 3152, 57024, 57040, 57072, 57120, 61920, 61952, 62000, 62048, 62080,
         62112, 62144, 62160, 66144, 70976},
    };
    // Where the host-command and command records of LU 64 lie, in every row.
    static constexpr int kHostCommandLU64 = 63072;
    static constexpr int kCommandLU64 = 63084;

    // Over a received page (owned from now on): keeps the revision and its
    // model type, sets the record sizes and the offset row.
    DiagParamF7(Bytes *data, const char *revision);

    // The whole-page request. Form 2 (RE500): 12 bytes, byte 4 the value,
    // byte 5 0xFE in 128-LU mode (revision beginning with '3') else 0xFF,
    // bytes 6-7 0x7800, 8-9 the piece number, byte 11 the controller in bit 7.
    // Any other form: 6 bytes, byte 4 the value, byte 5 the controller in bit
    // 7. The object takes its model type and offset row from revision (none:
    // model type -1, row 2). MemoryAllocationError when it cannot be allocated.
    static DiagParamF7 *createDiagParamF7(int form, int value, int controller, int piece,
                                          const char *revision);
    // A received page; MemoryAllocationError when it cannot be allocated
    // (data then stays with the caller).
    static DiagParamF7 *createDiagParamF7(Bytes *data, const char *revision);
    // The object of a received page F7 by model: a QV600 revision
    // DiagParamF7QV600; a RE500 revision by byte 9 of the reply, 0x01
    // DiagParamF7_01, 0x80 DiagParamF7_80, else DiagParamF7; any other model
    // DiagParamF7.
    static DiagParam *createReceivedF7(Bytes *data, const char *revision);
    // Builds the request of the form over this object and sets the offset
    // row from revision (the model type is the object's, taken from the
    // revision it was made with). 0.
    int initializeF7(int form, int value, int controller, int piece, const char *revision);

    // Row of statOffsetTable for the revision: model type 0 row 0, 1 row 1,
    // otherwise row 3 when the revision begins with '3' (128-LU mode), else 2.
    static int getIndexTableNum(const char *revision);
    // Position of LU a's host-command record (H) and command record (C):
    // the area start + a x record size for a up to 63, the LU-64 position +
    // (a - 64) x record size above. -1 when it is no position at all.
    int getHcommandIndex(int a) const;
    int getCommandIndex(int a) const;

    // Area 0: power on.
    int getPowerOnCount() const { return num(F::powerOnCount); }
    int getH_SCSIResetCount() const { return num(F::hScsiResetCount); }  // RE500 B + 4, else B + 2
    int getAccumulationTime() const { return num(F::accumulationTime); }
    int getPowerOnTime() const { return num(F::powerOnTime); }
    // Area 1: host commands of LU a, at H(a).
    int getLUReadCount(int a) const { return num(F::luReadCount, lu(a), bank(a)); }
    int getLUWriteCount(int a) const { return num(F::luWriteCount, lu(a), bank(a)); }
    // Area 2: commands of LU a, at C(a).
    int getCacheReadHitCount(int a) const { return num(F::cacheReadHitCount, lu(a), bank(a)); }
    int getCacheWriteHitCount(int a) const { return num(F::cacheWriteHitCount, lu(a), bank(a)); }
    int getSequentialReadCount(int a) const { return num(F::sequentialReadCount, lu(a), bank(a)); }
    int getSequentialWriteCount(int a) const {
        return num(F::sequentialWriteCount, lu(a), bank(a));
    }
    int getPrefetchCount(int a) const { return num(F::prefetchCount, lu(a), bank(a)); }
    int getWriteThrowCount(int a) const { return num(F::writeThrowCount, lu(a), bank(a)); }
    int getReassignBlockCount(int a) const { return num(F::reassignBlockCount, lu(a), bank(a)); }
    // Area 3.
    int getThresholdCount() const { return num(F::thresholdCount); }
    // Area 5: drive restoration.
    int getDriveRestorationInterleave() const { return num(F::driveRestorationInterleave); }
    int getDriveRestorationBackground() const { return num(F::driveRestorationBackground); }
    int getDriveRestorationSystemCopy() const { return num(F::driveRestorationSystemCopy); }
    // Area 6: cache.
    int getCacheBatteryCount() const { return num(F::cacheBatteryCount); }
    int getCacheThreshold() const { return num(F::cacheThreshold); }
    int getCacheErrorCount(int i) const { return num(F::cacheErrorCount, i); }
    // Area 7.
    int getDriveErrorRetry() const { return num(F::driveErrorRetry); }
    // Area 8: physical device record i.
    int getPdevHardRec(int i) const { return num(F::pdevHardRec, i); }
    int getPdevHardUnrec(int i) const { return num(F::pdevHardUnrec, i); }
    int getPdevMediaRec(int i) const { return num(F::pdevMediaRec, i); }
    int getPdevMediaUnrec(int i) const { return num(F::pdevMediaUnrec, i); }
    int getPdevRWRec(int i) const { return num(F::pdevRWRec, i); }
    int getPdevRWUnrec(int i) const { return num(F::pdevRWUnrec, i); }
    int getPdevDriveRec(int i) const { return num(F::pdevDriveRec, i); }
    int getPdevDriveUnrec(int i) const { return num(F::pdevDriveUnrec, i); }
    int getPdevCRHardRec(int i) const { return num(F::pdevCRHardRec, i); }
    int getPdevCRHardUnrec(int i) const { return num(F::pdevCRHardUnrec, i); }
    int getPdevSCSIRec(int i) const { return num(F::pdevSCSIRec, i); }
    int getPdevSCSIUnrec(int i) const { return num(F::pdevSCSIUnrec, i); }
    int getPdevOnlineCorrectableError(int i) const { return num(F::pdevOnlineCorrectableError, i); }
    int getPdevOnlineUncorrectableError(int i) const {
        return num(F::pdevOnlineUncorrectableError, i);
    }
    int getPdevOnlineRestCount(int i) const { return num(F::pdevOnlineRestCount, i); }
    // Area 9: HSPC record i (16 bytes).
    int getHSPCRetry(int i) const { return num(F::hspcRetry, i); }
    int getHSPCThreshold(int i) const { return num(F::hspcThreshold, i); }
    int getHSPCCount(int i) const { return num(F::hspcCount, i); }
    // Area 10: DSPC.
    int getDSPCRetry() const { return num(F::dspcRetry); }
    int getDSPCThreshold() const { return num(F::dspcThreshold); }
    int getDSPCCount(int i) const { return num(F::dspcCount, i); }
    // Area 11: DMA, the retries and record i.
    int getDMAErrorRetry() const { return num(F::dmaErrorRetry); }
    int getDMAPathRetry() const { return num(F::dmaPathRetry); }
    int getDRRErrorRetry() const { return num(F::drrErrorRetry); }
    int getDMAErrorCount(int i) const { return num(F::dmaErrorCount, i); }
    int getDMADRRErrorCount(int i) const { return num(F::dmaDRRErrorCount, i); }
    int getDMABusErrorCount(int i) const { return num(F::dmaBusErrorCount, i); }
    int getDMALaErrorCount(int i) const { return num(F::dmaLaErrorCount, i); }
    // Area 12: host DMA.
    int getHDMARetry() const { return num(F::hdmaRetry); }
    int getHDMAErrorCount() const { return num(F::hdmaErrorCount); }
    int getHDMABusErrorCount() const { return num(F::hdmaBusErrorCount); }
    int getHDMALaErrorCount() const { return num(F::hdmaLaErrorCount); }
    // Area 13: main unit.
    int getHontaiPCTLErrorCount() const { return num(F::hontaiPCTLErrorCount); }
    int getHontaiPCIErrorCount() const { return num(F::hontaiPCIErrorCount); }
    int getHontaiMPUErrorCount() const { return num(F::hontaiMPUErrorCount); }
    int getHontaiDCTLErrorCount() const { return num(F::hontaiDCTLErrorCount); }
    int getHontaiPSErrorCount() const { return num(F::hontaiPSErrorCount); }
    int getHontaiFanErrorCount() const { return num(F::hontaiFanErrorCount); }
    int getHontaiUPSErrorCount() const { return num(F::hontaiUPSErrorCount); }
    int getHontaiACInboxErrorCount() const { return num(F::hontaiACInboxErrorCount); }
    int getHontaiBackupPowerErrorCount() const { return num(F::hontaiBackupPowerErrorCount); }
    // Area 14: peripherals.
    int getShuuhenPanelErrorCount() const { return num(F::shuuhenPanelErrorCount); }
    int getShuuhenFDDErrorCount() const { return num(F::shuuhenFDDErrorCount); }
    int getShuuhenRS232CErrorCount() const { return num(F::shuuhenRS232CErrorCount); }
    int getShuuhenLANErrorCount() const { return num(F::shuuhenLANErrorCount); }
    // Area 15: dual controller.
    int getDualOtherCorrectErrorCount() const { return num(F::dualOtherCorrectErrorCount); }
    int getDualOtherErrorCount() const { return num(F::dualOtherErrorCount); }
    int getDualSelfErrorCount() const { return num(F::dualSelfErrorCount); }
    // Area 17: drive record i.
    int getDrvHardRec(int i) const { return num(F::drvHardRec, i); }
    int getDrvHardUnrec(int i) const { return num(F::drvHardUnrec, i); }
    int getDrvMediaRec(int i) const { return num(F::drvMediaRec, i); }
    int getDrvMediaUnrec(int i) const { return num(F::drvMediaUnrec, i); }
    int getDrvRWRec(int i) const { return num(F::drvRWRec, i); }
    int getDrvRWUnrec(int i) const { return num(F::drvRWUnrec, i); }
    int getDrvDriveRec(int i) const { return num(F::drvDriveRec, i); }
    int getDrvDriveUnrec(int i) const { return num(F::drvDriveUnrec, i); }
    int getDrvCRHardRec(int i) const { return num(F::drvCRHardRec, i); }
    int getDrvCRHardUnrec(int i) const { return num(F::drvCRHardUnrec, i); }
    int getDrvSCSIRec(int i) const { return num(F::drvSCSIRec, i); }
    int getDrvSCSIUnrec(int i) const { return num(F::drvSCSIUnrec, i); }
    int getDrvOnlineCorrectableError(int i) const { return num(F::drvOnlineCorrectableError, i); }
    int getDrvOnlineUncorrectableError(int i) const {
        return num(F::drvOnlineUncorrectableError, i);
    }

  private:
    explicit DiagParamF7(const char *revision);  // an empty request
    void setRecordSizes();

    // LU a as (LU within its bank, bank): LUs up to 63 are bank 0.
    static int lu(int a) { return a > 63 ? a - 64 : a; }
    static int bank(int a) { return a > 63 ? 1 : 0; }

    const unsigned int *offsetRow;
    int hostCommandRecordSize = 0;
    int commandRecordSize = 0;
    int pdevRecordSize = 0;
    int dmaRecordSize = 0;
    int driveRecordSize = 0;
};

// The LU command counters of RE500: 48-byte records from byte 16, one per LU
// of the reply's range (LU firstLU at record 0).
// clang-format off
#define DIAGPARAMF7LU_FIELDS(X) \
    X(luReadCount) X(luWriteCount) X(cacheReadHitCount) X(cacheWriteHitCount)
// clang-format on
BRELMOX_PAGE_FIELDS(DiagParamF7LUField, DIAGPARAMF7LU_FIELDS);
using DiagParamF7LULayout = PageLayout<DiagParamF7LUField>;

class DiagParamF7LURecords : public LayoutPage<DiagParam, DiagParamF7LULayout> {
  public:
    // LU a's counters (a from firstLU on).
    int getLUReadCount(int a) const { return num(F::luReadCount, record(a)); }
    int getLUWriteCount(int a) const { return num(F::luWriteCount, record(a)); }
    int getCacheReadHitCount(int a) const { return num(F::cacheReadHitCount, record(a)); }
    int getCacheWriteHitCount(int a) const { return num(F::cacheWriteHitCount, record(a)); }

  protected:
    DiagParamF7LURecords(Bytes *data, int firstLU);
    explicit DiagParamF7LURecords(int firstLU);  // an empty request
    // The 12-byte request with byte 5 = mode. 0.
    int initializeLU(int mode, int value, int controller, int piece);

  private:
    // Record number of LU a; -1 (outside) when a - firstLU is no int.
    int record(int a) const;

    int firstLU;
    [[maybe_unused]] int cacheRecordSize;  // kept as the layout names it; no accessor reads it
    [[maybe_unused]] int luRecordSize;
};

// LUs 0-63.
class DiagParamF7_01 : public DiagParamF7LURecords {
  public:
    explicit DiagParamF7_01(Bytes *data);
    // The request with byte 5 = 0x01. MemoryAllocationError when it cannot be
    // allocated.
    static DiagParamF7_01 *createDiagParamF7_01(int value, int controller, int piece);
    // A received reply, with no revision; MemoryAllocationError when it
    // cannot be allocated (data then stays with the caller).
    static DiagParamF7_01 *createDiagParamF7_01(Bytes *data);
    int initializeF7_01(int value, int controller, int piece);

  private:
    DiagParamF7_01();
};

// LUs 64-127.
class DiagParamF7_80 : public DiagParamF7LURecords {
  public:
    explicit DiagParamF7_80(Bytes *data);
    // The request with byte 5 = 0x80.
    static DiagParamF7_80 *createDiagParamF7_80(int value, int controller, int piece);
    static DiagParamF7_80 *createDiagParamF7_80(Bytes *data);
    int initializeF7_80(int value, int controller, int piece);

  private:
    DiagParamF7_80();
};

// The QV600 form: one statistics category per request; the reply is read
// from the raw data by the QV600 statistics functions.
class DiagParamF7QV600 : public LayoutPage<DiagParam, PageLayout<NoFields>> {
  public:
    DiagParamF7QV600(Bytes *data, const char *revision);
    // The 12-byte request with byte 5 = category. MemoryAllocationError when
    // it cannot be allocated.
    static DiagParamF7QV600 *createDiagParamF7QV600(int value, int controller, int piece,
                                                    int category);
    // A received reply, revision kept.
    static DiagParamF7QV600 *createDiagParamF7QV600(Bytes *data, const char *revision);
    int initializeF7(int value, int controller, int piece, int category);

  private:
    DiagParamF7QV600();
};

#endif
