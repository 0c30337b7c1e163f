// Converters of the pinned-data read with unified-LU sums: the count of every
// LU from the pinned-data page (3E/17, or 3E/30 in the 128-LU mode of RE500)
// into PINInformation.single_lu, and for each unified LU the sum over its LUs
// from the model's unified-LU page into unite_lu.
//
// Below the unit's LU count (at most 4,096): single_lu[i] is LU i's count
// whatever its defined status (0 for an LU beyond the page's entries); a
// unified parent (status 2) gets the sum of single_lu over the LUs its
// unified-LU page lists for it (itself included; LU numbers outside the LU
// count are skipped), a member (status 3) 0, any other LU its own count. When
// the array does not offer the unified-LU page (check condition 5/95/36 or
// 5/24/00) unite_lu stays 0. RE500 microprograms older than "0509" hold the
// older pinned-data layout: single_lu from it, unite_lu 0. Nothing is written
// back to the array.
#ifndef BRELMOX_FEATURES_STATUS_INTEGRATIONPININFO_H
#define BRELMOX_FEATURES_STATUS_INTEGRATIONPININFO_H

#include "brelmox/status.h"
#include "core/param/StructConverter.h"

class Unit;

// RE500: pages 3E/17 and 3E/23.
class IntegrationPinInfo : public StructConverter {
  public:
    // The class of the unit: RE500 IntegrationPinInfo, in 128-LU mode
    // IntegrationPinInfoEx; QV600H IntegrationPinInfoQV600H, any other QV600
    // IntegrationPinInfoQV600; QV700 device type 0 IntegrationPinInfoQV700,
    // 1 IntegrationPinInfoQV700H, 2 and 4 IntegrationPinInfoQV700S; NULL for
    // any other model or device type. The unit's LU count is kept. The caller
    // deletes it.
    static IntegrationPinInfo *create(Unit *unit, PINInformation *info);

    IntegrationPinInfo(int luCount, PINInformation *info) : luCount(luCount), info(info) {}

    int getPGCount() override { return 2; }
    int getPageCode(int) override { return 0x3E; }
    int getExtBit(int) override { return 1; }
    // Page 0 the pinned-data page, page 1 the unified-LU page.
    int getExtCode(int i) override { return i == 0 ? pinSubpage() : unitedSubpage(); }
    // A unified-LU page the array does not offer: 0x1059536 and 0x1052400.
    int errorThrough(int i, int err) override;
    // 0, or 0x40000 when a page is not the one asked for (the record is
    // then left as it was).
    int paramToStruct(ParamPG **pages) override;
    // Nothing is written: 0.
    int structToParam(ParamPG **) override { return 0; }

  protected:
    virtual int pinSubpage() const { return 0x17; }
    virtual int unitedSubpage() const { return 0x23; }
    // True when page is a unified-LU page of this class's kind.
    virtual bool acceptsUnitedPage(ParamPG *page) const;
    // The LUs of the unified LU whose parent is lu as page lists them, at most
    // capacity; their number.
    virtual int unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const;

    int luCount;
    PINInformation *info;
};

// RE500 in 128-LU mode: pages 3E/30 and 3E/32.
class IntegrationPinInfoEx : public IntegrationPinInfo {
  public:
    using IntegrationPinInfo::IntegrationPinInfo;

  protected:
    int pinSubpage() const override { return 0x30; }
    int unitedSubpage() const override { return 0x32; }
    bool acceptsUnitedPage(ParamPG *page) const override;
    int unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const override;
};

// QV600 other than H: pages 3E/17 and 3E/82.
class IntegrationPinInfoQV600 : public IntegrationPinInfo {
  public:
    using IntegrationPinInfo::IntegrationPinInfo;

  protected:
    int unitedSubpage() const override { return 0x82; }
    bool acceptsUnitedPage(ParamPG *page) const override;
    int unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const override;
};

// QV600H: pages 3E/17 and 3E/84 (the member chain).
class IntegrationPinInfoQV600H : public IntegrationPinInfoQV600 {
  public:
    using IntegrationPinInfoQV600::IntegrationPinInfoQV600;

  protected:
    int unitedSubpage() const override { return 0x84; }
    bool acceptsUnitedPage(ParamPG *page) const override;
    int unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const override;
};

// QV700: pages 3E/17 and 3E/84 (the member chain).
class IntegrationPinInfoQV700 : public IntegrationPinInfo {
  public:
    using IntegrationPinInfo::IntegrationPinInfo;

  protected:
    int unitedSubpage() const override { return 0x84; }
    bool acceptsUnitedPage(ParamPG *page) const override;
    int unifiedLus(ParamPG *page, int lu, int *lus, int capacity) const override;
};

class IntegrationPinInfoQV700H : public IntegrationPinInfoQV700 {
  public:
    using IntegrationPinInfoQV700::IntegrationPinInfoQV700;
};

class IntegrationPinInfoQV700S : public IntegrationPinInfoQV700 {
  public:
    using IntegrationPinInfoQV700::IntegrationPinInfoQV700;
};

#endif
