// Page 3E subpage A3, the NAS OS status of a QV700 array (group 2, read
// only): per NAS node controller n (0-3) the state of its operating system
// and cluster, the IPv4 address of its second network interface and its BIOS
// revision. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EA3_H
#define BRELMOX_PAGES_MODEPARAM3EA3_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EA3_FIELDS(X) X(linuxStatus) X(nic2IPAddress) X(biosRevision) X(clusterStatus)
BRELMOX_PAGE_FIELDS(ModeParam3EA3Field, MODEPARAM3EA3_FIELDS);
using ModeParam3EA3Layout = PageLayout<ModeParam3EA3Field>;

class ModeParam3EA3 : public LayoutPage<ModeParam2, ModeParam3EA3Layout> {
  public:
    static constexpr int kBiosRevisionSize = 8;

    // A revision of model type 4 (its second character): ModeParam3EA3QV700;
    // any other: MemoryAllocationError, the data left with the caller. The
    // unit is not consulted.
    static ModeParam3EA3 *createModeParam3EA3(Bytes *data, const char *revision, Unit *unit);

    int getLinuxStatus(int n) const { return num(F::linuxStatus, n); }  // 32-bit
    // 4 raw bytes, most significant octet first, into a 4-byte buffer: 0, or
    // -1 (nothing copied) outside the body.
    int getNIC2IPAddress(int n, unsigned char *buffer) const {
        return blockOf(F::nic2IPAddress, buffer, n);
    }
    // 8 raw characters (no terminator) into an 8-byte buffer: 0 or -1.
    int getBiosRevision(int n, char *buffer) const { return blockOf(F::biosRevision, buffer, n); }
    int getClusterStatus(int n) const { return num(F::clusterStatus, n); }
    // 328n and 48n: the offsets of NNC n's status and BIOS entries.
    static int getIndex(int n);
    static int getIndex2(int n);

  protected:
    ModeParam3EA3(Bytes *data, const char *revision, const ModeParam3EA3Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EA3QV700 : public ModeParam3EA3 {
  public:
    ModeParam3EA3QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EA3QV700 *createModeParam3EA3QV700(Bytes *data, const char *revision);
};

#endif
