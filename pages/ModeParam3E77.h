// Page 3E subpage 77, the TCP connections of the user LAN of a QV700 array
// (group 2, read only): a valid bit per controller and, per controller c,
// 32 entries t of 20 bytes at 20 + 640c + 20t with the own and partner
// address and port and the TCP state (0 CLOSE, 1 LISTEN, 2 SYN_SENT,
// 3 SYN_RCVD, 4 ESTABLISHED, 5 CLOSE_WAIT, 6 FIN_WAIT_1, 7 CLOSING,
// 8 LAST_ACK, 9 FIN_WAIT_2, 10 TIME_WAIT). An own port of 0 marks an entry
// without a connection. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E77_H
#define BRELMOX_PAGES_MODEPARAM3E77_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E77_FIELDS(X)                                                                  \
    X(ctlValid) X(selfIPAddr) X(selfPortNo) X(otherIPAddr) X(otherPortNo) X(tcpStatus)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E77Field, MODEPARAM3E77_FIELDS);
using ModeParam3E77Layout = PageLayout<ModeParam3E77Field>;

class ModeParam3E77 : public LayoutPage<ModeParam2, ModeParam3E77Layout> {
  public:
    static constexpr int kEntries = 32;

    // A unit of model type 4: ModeParam3E77QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3E77 *createModeParam3E77(Bytes *data, const char *revision, Unit *unit);

    // Bit 6 + c of byte 16: controller c's list is valid.
    int getCTLValid(int c) const;
    // Entry t (0-31) of controller c (0 or 1); 32-bit values.
    int getSelfIPAddr(int c, int t) const { return num(F::selfIPAddr, c, t); }
    int getSelfPortNo(int c, int t) const { return num(F::selfPortNo, c, t); }
    int getOtherIPAddr(int c, int t) const { return num(F::otherIPAddr, c, t); }
    int getOtherPortNo(int c, int t) const { return num(F::otherPortNo, c, t); }
    int getTCPStatus(int c, int t) const { return num(F::tcpStatus, c, t); }
    // 640c and 20t: the parts of an entry's offset.
    static int getCTLIndex(int c);
    static int getTCPIndex(int t);

  protected:
    ModeParam3E77(Bytes *data, const char *revision, const ModeParam3E77Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E77QV700 : public ModeParam3E77 {
  public:
    ModeParam3E77QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E77QV700 *createModeParam3E77QV700(Bytes *data, const char *revision);
};

#endif
