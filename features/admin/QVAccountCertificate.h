// The alert-check account ("erralt.cfg") and the account user-information
// file (".vyxact") of the home directory, and their argument checks.
//
// "erralt.cfg", 516 bytes: the user ID (256 bytes, cryptBitAccountInfo), the
// account-password form of the password (256 bytes, cryptAccountPassword then
// cryptBitAccountInfo) and account_enable as a 32-bit big-endian integer.
// ".vyxact", 512 bytes: user ID and clear password, 256 bytes each, through
// cryptHiddenAccountInfo. Both are replaced whole and created 0600.
#ifndef BRELMOX_FEATURES_ADMIN_QVACCOUNTCERTIFICATE_H
#define BRELMOX_FEATURES_ADMIN_QVACCOUNTCERTIFICATE_H

#include "brelmox/admin.h"

constexpr char kAlertAccountFile[] = "erralt.cfg";
constexpr char kHiddenAccountFile[] = ".vyxact";
constexpr unsigned int kAccountField = 256;
constexpr unsigned int kAlertAccountFileSize = 516;
constexpr unsigned int kHiddenAccountFileSize = 512;

// account_enable; when 1 also userid and passwdsize (length only).
int CheckArgument_QVLoginFile(const AlertCheckUser *user);
// userid, passwdsize.
int CheckArgument_QVHiddenAccountFile(const QVAccountUserInformation *info);
// login_count 0 or 1.
int CheckArgument_QVAlertLoginAccount(unsigned int login_count);

class QVAccountCertificate {
  public:
    // Heap objects; MemoryAllocationError when memory is short.
    static QVAccountCertificate *create(const AlertCheckUser *user);
    static QVAccountCertificate *create_hidden(const QVAccountUserInformation *info);
    virtual ~QVAccountCertificate();
    QVAccountCertificate(const QVAccountCertificate &) = delete;
    QVAccountCertificate &operator=(const QVAccountCertificate &) = delete;

    int getAccountFileInfo(AlertCheckUser *user) const;
    int getHiddenAccountFileInfo(QVAccountUserInformation *info) const;

    // "erralt.cfg" (the caller holds lock 11).
    int loadAccountCertificate();
    int saveAccountCertificate();
    // Reads the stored ID and password fields of path, as they are, into
    // user (the disabling save keeps them).
    int overwriteAccountCertificate(const char *path, AlertCheckUser *user);

    // ".vyxact" (the caller holds lock 12).
    int loadHiddenAccountCertificate();
    int saveHiddenAccountCertificate();

  private:
    QVAccountCertificate();

    AlertCheckUser user_;
    QVAccountUserInformation hidden_;
};

#endif
