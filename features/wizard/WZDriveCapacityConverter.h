// The wizard's drive capacity block (WZDriveCapacity): the last LBA of drive
// rows 0-5 (the 32-bit values at 24 + 4r of the common page) and of the
// spare drives (at 48). VU350, ZI400 and RE500 use this one class.
//
// Row 0 is never written. On RE500 the same bytes hold the ROM and RAM
// versions and the option words: a read reports them as row values, and a
// write stores nothing there (a record built without a read would otherwise
// overwrite them; a read followed by a write changes nothing either way).
#ifndef BRELMOX_FEATURES_WIZARD_WZDRIVECAPACITYCONVERTER_H
#define BRELMOX_FEATURES_WIZARD_WZDRIVECAPACITYCONVERTER_H

#include "brelmox/wizard.h"
#include "core/param/StructConverter.h"

class WZDriveCapacityConverter : public SingleStructConverter {
  public:
    WZDriveCapacityConverter(WZDriveCapacity *block, int checkOnly)
        : SingleStructConverter(0x3E, 1, 3, 0), driveCapacity(block), checkOnly(checkOnly) {}

    using SingleStructConverter::paramToStruct;
    using SingleStructConverter::structToParam;
    int paramToStruct(ModeParam *page) override;
    int structToParam(ModeParam *page) override;

  private:
    WZDriveCapacity *driveCapacity;
    int checkOnly;
};

#endif
