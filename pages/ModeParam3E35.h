// Page 3E subpage 35, host groups (group 2): per controller c (0-1), host
// port p and host-group number g (0-127) an entry with the group's valid byte
// and name, plus one byte of per-port security switches (bit p + 4c).
//
// Four layouts, chosen by the unit: QV600 and QV700 have 2 ports per
// controller, the H models 4; QV600 entries are 32 bytes, QV700 entries 48.
// The entry of (c, p, g) lies at getIndex(c, p, g) = 16 + block x (ports x c
// + p) + entry x g, a port's block being 128 entries long.
//
// The group name is 8 characters on revisions below "x6x9/M" and 16 from it
// on (every QV700 revision), decided on each call from the page's own
// revision; getHGName's buffer needs width + 1 bytes (17 is always enough).
#ifndef BRELMOX_PAGES_MODEPARAM3E35_H
#define BRELMOX_PAGES_MODEPARAM3E35_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E35_FIELDS(X) X(security) X(hgValid) X(hgNameShort) X(hgNameLong)
BRELMOX_PAGE_FIELDS(ModeParam3E35Field, MODEPARAM3E35_FIELDS);

// The entry fields are indexed (port block, group); portsPerController turns
// (c, p) into the port block.
struct ModeParam3E35Layout : PageLayout<ModeParam3E35Field> {
    int portsPerController = 2;
};

class ModeParam3E35 : public LayoutPage<ModeParam2, ModeParam3E35Layout> {
  public:
    // By the unit: model type 4 gives ModeParam3E35QV700H on a QV700H unit,
    // else ModeParam3E35QV700; any other model type ModeParam3E35QV600H on a
    // QV600H unit, else ModeParam3E35QV600 (also without a unit). null_check,
    // initialize.
    static ModeParam3E35 *createModeParam3E35(Bytes *data, const char *revision, Unit *unit);

    // Offset of the entry of (c, p, g) (-1 beyond any buffer).
    virtual int getIndex(int c, int p, int g) const;
    // 1: the group is defined; 0: free.
    int getHGValid(int c, int p, int g) const { return num(F::hgValid, portBlock(c, p), g); }
    int setHGValid(int c, int p, int g, int v) { return setNum(F::hgValid, v, portBlock(c, p), g); }
    int setHGInit(int c, int p, int g) { return setHGValid(c, p, g, 0); }
    // Up to 8 or 16 characters and a NUL (see above).
    int getHGName(int c, int p, int g, char *buf) const;
    // Writes the whole name width: the text, then zero bytes; a longer text is
    // cut. The bytes of the entry beyond the width keep their value.
    int setHGName(int c, int p, int g, const char *src);
    // Bit p + 4c: the security switch of port p of controller c.
    int getSecurity() const { return num(F::security); }
    // Ports per controller of the layout (2 or 4): port p of a controller
    // must stay below it, or its entries are those of another port.
    int getPortsPerController() const { return layout.portsPerController; }

  protected:
    ModeParam3E35(Bytes *data, const char *revision, const ModeParam3E35Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    // The port block of (c, p): ports x c + p, kept in int range.
    int portBlock(int c, int p) const;
    // The name field of this page's revision.
    F nameField() const;
};

class ModeParam3E35QV600 : public ModeParam3E35 {
  public:
    ModeParam3E35QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E35QV600 *createModeParam3E35QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E35QV600(Bytes *data, const char *revision, const ModeParam3E35Layout &l)
        : ModeParam3E35(data, revision, l) {}
};

class ModeParam3E35QV600H : public ModeParam3E35QV600 {
  public:
    ModeParam3E35QV600H(Bytes *data, const char *revision);
    static ModeParam3E35QV600H *createModeParam3E35QV600H(Bytes *data, const char *revision);
};

class ModeParam3E35QV700 : public ModeParam3E35QV600 {
  public:
    ModeParam3E35QV700(Bytes *data, const char *revision);
    static ModeParam3E35QV700 *createModeParam3E35QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E35QV700(Bytes *data, const char *revision, const ModeParam3E35Layout &l)
        : ModeParam3E35QV600(data, revision, l) {}
};

class ModeParam3E35QV700H : public ModeParam3E35QV700 {
  public:
    ModeParam3E35QV700H(Bytes *data, const char *revision);
    static ModeParam3E35QV700H *createModeParam3E35QV700H(Bytes *data, const char *revision);
};

#endif
