/*
 * Builds and reads the array-user page 3E/0C, one operation per converter. The factories give a
 * QV700 unit a PasswordConverterQV700 and any other unit the base class. structToParam writes the
 * operation bit and, for log in, register and delete, the scrambled user ID and password.
 * paramToStruct copies the registered-user count into regist_. The QV700 class first swaps the
 * generic page in pages[0] for a login page over the same bytes.
 */
#include "features/admin/PasswordConverter.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E0C.h"

// These pin the caller's records: scrambled reads 16 bytes from user and from passwd, which starts
// at byte 17 of QVUserInfo.
static_assert(sizeof(QVUserInfo) == 34, "QVUserInfo is 34 bytes");
static_assert(offsetof(QVUserInfo, passwd) == 17, "passwd offset");
static_assert(sizeof(QVUserRegist) == 8, "QVUserRegist is 8 bytes");
static_assert(offsetof(QVUserRegist, option) == 4, "option offset");

namespace {

// These are offsets in the generic page body used by the base class. On QV700 only the count byte
// is read through them; the other fields go through the login page's setters.
constexpr int kModeByte = 6;
constexpr int kCountByte = 7;
constexpr int kUserIDByte = 12;
constexpr int kPasswordByte = 28;
constexpr int kCountByteQV700 = 17;
constexpr int kCred = static_cast<int>(kUserCredentialBytes);

// The record's texts copied within their 16 bytes (a field without a NUL is
// never read further).
void scrambled(const QVUserInfo &user, unsigned char *id, unsigned char *pw) {
    // The buffer is one byte longer than a field and zeroed, so each 16-byte copy stays
    // NUL-terminated. The password copy overwrites all 16 of the ID's bytes before it is
    // scrambled.
    char text[kUserCredentialBytes + 1] = {};
    std::memcpy(text, user.user, kUserCredentialBytes);
    cryptUserID(text, id);
    std::memcpy(text, user.passwd, kUserCredentialBytes);
    cryptPassword(text, pw);
    wipeSecret(text, sizeof text);
}

// Replaces the generic page in pages[0] by the QV700 login page over the
// same data; null when pages[0] is no mode page.
ModeParam3E0C *loginPage(ParamPG **pages, const char *revision, Unit *unit) {
    if (pages == nullptr) {
        return nullptr;
    }
    // A page that is already converted is reused, so a second call over the same pages does not
    // rebuild it.
    if (auto *login = pageAs<ModeParam3E0C>(pages, 0)) {
        return login;
    }
    ModeParam *generic = pageAs<ModeParam>(pages, 0);
    if (generic == nullptr) {
        return nullptr;
    }
    // pages[0] is cleared before the new page is built, so if construction throws it never points
    // at the deleted page. The released bytes are freed and the exception passes on. On success
    // pages[0] holds the login page.
    Bytes *data = generic->releaseBytes();
    delete generic;
    pages[0] = nullptr;
    ModeParam3E0C *login = nullptr;
    try {
        login = ModeParam3E0C::createModeParam3E0C(data, revision, unit);
    } catch (...) {
        delete data;
        throw;
    }
    pages[0] = login;
    return login;
}

}  // namespace

int passwordPageUserCount(const ModeParam *page, int modelType) {
    // Only a missing page or body gives -1. Otherwise the byte is returned as read: byte 17 for
    // QV700 and byte 7 for any other model.
    Bytes *body = page != nullptr ? page->getBody() : nullptr;
    if (body == nullptr) {
        return -1;
    }
    return body->get(modelType == QV_TYPE_QV700 ? kCountByteQV700 : kCountByte);
}

PasswordConverter *PasswordConverter::createPasswordConverter(Unit *unit, QVUserRegist *regist) {
    PasswordConverter *conv;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = PasswordConverterQV700::createPasswordConverterQV700(kRead, regist, nullptr);
    else
        conv = new (std::nothrow) PasswordConverter(kRead, regist, nullptr);
    null_check(conv);
    return conv;
}

PasswordConverter *PasswordConverter::createPasswordConverter(Unit *unit, int mode,
                                                              QVUserInfo *user) {
    PasswordConverter *conv;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700)
        conv = PasswordConverterQV700::createPasswordConverterQV700(mode, nullptr, user);
    else
        conv = new (std::nothrow) PasswordConverter(mode, nullptr, user);
    null_check(conv);
    return conv;
}

void PasswordConverter::cryptUserID(const char *id, unsigned char *out) {
    char text[kUserCredentialBytes + 1] = {};
    // strnlen stops at the first NUL or after 16 bytes, so a longer or unterminated ID is cut at
    // 16 bytes.
    if (id != nullptr) {
        std::memcpy(text, id, strnlen(id, kUserCredentialBytes));
    }
    ::cryptUserID(text, out);
}

void PasswordConverter::cryptPassword(const char *passwd, unsigned char *out) {
    char text[kUserCredentialBytes + 1] = {};
    if (passwd != nullptr) {
        std::memcpy(text, passwd, strnlen(passwd, kUserCredentialBytes));
    }
    ::cryptPassword(text, out);
    wipeSecret(text, sizeof text);
}

int PasswordConverter::paramToStruct(ParamPG **pages) {
    // A converter without regist_, as every write converter from the factories is, leaves the page
    // unread and returns 0.
    if (regist_ == nullptr) {
        return 0;
    }
    const int count = passwordPageUserCount(pageAs<ModeParam>(pages, 0), QV_TYPE_QV600);
    if (count < 0) {
        return QV_ERR_INTERFACE;
    }
    regist_->num = count;
    return 0;
}

int PasswordConverter::structToParam(ParamPG **pages) {
    ModeParam *page = pageAs<ModeParam>(pages, 0);
    Bytes *body = page != nullptr ? page->getBody() : nullptr;
    // modeByte is 0x80 >> mode: register (3) gives 0x10. kRead or an out-of-range mode gives -1,
    // and nothing is written.
    const int bit = modeByte();
    if (bit < 0) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (writesUser() && user_ == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    // A page too short for the fields is not sent back as if written.
    if (body == nullptr || body->getLength() < kPasswordByte + kCred) {
        return QV_ERR_INTERFACE;
    }
    // The length check above needs 28 + 16 = 44 bytes, the end of the password field, so the mode
    // byte and both credential fields lie inside the body.
    body->set(kModeByte, static_cast<unsigned char>(bit));
    if (writesUser()) {
        unsigned char id[kUserCredentialBytes];
        unsigned char pw[kUserCredentialBytes];
        scrambled(*user_, id, pw);
        body->setNByte(kUserIDByte, kCred, reinterpret_cast<const char *>(id));
        body->setNByte(kPasswordByte, kCred, reinterpret_cast<const char *>(pw));
        wipeSecret(id, sizeof id);
        wipeSecret(pw, sizeof pw);
    }
    return 0;
}

PasswordConverterQV700 *PasswordConverterQV700::createPasswordConverterQV700(int mode,
                                                                             QVUserRegist *regist,
                                                                             QVUserInfo *user) {
    return new (std::nothrow) PasswordConverterQV700(mode, regist, user);
}

int PasswordConverterQV700::paramToStruct(ParamPG **pages) {
    if (regist_ == nullptr) {
        return 0;
    }
    ModeParam3E0C *page = loginPage(pages, getMicroRevision(), getUnit());
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    const int count = page->getUserIDNum();
    if (count < 0) {
        return QV_ERR_INTERFACE;
    }
    regist_->num = count;
    return 0;
}

int PasswordConverterQV700::structToParam(ParamPG **pages) {
    // Arguments are checked before loginPage, so a refused mode leaves pages[0] as the generic
    // page.
    const int bit = modeByte();
    if (bit < 0 || (writesUser() && user_ == nullptr)) {
        return QV_ERR_INVALID_PARAMETER;
    }
    ModeParam3E0C *page = loginPage(pages, getMicroRevision(), getUnit());
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // A setter's -1 is a field beyond the received page: the page is not sent.
    int rc = page->setMode(bit);
    // Log out, reset login and delete all write only the mode bit. A failed setMode also ends
    // here, through setterResult.
    if (rc != 0 || !writesUser()) {
        return setterResult(rc);
    }
    unsigned char id[kUserCredentialBytes];
    unsigned char pw[kUserCredentialBytes];
    scrambled(*user_, id, pw);
    rc = page->setUserID(reinterpret_cast<const char *>(id));
    if (rc == 0) {
        rc = page->setPassword(reinterpret_cast<const char *>(pw));
    }
    wipeSecret(id, sizeof id);
    wipeSecret(pw, sizeof pw);
    return setterResult(rc);
}
