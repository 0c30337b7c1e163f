/*
 * Carries a QV700 unit's iSCSI initiators between pages and records, one port at a time;
 * getProper_1 selects the page as controller x 16 + port. The registered-initiator converter reads
 * and writes page 3E/93 through one port's record, applying the control requests 2 and 3 slot by
 * slot. The logged-in-initiator converter only reads page 3E/8F. It is given the whole all-ports
 * record and finds its port's entry itself, and it refuses any write. Three functions read every
 * port, each making a new converter for each port that forEachISCSIPort yields.
 */
#include "features/host/QViSCSIInitiatorConverter.h"

#include <cstddef>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/host/iSCSISlotRequest.h"
#include "pages/ModeParam3E8F.h"
#include "pages/ModeParam3E93.h"

// These assertions pin the record sizes and offsets, in bytes, that callers rely on.
static_assert(sizeof(QViSCSIInitiatorInfo) == 300, "QViSCSIInitiatorInfo is 300 bytes");
static_assert(offsetof(QViSCSIInitiatorInfo, ctrl_flag) == 4, "ctrl_flag offset");
static_assert(offsetof(QViSCSIInitiatorInfo, initiator_name) == 8, "initiator_name offset");
static_assert(offsetof(QViSCSIInitiatorInfo, iscsi_name) == 41, "iscsi_name offset");
static_assert(offsetof(QViSCSIInitiatorInfo, target_bitmap) == 265, "target_bitmap offset");
static_assert(offsetof(QViSCSIInitiatorPortInfo, initiator) == 16, "initiator offset");
static_assert(sizeof(QViSCSIInitiatorPortInfo) == 76816,
              "QViSCSIInitiatorPortInfo is 76,816 bytes");
static_assert(sizeof(QViSCSIInitiatorCTLInfo) == 307264,
              "QViSCSIInitiatorCTLInfo is 307,264 bytes");
static_assert(sizeof(QViSCSIInitiatorInformationAll) == 614528,
              "QViSCSIInitiatorInformationAll is 614,528 bytes");
static_assert(sizeof(QViSCSILoginInitiatorInfo) == 228, "QViSCSILoginInitiatorInfo is 228 bytes");
static_assert(offsetof(QViSCSILoginInitiatorPortInfo, initiator) == 12, "initiator offset");
static_assert(sizeof(QViSCSILoginInitiatorPortInfo) == 58380,
              "QViSCSILoginInitiatorPortInfo is 58,380 bytes");
static_assert(sizeof(QViSCSILoginInitiatorCTLInfo) == 233520,
              "QViSCSILoginInitiatorCTLInfo is 233,520 bytes");
static_assert(sizeof(QViSCSILoginInitiatorInformationAll) == 467040,
              "QViSCSILoginInitiatorInformationAll is 467,040 bytes");

// The pages' accessors fill the record fields directly: each text field holds
// the page's width and a NUL, the bitmap the page's 32 bytes.
static_assert(sizeof(QViSCSIInitiatorInfo::initiator_name) == ModeParam3E93::kNicknameWidth + 1,
              "nickname field");
static_assert(sizeof(QViSCSIInitiatorInfo::iscsi_name) == ModeParam3E93::kISCSINameWidth + 1,
              "iSCSI name field");
static_assert(sizeof(QViSCSIInitiatorInfo::target_bitmap) == ModeParam3E93::kBitmapBytes,
              "bitmap field");
static_assert(sizeof(QViSCSILoginInitiatorInfo::iscsi_name) == ModeParam3E8F::kISCSINameWidth + 1,
              "login iSCSI name field");
// Each slot cap must fit both its record array and its page, so the slot walks stay inside both.
static_assert(kISCSIInitiatorSlotCap <= QV_ISCSI_INITIATORS &&
                  kISCSIInitiatorSlotCap <= ModeParam3E93::kInitiators,
              "initiator slots fit the record and the page");
static_assert(kISCSILoginInitiatorSlotCap <= QV_ISCSI_LOGIN_INITIATORS &&
                  kISCSILoginInitiatorSlotCap <= ModeParam3E8F::kInitiators,
              "login slots fit the record and the page");

namespace {

constexpr int kControlDelete = 2;
constexpr int kControlDefine = 3;

}  // namespace

// ---- registered initiators (3E/93) ----

QViSCSIInitiatorInfomationConverter *QViSCSIInitiatorInfomationConverter::create(
    Unit *unit, int ctl, int port, QViSCSIInitiatorPortInfo *info) {
    QViSCSIInitiatorInfomationConverter *conv = nullptr;
    // Only QV700 units get a converter, and conv stays null for any other model.
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        conv = new (std::nothrow) QViSCSIInitiatorInfomationConverterQV700(ctl, port, info);
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

int QViSCSIInitiatorInfomationConverter::getProper_1(int, unsigned int) {
    // The mode is ignored. For example, controller 0 and port 3 select page qualifier 3.
    return (ctl << 4) | port;
}

int QViSCSIInitiatorInfomationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E93 *page = pageAs<ModeParam3E93>(pages, 0);
    if (page == nullptr || info == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int n = getInitiatorMaxCount(unit);
    // These fields are set before the early return, so a page with no initiators still reports a
    // valid port with a count of 0.
    info->port_valid = 1;
    info->security = page->getPortSecurity();
    info->initiator_max_count = n;
    info->initiator_count = 0;
    if (page->getNowInitiatorCount() == 0) {
        return 0;
    }
    int count = 0;
    for (int i = 0; i < n; ++i) {
        QViSCSIInitiatorInfo &e = info->initiator[i];
        // An invalid slot stores only its valid bit, and its texts and bitmap keep what the record
        // held.
        e.initiator_valid = page->getValid(i);
        if (e.initiator_valid != 1) {
            continue;
        }
        page->getInitiatorNickname(i, e.initiator_name);
        page->getInitiatoriSCSIName(i, e.iscsi_name);
        page->getTargetBitmap(i, e.target_bitmap);
        // The count covers only the slots reported valid below the max count.
        ++count;
    }
    info->initiator_count = count;
    return 0;
}

int QViSCSIInitiatorInfomationConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E93 *page = pageAs<ModeParam3E93>(pages, 0);
    if (page == nullptr || info == nullptr || unit == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const int n = getInitiatorMaxCount(unit);
    // Only slots below getInitiatorMaxCount are looked at. A request in a later slot is ignored.
    for (int i = 0; i < n; ++i) {
        const QViSCSIInitiatorInfo &e = info->initiator[i];
        if (e.ctrl_flag == 0) {
            continue;
        }
        // The control bits hold 2 and 3 only; any other request would be cut
        // into a code nobody asked for.
        if (e.ctrl_flag != kControlDelete && e.ctrl_flag != kControlDefine) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : control = %u",
                           static_cast<unsigned int>(e.ctrl_flag));
        }
        // A delete writes only its control code. A define also writes the nickname, then the iSCSI
        // name, then the bitmap.
        int rc = page->setControl(i, e.ctrl_flag);
        if (rc == 0 && e.ctrl_flag == kControlDefine) {
            // The page's text setters copy at most the field's width, so a
            // record text without a NUL is never read past its field.
            if ((rc = page->setInitiatorNickname(i, e.initiator_name)) == 0 &&
                (rc = page->setInitiatoriSCSIName(i, e.iscsi_name)) == 0) {
                rc = page->setTargetBitmap(i, e.target_bitmap);
            }
        }
        // The first failing setter ends the walk. Slots handled before it stay changed in the page
        // object.
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

// ---- logged-in initiators (3E/8F) ----

QViSCSILoginInitiatorInformationConverter *QViSCSILoginInitiatorInformationConverter::create(
    Unit *unit, int ctl, int port, QViSCSILoginInitiatorInformationAll *info) {
    QViSCSILoginInitiatorInformationConverter *conv = nullptr;
    if (unit != nullptr && unit->getQVType() == QV_TYPE_QV700) {
        // Only device types 0, 1, 2 and 4 get a converter; any other type leaves conv null.
        const int device = unit->getDeviceType();
        if (device == 0 || device == 1 || device == 2 || device == 4) {
            conv =
                new (std::nothrow) QViSCSILoginInitiatorInformationConverterQV700(ctl, port, info);
        }
    }
    null_check(conv);
    conv->setUnit(unit);
    return conv;
}

// The mode is ignored here too, and the page is chosen as controller x 16 + port.
int QViSCSILoginInitiatorInformationConverter::getProper_1(int, unsigned int) {
    return (ctl << 4) | port;
}

int QViSCSILoginInitiatorInformationConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E8F *page = pageAs<ModeParam3E8F>(pages, 0);
    // The record's entry of the port; a controller or port it has no entry
    // for is refused rather than written beside the record.
    if (page == nullptr || info == nullptr || unit == nullptr || ctl < 0 || ctl >= QV_ISCSI_CTLS ||
        port < 0 || port >= QV_ISCSI_PORTS) {
        return QV_ERR_INTERNAL;
    }
    // This converter receives the whole all-ports record, so it selects its own port's entry here.
    QViSCSILoginInitiatorPortInfo &rec = info->ctl[ctl].port[port];
    const int n = getLoginInitiatorMaxCount(unit);
    rec.port_valid = 1;
    rec.initiator_max_count = n;
    rec.initiator_count = 0;
    if (page->getNowInitiatorCount() == 0) {
        return 0;
    }
    int count = 0;
    for (int i = 0; i < n; ++i) {
        QViSCSILoginInitiatorInfo &e = rec.initiator[i];
        // Only slots whose iSCSI name is valid get their name copied. The others keep what the
        // record held.
        e.initiator_valid = page->getiSCSINameValid(i);
        if (e.initiator_valid == 1) {
            page->getiSCSIName(i, e.iscsi_name);
            ++count;
        }
    }
    rec.initiator_count = count;
    return 0;
}

int QViSCSILoginInitiatorInformationConverterQV700::structToParam(ParamPG **) {
    // The logged-in list is read-only, so every write is refused with QV_ERR_INTERNAL and the
    // message "Invalid Call".
    return apiFail(QV_ERR_INTERNAL, "Invalid Call");
}

// ---- reads of every port ----

int getQViSCSIInitiatorInformationAll(Unit *unit, QViSCSIInitiatorInformationAll *info) {
    // Each port's converter is bound to that port's entry in info. The first failing read's code
    // ends the walk.
    return iscsislots::forEachISCSIPort(unit, [&](Unit *u, int c, int p) {
        std::unique_ptr<QViSCSIInitiatorInfomationConverter> conv(
            QViSCSIInitiatorInfomationConverter::create(u, c, p, &info->ctl[c].port[p]));
        return u->modeSense(conv.get(), -1);
    });
}

int getQViSCSILoginInitiatorInformationAll(Unit *unit, QViSCSILoginInitiatorInformationAll *info) {
    // Every converter here gets the whole info record and picks its own port's entry inside
    // paramToStruct.
    return iscsislots::forEachISCSIPort(unit, [&](Unit *u, int c, int p) {
        std::unique_ptr<QViSCSILoginInitiatorInformationConverter> conv(
            QViSCSILoginInitiatorInformationConverter::create(u, c, p, info));
        return u->modeSense(conv.get(), -1);
    });
}
