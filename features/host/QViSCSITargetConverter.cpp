/*
 * Converts page 3E/90, one page per port whose qualifier is controller x 16 + port, for seven
 * request modes. Each factory builds a QV700 converter in its mode and stores the one argument
 * that mode needs. paramToStruct serves only the read-all mode, filling the port's entry of the
 * all-port record. structToParam dispatches each write mode to a helper that edits slots of the
 * page. The create, change and create-port helpers all go through setTargetInfo, which checks and
 * trims the record's texts, writes the target's fields in order and encrypts a CHAP secret before
 * it reaches the page.
 */
#include "features/host/QViSCSITargetConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/ValueUtil.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/iSCSIRequest.h"
#include "pages/ModeParam3E90.h"

static_assert(sizeof(QViSCSITargetInfo) == 568, "QViSCSITargetInfo is 568 bytes");
static_assert(offsetof(QViSCSITargetInfo, target_name) == 4, "target_name offset");
static_assert(offsetof(QViSCSITargetInfo, iscsi_name) == 37, "iscsi_name offset");
static_assert(offsetof(QViSCSITargetInfo, authmethod) == 264, "authmethod offset");
static_assert(offsetof(QViSCSITargetInfo, user_name) == 276, "user_name offset");
static_assert(offsetof(QViSCSITargetInfo, secret) == 533, "secret offset");
// The sizes multiply out as four port entries per controller entry (4 x 144,856 = 579,424) and two
// controller entries per record (2 x 579,424 = 1,158,848).
static_assert(sizeof(QViSCSITargetPortInfo) == 144856, "QViSCSITargetPortInfo is 144,856 bytes");
static_assert(sizeof(QViSCSITargetCTLInfo) == 579424, "QViSCSITargetCTLInfo is 579,424 bytes");
static_assert(sizeof(QViSCSITargetInformationAll) == 1158848,
              "QViSCSITargetInformationAll is 1,158,848 bytes");
static_assert(sizeof(DeleteiSCSITarget) == 1020, "DeleteiSCSITarget is 1,020 bytes");

namespace {

// Control codes of a target's valid byte.
constexpr int kControlDefine = 3;
// Written to a slot's valid byte: 3 defines the target and 2 deletes it. A defined target then
// reads back with a valid byte of 1.
constexpr int kControlDelete = 2;

// Text limits are taken from the page's own field widths, so the checks follow the page layout. A
// secret must be 12 to 32 characters.
constexpr int kNameMost = ModeParam3E90::kNameWidth;            // 32
constexpr int kISCSINameMost = ModeParam3E90::kISCSINameWidth;  // 223
constexpr int kUserNameMost = ModeParam3E90::kUserNameWidth;    // 256
constexpr int kSecretLeast = 12;
constexpr int kSecretMost = static_cast<int>(kCHAPSecretBytes);  // 32

// A byte of the page from a caller's int: 258 with "Invalid Parameter : <name>
// = %d" when the byte cannot hold it.
int checkByte(int value, const char *name) {
    // For example, 255 passes, while 256 and -1 are refused, so an int never wraps silently into a
    // page byte.
    if (value >= 0 && value <= 0xFF) {
        return 0;
    }
    return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = %d", name, value);
}

// The already-defined and undefined refusals.
int alreadyDefined(int ctl, int port, int t) {
    return apiFail(QV_ERR_ISCSI_TARGET_DEFINED,
                   "Invalid Parameter : The specified iSCSI Target is already defined, CTL = %d, "
                   "Port = %d, Target = %d",
                   ctl, port, t);
}
int undefined(int ctl, int port, int t) {
    return apiFail(QV_ERR_ISCSI_TARGET_UNDEFINED,
                   "Invalid Parameter : The specified iSCSI Target is undefined, CTL = %d, "
                   "Port = %d, Target = %d",
                   ctl, port, t);
}

// A record text of at most `most` characters after blanks are trimmed,
// written back into the field: code with "Invalid Parameter : <name> size =
// %d" for an empty or too long text (a full field without a NUL counts as too
// long), "Invalid Parameter : <name> is blank" for blanks only.
template <std::size_t N>
int trimField(char (&field)[N], int most, int code, const char *name) {
    // The length is checked before trimming. A 33-character alias with a trailing blank is refused
    // as size = 33, even though it would trim to 32. Trimming writes into a zeroed buffer of the
    // field's size, which is then copied back whole, so the field ends NUL-padded.
    const int len = iscsi::fieldLength(field);
    if (len == 0 || len > most) {
        return apiFail(code, "Invalid Parameter : %s size = %d", name, len);
    }
    char trimmed[N] = {};
    if (!CutspaceUnlimited(field, static_cast<int>(N), trimmed)) {
        return apiFail(code, "Invalid Parameter : %s is blank", name);
    }
    std::memcpy(field, trimmed, N);
    return 0;
}

}  // namespace

// ---- factories ----

QViSCSITargetConverter *QViSCSITargetConverter::build(Unit *unit, int mode, int ctl, int port) {
    // build leaves the mode's argument pointers unset; each factory below stores only the one its
    // mode uses.
    return iscsi::createOnQV700<QViSCSITargetConverterQV700>(unit, mode, ctl, port);
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgGetAll(Unit *unit, int ctl, int port,
                                                               QViSCSITargetInformationAll *info) {
    QViSCSITargetConverter *conv = build(unit, kGetAll, ctl, port);
    conv->allInfo = info;
    return conv;
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgCreate(Unit *unit, int ctl, int port,
                                                               int target,
                                                               QViSCSITargetInfo *info) {
    QViSCSITargetConverter *conv = build(unit, kCreate, ctl, port);
    conv->target = target;
    conv->targetInfo = info;
    return conv;
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgChange(Unit *unit, int ctl, int port,
                                                               int target,
                                                               QViSCSITargetInfo *info) {
    QViSCSITargetConverter *conv = build(unit, kChange, ctl, port);
    conv->target = target;
    conv->targetInfo = info;
    return conv;
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgDelete(Unit *unit, int ctl, int port,
                                                               DeleteiSCSITarget *info) {
    QViSCSITargetConverter *conv = build(unit, kDelete, ctl, port);
    conv->deleteInfo = info;
    return conv;
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgInit(Unit *unit, int ctl, int port) {
    return build(unit, kInit, ctl, port);
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgSecurity(Unit *unit, int ctl, int port,
                                                                 unsigned int security) {
    QViSCSITargetConverter *conv = build(unit, kSecurity, ctl, port);
    conv->security = security;
    return conv;
}

QViSCSITargetConverter *QViSCSITargetConverter::createTgCreatePort(Unit *unit, int ctl, int port,
                                                                   QViSCSITargetPortInfo *info) {
    QViSCSITargetConverter *conv = build(unit, kCreatePort, ctl, port);
    conv->portInfo = info;
    return conv;
}

// The index and mode are ignored, so every request addresses the same page. For example,
// controller 1, port 2 gives (1 << 4) | 2 = 18.
int QViSCSITargetConverter::getProper_1(int, unsigned int) {
    return (ctl << 4) | port;
}

// ---- QV700 ----

int QViSCSITargetConverterQV700::paramToStruct(ParamPG **pages) {
    // Only the read-all mode takes data from the page. Any other mode that reaches a read is
    // refused with its mode in the message.
    if (mode != kGetAll) {
        return apiFail(QV_ERR_INTERNAL, "QViSCSITargetConverterQV700::paramToStruct : mode = %d",
                       mode);
    }
    ModeParam3E90 *page = pageAs<ModeParam3E90>(pages, 0);
    if (page == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    return GetAllTarget(*page);
}

int QViSCSITargetConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E90 *page = pageAs<ModeParam3E90>(pages, 0);
    // Only a mode numbered from kCreate to kCreatePort has its page and unit checked. The six
    // write modes must stay in that range of the enumeration, or a null page would be
    // dereferenced. Any other mode reaches the default branch without touching the page.
    if (mode >= kCreate && mode <= kCreatePort && (page == nullptr || unit == nullptr)) {
        return QV_ERR_INTERNAL;
    }
    switch (mode) {
        case kCreate:
            return createTarget(*page);
        case kChange:
            return changeTarget(*page);
        case kDelete:
            return deleteTarget(*page);
        case kInit:
            return initTarget(*page);
        case kSecurity:
            return changeSecurity(*page);
        case kCreatePort:
            return createTargetPort(*page);
        default:
            return apiFail(QV_ERR_INTERNAL,
                           "QViSCSITargetConverterQV700::structToParam : mode = %d", mode);
    }
}

int QViSCSITargetConverterQV700::GetAllTarget(ModeParam3E90 &page) {
    // The record's entry of the port; a controller or port it has no entry
    // for is refused rather than written beside the record.
    if (allInfo == nullptr || ctl < 0 || ctl >= QV_ISCSI_CTLS || port < 0 ||
        port >= QV_ISCSI_PORTS) {
        return QV_ERR_INTERNAL;
    }
    QViSCSITargetPortInfo &rec = allInfo->ctl[ctl].port[port];
    // Only the first n slots are filled. Entries from n onward keep whatever the record held, and
    // target_count counts only the slots whose valid byte is 1.
    const int n = getiSCSITargetMaxCount(unit);
    rec.port_valid = 1;
    rec.security = page.getTargetSecurity();
    rec.target_max_count = n;
    rec.target_count = 0;
    for (int t = 0; t < n; ++t) {
        QViSCSITargetInfo &e = rec.target[t];
        e.target_valid = page.getTargetValid(t);
        page.getTargetName(t, e.target_name);
        page.getTargetiSCSIName(t, e.iscsi_name);
        e.authmethod = page.getAuthmethod(t);
        e.algorithm = page.getAlgorithm(t);
        e.auth = page.getTargetAuth(t);
        page.getTargetUserName(t, e.user_name);
        // The secret is never read back from the page; every returned entry has it zeroed.
        std::memset(e.secret, 0, sizeof e.secret);
        if (e.target_valid == 1) {
            ++rec.target_count;
        }
    }
    return 0;
}

int QViSCSITargetConverterQV700::createTarget(ModeParam3E90 &page) {
    if (targetInfo == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Create needs a slot that is not yet defined, whereas change needs one that is. The target
    // number comes from the factory unchecked.
    if (page.getTargetValid(target) == 1) {
        return alreadyDefined(ctl, port, target);
    }
    return setTargetInfo(page, target, *targetInfo);
}

int QViSCSITargetConverterQV700::changeTarget(ModeParam3E90 &page) {
    if (targetInfo == nullptr) {
        return QV_ERR_INTERNAL;
    }
    if (page.getTargetValid(target) != 1) {
        return undefined(ctl, port, target);
    }
    return setTargetInfo(page, target, *targetInfo);
}

// Two passes: every marked slot is verified to be defined before any valid byte changes. For
// example, if slots 3 and 5 are marked and 5 is undefined, the call fails naming 5 and slot 3
// stays as it was. Values other than 1 in delete_target are ignored.
int QViSCSITargetConverterQV700::deleteTarget(ModeParam3E90 &page) {
    if (deleteInfo == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int n = getiSCSITargetMaxCount(unit);
    for (int t = 0; t < n; ++t) {
        if (deleteInfo->delete_target[t] == 1 && page.getTargetValid(t) != 1) {
            return undefined(ctl, port, t);
        }
    }
    for (int t = 0; t < n; ++t) {
        if (deleteInfo->delete_target[t] == 1) {
            const int rc = page.setTargetValid(t, kControlDelete);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

// Only slot 0 receives the delete code; the other slots are left as they are.
int QViSCSITargetConverterQV700::initTarget(ModeParam3E90 &page) {
    return page.setTargetValid(0, kControlDelete);
}

int QViSCSITargetConverterQV700::changeSecurity(ModeParam3E90 &page) {
    return page.setTargetSecurity(static_cast<int>(security));
}

// Entries with any nonzero target_valid are written. A clash with a defined slot is checked from
// slot 1 in a pass before any write, so slot 0 is the one slot that may be overwritten.
int QViSCSITargetConverterQV700::createTargetPort(ModeParam3E90 &page) {
    if (portInfo == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int n = getiSCSITargetMaxCount(unit);
    // Target 0 always exists and may be redefined.
    for (int t = 1; t < n; ++t) {
        if (portInfo->target[t].target_valid != 0 && page.getTargetValid(t) == 1) {
            return alreadyDefined(ctl, port, t);
        }
    }
    for (int t = 0; t < n; ++t) {
        if (portInfo->target[t].target_valid != 0) {
            const int rc = setTargetInfo(page, t, portInfo->target[t]);
            if (rc != 0) {
                return rc;
            }
        }
    }
    return 0;
}

int QViSCSITargetConverterQV700::setTargetInfo(ModeParam3E90 &page, int t, QViSCSITargetInfo &rec) {
    // A port's targets written whole (a configuration list read back) may
    // have no alias, as the array reports such a target; a single target
    // needs one.
    const bool noAlias = mode == kCreatePort && iscsi::fieldLength(rec.target_name) == 0;
    // In create-port mode an empty alias skips trimming and reaches the page as an all-NUL name.
    // In every other case the alias must trim to 1 to 32 characters.
    int rc = noAlias
                 ? 0
                 : trimField(rec.target_name, kNameMost, QV_ERR_ISCSI_TARGET_NAME, "target_name");
    if (rc != 0) {
        return rc;
    }
    // The iSCSI name is not trimmed and must be 1 to 223 characters as it stands.
    const int iscsiNameLength = iscsi::fieldLength(rec.iscsi_name);
    if (iscsiNameLength == 0 || iscsiNameLength > kISCSINameMost) {
        return apiFail(QV_ERR_ISCSI_NAME, "Invalid Parameter : iscsi_name size = %d",
                       iscsiNameLength);
    }
    if ((rc = checkByte(rec.authmethod, "authmethod")) != 0) {
        return rc;
    }
    // The texts are copied into zeroed buffers of the field widths, so the setters always receive
    // NUL-padded fields whatever followed the text in the caller's record.
    char name[sizeof rec.target_name] = {};
    char iscsiName[sizeof rec.iscsi_name] = {};
    std::memcpy(name, rec.target_name, std::strlen(rec.target_name));
    std::memcpy(iscsiName, rec.iscsi_name, static_cast<std::size_t>(iscsiNameLength));
    if ((rc = page.setTargetValid(t, kControlDefine)) != 0 ||
        (rc = page.setTargetName(t, name)) != 0 ||
        (rc = page.setTargetiSCSIName(t, iscsiName)) != 0 ||
        (rc = page.setAuthmethod(t, rec.authmethod)) != 0) {
        return rc;
    }
    // Bit 0 of authmethod selects CHAP. For example, 2 stops here with auth, user name and secret
    // unwritten, while 3 goes on to write them.
    if ((rec.authmethod & 0x01) == 0) {
        return 0;  // no CHAP: nothing more of the target is written
    }
    if ((rc = checkByte(rec.auth, "auth")) != 0 || (rc = page.setTargetAuth(t, rec.auth)) != 0) {
        return rc;
    }
    if (rec.auth != 1) {
        return 0;
    }
    // The user name is checked only when auth is 1. It must trim to 1 to 256 characters.
    rc = trimField(rec.user_name, kUserNameMost, QV_ERR_CHAP_USER_NAME, "user_name");
    if (rc != 0) {
        return rc;
    }
    const int secretLength = iscsi::fieldLength(rec.secret);
    // An empty secret passes; otherwise it must be 12 to 32 characters. For example, an
    // 8-character secret is refused with size = 8.
    if (secretLength != 0 && (secretLength < kSecretLeast || secretLength > kSecretMost)) {
        return apiFail(QV_ERR_CHAP_SECRET, "Invalid Parameter : Secret size = %d", secretLength);
    }
    char userName[sizeof rec.user_name] = {};
    std::memcpy(userName, rec.user_name, std::strlen(rec.user_name));
    if ((rc = page.setTargetUserName(t, userName)) != 0) {
        return rc;
    }
    if (secretLength == 0) {
        return 0;  // the stored secret stays
    }
    // The secret reaches the page only in encrypted form, through a block of kCHAPSecretBytes
    // bytes.
    unsigned char block[kCHAPSecretBytes] = {};
    cryptCHAPSecret(rec.secret, block);
    rc = page.setTargetSecret(t, block);
    // The block is wiped whatever the setter returned, so the encrypted bytes do not stay in the
    // stack buffer.
    wipeSecret(block, sizeof block);
    return rc;
}
