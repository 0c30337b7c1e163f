// The argument checks of the CHAP-user write. Secrets are measured, never
// printed.
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ModelTable.h"
#include "core/unit/RevisionGates.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/QViSCSICHAPUserConverter.h"
#include "features/host/iSCSIRequest.h"

namespace {

// Inclusive bounds for a non-empty secret. A secret of 12 to 32 characters passes and an empty one
// passes too, so lengths 1 to 11 and 33 or more fail.
constexpr int kSecretLeast = 12;
constexpr int kSecretMost = 32;
// Longest user name accepted. fieldLength never measures past the field's width, so that width
// caps any length reported in the message.
constexpr int kUserNameMost = 256;

constexpr char kControlMessage[] = "Invalid Parameter : control = %u";
constexpr char kSecretMessage[] = "Invalid Parameter : secret size = %d";
constexpr char kUserNameMessage[] = "Invalid Parameter : username size = %d";

// Runs check on slots [from, to) of info; a failing slot is named by the
// trace line and ends the walk.
int checkSlots(const QViSCSICHAPUserPortInfo *info, int from, int to,
               int (*check)(const QViSCSICHAPUserInfo *)) {
    for (int u = from; u < to; ++u) {
        const int rc = check(&info->user[u]);
        if (rc != 0) {
            apiTraceOut("Invalid Parameter : CHAP User number = %d", u);
            return rc;
        }
    }
    return 0;
}

}  // namespace

int CheckParameter_CHAPUserInformation(Unit *unit, int ctl, int port,
                                       const QViSCSICHAPUserPortInfo *info) {
    int rc = CheckParameter_CTL_Port(ctl, port);
    if (rc != 0) {
        return rc;
    }
    // Slots below n get the full check. Slots from n up to QV_ISCSI_CHAP_USERS are looked at only
    // when revCheck_iSCSILoginExpand gives a nonzero value, and then each must be empty. Without
    // that gate they pass unchecked.
    const int n = getCHAPUserMaxCount(unit);
    rc = checkSlots(info, 0, n, CheckParameter_CHAPUserInfo);
    // The rc test comes first, so the revision gate is not consulted at all once a slot below n
    // has failed.
    if (rc == 0 && revCheck_iSCSILoginExpand(unit, false) != 0) {
        rc = checkSlots(info, n, QV_ISCSI_CHAP_USERS, CheckParameter_CHAPUserInfoEx);
    }
    return rc;
}

int CheckParameter_CHAPUserInfo(const QViSCSICHAPUserInfo *info) {
    int rc = CheckParameter_control2(info->ctrl_flag);
    // Only flag 3 goes on to the secret and name. Flags 0 and 2 return 0 here with both texts
    // unchecked, so flag 2 with a 5-character secret passes.
    if (rc != 0 || info->ctrl_flag != 3) {
        return rc;
    }
    rc = CheckParameter_secret(info->secret);
    return rc != 0 ? rc : CheckParameter_username(info->user_name);
}

int CheckParameter_CHAPUserInfoEx(const QViSCSICHAPUserInfo *info) {
    // Each slot past the unit's count must carry flag 0, an empty secret and an empty name. The
    // first of these to fail gives its code and the later checks are skipped.
    int rc = CheckParameter_control2Ex(info->ctrl_flag);
    if (rc == 0) {
        rc = CheckParameter_secretEx(info->secret);
    }
    return rc != 0 ? rc : CheckParameter_usernameEx(info->user_name);
}

int CheckParameter_control2(int flag) {
    if (flag == 0 || flag == 2 || flag == 3) {
        return 0;
    }
    // The flag is cast to unsigned for the "%u", so a negative flag is reported as its unsigned
    // value.
    return apiFail(QV_ERR_INVALID_PARAMETER, kControlMessage, static_cast<unsigned int>(flag));
}

int CheckParameter_control2Ex(int flag) {
    if (flag == 0) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, kControlMessage, static_cast<unsigned int>(flag));
}

int CheckParameter_secret(const char (&secret)[sizeof(QViSCSICHAPUserInfo::secret)]) {
    const int len = iscsi::fieldLength(secret);
    // An empty secret passes here. With flag 3 the name check that follows still refuses an empty
    // name. A 20-character secret passes, while a 40-character one fails with QV_ERR_CHAP_SECRET.
    if (len == 0 || (len >= kSecretLeast && len <= kSecretMost)) {
        return 0;
    }
    return apiFail(QV_ERR_CHAP_SECRET, kSecretMessage, len);
}

int CheckParameter_secretEx(const char (&secret)[sizeof(QViSCSICHAPUserInfo::secret)]) {
    const int len = iscsi::fieldLength(secret);
    return len == 0 ? 0 : apiFail(QV_ERR_INVALID_PARAMETER, kSecretMessage, len);
}

int CheckParameter_username(const char (&name)[sizeof(QViSCSICHAPUserInfo::user_name)]) {
    const int len = iscsi::fieldLength(name);
    // Unlike the secret, an empty name is refused. A name of 256 characters passes and one of 257
    // fails.
    if (len == 0 || len > kUserNameMost) {
        return apiFail(QV_ERR_CHAP_USER_NAME, kUserNameMessage, len);
    }
    return 0;
}

// Extra slots may carry no name at all: any length above 0 is refused with the general parameter
// error, not QV_ERR_CHAP_USER_NAME.
int CheckParameter_usernameEx(const char (&name)[sizeof(QViSCSICHAPUserInfo::user_name)]) {
    const int len = iscsi::fieldLength(name);
    return len == 0 ? 0 : apiFail(QV_ERR_INVALID_PARAMETER, kUserNameMessage, len);
}
