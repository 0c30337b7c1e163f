#include "pages/ModeParam33.h"

#include <cstdio>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"

namespace {

// VU350 and ZI400; also every field a model layout does not replace.
constexpr ModeParam33Layout baseLayout() {
    ModeParam33Layout l{};
    l.size = 240;
    l.dataStatusVU350ByGeneration = true;
    l.length = u8(1);
    l.controllerCondition = u8(2);
    l.batteryConditionVU350 = u8(2).masked(0x03);
    l.psCondition = u8(3).by(1);
    l.fanCondition = u8(5).by(1).masked(0x7F);
    l.maxSlotNumber = u8(7);
    l.acCondition = u8(8).masked(0x0F);
    l.deviceType = u8(9);
    l.batteryCondition = u8(10).masked(0x3F);
    l.ups = u8(11).masked(0x01);
    l.arrayActionMode = u8(12).masked(0x03);
    l.driveStatus = u8(15).by(3).by2(1);  // + col / 2
    l.dataStatusVU350 = text(30, 8).by(40).by2(8);
    l.dataStatus = u16(34).by(10).by2(2);
    l.spareRow = u8(94).by(2);
    l.sparePort = u8(95).by(2);
    l.currentIPAddress = u32(98).by(4);
    l.currentSubNetMask = u32(106).by(4);
    l.defaultGateway = u32(114).by(4);
    l.systemDriveRow = u8(190).masked(0x0F);
    l.systemDrivePort = u8(190).bits(4, 0);
    l.currentSystemVersion = text(191, 6);
    l.nextSystemVersion = text(191, 6);
    l.systemDriveStatus = u8(197).by(1);
    l.cacheCondition1 = u8(202).by(1).bits(3, 0x03);
    l.cacheOption1 = u8(202).by(1).bits(5, 0);
    l.pairCTLCurrentSystemVersion = text(218, 6);
    l.flashMicrocodeVersion = text(224, 3).by(3);
    l.serialNumber = text(456, 4);
    return l;
}

constexpr ModeParam33Layout re500Layout() {
    ModeParam33Layout l = baseLayout();
    l.size = 448;
    l.dataStatusVU350ByGeneration = false;
    l.versionAlwaysZero = false;
    l.length = u16(1);
    l.controllerCondition = u8(3);
    l.driveStatus = u8(48).by(5).by2(1);
    l.dataStatus = u16(104).by(20).by2(2);
    l.deviceType = u8(385);
    l.arrayActionMode = u8(386);
    l.controllerNumber = u8(387);
    l.currentSystemVersion = text(392, 6);
    l.nextSystemVersion = text(400, 6);
    l.pairCTLCurrentSystemVersion = text(408, 6);
    l.flashMicrocodeVersion = text(416, 6).by(8);
    return l;
}

constexpr ModeParam33Layout qv600Layout() {
    ModeParam33Layout l = baseLayout();
    l.size = 992;
    l.dataStatusVU350ByGeneration = false;
    l.length = u16(1);
    l.deviceType = u8(3);
    l.arrayActionMode = u8(4);
    l.controllerNumber = u8(5);
    l.currentSystemVersion = text(8, 6);
    l.hLayoutMarker = text(8, 6);
    l.currentSystemVersionH = text(112, 6);
    l.nextSystemVersion = text(16, 6);
    l.pairCTLCurrentSystemVersion = text(24, 6);
    l.flashMicrocodeVersion = text(32, 6).by(8);
    l.currentIPAddress = u32(48).by(8);
    l.currentSubNetMask = u32(64).by(8);
    l.defaultGateway = u32(80).by(8);
    l.serialNumber = text(96, 8);
    l.qvRebootTime = u16(108);
    l.qvReplaceTime = u16(110);
    l.driveUnitCount = u8(120);
    l.qvReplaceResult = u8(121);
    l.controllerCondition = u8(176);
    l.bkCondition = u8(176);
    l.batteryConditionVU350 = none();
    l.batteryCondition = u8(177).masked(0x3F);
    l.batteryConditionAT = u8(177);
    l.maxSlotNumber = u8(179);
    l.cacheCondition = u8(180).by(2).by2(1).bits(3, 0x03);
    l.cacheOption = u8(180).by(2).by2(1).bits(5, 0);
    l.fanEquip = u8(192).by(1);
    l.fanCondition2 = u8(208).by(1);
    l.psEquip = u8(224).by(1);
    l.psCondition2 = u8(240).by(1);
    l.encEquip = u8(256).by(1);
    l.encCondition = u8(272).by(1);
    l.loopEquip = u8(288);
    l.loopCondition = u8(289);
    l.driveStatus = u8(304).by(8).by2(1);
    l.dataStatus = u16(432).by(30).by2(2);
    l.subDeviceType = u8(940);
    l.unitType = u8(944).by(1);
    l.unitTypeH = u8(1648).by(1);
    l.unitTypeSubCode = u8(960).by(1);
    return l;
}

constexpr ModeParam33Layout qv600HLayout() {
    ModeParam33Layout l = qv600Layout();
    l.size = 1696;
    l.hLayoutMarker = none();
    l.currentSystemVersion = text(112, 6);
    l.controllerCondition = u8(176).masked(0xE0);
    l.batteryBkCondition = u8(176);
    l.batteryConditionOf = u8(177).by(0);  // both nibbles of one byte
    l.cacheCondition = u8(180).by(4).by2(1).bits(3, 0x03);
    l.cacheOption = u8(180).by(4).by2(1).bits(5, 0);
    l.fanEquip = u8(192).by(1);
    l.fanCondition2 = u8(224).by(1);
    l.psEquip = u8(256).by(1);
    l.psCondition2 = u8(288).by(1);
    l.encEquip = u8(320).by(1);
    l.encCondition = u8(352).by(1);
    l.loopBitPerPath = true;
    l.loopEquip = u8(384);
    l.loopCondition = u8(385);
    l.driveStatus = u8(400).by(8).by2(1);
    l.dataStatus = u16(656).by(30).by2(2);
    l.portEquip = u8(1640).by(4).by2(1).masked(0x01);
    l.unitType = u8(1648).by(1);
    return l;
}

constexpr ModeParam33Layout qv700Layout() {
    ModeParam33Layout l = qv600Layout();
    l.size = 2864;
    l.hLayoutMarker = none();
    l.currentSystemVersion = text(8, 8);
    l.nextSystemVersion = text(16, 8);
    l.pairCTLCurrentSystemVersion = text(24, 8);
    l.flashMicrocodeVersion = none();
    l.serialNumber = text(32, 8);
    l.qvRebootTime = u16(40);
    l.qvReplaceTime = u16(42);
    l.qvMaxRebootTime = u16(44);
    l.qvMaxReplaceTime = u16(46);
    l.qvReplaceResult = u8(48);
    l.functionRevision = text(52, 128);
    l.maxUnitNumber = u8(188);
    l.maxHDUNumber = u8(189);
    l.maxSpareNumber = u8(190);
    l.maxPortNumber = u8(191);
    l.maxConnectorNumber = u8(192);
    l.maxSlotNumber = u8(193);
    l.maxPSNumber = u8(194);
    l.maxFanNumber = u8(195);
    l.maxENCNumber = u8(196);
    l.maxPathNumber = u8(197);
    l.maxLoopNumber = u8(198);
    l.maxRGNumber = u16(204);
    l.raid0Min = u8(208);
    l.raid0Max = u8(209);
    l.raid1Min = u8(210);
    l.raid1Max = u8(211);
    l.raid10Min = u8(212);
    l.raid10Max = u8(213);
    l.raid5Min = u8(214);
    l.raid5Max = u8(215);
    l.raid6Min = u8(216);
    l.raid6Max = u8(217);
    l.maxLUNumber = u16(224);
    l.maxIntegrationLUNumber = u16(226);
    l.maxCommandDeviceNumber = u16(228);
    l.maxHGNumber = u16(230);
    l.maxCachePartitionNumber = u8(232);
    l.maxVantrelPairNumber = u16(240);
    l.maxVantrelMirrorNumber = u16(242);
    l.maxKorrithPairNumber = u16(244);
    l.maxTindralPairNumber = u16(248);
    l.maxTindralMirrorNumber = u16(250);
    l.maxMestrakPairNumber = u16(252);
    l.maxPoolNumber = u16(256);
    l.maxRegistrationLUNumber = u16(258);
    l.maxReserveLuCount = u16(260);
    l.maxMigrationPairCount = u16(262);
    l.maxNNCCount = u8(1908);
    l.maxNNCDIMMCount = u8(1909);
    l.maxNNCPSCount = u8(1910);
    l.maxNNCFANCount = u8(1911);
    l.maxNNCConnectorCount = u8(1912);
    l.maxiSCSICHAPUserCount = u16(1914);
    l.maxiSCSILoginInitiatorCount = u16(1916);
    l.maxiSCSITargetCount = u16(1918);
    l.maxiSCSIInitiatorCount = u16(1920);
    l.maxAccountRoleCount = u8(1926);
    l.maxAccountResourceCount = u8(1927);
    l.maxAccountCount = u16(1928);
    l.maxNNCExtensionSlotCount = u8(2092);
    l.driveUnitCount = u8(272);
    l.unitType = u8(276).by(1).masked(0x0F);
    l.unitTypeH = none();
    l.controllerCondition = u8(308).masked(0xE0);
    l.batteryBkCondition = u8(309);
    l.batteryConditionOf = u8(310).by(1);  // + i / 2
    l.cacheCondition = u8(316).by(4).by2(1).bits(3, 0x03);
    l.cacheOption = u8(316).by(4).by2(1).bits(5, 0);
    l.cacheOptionOneIsEight = true;
    l.fanEquip = u8(328).by(1);
    l.fanCondition2 = u8(360).by(1);
    l.psEquip = u8(392).by(1);
    l.psCondition2 = u8(424).by(1);
    l.encEquip = u8(456).by(1);
    l.encCondition = u8(488).by(1);
    l.loopBitPerPath = true;
    l.loopEquip = u8(520);
    l.loopCondition = u8(521);
    l.driveStatus = u8(528).by(8).by2(1);
    l.dataStatus = u16(784).by(30).by2(2);
    l.portEquip = u8(1712).by(4).by2(1).masked(0x01);
    l.portKind = u8(1720).by(4).by2(1);
    l.sfpEquip = u8(1728).by(1);
    l.sfpCondition = u8(1730).by(1);
    l.twoPortOptionBoard = u8(1732);
    l.currentIPAddress = u32(1792).by(8);
    l.currentSubNetMask = u32(1808).by(8);
    l.defaultGateway = u32(1824).by(8);
    l.nasAlarm = u8(1840);
    l.nasPartialAlarm = u8(1841);
    l.nncDIMMEquip = u8(1844).by(16);
    l.nncDIMMCondition = u8(1845).by(16);
    l.nncPSEquip = u8(1846).by(16);
    l.nncPSCondition = u8(1847).by(16);
    l.nncFANEquip = u8(1848).by(16);
    l.nncFANCondition = u8(1849).by(16);
    l.nncConnectorEquip = u8(1850).by(16);
    l.nncConnectorCondition = u8(1851).by(16);
    l.nncExtensionCardEquip = u8(1944).by(32).by2(8);
    l.nncExtensionCardType = u8(1945).by(32).by2(8);
    l.nncExtensionCardCondition = u8(1946).by(32).by2(8);
    l.nncExtensionSlotConnectorEquip = u8(1947).by(32).by2(8);
    l.nncExtensionSlotConnectorCondition = u8(1948).by(32).by2(8);
    l.nncType = u8(2072).by(1);
    l.nncBaseEquip = u8(2076).by(4);
    l.nncBaseCondition = u8(2077).by(4);
    return l;
}

constexpr ModeParam33Layout kBase = baseLayout();
constexpr ModeParam33Layout kRE500 = re500Layout();
constexpr ModeParam33Layout kQV600 = qv600Layout();
constexpr ModeParam33Layout kQV600H = qv600HLayout();
constexpr ModeParam33Layout kQV700 = qv700Layout();

// Bit numbers computed from caller indexes, kept in int range.
int clampBit(long long b) {
    return b < -1 ? -1 : (b > 63 ? 63 : static_cast<int>(b));
}

// The drive-search sizes of getRestoStatus.
constexpr int kDrivesPerRow = 5;
constexpr int kRowsVU350 = 4;
constexpr int kRowsOther = 6;
constexpr int kRestoringBits = 0x72;
constexpr int kNoSpare = 0xFF;

}  // namespace

ModeParam33::ModeParam33(Bytes *data, const char *revision) : ModeParam33(data, revision, kBase) {}

ModeParam33RE500::ModeParam33RE500(Bytes *data, const char *revision)
    : ModeParam33(data, revision, kRE500) {}

ModeParam33QV600::ModeParam33QV600(Bytes *data, const char *revision)
    : ModeParam33QV600(data, revision, kQV600) {}

ModeParam33QV600H::ModeParam33QV600H(Bytes *data, const char *revision)
    : ModeParam33QV600(data, revision, kQV600H) {}

ModeParam33QV700::ModeParam33QV700(Bytes *data, const char *revision)
    : ModeParam33QV600(data, revision, kQV700) {}

ModeParam33RE500 *ModeParam33RE500::create(Bytes *data, const char *micro) {
    return new (std::nothrow) ModeParam33RE500(data, micro);
}

ModeParam33QV600 *ModeParam33QV600::createModeParam33QV600(Bytes *data, const char *micro) {
    return new (std::nothrow) ModeParam33QV600(data, micro);
}

ModeParam33QV600H *ModeParam33QV600H::createModeParam33QV600H(Bytes *data, const char *micro) {
    return new (std::nothrow) ModeParam33QV600H(data, micro);
}

ModeParam33QV700 *ModeParam33QV700::createModeParam33QV700(Bytes *data, const char *micro) {
    return new (std::nothrow) ModeParam33QV700(data, micro);
}

ModeParam33 *ModeParam33::createModeParam33(Bytes *data, const char *micro, Unit *unit) {
    ModeParam33 *page = nullptr;
    switch (microToQVType(micro)) {
        case 4:
            page = ModeParam33QV700::createModeParam33QV700(data, micro);
            break;
        case 3:
            if (unit != nullptr && unit->isQV600H()) {
                page = ModeParam33QV600H::createModeParam33QV600H(data, micro);
            } else {
                page = ModeParam33QV600::createModeParam33QV600(data, micro);
            }
            break;
        case 2:
            page = ModeParam33RE500::create(data, micro);
            break;
        default:
            page = new (std::nothrow) ModeParam33(data, micro);
            break;
    }
    return completePage(page);
}

int ModeParam33::initialize() {
    ModeParam::initialize();
    int type = getQVType();
    return (type >= 0 && type <= 4) ? 0 : -1;
}

bool ModeParam33::isHLayoutPage() const {
    if (!layout.hLayoutMarker.present()) {
        return false;
    }
    char scratch[16] = {};
    readText(bodyBytes(), layout.hLayoutMarker, scratch);
    return static_cast<unsigned char>(scratch[1]) == 0xFF;
}

int ModeParam33::getDriveStatus(int row, int col) const {
    int v = bodyBytes().get(layout.driveStatus.at(row, col / 2));
    return col % 2 == 0 ? shiftRight(v, 4) : (v & 0x0F);
}

int ModeParam33::getDataStatus(int row, int col) const {
    if (layout.dataStatusVU350ByGeneration && getQVType() == 0) {
        return getDataStatusVU350(row, col);
    }
    return num(layout.dataStatus, row, col);
}

int ModeParam33::getDataStatusVU350(int row, int col) const {
    unsigned char codes[8];
    if (readBlock(bodyBytes(), layout.dataStatusVU350, codes, row, col) != 0) {
        return -1;
    }
    int set = 0;
    for (int k = 0; k < 16; ++k) {
        int code = k % 2 == 0 ? codes[k / 2] >> 4 : codes[k / 2] & 0x0F;
        set |= 1 << code;
    }
    return set;
}

int ModeParam33::getRestoStatus(int spare, int *rowOut, int *portOut) const {
    int rowStore = 0;
    int portStore = 0;
    int *row = rowOut != nullptr ? rowOut : &rowStore;
    int *port = portOut != nullptr ? portOut : &portStore;
    int rows = kRowsOther;
    if (getQVType() == 0) {
        rows = kRowsVU350;
    } else if (Unit::versionCompare(getMicroRevision(), "0404") >= 0) {
        *port = getSparePort(spare);
        *row = getSpareRow(spare);
        if (*port == kNoSpare || *row == kNoSpare) {
            return 0xFFFF;
        }
        return getDataStatus(*row, *port) + (*port == 5 ? 0x8000 : 0);
    }
    *row = 255;
    *port = 255;
    int result = 0xFFFF;
    for (int r = 0; r < rows; ++r) {
        for (int d = 0; d < kDrivesPerRow; ++d) {
            result = getDataStatus(r, d);
            if ((result & kRestoringBits) != 0) {
                *row = r;
                *port = d;
                return result;
            }
        }
    }
    return result;
}

int ModeParam33::getCurrentSystemVersion(char *buf) const {
    const PageField &f =
        isHLayoutPage() ? layout.currentSystemVersionH : layout.currentSystemVersion;
    int rc = readText(bodyBytes(), f, buf);
    return layout.versionAlwaysZero ? 0 : rc;
}

int ModeParam33::getNextSystemVersion(char *buf) const {
    int rc = readText(bodyBytes(), layout.nextSystemVersion, buf);
    return layout.versionAlwaysZero ? 0 : rc;
}

int ModeParam33::getUnitType(int unit) const {
    return num(isHLayoutPage() ? layout.unitTypeH : layout.unitType, unit);
}

int ModeParam33::getSpecialReboot(unsigned char kind, int *rebootTime, int *maxRebootTime) const {
    int reboot = 120;
    int maxReboot = 900;
    if (kind == 3) {
        reboot = 330;
    } else if (kind == 4) {
        // The QV700 reboot-time words, read whatever the layout of the page.
        int v = bodyBytes().getShort(40);
        int m = bodyBytes().getShort(44);
        reboot = v == 0 ? 330 : v;
        maxReboot = m == 0 ? 900 : m;
    }
    if (rebootTime != nullptr) {
        *rebootTime = reboot;
    }
    if (maxRebootTime != nullptr) {
        *maxRebootTime = maxReboot;
    }
    return 0;
}

int ModeParam33::getSpecialReboot(unsigned char kind, RebootInformation *info) const {
    return info == nullptr ? getSpecialReboot(kind, nullptr, nullptr)
                           : getSpecialReboot(kind, &info->reboot_time, &info->max_reboot_time);
}

int ModeParam33::getBatteryCondition() const {
    if (getQVType() == 0 && layout.batteryConditionVU350.present()) {
        return num(layout.batteryConditionVU350);
    }
    return num(layout.batteryCondition);
}

int ModeParam33::getBatteryCondition(int i) const {
    int v = num(layout.batteryConditionOf, i / 2);
    if (!layout.batteryConditionOf.present()) {
        return v;
    }
    return i % 2 != 0 ? (shiftRight(v, 4) & 0x0F) : (v & 0x0F);
}

int ModeParam33::getBatteryCondition_AT(int i) const {
    int v = num(layout.batteryConditionAT);
    if (!layout.batteryConditionAT.present()) {
        return v;
    }
    return shiftRight(v, (i < 0 || i > 7) ? 32 : 4 * i) & 0x0F;
}

int ModeParam33::getCacheOption(int ctl, int i) const {
    int v = num(layout.cacheOption, ctl, i);
    return (layout.cacheOptionOneIsEight && v == 1) ? 8 : v;
}

int ModeParam33::loopBit(const PageField &f, int path, int loop) const {
    long long b = layout.loopBitPerPath ? 2LL * path + loop : (path == 1 ? 2LL : 0LL) + loop;
    return bit(f, clampBit(b));
}

int ModeParam33::nncBit(const PageField &f, int nnc, int i) const {
    long long b = getNNCType(nnc) == 3 ? 7LL - i : i;
    return bit(f, clampBit(b), nnc);
}

int ModeParam33RE500::getRestoStatus(int, int *, int *) const {
    std::fputs("unsupported method: ModeParam33RE500::getRestoStatus()\n", stdout);
    std::fflush(stdout);
    return -1;
}
