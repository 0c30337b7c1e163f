// Page 3E subpage 95 (QV700): the extended LU mapping of one port, up to 256
// host groups (on an iSCSI port, targets) of 256 host LUNs each, with the
// port's host-group or target maximum count. The controller and port are
// chosen by the request's qualifiers, not stored in the page.
#ifndef BRELMOX_PAGES_MODEPARAM3E95_H
#define BRELMOX_PAGES_MODEPARAM3E95_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E95_FIELDS(X) X(hgtgMaxCount) X(security) X(mappingMode) X(ctrlFlag) X(luMapping)
BRELMOX_PAGE_FIELDS(ModeParam3E95Field, MODEPARAM3E95_FIELDS);
using ModeParam3E95Layout = PageLayout<ModeParam3E95Field>;

class ModeParam3E95 : public LayoutPage<ModeParam2, ModeParam3E95Layout> {
  public:
    // Model type 4 (the unit's), any device type: ModeParam3E95QV700; any
    // other unit: MemoryAllocationError.
    static ModeParam3E95 *createModeParam3E95(Bytes *data, char *revision, Unit *unit);

    // Read-only: host groups or targets of the port, its security byte as
    // stored, its mapping mode.
    int getHGTGMaxCount() const { return num(F::hgtgMaxCount); }
    int getSecurity() const { return num(F::security); }
    int getMappingMode() const { return num(F::mappingMode); }
    // Write-only: the byte is f & 0x01.
    int setCtrlFlag(int f) { return setNum(F::ctrlFlag, f & 0x01); }
    // LU behind host LUN h of host group or target g; 0xFFFF (none) reads -1.
    int getLuMapping(int g, int h) const { return num(F::luMapping, g, h); }
    int setLuMapping(int g, int h, int lu) { return setNum(F::luMapping, lu, g, h); }
    // Host LUNs 0 to n - 1 of group or target g at once, as the calls above
    // one by one (the setter stops at the first entry outside the page).
    void getLuMappingRow(int g, int *lus, int n) const { numRow(F::luMapping, g, lus, n); }
    int setLuMappingRow(int g, const int *lus, int n) {
        return setNumRow(F::luMapping, g, lus, n);
    }

  protected:
    ModeParam3E95(Bytes *data, const char *revision, const ModeParam3E95Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E95QV700 : public ModeParam3E95 {
  public:
    ModeParam3E95QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory initialises.
    static ModeParam3E95QV700 *createModeParam3E95QV700(Bytes *data, char *revision);
};

#endif
