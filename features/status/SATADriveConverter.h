// SATA drive settings (page 3E/48) and SATA drive restoration (page 3E/49)
// of QV600 and QV700 arrays. A read copies the page values as they are; a
// write checks each value before it writes it and stops at the first refused
// one (258 with its message; the fields written before it stay changed in the
// sensed page, which is then not sent).
#ifndef BRELMOX_FEATURES_STATUS_SATADRIVECONVERTER_H
#define BRELMOX_FEATURES_STATUS_SATADRIVECONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam3E48;
class ModeParam3E49;
class Unit;

// One page 3E/48 (extended, LUN 0) for a SATADriveInformation record.
class SATADriveInformationConverter : public StructConverter {
  public:
    // SATADriveInformationConverterQV600 on a unit of model type 3,
    // SATADriveInformationConverterQV700 on model type 4; any other model
    // has none (MemoryAllocationError). The caller deletes it.
    static SATADriveInformationConverter *create(Unit *unit, SATADriveInformation *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x48; }
    int getLUN(int) override { return 0; }

  protected:
    explicit SATADriveInformationConverter(SATADriveInformation *info) : info_(info) {}

    // The steps both model classes run on their page: the record zeroed and
    // the ten fields copied; and the three parts written in order.
    int read(const ModeParam3E48 &page);
    int write(ModeParam3E48 &page);
    // The sweep switch, and with the sweep on (1) its interval, stop time,
    // unload and online-verify switches; with it off (2) those four keep the
    // array's values.
    int setSweepInfo(ModeParam3E48 &page);
    int setDriveFlashInfo(ModeParam3E48 &page);
    // The SMART switch and the reassign threshold (checked whatever the switch).
    int setSmartInfo(ModeParam3E48 &page);

    SATADriveInformation *info_;
};

class SATADriveInformationConverterQV600 : public SATADriveInformationConverter {
  public:
    explicit SATADriveInformationConverterQV600(SATADriveInformation *info)
        : SATADriveInformationConverter(info) {}
    // 0, or 0x40000 when the page is not the QV600 page 3E/48.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class SATADriveInformationConverterQV700 : public SATADriveInformationConverter {
  public:
    explicit SATADriveInformationConverterQV700(SATADriveInformation *info)
        : SATADriveInformationConverter(info) {}
    // 0, or 0x40000 when the page is not the QV700 page 3E/48.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

// One page 3E/49 (extended, LUN 0) for a SATADriveRestoration record.
class SATADriveRestorationConverter : public StructConverter {
  public:
    // QV600 class on model type 3, QV700 class on model type 4; any other
    // model has none (MemoryAllocationError). The caller deletes it.
    static SATADriveRestorationConverter *create(Unit *unit, SATADriveRestoration *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x49; }
    int getLUN(int) override { return 0; }

  protected:
    explicit SATADriveRestorationConverter(SATADriveRestoration *info) : info_(info) {}

    int read(const ModeParam3E49 &page);
    // collect_copy_times 1-10, else 258 without a message.
    int write(ModeParam3E49 &page);

    SATADriveRestoration *info_;
};

class SATADriveRestorationConverterQV600 : public SATADriveRestorationConverter {
  public:
    explicit SATADriveRestorationConverterQV600(SATADriveRestoration *info)
        : SATADriveRestorationConverter(info) {}
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

class SATADriveRestorationConverterQV700 : public SATADriveRestorationConverter {
  public:
    explicit SATADriveRestorationConverterQV700(SATADriveRestoration *info)
        : SATADriveRestorationConverter(info) {}
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

#endif
