// Page 3E subpage 45: LU guard information (read only). The array-wide
// expiration lock at body offset 79, then one 16-byte guard record per LU
// from offset 80: access attribute byte, not-change byte, valid flag and
// retention term. All five classes share one layout and differ in table
// length (512, 2,048 or 4,096 LUs).
//
// Access attribute byte: bits 7-6 the access level (00: level 0, 01: level
// 2, 11: level 4, 10: no valid level), bits 5-4 the access-inhibit mode,
// bit 3 S-VOL disable, bits 2-0 no attributes. Changes go through page 3E/3F
// with the same byte; encodeAccessLevel and encodeSVolDisable give it.
#ifndef BRELMOX_PAGES_MODEPARAM3E45_H
#define BRELMOX_PAGES_MODEPARAM3E45_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E45_FIELDS(X) \
    X(expirationLock) X(accessLevel) X(notChangeFlag) X(accessLevelValid) X(retentionTerm)
BRELMOX_PAGE_FIELDS(ModeParam3E45Field, MODEPARAM3E45_FIELDS);
using ModeParam3E45Layout = PageLayout<ModeParam3E45Field>;

class ModeParam3E45 : public LayoutPage<ModeParam2, ModeParam3E45Layout> {
  public:
    // Generation of the revision 4: device type 0 QV700, 1 QV700H, 2 or 4
    // QV700S, any other (no unit included) MemoryAllocationError. Every other
    // generation: QV600H on a QV600H unit, else QV600.
    static ModeParam3E45 *createModeParam3E45(Bytes *data, const char *revision, Unit *unit);

    // 0 off, 1 on.
    int getExpirationLock() const { return num(F::expirationLock); }
    // The access attribute byte of LU i, as stored.
    int getAccessLevel(int i) const { return num(F::accessLevel, i); }
    // Attributes of LU i that may not be changed, in the same bit positions.
    int getNotChangeFlag(int i) const { return num(F::notChangeFlag, i); }
    // Non-zero: the guard record of LU i is valid.
    int getAccessLevelValid(int i) const { return num(F::accessLevelValid, i); }
    // A 32-bit value: four bytes 0xFF read -1.
    int getRetentionTerm(int i) const { return num(F::retentionTerm, i); }

    // An access attribute byte as the LU guard read reports it.
    struct AccessAttribute {
        int levelStatus;  // 0: bits 7-6 give a level; 1: no valid level (10); -1: no byte
        int level;        // 0, 2 or 4 (0 without a valid level)
        int sVolDisable;  // bit 3 (0 without a valid level)
        int inhibitMode;  // bits 5-4 in place: 0, 0x10, 0x20, 0x30 (0 without a valid level)
        int attributes;   // the byte with bits 2-0 cleared
    };
    // Decodes attr (0-255; a negative value, a byte outside the page, gives
    // status -1 and zeros).
    static AccessAttribute decodeAccessAttribute(int attr);
    // The attribute byte that sets level (0, 2 or 4) on an LU whose current
    // byte is attr: level 0 keeps the inhibit mode and S-VOL disable (attr
    // AND 0x38); levels 2 and 4 keep the inhibit mode and set S-VOL disable
    // ((attr AND 0x30) OR 0x48 / 0xC8). -1 for any other level.
    static int encodeAccessLevel(int attr, int level);
    // attr with S-VOL disable set (on != 0) or cleared, within 0-255.
    static int encodeSVolDisable(int attr, int on);

  protected:
    ModeParam3E45(Bytes *data, const char *revision, const ModeParam3E45Layout &l)
        : LayoutPage(data, revision, l) {}
};

// Creators allocate, construct and null_check; the factory runs initialize.
class ModeParam3E45QV600 : public ModeParam3E45 {
  public:
    ModeParam3E45QV600(Bytes *data, const char *revision);
    static ModeParam3E45QV600 *createModeParam3E45QV600(Bytes *data, const char *revision);
};

class ModeParam3E45QV600H : public ModeParam3E45 {
  public:
    ModeParam3E45QV600H(Bytes *data, const char *revision);
    static ModeParam3E45QV600H *createModeParam3E45QV600H(Bytes *data, const char *revision);
};

class ModeParam3E45QV700 : public ModeParam3E45 {
  public:
    ModeParam3E45QV700(Bytes *data, const char *revision);
    static ModeParam3E45QV700 *createModeParam3E45QV700(Bytes *data, const char *revision);
};

class ModeParam3E45QV700H : public ModeParam3E45 {
  public:
    ModeParam3E45QV700H(Bytes *data, const char *revision);
    static ModeParam3E45QV700H *createModeParam3E45QV700H(Bytes *data, const char *revision);
};

class ModeParam3E45QV700S : public ModeParam3E45 {
  public:
    ModeParam3E45QV700S(Bytes *data, const char *revision);
    static ModeParam3E45QV700S *createModeParam3E45QV700S(Bytes *data, const char *revision);
};

#endif
