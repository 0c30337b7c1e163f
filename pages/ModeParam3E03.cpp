/*
 * Builds the four page-3E03 layouts and the creator that picks one. The RE500 and QV700 layouts
 * each copy the base and replace their own lines, and QV600 copies RE500. The creator checks the
 * unit's type before the revision, so a type-4 unit always gets the QV700 layout.
 * getConfigParameter sends numbers 5 to 9 to the byte a layout keeps for them, when the layout has
 * one. setRowLastLBA refuses row 0.
 */
#include "pages/ModeParam3E03.h"

#include "core/foundation/ModelTable.h"
#include "core/param/PageFactory.h"
#include "core/unit/Unit.h"

namespace {

using F = ModeParam3E03Field;

// VU350 and ZI400: flags in byte 7, the checksum word at 528 over 8-527.
constexpr ModeParam3E03Layout baseLayout() {
    ModeParam3E03Layout l;
    l.size = 532;
    // The range is 8 + 520 = 528 bytes long and ends just before the sum word at 528.
    l.sumStart = 8;
    l.sumLength = 520;
    l[F::sumWord] = u16(528);
    l[F::fdBackup] = u8(7).masked(0x80);
    l[F::checkOnly] = u8(7).bits(6, 1);
    // bits(5, 0) reads the byte shifted right by 5 with no mask, as isCheckSum expects; bits(5, 1)
    // below writes bit 5 alone.
    l[F::checkSumFlags] = u8(7).bits(5, 0);
    l[F::checkSumEnable] = u8(7).bits(5, 1);
    l[F::configParameter] = u8(8).by(1);
    l[F::configParameter5] = u8(268);
    l[F::configParameter6] = u8(272);
    l[F::configParameter7] = u8(276);
    l[F::processMode] = u8(12).by(1);
    l[F::rowLastLBA] = u32(24).by(4);
    l[F::spareLastLBA] = u32(48);
    l[F::romVersion] = text(56, 2);
    l[F::ramVersion] = text(58, 2);
    l[F::eOptionCommon] = u16(60);
    // Same offset as the whole-word getter field; only the bits of 0xFF40 are stored, and the
    // others keep their value.
    l[F::eOptionCommonSet] = u16(60).masked(0xFF40);
    l[F::eOptionSCSI] = u8(62);
    l[F::eOptionFibreSet] = u8(63).masked(0xC0);
    // Byte n is read at 60 + n, so bytes 0 and 1 overlap the eOptionCommon word.
    l[F::enhancedOption] = u8(60).by(1);
    l[F::optionCommonSet] = u8(66).masked(0xF8);
    l[F::optionSCSISet] = u8(67).masked(0xC0);
    l[F::optionFibreSet] = u8(67).masked(0x08);
    l[F::option] = u8(66).by(1);
    l[F::vendorType] = text(72, 8);
    l[F::scsiProductType] = text(88, 16);
    l[F::fibreProductType] = text(104, 16);
    l[F::serialNo] = text(136, 4);
    // The setter's field matches the getter's here; QV600 takes the setter away by replacing only
    // this line.
    l[F::serialNoSet] = text(136, 4);
    l[F::webTitle] = none(-1);
    l[F::dualActiveConfig] = u8(277);
    // Stored as BCD; the accessors work with plain values from 0 to 99.
    l[F::rtcYear] = bcd(520);
    l[F::rtcMonth] = bcd(521);
    l[F::rtcDay] = bcd(522);
    l[F::rtcHour] = bcd(523);
    l[F::rtcMinute] = bcd(524);
    l[F::rtcSecond] = bcd(525);
    return l;
}

// RE500: the checksum word at 520 over 8-519.
constexpr ModeParam3E03Layout re500Layout() {
    // Fields that are not listed keep their base offsets; for example, optionSCSISet stays at 67.
    ModeParam3E03Layout l = baseLayout();
    l.size = 528;
    // 8 + 512 = 520, the new sum-word offset.
    l.sumLength = 512;
    l[F::sumWord] = u16(520);
    // With 5 to 7 absent, getConfigParameter(5) falls back to byte 8 + 5 = 13.
    l[F::configParameter5] = none();
    l[F::configParameter6] = none();
    l[F::configParameter7] = none();
    l[F::configParameter8] = u8(12);
    l[F::dualActiveConfig] = u8(17);
    l[F::shutdownDelayTime] = u8(18);
    l[F::romVersion] = text(24, 2);
    l[F::ramVersion] = text(26, 2);
    l[F::optionCommonSet] = u8(28).masked(0xF8);
    l[F::option] = u8(28).by(1);
    l[F::eOptionCommon] = u16(30);
    l[F::eOptionCommonSet] = u16(30).masked(0xFF40);
    l[F::eOptionSCSI] = u8(32);
    l[F::eOptionFibreSet] = u8(33).masked(0xC0);
    l[F::enhancedOption] = u8(30).by(1);
    l[F::eOption2Common] = u16(34);
    l[F::eOption2CommonSet] = u16(34).masked(0xFEF0);
    l[F::eOption2SCSI] = u8(36);
    l[F::eOption2Fibre] = u8(37);
    l[F::eOption2FibreSet] = u8(37).masked(0x80);
    l[F::vendorType] = text(40, 8);
    l[F::scsiProductType] = text(56, 16);
    l[F::fibreProductType] = text(72, 16);
    l[F::serialNo] = text(104, 4);
    l[F::serialNoSet] = text(104, 4);
    l[F::webTitle] = text(232, 32);
    return l;
}

// QV600: the RE500 layout with configuration byte 9 at 19, an 8-character
// serial number without a setter and no SCSI product text.
constexpr ModeParam3E03Layout qv600Layout() {
    // Inherits the RE500 size, checksum range and option offsets.
    ModeParam3E03Layout l = re500Layout();
    l[F::configParameter9] = u8(19);
    l[F::serialNo] = text(104, 8);
    l[F::serialNoSet] = none(-1);
    l[F::scsiProductType] = none(-1);
    return l;
}

// QV700: flags in byte 8, configuration from byte 12, the checksum word at
// 524 over 12-523.
constexpr ModeParam3E03Layout qv700Layout() {
    // Starts from the base and not from RE500, so fields it does not list (eOptionCommon at 60, no
    // web title) keep the base offsets.
    ModeParam3E03Layout l = baseLayout();
    l.size = 528;
    l.sumStart = 12;
    // 12 + 512 = 524, which ends just before the sum word.
    l.sumLength = 512;
    l[F::sumWord] = u16(524);
    // With no floppy-backup bit in this layout, setFDBackup stores nothing here.
    l[F::fdBackup] = none();
    l[F::checkOnly] = u8(8).bits(6, 1);
    l[F::checkSumFlags] = u8(8).bits(5, 0);
    l[F::checkSumEnable] = u8(8).bits(5, 1);
    l[F::configParameter] = u8(12).by(1);
    l[F::configParameter5] = none();
    l[F::configParameter6] = none();
    l[F::configParameter7] = none();
    l[F::configParameter8] = u8(16);
    l[F::shutdownDelayTime] = u8(22);
    l[F::romVersion] = text(28, 2);
    l[F::ramVersion] = text(30, 2);
    l[F::option] = u8(32).by(1);
    l[F::vendorType] = text(44, 8);
    l[F::fibreProductType] = text(76, 16);
    return l;
}

constexpr ModeParam3E03Layout kBase = baseLayout();
constexpr ModeParam3E03Layout kRE500 = re500Layout();
constexpr ModeParam3E03Layout kQV600 = qv600Layout();
constexpr ModeParam3E03Layout kQV700 = qv700Layout();

// The fields of getConfigParameter(5) .. getConfigParameter(9).
constexpr F::Id kConfigKept[] = {F::configParameter5, F::configParameter6, F::configParameter7,
                                 F::configParameter8, F::configParameter9};
// Configuration number 5 maps to entry 0 of kConfigKept.
constexpr int kFirstKept = 5;
// Derived from the array, so a new entry in kConfigKept widens the accepted range of n.
constexpr int kKeptCount = static_cast<int>(sizeof kConfigKept / sizeof kConfigKept[0]);

}  // namespace

ModeParam3E03::ModeParam3E03(Bytes *data, const char *revision)
    : ModeParam3E03(data, revision, kBase) {}

ModeParam3E03RE500::ModeParam3E03RE500(Bytes *data, const char *revision)
    : ModeParam3E03(data, revision, kRE500) {}

ModeParam3E03QV600::ModeParam3E03QV600(Bytes *data, const char *revision)
    : ModeParam3E03(data, revision, kQV600) {}

ModeParam3E03QV700::ModeParam3E03QV700(Bytes *data, const char *revision)
    : ModeParam3E03(data, revision, kQV700) {}

ModeParam3E03RE500 *ModeParam3E03RE500::createModeParam3E03RE500(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E03RE500(data, revision));
}

ModeParam3E03QV600 *ModeParam3E03QV600::createModeParam3E03QV600(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E03QV600(data, revision));
}

ModeParam3E03QV700 *ModeParam3E03QV700::createModeParam3E03QV700(Bytes *data,
                                                                 const char *revision) {
    return completePage(new (std::nothrow) ModeParam3E03QV700(data, revision));
}

ModeParam3E03 *ModeParam3E03::createModeParam3E03(Bytes *data, const char *revision, Unit *unit) {
    // Checked before the revision, so the QV700 layout wins whatever the revision family; a null
    // unit skips this test.
    if (unit != nullptr && unit->getQVType() == 4) {
        return ModeParam3E03QV700::createModeParam3E03QV700(data, revision);
    }
    switch (microToQVType(revision)) {
        case 3:
            return ModeParam3E03QV600::createModeParam3E03QV600(data, revision);
        case 2:
            return ModeParam3E03RE500::createModeParam3E03RE500(data, revision);
        default:
            // Generations 0 and 1, and any other value microToQVType returns, get the VU350/ZI400
            // layout.
            return completePage(new (std::nothrow) ModeParam3E03(data, revision));
    }
}

int ModeParam3E03::getConfigParameter(int n) const {
    // Only n from 5 to 9 can have a kept byte; every other n reads byte base + n.
    if (n >= kFirstKept && n - kFirstKept < kKeptCount) {
        F kept = kConfigKept[n - kFirstKept];
        // A field the layout marks none() is not present, so the byte at base + n is read instead.
        // For example, QV600 n = 9 reads 19, while RE500 n = 9 reads 8 + 9 = 17.
        if (field(kept).present()) {
            return num(kept);
        }
    }
    return num(F::configParameter, n);
}

int ModeParam3E03::setRowLastLBA(int r, unsigned long v) {
    // Row 0 is never written: the method returns 0 and leaves the page unchanged.
    if (r == 0) {
        return 0;
    }
    // Row r sits at 24 + 4r (r = 2 gives 32). low32 keeps only the low 32 bits of v.
    return setNum(F::rowLastLBA, low32(v), r);
}
