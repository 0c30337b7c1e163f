// Page 3E subpage 51, the enclosure status list (group 2, read only): for
// every drive unit (enclosure) u and each enclosure-controller side s (0 or
// 1) the status byte and the revisions of the enclosure firmware parts (main,
// boot, ENC control, router, SES and a long main revision), the revisions of
// the enclosure firmware staged in the controller for download (the _Cache
// fields), the minimum and maximum replace time, and the start and current
// time of an enclosure firmware replacement in BCD (two-digit years). No
// checksum.
//
// Side s starts at B = 768s (QV600, QV600H) or 1,168s (QV700, QV700H). On the
// H models entry 0 of the main, ENC-control and status arrays (and on QV600H
// of the boot array) belongs to the CTU, read by the _CTU accessors, and the
// units follow it. On QV700 and QV700H a unit whose two-character main
// revision is empty (first byte 0) reports its six-character main revision
// instead.
//
// Five classes, one per layout: ModeParam3E51QV600 (QV600 base and S),
// ModeParam3E51QV600H, ModeParam3E51QV700 (QV700 base, S and XS),
// ModeParam3E51QV700H. Text getters copy at most the field's characters and
// a NUL (out holds 7 bytes for any field). An accessor whose field a layout
// does not have returns -1 (a text getter leaves out untouched).
#ifndef BRELMOX_PAGES_MODEPARAM3E51_H
#define BRELMOX_PAGES_MODEPARAM3E51_H

#include "core/param/LayoutPage.h"

class Unit;

// clang-format off
#define MODEPARAM3E51_FIELDS(X)                                                                  \
    X(startTimeYear) X(startTimeMonth) X(startTimeDay) X(startTimeHour) X(startTimeMinute)       \
    X(startTimeSecond) X(replaceTimeMin) X(replaceTimeMax) X(nowTimeYear) X(nowTimeMonth)        \
    X(nowTimeDay) X(nowTimeHour) X(nowTimeMinute) X(nowTimeSecond) X(encMain) X(encMainLead)     \
    X(encMainLong) X(encBoot) X(encECtl) X(encRtr) X(encSes) X(encStatus) X(encMainQv700)        \
    X(encMainCTU) X(encBootCTU) X(encECtlCTU) X(encStatusCTU) X(encMainCache) X(encBootCache)    \
    X(encRtrCache) X(encSesCache) X(encMainQv700Cache) X(encRtrQv700Cache) X(encSesQv700Cache)   \
    X(baseEncRtrQv700Cache) X(baseEncSesQv700Cache) X(encMainCacheKUB) X(encMainCacheZEP)        \
    X(encBootCacheKUB) X(encBootCacheZEP)
// clang-format on
BRELMOX_PAGE_FIELDS(ModeParam3E51Field, MODEPARAM3E51_FIELDS);

struct ModeParam3E51Layout : PageLayout<ModeParam3E51Field> {
    int sideStep = 768;  // bytes from side 0's block to side 1's
};

class ModeParam3E51 : public LayoutPage<ModeParam2, ModeParam3E51Layout> {
  public:
    // By the unit's model type and device type (not the revision): QV600 0 or
    // 2 ModeParam3E51QV600, 1 ModeParam3E51QV600H; QV700 0, 2 or 4
    // ModeParam3E51QV700, 1 ModeParam3E51QV700H; anything else (QV600 AT
    // included, or no unit): MemoryAllocationError, the data left with the
    // caller.
    static ModeParam3E51 *createModeParam3E51(Bytes *data, const char *revision, Unit *unit);

    // BCD bytes as high nibble x 10 + low nibble (no validation: 0x1A is 20).
    int getStartTimeYear() const { return num(F::startTimeYear); }
    int getStartTimeMonth() const { return num(F::startTimeMonth); }
    int getStartTimeDay() const { return num(F::startTimeDay); }
    int getStartTimeHour() const { return num(F::startTimeHour); }
    int getStartTimeMinute() const { return num(F::startTimeMinute); }
    int getStartTimeSecond() const { return num(F::startTimeSecond); }
    int getReplaceTime_Min() const { return num(F::replaceTimeMin); }
    int getReplaceTime_Max() const { return num(F::replaceTimeMax); }
    int getNowTimeYear() const { return num(F::nowTimeYear); }
    int getNowTimeMonth() const { return num(F::nowTimeMonth); }
    int getNowTimeDay() const { return num(F::nowTimeDay); }
    int getNowTimeHour() const { return num(F::nowTimeHour); }
    int getNowTimeMinute() const { return num(F::nowTimeMinute); }
    int getNowTimeSecond() const { return num(F::nowTimeSecond); }

    // ---- Per unit u and side s ----
    // Two characters; on QV700 and QV700H six from the long main revision
    // when the first of the two bytes is 0.
    int getEncMainRevision(int u, int s, char *out) const;
    int getEncBootRevision(int u, int s, char *out) const { return text(F::encBoot, out, u, s); }
    int getEncECtlRevision(int u, int s, char *out) const { return text(F::encECtl, out, u, s); }
    int getEncRtrRevision(int u, int s, char *out) const { return text(F::encRtr, out, u, s); }
    int getEncSesRevision(int u, int s, char *out) const { return text(F::encSes, out, u, s); }
    int getEncStatus(int u, int s) const { return num(F::encStatus, u, s); }
    // Six characters at 608 + 6u of 768-byte side blocks (the QV600 layout;
    // QV700 main revisions are read through getEncMainRevision).
    int getEncMain_qv700Revision(int u, int s, char *out) const {
        return text(F::encMainQv700, out, u, s);
    }

    // ---- The CTU of the H models, by side s ----
    int getEncMainRevision_CTU(int s, char *out) const { return text(F::encMainCTU, out, s); }
    int getEncBootRevision_CTU(int s, char *out) const { return text(F::encBootCTU, out, s); }
    int getEncECtlRevision_CTU(int s, char *out) const { return text(F::encECtlCTU, out, s); }
    int getEncStatus_CTU(int s) const { return num(F::encStatusCTU, s); }

    // ---- Firmware staged for download ----
    int getEncMainRevision_Cache(char *out) const { return text(F::encMainCache, out); }
    int getEncBootRevision_Cache(char *out) const { return text(F::encBootCache, out); }
    int getEncRtrRevision_Cache(char *out) const { return text(F::encRtrCache, out); }
    int getEncSesRevision_Cache(char *out) const { return text(F::encSesCache, out); }
    int getEncMain_qv700Revision_Cache(char *out) const { return text(F::encMainQv700Cache, out); }
    int getEncRtr_qv700Revision_Cache(char *out) const { return text(F::encRtrQv700Cache, out); }
    int getEncSes_qv700Revision_Cache(char *out) const { return text(F::encSesQv700Cache, out); }
    int getBase_EncRtr_qv700Revision_Cache(char *out) const {
        return text(F::baseEncRtrQv700Cache, out);
    }
    int getBase_EncSes_qv700Revision_Cache(char *out) const {
        return text(F::baseEncSesQv700Cache, out);
    }
    int getEncMainRevision_CacheKUB(char *out) const { return text(F::encMainCacheKUB, out); }
    int getEncMainRevision_CacheZEP(char *out) const { return text(F::encMainCacheZEP, out); }
    int getEncBootRevision_CacheKUB(char *out) const { return text(F::encBootCacheKUB, out); }
    int getEncBootRevision_CacheZEP(char *out) const { return text(F::encBootCacheZEP, out); }

    // B: the offset of side s's block (768s or 1,168s).
    int getIndex(int s) const;

  protected:
    ModeParam3E51(Bytes *data, const char *revision, const ModeParam3E51Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E51QV600 : public ModeParam3E51 {
  public:
    ModeParam3E51QV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks; the factory runs initialize.
    static ModeParam3E51QV600 *createModeParam3E51QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E51QV600(Bytes *data, const char *revision, const ModeParam3E51Layout &l)
        : ModeParam3E51(data, revision, l) {}
};

class ModeParam3E51QV600H : public ModeParam3E51QV600 {
  public:
    ModeParam3E51QV600H(Bytes *data, const char *revision);
    static ModeParam3E51QV600H *createModeParam3E51QV600H(Bytes *data, const char *revision);
};

class ModeParam3E51QV700 : public ModeParam3E51QV600 {
  public:
    ModeParam3E51QV700(Bytes *data, const char *revision);
    static ModeParam3E51QV700 *createModeParam3E51QV700(Bytes *data, const char *revision);

  protected:
    ModeParam3E51QV700(Bytes *data, const char *revision, const ModeParam3E51Layout &l)
        : ModeParam3E51QV600(data, revision, l) {}
};

class ModeParam3E51QV700H : public ModeParam3E51QV700 {
  public:
    ModeParam3E51QV700H(Bytes *data, const char *revision);
    static ModeParam3E51QV700H *createModeParam3E51QV700H(Bytes *data, const char *revision);
};

#endif
