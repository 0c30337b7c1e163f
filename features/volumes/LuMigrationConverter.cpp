/*
 * Builds and reads the LU migration mode pages 3E for QV700 units. Each factory makes a converter
 * with a fixed mode number, and the API then has it fill a select page through structToParam or
 * read sense pages through paramToStruct. Reads clear the caller's record first and fill it only
 * up to the unit's limits, so every unused entry reads 0. Writes set fields in a fixed order and
 * stop at the first nonzero result. The argument checks run before any converter exists, and they
 * cap counts with the same unit values the converters use.
 */
#include "features/volumes/LuMigrationConverter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ValueUtil.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E96.h"
#include "pages/ModeParam3E97.h"
#include "pages/ModeParam3E98.h"
#include "pages/ModeParam3E9D.h"

namespace {

// These values index kRequestMode. kSplit and kSplitFreeOwner both send page request mode 2; the
// only difference between them is the owner check that structToParam runs for kSplit.
enum Mode { kStart = 0, kCancel = 1, kSplit = 2, kSplitFreeOwner = 3, kChangePace = 4 };
// The page's request mode of each converter mode.
constexpr int kRequestMode[] = {0, 1, 2, 2, 3};
// chkCopyingPace accepts paces 0 to 2. It compares them as unsigned, so a negative pace becomes a
// huge value and is refused.
constexpr int kPaceMax = 2;
// Owner IDs must fit in the low 8 bits. For example, 255 passes and 256 fails in chkOwnerID.
constexpr int kOwnerMask = 0xFF;
// This many bytes of page 3E/9D come before the per-LU state records.
constexpr int kStateBase = 16;
// Each per-LU state record takes two bytes. For example, a 2,064-byte page has (2,064 - 16) / 2 =
// 1,024 records.
constexpr int kStateRecord = 2;
// In checkOwner's table, this marks a P-VOL that has no valid pair slot.
constexpr int kNoSlot = -1;

// The converter of class Conv for a QV700 unit, bound to it.
template <class Conv, class... Args>
Conv *qv700Only(Unit *unit, Args... args) {
    // conv stays null when there is no unit or the unit is another model type.
    Conv *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = new (std::nothrow) Conv(args...);
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// The comparison is made on unsigned values, capping value at cap, which gives the 2,047 ceiling
// of reserveLimit and pairLimit.
int limited(int value, int cap) {
    return static_cast<int>(
        getSmallValue_Unsigned(static_cast<unsigned int>(value), static_cast<unsigned long>(cap)));
}

// With no unit this returns 0, so every loop bounded by it runs zero times.
int unitLUs(Unit *unit) {
    return unit != nullptr ? boundedCount(unit->getMaxLU(), QV_LU_MAX) : 0;
}

// The pairs of a request the record holds.
int requestedPairs(const RequestLuMigration *request) {
    // Caps request_pair_count at QV_MIGRATION_LIST_MAX, so that loops over request->lu never run
    // past the list.
    return boundedCount(request->request_pair_count, QV_MIGRATION_LIST_MAX);
}

}  // namespace

// ---------------------------------------------------------------------------
// Common

int LuMigrationConverterBase::checkDeviceType() const {
    // A missing unit yields -1, which matches no accepted device type, so the result is
    // QV_ERR_INTERNAL.
    const int d = unit != nullptr ? unit->getDeviceType() : -1;
    return d == QV_DEVICE_BASE || d == QV_DEVICE_H || d == QV_DEVICE_S || d == QV_DEVICE_AT_XS
               ? 0
               : QV_ERR_INTERNAL;
}

int LuMigrationConverterBase::reserveLimit() const {
    return unit != nullptr ? limited(unit->getMaxReserveLuCount(), QV_MIGRATION_LIST_MAX) : 0;
}

int LuMigrationConverterBase::pairLimit() const {
    return unit != nullptr ? limited(unit->getMaxMigrationPairCount(), QV_MIGRATION_LIST_MAX) : 0;
}

int LuMigrationConverterBase::luLimit() const {
    return unitLUs(unit);
}

// ---------------------------------------------------------------------------
// Information

LuMigrationInformationConverter *LuMigrationInformationConverter::create(
    Unit *unit, LuMigrationInformation *info) {
    return qv700Only<LuMigrationInformationConverterQV700>(unit, info);
}

// Page 3E/96 supplies the pairs and page 3E/98 the reserve LUs. The reserve LUs are listed in
// ascending LU order because i ascends.
int LuMigrationInformationConverterQV700::paramToStruct(ParamPG **pages) {
    int rc = checkDeviceType();
    if (rc != 0)
        return rc;
    // The page indexes follow getExtCode: index 0 is 3E/96 and index 1 is 3E/98.
    auto *pairs = pageAs<ModeParam3E96>(pages, 0);
    auto *reserve = pageAs<ModeParam3E98>(pages, 1);
    if (pairs == nullptr || reserve == nullptr || info == nullptr)
        return QV_ERR_INTERNAL;
    // The record is zeroed before filling, so unused entries and both counts are 0 even if the
    // code returns early.
    std::memset(info, 0, sizeof *info);

    const int reserves = reserveLimit();
    const int lus = luLimit();
    int n = 0;
    for (int i = 0; i < lus; ++i) {
        if (reserve->getReserveLU(i) != 1)
            continue;
        // On overflow, the entries already filled stay in place, but reserve_lu_count is still 0
        // from the memset.
        if (n >= reserves)
            return apiFail(QV_ERR_PAGE_INCONSISTENT,
                           "Parameter Error : too many count of reserve LU. count = %d", n + 1);
        info->reserve_lu[n].lun = i;
        info->reserve_lu[n].lu_state = reserve->getReserveLUState(i);
        ++n;
    }
    info->reserve_lu_count = n;

    // Only pair slots below the pair limit are scanned. Because k never passes j, pair_lu is never
    // indexed past that limit.
    const int slots = pairLimit();
    int k = 0;
    for (int j = 0; j < slots; ++j) {
        if (pairs->getPairValid(j) != 1)
            continue;
        LuMigrationPairInfo &p = info->pair_lu[k++];
        p.pvol_lun = pairs->getPvolLUN(j);
        p.pvol_rg_num = pairs->getPvolRgNum(j);
        p.svol_lun = pairs->getSvolLUN(j);
        p.svol_rg_num = pairs->getSvolRgNum(j);
        p.copying_pace = pairs->getCopyingPace(j);
        p.owner_id = pairs->getOwnerID(j);
        p.migration_state = pairs->getLuMigrationStatus(j);
        // The percent is kept only in migration state 1 and the error factor only in state 3. In
        // any other state, both are stored as 0.
        p.percent = p.migration_state == 1 ? pairs->getPercent(j) : 0;
        p.migration_error = p.migration_state == 3 ? pairs->getErrorFactor(j) : 0;
    }
    info->pair_lu_count = k;
    // A stable sort keeps slot order among pairs that share a P-VOL. For example, slots with
    // P-VOLs 7a, 3, 7b come out as 3, 7a, 7b.
    if (k > 1) {
        std::stable_sort(info->pair_lu, info->pair_lu + k,
                         [](const LuMigrationPairInfo &a, const LuMigrationPairInfo &b) {
                             return a.pvol_lun < b.pvol_lun;
                         });
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Reserve LUs

LuMigrationReserveLUConverter *LuMigrationReserveLUConverter::createAddLU(
    Unit *unit, const LuMigrationReserveLU *reserve) {
    // The last argument becomes mode, which is 0 to add here and 1 to delete in createDelLU.
    // structToParam passes it to setReserveLUMode.
    return qv700Only<LuMigrationReserveLUConverterQV700>(unit, reserve, 0);
}

LuMigrationReserveLUConverter *LuMigrationReserveLUConverter::createDelLU(
    Unit *unit, const LuMigrationReserveLU *reserve) {
    return qv700Only<LuMigrationReserveLUConverterQV700>(unit, reserve, 1);
}

int LuMigrationReserveLUConverterQV700::structToParam(ParamPG **pages) {
    int rc = checkDeviceType();
    if (rc != 0)
        return rc;
    auto *page = pageAs<ModeParam3E98>(pages, 0);
    if (page == nullptr || reserve == nullptr)
        return QV_ERR_INTERNAL;
    const int lus = luLimit();
    // The bitmap is cleared over the unit's LUs before any bits are set, so every unselected LU is
    // sent as 0. Only bytes equal to 1 then set a bit.
    rc = page->clearReserveBitmapLUArea(lus);
    if (rc == 0)
        rc = page->setReserveLUMode(mode);
    for (int i = 0; rc == 0 && i < lus; ++i) {
        if (reserve->reserve_lu[i] == 1)
            rc = page->setReserveLU(i, 1);
    }
    return rc;
}

// ---------------------------------------------------------------------------
// Requests

LuMigrationRequestConverter *LuMigrationRequestConverter::createStart(
    Unit *unit, const RequestLuMigration *req) {
    return qv700Only<LuMigrationRequestConverterQV700>(unit, req, static_cast<int>(kStart));
}

LuMigrationRequestConverter *LuMigrationRequestConverter::createCancel(
    Unit *unit, const RequestLuMigration *req) {
    return qv700Only<LuMigrationRequestConverterQV700>(unit, req, static_cast<int>(kCancel));
}

LuMigrationRequestConverter *LuMigrationRequestConverter::createSplit(
    Unit *unit, const RequestLuMigration *req) {
    return qv700Only<LuMigrationRequestConverterQV700>(unit, req, static_cast<int>(kSplit));
}

LuMigrationRequestConverter *LuMigrationRequestConverter::createSplitFreeOwner(
    Unit *unit, const RequestLuMigration *req) {
    return qv700Only<LuMigrationRequestConverterQV700>(unit, req,
                                                       static_cast<int>(kSplitFreeOwner));
}

LuMigrationRequestConverter *LuMigrationRequestConverter::createChangeCopyPace(
    Unit *unit, const RequestLuMigration *req) {
    return qv700Only<LuMigrationRequestConverterQV700>(unit, req, static_cast<int>(kChangePace));
}

// First maps each valid pair's P-VOL to its slot in 3E/96 (page index 1); when two valid slots
// share a P-VOL, the later slot wins. It then compares the owner of each requested pair with
// request->owner_id. A requested P-VOL that is out of range or has no valid pair is skipped here,
// not refused.
int LuMigrationRequestConverterQV700::checkOwner(ParamPG **pages) const {
    int rc = checkDeviceType();
    if (rc != 0)
        return rc;
    auto *pairs = pageAs<ModeParam3E96>(pages, 1);
    if (pairs == nullptr)
        return QV_ERR_INTERNAL;
    // The pair slot of each P-VOL LU number 0-4,095; P-VOLs beyond have none.
    std::vector<int> slotOf(QV_LU_MAX, kNoSlot);
    const int slots = pairLimit();
    for (int j = 0; j < slots; ++j) {
        if (pairs->getPairValid(j) != 1)
            continue;
        const int pvol = pairs->getPvolLUN(j);
        if (pvol >= 0 && pvol < QV_LU_MAX)
            slotOf[static_cast<std::size_t>(pvol)] = j;
    }
    const int n = requestedPairs(request);
    for (int k = 0; k < n; ++k) {
        const LuMigrationRequestPairInfo &r = request->lu[k];
        if (r.pvol_lun < 0 || r.pvol_lun >= QV_LU_MAX)
            continue;
        const int slot = slotOf[static_cast<std::size_t>(r.pvol_lun)];
        if (slot == kNoSlot)
            continue;
        const int owner = pairs->getOwnerID(slot);
        if (owner != request->owner_id)
            return apiFail(
                QV_ERR_OWNER_DIFFERS,
                "OwnerID is different.(lu[%d]): P-VOL = %u, S-VOL = %u, Request "
                "OwnerID = %u, Pair OwnerID = %u",
                k, static_cast<unsigned int>(r.pvol_lun), static_cast<unsigned int>(r.svol_lun),
                static_cast<unsigned int>(request->owner_id), static_cast<unsigned int>(owner));
    }
    return 0;
}

int LuMigrationRequestConverterQV700::structToParam(ParamPG **pages) {
    // The mode is checked before it indexes kRequestMode, which has five entries.
    if (mode < kStart || mode > kChangePace)
        return apiFail(QV_ERR_INTERNAL,
                       "LuMigrationRequestConverterQV700::structToParam : mode = %d", mode);
    auto *page = pageAs<ModeParam3E97>(pages, 0);
    if (page == nullptr || request == nullptr)
        return QV_ERR_INTERNAL;
    // Only kSplit reads the owners. kSplitFreeOwner writes the same request mode 2 without this
    // check.
    int rc = mode == kSplit ? checkOwner(pages) : 0;
    if (rc == 0)
        rc = page->setRequestMode(kRequestMode[mode]);
    if (rc == 0)
        rc = page->setOwnerID(request->owner_id);
    // The copying pace is written only for start and for change of pace. Cancel and both splits
    // never call setCopyingPace.
    const bool pace = mode == kStart || mode == kChangePace;
    const int n = requestedPairs(request);
    // The setters take no pair index. On QV700, chkRequestCount lets exactly one pair through, so
    // this loop writes one pair there.
    for (int j = 0; rc == 0 && j < n; ++j) {
        const LuMigrationRequestPairInfo &r = request->lu[j];
        rc = page->setPVOLNum(r.pvol_lun);
        if (rc == 0)
            rc = page->setSVOLNum(r.svol_lun);
        if (rc == 0 && pace)
            rc = page->setCopyingPace(r.copying_pace);
    }
    return rc;
}

// ---------------------------------------------------------------------------
// State

LuMigrationStateConverter *LuMigrationStateConverter::create(Unit *unit, LuMigrationState *state) {
    return qv700Only<LuMigrationStateConverterQV700>(unit, state);
}

// Fills state->lun for LUs 0 up to n, where n is the smaller of the unit's LU count and the number
// of 2-byte records that follow the 16-byte header.
int LuMigrationStateConverterQV700::paramToStruct(ParamPG **pages) {
    int rc = checkDeviceType();
    if (rc != 0)
        return rc;
    auto *page = pageAs<ModeParam3E9D>(pages, 0);
    if (page == nullptr || state == nullptr)
        return QV_ERR_INTERNAL;
    std::memset(state, 0, sizeof *state);
    // The body size uses the smaller of the page's size and its field length. For example,
    // min(2,064, 2,064) - 16 = 2,048 bytes.
    const int body = std::min(page->getSize(), page->fieldBytes().getLength()) - kStateBase;
    // Continuing the example, a 4,096-LU unit with that page reads only LUs 0 to 1,023; the rest
    // stay 0. A body of zero or less reads none.
    const int n = boundedCount(luLimit(), body <= 0 ? 0 : body / kStateRecord);
    for (int i = 0; i < n; ++i)
        state->lun[i] = page->getLUState(i);
    return 0;
}

// ---------------------------------------------------------------------------
// Argument checks

int CheckArgument_LuMigration_SelectLU(Unit *unit, const LuMigrationReserveLU *reserve) {
    // Only the first unitLUs bytes are checked. count adds up the 1s.
    if (unit == nullptr || reserve == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int lus = unitLUs(unit);
    int count = 0;
    for (int i = 0; i < lus; ++i) {
        const int v = reserve->reserve_lu[i];
        if (v != 0 && v != 1)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : reserve_lu[%d] = %d", i, v);
        count += v;
    }
    // This uses the same capped limit that reserveLimit applies when reading, so an accepted
    // selection never exceeds what the information read will list.
    if (count > limited(unit->getMaxReserveLuCount(), QV_MIGRATION_LIST_MAX))
        return apiFail(QV_ERR_INVALID_PARAMETER, "Parameter Error : too many ReserveLU. count = %d",
                       count);
    return 0;
}

int chkRequestCount(Unit *unit, const RequestLuMigration *request) {
    if (unit == nullptr || request == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Only QV700 units must have exactly one pair; other model types pass this check unchanged.
    if (unit->getQVType() == QV_TYPE_QV700 && request->request_pair_count != 1)
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : request pair count = %u",
                       static_cast<unsigned int>(request->request_pair_count));
    return 0;
}

int chkOwnerID(const RequestLuMigration *request) {
    if (request == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const unsigned int owner = static_cast<unsigned int>(request->owner_id);
    // Any bit above the low eight refuses the owner ID.
    if ((owner & ~static_cast<unsigned int>(kOwnerMask)) != 0)
        return apiFail(QV_ERR_INVALID_PARAMETER,
                       "Invalid Parameter : more than 2 byte. owner id = %u", owner);
    return 0;
}

int chkLUN(Unit *unit, const RequestLuMigration *request) {
    if (unit == nullptr || request == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Both sides are compared as unsigned, so a negative LUN becomes huge and fails. If getMaxLU
    // is 0, every pair fails.
    const unsigned int max = static_cast<unsigned int>(unit->getMaxLU());
    const int n = requestedPairs(request);
    for (int j = 0; j < n; ++j) {
        const unsigned int pvol = static_cast<unsigned int>(request->lu[j].pvol_lun);
        const unsigned int svol = static_cast<unsigned int>(request->lu[j].svol_lun);
        if (pvol >= max)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lu[%d].pvol_lun = %u", j,
                           pvol);
        if (svol >= max)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lu[%d].svol_lun = %u", j,
                           svol);
        // A pair that names the same LU as both P-VOL and S-VOL is refused, even when both are in
        // range.
        if (pvol == svol)
            return apiFail(QV_ERR_INVALID_PARAMETER,
                           "Invalid Parameter : S-VOL is the same as P-VOL. lu[%d].svol_lun = %u",
                           j, svol);
    }
    return 0;
}

int chkCopyingPace(Unit *unit, const RequestLuMigration *request) {
    if (unit == nullptr || request == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    const int n = requestedPairs(request);
    for (int j = 0; j < n; ++j) {
        const unsigned int pace = static_cast<unsigned int>(request->lu[j].copying_pace);
        if (pace > kPaceMax)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : lu[%d].copying_pace = %u",
                           j, pace);
    }
    return 0;
}

// This runs the request checks first and the pace check only after they pass, so a bad count,
// owner or LUN is reported before a bad pace.
int CheckArgument_StartMigration(Unit *unit, const RequestLuMigration *request) {
    int rc = CheckArgument_Request(unit, request);
    if (rc == 0)
        rc = chkCopyingPace(unit, request);
    return rc;
}

// The checks run in the order count, owner, LUNs. Each later check runs only when all earlier ones
// returned 0.
int CheckArgument_Request(Unit *unit, const RequestLuMigration *request) {
    int rc = chkRequestCount(unit, request);
    if (rc == 0)
        rc = chkOwnerID(request);
    if (rc == 0)
        rc = chkLUN(unit, request);
    return rc;
}
