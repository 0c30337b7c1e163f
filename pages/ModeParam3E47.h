// Page 3E subpage 47: quick-format status (read only). The current priority
// and format modes, then one 8-byte record per LU from body offset 16:
// status, percentage done and place in the waiting queue. Every layout has
// the same offsets; they differ in table length (512, 2,048 or 4,096 LUs).
#ifndef BRELMOX_PAGES_MODEPARAM3E47_H
#define BRELMOX_PAGES_MODEPARAM3E47_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E47_FIELDS(X) \
    X(priorityMode) X(formatMode) X(formatStatus) X(formatPercent) X(formatWaitingNo)
BRELMOX_PAGE_FIELDS(ModeParam3E47Field, MODEPARAM3E47_FIELDS);
using ModeParam3E47Layout = PageLayout<ModeParam3E47Field>;

class ModeParam3E47 : public LayoutPage<ModeParam2, ModeParam3E47Layout> {
  public:
    // Generation of the revision 4: QV700 (every device type); else QV600H on
    // a QV600H unit, QV600 otherwise.
    static ModeParam3E47 *createModeParam3E47(Bytes *data, const char *revision, Unit *unit);

    int getPriorityMode() const { return num(F::priorityMode); }
    int getFormatMode() const { return num(F::formatMode); }
    int getFormatStatus(int i) const { return num(F::formatStatus, i); }
    int getFormatPercent(int i) const { return num(F::formatPercent, i); }
    int getFormatWaitingNo(int i) const { return num(F::formatWaitingNo, i); }

  protected:
    ModeParam3E47(Bytes *data, const char *revision, const ModeParam3E47Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E47QV600 : public ModeParam3E47 {
  public:
    ModeParam3E47QV600(Bytes *data, const char *revision);
    static ModeParam3E47QV600 *createModeParam3E47QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E47QV600(Bytes *data, const char *revision, const ModeParam3E47Layout &l)
        : ModeParam3E47(data, revision, l) {}
};

class ModeParam3E47QV600H : public ModeParam3E47QV600 {
  public:
    ModeParam3E47QV600H(Bytes *data, const char *revision);
    static ModeParam3E47QV600H *createModeParam3E47QV600H(Bytes *data, const char *revision);
};

class ModeParam3E47QV700 : public ModeParam3E47 {
  public:
    ModeParam3E47QV700(Bytes *data, const char *revision);
    static ModeParam3E47QV700 *createModeParam3E47QV700(Bytes *data, const char *revision);
};

#endif
