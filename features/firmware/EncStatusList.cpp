// Page 3E/51 into the enclosure status list, page 3E/57 to and from the
// download option.
#include "features/firmware/EncStatusList.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "pages/ModeParam3E51.h"
#include "pages/ModeParam3E57.h"

namespace {

// One bit in valid_index for each revision field. put sets a bit only when its field ends up
// non-empty, so a reader can tell an absent revision from an empty one.
enum Bit { kMain = 1, kBoot = 2, kECtl = 4, kRtr = 8, kSes = 16 };

// Runs getter into a zeroed 7-byte text, converts a router text, copies it
// into field (cut to the field) and sets bit when the text is not empty.
template <std::size_t N, class Getter>
void put(ENCRevision &r, Bit bit, char (&field)[N], Getter getter) {
    // The getter sees a zeroed buffer, so a getter that writes nothing leaves an empty text.
    // text[7] is forced to 0 even if the getter fills all eight bytes.
    char text[8] = {};
    getter(text);
    text[7] = '\0';
    // Converted before the copy because the dot adds one character. For example, "ABCDE" becomes
    // "AB.CDE", which still fits the 8-byte buffer.
    if (bit == kRtr)
        EncStatusListConverter::convertRtrRevision(text);
    copyText(field, N, text);
    if (field[0] != '\0')
        r.valid_index |= bit;
}

// A null unit counts as unsupported. Otherwise the gate's result of 0 means the feature is
// present.
bool oneChip(Unit *unit) {
    return unit != nullptr && checkOnlineENCDownload_1ChipSupportVersion(unit, false) == 0;
}
bool phase1(Unit *unit) {
    return unit != nullptr && revCheck_QV600_ZEPTSupportPhase1(unit, false) == 0;
}
bool phase2(Unit *unit) {
    return unit != nullptr && revCheck_QV600_ZEPTSupportPhase2(unit, false) == 0;
}

// Clamped both ways: -3 gives 0 and anything above QV_ENC_UNIT_MAX gives QV_ENC_UNIT_MAX. This
// keeps the index within list->unit.
int boundedUnits(int count) {
    if (count < 0)
        return 0;
    return count > QV_ENC_UNIT_MAX ? QV_ENC_UNIT_MAX : count;
}

}  // namespace

// Captures the local named page by reference, so it works only where a variable called page is in
// scope.
#define GET(accessor) [&](char *t) { page.accessor(t); }

// ---------------------------------------------------------------------------
// Common steps

EncStatusListConverter *EncStatusListConverter::create(Unit *unit, ENCStatusList *list) {
    // Stays null for any model and device pair not matched below, including type 3 with device 4.
    EncStatusListConverter *c = nullptr;
    if (unit != nullptr) {
        const int qv = unit->getQVType();
        const int dev = unit->getDeviceType();
        if (qv == 3 && (dev == 0 || dev == 2))
            c = new (std::nothrow) EncStatusListConverterQV600(list);
        else if (qv == 3 && dev == 1)
            c = new (std::nothrow) EncStatusListConverterQV600H(list);
        else if (qv == 4 && (dev == 0 || dev == 2 || dev == 4))
            c = new (std::nothrow) EncStatusListConverterQV700(list);
        else if (qv == 4 && dev == 1)
            c = new (std::nothrow) EncStatusListConverterQV700H(list);
    }
    // One check covers both an unmatched unit and a failed nothrow allocation, since both leave c
    // null.
    null_check(c);
    c->setUnit(unit);
    return c;
}

void EncStatusListConverter::convertRtrRevision(char *text) {
    if (text[0] == '\0')
        return;
    // Shifts four bytes, which includes the terminator of a five-character text, one place right
    // to open index 2. The text must have room for 8 bytes.
    std::memmove(text + 3, text + 2, 4);
    text[2] = '.';
}

// Status lists can only be read; every structToParam of the list converters lands here.
int EncStatusListConverter::refuseWrite() {
    apiErrorPut(QV_ERR_INTERNAL, "Invalid Call");
    return QV_ERR_INTERNAL;
}

void EncStatusListConverter::readUnits(const ModeParam3E51 &page, int count, bool withFallback) {
    // Worked out once before the loop, so the phase 1 gate is asked a single time per read.
    const bool fallback = withFallback && phase1(unit);
    for (int i = 0; i < boundedUnits(count); ++i) {
        // j is the side of the enclosure unit: both sides 0 and 1 are read for every unit.
        for (int j = 0; j < 2; ++j) {
            ENCStatus &e = list->unit[i].enc[j];
            ENCRevision &r = e.enc_rev;
            put(r, kMain, r.rev_main, [&](char *t) {
                page.getEncMainRevision(i, j, t);
                // The qv700 field is a fallback that is read only when the normal main revision is
                // empty.
                if (t[0] == '\0' && fallback)
                    page.getEncMain_qv700Revision(i, j, t);
            });
            put(r, kBoot, r.rev_boot, [&](char *t) { page.getEncBootRevision(i, j, t); });
            put(r, kECtl, r.rev_ectl, [&](char *t) { page.getEncECtlRevision(i, j, t); });
            put(r, kRtr, r.rev_rtr, [&](char *t) { page.getEncRtrRevision(i, j, t); });
            put(r, kSes, r.rev_ses, [&](char *t) { page.getEncSesRevision(i, j, t); });
            // The status is copied even when every revision of that side is empty.
            e.status = page.getEncStatus(i, j);
        }
    }
}

void EncStatusListConverter::readTimes(const ModeParam3E51 &page) {
    // A month of 0 means the page holds no run. exec_status is then 0 and the time fields keep the
    // zeros left by the caller's memset.
    if (page.getStartTimeMonth() == 0) {
        list->exec_status = 0;
        return;
    }
    list->exec_status = 1;
    // The page stores the year as an offset and the struct as a full year, hence the added 2000.
    list->start_time = {page.getStartTimeYear() + 2000, page.getStartTimeMonth(),
                        page.getStartTimeDay(),         page.getStartTimeHour(),
                        page.getStartTimeMinute(),      page.getStartTimeSecond()};
    list->now_time = {page.getNowTimeYear() + 2000, page.getNowTimeMonth(),
                      page.getNowTimeDay(),         page.getNowTimeHour(),
                      page.getNowTimeMinute(),      page.getNowTimeSecond()};
    list->replacetime_min = page.getReplaceTime_Min();
    list->replacetime_max = page.getReplaceTime_Max();
}

// ---------------------------------------------------------------------------
// QV600 (base and S)

int EncStatusListConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E51 *p = pageAs<ModeParam3E51>(pages, 0);
    if (p == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    const ModeParam3E51 &page = *p;
    // Cleared first, so fields this model never writes stay empty with their valid_index bits
    // clear.
    std::memset(list, 0, sizeof *list);
    ENCMicroRevision &d = list->download_rev;
    put(d.bas_rev, kMain, d.bas_rev.rev_main, GET(getEncMainRevision_Cache));
    put(d.bas_rev, kBoot, d.bas_rev.rev_boot, GET(getEncBootRevision_Cache));
    // Device type 2 gets only the base revisions. The T481 variant skips the extended main and
    // boot revisions but keeps router and SES.
    const bool s = unit != nullptr && unit->getDeviceType() == 2;
    const bool t481 = unit != nullptr && unit->isQV600_T481();
    if (!s) {
        if (!t481) {
            put(d.ext_rev, kMain, d.ext_rev.rev_main, GET(getEncMainRevision_Cache));
            put(d.ext_rev, kBoot, d.ext_rev.rev_boot, GET(getEncBootRevision_Cache));
        }
        put(d.ext_rev, kRtr, d.ext_rev.rev_rtr, GET(getEncRtrRevision_Cache));
        put(d.ext_rev, kSes, d.ext_rev.rev_ses, GET(getEncSesRevision_Cache));
        // Only the first ext_rev_plus entry is filled, and only when the matching gate holds.
        ENCRevision &plus = d.ext_rev_plus[0];
        if (oneChip(unit)) {
            put(plus, kRtr, plus.rev_rtr, GET(getEncRtr_qv700Revision_Cache));
            put(plus, kSes, plus.rev_ses, GET(getEncSes_qv700Revision_Cache));
        }
        if (!t481 && phase2(unit))
            put(plus, kMain, plus.rev_main, GET(getEncMain_qv700Revision_Cache));
    }
    // This layout has no CTU block, so validCTU stays 0 and ctu stays zeroed.
    list->validCTU = 0;
    readUnits(page, unit != nullptr ? unit->getMaxUnitCount() : 0, true);
    readTimes(page);
    return 0;
}

int EncStatusListConverterQV600::structToParam(ParamPG **) {
    return refuseWrite();
}

// ---------------------------------------------------------------------------
// QV600H

int EncStatusListConverterQV600H::paramToStruct(ParamPG **pages) {
    ModeParam3E51 *p = pageAs<ModeParam3E51>(pages, 0);
    if (p == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    const ModeParam3E51 &page = *p;
    std::memset(list, 0, sizeof *list);
    ENCMicroRevision &d = list->download_rev;
    put(d.bas_rev, kMain, d.bas_rev.rev_main, GET(getEncMainRevision_CacheKUB));
    put(d.bas_rev, kBoot, d.bas_rev.rev_boot, GET(getEncBootRevision_CacheKUB));
    put(d.ext_rev, kMain, d.ext_rev.rev_main, GET(getEncMainRevision_CacheZEP));
    put(d.ext_rev, kBoot, d.ext_rev.rev_boot, GET(getEncBootRevision_CacheZEP));
    put(d.ext_rev, kRtr, d.ext_rev.rev_rtr, GET(getEncRtrRevision_Cache));
    put(d.ext_rev, kSes, d.ext_rev.rev_ses, GET(getEncSesRevision_Cache));
    ENCRevision &plus = d.ext_rev_plus[0];
    if (oneChip(unit)) {
        put(plus, kRtr, plus.rev_rtr, GET(getEncRtr_qv700Revision_Cache));
        put(plus, kSes, plus.rev_ses, GET(getEncSes_qv700Revision_Cache));
    }
    if (phase2(unit))
        put(plus, kMain, plus.rev_main, GET(getEncMain_qv700Revision_Cache));
    // This layout reports a CTU. Its sides 0 and 1 come before the units, which are counted by
    // drive units rather than all units.
    list->validCTU = 1;
    for (int i = 0; i < 2; ++i) {
        ENCStatus &e = list->ctu.enc[i];
        ENCRevision &r = e.enc_rev;
        put(r, kMain, r.rev_main, [&](char *t) { page.getEncMainRevision_CTU(i, t); });
        put(r, kBoot, r.rev_boot, [&](char *t) { page.getEncBootRevision_CTU(i, t); });
        put(r, kECtl, r.rev_ectl, [&](char *t) { page.getEncECtlRevision_CTU(i, t); });
        e.status = page.getEncStatus_CTU(i);
    }
    readUnits(page, unit != nullptr ? unit->getMaxDriveUnitCount() : 0, true);
    readTimes(page);
    return 0;
}

int EncStatusListConverterQV600H::structToParam(ParamPG **) {
    return refuseWrite();
}

// ---------------------------------------------------------------------------
// QV700 (base, S and XS)

void EncStatusListConverterQV700::getDownloadRevision(const ModeParam3E51 &page) {
    ENCMicroRevision &d = list->download_rev;
    // The base and extended main revisions come from the same qv700 cache field. The older-style
    // cache fields go to ext_rev_plus[0].
    put(d.bas_rev, kMain, d.bas_rev.rev_main, GET(getEncMain_qv700Revision_Cache));
    put(d.bas_rev, kRtr, d.bas_rev.rev_rtr, GET(getBase_EncRtr_qv700Revision_Cache));
    put(d.bas_rev, kSes, d.bas_rev.rev_ses, GET(getBase_EncSes_qv700Revision_Cache));
    put(d.ext_rev, kMain, d.ext_rev.rev_main, GET(getEncMain_qv700Revision_Cache));
    put(d.ext_rev, kRtr, d.ext_rev.rev_rtr, GET(getEncRtr_qv700Revision_Cache));
    put(d.ext_rev, kSes, d.ext_rev.rev_ses, GET(getEncSes_qv700Revision_Cache));
    ENCRevision &plus = d.ext_rev_plus[0];
    put(plus, kMain, plus.rev_main, GET(getEncMainRevision_Cache));
    put(plus, kBoot, plus.rev_boot, GET(getEncBootRevision_Cache));
    put(plus, kRtr, plus.rev_rtr, GET(getEncRtrRevision_Cache));
    put(plus, kSes, plus.rev_ses, GET(getEncSesRevision_Cache));
}

void EncStatusListConverterQV700::getEncRevision(const ModeParam3E51 &page) {
    // No fallback here: an empty main revision stays empty.
    readUnits(page, unit != nullptr ? unit->getMaxUnitCount() : 0, false);
}

void EncStatusListConverterQV700::getStartReplaceTime(const ModeParam3E51 &page) {
    readTimes(page);
}

int EncStatusListConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E51 *p = pageAs<ModeParam3E51>(pages, 0);
    if (p == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(list, 0, sizeof *list);
    getDownloadRevision(*p);
    // Kept at 0, since this layout has no CTU block.
    list->validCTU = 0;
    getEncRevision(*p);
    getStartReplaceTime(*p);
    return 0;
}

int EncStatusListConverterQV700::structToParam(ParamPG **) {
    return refuseWrite();
}

// ---------------------------------------------------------------------------
// QV700H

void EncStatusListConverterQV700H::getDownloadRevision(const ModeParam3E51 &page) {
    // The QV700 base revision is built and then wiped, so its router and SES fields and bits do
    // not survive. Only the KUB main revision remains.
    EncStatusListConverterQV700::getDownloadRevision(page);
    // The base revision is the KUB main revision alone.
    ENCRevision &b = list->download_rev.bas_rev;
    std::memset(&b, 0, sizeof b);
    put(b, kMain, b.rev_main, GET(getEncMainRevision_CacheKUB));
}

void EncStatusListConverterQV700H::getEncRevision(const ModeParam3E51 &page) {
    // Only the CTU main and ECtl revisions are read here, and unlike QV600H there is no boot
    // revision.
    list->validCTU = 1;
    for (int i = 0; i < 2; ++i) {
        ENCStatus &e = list->ctu.enc[i];
        ENCRevision &r = e.enc_rev;
        put(r, kMain, r.rev_main, [&](char *t) { page.getEncMainRevision_CTU(i, t); });
        put(r, kECtl, r.rev_ectl, [&](char *t) { page.getEncECtlRevision_CTU(i, t); });
        e.status = page.getEncStatus_CTU(i);
    }
    readUnits(page, unit != nullptr ? unit->getMaxDriveUnitCount() : 0, false);
}

int EncStatusListConverterQV700H::paramToStruct(ParamPG **pages) {
    ModeParam3E51 *p = pageAs<ModeParam3E51>(pages, 0);
    if (p == nullptr || list == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(list, 0, sizeof *list);
    // These helpers are not virtual, so this override of paramToStruct is what makes the QV700H
    // versions run in place of the QV700 ones.
    getDownloadRevision(*p);
    getEncRevision(*p);
    getStartReplaceTime(*p);
    return 0;
}

#undef GET

// ---------------------------------------------------------------------------
// Download option

EncDownloadOptionConverter *EncDownloadOptionConverter::create(Unit *unit,
                                                               ENCDownloadOption *option) {
    // Every unit, whatever its model, gets the same class; the unit only comes into play through
    // setUnit.
    EncDownloadOptionConverter *c = new (std::nothrow) EncDownloadOptionConverterQV600(option);
    null_check(c);
    c->setUnit(unit);
    return c;
}

int EncDownloadOptionConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E57 *page = pageAs<ModeParam3E57>(pages, 0);
    if (page == nullptr || option == nullptr)
        return QV_ERR_INTERNAL;
    // The whole record is cleared, so any bytes beside the mode read as zero.
    std::memset(option, 0, sizeof *option);
    option->auto_download_mode = page->getAutoDownloadMode();
    return 0;
}

int EncDownloadOptionConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E57 *page = pageAs<ModeParam3E57>(pages, 0);
    if (page == nullptr || option == nullptr)
        return QV_ERR_INTERNAL;
    // The setter's result is returned unchanged.
    return page->setAutoDownloadMode(option->auto_download_mode);
}

// These sizes and offsets pin the records' layout, so a change to the structs fails the build
// instead of shifting fields under callers.
static_assert(sizeof(ENCReplaceTime) == 24, "ENCReplaceTime is 24 bytes");
static_assert(sizeof(ENCStatus) == 36, "ENCStatus is 36 bytes");
static_assert(sizeof(ENCUnitStatus) == 72, "ENCUnitStatus is 72 bytes");
static_assert(sizeof(ENCCTUStatus) == 72, "ENCCTUStatus is 72 bytes");
static_assert(offsetof(ENCStatusList, exec_status) == 96, "exec_status at 96");
static_assert(offsetof(ENCStatusList, validCTU) == 156, "validCTU at 156");
static_assert(offsetof(ENCStatusList, ctu) == 160, "ctu at 160");
static_assert(offsetof(ENCStatusList, unit) == 232, "unit at 232");
static_assert(sizeof(ENCStatusList) == 2392, "ENCStatusList is 2,392 bytes");
static_assert(sizeof(ENCDownloadOption) == 4, "ENCDownloadOption is 4 bytes");
