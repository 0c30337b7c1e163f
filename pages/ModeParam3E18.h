// Page 3E subpage 18, port and host-group options (group 2, read and write).
//
// QV600 and QV700: for every controller c (0, 1), host port p and host group
// g (0-127) the group's option words and its parameter IDs (platform, path,
// fail-over, special mode), per port the LIP mode and, on QV600, a common
// option word, and one byte of host-group security switches. A port block is
// 16 bytes of port values and 128 group entries of 16 bytes (2,064 bytes); a
// controller block is a 16-byte header and 2 or 4 port blocks. The entries
// are found through two virtual index operations, which the classes with 4
// ports per controller replace:
//   ModeParam3E18QV600    2 ports; parameter IDs from 8,296
//   ModeParam3E18QV600H   4 ports; from 16,552
//   ModeParam3E18QV700    2 ports; the QV600 layout 8 bytes higher, without
//                         the common option; parameter IDs from 8,304
//   ModeParam3E18QV700H   4 ports; from 16,560
// The QV600 page sizes depend on the revision: the parameter-ID area exists
// from "x6x5" on.
//
// RE500 and earlier (ModeParam3E18): per port (0, 1) three option fields, the
// controller name and two flags; page size 29, smaller than the fields it
// names (fields beyond a short reply read -1, texts read empty).
//
// The QV layouts keep the lines of the older layout, so its accessors, which
// the QV classes inherit, read the same bytes as on an older page.
#ifndef BRELMOX_PAGES_MODEPARAM3E18_H
#define BRELMOX_PAGES_MODEPARAM3E18_H

#include "core/param/LayoutPage.h"

class Unit;

// Older layout: portOption1-3, fdBackup, hpSupport, ctrlName*. QV layouts:
// security to specialModeID; the group fields are indexed by the offset the
// index operations give (step 1), hgOption2 by its word as well.
// clang-format off
#define MODEPARAM3E18_FIELDS(X)                                                                \
    X(fdBackup) X(hpSupport) X(portOption1) X(portOption2) X(portOption3) X(ctrlNameMode)     \
    X(ctrlNameFront) X(ctrlNameRear) X(security) X(lipMode) X(portCommonOption) X(hgOption1) \
    X(hgOption2) X(hgOption3) X(platformID) X(pathID) X(failOverID) X(specialModeID)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E18Field, MODEPARAM3E18_FIELDS);

// The rules of the setters that differ between the QV600 and QV700 families.
struct ModeParam3E18Layout : PageLayout<ModeParam3E18Field> {
    unsigned int option2Kept = 0;     // bits of port option 2 word 1 setPortOption2 never changes
    unsigned int option3Written = 0;  // bits of port option 3 setPortOption3 changes
    bool logInvalidOption1 = false;   // an invalid port option 1 is also logged
};

class ModeParam3E18 : public LayoutPage<ModeParam2, ModeParam3E18Layout> {
  public:
    // The layout of RE500 and earlier.
    ModeParam3E18(Bytes *data, const char *revision);

    // Never NULL: QV700 (generation 4) QV700H when the unit is a QV700H, else
    // QV700; QV600 likewise QV600H or QV600; any other generation
    // ModeParam3E18. The unit is consulted only for the variant.
    static ModeParam3E18 *createModeParam3E18(Bytes *data, const char *revision, Unit *unit);

    // Offset base of port p: 32p (not virtual).
    int getPortOptionIndex(int p) const;

    int getPortOption1(int p) const { return num(F::portOption1, p); }
    int setPortOption1(int p, int v) { return setNum(F::portOption1, v, p); }  // low 8 bits
    int getPortOption2(int p) const { return num(F::portOption2, p); }
    // Changes only bits 0xBFFF (bit 14 keeps its value).
    int setPortOption2(int p, int v) { return setUnder(F::portOption2, 0xBFFF, v, p); }
    int getPortOption3(int p) const { return num(F::portOption3, p); }
    // Changes only bits 0xFE00E000.
    int setPortOption3(int p, int v) { return setUnder(F::portOption3, 0xFE00E000u, v, p); }
    int getCtrlNameMode() const { return num(F::ctrlNameMode); }
    int setCtrlNameMode(int v) { return setNum(F::ctrlNameMode, v); }
    // Up to 8 characters and a NUL into buf (9 bytes); "" and -1 outside the body.
    int getCtrlNameFront(char *buf) const { return text(F::ctrlNameFront, buf); }
    // Up to 8 characters, the rest of the field zeroed; the part of the field
    // inside the body is written (-1 when none is).
    int setCtrlNameFront(const char *src) { return setText(F::ctrlNameFront, src); }
    int getCtrlNameRear(char *buf) const { return text(F::ctrlNameRear, buf); }  // 3 bytes
    // Bit 7 of byte 7 takes bit 7 of v.
    int setFDBackup(int v) { return setNum(F::fdBackup, v); }
    // 1 when the page's revision has '5' as second and third characters and
    // either 'A' as fourth and a sixth character after 'L', or 'H' as fifth;
    // else bit 0 of byte 7 (0 when that byte lies outside the body).
    int getHPSupport() const;

  protected:
    ModeParam3E18(Bytes *data, const char *revision, const ModeParam3E18Layout &l)
        : LayoutPage(data, revision, l) {}

    // Stores the bits of v under mask (v given in position), the other bits of
    // the field kept. An empty mask writes nothing. 0, or -1 outside the body.
    int setUnder(F f, unsigned int mask, int v, int i = 0, int j = 0);
};

class ModeParam3E18QV600 : public ModeParam3E18 {
  public:
    ModeParam3E18QV600(Bytes *data, const char *revision);
    // Bare creators (new only) here and below; the family factory checks and
    // initializes.
    static ModeParam3E18QV600 *createModeParam3E18QV600(Bytes *data, const char *revision);

    // Offset base of host group g of port p of controller c: 4144c + 2064p +
    // 16g (8272c with 4 ports).
    virtual int getPortOptionIndex(int c, int p, int g) const;
    // Offset base of the group's parameter-ID entry: 2048c + 1024p + 8g (4096c
    // with 4 ports).
    virtual int getParameterIDIndex(int c, int p, int g) const;

    int getSecurity() const { return num(F::security); }  // bit 4c + p: security on
    int getLipMode(int c, int p) const { return num(F::lipMode, portIndex(c, p)); }
    // Stores v AND 0xE000 as the whole word.
    int setLipMode(int c, int p, int v) { return setNum(F::lipMode, v & 0xE000, portIndex(c, p)); }
    // QV600 family only (0 and -1 on QV700 pages, which have no such word).
    int getPortCommonOption(int c, int p) const {
        return num(F::portCommonOption, portIndex(c, p));
    }
    // Stores v AND 0x80000000 as the whole word.
    int setPortCommonOption(int c, int p, int v) {
        return setNum(F::portCommonOption, static_cast<int>(v & 0x80000000u), portIndex(c, p));
    }
    int getPortOption1(int c, int p, int g) const { return num(F::hgOption1, hg(c, p, g)); }
    // v must be 0, 0x800, 0x1000 or 0x2000; any other value is refused with 258
    // and nothing stored (the QV700 family also writes an API error line).
    int setPortOption1(int c, int p, int g, int v);
    // Word i (0 or 1) of port option 2.
    int getPortOption2(int c, int p, int g, int i) const {
        return num(F::hgOption2, hg(c, p, g), i);
    }
    // Word 0 keeps its value (-1 at once when the entry lies outside the
    // body); in word 1 the bits of mask, but for those the family never
    // changes (0x49880 QV600, 0xC9880 QV700), take their values from w1. w0
    // has no effect. The result is that of the word-1 write.
    int setPortOption2(int c, int p, int g, int w0, int w1, int mask);
    int getPortOption3(int c, int p, int g) const { return num(F::hgOption3, hg(c, p, g)); }
    // Sets bits 0x1E000000 (QV600) or 0x20000000 (QV700) from v, the others kept.
    int setPortOption3(int c, int p, int g, int v);

    // Parameter IDs (QV600 from revision "x6x5" on; QV700 always): one byte
    // each, the special mode ID a 32-bit word.
    int getPlatformID(int c, int p, int g) const { return num(F::platformID, ids(c, p, g)); }
    int setPlatformID(int c, int p, int g, int v) { return setNum(F::platformID, v, ids(c, p, g)); }
    int getPathID(int c, int p, int g) const { return num(F::pathID, ids(c, p, g)); }
    int setPathID(int c, int p, int g, int v) { return setNum(F::pathID, v, ids(c, p, g)); }
    int getFailOverID(int c, int p, int g) const { return num(F::failOverID, ids(c, p, g)); }
    int setFailOverID(int c, int p, int g, int v) { return setNum(F::failOverID, v, ids(c, p, g)); }
    int getSpecialModeID(int c, int p, int g) const { return num(F::specialModeID, ids(c, p, g)); }
    int setSpecialModeID(int c, int p, int g, int v) {
        return setNum(F::specialModeID, v, ids(c, p, g));
    }

  protected:
    ModeParam3E18QV600(Bytes *data, const char *revision, const ModeParam3E18Layout &l)
        : ModeParam3E18(data, revision, l) {}

  private:
    int portIndex(int c, int p) const { return getPortOptionIndex(c, p, 0); }
    int hg(int c, int p, int g) const { return getPortOptionIndex(c, p, g); }
    int ids(int c, int p, int g) const { return getParameterIDIndex(c, p, g); }
};

class ModeParam3E18QV600H : public ModeParam3E18QV600 {
  public:
    ModeParam3E18QV600H(Bytes *data, const char *revision);
    static ModeParam3E18QV600H *createModeParam3E18QV600H(Bytes *data, const char *revision);
    int getPortOptionIndex(int c, int p, int g) const override;
    int getParameterIDIndex(int c, int p, int g) const override;
};

class ModeParam3E18QV700 : public ModeParam3E18QV600 {
  public:
    ModeParam3E18QV700(Bytes *data, const char *revision);
    static ModeParam3E18QV700 *createModeParam3E18QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E18QV700(Bytes *data, const char *revision, const ModeParam3E18Layout &l)
        : ModeParam3E18QV600(data, revision, l) {}
};

class ModeParam3E18QV700H : public ModeParam3E18QV700 {
  public:
    ModeParam3E18QV700H(Bytes *data, const char *revision);
    static ModeParam3E18QV700H *createModeParam3E18QV700H(Bytes *data, const char *revision);
    int getPortOptionIndex(int c, int p, int g) const override;
    int getParameterIDIndex(int c, int p, int g) const override;
};

#endif
