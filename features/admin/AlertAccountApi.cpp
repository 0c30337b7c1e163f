// The alert-check account ("erralt.cfg", lock 11), its login and logout, and
// the account user-information file (".vyxact", lock 12).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/admin/AccountChecks.h"
#include "features/admin/AccountFrame.h"
#include "features/admin/HostSecretFile.h"
#include "features/admin/QVAccountCertificate.h"
#include "features/admin/QVLoginAccountConverter.h"

namespace {

// Stores, reads and uses the alert-check account record, and stores, reads and deletes the account
// user-information file; every entry point runs inside apiCall or accountCall. File access goes
// through a QVAccountCertificate made for each call, taken under LOCK_ALERT_USER for the alert
// record and under LOCK_ACCOUNT for the user-information file. The login loads the stored alert
// account itself and turns it, with the caller's login count, into a mode select on the unit. The
// logout goes through the shared account frame.
constexpr char kInfoNull[] = "Invalid Parameter : info = NULL";

// The stored alert-check account, read under lock 11.
int loadAlertAccount(AlertCheckUser *user) {
    // The certificate is made without a record and loads into itself; values reach *user only when
    // the load returns 0, so on failure *user keeps what the caller gave.
    std::unique_ptr<QVAccountCertificate> cert(QVAccountCertificate::create(nullptr));
    ThreadLock guard(LOCK_ALERT_USER);
    guard.lock();
    const int rc = cert->loadAccountCertificate();
    if (rc == 0) {
        cert->getAccountFileInfo(user);
    }
    return rc;
}

}  // namespace

int QV_SetAlertCheckUser(AlertCheckUser *info) {
    return apiCall("QV_SetAlertCheckUser", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        int rc = CheckArgument_QVLoginFile(info);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QVAccountCertificate> cert(QVAccountCertificate::create(info));
        ThreadLock guard(LOCK_ALERT_USER);
        guard.lock();
        return cert->saveAccountCertificate();
    });
}

int QV_GetAlertCheckUser(AlertCheckUser *info) {
    return apiCall("QV_GetAlertCheckUser", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        // Zeroing first leaves the caller's record all zero on any failure. Only user_id and
        // account_enable are copied out, and the local copy is wiped whatever the result.
        std::memset(info, 0, sizeof *info);
        AlertCheckUser loaded;
        const int rc = loadAlertAccount(&loaded);
        if (rc == 0) {
            std::memcpy(info->user_id, loaded.user_id, sizeof info->user_id);
            info->account_enable = loaded.account_enable;
        }
        wipeSecret(&loaded, sizeof loaded);
        return rc;
    });
}

int QV_LoginQVAccountAlertCheck(const char *unit_name, unsigned int login_count,
                                QVSessionInfo *session) {
    return apiCall("QV_LoginQVAccountAlertCheck",
                   {apiWord(unit_name), apiWord(login_count), apiWord(session)}, [&] {
        if (session == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : session = NULL");
        }
        ApiUnit unit;
        int rc = openAccountUnit(unit, unit_name, nullptr, true);
        if (rc != 0) {
            return rc;
        }
        AlertCheckUser user;
        std::memset(&user, 0, sizeof user);
        rc = loadAlertAccount(&user);
        // A disabled stored account turns a good load into an error. Every later step runs only
        // while rc is 0, so all of them are skipped.
        if (rc == 0 && user.account_enable == 0) {
            rc = apiFail(QV_ERR_ALERT_ACCOUNT_DISABLED, "Invalid Account Valid : account_enable = %d",
                         user.account_enable);
        }
        if (rc == 0) {
            rc = initializeAccountUnit(unit, false);
        }
        if (rc == 0) {
            rc = CheckArgument_QVAlertLoginAccount(login_count);
        }
        if (rc == 0) {
            std::unique_ptr<QVLoginAccountConverter> conv(
                QVLoginAccountConverter::setAlertLoginParam(unit.get(), login_count, &user));
            rc = unit->modeSelect(conv.get(), -1);
        }
        // The loaded record is wiped on every path before the session is read. The session is
        // filled only when the mode select succeeded.
        wipeSecret(&user, sizeof user);
        if (rc == 0) {
            unit->getRecvQVSession(session);
        }
        return rc;
    });
}

int QV_LogoutQVAccountAlertCheck(const char *unit_name, QVSessionInfo *session,
                                 QVAccountLogout *logout) {
    // accountCall receives the logout record with its null message, the unit name, the session and
    // two callbacks: one checks the logout record, the other sends it as a mode select.
    return accountCall(
        "QV_LogoutQVAccountAlertCheck", {apiWord(unit_name), apiWord(session), apiWord(logout)},
        {{logout, kInfoNull}}, unit_name, session, AccountFrameOptions(),
        [&](Unit *) { return CheckArgument_QVLogoutAccount(logout); },
        [&](Unit *unit) {
            std::unique_ptr<QVLoginAccountConverter> conv(
                QVLoginAccountConverter::setLogoutParam(unit, logout));
            return unit->modeSelect(conv.get(), -1);
        });
}

int QV_SaveQVAccountUserInformation(QVAccountUserInformation *info) {
    return apiCall("QV_SaveQVAccountUserInformation", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        // The record is checked before the lock is taken, so a refused record never waits on
        // LOCK_ACCOUNT.
        const int rc = CheckArgument_QVHiddenAccountFile(info);
        if (rc != 0) {
            return rc;
        }
        std::unique_ptr<QVAccountCertificate> cert(QVAccountCertificate::create_hidden(info));
        ThreadLock guard(LOCK_ACCOUNT);
        guard.lock();
        return cert->saveHiddenAccountCertificate();
    });
}

int QV_LoadQVAccountUserInformation(QVAccountUserInformation *info) {
    return apiCall("QV_LoadQVAccountUserInformation", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, kInfoNull);
        }
        std::unique_ptr<QVAccountCertificate> cert(QVAccountCertificate::create_hidden(nullptr));
        ThreadLock guard(LOCK_ACCOUNT);
        guard.lock();
        // Unlike QV_GetAlertCheckUser, the caller's record is not cleared first, so after a failed
        // load it still holds what it held before.
        const int rc = cert->loadHiddenAccountCertificate();
        if (rc == 0) {
            cert->getHiddenAccountFileInfo(info);
        }
        return rc;
    });
}

int QV_DeleteQVAccountUserFile(void) {
    return apiCall("QV_DeleteQVAccountUserFile", {}, [&] {
        HostPath path = hostFilePath(kHiddenAccountFile);
        if (!path) {
            return apiFail(QV_ERR_PATH, "Making of file name was failed, Filename=%s",
                           kHiddenAccountFile);
        }
        ThreadLock guard(LOCK_ACCOUNT);
        guard.lock();
        // If remove fails with ENOENT, the call still returns 0, so deleting a file that is
        // already gone succeeds.
        if (std::remove(path.get()) != 0 && errno != ENOENT) {
            // errno is copied at once, before building the message makes further calls.
            const int err = errno;
            return apiFail(QV_ERR_WRITE, "File delete error, Filename=%s\n(error=%d:%s)",
                           path.get(), err, ErrnoText(err).c_str());
        }
        return 0;
    });
}
