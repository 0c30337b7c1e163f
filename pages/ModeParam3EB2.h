// Page 3E subpage B2, the audit-log settings of a QV700 array (group 2, read
// and written): whether log transfer to syslog servers is in use, the used
// flag and IPv4 address of each of two syslog servers, and whether the array
// keeps an internal log. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EB2_H
#define BRELMOX_PAGES_MODEPARAM3EB2_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EB2_FIELDS(X) X(serverAllUsed) X(serverUsed) X(syslogserverIP) X(internalLog)
BRELMOX_PAGE_FIELDS(ModeParam3EB2Field, MODEPARAM3EB2_FIELDS);
using ModeParam3EB2Layout = PageLayout<ModeParam3EB2Field>;

class ModeParam3EB2 : public LayoutPage<ModeParam2, ModeParam3EB2Layout> {
  public:
    // A unit of model type 4: ModeParam3EB2QV700; any other unit (or none):
    // MemoryAllocationError, the data left with the caller.
    static ModeParam3EB2 *createModeParam3EB2(Bytes *data, const char *revision, Unit *unit);

    int getServerAllUsed() const { return num(F::serverAllUsed); }
    int setServerAllUsed(int v) { return setNum(F::serverAllUsed, v); }
    // Server n's used flag is bit 7 - n of byte 17 (servers 0 and 1). The
    // setter changes that bit alone, to bit 0 of v; a server number that names
    // no bit of the byte writes nothing (-1).
    int getServerUsed(int n) const;
    int setServerUsed(int n, int v);
    // Server n's address as a 32-bit number, first octet most significant.
    int getSyslogserverIP(int n) const { return num(F::syslogserverIP, n); }
    int setSyslogserverIP(int n, unsigned long address) {
        return setNum(F::syslogserverIP, static_cast<int>(address & 0xFFFFFFFFUL), n);
    }
    int getInternalLog() const { return num(F::internalLog); }
    int setInternalLog(int v) { return setNum(F::internalLog, v); }

  protected:
    ModeParam3EB2(Bytes *data, const char *revision, const ModeParam3EB2Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EB2QV700 : public ModeParam3EB2 {
  public:
    ModeParam3EB2QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3EB2QV700 *createModeParam3EB2QV700(Bytes *data, const char *revision);
};

#endif
