// The local utility password of the library (lock 3).
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "features/admin/UserCertificate.h"

int QV_PasswdCheck(const char *password) {
    // apiCall runs the body under the function's name and its argument word. A null password fails
    // before the certificate object is made or lock 3 is taken.
    return apiCall("QV_PasswdCheck", {apiWord(password)}, [&] {
        if (password == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : password = NULL");
        }
        std::unique_ptr<UserCertificate> cert(UserCertificate::createUserCertificate());
        ThreadLock guard(LOCK_PASSWORD);
        guard.lock();
        return cert->doCertificate(password);
    });
}

int QV_PasswdChange(const char *password) {
    return apiCall("QV_PasswdChange", {apiWord(password)}, [&] {
        if (password == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : password = NULL");
        }
        std::unique_ptr<UserCertificate> cert(UserCertificate::createUserCertificate());
        // Takes the same lock 3 as QV_PasswdCheck before setPassword. unique_ptr deletes the
        // certificate on each return.
        ThreadLock guard(LOCK_PASSWORD);
        guard.lock();
        return cert->setPassword(password);
    });
}
