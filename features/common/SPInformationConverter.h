// The per-drive SP setting of page 3E/11: the SP flag of one drive, named by
// its drive-unit and HDU numbers, written into the sensed page (the page of
// this subpage is the generic group-2 page: its bytes are written directly).
// The converter only writes; the administration function that sets the flag
// checks the drive address and runs it with Unit::modeSelect.
//
//   class                           flag byte  HDU byte  unit byte
//   SPInformationConverter          7          8         9
//   SPInformationConverterQV700     15         16        17
//
// The flag byte is 0x40 for a flag whose low 8 bits are not zero, else 0x80;
// the numbers are stored as their low 8 bits.
#ifndef BRELMOX_FEATURES_COMMON_SPINFORMATIONCONVERTER_H
#define BRELMOX_FEATURES_COMMON_SPINFORMATIONCONVERTER_H

#include "core/param/StructConverter.h"

class Unit;

class SPInformationConverter : public StructConverter {
  public:
    // SPInformationConverterQV700::create on a QV700 unit, else a base-class
    // converter; null_check on the result. The caller deletes it.
    static SPInformationConverter *create(Unit *unit, int flag, int unitNo, int hdu);

    SPInformationConverter(int flag, int unitNo, int hdu);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x11; }
    int getLUN(int) override { return 0; }
    // Nothing is read: 0.
    int paramToStruct(ParamPG **pages) override;
    // The three bytes at 7-9: 0, or 0x40000 when the sensed page cannot hold
    // them (nothing is sent then).
    int structToParam(ParamPG **pages) override;

  protected:
    // Writes the three bytes from offset first of the first page's body.
    int writeAt(ParamPG **pages, int first) const;

    unsigned char flag_;
    unsigned char unit_;
    unsigned char hdu_;
};

class SPInformationConverterQV700 : public SPInformationConverter {
  public:
    // A new converter (null when memory is exhausted).
    static SPInformationConverterQV700 *create(int flag, int unitNo, int hdu);

    SPInformationConverterQV700(int flag, int unitNo, int hdu)
        : SPInformationConverter(flag, unitNo, hdu) {}
    // The three bytes at 15-17; bytes 7-9 are left as sensed.
    int structToParam(ParamPG **pages) override;
};

#endif
