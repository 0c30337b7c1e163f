/*
 * Keeps an alert account record, user_, and a hidden account record, hidden_, and moves each
 * between memory and a fixed-size host file. Each file holds the user ID and password as two
 * kAccountField-byte fields, and the alert file adds account_enable as four big-endian bytes at
 * 512 to 515. Alert fields pass through cryptBitAccountInfo and hidden fields through
 * cryptHiddenAccountInfo, on save and on load, and the alert password first goes through
 * cryptAccountPassword when saved. Buffers that held field bytes are wiped after use, and the
 * destructor wipes both records. The CheckArgument_ functions validate caller input through the
 * AccountChecks functions and do not touch an object.
 */
#include "features/admin/QVAccountCertificate.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ErrnoText.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "features/admin/AccountChecks.h"
#include "features/admin/HostSecretFile.h"

namespace {

constexpr char kUserIdShort[] = "user ID invalid (1 bytes to 256 bytes)(error=%d:%s)";
constexpr char kPasswdShort[] = "password invalid (257 bytes to 512 bytes)(error=%d:%s)";
constexpr char kEnableShort[] = "account_enable invalid (513 bytes to 516 bytes)(error=%d:%s)";
constexpr char kWriteFailed[] = "account file write failed";

int pathError(const char *name) {
    return apiFail(QV_ERR_PATH, "create path error (file name : %s)", name);
}

int readOpenError(const char *path) {
    return apiFail(QV_ERR_FILE_OPEN, "read open error (file name : %s)", path);
}

// 261 with the message of the first field that the file's size leaves short.
int shortField(std::size_t size, int err, bool withFlag) {
    // A file of 300 bytes, past the user ID field but short of the password's end, gets the
    // password message. With withFlag false, a file holding both fields gives 0.
    const char *format = size < kAccountField       ? kUserIdShort
                         : size < 2 * kAccountField ? kPasswdShort
                         : withFlag && size < kAlertAccountFileSize ? kEnableShort
                                                                    : nullptr;
    // err is the errno the read left, printed with its text.
    return format == nullptr ? 0 : apiFail(QV_ERR_FILE_CONTENT, format, err, ErrnoText(err).c_str());
}

template <typename T>
void wipeRecord(T &record) {
    wipeSecret(&record, sizeof record);
}

}  // namespace

int CheckArgument_QVLoginFile(const AlertCheckUser *user) {
    // The enable flag is checked first, and a disabled account passes without its user ID and
    // password being checked.
    int rc = CheckParameter_account_enable(user->account_enable);
    if (rc != 0 || user->account_enable == 0) {
        return rc;
    }
    rc = CheckParameter_userid(user->user_id);
    return rc != 0 ? rc : CheckParameter_passwdsize(user->passwd);
}

int CheckArgument_QVHiddenAccountFile(const QVAccountUserInformation *info) {
    const int rc = CheckParameter_userid(info->user_id);
    return rc != 0 ? rc : CheckParameter_passwdsize(info->passwd);
}

int CheckArgument_QVAlertLoginAccount(unsigned int login_count) {
    return CheckParameter_login_count(login_count);
}

QVAccountCertificate::QVAccountCertificate() {
    std::memset(&user_, 0, sizeof user_);
    std::memset(&hidden_, 0, sizeof hidden_);
}

QVAccountCertificate::~QVAccountCertificate() {
    // Both records hold user IDs and passwords, so they are wiped, not only released.
    wipeRecord(user_);
    wipeRecord(hidden_);
}

QVAccountCertificate *QVAccountCertificate::create(const AlertCheckUser *user) {
    QVAccountCertificate *made = new (std::nothrow) QVAccountCertificate();
    null_check(made);
    // A null user leaves the zero record.
    if (user != nullptr) {
        std::memcpy(&made->user_, user, sizeof made->user_);
    }
    return made;
}

QVAccountCertificate *QVAccountCertificate::create_hidden(const QVAccountUserInformation *info) {
    QVAccountCertificate *made = new (std::nothrow) QVAccountCertificate();
    null_check(made);
    if (info != nullptr) {
        // Only the two fields are copied, each at the size of the held record's field.
        std::memcpy(made->hidden_.user_id, info->user_id, sizeof made->hidden_.user_id);
        std::memcpy(made->hidden_.passwd, info->passwd, sizeof made->hidden_.passwd);
    }
    return made;
}

int QVAccountCertificate::getAccountFileInfo(AlertCheckUser *user) const {
    std::memcpy(user, &user_, sizeof user_);
    return 0;
}

int QVAccountCertificate::getHiddenAccountFileInfo(QVAccountUserInformation *info) const {
    std::memcpy(info, &hidden_, sizeof hidden_);
    return 0;
}

int QVAccountCertificate::overwriteAccountCertificate(const char *path, AlertCheckUser *user) {
    std::string data;
    int err = 0;
    // Only the two fields are read here; the flag bytes after them are not needed.
    if (readHostFile(path, 2 * kAccountField, data, err) != HostRead::kOk) {
        return readOpenError(path);
    }
    int rc = shortField(data.size(), err, false);
    if (rc == 0) {
        // The stored bytes are copied as they are, without cryptBitAccountInfo, and each field is
        // ended by a zero.
        std::memcpy(user->user_id, data.data(), kAccountField);
        user->user_id[kAccountField] = 0;
        std::memcpy(user->passwd, data.data() + kAccountField, kAccountField);
        user->passwd[kAccountField] = 0;
    }
    wipeString(data);
    return rc;
}

int QVAccountCertificate::saveAccountCertificate() {
    HostPath path = hostFilePath(kAlertAccountFile);
    if (!path) {
        return pathError(kAlertAccountFile);
    }
    std::string data(kAlertAccountFileSize, '\0');
    unsigned char *out = reinterpret_cast<unsigned char *>(&data[0]);
    if (user_.account_enable == 0) {
        // A disabled account with no file writes nothing and returns 0. Any other access failure
        // goes on to the read below.
        if (access(path.get(), F_OK) != 0 && errno == ENOENT) {
            return 0;
        }
        // Disabling keeps the stored fields. They are read from the existing file into user_,
        // replacing the given ID and password, and written back unchanged beside a zero flag.
        const int rc = overwriteAccountCertificate(path.get(), &user_);
        if (rc != 0) {
            return rc;
        }
        // The stored fields go back as they were read.
        std::memcpy(out, user_.user_id, kAccountField);
        std::memcpy(out + kAccountField, user_.passwd, kAccountField);
    } else {
        // A zeroed copy of the user ID goes through cryptBitAccountInfo into the output's first
        // field.
        unsigned char field[260] = {};
        std::memcpy(field, user_.user_id, kAccountField);
        cryptBitAccountInfo(field, out, kAccountField);
        std::memset(field, 0, sizeof field);
        // The password first passes through cryptAccountPassword into the cleared buffer. That
        // result then goes through cryptBitAccountInfo into the second field.
        cryptAccountPassword(user_.passwd, field);
        cryptBitAccountInfo(field, out + kAccountField, kAccountField);
        wipeSecret(field, sizeof field);
    }
    const unsigned int flag = static_cast<unsigned int>(user_.account_enable);
    // account_enable is stored big-endian, so 1 is written as 00 00 00 01.
    out[512] = static_cast<unsigned char>(flag >> 24);
    out[513] = static_cast<unsigned char>(flag >> 16);
    out[514] = static_cast<unsigned char>(flag >> 8);
    out[515] = static_cast<unsigned char>(flag);
    const int rc = WholeFile::replace(path.get(), data, secretFileRules(kWriteFailed));
    wipeString(data);
    return rc;
}

int QVAccountCertificate::loadAccountCertificate() {
    HostPath path = hostFilePath(kAlertAccountFile);
    if (!path) {
        return pathError(kAlertAccountFile);
    }
    // The record is wiped first, so a missing file leaves an empty account with account_enable 0
    // and returns 0.
    wipeRecord(user_);
    std::string data;
    int err = 0;
    const HostRead got = readHostFile(path.get(), kAlertAccountFileSize, data, err);
    if (got == HostRead::kMissing) {
        return 0;
    }
    if (got != HostRead::kOk) {
        return readOpenError(path.get());
    }
    int rc = shortField(data.size(), err, true);
    if (rc == 0) {
        const unsigned char *in = reinterpret_cast<const unsigned char *>(data.data());
        cryptBitAccountInfo(in, reinterpret_cast<unsigned char *>(user_.user_id), kAccountField);
        user_.user_id[kAccountField] = 0;
        cryptBitAccountInfo(in + kAccountField, reinterpret_cast<unsigned char *>(user_.passwd),
                            kAccountField);
        user_.passwd[kAccountField] = 0;
        // The flag is rebuilt from the same four big-endian bytes the save writes.
        const unsigned int flag = (unsigned(in[512]) << 24) | (unsigned(in[513]) << 16) |
                                  (unsigned(in[514]) << 8) | unsigned(in[515]);
        user_.account_enable = static_cast<int>(flag);
    } else {
        // A short file leaves user_ zeroed, keeping no partial fields.
        wipeRecord(user_);
    }
    wipeString(data);
    return rc;
}

int QVAccountCertificate::saveHiddenAccountCertificate() {
    HostPath path = hostFilePath(kHiddenAccountFile);
    if (!path) {
        return pathError(kHiddenAccountFile);
    }
    std::string data(kHiddenAccountFileSize, '\0');
    unsigned char *out = reinterpret_cast<unsigned char *>(&data[0]);
    // The user ID's bytes are cleared from the buffer before the password is copied in, and the
    // buffer is wiped afterwards.
    char field[257] = {};
    std::memcpy(field, hidden_.user_id, kAccountField);
    cryptHiddenAccountInfo(field, out, kAccountField);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, hidden_.passwd, kAccountField);
    cryptHiddenAccountInfo(field, out + kAccountField, kAccountField);
    wipeSecret(field, sizeof field);
    const int rc = WholeFile::replace(path.get(), data, secretFileRules(kWriteFailed));
    wipeString(data);
    return rc;
}

int QVAccountCertificate::loadHiddenAccountCertificate() {
    HostPath path = hostFilePath(kHiddenAccountFile);
    if (!path) {
        return pathError(kHiddenAccountFile);
    }
    wipeRecord(hidden_);
    std::string data;
    int err = 0;
    const HostRead got = readHostFile(path.get(), kHiddenAccountFileSize, data, err);
    // Unlike a missing alert file, a missing hidden file is an error.
    if (got == HostRead::kMissing) {
        return apiFail(QV_ERR_FILE_OPEN, "File open error(stat), Filename=%s\n(error=%d:%s)",
                           path.get(), err, ErrnoText(err).c_str());
    }
    if (got != HostRead::kOk) {
        return readOpenError(path.get());
    }
    // The hidden file has no flag, so only the two fields must be present.
    int rc = shortField(data.size(), err, false);
    if (rc == 0) {
        cryptHiddenAccountInfo(data.data(), reinterpret_cast<unsigned char *>(hidden_.user_id),
                               kAccountField);
        cryptHiddenAccountInfo(data.data() + kAccountField,
                               reinterpret_cast<unsigned char *>(hidden_.passwd), kAccountField);
        hidden_.user_id[kAccountField] = 0;
        hidden_.passwd[kAccountField] = 0;
    }
    wipeString(data);
    return rc;
}

// Layout checks: two 257-byte fields make the 514-byte QVAccountUserInformation. In ExProgramInfo
// the program name starts at 8, and in ExProgramDirect the program argument starts at 500.
static_assert(sizeof(QVAccountUserInformation) == 514, "QVAccountUserInformation size");
static_assert(offsetof(QVAccountUserInformation, passwd) == 257, "passwd offset");
static_assert(sizeof(AlertCheckUser) == 520, "AlertCheckUser size");
static_assert(sizeof(ExProgramInfo) == 508, "ExProgramInfo size");
static_assert(offsetof(ExProgramInfo, program_name) == 8, "program_name offset");
static_assert(sizeof(ExProgramDirect) == 1000, "ExProgramDirect size");
static_assert(offsetof(ExProgramDirect, program_arg) == 500, "program_arg offset");
