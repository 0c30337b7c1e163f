/*
 * Carries the CHAP users of one iSCSI port between page 3E/8E and the port's record. create builds
 * only the QV700 converter, and getProper_1 picks the port's page. A read fills the slots below
 * getCHAPUserMaxCount. A write acts only on the slots that carry a control request: 2 writes the
 * control alone, while 3 also writes the scrambled secret, the user name and the bitmap.
 * getQViSCSICHAPUserInformationAll runs a new converter for each port, in the order that
 * forEachISCSIPort gives.
 */
#include "features/host/QViSCSICHAPUserConverter.h"

#include <cstddef>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Scramble.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/iSCSISlotRequest.h"
#include "pages/ModeParam3E8E.h"

// These assertions pin the record layout that callers rely on, with field sizes and offsets in
// bytes.
static_assert(sizeof(QViSCSICHAPUserInfo) == 332, "QViSCSICHAPUserInfo is 332 bytes");
static_assert(offsetof(QViSCSICHAPUserInfo, ctrl_flag) == 4, "ctrl_flag offset");
static_assert(offsetof(QViSCSICHAPUserInfo, user_name) == 8, "user_name offset");
static_assert(offsetof(QViSCSICHAPUserInfo, secret) == 265, "secret offset");
static_assert(offsetof(QViSCSICHAPUserInfo, target_bitmap) == 298, "target_bitmap offset");
static_assert(offsetof(QViSCSICHAPUserPortInfo, user) == 16, "user offset");
static_assert(sizeof(QViSCSICHAPUserPortInfo) == 170000,
              "QViSCSICHAPUserPortInfo is 170,000 bytes");
static_assert(sizeof(QViSCSICHAPUserCTLInfo) == 680000, "QViSCSICHAPUserCTLInfo is 680,000 bytes");
static_assert(sizeof(QViSCSICHAPUserInformationAll) == 1360000,
              "QViSCSICHAPUserInformationAll is 1,360,000 bytes");

// The page's accessors fill the record fields directly.
static_assert(sizeof(QViSCSICHAPUserInfo::user_name) == ModeParam3E8E::kUserNameWidth + 1,
              "user name field");
static_assert(sizeof(QViSCSICHAPUserInfo::target_bitmap) == ModeParam3E8E::kBitmapBytes,
              "bitmap field");
static_assert(static_cast<std::size_t>(ModeParam3E8E::kSecretBytes) == kCHAPSecretBytes,
              "scrambled secret field");
// The slot cap must fit both the record's array and the page, so the walks below stay inside both.
static_assert(kISCSICHAPUserSlotCap <= QV_ISCSI_CHAP_USERS &&
                  kISCSICHAPUserSlotCap <= ModeParam3E8E::kUsers,
              "CHAP-user slots fit the record and the page");

namespace {

constexpr int kControlDelete = 2;
constexpr int kControlDefine = 3;

// Bitmap bytes a read or write carries: all 32 with the expanded-login
// function, else the first 16 (targets 0 to 127). Asked anew at every
// exchange.
int bitmapLength(Unit *unit) {
    // revCheck_iSCSILoginExpand returning 0 means the function is present, giving 32 bytes.
    // Otherwise only 16 bytes are carried.
    return revCheck_iSCSILoginExpand(unit, false) == 0 ? ModeParam3E8E::kBitmapBytes
                                                       : ModeParam3E8E::kBitmapBytes / 2;
}

// Stores the scrambled form of secret as user u's secret; the scratch block
// is wiped whatever happens.
int storeSecret(ModeParam3E8E &page, int u, const char *secret) {
    // The block starts zeroed, so any byte the scramble does not fill is 0.
    unsigned char block[kCHAPSecretBytes] = {};
    cryptCHAPSecret(secret, block);
    const int rc = page.setInitiatorSecret(u, block);
    // The wipe runs before returning, whatever rc the setter gave.
    wipeSecret(block, sizeof block);
    return rc;
}

}  // namespace

QViSCSICHAPUserInfomationConverter *QViSCSICHAPUserInfomationConverter::create(
    Unit *unit, int ctl, int port, QViSCSICHAPUserPortInfo *info) {
    QViSCSICHAPUserInfomationConverter *conv = nullptr;
    // Only QV700 units get a converter; conv stays null for any other model.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QViSCSICHAPUserInfomationConverterQV700(ctl, port, info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int QViSCSICHAPUserInfomationConverter::getProper_1(int, unsigned int) {
    // The mode is ignored. For example, controller 1 and port 2 give (1<<4)|2 = 18.
    return (ctl << 4) | port;
}

int QViSCSICHAPUserInfomationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E8E *page = pageAs<ModeParam3E8E>(pages, 0);
    if (page == nullptr || info == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int n = getCHAPUserMaxCount(unit);
    // These fields are set before the early return, so a page with no users still yields a valid
    // port with a count of 0.
    info->port_valid = 1;
    info->security = page->getTargetSecurity();
    info->user_max_count = n;
    info->user_count = 0;
    if (page->getNowCHAPUserCount() == 0) {
        return 0;
    }
    const int len = bitmapLength(unit);
    int count = 0;
    for (int u = 0; u < n; ++u) {
        QViSCSICHAPUserInfo &e = info->user[u];
        // Only the valid bit is stored for invalid slots. Their name and bitmap keep whatever the
        // record held.
        e.user_valid = page->getValid(u);
        if (e.user_valid != 1) {
            continue;
        }
        page->getInitiatorUserName(u, e.user_name);
        page->getTargetBitmap(u, e.target_bitmap, len);
        ++count;
    }
    info->user_count = count;
    return 0;
}

int QViSCSICHAPUserInfomationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E8E *page = pageAs<ModeParam3E8E>(pages, 0);
    if (page == nullptr || info == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Only slots below the max count are looked at; requests beyond it are ignored.
    const int n = getCHAPUserMaxCount(unit);
    const int len = bitmapLength(unit);
    for (int u = 0; u < n; ++u) {
        const QViSCSICHAPUserInfo &e = info->user[u];
        if (e.ctrl_flag == 0) {
            continue;
        }
        // The control bits hold 2 and 3 only; any other request would be cut
        // into a code nobody asked for.
        if (e.ctrl_flag != kControlDelete && e.ctrl_flag != kControlDefine) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : control = %u",
                           static_cast<unsigned int>(e.ctrl_flag));
        }
        // A delete writes only the control code. A define writes the control first, then the
        // secret, the name and the bitmap, stopping at the first failure.
        int rc = page->setControl(u, e.ctrl_flag);
        if (rc == 0 && e.ctrl_flag == kControlDefine) {
            // An empty secret keeps the stored one. The scramble and the
            // page's text setter read at most the field's width, so record
            // texts without a NUL are never read past their fields.
            if (e.secret[0] != '\0') {
                rc = storeSecret(*page, u, e.secret);
            }
            if (rc == 0 && (rc = page->setInitiatorUserName(u, e.user_name)) == 0) {
                rc = page->setTargetBitmap(u, e.target_bitmap, len);
            }
        }
        // Slots written before a failing one stay changed in the page object.
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

int getQViSCSICHAPUserInformationAll(Unit *unit, QViSCSICHAPUserInformationAll *info) {
    return iscsislots::forEachISCSIPort(unit, [&](Unit *u, int c, int p) {
        // Each port gets its own converter, bound to that port's entry. unique_ptr deletes it
        // after modeSense, even when the read fails.
        std::unique_ptr<QViSCSICHAPUserInfomationConverter> conv(
            QViSCSICHAPUserInfomationConverter::create(u, c, p, &info->ctl[c].port[p]));
        return u->modeSense(conv.get(), -1);
    });
}
