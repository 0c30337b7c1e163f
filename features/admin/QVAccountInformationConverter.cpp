/*
 * Builds and fills the request of the account-change page. Each factory makes the QV700 converter
 * through create, binds it to the unit and keeps the caller's record in the one pointer its mode
 * reads: account for create and change, deleted for delete, own for the own password.
 * structToParam takes the page as it was read and writes that mode's fields through the page
 * setters, stopping at the first setter that fails. Passwords reach the page only as scrambled
 * blocks in stack buffers that are wiped when the call returns, and paramToStruct refuses every
 * call with QV_ERR_INTERNAL.
 */
#include "features/admin/QVAccountInformationConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3EB6.h"

namespace {

// Change-mode byte values the page takes; the own-password change also goes as kPageChange.
constexpr int kPageCreate = 1;
constexpr int kPageChange = 2;
constexpr int kPageDelete = 3;
// Password-change flag of the own-password change, and the flag of a change
// that sends the password.
constexpr int kOwnPasswordFlag = 2;
constexpr int kSendPassword = 1;

constexpr std::size_t kBlockBuffer = 260;
// The buffer must hold all 258 bytes the scramble clears, so 260 leaves two spare bytes.
static_assert(kBlockBuffer >= kAccountPasswordClear, "the scramble clears 258 bytes");
static_assert(ModeParam3EB6::kPasswordBlockSize == static_cast<int>(kAccountPasswordBytes),
              "the page carries the whole block");

// A scrambled password, wiped however the scope is left.
struct PasswordBlock {
    unsigned char bytes[kBlockBuffer] = {};
    // Scrambles at construction, so a block only ever holds the scrambled form, and the
    // destructor's wipe covers every way out of structToParam, including an early return from
    // firstFailure.
    explicit PasswordBlock(const char *clear) { cryptAccountPassword(clear, bytes); }
    PasswordBlock(const PasswordBlock &) = delete;
    PasswordBlock &operator=(const PasswordBlock &) = delete;
    ~PasswordBlock() { wipeSecret(bytes, sizeof bytes); }
};

// Characters of a password field (never read past its 257 bytes; the checks
// have refused anything longer than 256).
int passwordLength(const char *clear) {
    return static_cast<int>(strnlen(clear, QV_ACCOUNT_PASSWD_SIZE));
}

template <typename... Steps>
int firstFailure(Steps &&...steps) {
    int rc = 0;
    ((rc == 0 ? (rc = steps(), 0) : 0), ...);
    return rc;
}

}  // namespace

QVAccountInformationConverter *QVAccountInformationConverter::create(Unit *unit, int mode) {
    QVAccountInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QVAccountInformationConverterQV700(mode);
    }
    // With no QV700 unit conv stays null, and null_check ends the call before setUnit can use it.
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

QVAccountInformationConverter *QVAccountInformationConverter::createAccountCreate(
    Unit *unit, QVAccountBaseInfo *info) {
    QVAccountInformationConverter *conv = create(unit, kModeCreate);
    conv->account = info;
    return conv;
}

QVAccountInformationConverter *QVAccountInformationConverter::createAccountChange(
    Unit *unit, QVAccountBaseInfo *info) {
    QVAccountInformationConverter *conv = create(unit, kModeChange);
    conv->account = info;
    return conv;
}

QVAccountInformationConverter *QVAccountInformationConverter::createAccountDelete(
    Unit *unit, QVAccountDelete *info) {
    QVAccountInformationConverter *conv = create(unit, kModeDelete);
    conv->deleted = info;
    return conv;
}

QVAccountInformationConverter *QVAccountInformationConverter::createAccountPassword(
    Unit *unit, OwnUserPassword *info) {
    QVAccountInformationConverter *conv = create(unit, kModePassword);
    conv->own = info;
    return conv;
}

int QVAccountInformationConverterQV700::paramToStruct(ParamPG **) {
    return QV_ERR_INTERNAL;
}

int QVAccountInformationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3EB6 *page = pageAs<ModeParam3EB6>(pages, 0);
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    switch (mode) {
        case kModeCreate: {
            if (account == nullptr) {
                return QV_ERR_INTERNAL;
            }
            PasswordBlock block(account->passwd);
            return firstFailure(
                [&] { return page->setChangeMode(kPageCreate); },
                [&] { return page->setAccountEnable(account->account_enable); },
                [&] { return page->setUserID(account->user_id); },
                [&] { return page->setNewPassword(block.bytes); },
                [&] { return page->setNewPasswordLen(passwordLength(account->passwd)); },
                [&] { return page->setAccountRole(account->role); });
        }
        case kModeChange: {
            if (account == nullptr) {
                return QV_ERR_INTERNAL;
            }
            // Only set_passwd 1 sends a password. With any other value the block is made from an
            // empty string and both password steps return 0 without calling a setter, so the page
            // keeps the password bytes it was read with, while the flag still carries set_passwd.
            const bool send = account->set_passwd == kSendPassword;
            PasswordBlock block(send ? account->passwd : "");
            return firstFailure(
                [&] { return page->setChangeMode(kPageChange); },
                [&] { return page->setPasswdChangeValid(account->set_passwd); },
                [&] { return page->setAccountEnable(account->account_enable); },
                [&] { return page->setUserID(account->user_id); },
                [&] { return send ? page->setNewPassword(block.bytes) : 0; },
                [&] { return send ? page->setNewPasswordLen(passwordLength(account->passwd)) : 0; },
                [&] { return page->setAccountRole(account->role); });
        }
        case kModeDelete:
            if (deleted == nullptr) {
                return QV_ERR_INTERNAL;
            }
            return firstFailure([&] { return page->setChangeMode(kPageDelete); },
                                [&] { return page->setUserID(deleted->user_id); });
        case kModePassword: {
            if (own == nullptr) {
                return QV_ERR_INTERNAL;
            }
            // Both blocks live to the end of the case, so the lambdas' references stay valid while
            // firstFailure runs, and both are wiped after it returns.
            PasswordBlock oldBlock(own->old_passwd);
            PasswordBlock newBlock(own->new_passwd);
            return firstFailure(
                [&] { return page->setChangeMode(kPageChange); },
                [&] { return page->setPasswdChangeValid(kOwnPasswordFlag); },
                [&] { return page->setUserID(own->user_id); },
                [&] { return page->setOldPassword(oldBlock.bytes); },
                [&] { return page->setNewPassword(newBlock.bytes); },
                [&] { return page->setNewPasswordLen(passwordLength(own->new_passwd)); });
        }
        default:
            // An unknown mode is reported through apiFail with its value.
            return apiFail(QV_ERR_INTERNAL,
                           "QVAccountInformationConverterQV700::structToParam : mode = %d", mode);
    }
}
