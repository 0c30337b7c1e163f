/*
 * Validates user and password texts and runs the user-table and login operations of one unit. Each
 * operation but needLogin builds a converter for the password or unit-condition page and passes it
 * to the unit's modeSelect or modeSense with -1, then maps a few array codes to success. login and
 * getLoginUser share getLoginUserInfo: when the array answers that another user holds the login,
 * it fills the caller's 34-byte buffer from the converter's request sense. needLogin reads page
 * 3E/0C itself through the SVP utility on a chosen controller, and its overload tries controller
 * 0, then controller 1.
 */
#include "features/admin/QVPassword.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/param/ParamReqSense.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "features/admin/PasswordConverter.h"
#include "features/common/UnitConditionConverter.h"

namespace {

// Record text fields are measured within 17 bytes, so a field of 17 non-NUL bytes measures 17 and
// fails the length check instead of being over-read.
constexpr std::size_t kFieldBytes = 17;
constexpr std::size_t kShortest = 4;
constexpr std::size_t kLongest = 12;
// Offset of the user ID in the output, after the address text and its NUL; it is also the snprintf
// limit for the address.
constexpr int kUserOut = 17;
// Request-sense offsets: the 4-byte address at 32 (its high byte printed first) and the user
// credential at 36.
constexpr int kSenseAddress = 32;
constexpr int kSenseUser = 36;

bool checkText(const char *text, bool login) {
    if (text == nullptr) {
        return false;
    }
    // Example: "adm" measures 3 and fails, "admin_01" measures 8 and passes, and a 13-character
    // text fails.
    const std::size_t n = strnlen(text, kFieldBytes);
    if (n < kShortest || n > kLongest) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The unsigned cast keeps isalnum defined for bytes above 127; '@' passes only for login
        // user names.
        const bool ok = std::isalnum(c) || c == '-' || c == '_' || (login && c == '@');
        if (!ok) {
            return false;
        }
    }
    return true;
}

// At most 16 characters of the record field (read within its 17 bytes).
void copyField(char *dst, const char *src) {
    // All 17 bytes are zeroed first, so copying at most 16 characters always leaves a NUL at index
    // 16; a null src leaves an empty field.
    std::memset(dst, 0, kFieldBytes);
    if (src != nullptr) {
        std::memcpy(dst, src, strnlen(src, kFieldBytes - 1));
    }
}

}  // namespace

bool checkUserString(const char *text) {
    return checkText(text, false);
}

bool checkLoginUserString(const char *text) {
    return checkText(text, true);
}

int checkUserInfoStrings(const QVUserInfo *info) {
    if (info == nullptr || !checkUserString(info->user) || !checkUserString(info->passwd)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return 0;
}

int checkLoginStrings(const QVUserInfo *info) {
    if (info == nullptr || !checkLoginUserString(info->user) || !checkUserString(info->passwd)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    return 0;
}

QVPassword *QVPassword::createQVPassword(Unit *unit) {
    QVPassword *p = new (std::nothrow) QVPassword(unit);
    null_check(p);
    return p;
}

int QVPassword::needLogin(int ctl, int *need) {
    *need = 1;
    unit_->setCurrentController(ctl);
    int rc = 0;
    // The unique_ptr deletes the page on every return; the page is only read when rc is 0.
    std::unique_ptr<ModeParam> page(unit_->getSVPUtil()->modeSense(0x3E, 0, 1, 0x0C, &rc, nullptr));
    if (rc == 0) {
        // A negative count means the page gave no usable user count for this array type. Example:
        // count 0 gives need 1 and count 3 gives need 0.
        const int count = passwordPageUserCount(page.get(), unit_->getQVType());
        if (count < 0) {
            return QV_ERR_INTERFACE;
        }
        *need = count == 0 ? 1 : 0;
        return 0;
    }
    // Both no-user-page codes are success, with need left at 1.
    if (rc == kNoUserPageOld || rc == kNoUserPage) {
        return 0;
    }
    if (rc == kNoLoginNeeded) {
        *need = 2;
        return 0;
    }
    return rc;
}

int QVPassword::needLogin(int *need) {
    int rc = QV_ERR_CONTROLLER_INVALID;
    *need = 1;
    // Invalid controllers are skipped; if both are invalid, the initial invalid-controller code is
    // returned. A result above 0xFFFFFF ends the loop, while lower nonzero codes let controller 1
    // be tried.
    for (int ctl = 0; ctl < 2; ++ctl) {
        if (!unit_->isValidController(ctl)) {
            continue;
        }
        rc = needLogin(ctl, need);
        if (rc == 0 || rc > 0xFFFFFF) {
            break;
        }
    }
    return rc;
}

void QVPassword::getLoginUserInfo(const StructConverter *conv, char *out) {
    // The output is zeroed first, so with no converter, sense or sense bytes it ends as two empty
    // strings.
    std::memset(out, 0, QV_LOGIN_USER_SIZE);
    const ParamReqSense *sense = conv != nullptr ? conv->getReqSense() : nullptr;
    const Bytes *raw = sense != nullptr ? sense->getBytes() : nullptr;
    if (raw == nullptr) {
        return;
    }
    if (raw->getLength() >= kSenseAddress + 4) {
        const unsigned int a = raw->getLong(kSenseAddress);
        std::snprintf(out, kUserOut, "%u.%u.%u.%u", (a >> 24) & 0xFF, (a >> 16) & 0xFF,
                      (a >> 8) & 0xFF, a & 0xFF);
    }
    unsigned char id[kUserCredentialBytes];
    if (raw->getNByte(kSenseUser, static_cast<int>(kUserCredentialBytes),
                      reinterpret_cast<char *>(id)) == 0) {
        // The user ID is restored only when the credential bytes could be read; otherwise that
        // half stays zeroed.
        restoreUserID(id, out + kUserOut);
    }
    // Sets the terminators at the end of both 17-byte halves, whatever was written before.
    out[16] = '\0';
    out[33] = '\0';
}

int QVPassword::login(const char *user, const char *passwd, char *out) {
    // Both halves start empty, so a failed login leaves no stale holder in out.
    out[0] = '\0';
    out[kUserOut] = '\0';
    QVUserInfo info;
    copyField(info.user, user);
    copyField(info.passwd, passwd);
    std::unique_ptr<PasswordConverter> conv(
        PasswordConverter::createPasswordConverter(unit_, PasswordConverter::kLogin, &info));
    int rc = unit_->modeSelect(conv.get(), -1);
    // The record holding the password is wiped right after the send, before either return.
    wipeSecret(&info, sizeof info);
    // Another user holding the login becomes success, with the holder written to out. Any other
    // code, 0 included, is returned as it is, with out empty.
    if (rc == kLoginHeld) {
        getLoginUserInfo(conv.get(), out);
        return 0;
    }
    return rc;
}

int QVPassword::getLoginUser(char *out) {
    out[0] = '\0';
    out[kUserOut] = '\0';
    UnitCondition cond;
    std::memset(&cond, 0, sizeof cond);
    std::unique_ptr<StructConverter> conv;
    // Models before QV700 use the unit-condition converter chosen by type; QV700 and later use the
    // extended converter bound to the unit.
    if (unit_->getQVType() < QV_TYPE_QV700) {
        conv.reset(UnitConditionConverter::create(&cond, unit_->getQVType()));
    } else {
        conv.reset(UnitConditionConverterEx::create(unit_, &cond));
    }
    const int rc = unit_->modeSense(conv.get(), -1);
    if (rc == kLoginHeld) {
        getLoginUserInfo(conv.get(), out);
        return 0;
    }
    return rc;
}

// Shared by the five table and session writes; info is null for the modes that carry no user.
int QVPassword::write(int mode, QVUserInfo *info) {
    std::unique_ptr<PasswordConverter> conv(
        PasswordConverter::createPasswordConverter(unit_, mode, info));
    return unit_->modeSelect(conv.get(), -1);
}

int QVPassword::logout() {
    return write(PasswordConverter::kLogout, nullptr);
}

int QVPassword::resetLogin() {
    return write(PasswordConverter::kResetLogin, nullptr);
}

int QVPassword::allDeleteUser() {
    return write(PasswordConverter::kDeleteAll, nullptr);
}

int QVPassword::registUser(QVUserInfo *info) {
    return write(PasswordConverter::kRegister, info);
}

int QVPassword::deleteUser(QVUserInfo *info) {
    return write(PasswordConverter::kDelete, info);
}

int QVPassword::getQVUserRegist(QVUserRegist *regist) {
    std::unique_ptr<PasswordConverter> conv(
        PasswordConverter::createPasswordConverter(unit_, regist));
    const int rc = unit_->modeSense(conv.get(), -1);
    // No user table reads as zero users, option 0 and success. Otherwise option is set to 1
    // whatever rc is, failures included.
    if (rc == kNoUserPage) {
        regist->num = 0;
        regist->option = 0;
        return 0;
    }
    regist->option = 1;
    return rc;
}
