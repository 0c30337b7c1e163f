// Unit-information converters.
#include "features/status/UnitInformationConverter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "features/host/ISCSISlotCounts.h"
#include "features/common/DriveConfigPage.h"
#include "features/common/UnitConditionText.h"
#include "pages/ModeParam33.h"

// The layout is pinned so callers reading the raw record see fixed offsets: 56 bytes of base, 180
// of logical and 160 of physical data give 396, with l_info at 56 and p_info at 56 + 180 = 236. A
// field added or resized in any of these structs stops compilation here.
static_assert(sizeof(BaseInformation) == 56, "BaseInformation is 56 bytes");
static_assert(offsetof(BaseInformation, micro) == 4, "micro offset");
static_assert(offsetof(BaseInformation, next_road_micro) == 13, "next_road_micro offset");
static_assert(offsetof(BaseInformation, qv_type) == 24, "qv_type offset");
static_assert(offsetof(BaseInformation, sup_rglevel) == 44, "sup_rglevel offset");
static_assert(offsetof(BaseInformation, reserved2) == 52, "reserved2 offset");
static_assert(sizeof(LogicalInformation) == 180, "LogicalInformation is 180 bytes");
static_assert(offsetof(LogicalInformation, rg_count) == 4, "rg_count offset");
static_assert(offsetof(LogicalInformation, iscsi_chap_user_count) == 56, "chap offset");
static_assert(offsetof(LogicalInformation, migration_pair_count) == 76, "migration offset");
static_assert(offsetof(LogicalInformation, reserved) == 80, "l_info reserved offset");
static_assert(sizeof(PhysicalInformation) == 160, "PhysicalInformation is 160 bytes");
static_assert(offsetof(PhysicalInformation, cache_count) == 4, "cache_count offset");
static_assert(offsetof(PhysicalInformation, connector_count) == 68, "connector_count offset");
static_assert(offsetof(PhysicalInformation, nnc_ext_slot_count) == 92, "ext slot offset");
static_assert(offsetof(PhysicalInformation, reserved) == 96, "p_info reserved offset");
static_assert(sizeof(UnitInformation) == 396, "UnitInformation is 396 bytes");
static_assert(offsetof(UnitInformation, l_info) == 56, "l_info offset");
static_assert(offsetof(UnitInformation, p_info) == 236, "p_info offset");

namespace {

// Supported RAID levels of RE500 and QV600, and the QV700 set with its
// optional levels.
constexpr int kRaidLevels = 0x1B;
// 0x9B is the RE500/QV600 set 0x1B plus the 0x80 level; getRgLevel starts from it and clears 0x01
// on an AT_XS unit and 0x80 when function revision 0x02 is not enabled.
constexpr int kRaidLevelsQV700 = 0x9B;
constexpr int kRaidLevelNotOnXS = 0x01;
constexpr int kRaidLevelByFuncRevision = 0x80;

// The model tables: rows 0 and 1 belong to VU350 and ZI400 (all zero), row 2
// to an RE500 of device type 1, row 3 to any other RE500. lu_count and
// port_count are set after the copy.
LogicalInformation logicalRow(int row) {
    // Any row other than 2 or 3 comes back all zero, which also covers rows 0 and 1.
    LogicalInformation l = {};
    if (row == 2 || row == 3) {
        l.index = 7;
        l.rg_count = 6;
        l.perm_count = 128;
    }
    return l;
}

PhysicalInformation physicalRow(int row) {
    PhysicalInformation p = {};
    if (row != 2 && row != 3)
        return p;
    // Row 2 is the RE500 of device type 1; it differs from row 3 only in the counts chosen here,
    // for example 20 power supplies against 2 and 10 HDUs per unit against 12.
    const bool one = row == 2;
    p.index = 0xFF7;
    p.cache_count = 4;
    p.ps_count = one ? 20 : 2;
    p.fan_count = one ? 1 : 2;
    p.batt_count = 1;
    p.battbk_count = 2;
    p.hdd_hdu_count = one ? 10 : 12;
    p.hdd_unit_count = one ? 10 : 1;
    p.sp_count = 5;
    p.enc_count = one ? 20 : 2;
    p.loop_count = one ? 4 : 2;
    return p;
}

// The revision of page 33 into the record's micro.
void readMicro(const ModeParam33 &page, char (&micro)[9]) {
    char text[kPageTextBuffer] = {};
    page.getCurrentSystemVersion(text);
    copyPageText(micro, sizeof micro, text);
}

}  // namespace

// ---------------------------------------------------------------------------
// Base class: RE500

UnitInformationConverter::UnitInformationConverter(UnitInformation *info, int modelType)
    : info_(info), modelType_(modelType) {}

// The tests run in order: QV700 first, then QV600H before QV600 AT, so a QV600 unit answering true
// to both gets the H converter. A null unit gives model -1 and the base class; isQV600H and
// isQV600AT are reached only when the model is QV_TYPE_QV600, so the unit is never null there.
UnitInformationConverter *UnitInformationConverter::create(Unit *unit, UnitInformation *info) {
    UnitInformationConverter *conv;
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV700)
        conv = new (std::nothrow) UnitInformationConverterQV700(unit, info);
    else if (model == QV_TYPE_QV600 && unit->isQV600H())
        conv = new (std::nothrow) UnitInformationConverterQV600H(unit, info);
    else if (model == QV_TYPE_QV600 && unit->isQV600AT())
        conv = new (std::nothrow) UnitInformationConverterQV600AT(unit, info);
    else if (model == QV_TYPE_QV600)
        conv = new (std::nothrow) UnitInformationConverterQV600(unit, info);
    else
        conv = new (std::nothrow) UnitInformationConverter(info, model);
    null_check(conv);
    return conv;
}

// A single page is read, so the index is ignored and every slot asks for page 0x33.
int UnitInformationConverter::getPageCode(int) {
    return 0x33;
}

int UnitInformationConverter::getExtBit(int) {
    return 0;
}

int UnitInformationConverter::getExtCode(int) {
    return 0;
}

int UnitInformationConverter::getLUN(int) {
    return 0;
}

// The record is never written back to the array, so there is no page to build.
int UnitInformationConverter::structToParam(ParamPG **) {
    return 0;
}

// The model comes from the record, not from the unit, so this is meaningful only after startRecord
// has filled qv_type. An RE500 with device type 1 maps to row 2, any other RE500 to row 3, VU350
// and ZI400 to their own type value, and every other type to 0.
int UnitInformationConverter::getTableNum(int deviceType) const {
    const int type = info_->b_info.qv_type;
    if (type == QV_TYPE_RE500)
        return deviceType == 1 ? 2 : 3;
    return type == QV_TYPE_VU350 || type == QV_TYPE_ZI400 ? type : 0;
}

// Zeroing first means every field the converters do not set reads 0. qv_type is derived from the
// revision text on the page, not from the unit's own model.
void UnitInformationConverter::startRecord(const ModeParam33 &page) {
    std::memset(info_, 0, sizeof *info_);
    readMicro(page, info_->b_info.micro);
    info_->b_info.qv_type = microToQVType(info_->b_info.micro);
}

int UnitInformationConverter::paramToStruct(ParamPG **pages) {
    const ModeParam33 *page = pageAs<ModeParam33>(pages, 0);
    if (info_ == nullptr || page == nullptr)
        return QV_ERR_INTERNAL;
    startRecord(*page);
    BaseInformation &b = info_->b_info;
    // On a type outside VU350..RE500 the record keeps only micro and qv_type from startRecord.
    if (b.qv_type < QV_TYPE_VU350 || b.qv_type > QV_TYPE_RE500)
        return QV_ERR_UNSUPPORTED_MICRO;
    // Kept in a member because logicalRow below replaces the whole l_info; lu_count is written
    // only after that copy. A revision starting with '3' gives 128 LUs, any other gives 64.
    luMax_ = b.micro[0] == '3' ? 128 : 64;
    const int pageDevice = page->getDeviceType();
    b.device_type = pageDevice == 1 ? 1 : 0;
    // The QV700 test and the third revision character are both read from micro; either one gives a
    // dual-port array, and port_count below follows it as 2 rather than 1.
    b.port_type = (microToQVType(b.micro) == QV_TYPE_QV700 || b.micro[2] == '5') ? 1 : 0;
    b.unit_conf = page->getArrayActionMode() & 1;
    b.sup_rglevel = kRaidLevels;
    // The row uses the page's raw device type, not b.device_type, which was collapsed to 0 or 1
    // above.
    const int row = getTableNum(pageDevice);
    info_->l_info = logicalRow(row);
    info_->l_info.lu_count = luMax_;
    info_->p_info = physicalRow(row);
    info_->p_info.port_count = b.port_type != 0 ? 2 : 1;
    return 0;
}

// ---------------------------------------------------------------------------
// QV600

UnitInformationConverterQV600::UnitInformationConverterQV600(Unit *unit, UnitInformation *info)
    : UnitInformationConverter(info, QV_TYPE_QV600), owner_(unit) {}

// Index 0 is page 0x30, read as the drive configuration, and index 1 is page 0x33; paramToStruct
// expects pages[0] and pages[1] in that order.
int UnitInformationConverterQV600::getPageCode(int i) {
    return i == 0 ? 0x30 : 0x33;
}

// Each unit carries two power supplies, two fans and two enclosures, so 3 units give 6, 6, 6 and
// unit_count 3. The AT and H variants call this again after fillQV600 to replace the row-based
// counts.
void UnitInformationConverterQV600::setUnits(int units) {
    PhysicalInformation &p = info_->p_info;
    p.ps_count = 2 * units;
    p.fan_count = 2 * units;
    p.enc_count = 2 * units;
    p.unit_count = units;
}

void UnitInformationConverterQV600::fillQV600(const DriveConfigPage &page30,
                                              const ModeParam33 &page33) {
    BaseInformation &b = info_->b_info;
    LogicalInformation &l = info_->l_info;
    PhysicalInformation &p = info_->p_info;
    const int device = page33.getDeviceType();
    const bool base = device == QV_DEVICE_BASE;
    const bool s = device == QV_DEVICE_S;
    const int rows = page30.rows();

    // Base gives 0, S gives 2, and any other device -1; rg_count, hdd_hdu_count, sp_count and
    // port_count below likewise fall to 0 for such a device.
    b.device_type = base ? 0 : (s ? 2 : -1);
    b.device_type_QV600_sub_code = page33.getSubDeviceType();
    b.port_type = 1;
    b.unit_conf = page33.getArrayActionMode() & 1;
    b.sup_rglevel = kRaidLevels;

    l.index = 0x77;
    l.rg_count = base ? 45 : (s ? 7 : 0);
    l.lu_count = 512;
    l.perm_count = 128;
    l.ext_bitmap = 0;
    l.hg_count = 128;
    l.reboot_time = page33.getQVRebootTime();
    l.replace_time = page33.getQVReplaceTime();

    p.index = 0xFFF7;
    p.cache_count = 2;
    // Both the unit counts and hdd_unit_count follow the number of drive-unit rows on page 30.
    setUnits(rows);
    p.ac_count = 0;
    p.batt_count = 1;
    p.battbk_count = 2;
    p.hdd_hdu_count = base ? 15 : (s ? 14 : 0);
    p.hdd_unit_count = rows;
    p.sp_count = base ? 15 : (s ? 9 : 0);
    p.loop_count = 4;
    p.port_count = base ? 2 : (s ? 1 : 0);
    p.ps_unit_count = 2;
    p.fan_unit_count = 2;
    p.enc_unit_count = 2;
}

int UnitInformationConverterQV600::paramToStruct(ParamPG **pages) {
    const ModeParam33 *page33 = pageAs<ModeParam33>(pages, 1);
    if (info_ == nullptr || page33 == nullptr)
        return QV_ERR_INTERNAL;
    startRecord(*page33);
    // Only the plain QV600 converter checks the model; on a mismatch the record keeps just micro
    // and qv_type.
    if (info_->b_info.qv_type != QV_TYPE_QV600)
        return QV_ERR_UNSUPPORTED_MICRO;
    fillQV600(DriveConfigPage(pages[0]), *page33);
    return 0;
}

UnitInformationConverterQV600AT::UnitInformationConverterQV600AT(Unit *unit, UnitInformation *info)
    : UnitInformationConverterQV600(unit, info) {}

int UnitInformationConverterQV600AT::paramToStruct(ParamPG **pages) {
    const ModeParam33 *page33 = pageAs<ModeParam33>(pages, 1);
    if (info_ == nullptr || page33 == nullptr)
        return QV_ERR_INTERNAL;
    startRecord(*page33);
    fillQV600(DriveConfigPage(pages[0]), *page33);
    // These overrides must follow fillQV600, which writes the same fields; setUnits(15) gives 30
    // power supplies, fans and enclosures whatever page 30's row count is.
    info_->b_info.device_type = QV_DEVICE_AT_XS;
    info_->b_info.device_type_QV600_sub_code = 0;
    setUnits(15);
    info_->l_info.rg_count = 45;
    info_->l_info.lu_count = 512;
    info_->p_info.batt_count = 2;
    info_->p_info.hdd_hdu_count = 15;
    info_->p_info.sp_count = 15;
    info_->p_info.port_count = 2;
    return 0;
}

UnitInformationConverterQV600H::UnitInformationConverterQV600H(Unit *unit, UnitInformation *info)
    : UnitInformationConverterQV600(unit, info) {}

int UnitInformationConverterQV600H::paramToStruct(ParamPG **pages) {
    const ModeParam33 *page33 = pageAs<ModeParam33>(pages, 1);
    if (info_ == nullptr || page33 == nullptr)
        return QV_ERR_INTERNAL;
    startRecord(*page33);
    // Kept in a local because its spare count is read again after fillQV600 has run.
    const DriveConfigPage page30(pages[0]);
    fillQV600(page30, *page33);
    info_->b_info.device_type = QV_DEVICE_H;
    info_->b_info.device_type_QV600_sub_code = 0;
    // 31 units give 62 power supplies, fans and enclosures.
    setUnits(31);
    info_->l_info.rg_count = 90;
    info_->l_info.lu_count = 2048;
    info_->p_info.cache_count = 4;
    info_->p_info.batt_count = 2;
    info_->p_info.hdd_hdu_count = 15;
    info_->p_info.sp_count = page30.spareCount();
    info_->p_info.loop_count = 8;
    info_->p_info.port_count = 4;
    return 0;
}

// ---------------------------------------------------------------------------
// QV700

UnitInformationConverterQV700::UnitInformationConverterQV700(Unit *unit, UnitInformation *info)
    : UnitInformationConverterQV600(unit, info) {
    // The QV600 constructor passes QV_TYPE_QV600 to the base class, so the type is replaced after
    // it runs.
    modelType_ = QV_TYPE_QV700;
}

// Overrides the QV600 two-page layout: one page, 0x33 at any index, though paramToStruct reads
// nothing from it.
int UnitInformationConverterQV700::getPageCode(int) {
    return 0x33;
}

// Port kinds 1, 2 and 3 set bits 0x1, 0x2 and 0x4 across first arguments 0-1 and ports 0-3, and
// other kinds are ignored. One kind-1 port and one kind-3 port give 0x5; no known kind gives 0.
int UnitInformationConverterQV700::getPortType() const {
    int kinds = 0;
    for (int c = 0; c < 2; ++c) {
        for (int port = 0; port < 4; ++port) {
            switch (owner_->getPortKind(c, port)) {
                case 1:
                    kinds |= 0x1;
                    break;
                case 2:
                    kinds |= 0x2;
                    break;
                case 3:
                    kinds |= 0x4;
                    break;
                default:
                    break;
            }
        }
    }
    return kinds;
}

// An AT_XS unit without function revision 0x02 gets 0x9B & ~0x01 & ~0x80 = 0x1A.
int UnitInformationConverterQV700::getRgLevel() const {
    int levels = kRaidLevelsQV700;
    if (owner_->getDeviceType() == QV_DEVICE_AT_XS)
        levels &= ~kRaidLevelNotOnXS;
    if (owner_->isFuncRevEnable(0, 0x02) == 0)
        levels &= ~kRaidLevelByFuncRevision;
    return levels;
}

void UnitInformationConverterQV700::getLogicalInformation() {
    Unit *u = owner_;
    LogicalInformation &l = info_->l_info;
    l.index = 0x3F7;
    l.rg_count = u->getMaxRG();
    l.lu_count = u->getMaxLU();
    l.perm_count = 128;
    l.cache_part_count = u->getMaxCachePartitionCount();
    l.ext_bitmap = 0;
    l.hg_count = u->getMaxHGCount();
    l.reboot_time = u->getRebootTime();
    l.replace_time = u->getReplaceTime();
    l.max_reboot_time = u->getMaxRebootTime();
    l.max_replace_time = u->getMaxReplaceTime();
    // A revision check returning 0 adds index bits that mark which fields below hold values:
    // 0x3C00 for the four iSCSI counts, 0xC000 for the two migration counts, 0x70000 for the three
    // account counts. The unit's limits are capped, for example at 2047 reserve LUs.
    if (revCheck_iSCSI(u, false) == 0) {
        l.index |= 0x3C00;
        l.iscsi_target_count = getiSCSITargetMaxCount(u);
        l.iscsi_initiator_count = getInitiatorMaxCount(u);
        l.iscsi_chap_user_count = getCHAPUserMaxCount(u);
        l.iscsi_login_initiator_count = getLoginInitiatorMaxCount(u);
    }
    if (revCheck_LUMigration(u, false) == 0) {
        l.index |= 0xC000;
        l.reserve_lu_count = std::min(u->getMaxReserveLuCount(), 2047);
        l.migration_pair_count = std::min(u->getMaxMigrationPairCount(), 2047);
    }
    if (revCheck_AccountManagement(u, false) == 0) {
        l.index |= 0x70000;
        l.account_count = std::min(u->getMaxAccountCount(), 21);
        l.role_count = std::min(u->getMaxAccountRoleCount(), 32);
        l.resource_count = std::min(u->getMaxAccountResourceCount(), 9);
    }
}

void UnitInformationConverterQV700::getPhysicalInformation() {
    Unit *u = owner_;
    PhysicalInformation &p = info_->p_info;
    const int device = u->getDeviceType();
    // The NAS revision adds 0x3E0000, five bits from 0x20000 to 0x200000, and Z2IDE adds 0x400000;
    // the counts at the end are read only when their bit is set.
    p.index = 0x1FFF7;
    if (revCheck_NasParts(u, false) == 0)
        p.index |= 0x3E0000;
    if (revCheck_Z2IDE(u, false) == 0)
        p.index |= 0x400000;
    p.cache_count = u->getMaxSlotNumber();
    p.ps_count = u->getMaxPSCount();
    p.ps_unit_count = u->getMaxPSCount();
    p.fan_count = u->getMaxFanCount();
    p.fan_unit_count = u->getMaxFanCount();
    p.ac_count = 0;
    // Batteries by device: 1 for S or AT_XS, 4 for H, 2 for any other.
    p.batt_count = (device == QV_DEVICE_S || device == QV_DEVICE_AT_XS) ? 1
                   : device == QV_DEVICE_H                              ? 4
                                                                        : 2;
    p.battbk_count = 2;
    p.hdd_hdu_count = u->getMaxHDUCount();
    p.hdd_unit_count = u->getMaxDriveUnitCount();
    p.sp_count = u->getMaxSpareCount();
    p.enc_count = u->getMaxENCCount();
    p.enc_unit_count = u->getMaxENCCount();
    // The unit's maximum path count times its maximum loop count, for example 2 × 4 = 8.
    p.loop_count = u->getMaxPathCount() * u->getMaxLoopCount();
    p.port_count = u->getMaxPort();
    p.unit_count = u->getMaxUnitCount();
    p.connector_count = u->getMaxConnectorCount();
    if (p.index & 0x20000)
        p.nnc_count = u->getMaxNNCCount();
    if (p.index & 0x40000)
        p.nnc_dimm_count = u->getMaxNNCDIMMCount();
    if (p.index & 0x80000)
        p.nnc_ps_count = u->getMaxNNCPSCount();
    if (p.index & 0x100000)
        p.nnc_fan_count = u->getMaxNNCFANCount();
    if (p.index & 0x200000)
        p.nnc_connector_count = u->getMaxNNCConnectorCount();
    if (p.index & 0x400000)
        p.nnc_ext_slot_count = u->getMaxNNCExtensionSlotCount();
}

// The pages are not read; every value comes from the unit. The record is zeroed first so fields
// the revision checks skip stay 0, and add_info_index is set to 1 only by this converter.
int UnitInformationConverterQV700::paramToStruct(ParamPG **) {
    if (info_ == nullptr || owner_ == nullptr)
        return QV_ERR_INTERNAL;
    Unit *u = owner_;
    std::memset(info_, 0, sizeof *info_);
    BaseInformation &b = info_->b_info;
    b.add_info_index = 1;
    copyPageText(b.micro, sizeof b.micro, u->getMicro(-1));
    copyPageText(b.next_road_micro, sizeof b.next_road_micro, u->getNextMicro(-1));
    b.qv_type = u->getQVType();
    b.device_type = u->getDeviceType();
    b.unit_conf = u->getArrayActionMode() & 1;
    b.port_type = getPortType();
    b.sup_rglevel = getRgLevel();
    getLogicalInformation();
    getPhysicalInformation();
    return 0;
}
