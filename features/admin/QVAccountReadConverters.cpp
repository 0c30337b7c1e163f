/*
 * Fills the caller's account records from four read-only pages: the account list, the roles, the
 * logged-in account's own rights and the account options. makeFor builds each QV700 converter only
 * for a QV700 unit and binds it, and each factory keeps the caller's record pointer. Each
 * paramToStruct checks the page and the record, clears the record with memset, then copies fields.
 * Its loops are bounded by the unit's counts and the record's table sizes, so entries past those
 * counts stay zero. structToParam always returns QV_ERR_INTERNAL.
 */
#include "features/admin/QVAccountReadConverters.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3EB5.h"
#include "pages/ModeParam3EB8.h"
#include "pages/ModeParam3EB9.h"
#include "pages/ModeParam3EBA.h"

namespace {

// Multiplier from the session time-out to the keep-alive time.
constexpr int kKeepAliveFactor = 30;
constexpr unsigned int kRoleBits = 32;

// The QV700 class of Conv for a QV700 unit, bound to it.
template <typename Impl>
Impl *makeFor(Unit *unit) {
    Impl *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) Impl();
    }
    // null_check ends the call when no converter was made (no unit, another unit type, or no
    // memory), so setUnit never runs on null.
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

}  // namespace

QVAccountListConverter *QVAccountListConverter::create(Unit *unit, QVAccountInfoList *info) {
    QVAccountListConverterQV700 *conv = makeFor<QVAccountListConverterQV700>(unit);
    conv->info = info;
    return conv;
}

int QVAccountListConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3EBA *page = pageAs<ModeParam3EBA>(pages, 0);
    if (page == nullptr || info == nullptr || getUnit() == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    // The loop walks page slots, not accounts. Invalid slots are skipped and filled is the next
    // free entry, so the entries are packed. Example: with only slots 0 and 3 valid, entries 0 and
    // 1 are filled and regist_account_count is 2. The filled < QV_ACCOUNT_LIST_MAX test stops the
    // copy once the table is full.
    const int slots = boundedCount(getUnit()->getMaxAccountCount(), ModeParam3EBA::kAccounts);
    int filled = 0;
    for (int i = 0; i < slots && filled < QV_ACCOUNT_LIST_MAX; ++i) {
        if (page->getAccountValid(i) != 1) {
            continue;
        }
        QVAccountInfo &entry = info->account_info[filled++];
        QVAccountBaseInfo &base = entry.account_base_info;
        page->getAccountUserID(i, base.user_id);
        base.account_type = page->getAccountType(i);
        base.role = page->getAccountRole(i);
        base.account_enable = page->getAccountEnable(i);
        entry.number_session = page->getAccountAllSession(i);
        entry.modify_session = page->getAccountModifySession(i);
    }
    info->regist_account_count = filled;
    return 0;
}

int QVAccountListConverterQV700::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

QVAccountRoleConverter *QVAccountRoleConverter::create(Unit *unit,
                                                       QVAccountRoleInformation *info) {
    QVAccountRoleConverterQV700 *conv = makeFor<QVAccountRoleConverterQV700>(unit);
    conv->info = info;
    return conv;
}

int QVAccountRoleConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3EB9 *page = pageAs<ModeParam3EB9>(pages, 0);
    if (page == nullptr || info == nullptr || getUnit() == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    info->role_valid_index = page->getRoleValidIndex();
    // role_valid_index is read as a bit mask: bit i set means role i is defined.
    const unsigned int bits = static_cast<unsigned int>(info->role_valid_index);
    const int roles = boundedCount(getUnit()->getMaxAccountRoleCount(), QV_ACCOUNT_ROLE_MAX);
    // The i < 32 bound keeps the shift below the width of the unsigned mask. Names land at their
    // own index and are not packed: a mask of 0x5 fills role_info[0] and role_info[2], and
    // role_info[1] stays empty from the memset.
    for (int i = 0; i < roles && static_cast<unsigned int>(i) < kRoleBits; ++i) {
        if (((bits >> i) & 1u) != 0) {
            // A name beyond the page reads as empty.
            page->getRoleName(i, info->role_info[i].role_name);
        }
    }
    return 0;
}

int QVAccountRoleConverterQV700::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

QVAccountOwnUserConverter *QVAccountOwnUserConverter::create(Unit *unit, OwnUserPermission *info,
                                                             ClosedAccountOption *option) {
    QVAccountOwnUserConverterQV700 *conv = makeFor<QVAccountOwnUserConverterQV700>(unit);
    conv->info = info;
    conv->option = option;
    return conv;
}

int QVAccountOwnUserConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3EB8 *page = pageAs<ModeParam3EB8>(pages, 0);
    if (page == nullptr || info == nullptr || getUnit() == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    const int resources =
        boundedCount(getUnit()->getMaxAccountResourceCount(), QV_ACCOUNT_RESOURCE_MAX);
    // Rights at or past the unit's resource count stay zero from the memset.
    for (int i = 0; i < resources; ++i) {
        info->operation_auth[i] = page->getOperationAuth(i);
    }
    info->role = page->getRole();
    for (int i = 0; i < resources; ++i) {
        info->original_operation_auth[i] = page->getOriginalOperationAuth(i);
    }
    // option is cleared only when given, so session_timeout is its only field with a value.
    if (option != nullptr) {
        std::memset(option, 0, sizeof *option);
        option->session_timeout = static_cast<std::uint32_t>(page->getSessionTimeout());
    }
    return 0;
}

int QVAccountOwnUserConverterQV700::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}

QVAccountOptionConverter *QVAccountOptionConverter::create(Unit *unit, AccountOption *info) {
    QVAccountOptionConverterQV700 *conv = makeFor<QVAccountOptionConverterQV700>(unit);
    conv->info = info;
    return conv;
}

int QVAccountOptionConverter::computeKeepAliveTime(unsigned int session_timeout) {
    // Unsigned arithmetic: a time-out beyond the int range wraps instead of
    // overflowing.
    return static_cast<int>(session_timeout * static_cast<unsigned int>(kKeepAliveFactor));
}

void QVAccountOptionConverter::setAccountOption(AccountOption *info, ClosedAccountOption *option) {
    if (info == nullptr) {
        return;
    }
    std::memset(info, 0, sizeof *info);
    // A null option counts as time-out 0, which gives keep-alive 0.
    const std::uint32_t timeout = option == nullptr ? 0 : option->session_timeout;
    info->option_info.password_min_length = 0;
    info->option_info.session_timeout = static_cast<int>(timeout);
    info->additional_info.keep_alive_time = computeKeepAliveTime(timeout);
}

int QVAccountOptionConverterQV700::paramToStruct(ParamPG **pages) {
    const ModeParam3EB5 *page = pageAs<ModeParam3EB5>(pages, 0);
    // No unit count is read here, so only the page and info are checked.
    if (page == nullptr || info == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    info->option_info.password_min_length = page->getPasswdMinCount();
    info->option_info.session_timeout = page->getSessionTimeout();
    // Example: a session time-out of 10 gives keep_alive_time 300.
    info->additional_info.keep_alive_time =
        computeKeepAliveTime(static_cast<unsigned int>(info->option_info.session_timeout));
    return 0;
}

int QVAccountOptionConverterQV700::structToParam(ParamPG **) {
    return QV_ERR_INTERNAL;
}
