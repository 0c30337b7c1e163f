// QV_SetLogicalUnit64, QV_SetRG20 and QV_SetCouplingLU: whole tables of
// older arrays written in one exchange.
#include "features/volumes/BulkSetters.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Bytes.h"
#include "core/param/ModeParam.h"
#include "core/param/PageField.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitChecks.h"
#include "core/unit/UnitManager.h"
#include "features/volumes/RaidGroupConverter.h"
#include "pages/ModeParam3A.h"
#include "setup/ApiFrame.h"

namespace {

constexpr int kVendorPage = 0x3E;
constexpr int kLuListSubpage = 0x16;
constexpr int kPairSubpage = 0x06;

// The LU table as written: a 16-byte header and 64 entries of 128 bytes
// (8,224 bytes); body bytes 0-3 page code, page length (the bytes after
// it) and subpage.
constexpr int kHeader = 16;
constexpr int kLuListBody = 16 + QV_BULK_LU_COUNT * 128;
constexpr int kLuListLength = kLuListBody - 3;

// The fields the LU-table writer sets, at body offsets.
namespace lulist {
constexpr PageField kPageCode = u8(0);
constexpr PageField kPageLength = u16(1);
constexpr PageField kSubpage = u8(3);
constexpr PageField kLuCount = u8(8);
constexpr PageField kLuNumber = u8(16).by(128);
constexpr PageField kControllers = u8(17).by(128);  // current x 16 + default
constexpr PageField kCondition = u8(18).by(128);
constexpr PageField kRaidGroup = u8(19).by(128);
constexpr PageField kRaidLevel = u8(20).by(128);  // as given: no 0-to-128 change
constexpr PageField kValid = u8(21).by(128);
constexpr PageField kGroupLastLu = u8(22).by(128);
constexpr PageField kCapacity = u32(24).by(128);
constexpr PageField kStaging = u16(28).by(128);
}  // namespace lulist

// The pair table of page 3E/06 on arrays that keep it there.
namespace pairs {
constexpr PageField kState = u8(8).by(16);
constexpr PageField kAttribute = u8(9).by(16);  // 0 primary, 1 secondary
constexpr PageField kPartner = u8(10).by(16);
}  // namespace pairs

constexpr int kPrimary = 0;
constexpr int kSecondary = 1;

// A page read or built for one bulk write; deleted with the object.
using PagePtr = std::unique_ptr<ModeParam>;

// The unit's revision text of the current controller, for the page factory.
void revisionOf(const Unit &unit, char (&out)[Unit::kMicroLen + 1]) {
    std::memset(out, 0, sizeof out);
    std::strncpy(out, unit.getMicro(-1), Unit::kMicroLen);
}

// Every write a whole-field write inside the page; -1 when one was not.
int writeAll(Bytes &body, std::initializer_list<std::pair<const PageField *, int>> fields,
             int index) {
    int rc = 0;
    for (const auto &f : fields) {
        if (writeField(body, *f.first, f.second, index) != 0)
            rc = -1;
    }
    return rc;
}

bool inRange(int v, int last) { return v >= 0 && v <= last; }

// Whether every LU of the table fits its page bytes: the controllers one
// nibble each (current x 16 + default), the byte fields 0-255, the staging
// size 0-65,535 (the capacity, an int, always fits its 32 bits). A value a
// field cannot hold is refused rather than cut to its low bits.
bool luListFits(const LogicalUnit *list) {
    for (int i = 0; i < QV_BULK_LU_COUNT; ++i) {
        const LogicalUnit &lu = list[i];
        if (!inRange(lu.luNumber, 255) || !inRange(lu.currentCTL, 15) ||
            !inRange(lu.defaultCTL, 15) || !inRange(lu.status, 255) ||
            !inRange(lu.rgNumber, 255) || !inRange(lu.raid_level, 255) ||
            !inRange(lu.lu_valid, 255) || !inRange(lu.rg_last_lu, 255) ||
            !inRange(lu.staging, 65535))
            return false;
    }
    return true;
}

// The LU table of 64 LUs as a page object of the unit's model.
PagePtr buildLuList(Unit &unit, const LogicalUnit *list) {
    std::unique_ptr<Bytes> raw(Bytes::createBytes(kHeader + kLuListBody));
    Bytes body(raw->getBytes() + kHeader, kLuListBody, false);
    writeField(body, lulist::kPageCode, kVendorPage);
    writeField(body, lulist::kPageLength, kLuListLength);
    writeField(body, lulist::kSubpage, kLuListSubpage);

    char revision[Unit::kMicroLen + 1];
    revisionOf(unit, revision);
    PagePtr page(ModeParam::getModeParam2(raw.get(), revision, &unit));
    if (!page)
        return nullptr;
    raw.release();  // the page owns the data now

    Bytes &b = *page->getBody();
    writeField(b, lulist::kLuCount, QV_BULK_LU_COUNT);
    for (int i = 0; i < QV_BULK_LU_COUNT; ++i) {
        const LogicalUnit &lu = list[i];
        writeAll(b,
                 {{&lulist::kLuNumber, lu.luNumber},
                  {&lulist::kControllers, lu.currentCTL * 16 + lu.defaultCTL},
                  {&lulist::kCondition, lu.status},
                  {&lulist::kRaidGroup, lu.rgNumber},
                  {&lulist::kRaidLevel, lu.raid_level},
                  {&lulist::kValid, lu.lu_valid},
                  {&lulist::kGroupLastLu, lu.rg_last_lu},
                  {&lulist::kCapacity, lu.capacity},
                  {&lulist::kStaging, lu.staging}},
                 i);
    }
    return page;
}

// The unit of a table write: the table given, the unit registered, an
// RE500 or older model; none with *rc 258, 4 or 279.
std::unique_ptr<Unit> olderUnit(const char *name, const void *table, int *rc) {
    *rc = QV_ERR_INVALID_PARAMETER;
    if (table == nullptr)
        return nullptr;
    int found = 0;
    std::unique_ptr<Unit> unit(getUnit(name, &found));
    *rc = QV_ERR_NOT_REGISTERED;
    if (!unit)
        return nullptr;
    *rc = QV_ERR_UNSUPPORTED_DEVICE;
    if (unit->getQVType() > QV_TYPE_RE500)
        return nullptr;
    *rc = 0;
    return unit;
}

}  // namespace

// ---------------------------------------------------------------------------
// The LU table

int setLogicalUnit64(const char *name, const LogicalUnit *list) {
    if (list != nullptr && !luListFits(list))
        return QV_ERR_INVALID_PARAMETER;
    int rc = 0;
    std::unique_ptr<Unit> unit = olderUnit(name, list, &rc);
    if (!unit)
        return rc;
    PagePtr page = buildLuList(*unit, list);
    if (!page)
        return QV_ERR_INTERNAL;
    return unit->getSVPUtil()->modeSelect(page.get(), 0);
}

// ---------------------------------------------------------------------------
// The RAID-group table

int setRG20(const char *name, RaidGroup *list) {
    int rc = 0;
    std::unique_ptr<Unit> unit = olderUnit(name, list, &rc);
    if (!unit)
        return rc;
    SVPUtil *svp = unit->getSVPUtil();
    PagePtr page(svp->modeSense(0x3A, 0, &rc));
    if (rc != 0)
        return rc;
    auto *table = dynamic_cast<ModeParam3A *>(page.get());
    if (table == nullptr)
        return QV_ERR_INTERNAL;

    // The groups the add converter accepts on this array: record i defines
    // entry i, so records past the table could never succeed.
    const int groups = unit->getDeviceType() == QV_DEVICE_H ? 6 : table->getRaidNum();
    const int n =
        boundedCount(groups < table->getRaidNum() ? groups : table->getRaidNum(), QV_RG_MAX);
    for (int i = 0; i < n; ++i) {
        RaidGroupConverter conv(&list[i], QV_RG_MODE_ADD);
        conv.setUnit(unit.get());
        table->setWidth(i, 0);
        rc = conv.structToParam(table);
        if (rc != 0)
            return rc;
    }
    return svp->modeSelect(page.get(), 0);
}

// ---------------------------------------------------------------------------
// One copy pair

int setCouplingLU(const char *name, const CouplingLU *pair) {
    if (pair == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // Resolved through the registry alone: the VU350 is the one model whose
    // page 3E/06 holds the pair table, and the API's unit resolution refuses
    // it together with the ZI400.
    int rc = 0;
    std::unique_ptr<Unit> unit(UnitManager::getUnit(name, &rc));
    if (!unit)
        return rc != 0 ? rc : QV_ERR_INTERNAL;
    // From the ZI400 on the page carries the SNMP settings, which a pair
    // write would destroy.
    if (unit->getQVType() != QV_TYPE_VU350)
        return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : QV Type = %d",
                       unit->getQVType());
    const int p = pair->primary_lu;
    const int s = pair->second_lu;
    rc = checkLUN(unit.get(), p);
    if (rc == 0)
        rc = checkLUN(unit.get(), s);
    if (rc != 0)
        return rc;

    SVPUtil *svp = unit->getSVPUtil();
    PagePtr page(svp->modeSense(kVendorPage, 0, 1, kPairSubpage, &rc, nullptr));
    if (rc != 0)
        return rc;
    if (!page)
        return QV_ERR_INTERNAL;
    Bytes &body = *page->getBody();
    const int secondState = pair->primary_stat != 0 ? pair->second_stat : 0;
    rc = writeAll(body,
                  {{&pairs::kState, pair->primary_stat},
                   {&pairs::kAttribute, kPrimary},
                   {&pairs::kPartner, s}},
                  p);
    rc |= writeAll(
        body,
        {{&pairs::kState, secondState}, {&pairs::kAttribute, kSecondary}, {&pairs::kPartner, p}},
        s);
    // An entry the array's page does not hold: nothing is written.
    if (rc != 0)
        return apiFail(QV_ERR_INTERFACE, "The pair table does not hold LU %d or %d", p, s);
    return svp->modeSelect(page.get(), 0);
}

// ---------------------------------------------------------------------------
// The exported functions (no session block, no controller check)

int QV_SetLogicalUnit64(const char *unit_name, const LogicalUnit *list) {
    return apiCall("QV_SetLogicalUnit64", {apiWord(unit_name), apiWord(list)},
                   [&] { return setLogicalUnit64(unit_name, list); });
}

int QV_SetRG20(const char *unit_name, RaidGroup *list) {
    return apiCall("QV_SetRG20", {apiWord(unit_name), apiWord(list)},
                   [&] { return setRG20(unit_name, list); });
}

int QV_SetCouplingLU(const char *unit_name, const CouplingLU *pair) {
    return apiCall("QV_SetCouplingLU", {apiWord(unit_name), apiWord(pair)},
                   [&] { return setCouplingLU(unit_name, pair); });
}
