// The microprogram check on a page 33 already read (or on a unit-condition
// record), the supported-variant check, the QV700 limits, the function-revision
// bitmap test and the alert bits of page 39.
#include "setup/MicroCheck.h"

#include <cstddef>
#include <cstring>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/IPv4.h"
#include "core/foundation/Log.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitTypeInfo.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"

// The unit-condition record crosses into the bridge at fixed offsets.
static_assert(sizeof(CacheStatus) == 8, "CacheStatus is 8 bytes");
// A change in any member's size or order moves every later offset and fails these checks at
// compile time, before a record with a shifted layout can be read or written.
static_assert(sizeof(NNCExtensionSlotStatus) == 16, "NNCExtensionSlotStatus is 16 bytes");
static_assert(offsetof(NNCExtensionSlotStatus, card_state) == 4, "card_state offset");
static_assert(offsetof(NNCExtensionSlotStatus, card_type) == 5, "card_type offset");
static_assert(offsetof(NNCExtensionSlotStatus, connector_state) == 6, "connector_state offset");
static_assert(sizeof(NNCPartsStatus) == 92, "NNCPartsStatus is 92 bytes");
static_assert(offsetof(NNCPartsStatus, dimm) == 4, "dimm offset");
static_assert(offsetof(NNCPartsStatus, ps) == 8, "ps offset");
static_assert(offsetof(NNCPartsStatus, fan) == 10, "fan offset");
static_assert(offsetof(NNCPartsStatus, connector) == 13, "connector offset");
static_assert(offsetof(NNCPartsStatus, nnc_type) == 21, "nnc_type offset");
static_assert(offsetof(NNCPartsStatus, ext_slot) == 24, "ext_slot offset");
static_assert(offsetof(NNCPartsStatus, nnc_base) == 88, "nnc_base offset");
// The record is 1,536 bytes in all; ctl_num at 1532 is its last member, which leaves 4 bytes up to
// the end.
static_assert(sizeof(UnitCondition) == 1536, "UnitCondition is 1,536 bytes");
static_assert(offsetof(UnitCondition, micro) == 0, "micro offset");
static_assert(offsetof(UnitCondition, micro_pair) == 9, "micro_pair offset");
static_assert(offsetof(UnitCondition, max_slot) == 20, "max_slot offset");
static_assert(offsetof(UnitCondition, cache) == 24, "cache offset");
static_assert(offsetof(UnitCondition, cache2) == 280, "cache2 offset");
static_assert(offsetof(UnitCondition, ps) == 536, "ps offset");
static_assert(offsetof(UnitCondition, fan) == 598, "fan offset");
static_assert(offsetof(UnitCondition, ac) == 691, "ac offset");
static_assert(offsetof(UnitCondition, batt) == 693, "batt offset");
static_assert(offsetof(UnitCondition, batt_bk) == 697, "batt_bk offset");
static_assert(offsetof(UnitCondition, optionBoard_2port) == 699, "optionBoard_2port offset");
static_assert(offsetof(UnitCondition, ctl0_port) == 701, "ctl0_port offset");
static_assert(offsetof(UnitCondition, ctl1_port) == 705, "ctl1_port offset");
static_assert(offsetof(UnitCondition, ctl0_port_type) == 709, "ctl0_port_type offset");
static_assert(offsetof(UnitCondition, ctl1_port_type) == 713, "ctl1_port_type offset");
static_assert(offsetof(UnitCondition, connector) == 717, "connector offset");
static_assert(offsetof(UnitCondition, device_type) == 733, "device_type offset");
static_assert(offsetof(UnitCondition, device_type_QV600_sub_code) == 734, "sub code offset");
static_assert(offsetof(UnitCondition, ctl0_flush) == 735, "ctl0_flush offset");
static_assert(offsetof(UnitCondition, ctl1_flush) == 742, "ctl1_flush offset");
static_assert(offsetof(UnitCondition, ctl0_ip) == 749, "ctl0_ip offset");
static_assert(offsetof(UnitCondition, ctl1_ip) == 765, "ctl1_ip offset");
static_assert(offsetof(UnitCondition, ctl0_subnet) == 781, "ctl0_subnet offset");
static_assert(offsetof(UnitCondition, ctl1_subnet) == 797, "ctl1_subnet offset");
static_assert(offsetof(UnitCondition, ctl0_gateway) == 813, "ctl0_gateway offset");
static_assert(offsetof(UnitCondition, ctl1_gateway) == 829, "ctl1_gateway offset");
static_assert(offsetof(UnitCondition, controller_condition) == 845, "condition offset");
static_assert(offsetof(UnitCondition, enclosure) == 846, "enclosure offset");
static_assert(offsetof(UnitCondition, loop) == 908, "loop offset");
static_assert(offsetof(UnitCondition, serial) == 916, "serial offset");
static_assert(offsetof(UnitCondition, add_info_index) == 928, "add_info_index offset");
static_assert(offsetof(UnitCondition, unit_count) == 932, "unit_count offset");
static_assert(offsetof(UnitCondition, unit_type) == 936, "unit_type offset");
static_assert(offsetof(UnitCondition, unit_type_sub_code) == 967, "unit_type_sub_code offset");
static_assert(offsetof(UnitCondition, unit_kind) == 998, "unit_kind offset");
static_assert(offsetof(UnitCondition, nnc) == 1029, "nnc offset");
static_assert(offsetof(UnitCondition, nnc_parts) == 1036, "nnc_parts offset");
static_assert(offsetof(UnitCondition, function_revision) == 1404, "function_revision offset");
static_assert(offsetof(UnitCondition, ctl_num) == 1532, "ctl_num offset");

namespace {

// Room for any text field of page 33 (at most 8 characters and a NUL).
constexpr int kTextBuf = 16;

// Copies at most max characters of src into dst[max + 1], terminated.
void copyText(char *dst, const char *src, size_t max) {
    // strnlen stops at max, so src need not be terminated when it fills its field; dst must hold
    // max + 1 bytes for the terminator.
    size_t n = strnlen(src, max);
    memcpy(dst, src, n);
    dst[n] = '\0';
}

// A table count taken from the array, bounded by the table it indexes.
int clampCount(int n, int max) {
    // Example: clampCount(-3, 4) gives 0, clampCount(7, 4) gives 4, and clampCount(2, 4) gives 2.
    if (n < 0)
        return 0;
    return n > max ? max : n;
}

// The dotted text of a page's 32-bit address word.
void addressText(int word, char *dst) {
    char buf[IPV4_TEXT_SIZE] = {};
    // The word goes through unsigned int first so a negative int keeps its 32-bit pattern; for
    // example -1 becomes 0xFFFFFFFF rather than a sign-extended 64-bit value.
    addressToDotNotation(static_cast<unsigned long>(static_cast<unsigned int>(word)), buf);
    // The dotted text is cut to Unit::kIPLen characters and terminated by copyText.
    copyText(dst, buf, Unit::kIPLen);
}

}  // namespace

unsigned char mapDriveUnitType(int type) {
    switch (type) {
        case 0:
            return 0;
        case 1:
        case 3:
            return 1;
        case 2:
        case 4:
            return 2;
        default:
            // Negative raw values also fall here.
            return 254;
    }
}

int Unit::checkSupportedDevice() {
    const char *micro = getMicro(-1);
    // The decision rests on the second character of the revision text. An empty text gives '\0',
    // which reaches the default case.
    const char digit = micro[0] != '\0' ? micro[1] : '\0';
    bool supported;
    switch (digit) {
        case '4':
        case '5':
            // Digits '4' and '5' are accepted without looking at the device type.
            return 0;
        case '6':
            // Device type 4 is the QV600 AT, which the unit checks, status,
            // information and statistics readers all serve.
            supported = (deviceType_ >= 0 && deviceType_ <= 2) || deviceType_ == 4;
            break;
        case '7':
            // '7' applies the same device-type rule as '6'. Example: revision "0712" with device
            // type 3 fails the rule and returns QV_ERR_UNSUPPORTED_DEVICE.
            supported = (deviceType_ >= 0 && deviceType_ <= 2) || deviceType_ == 4;
            break;
        default:
            // Any other digit is reported as a configuration mismatch, not as an unsupported
            // device.
            apiErrorPut(QV_ERR_CONFIG_MISMATCH, "Illegal Configuration or Unsupported Device");
            return QV_ERR_CONFIG_MISMATCH;
    }
    if (supported)
        return 0;
    apiErrorPut(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device:Micro=%s, Device Type=0x%08X", micro,
                static_cast<unsigned int>(deviceType_));
    return QV_ERR_UNSUPPORTED_DEVICE;
}

int Unit::isFuncRevEnable(int byte, unsigned char bits) const {
    // A byte index outside the revision table answers 0 instead of reading past it.
    if (byte < 0 || byte >= kFuncRevisionLen)
        return 0;
    // The result is 1 when any bit of the mask is set. Example: funcRevision_[5] = 0x30 with bits
    // 0x20 gives 1; with bits 0x40 it gives 0.
    return (funcRevision_[byte] & bits) != 0 ? 1 : 0;
}

int Unit::checkMicroVersion(ModeParam33 *page, int ctl) {
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    // c is the current controller and indexes micro_ and nextMicro_; 1 - c, used below for the
    // partner, expects c to be 0 or 1.
    const int c = currentCtl_;
    char text[kTextBuf];

    // Revision and variant of the answering controller.
    memset(text, 0, sizeof text);
    page->getCurrentSystemVersion(text);
    copyText(micro_[c], text, kMicroLen);
    // micro_[c] and deviceType_ are stored before any check runs, so they keep the page's values
    // even when a later check fails.
    deviceType_ = page->getDeviceType();

    // The supported-variant test reads the revision and device type just stored, so it has to come
    // after them.
    int rc = checkSupportedDevice();
    if (rc != 0)
        return rc;

    // Flash revisions: none on QV700; from the page on RE500 and from "0404" on.
    for (int i = 0; i < 2; ++i) {
        flashMicro_[i][0] = '\0';
        // QV700 gets no flash text. Other variants take it on RE500 or when the revision
        // comparison with "0404" is not below zero; otherwise the entry stays empty.
        if (qvType_ != QV_TYPE_QV700 && (qvType_ == QV_TYPE_RE500 || versionCompare("0404") >= 0)) {
            memset(text, 0, sizeof text);
            page->getFlashMicrocodeVersion(i, text);
            copyText(flashMicro_[i], text, kFlashLen);
        }
    }

    controllerCondition_ = page->getControllerCondition();
    // Bit 7 of the controller condition is the configuration flag. Example: a condition of 0x85
    // gives conf = 1, and 0x05 gives 0.
    const int conf = (controllerCondition_ >> 7) & 1;

    const int type = microToQVType(micro_[c]);
    // The variant derived from the new revision has to equal the one the unit was set up with.
    if (type != qvType_) {
        apiErrorPut(QV_ERR_CONFIG_MISMATCH, "Illegal Configuration : type = %d, qvType = %d", type,
                    qvType_);
        return QV_ERR_CONFIG_MISMATCH;
    }
    if (conf != configure_) {
        apiErrorPut(QV_ERR_CONFIG_MISMATCH, "Illegal Configuration : conf = %d, configure = %d",
                    conf, configure_);
        return QV_ERR_CONFIG_MISMATCH;
    }
    if (qvType_ > QV_TYPE_ZI400) {
        controllerNumber_ = page->getControllerNumber();
        // Above ZI400 the page names the controller that answered, and it has to be the one asked
        // for.
        if (controllerNumber_ != ctl) {
            apiErrorPut(QV_ERR_CONFIG_MISMATCH,
                        "Illegal Configuration : controllerNumber = %d, ctl = %d",
                        controllerNumber_, ctl);
            return QV_ERR_CONFIG_MISMATCH;
        }
        memset(text, 0, sizeof text);
        page->getNextSystemVersion(text);
        copyText(nextMicro_[c], text, kMicroLen);
    }
    if (qvType_ > QV_TYPE_RE500) {
        if (page->getQVRebootTime() != 0)
            rebootTime_[qvType_] = page->getQVRebootTime();
        if (page->getQVReplaceTime() != 0)
            replaceTime_[qvType_] = page->getQVReplaceTime();
    }
    if (qvType_ > QV_TYPE_QV600) {
        // H units count one more drive unit (getMaxUnitCount): keep that within the tables.
        const int max = deviceType_ == QV_DEVICE_H ? kDriveUnits - 1 : kDriveUnits;
        // Example: with kDriveUnits = 4 on an H unit, a page value of 9 is stored as 3. A negative
        // value is stored as 0.
        driveUnitCount_ = clampCount(page->getMaxUnitNumber(), max);
    }

    // Drive-unit types and the sub codes of SATA units.
    if (isUnitTypeInfo(this)) {
        driveUnitTypesKnown_ = 1;
        // This count replaces the one set just above, and it is clamped again before it indexes
        // the type table.
        driveUnitCount_ = getMaxDriveUnitCount();
        const int n = clampCount(driveUnitCount_, kDriveUnits);
        for (int i = 0; i < n; ++i)
            driveUnitType_[i] = mapDriveUnitType(page->getUnitType(i));
    }
    if (isUsableUnitTypeSubCode(this)) {
        driveUnitCount_ = getMaxDriveUnitCount();
        const int n = clampCount(driveUnitCount_, kDriveUnits);
        for (int i = 0; i < n; ++i) {
            // Only units mapped to 2 take a sub code. The types come from the block above, or from
            // earlier values when that block did not run.
            if (driveUnitType_[i] == 2)
                driveUnitSub_[i] = static_cast<unsigned char>(page->getUnitTypeSubCode(i));
        }
    }
    if (qvType_ == QV_TYPE_QV600 && deviceType_ == QV_DEVICE_BASE)
        subDeviceType_ = page->getSubDeviceType();

    // The partner's revision as this controller reports it.
    if (qvType_ > QV_TYPE_ZI400 && conf == 1) {
        memset(text, 0, sizeof text);
        page->getPairCTLCurrentSystemVersion(text);
        // The partner's slot 1 - c is filled only in a paired configuration above ZI400. The slot
        // for c was filled from this controller's own revision.
        copyText(micro_[1 - c], text, kMicroLen);
    }
    return 0;
}

int Unit::checkMicroVersion(UnitCondition *cond, int ctl) {
    if (cond == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The record's texts may fill their fields without a terminator.
    char micro[sizeof cond->micro + 1];
    // micro is one byte longer than the field, so a field filled to the end still ends in a
    // terminator.
    copyText(micro, cond->micro, sizeof cond->micro);

    for (int i = 0; i < 2; ++i) {
        const char *flash = i == 0 ? cond->ctl0_flush : cond->ctl1_flush;
        // This path has no QV700 exclusion: the record's flash texts are copied whenever the
        // "0404" comparison or RE500 holds.
        if (versionCompare("0404") >= 0 || qvType_ == QV_TYPE_RE500)
            copyText(flashMicro_[i], flash, kFlashLen);
        else
            flashMicro_[i][0] = '\0';
    }
    // The variant is the second character minus '3'. Example: "0716" gives '7' - '3' = 4.
    const int type = micro[0] != '\0' ? micro[1] - '3' : -'3';
    if (type != qvType_) {
        apiErrorPut(QV_ERR_CONFIG_MISMATCH,
                    "The specified information does not match the configuration of the "
                    "subsystem : ucond->micro = %s, qvType = %d",
                    micro, qvType_);
        return QV_ERR_CONFIG_MISMATCH;
    }
    // This is the same bit-7 configuration flag as on page 33.
    const int conf = (cond->controller_condition >> 7) & 1;
    if (conf != configure_) {
        apiErrorPut(QV_ERR_CONFIG_MISMATCH,
                    "The specified information does not match the configuration of the "
                    "subsystem : ucond->controller_condition = %d, configure = %d",
                    cond->controller_condition, configure_);
        return QV_ERR_CONFIG_MISMATCH;
    }
    // The controller number is compared only above ZI400, as in the page form.
    if (qvType_ > QV_TYPE_ZI400 && cond->ctl_num != ctl) {
        apiErrorPut(QV_ERR_CONFIG_MISMATCH,
                    "The specified information does not match the configuration of the "
                    "subsystem : ucond->ctl_num = %d, ctl = %d",
                    cond->ctl_num, ctl);
        return QV_ERR_CONFIG_MISMATCH;
    }
    // The revision and device type are stored only after every check has passed, unlike in the
    // page form.
    setMicro(micro);
    deviceType_ = cond->device_type;
    if (qvType_ == QV_TYPE_RE500 && is128LUMode(micro))
        maxLU_ = 128;
    // This runs after the RE500 step, so on a QV600 H these two values are the ones that remain.
    if (isQV600H()) {
        maxLU_ = 2048;
        maxRG_ = 90;
    }
    return 0;
}

int Unit::getUnitInfoQV700(ModeParam33 *page) {
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    char text[kTextBuf];

    // The values are copied as the page gives them, with no range check, except the port count and
    // NNC types handled below.
    maxLU_ = page->getMaxLUNumber();
    maxRG_ = page->getMaxRGNumber();
    arrayActionMode_ = page->getArrayActionMode();
    memset(text, 0, sizeof text);
    page->getSerialNumber(text);
    copyText(serial_, text, kSerialLen);
    limitsB_[2] = page->getMaxSlotNumber();
    limitsC_[12] = page->getDriveUnitCount();
    if (page->getQVMaxRebootTime() != 0)
        maxRebootTime_ = page->getQVMaxRebootTime();
    if (page->getQVMaxReplaceTime() != 0)
        maxReplaceTime_ = page->getQVMaxReplaceTime();
    // funcRevision_ has to be filled before the isFuncRevEnable tests below, because each of them
    // reads this table.
    page->getFunctionRevision(funcRevision_);

    // Each group of limits is read only when its function-revision bit is set; otherwise the
    // earlier values stay.
    if (isFuncRevEnable(2, 0x02)) {
        limitsA_[0] = page->getMaxiSCSITargetCount();
        limitsA_[1] = page->getMaxiSCSIInitiatorCount();
        limitsA_[2] = page->getMaxiSCSICHAPUserCount();
        limitsA_[3] = page->getMaxiSCSILoginInitiatorCount();
    }
    if (isFuncRevEnable(5, 0x20)) {
        limitsA_[4] = page->getMaxReserveLuCount();
        limitsA_[5] = page->getMaxMigrationPairCount();
    }
    if (isFuncRevEnable(5, 0x10)) {
        limitsA_[6] = page->getMaxAccountCount();
        limitsA_[7] = page->getMaxAccountRoleCount();
        limitsA_[8] = page->getMaxAccountResourceCount();
    }

    drivesPerUnit_ = page->getMaxHDUNumber();
    limitsB_[0] = page->getMaxSpareNumber();
    // The port count indexes the four-port tables of the unit and its callers.
    portsPerCtl_ = clampCount(page->getMaxPortNumber(), kPorts);
    // On S and AT_XS units the port count drops to 2 when either option board has bit 0 set, or
    // when port 0 of either controller is of kind 3.
    if (deviceType_ == QV_DEVICE_S || deviceType_ == QV_DEVICE_AT_XS) {
        for (int c = 0; c < 2; ++c) {
            optionBoard_[c] = page->get2PortOptionBoard(c);
            if (optionBoard_[c] & 1)
                portsPerCtl_ = 2;
        }
        if (page->getPortKind(0, 0) == 3 || page->getPortKind(1, 0) == 3)
            portsPerCtl_ = 2;
    }

    limitsB_[1] = page->getMaxConnectorNumber();
    limitsB_[3] = page->getMaxPSNumber();
    limitsB_[4] = page->getMaxFanNumber();
    limitsB_[5] = page->getMaxENCNumber();
    limitsB_[6] = page->getMaxPathNumber();
    limitsB_[7] = page->getMaxLoopNumber();

    rgDrives_[0] = page->getRGCombinationRAID0Min();
    rgDrives_[1] = page->getRGCombinationRAID0Max();
    rgDrives_[2] = page->getRGCombinationRAID1Min();
    rgDrives_[3] = page->getRGCombinationRAID1Max();
    rgDrives_[4] = page->getRGCombinationRAID1_0Min();
    rgDrives_[5] = page->getRGCombinationRAID1_0Max();
    rgDrives_[6] = page->getRGCombinationRAID5Min();
    rgDrives_[7] = page->getRGCombinationRAID5Max();
    rgDrives_[8] = page->getRGCombinationRAID6Min();
    rgDrives_[9] = page->getRGCombinationRAID6Max();

    limitsC_[0] = page->getMaxIntegrationLUNumber();
    limitsC_[1] = page->getMaxCommandDeviceNumber();
    limitsC_[2] = page->getMaxHGNumber();
    limitsC_[3] = page->getMaxCachePartitionNumber();
    limitsC_[4] = page->getMaxVantrelPairNumber();
    limitsC_[5] = page->getMaxVantrelMirrorNumber();
    limitsC_[6] = page->getMaxKorrithPairNumber();
    limitsC_[7] = page->getMaxTindralPairNumber();
    limitsC_[8] = page->getMaxTindralMirrorNumber();
    limitsC_[9] = page->getMaxMestrakPairNumber();
    limitsC_[10] = page->getMaxPoolNumber();
    limitsC_[11] = page->getMaxRegistrationLUNumber();

    // The current addresses of controllers 0 and 1 are stored as dotted text.
    addressText(page->getCurrentIPAddress(0), ctlIPAddress_[0]);
    addressText(page->getCurrentIPAddress(1), ctlIPAddress_[1]);

    for (int c = 0; c < 2; ++c) {
        // All kPorts entries of both controllers are written, whatever portsPerCtl_ came to above.
        for (int p = 0; p < kPorts; ++p) {
            // A port whose byte the array did not send is not mounted.
            portMount_[c][p] = page->isPortMounted(c, p) ? 1 : 0;
            portKind_[c][p] = static_cast<unsigned char>(page->getPortKind(c, p));
        }
    }

    const bool nasParts = isFuncRevEnable(0, 0x10) != 0;
    const bool z2ide = isFuncRevEnable(5, 0x40) != 0;
    if (nasParts) {
        // The NNC limits are read only when bit 0x10 of byte 0 is set. The extension-slot count
        // also needs bit 0x40 of byte 5.
        limitsB_[8] = page->getMaxNNCCount();
        limitsB_[9] = page->getMaxNNCDIMMCount();
        limitsB_[10] = page->getMaxNNCPSCount();
        limitsB_[11] = page->getMaxNNCFANCount();
        limitsB_[12] = page->getMaxNNCConnectorCount();
        if (z2ide)
            limitsB_[13] = page->getMaxNNCExtensionSlotCount();
    }
    for (int n = 0; n < kNASPorts; ++n) {
        // Only NAS ports whose kind is 1 get a type: the page's type when bit 0x40 of byte 5 is
        // set, and 1 otherwise. Other ports keep their earlier value.
        if (getNASPortKind(n) == 1)
            nncType_[n] = z2ide ? static_cast<unsigned char>(page->getNNCType(n)) : 1;
    }
    return 0;
}

// Each of the 20 entries has its own bit, so adding values gives the same result as OR-ing them.
// Example: on QV700 with getNNC() and getPS() above zero, and every other getter at zero, the
// result is 0x80000 + 0x10 = 0x80010.
int alertSummaryFlags(const ModeParam39 &page, bool qv700, bool vu350) {
    struct Bit {
        int value;
        int (ModeParam39::*get)() const;
        bool older;  // reported by the VU350 to QV600 check
        bool newer;  // reported by the QV700 check
    };
    // The table is static and const, so it is built once and shared by every call.
    static const Bit kBits[] = {
        {0x80000, &ModeParam39::getNNC, false, true},
        {0x40000, &ModeParam39::getSFP, false, true},
        {0x20000, &ModeParam39::getSEnc, true, true},
        {0x10000, &ModeParam39::getSATADrive, true, true},
        {0x8000, &ModeParam39::getSATASpareDrive, true, true},
        {0x4000, &ModeParam39::getRvrfSrc, true, true},
        {0x2000, &ModeParam39::getEnclosure, true, true},
        {0x1000, &ModeParam39::getLoop, true, true},
        {0x800, &ModeParam39::getCTL, true, true},
        {0x400, &ModeParam39::getWarning1, true, false},
        {0x200, &ModeParam39::getWarning2, true, true},
        {0x100, &ModeParam39::getCache, true, true},
        {0x80, &ModeParam39::getFan, true, true},
        {0x40, &ModeParam39::getBK, true, true},
        {0x20, &ModeParam39::getAC, true, false},
        {0x10, &ModeParam39::getPS, true, true},
        {0x8, &ModeParam39::getBattery, true, true},
        {0x4, &ModeParam39::getUPS, true, true},
        {0x2, &ModeParam39::getDrive400, true, true},
        {0x1, &ModeParam39::getSpareDrive, true, true},
    };
    int flags = 0;
    for (const Bit &b : kBits) {
        // The QV700 check leaves out the warning-1 and AC flags; the older check leaves out the
        // NNC and SFP flags.
        if (!(qv700 ? b.newer : b.older))
            continue;
        int (ModeParam39::*get)() const = b.get;
        // Only the older check on a VU350 reads getDrive in place of getDrive400; the bit value
        // stays 0x2.
        if (b.value == 0x2 && vu350 && !qv700)
            get = &ModeParam39::getDrive;
        // A flag counts only when its getter returns more than zero; zero and negative values add
        // nothing.
        if ((page.*get)() > 0)
            flags += b.value;
    }
    return flags;
}
