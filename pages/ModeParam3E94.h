// Page 3E subpage 94 (QV700): the options of every host group (on an iSCSI
// port: every target) of every port: three option words, the second of two
// 32-bit parts, and four parameter IDs (platform, alternate path, fail-over,
// special mode); also the ports' host-group security flags and host-group or
// target maximum counts.
//
// A port's option block is 4,112 bytes (a 16-byte header and 256 host groups
// of 16 bytes) from 48, controller 1's blocks 16 bytes after the end of
// controller 0's; its parameter-ID block 2,048 bytes (256 x 8) behind the
// option blocks. ModeParam3E94QV700 (two ports per controller) and
// ModeParam3E94QV700H (four) differ only by their layout.
#ifndef BRELMOX_PAGES_MODEPARAM3E94_H
#define BRELMOX_PAGES_MODEPARAM3E94_H

#include "core/param/LayoutPage.h"
#include "pages/NestedIndex.h"

class Unit;

// Option words are read with i = controller and j = the entry of the host
// group within the controller's option blocks; parameter IDs with i = port
// index and j = host group.
#define MODEPARAM3E94_FIELDS(X)                                                         \
    X(security) X(hgtgMaxCount) X(portOption1) X(portOption2First) X(portOption2Second) \
    X(portOption3) X(platformID) X(pathID) X(failOverID) X(specialModeID)
BRELMOX_PAGE_FIELDS(ModeParam3E94Field, MODEPARAM3E94_FIELDS);

struct ModeParam3E94Layout : PageLayout<ModeParam3E94Field> {
    int portsPerController = 2;
};

class ModeParam3E94 : public LayoutPage<ModeParam2, ModeParam3E94Layout> {
  public:
    // Model type 4 (the unit's) with device type 0, 2 or 4 ModeParam3E94QV700,
    // 1 ModeParam3E94QV700H; any other unit MemoryAllocationError.
    static ModeParam3E94 *createModeParam3E94(Bytes *data, char *revision, Unit *unit);

    // Host-group entries of a port's option block: its header and 256 groups.
    static constexpr int kOptionEntriesPerPort = 257;
    // The port option 1 values the array takes.
    static constexpr int kPortOption1Values[] = {0, 0x800, 0x1000, 0x2000};
    // Bits of port option 2's second word that this page never changes.
    static constexpr int kOption2Kept = 0x000C9880;
    // The one bit of port option 3 this page changes.
    static constexpr int kOption3Bit = 0x20000000;

    // Read-only: bit 4c + p is set when host-group security is on for port (c, p).
    int getSecurity() const { return num(F::security); }
    int getHGTGMaxCount(int c, int p) const { return num(F::hgtgMaxCount, c, p); }

    int getPortOption1(int c, int p, int g) const { return num(F::portOption1, c, entry(p, g)); }
    // Only the four values of kPortOption1Values are stored (the whole word);
    // any other is logged and refused with 258, the page unchanged.
    int setPortOption1(int c, int p, int g, int v);
    // Word k (0 or 1) of port option 2; any other k reads -1.
    int getPortOption2(int c, int p, int g, int k) const;
    // The first word is never changed (only checked to lie in the page); the
    // second takes the bits of second under mask, less kOption2Kept.
    int setPortOption2(int c, int p, int g, int first, int second, int mask);
    int getPortOption3(int c, int p, int g) const { return num(F::portOption3, c, entry(p, g)); }
    // Changes only kOption3Bit, to that bit of v.
    int setPortOption3(int c, int p, int g, int v);

    int getPlatformID(int c, int p, int g) const { return num(F::platformID, port(c, p), g); }
    int setPlatformID(int c, int p, int g, int v) {
        return setNum(F::platformID, v, port(c, p), g);
    }
    int getPathID(int c, int p, int g) const { return num(F::pathID, port(c, p), g); }
    int setPathID(int c, int p, int g, int v) { return setNum(F::pathID, v, port(c, p), g); }
    int getFailOverID(int c, int p, int g) const { return num(F::failOverID, port(c, p), g); }
    int setFailOverID(int c, int p, int g, int v) {
        return setNum(F::failOverID, v, port(c, p), g);
    }
    int getSpecialModeID(int c, int p, int g) const { return num(F::specialModeID, port(c, p), g); }
    int setSpecialModeID(int c, int p, int g, int v) {
        return setNum(F::specialModeID, v, port(c, p), g);
    }

  protected:
    ModeParam3E94(Bytes *data, const char *revision, const ModeParam3E94Layout &l)
        : LayoutPage(data, revision, l) {}

    int port(int c, int p) const { return nestedIndex(c, layout.portsPerController, p); }
    // Host group g of port p within its controller's option blocks.
    static int entry(int p, int g) { return nestedIndex(p, kOptionEntriesPerPort, g); }
};

// The creators allocate, construct and null_check; the factory initialises.
class ModeParam3E94QV700 : public ModeParam3E94 {
  public:
    ModeParam3E94QV700(Bytes *data, const char *revision);
    static ModeParam3E94QV700 *createModeParam3E94QV700(Bytes *data, char *revision);

  protected:
    ModeParam3E94QV700(Bytes *data, const char *revision, const ModeParam3E94Layout &l)
        : ModeParam3E94(data, revision, l) {}
};

class ModeParam3E94QV700H : public ModeParam3E94QV700 {
  public:
    ModeParam3E94QV700H(Bytes *data, const char *revision);
    static ModeParam3E94QV700H *createModeParam3E94QV700H(Bytes *data, char *revision);
};

#endif
