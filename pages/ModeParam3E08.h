// Page 3E subpage 08, the drive information (group 2, read only): per drive
// its position (HDU number, unit number), INQUIRY vendor, product and
// revision texts, last LBA and, from QV600 on, its serial number. Entry i is
// 48 bytes from 8 + 48i in every layout. No checksum.
//
// ModeParam3E08 serves VU350, ZI400 and RE500 (36 entries, 1,736 bytes, when
// its revision is a ZI400's; else 100 entries, 4,816 bytes);
// ModeParam3E08QV600 (225 entries), ModeParam3E08QV600H and ModeParam3E08QV700
// (450 entries) add the serial number. The readers take the number of
// entries from the model, not from the page.
//
// Text getters: vendor 9 bytes of buffer, product 17, revision 5, serial 9.
#ifndef BRELMOX_PAGES_MODEPARAM3E08_H
#define BRELMOX_PAGES_MODEPARAM3E08_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3E08_FIELDS(X) \
    X(hduNumber) X(unitNumber) X(vendorID) X(productID) X(revision) X(lastLBA) X(serialNumber)
BRELMOX_PAGE_FIELDS(ModeParam3E08Field, MODEPARAM3E08_FIELDS);
using ModeParam3E08Layout = PageLayout<ModeParam3E08Field>;

class ModeParam3E08 : public LayoutPage<ModeParam2, ModeParam3E08Layout> {
  public:
    // 1,736 bytes when the revision's model type is 1 (ZI400), else 4,816.
    ModeParam3E08(Bytes *data, const char *revision);

    // Model type 4: ModeParam3E08QV700; 3: ModeParam3E08QV600H on a QV600H
    // unit, else ModeParam3E08QV600; any other: ModeParam3E08. null_check,
    // then initialize. Never NULL.
    static ModeParam3E08 *createModeParam3E08(Bytes *data, const char *revision, Unit *unit);

    int getHDUNumber(int i) const { return num(F::hduNumber, i); }
    int getUnitNumber(int i) const { return num(F::unitNumber, i); }
    int getVendorID(int i, char *buf) const { return text(F::vendorID, buf, i); }
    int getProductID(int i, char *buf) const { return text(F::productID, buf, i); }
    int getRevision(int i, char *buf) const { return text(F::revision, buf, i); }
    // Unsigned 32-bit; FF FF FF FF reads -1 like a drive outside the page.
    int getLastLBA(int i) const { return num(F::lastLBA, i); }

  protected:
    ModeParam3E08(Bytes *data, const char *revision, const ModeParam3E08Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E08QV600 : public ModeParam3E08 {
  public:
    ModeParam3E08QV600(Bytes *data, const char *revision);
    // Bare creator: new only; the family factory completes the page.
    static ModeParam3E08QV600 *createModeParam3E08QV600(Bytes *data, const char *revision);

    int getSerialNumber(int i, char *buf) const { return text(F::serialNumber, buf, i); }

  protected:
    ModeParam3E08QV600(Bytes *data, const char *revision, const ModeParam3E08Layout &l)
        : ModeParam3E08(data, revision, l) {}
};

class ModeParam3E08QV600H : public ModeParam3E08QV600 {
  public:
    ModeParam3E08QV600H(Bytes *data, const char *revision);
    static ModeParam3E08QV600H *createModeParam3E08QV600H(Bytes *data, const char *revision);
};

class ModeParam3E08QV700 : public ModeParam3E08QV600 {
  public:
    ModeParam3E08QV700(Bytes *data, const char *revision);
    static ModeParam3E08QV700 *createModeParam3E08QV700(Bytes *data, const char *revision);

    // The page carries no rotation speed: 0 for every drive.
    int getDriveRotation() const { return 0; }
};

#endif
