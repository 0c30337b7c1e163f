// The boot options of a QV700 array (page 3E/03): the converter that reads
// them into a BootOption record, writes them back (after a cache
// synchronisation) or sends them for the array to check only, and the
// configuration check of the write functions.
#ifndef BRELMOX_FEATURES_ADMIN_BOOTOPTIONCONVERTER_H
#define BRELMOX_FEATURES_ADMIN_BOOTOPTIONCONVERTER_H

#include "brelmox/admin.h"
#include "core/param/StructConverter.h"

class Unit;
class ModeParam3E03QV700;

class BootOptionConverter : public StructConverter {
  public:
    static constexpr int kModeGet = 0;
    static constexpr int kModeSet = 1;
    static constexpr int kModeTest = 2;

    // Always a BootOptionConverterQV700, whatever the unit's model (the API
    // functions refuse other models before). The record stays the caller's;
    // the caller deletes the converter. MemoryAllocationError when allocation
    // fails.
    static BootOptionConverter *create(Unit *unit, BootOption *info, int mode);

    int getPGCount() override { return 1; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    int getExtCode(int) override { return 0x03; }
    int getLUN(int) override { return 0; }
    // Only a set synchronises the cache before the page is sent.
    int isSyncCache() override { return mode == kModeSet ? 1 : 0; }

    int getMode() const { return mode; }

  protected:
    BootOptionConverter(BootOption *record, int m) : info(record), mode(m) {}

    BootOption *info;
    int mode;
};

class BootOptionConverterQV700 : public BootOptionConverter {
  public:
    BootOptionConverterQV700(BootOption *record, int m) : BootOptionConverter(record, m) {}

    // Clears the record and fills it: both index words 0xFD (every field but
    // data_share), the start-up attribute, the shutdown delay, the
    // drive-detach mode and the four texts (each NUL-terminated).
    int paramToStruct(ParamPG **pages) override;
    // Writes the record's fields (a switch is on only when it is 1; texts
    // NUL-padded, read no further than their fields); in test mode also the
    // check-only flag. The index words are not consulted.
    int structToParam(ParamPG **pages) override;

};

// 258 ("Unsupported Configuration (Single Mode)") when the unit is a QV700H
// and info asks for single mode (startup_attr 1); else 0.
int checkSystemParam_QV700(Unit *unit, BootOption *info);

#endif
