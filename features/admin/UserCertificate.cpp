/*
 * Keeps the scrambled utility password in data_ and length_, reading and writing it through the
 * host file named by kUtilPasswordFile. setPassword scrambles the given text with crypto and
 * replaces the file with those bytes. doCertificate reloads the file with readPassword, scrambles
 * the given text the same way and compares the two byte for byte. The scrambled bytes are wiped
 * when the object is destroyed, and the temporary strings are wiped after each read or write.
 */
#include "features/admin/UserCertificate.h"

#include <cstring>
#include <new>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "features/admin/HostSecretFile.h"

namespace {

int pathError() {
    return apiFail(QV_ERR_PATH, "Making of file name was failed, Filename=%s",
                       kUtilPasswordFile);
}

}  // namespace

UserCertificate *UserCertificate::createUserCertificate() {
    UserCertificate *made = new (std::nothrow) UserCertificate();
    null_check(made);
    return made;
}

UserCertificate::~UserCertificate() {
    wipeSecret(data_, sizeof data_);
}

int UserCertificate::crypto(unsigned char *out, const char *password) {
    return static_cast<int>(cryptUtilPassword(password, out, 100));
}

int UserCertificate::readPassword() {
    HostPath path = hostFilePath(kUtilPasswordFile);
    if (!path) {
        return pathError();
    }
    std::string data;
    int err = 0;
    // The buffer size is passed as the read bound, and data.size() is then copied into data_ as
    // the stored byte count.
    if (readHostFile(path.get(), sizeof data_, data, err) != HostRead::kOk) {
        return apiFail(QV_ERR_NO_PASSWORD_FILE, "password file open error, Filename=%s\n(error=%d:%s)",
                           path.get(), err, ErrnoText(err).c_str());
    }
    length_ = static_cast<int>(data.size());
    std::memcpy(data_, data.data(), data.size());
    wipeString(data);
    return 0;
}

int UserCertificate::setPassword(const char *password) {
    // Counting stops one past the limit, so a text longer than QV_UTIL_PASSWORD_MAX is still
    // reported as too long without being measured to its end.
    const std::size_t n = strnlen(password, QV_UTIL_PASSWORD_MAX + 1);
    if (n > QV_UTIL_PASSWORD_MAX) {
        return apiFail(QV_ERR_PASSWORD_TOO_LONG, "Invalid Parameter : password size over %d",
                           QV_UTIL_PASSWORD_MAX);
    }
    length_ = crypto(data_, password);
    HostPath path = hostFilePath(kUtilPasswordFile);
    if (!path) {
        return pathError();
    }
    std::string data(reinterpret_cast<const char *>(data_), static_cast<std::size_t>(length_));
    // The file is replaced as a whole under the secret-file rules, and its result is this call's
    // result.
    const int rc = WholeFile::replace(path.get(), data, secretFileRules("password file write failed"));
    wipeString(data);
    return rc;
}

int UserCertificate::doCertificate(const char *password) {
    int rc = readPassword();
    if (rc != 0) {
        return rc;
    }
    unsigned char given[100] = {};
    // A text longer than the stored bytes never matches; measure no further.
    const std::size_t n = strnlen(password, sizeof given);
    const int count = crypto(given, password);
    // A length mismatch is put into diff first, so a match needs both the same character count and
    // every compared byte equal.
    unsigned char diff = static_cast<unsigned char>(static_cast<int>(n) != length_ ? 1 : 0);
    // Every stored byte is compared, whatever the outcome of the ones before.
    for (std::size_t i = 0; i < sizeof given; ++i) {
        diff = static_cast<unsigned char>(diff | (given[i] ^ data_[i]));
    }
    (void)count;
    wipeSecret(given, sizeof given);
    // -1 for any mismatch, so it cannot be confused with the positive error codes readPassword
    // returns.
    return diff == 0 ? 0 : -1;
}
