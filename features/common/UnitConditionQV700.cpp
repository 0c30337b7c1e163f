// Unit-condition conversion of every QV700 model. The page-33 maxima (units,
// parts per unit, paths, loops, connectors) and the unit's limits loaded from
// page 33 (ports, drive units, NAS-node parts) size the loops; each loop stops
// at the size of the record array it fills.
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/common/UnitConditionConverter.h"
#include "features/common/UnitConditionText.h"
#include "pages/ModeParam33.h"
#include "setup/MicroCheck.h"

namespace {

constexpr int kCacheSlots = 32;
constexpr int kPartEntries = 62;  // ps, enclosure
// Three fan entries are reserved per unit, 31 units in all; getFANInformation writes the first two
// of each group.
constexpr int kFanEntries = 93;   // three per unit
constexpr int kFansPerUnit = 3;
constexpr int kUnits = 31;
constexpr int kLoopEntries = 8;
constexpr int kPorts = 4;
constexpr int kConnectors = 2;
constexpr int kBatteries = 4;
constexpr int kNodes = 4;
constexpr int kNodeDimms = 4;
constexpr int kNodePS = 2;
constexpr int kNodeFans = 3;
constexpr int kExtSlots = 4;
constexpr int kExtConnectors = 8;

// unit_kind: the enclosure kind from the raw unit type, the unit's index and
// the array's device type.
int unitKindCode(int raw, int u, int deviceType) {
    // Example: raw 3 gives 3 for unit 0 of a base device and 1 for unit 0 of an S device, but 6
    // for any other unit or device; raw 4 gives 2 only for unit 0 of an AT_XS device, otherwise 8.
    // Raw values above 4 or below 0 give 0xFE.
    switch (raw) {
        case 0:
            return 0;
        case 1:
            return 5;
        case 2:
            return 7;
        case 3:
            if (u == 0 && deviceType == QV_DEVICE_BASE)
                return 3;
            if (u == 0 && deviceType == QV_DEVICE_S)
                return 1;
            return 6;
        case 4:
            return u == 0 && deviceType == QV_DEVICE_AT_XS ? 2 : 8;
        default:
            return 0xFE;
    }
}

// The nnc_parts form of a parts-status code: 0 (not installed) is 0xFF.
char nodeCode(int code) {
    // Any other code passes unchanged, narrowed to char; example: 3 stays 3.
    return static_cast<char>(code == 0 ? 0xFF : code);
}

// Consecutive entries of per units x per parts, within capacity: the count
// of entries to fill.
int entryCount(int units, int perUnit, int capacity) {
    const int u = boundedCount(units, capacity);
    const int p = boundedCount(perUnit, capacity);
    // A per-unit count of 0 yields no entries, so callers that split k into k / per and k % per
    // never divide by zero. Example: 3 units of 2 parts within 62 give 6 entries, and entry 5 is
    // unit 2, part 1.
    return p == 0 ? 0 : boundedCount(u * p, capacity);
}

}  // namespace

UnitConditionConverterQV700::UnitConditionConverterQV700(Unit *unit, UnitCondition *info)
    : UnitConditionConverterQV600(unit, info) {}

UnitConditionConverterQV700 *UnitConditionConverterQV700::createQV700(Unit *unit,
                                                                      UnitCondition *info) {
    UnitConditionConverterQV700 *conv = new (std::nothrow) UnitConditionConverterQV700(unit, info);
    null_check(conv);
    return conv;
}

int UnitConditionConverterQV700::getPGCount() {
    // One page is requested, page code 0x33, with no extension bit or code; paramToStruct reads it
    // as pages[0].
    return 1;
}

int UnitConditionConverterQV700::getPageCode(int) {
    return 0x33;
}

int UnitConditionConverterQV700::getExtBit(int) {
    return 0;
}

int UnitConditionConverterQV700::getExtCode(int) {
    return 0;
}

int UnitConditionConverterQV700::paramToStruct(ParamPG **pages) {
    // page33_ is set before any getter runs and cleared at the end. Unlike QV600, unit_count
    // always comes from page 33 and the sub codes are zeroed after getUnitType, so they end as 0.
    page33_ = pageAs<ModeParam33>(pages, 0);
    if (info_ == nullptr || page33_ == nullptr || owner() == nullptr)
        return QV_ERR_INTERNAL;
    Unit *unit = owner();
    prepareRecord();

    getRevisionInformation();
    std::memset(info_->ctl0_flush, 0, sizeof info_->ctl0_flush);
    std::memset(info_->ctl1_flush, 0, sizeof info_->ctl1_flush);
    // Reads info_->max_slot, so that field must already hold the slot count here.
    getCacheInformation();
    getPSInformation();
    getFANInformation();
    getBatteryInformation();
    getOptionBoardInformation();
    getPortInformation();
    getPortType();
    getConnectorInformation();
    info_->device_type = static_cast<signed char>(page33_->getDeviceType());
    info_->device_type_QV600_sub_code = 0;
    getIPInformation();
    getENCInformation();
    getLOOPInformation();

    getSerialInformation();
    info_->add_info_index |= 0x1;
    info_->unit_count = page33_->getDriveUnitCount();
    getUnitType();
    std::memset(info_->unit_type_sub_code, 0, sizeof info_->unit_type_sub_code);
    info_->add_info_index |= 0x2;
    getUnitKind();
    info_->ctl_num = page33_->getControllerNumber();

    // NAS node status and parts are filled only when revCheck_NasParts returns 0; otherwise those
    // fields are not written here.
    if (revCheck_NasParts(unit, false) == 0) {
        getNNCStatus();
        getNNCPartsStatus();
    }
    // function_revision comes straight from the unit, copying the full size of the record's array.
    std::memcpy(info_->function_revision, unit->getFunctionRevision(),
                sizeof info_->function_revision);
    page33_ = nullptr;
    return 0;
}

int UnitConditionConverterQV700::partUnits() const {
    // On an H device page 33's maximum unit number becomes a count by adding one; negative values
    // pass through, and other devices use the number as is. Example: 3 gives 4 units on H and 3
    // elsewhere.
    const int units = page33_->getMaxUnitNumber();
    return page33_->getDeviceType() == QV_DEVICE_H && units >= 0 ? units + 1 : units;
}

void UnitConditionConverterQV700::getCacheInformation() {
    const int c = page33_->getControllerNumber();
    // Each slot index fills cache from this controller and cache2 from controller 1 - c.
    const int n = boundedCount(info_->max_slot, kCacheSlots);
    for (int i = 0; i < n; ++i) {
        info_->cache[i].option = page33_->getCacheOption(c, i);
        info_->cache[i].condition = page33_->getCacheCondition(c, i);
        info_->cache2[i].option = page33_->getCacheOption(1 - c, i);
        info_->cache2[i].condition = page33_->getCacheCondition(1 - c, i);
    }
}

void UnitConditionConverterQV700::getPSInformation() {
    const int per = page33_->getMaxPSNumber();
    const int n = entryCount(partUnits(), per, kPartEntries);
    for (int k = 0; k < n; ++k) {
        // Parts lie back to back by page 33's maximum per unit, so the layout follows that
        // maximum: with 4 per unit, unit 1 starts at entry 4.
        const int u = k / per;
        const int p = k % per;
        info_->ps[k] = static_cast<char>(
            getPartsStatus(page33_->getPSEquip(u, p), page33_->getPSCondition(u, p)));
    }
}

void UnitConditionConverterQV700::getFANInformation() {
    // Units stay within 93 / 3 = 31; each unit's fans start at 3u and only parts 0 and 1 are read,
    // so entry 3u + 2 is not written here.
    const int units = boundedCount(partUnits(), kFanEntries / kFansPerUnit);
    for (int u = 0; u < units; ++u) {
        for (int p = 0; p < 2; ++p) {
            info_->fan[kFansPerUnit * u + p] = static_cast<char>(
                getPartsStatus(page33_->getFanEquip(u, p), page33_->getFanCondition(u, p)));
        }
    }
}

void UnitConditionConverterQV700::getENCInformation() {
    const int per = page33_->getMaxENCNumber();
    const int n = entryCount(partUnits(), per, kPartEntries);
    for (int k = 0; k < n; ++k) {
        const int u = k / per;
        const int p = k % per;
        info_->enclosure[k] = static_cast<char>(
            getPartsStatus(page33_->getENCEquip(u, p), page33_->getENCCondition(u, p)));
    }
}

void UnitConditionConverterQV700::getLOOPInformation() {
    const int per = page33_->getMaxLoopNumber();
    // Loops are sized by paths, not units: paths times loops per path within 8 entries. Example: 2
    // paths of 2 loops fill entries 0 to 3, with path 1, loop 0 at entry 2.
    const int n = entryCount(page33_->getMaxPathNumber(), per, kLoopEntries);
    for (int k = 0; k < n; ++k) {
        const int path = k / per;
        const int loop = k % per;
        info_->loop[k] = static_cast<char>(getPartsStatus(page33_->getLoopEquip(path, loop),
                                                          page33_->getLoopCondition(path, loop)));
    }
}

void UnitConditionConverterQV700::getBatteryInformation() {
    const int device = owner()->getDeviceType();
    // Battery count follows the owner's device type: 4 on H, 1 on S and AT_XS, 2 on any other;
    // batt_bk always gets two entries, each 2 plus bit 0 of its backup condition.
    const int count = device == QV_DEVICE_H                                  ? 4
                      : (device == QV_DEVICE_S || device == QV_DEVICE_AT_XS) ? 1
                                                                             : 2;
    for (int i = 0; i < boundedCount(count, kBatteries); ++i)
        info_->batt[i] = static_cast<char>(page33_->getBatteryCondition(i) != 0 ? 3 : 2);
    for (int i = 0; i < 2; ++i)
        info_->batt_bk[i] = static_cast<char>(2 + (page33_->getBatteryBkCondition(i) & 1));
}

void UnitConditionConverterQV700::getOptionBoardInformation() {
    // One value per controller, taken from the unit rather than from page 33.
    for (int c = 0; c < 2; ++c)
        info_->optionBoard_2port[c] = static_cast<char>(owner()->getOptionBoard(c));
}

void UnitConditionConverterQV700::getPortInformation() {
    // Ports per controller come from the unit's maximum within 4; ports past it are not written.
    const int ports = boundedCount(owner()->getMaxPort(), kPorts);
    for (int i = 0; i < ports; ++i) {
        info_->ctl0_port[i] = page33_->isPortMounted(0, i) ? 2 : 0;
        info_->ctl1_port[i] = page33_->isPortMounted(1, i) ? 2 : 0;
    }
}

void UnitConditionConverterQV700::getPortType() {
    const int ports = boundedCount(owner()->getMaxPort(), kPorts);
    for (int i = 0; i < ports; ++i) {
        info_->ctl0_port_type[i] = static_cast<char>(page33_->getPortKind(0, i));
        info_->ctl1_port_type[i] = static_cast<char>(page33_->getPortKind(1, i));
    }
}

void UnitConditionConverterQV700::getConnectorInformation() {
    const int ports = boundedCount(owner()->getMaxPort(), kPorts);
    const int connectors = boundedCount(page33_->getMaxConnectorNumber(), kConnectors);
    const int device = page33_->getDeviceType();
    for (int c = 0; c < 2; ++c) {
        // Bit 0 of this controller's two-port board value marks the board as present.
        const bool twoPortBoard = (page33_->get2PortOptionBoard(c) & 1) != 0;
        for (int port = 0; port < ports; ++port) {
            for (int k = 0; k < connectors; ++k) {
                int equip = 0;
                int condition = 0;
                // Example: a base or H device (page 33's device type) reads every port and
                // connector through the MH getters. An S device with a two-port board reads
                // connector 0 of each port through MH and gives connector 1 the status of equip 0
                // and condition 0; without the board only port 0 is read, through the S getters,
                // and every other port gets that 0, 0 status.
                if (device == QV_DEVICE_BASE || device == QV_DEVICE_H || (twoPortBoard && k == 0)) {
                    equip = page33_->getSFPEquip_MH(c, port, k);
                    condition = page33_->getSFPCondition_MH(c, port, k);
                } else if (!twoPortBoard && port == 0) {
                    equip = page33_->getSFPEquip_S(c, 0, k);
                    condition = page33_->getSFPCondition_S(c, 0, k);
                }
                info_->connector[c][port][k] = static_cast<char>(getPartsStatus(equip, condition));
            }
        }
    }
}

void UnitConditionConverterQV700::getUnitType() {
    // Raw page-33 unit types go through mapDriveUnitType; getUnitKind maps the same raw values
    // with unitKindCode.
    const int n = boundedCount(owner()->getMaxDriveUnitCount(), kUnits);
    for (int u = 0; u < n; ++u)
        info_->unit_type[u] = static_cast<char>(mapDriveUnitType(page33_->getUnitType(u)));
}

void UnitConditionConverterQV700::getUnitKind() {
    const int n = boundedCount(owner()->getMaxDriveUnitCount(), kUnits);
    // The device type passed to unitKindCode is the unit's, not page 33's.
    const int device = owner()->getDeviceType();
    for (int u = 0; u < n; ++u)
        info_->unit_kind[u] = static_cast<char>(unitKindCode(page33_->getUnitType(u), u, device));
}

void UnitConditionConverterQV700::getNNCStatus() {
    // On H every node 0 to 3 is read; on other devices only nodes 0 and 2.
    const int step = owner()->getDeviceType() == QV_DEVICE_H ? 1 : 2;
    for (int n = 0; n < kNodes; n += step) {
        const int kind = owner()->getNASPortKind(n);
        // A node of port kind 1 gets 2 plus bit 0 of its alarm status, with 6 replacing 2 when bit
        // 0 of the partial alarm is set. Example: alarm 1 gives 3; alarm 0 with partial 1 gives 6.
        // Kind 0 clears the entry; any other kind leaves it untouched.
        if (kind == 1) {
            int code = 2 + (page33_->getNASAlarmStatus(n) & 1);
            if (code == 2 && (page33_->getNASPartialAlarmStatus(n) & 1) != 0)
                code = 6;
            info_->nnc[n] = static_cast<char>(code);
        } else if (kind == 0) {
            info_->nnc[n] = 0;
        }
    }
}

void UnitConditionConverterQV700::getNNCPartsStatus() {
    Unit *unit = owner();
    const int dimms = boundedCount(unit->getMaxNNCDIMMCount(), kNodeDimms);
    const int supplies = boundedCount(unit->getMaxNNCPSCount(), kNodePS);
    const int fans = boundedCount(unit->getMaxNNCFANCount(), kNodeFans);
    const bool z2ide = revCheck_Z2IDE(unit, false) == 0;
    for (int n = 0; n < kNodes; ++n) {
        NNCPartsStatus &node = info_->nnc_parts[n];
        // Cleared for all four nodes first, so a node whose port kind is not 1 ends with no valid
        // bits and its parts unwritten.
        node.valid_index = 0;
        if (unit->getNASPortKind(n) != 1)
            continue;
        // These four bits are set for every node of port kind 1; 0x08, 0x20 and 0x40 depend on the
        // node's type.
        node.valid_index |= 0x01 | 0x02 | 0x04 | 0x10;
        for (int j = 0; j < dimms; ++j) {
            node.dimm[j] = nodeCode(
                getPartsStatus(page33_->getNNCDIMMEquip(n, j), page33_->getNNCDIMMCondition(n, j)));
        }
        for (int j = 0; j < supplies; ++j) {
            node.ps[j] = nodeCode(
                getPartsStatus(page33_->getNNCPSEquip(n, j), page33_->getNNCPSCondition(n, j)));
        }
        for (int j = 0; j < fans; ++j) {
            node.fan[j] = nodeCode(
                getPartsStatus(page33_->getNNCFANEquip(n, j), page33_->getNNCFANCondition(n, j)));
        }
        // Connector 0 is read, and bit 0x08 set, only for nodes whose type is not 3.
        if (unit->getNNCType(n) != 3) {
            node.valid_index |= 0x08;
            node.connector[0] = nodeCode(getPartsStatus(page33_->getNNCConnectorEquip(n, 0),
                                                        page33_->getNNCConnectorCondition(n, 0)));
        }
        // When revCheck_Z2IDE does not return 0, nnc_type is forced to 1 and no extension slot or
        // base data is read, whatever type the node reports.
        if (!z2ide) {
            node.nnc_type = 1;
            continue;
        }
        node.nnc_type = static_cast<unsigned char>(unit->getNNCType(n));
        // Only type-3 nodes report extension slots and a base.
        if (node.nnc_type == 3) {
            getNNCPartsExtensionSlotStatus(n);
            getNNCPartsNNCBaseStatus(n);
        }
    }
}

void UnitConditionConverterQV700::getNNCPartsExtensionSlotStatus(int n) {
    NNCPartsStatus &node = info_->nnc_parts[n];
    const int slots = boundedCount(owner()->getMaxNNCExtensionSlotCount(), kExtSlots);
    for (int s = 0; s < slots; ++s) {
        NNCExtensionSlotStatus &slot = node.ext_slot[s];
        // Set inside the loop, so a unit with no extension slots leaves bit 0x20 clear.
        node.valid_index |= 0x20;
        slot.valid_index = 0x01 | 0x02;
        int state;
        // A non-zero condition gives 3 whatever the equip value; otherwise equip 0 gives 0, 1
        // gives 2, 0xFF gives 4 and any other value 3.
        if (page33_->getNNCExtensionCardCondition(n, s) != 0) {
            state = 3;
        } else {
            switch (page33_->getNNCExtensionCardEquip(n, s)) {
                case 0:
                    state = 0;
                    break;
                case 1:
                    state = 2;
                    break;
                case 0xFF:
                    state = 4;
                    break;
                default:
                    state = 3;
                    break;
            }
        }
        slot.card_state = static_cast<unsigned char>(state);
        // card_type is stored before getNNCPartsExtSlotConnectStatus, which reads it back from the
        // slot to decide which connectors are wired.
        slot.card_type = static_cast<unsigned char>(page33_->getNNCExtensionCardType(n, s));
        getNNCPartsExtSlotConnectStatus(n, s);
    }
}

void UnitConditionConverterQV700::getNNCPartsExtSlotConnectStatus(int n, int s) {
    NNCExtensionSlotStatus &slot = info_->nnc_parts[n].ext_slot[s];
    slot.valid_index |= 0x04;
    const int connectors = boundedCount(owner()->getMaxNNCConnectorCount(), kExtConnectors);
    const bool equipped = page33_->getNNCExtensionCardEquip(n, s) == 1;
    const int type = slot.card_type;
    // One equip and one condition value cover every connector of the slot: connector i is bit 7 -
    // i, so connector 0 is bit 7.
    const int equip = page33_->getNNCExtensionSlotConnectorEquip(n, s);
    const int condition = page33_->getNNCExtensionSlotConnectorCondition(n, s);
    for (int i = 0; i < connectors; ++i) {
        // Connectors count as wired only on a card whose equip is 1: all of them on type 2, the
        // first two on type 3; the rest get 0xFF. Example: type 3 with 4 connectors gives statuses
        // for 0 and 1 and 0xFF for 2 and 3.
        const bool wired = equipped && (type == 2 || (type == 3 && i < 2));
        slot.connector_state[i] = static_cast<char>(
            wired ? getPartsStatus(bitOf(equip, 7 - i), bitOf(condition, 7 - i)) : 0xFF);
    }
}

void UnitConditionConverterQV700::getNNCPartsNNCBaseStatus(int n) {
    NNCPartsStatus &node = info_->nnc_parts[n];
    // Bit 0x40 marks the base status as filled.
    node.valid_index |= 0x40;
    node.nnc_base = static_cast<unsigned char>(
        getPartsStatus(page33_->getNNCBaseEquip(n), page33_->getNNCBaseCondition(n)));
}
