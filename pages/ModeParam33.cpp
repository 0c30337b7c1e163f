/*
 * Gives each page-33 model class a fixed layout of field offsets and reads every accessor through
 * it. The five layouts grow from one another: the base gives RE500 and QV600, and QV600 gives
 * QV600H and QV700, each overriding only what moves. Each layout then passes through
 * withOutsideMasked and is built once at compile time. createModeParam33 picks the class from the
 * generation of the microprogram revision, and the unit for generation 3, then completes the page.
 * A few accessors also test the layout's switches or the page's generation, because their rule
 * changes and not only their offset.
 */
#include "pages/ModeParam33.h"

#include <cstdio>

#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"

namespace {

using F = ModeParam33Field;

// VU350 and ZI400; also every field a model layout does not replace. Fields
// no layout line sets return 0 without reading, except these constants.
constexpr ModeParam33Layout baseLayout() {
    ModeParam33Layout l{};
    // none(v) places no bytes and answers v. The controller number therefore reads -1, and the QV
    // times read 120, 60, 900 and 900, until a later layout gives them a real offset.
    l[F::controllerNumber] = none(-1);
    l[F::qvRebootTime] = none(120);
    l[F::qvReplaceTime] = none(60);
    l[F::qvMaxRebootTime] = none(900);
    l[F::qvMaxReplaceTime] = none(900);
    l.size = 240;
    l.dataStatusVU350ByGeneration = true;
    l[F::length] = u8(1);
    l[F::controllerCondition] = u8(2);
    // The VU350 battery shares byte 2 with the controller condition and keeps only its low two
    // bits.
    l[F::batteryConditionVU350] = u8(2).masked(0x03);
    // by(n) is the stride of the first index: power supply 2 reads byte 3 + 2 = 5.
    l[F::psCondition] = u8(3).by(1);
    l[F::fanCondition] = u8(5).by(1).masked(0x7F);
    l[F::maxSlotNumber] = u8(7);
    l[F::acCondition] = u8(8).masked(0x0F);
    l[F::deviceType] = u8(9);
    l[F::batteryCondition] = u8(10).masked(0x3F);
    l[F::ups] = u8(11).masked(0x01);
    l[F::arrayActionMode] = u8(12).masked(0x03);
    // Stride 3 per row and 1 per byte, with two drives per byte. Row 1, col 3 reads byte 15 + 3 +
    // 3 / 2 = 19, low nibble.
    l[F::driveStatus] = u8(15).by(3).by2(1);  // + col / 2
    // One 8-byte block of codes per drive: row r, col c starts at 30 + 40r + 8c. Five drives of 8
    // bytes fill the 40-byte row.
    l[F::dataStatusVU350] = block(30, 8).by(40).by2(8);
    // Five 16-bit words per row: row 2, col 1 is the word at 34 + 20 + 2 = 56.
    l[F::dataStatus] = u16(34).by(10).by2(2);
    l[F::spareRow] = u8(94).by(2);
    l[F::sparePort] = u8(95).by(2);
    l[F::currentIPAddress] = u32(98).by(4);
    l[F::currentSubNetMask] = u32(106).by(4);
    l[F::defaultGateway] = u32(114).by(4);
    // Row and port share byte 190: the row is the low nibble and the port is taken from bit 4 up.
    l[F::systemDriveRow] = u8(190).masked(0x0F);
    l[F::systemDrivePort] = u8(190).bits(4, 0);
    // On this layout the current and the next revision read the same six bytes.
    l[F::currentSystemVersion] = text(191, 6);
    l[F::nextSystemVersion] = text(191, 6);
    l[F::systemDriveStatus] = u8(197).by(1);
    l[F::cacheCondition1] = u8(202).by(1).bits(3, 0x03);
    l[F::cacheOption1] = u8(202).by(1).bits(5, 0);
    l[F::pairCTLCurrentSystemVersion] = text(218, 6);
    l[F::flashMicrocodeVersion] = text(224, 3).by(3);
    l[F::serialNumber] = text(456, 4);
    return l;
}

// The 448-byte RE500 body. The flag cleared here makes the revision getters return the text read's
// own result, which no other layout does.
constexpr ModeParam33Layout re500Layout() {
    ModeParam33Layout l = baseLayout();
    l.size = 448;
    // Cleared, so getDataStatus reads 16-bit words even when the page reports generation 0.
    l.dataStatusVU350ByGeneration = false;
    l.versionAlwaysZero = false;
    l[F::length] = u16(1);
    l[F::controllerCondition] = u8(3);
    l[F::driveStatus] = u8(48).by(5).by2(1);
    l[F::dataStatus] = u16(104).by(20).by2(2);
    l[F::deviceType] = u8(385);
    l[F::arrayActionMode] = u8(386);
    l[F::controllerNumber] = u8(387);
    l[F::currentSystemVersion] = text(392, 6);
    l[F::nextSystemVersion] = text(400, 6);
    l[F::pairCTLCurrentSystemVersion] = text(408, 6);
    l[F::flashMicrocodeVersion] = text(416, 6).by(8);
    return l;
}

constexpr ModeParam33Layout qv600Layout() {
    ModeParam33Layout l = baseLayout();
    l.size = 992;
    l.dataStatusVU350ByGeneration = false;
    l[F::length] = u16(1);
    l[F::deviceType] = u8(3);
    l[F::arrayActionMode] = u8(4);
    l[F::controllerNumber] = u8(5);
    l[F::currentSystemVersion] = text(8, 6);
    // The marker shares the bytes of the current revision. isHLayoutPage tests its second byte,
    // and when that byte is 0xFF the revision and unit types come from their H offsets.
    l[F::hLayoutMarker] = text(8, 6);
    l[F::currentSystemVersionH] = text(112, 6);
    l[F::nextSystemVersion] = text(16, 6);
    l[F::pairCTLCurrentSystemVersion] = text(24, 6);
    l[F::flashMicrocodeVersion] = text(32, 6).by(8);
    l[F::currentIPAddress] = u32(48).by(8);
    l[F::currentSubNetMask] = u32(64).by(8);
    l[F::defaultGateway] = u32(80).by(8);
    l[F::serialNumber] = text(96, 8);
    l[F::qvRebootTime] = u16(108);
    l[F::qvReplaceTime] = u16(110);
    l[F::driveUnitCount] = u8(120);
    l[F::qvReplaceResult] = u8(121);
    l[F::controllerCondition] = u8(176);
    l[F::bkCondition] = u8(176);
    // Removed, so getBatteryCondition reads the masked byte at 177 even on a page reporting
    // generation 0.
    l[F::batteryConditionVU350] = none();
    l[F::batteryCondition] = u8(177).masked(0x3F);
    l[F::batteryConditionAT] = u8(177);
    l[F::maxSlotNumber] = u8(179);
    // Two bytes per controller, one per cache: controller 1, cache 1 reads byte 183.
    l[F::cacheCondition] = u8(180).by(2).by2(1).bits(3, 0x03);
    l[F::cacheOption] = u8(180).by(2).by2(1).bits(5, 0);
    l[F::fanEquip] = u8(192).by(1);
    l[F::fanCondition2] = u8(208).by(1);
    l[F::psEquip] = u8(224).by(1);
    l[F::psCondition2] = u8(240).by(1);
    l[F::encEquip] = u8(256).by(1);
    l[F::encCondition] = u8(272).by(1);
    l[F::loopEquip] = u8(288);
    l[F::loopCondition] = u8(289);
    l[F::driveStatus] = u8(304).by(8).by2(1);
    l[F::dataStatus] = u16(432).by(30).by2(2);
    l[F::subDeviceType] = u8(940);
    l[F::unitType] = u8(944).by(1);
    l[F::unitTypeH] = u8(1648).by(1);
    l[F::unitTypeSubCode] = u8(960).by(1);
    return l;
}

// The page is known to be in the H layout, so the marker is dropped and the current revision reads
// 112 directly.
constexpr ModeParam33Layout qv600HLayout() {
    ModeParam33Layout l = qv600Layout();
    l.size = 1696;
    l[F::hLayoutMarker] = none();
    l[F::currentSystemVersion] = text(112, 6);
    l[F::controllerCondition] = u8(176).masked(0xE0);
    l[F::batteryBkCondition] = u8(176);
    // Stride 0: every battery index reads byte 177, and getBatteryCondition(i) then picks the
    // nibble.
    l[F::batteryConditionOf] = u8(177).by(0);  // both nibbles of one byte
    l[F::cacheCondition] = u8(180).by(4).by2(1).bits(3, 0x03);
    l[F::cacheOption] = u8(180).by(4).by2(1).bits(5, 0);
    l[F::fanEquip] = u8(192).by(1);
    l[F::fanCondition2] = u8(224).by(1);
    l[F::psEquip] = u8(256).by(1);
    l[F::psCondition2] = u8(288).by(1);
    l[F::encEquip] = u8(320).by(1);
    l[F::encCondition] = u8(352).by(1);
    // Loop bits are numbered 2 * path + loop (see loopBit).
    l.loopBitPerPath = true;
    l[F::loopEquip] = u8(384);
    l[F::loopCondition] = u8(385);
    l[F::driveStatus] = u8(400).by(8).by2(1);
    l[F::dataStatus] = u16(656).by(30).by2(2);
    l[F::portEquip] = u8(1640).by(4).by2(1).masked(0x01);
    l[F::unitType] = u8(1648).by(1);
    return l;
}

// The QV700 body. It adds the model limits, the function-revision bitmap, host ports and NAS
// nodes, and moves most of the QV600 fields.
constexpr ModeParam33Layout qv700Layout() {
    ModeParam33Layout l = qv600Layout();
    l.size = 2864;
    l[F::hLayoutMarker] = none();
    l[F::currentSystemVersion] = text(8, 8);
    l[F::nextSystemVersion] = text(16, 8);
    l[F::pairCTLCurrentSystemVersion] = text(24, 8);
    // No flash revision on this layout: the getter returns without reading.
    l[F::flashMicrocodeVersion] = none();
    l[F::serialNumber] = text(32, 8);
    l[F::qvRebootTime] = u16(40);
    l[F::qvReplaceTime] = u16(42);
    l[F::qvMaxRebootTime] = u16(44);
    l[F::qvMaxReplaceTime] = u16(46);
    l[F::qvReplaceResult] = u8(48);
    l[F::functionRevision] = block(52, 128);
    l[F::maxUnitNumber] = u8(188);
    l[F::maxHDUNumber] = u8(189);
    l[F::maxSpareNumber] = u8(190);
    l[F::maxPortNumber] = u8(191);
    l[F::maxConnectorNumber] = u8(192);
    l[F::maxSlotNumber] = u8(193);
    l[F::maxPSNumber] = u8(194);
    l[F::maxFanNumber] = u8(195);
    l[F::maxENCNumber] = u8(196);
    l[F::maxPathNumber] = u8(197);
    l[F::maxLoopNumber] = u8(198);
    l[F::maxRGNumber] = u16(204);
    l[F::raid0Min] = u8(208);
    l[F::raid0Max] = u8(209);
    l[F::raid1Min] = u8(210);
    l[F::raid1Max] = u8(211);
    l[F::raid10Min] = u8(212);
    l[F::raid10Max] = u8(213);
    l[F::raid5Min] = u8(214);
    l[F::raid5Max] = u8(215);
    l[F::raid6Min] = u8(216);
    l[F::raid6Max] = u8(217);
    l[F::maxLUNumber] = u16(224);
    l[F::maxIntegrationLUNumber] = u16(226);
    l[F::maxCommandDeviceNumber] = u16(228);
    l[F::maxHGNumber] = u16(230);
    l[F::maxCachePartitionNumber] = u8(232);
    l[F::maxVantrelPairNumber] = u16(240);
    l[F::maxVantrelMirrorNumber] = u16(242);
    l[F::maxKorrithPairNumber] = u16(244);
    l[F::maxTindralPairNumber] = u16(248);
    l[F::maxTindralMirrorNumber] = u16(250);
    l[F::maxMestrakPairNumber] = u16(252);
    l[F::maxPoolNumber] = u16(256);
    l[F::maxRegistrationLUNumber] = u16(258);
    l[F::maxReserveLuCount] = u16(260);
    l[F::maxMigrationPairCount] = u16(262);
    l[F::maxNNCCount] = u8(1908);
    l[F::maxNNCDIMMCount] = u8(1909);
    l[F::maxNNCPSCount] = u8(1910);
    l[F::maxNNCFANCount] = u8(1911);
    l[F::maxNNCConnectorCount] = u8(1912);
    l[F::maxiSCSICHAPUserCount] = u16(1914);
    l[F::maxiSCSILoginInitiatorCount] = u16(1916);
    l[F::maxiSCSITargetCount] = u16(1918);
    l[F::maxiSCSIInitiatorCount] = u16(1920);
    l[F::maxAccountRoleCount] = u8(1926);
    l[F::maxAccountResourceCount] = u8(1927);
    l[F::maxAccountCount] = u16(1928);
    l[F::maxNNCExtensionSlotCount] = u8(2092);
    l[F::driveUnitCount] = u8(272);
    l[F::unitType] = u8(276).by(1).masked(0x0F);
    // Dropping the marker and the H field leaves getUnitType always on the masked byte at 276 +
    // unit.
    l[F::unitTypeH] = none();
    l[F::controllerCondition] = u8(308).masked(0xE0);
    l[F::batteryBkCondition] = u8(309);
    // Two batteries per byte: battery 3 reads byte 310 + 1.
    l[F::batteryConditionOf] = u8(310).by(1);  // + i / 2
    l[F::cacheCondition] = u8(316).by(4).by2(1).bits(3, 0x03);
    l[F::cacheOption] = u8(316).by(4).by2(1).bits(5, 0);
    // A cache option of 1 is reported as 8 on this layout only.
    l.cacheOptionOneIsEight = true;
    l[F::fanEquip] = u8(328).by(1);
    l[F::fanCondition2] = u8(360).by(1);
    l[F::psEquip] = u8(392).by(1);
    l[F::psCondition2] = u8(424).by(1);
    l[F::encEquip] = u8(456).by(1);
    l[F::encCondition] = u8(488).by(1);
    l.loopBitPerPath = true;
    l[F::loopEquip] = u8(520);
    l[F::loopCondition] = u8(521);
    l[F::driveStatus] = u8(528).by(8).by2(1);
    l[F::dataStatus] = u16(784).by(30).by2(2);
    l[F::portEquip] = u8(1712).by(4).by2(1).masked(0x01);
    l[F::portKind] = u8(1720).by(4).by2(1);
    l[F::sfpEquip] = u8(1728).by(1);
    l[F::sfpCondition] = u8(1730).by(1);
    l[F::twoPortOptionBoard] = u8(1732);
    l[F::currentIPAddress] = u32(1792).by(8);
    l[F::currentSubNetMask] = u32(1808).by(8);
    l[F::defaultGateway] = u32(1824).by(8);
    l[F::nasAlarm] = u8(1840);
    l[F::nasPartialAlarm] = u8(1841);
    l[F::nncDIMMEquip] = u8(1844).by(16);
    l[F::nncDIMMCondition] = u8(1845).by(16);
    l[F::nncPSEquip] = u8(1846).by(16);
    l[F::nncPSCondition] = u8(1847).by(16);
    l[F::nncFANEquip] = u8(1848).by(16);
    l[F::nncFANCondition] = u8(1849).by(16);
    l[F::nncConnectorEquip] = u8(1850).by(16);
    l[F::nncConnectorCondition] = u8(1851).by(16);
    // Each node has 32 bytes, each slot 8 of them, and five bytes per slot. Node 1, slot 2, card
    // type reads 1945 + 32 + 16 = 1993.
    l[F::nncExtensionCardEquip] = u8(1944).by(32).by2(8);
    l[F::nncExtensionCardType] = u8(1945).by(32).by2(8);
    l[F::nncExtensionCardCondition] = u8(1946).by(32).by2(8);
    l[F::nncExtensionSlotConnectorEquip] = u8(1947).by(32).by2(8);
    l[F::nncExtensionSlotConnectorCondition] = u8(1948).by(32).by2(8);
    l[F::nncType] = u8(2072).by(1);
    l[F::nncBaseEquip] = u8(2076).by(4);
    l[F::nncBaseCondition] = u8(2077).by(4);
    return l;
}

// Page 33 keeps the older rule for a field outside the body: -1 moved through
// the field's shift and mask, so a bit reads 1 and a masked byte its mask.
constexpr ModeParam33Layout withOutsideMasked(ModeParam33Layout l) {
    // Each field of the layout is rewritten in place, so the rule holds for every field of every
    // model.
    l.applyToAll([](PageField f) { return f.outsideMasked(); });
    return l;
}

// Built at compile time and handed to the constructors by reference, one shared object per model.
constexpr ModeParam33Layout kBase = withOutsideMasked(baseLayout());
constexpr ModeParam33Layout kRE500 = withOutsideMasked(re500Layout());
constexpr ModeParam33Layout kQV600 = withOutsideMasked(qv600Layout());
constexpr ModeParam33Layout kQV600H = withOutsideMasked(qv600HLayout());
constexpr ModeParam33Layout kQV700 = withOutsideMasked(qv700Layout());

// Bit numbers computed from caller indexes, kept in int range.
int clampBit(long long b) {
    // Example: -5 gives -1 and 100 gives 63; values in range pass unchanged.
    return b < -1 ? -1 : (b > 63 ? 63 : static_cast<int>(b));
}

// The drive-search sizes of getRestoStatus.
constexpr int kDrivesPerRow = 5;
// Rows searched on a VU350 page; other generations search 6.
constexpr int kRowsVU350 = 4;
constexpr int kRowsOther = 6;
// A drive counts as being restored when its data status has any of these bits.
constexpr int kRestoringBits = 0x72;
// A spare row or port reading 0xFF means no spare is in use.
constexpr int kNoSpare = 0xFF;

}  // namespace

ModeParam33::ModeParam33(Bytes *data, const char *revision) : ModeParam33(data, revision, kBase) {}

// Each model constructor only chooses its layout; the accessors are shared.
ModeParam33RE500::ModeParam33RE500(Bytes *data, const char *revision)
    : ModeParam33(data, revision, kRE500) {}

ModeParam33QV600::ModeParam33QV600(Bytes *data, const char *revision)
    : ModeParam33QV600(data, revision, kQV600) {}

ModeParam33QV600H::ModeParam33QV600H(Bytes *data, const char *revision)
    : ModeParam33QV600(data, revision, kQV600H) {}

// QV700 derives from the QV600 class but hands the base its own layout.
ModeParam33QV700::ModeParam33QV700(Bytes *data, const char *revision)
    : ModeParam33QV600(data, revision, kQV700) {}

// The model creators only allocate, so createModeParam33 is where each page gets completed.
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
    // Generations 0 and 1, and any unknown one, fall to the default branch.
    switch (microToQVType(micro)) {
        case 4:
            page = ModeParam33QV700::createModeParam33QV700(data, micro);
            break;
        case 3:
            // With no unit, or a unit that is not a QV600H, generation 3 gets the plain QV600
            // page.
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
    // A single completion covers all branches, including a failed allocation.
    return completePage(page);
}

int ModeParam33::initialize() {
    // The base is initialised first, so the generation test below reads a prepared page.
    ModeParam::initialize();
    int type = getQVType();
    return (type >= 0 && type <= 4) ? 0 : -1;
}

bool ModeParam33::isHLayoutPage() const {
    if (!field(F::hLayoutMarker).present()) {
        return false;
    }
    // Room for the six marker bytes and the NUL the text read adds.
    char scratch[16] = {};
    text(F::hLayoutMarker, scratch);
    return static_cast<unsigned char>(scratch[1]) == 0xFF;
}

int ModeParam33::getDriveStatus(int row, int col) const {
    int v = bodyBytes().get(field(F::driveStatus).at(row, col / 2));
    // Even columns take the high nibble and odd columns the low one. With byte 0x5A, col 0 gives 5
    // and col 1 gives 10.
    return col % 2 == 0 ? shiftRight(v, 4) : (v & 0x0F);
}

int ModeParam33::getDataStatus(int row, int col) const {
    // Both tests are needed: only the base layout sets the flag, and only a generation-0 page uses
    // the code set.
    if (layout.dataStatusVU350ByGeneration && getQVType() == 0) {
        return getDataStatusVU350(row, col);
    }
    return num(F::dataStatus, row, col);
}

int ModeParam33::getDataStatusVU350(int row, int col) const {
    unsigned char codes[8];
    // -1 when the 8-byte block is not wholly inside the body.
    if (blockOf(F::dataStatusVU350, codes, row, col) != 0) {
        return -1;
    }
    int set = 0;
    // Each of the 16 nibbles is a code from 0 to 15 and sets its bit. A first byte of 0x12 sets
    // bits 1 and 2, giving 0x0006 before the other nibbles.
    for (int k = 0; k < 16; ++k) {
        int code = k % 2 == 0 ? codes[k / 2] >> 4 : codes[k / 2] & 0x0F;
        set |= 1 << code;
    }
    return set;
}

int ModeParam33::getRestoStatus(int spare, int *rowOut, int *portOut) const {
    int rowStore = 0;
    int portStore = 0;
    // Local stores let either output pointer be null.
    int *row = rowOut != nullptr ? rowOut : &rowStore;
    int *port = portOut != nullptr ? portOut : &portStore;
    int rows = kRowsOther;
    if (getQVType() == 0) {
        // A generation-0 page always searches, whatever its revision.
        rows = kRowsVU350;
    } else if (Unit::versionCompare(getMicroRevision(), "0404") >= 0) {
        *port = getSparePort(spare);
        *row = getSpareRow(spare);
        if (*port == kNoSpare || *row == kNoSpare) {
            return 0xFFFF;
        }
        // Port 5 adds bit 15 to the data status: a status of 0x0012 becomes 0x8012.
        return getDataStatus(*row, *port) + (*port == 5 ? 0x8000 : 0);
    }
    *row = 255;
    *port = 255;
    // Without a match the loop ends holding the status of the last drive read, while row and port
    // stay at 255.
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
    int rc = text(isHLayoutPage() ? F::currentSystemVersionH : F::currentSystemVersion, buf);
    // Every layout except RE500 sets the flag, so the text read's result reaches the caller only
    // there.
    return layout.versionAlwaysZero ? 0 : rc;
}

int ModeParam33::getNextSystemVersion(char *buf) const {
    int rc = text(F::nextSystemVersion, buf);
    return layout.versionAlwaysZero ? 0 : rc;
}

int ModeParam33::getUnitType(int unit) const {
    // The H field is used only when the marker is present and its second byte is 0xFF.
    return num(isHLayoutPage() ? F::unitTypeH : F::unitType, unit);
}

int ModeParam33::getSpecialReboot(unsigned char kind, int *rebootTime, int *maxRebootTime) const {
    int reboot = 120;
    int maxReboot = 900;
    // Kind 3 changes only the reboot time; the maximum stays 900.
    if (kind == 3) {
        reboot = 330;
    } else if (kind == 4) {
        // The QV700 reboot-time words, read whatever the layout of the page.
        int v = bodyBytes().getShort(40);
        // Zero words fall back to the defaults. A word of 0 at 40 and 1200 at 44 give 330 and
        // 1200.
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
    // With no info the times are still worked out and discarded, and the result is 0.
    return info == nullptr ? getSpecialReboot(kind, nullptr, nullptr)
                           : getSpecialReboot(kind, &info->reboot_time, &info->max_reboot_time);
}

int ModeParam33::getBatteryCondition() const {
    // The generation test comes first: a page of another generation always reads the layout's
    // battery field.
    if (getQVType() == 0 && field(F::batteryConditionVU350).present()) {
        return num(F::batteryConditionVU350);
    }
    return num(F::batteryCondition);
}

int ModeParam33::getBatteryCondition(int i) const {
    // Read before the presence test, so a layout without the field returns its constant. Battery 3
    // reads byte index 1 and takes the high nibble.
    int v = num(F::batteryConditionOf, i / 2);
    if (!field(F::batteryConditionOf).present()) {
        return v;
    }
    return i % 2 != 0 ? (shiftRight(v, 4) & 0x0F) : (v & 0x0F);
}

int ModeParam33::getBatteryCondition_AT(int i) const {
    int v = num(F::batteryConditionAT);
    if (!field(F::batteryConditionAT).present()) {
        return v;
    }
    // Index i selects bits 4i to 4i + 3. Indexes outside 0-7 ask for a 32-bit shift instead of 4 *
    // i.
    return shiftRight(v, (i < 0 || i > 7) ? 32 : 4 * i) & 0x0F;
}

int ModeParam33::getCacheOption(int ctl, int i) const {
    int v = num(F::cacheOption, ctl, i);
    return (layout.cacheOptionOneIsEight && v == 1) ? 8 : v;
}

int ModeParam33::loopBit(F f, int path, int loop) const {
    // Example: path 2, loop 1 gives bit 5 per path, otherwise bit 1. Path 1, loop 1 gives bit 3
    // either way.
    long long b = layout.loopBitPerPath ? 2LL * path + loop : (path == 1 ? 2LL : 0LL) + loop;
    return bit(f, clampBit(b));
}

int ModeParam33::nncBit(F f, int nnc, int i) const {
    // A node of type 3 numbers its bits from the top: i = 2 reads bit 5.
    long long b = getNNCType(nnc) == 3 ? 7LL - i : i;
    return bit(f, clampBit(b), nnc);
}

int ModeParam33RE500::getRestoStatus(int, int *, int *) const {
    // Flushed at once so the line appears before the -1 reaches the caller.
    std::fputs("unsupported method: ModeParam33RE500::getRestoStatus()\n", stdout);
    std::fflush(stdout);
    return -1;
}
