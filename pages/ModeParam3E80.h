// Page 3E subpage 80, the LU mapping of the whole array (QV600 family, also
// QV700): for every controller, port and host group the LU behind each of the
// group's 256 host LUNs, with the mapping mode, the host-group security flags
// of the ports and the control flag of a write.
//
// Each port owns a table of 65,536 bytes (128 host groups of 256 two-byte
// entries) from body offset 16; the QV600 layouts have two ports per
// controller, the H layouts four. The classes differ only by the layout they
// hand to the base: ModeParam3E80QV600 (also every model below QV600),
// ModeParam3E80QV600H, ModeParam3E80QV700 (device types 0, 2, 4) and
// ModeParam3E80QV700H; the QV700 layouts keep one bit of the control flag.
#ifndef BRELMOX_PAGES_MODEPARAM3E80_H
#define BRELMOX_PAGES_MODEPARAM3E80_H

#include "core/param/LayoutPage.h"
#include "pages/NestedIndex.h"

class Unit;

#define MODEPARAM3E80_FIELDS(X) X(security) X(mappingMode) X(ctrlFlag) X(luMapping)
BRELMOX_PAGE_FIELDS(ModeParam3E80Field, MODEPARAM3E80_FIELDS);

struct ModeParam3E80Layout : PageLayout<ModeParam3E80Field> {
    int portsPerController = 2;
    int ctrlFlagMask = 0x03;  // bits of the control flag a write stores
};

class ModeParam3E80 : public LayoutPage<ModeParam2, ModeParam3E80Layout> {
  public:
    // Model type 4 (the unit's): device type 0, 2 or 4 ModeParam3E80QV700, 1
    // ModeParam3E80QV700H, any other none (MemoryAllocationError). Any other
    // model type: ModeParam3E80QV600H on a QV600H, else ModeParam3E80QV600.
    static ModeParam3E80 *createModeParam3E80(Bytes *data, char *revision, Unit *unit);

    static constexpr int kGroupsPerPort = 128;

    // Ports per controller the layout holds: 2, the H layouts 4.
    int getPortsPerController() const { return layout.portsPerController; }

    // Host-group security: bit 4c + p is set when it is on for port p of controller c.
    int getSecurity() const { return num(F::security); }
    int getMappingMode() const { return num(F::mappingMode); }
    int setMappingMode(int m) { return setNum(F::mappingMode, m & 1); }  // the byte is m & 1
    // Write-only: the byte is f under the layout's mask (0x03, QV700 0x01).
    int setCtrlFlag(int f) { return setNum(F::ctrlFlag, f & layout.ctrlFlagMask); }
    // LU behind host LUN h of host group g of port (c, p); 0xFFFF (no LU) reads -1.
    int getLuMapping(int c, int p, int g, int h) const {
        return num(F::luMapping, hostGroup(c, p, g), h);
    }
    // Stores the low 16 bits of lu (-1: FF FF, no LU).
    int setLuMapping(int c, int p, int g, int h, int lu) {
        return setNum(F::luMapping, lu, hostGroup(c, p, g), h);
    }

  protected:
    ModeParam3E80(Bytes *data, const char *revision, const ModeParam3E80Layout &l)
        : LayoutPage(data, revision, l) {}

    // Host group g of port (c, p), counted over every port of the array.
    int hostGroup(int c, int p, int g) const {
        return nestedIndex(nestedIndex(c, layout.portsPerController, p), kGroupsPerPort, g);
    }
};

class ModeParam3E80QV600 : public ModeParam3E80 {
  public:
    ModeParam3E80QV600(Bytes *data, const char *revision);
    // Bare creators: allocate and construct; the factory completes the page.
    static ModeParam3E80QV600 *createModeParam3E80QV600(Bytes *data, char *revision);

  protected:
    ModeParam3E80QV600(Bytes *data, const char *revision, const ModeParam3E80Layout &l)
        : ModeParam3E80(data, revision, l) {}
};

class ModeParam3E80QV600H : public ModeParam3E80QV600 {
  public:
    ModeParam3E80QV600H(Bytes *data, const char *revision);
    static ModeParam3E80QV600H *createModeParam3E80QV600H(Bytes *data, char *revision);
};

class ModeParam3E80QV700 : public ModeParam3E80QV600 {
  public:
    ModeParam3E80QV700(Bytes *data, const char *revision);
    static ModeParam3E80QV700 *createModeParam3E80QV700(Bytes *data, char *revision);

  protected:
    ModeParam3E80QV700(Bytes *data, const char *revision, const ModeParam3E80Layout &l)
        : ModeParam3E80QV600(data, revision, l) {}
};

class ModeParam3E80QV700H : public ModeParam3E80QV700 {
  public:
    ModeParam3E80QV700H(Bytes *data, const char *revision);
    static ModeParam3E80QV700H *createModeParam3E80QV700H(Bytes *data, char *revision);
};

#endif
