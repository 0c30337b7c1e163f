/*
 * Converts page 3E/74 to and from the NAS LU records for QV700 units. createGet and createSet
 * build the same QV700 converter through one factory. createGet binds it to the two output
 * records, and createSet binds it to a host group, an NNC and one input record. paramToStruct
 * fills both records for each present pair. structToParam writes one table of one NNC. Role slots,
 * member pointers and role kinds all come from the shared role table through slotOf, roleApplies
 * and kRoleTable, so the two directions always agree on which slot holds which role.
 */
#include "features/nas/NASLuManageInfoConverter.h"

#include <cstddef>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/nas/NASSystemRoles.h"
#include "pages/ModeParam3E74.h"

// The asserted sizes and offsets fix the public record layout, so a change in nas.h that moves a
// field stops the build instead of changing the layout without notice.
static_assert(sizeof(NASSystemLU) == 40, "NASSystemLU is 40 bytes");
static_assert(offsetof(NASSystemLU, nasCommandDevice2) == 20, "nasCommandDevice2 offset");
static_assert(offsetof(NASSystemLU, volumeBackup2) == 36, "volumeBackup2 offset");
static_assert(sizeof(NASSystemLUSize) == 40, "NASSystemLUSize is 40 bytes");
static_assert(sizeof(NASSystemLUAll) == 204, "NASSystemLUAll is 204 bytes");
static_assert(offsetof(NASSystemLUAll, systemlu) == 4, "systemlu offset");
static_assert(offsetof(NASSystemLUAll, systemlu_minsize) == 164, "systemlu_minsize offset");
static_assert(sizeof(NASUserLU) == 1024, "NASUserLU is 1,024 bytes");
static_assert(sizeof(NASUserLUAll) == 4100, "NASUserLUAll is 4,100 bytes");
static_assert(offsetof(NASUserLUAll, userlu) == 4, "userlu offset");

using namespace nasroles;

namespace {

// Table index given to getHlu and setHlu: 0 picks the system table, 1 the user table.
constexpr int kSystemTable = 0;
constexpr int kUserTable = 1;

// A converter is constructed only when the unit reports QV700; otherwise conv stays null and
// null_check handles it just as it handles a failed nothrow new.
template <class Converter>
NASLuManageInfoConverter *build(Unit *unit) {
    Converter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) Converter();
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

}  // namespace

// hostGroup and nnc keep their defaults of 0, which a reader never consults.
NASLuManageInfoConverter *NASLuManageInfoConverter::createGet(Unit *unit, NASSystemLUAll *systemAll,
                                                              NASUserLUAll *userAll) {
    NASLuManageInfoConverter *conv = build<NASLuManageInfoConverterQV700>(unit);
    conv->systemAll = systemAll;
    conv->userAll = userAll;
    return conv;
}

// structToParam later checks only the record that matches hostGroup, so the other pointer may be
// null.
NASLuManageInfoConverter *NASLuManageInfoConverter::createSet(Unit *unit, unsigned int hostGroup,
                                                              unsigned int nnc,
                                                              const NASSystemLU *systemLU,
                                                              const NASUserLU *userLU) {
    NASLuManageInfoConverter *conv = build<NASLuManageInfoConverterQV700>(unit);
    conv->hostGroup = hostGroup;
    conv->nnc = nnc;
    conv->systemLU = systemLU;
    conv->userLU = userLU;
    return conv;
}

int NASLuManageInfoConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E74 *page = pageAs<ModeParam3E74>(pages, 0);
    if (systemAll == nullptr || userAll == nullptr || unit == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // pairOne records whether pair 1 is present; it picks which pair's slots supply the minimum
    // sizes further down.
    bool pairOne = false;
    for (int n = 0; n < kPairs; ++n) {
        // Indices n + 2 are cleared on every pass, so only indices 0 and 1 can ever be marked
        // valid.
        systemAll->systemlu_valid[n + 2] = 0;
        userAll->userlu_valid[n + 2] = 0;
        // For an absent pair only the flags are cleared; its system and user entries keep whatever
        // the caller had put there.
        if (!pairPresent(unit, n)) {
            systemAll->systemlu_valid[n] = 0;
            userAll->userlu_valid[n] = 0;
            continue;
        }
        pairOne = pairOne || n == 1;
        systemAll->systemlu_valid[n] = 1;
        NASSystemLU &lu = systemAll->systemlu[n];
        // Each role is stored through its member pointer, and a role that does not apply to this
        // pair gets -1 instead of a page value.
        for (int r = 0; r < kRoles; ++r) {
            lu.*kRoleTable[r].lu =
                roleApplies(unit, r, n) ? page->getHlu(n, kSystemTable, slotOf(r, n)) : -1;
        }
        userAll->userlu_valid[n] = 1;
        // All kUserLUs entries are copied, whether or not they are in use.
        for (int h = 0; h < kUserLUs; ++h) {
            userAll->userlu[n].lu[h] = page->getHlu(n, kUserTable, h);
        }
    }
    // The sizes of the pair-1 CTL1 slots when pair 1 is there, else pair 0's;
    // the Z2IDE and dump-work sizes only where some node has that type.
    bool anyZ2IDE = false;
    // The node types of all kNNCs nodes are scanned; a Z2IDE node counts only when unitHasZ2IDE
    // also holds.
    bool anyNAS = false;
    for (int n = 0; n < kNNCs; ++n) {
        anyZ2IDE = anyZ2IDE || unit->getNNCType(n) == kNodeZ2IDE;
        anyNAS = anyNAS || unit->getNNCType(n) == kNodeNAS;
    }
    anyZ2IDE = anyZ2IDE && unitHasZ2IDE(unit);
    // Example: with pairs 0 and 1 present, sizeNNC is 1 and slotOf(r, 1) picks each size slot;
    // with only pair 0, slotOf(r, 0) is used.
    const int sizeNNC = pairOne ? 1 : 0;
    NASSystemLUSize &size = systemAll->systemlu_minsize;
    for (int r = 0; r < kRoles; ++r) {
        const RoleKind kind = kRoleTable[r].kind;
        // Z2IDE-kind sizes are skipped without a Z2IDE node and NAS-kind sizes without a NAS node;
        // skipped size fields keep the caller's values, and every other kind is always read.
        if ((kind == RoleKind::kZ2IDE && !anyZ2IDE) || (kind == RoleKind::kNAS && !anyNAS)) {
            continue;
        }
        size.*kRoleTable[r].size = page->getSystemLUMinSize(slotOf(r, sizeNNC));
    }
    return 0;
}

int NASLuManageInfoConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E74 *page = pageAs<ModeParam3E74>(pages, 0);
    // Only the record for the chosen path must be non-null: systemLU for host group 0, userLU for
    // any other group.
    if (unit == nullptr || (hostGroup == 0 ? systemLU == nullptr : userLU == nullptr)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The host group and NNC bytes go first, and every later step runs only while rc is 0, so the
    // first failing setter ends the write and its code is returned.
    int rc = setterResult(page->setHostGroup(static_cast<int>(hostGroup)));
    if (rc == 0) {
        rc = setterResult(page->setNNC(static_cast<int>(nnc)));
    }
    const int n = static_cast<int>(nnc);
    if (hostGroup == 0) {
        for (int r = 0; r < kRoles && rc == 0; ++r) {
            // Roles that do not apply to this NNC are not written, so their slots keep the page
            // values that were read before.
            if (roleApplies(unit, r, n)) {
                rc = setterResult(
                    page->setHlu(n, kSystemTable, slotOf(r, n), systemLU->*kRoleTable[r].lu));
            }
        }
    } else {
        // Any nonzero host group writes all kUserLUs entries of the user table.
        for (int h = 0; h < kUserLUs && rc == 0; ++h) {
            rc = setterResult(page->setHlu(n, kUserTable, h, userLU->lu[h]));
        }
    }
    return rc;
}
