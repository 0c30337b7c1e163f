// Page 3E subpage A7, a NAS OS control request to a QV700 array (group 2,
// write only): controller and board of the addressed NAS node controller, a
// control code and a boot option text. No checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EA7_H
#define BRELMOX_PAGES_MODEPARAM3EA7_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EA7_FIELDS(X) X(ctl) X(pcb) X(control) X(bootopt)
BRELMOX_PAGE_FIELDS(ModeParam3EA7Field, MODEPARAM3EA7_FIELDS);
using ModeParam3EA7Layout = PageLayout<ModeParam3EA7Field>;

class ModeParam3EA7 : public LayoutPage<ModeParam2, ModeParam3EA7Layout> {
  public:
    static constexpr int kBootoptSize = 85;

    // A unit of model type 4 and device type 0, 1, 2 or 4: ModeParam3EA7QV700;
    // any other unit (or none): MemoryAllocationError, the data left with the
    // caller.
    static ModeParam3EA7 *createModeParam3EA7(Bytes *data, const char *revision, Unit *unit);

    int setCTL(int c) { return setNum(F::ctl, c); }  // low 16 bits
    int setPCB(int b) { return setNum(F::pcb, b); }  // low 16 bits
    int setControl(unsigned long code) {
        return setNum(F::control, static_cast<int>(static_cast<unsigned int>(code)));
    }
    // The boot option field of 85 bytes: the caller's text up to its NUL (at
    // most 85 characters, never read beyond), the rest of the field NULs.
    int setBootopt(const char *text) { return setText(F::bootopt, text); }

  protected:
    ModeParam3EA7(Bytes *data, const char *revision, const ModeParam3EA7Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EA7QV700 : public ModeParam3EA7 {
  public:
    ModeParam3EA7QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EA7QV700 *createModeParam3EA7QV700(Bytes *data, const char *revision);
};

#endif
