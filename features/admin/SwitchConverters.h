// The converters of the controller switches: the synchronisation control of
// the host ports with the FD-backup flag (page 3B), online verify (page 35)
// and the queue-error bit of the control mode page 0A of one LU.
#ifndef BRELMOX_FEATURES_ADMIN_SWITCHCONVERTERS_H
#define BRELMOX_FEATURES_ADMIN_SWITCHCONVERTERS_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam;

// Page 3B. The port count and model type are taken from the unit when it is
// bound (setUnit); at most the four ports of the record are handled.
class SyncControlConverter : public StructConverter {
  public:
    // mode non-zero: the write sets the FD-backup flag; zero clears it.
    SyncControlConverter(SyncControl *info, int mode)
        : info_(info), fdBackup_(mode != 0 ? 0x80 : 0) {}

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3B; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }
    void setUnit(Unit *unit) override;
    // The model-type-1 arrays number their ports 0, 2, 1, 3 on the page.
    int portConvert(int index) override;
    int paramToStruct(ParamPG **pages) override;
    // Always 0 once the page is there: the setters' results are not examined.
    int structToParam(ParamPG **pages) override;

  private:
    int portCount() const;

    SyncControl *info_;
    int fdBackup_;
    int maxPort_ = 0;
    int modelType_ = -1;
};

// Page 35: on/off, idling time and, from revision "x6xA/N" on, skip verify.
class OnlineVerifyConverter : public SingleStructConverter {
  public:
    explicit OnlineVerifyConverter(OnlineVerify *info)
        : SingleStructConverter(0x35, 0), info_(info) {}

    int paramToStruct(ModeParam *page) override;
    // 258 for an idling time outside 0-127 or (from "x6xA/N" on) a skip
    // verify other than 0 and 1.
    int structToParam(ModeParam *page) override;

  private:
    bool hasSkipVerify() const;

    OnlineVerify *info_;
};

// Page 0A of one LU.
class ModeSelectPage0AConverter : public StructConverter {
  public:
    // Always a ModeSelectPage0AConverterRE500; MemoryAllocationError when
    // allocation fails. The caller deletes it.
    static ModeSelectPage0AConverter *create(Unit *unit, unsigned int lun, ModeSelSns_Page0A *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x0A; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return static_cast<int>(lun_); }

  protected:
    ModeSelectPage0AConverter(unsigned int lun, ModeSelSns_Page0A *info) : lun_(lun), info_(info) {}

    unsigned int lun_;
    ModeSelSns_Page0A *info_;
};

class ModeSelectPage0AConverterRE500 : public ModeSelectPage0AConverter {
  public:
    ModeSelectPage0AConverterRE500(unsigned int lun, ModeSelSns_Page0A *info)
        : ModeSelectPage0AConverter(lun, info) {}

    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

// 0 when the drive-unit and HDU numbers are both below 256, else 258 (one
// API-log line).
int checkSPDriveParam(unsigned int unit, unsigned int hdu);

#endif
