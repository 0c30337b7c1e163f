// Converters of two drive settings kept in group-1 pages:
//   - drive restoration, page 36: restoration mode, copy-back and rebuild
//     inhibits, dynamic sparing, interval, recovery unit size, and on QV700
//     the spare mode and the copy-back-for-all-units switch;
//   - drive mode, page 32: a write-only command putting one drive into one
//     of the modes 0-7 (not 3).
// A write changes only its own bits of the sensed page; a refused value makes
// structToParam return non-zero, so nothing is sent.
#ifndef BRELMOX_FEATURES_STATUS_DRIVERESTORATIONCONVERTER_H
#define BRELMOX_FEATURES_STATUS_DRIVERESTORATIONCONVERTER_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class ModeParam36;
class Unit;

// Restoration-mode code of page 36 (4 bits) and the record's mode: reading,
// bit 0x2 clear gives 255, else bit 0x1 clear 0, else bit 0x8 set 2, else 1;
// writing, mode 0 gives code 2, 1 code 3, 2 code 0xB, any other -1.
int restorationModeOf(int code);
int restorationCodeOf(int mode);

// 0, or 258 with "Invalid Parameter : no_copyback_allunit = %u" when the
// microprogram offers the copy-back switch and the record's value is neither
// 0 nor 1.
int checkArgument_DriveRestoration(Unit *unit, DiskDriveRestoration *info);

// RE500 and QV600: page 36, LUN 0. The read fills the five common fields
// (sparemode and no_copyback_allunit untouched); the write refuses an invalid
// mode (code 0 written, 258 kept and returned after the other fields), an
// interval outside 0-255 or a unit size outside 0-65,535 (258), without a
// message.
class DiskDriveRestorationConverter : public SingleStructConverter {
  public:
    explicit DiskDriveRestorationConverter(DiskDriveRestoration *info);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    // 0, or 0x40000 when the page is not a page 36.
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    DiskDriveRestoration *info_;
};

// One page 36 (group 1, LUN 0) for a DiskDriveRestoration record.
class DiskDriveRestorationConverterEx : public StructConverter {
  public:
    // A DiskDriveRestorationConverterQV700 bound to the unit; null_check on
    // it. The caller deletes it.
    static DiskDriveRestorationConverterEx *create(Unit *unit, DiskDriveRestoration *info);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x36; }
    int getExtBit(int) override { return 0; }
    int getExtCode(int) override { return 0; }
    int getLUN(int) override { return 0; }

  protected:
    explicit DiskDriveRestorationConverterEx(DiskDriveRestoration *info) : info_(info) {}
    DiskDriveRestoration *info_;
};

// QV700: the read zeroes the record first and adds the spare mode, and the
// copy-back switch where the microprogram offers it (else it reads 0 and is
// not written). The write refuses an invalid mode with "Invalid Parameter :
// mode = %d" before anything changes, then writes field after field and
// stops at the first refusal (interval, unit size: 258).
class DiskDriveRestorationConverterQV700 : public DiskDriveRestorationConverterEx {
  public:
    explicit DiskDriveRestorationConverterQV700(DiskDriveRestoration *info)
        : DiskDriveRestorationConverterEx(info) {}

    // 0, or 0x40000 when the page is not the QV700 page 36.
    int paramToStruct(ParamPG **pages) override;
    int structToParam(ParamPG **pages) override;
};

// Page 32, LUN 0: byte 2 = the mode as one bit (1 << mode), byte 4 the HDU,
// byte 5 the drive unit. Nothing is read.
class DriveModeConverter : public SingleStructConverter {
  public:
    DriveModeConverter(int unitNo, int hdu, int mode);

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    // 0, or 0x40000 when the sensed page cannot hold the three bytes.
    int structToParam(ModeParam *page) override;

  private:
    int unit_;
    int hdu_;
    int mode_;
};

#endif
