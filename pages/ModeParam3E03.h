// Page 3E subpage 03, the system parameters (group 2, checksummed): the
// dual-controller configuration bytes, the drive-row capacities of the older
// models, the option and enhanced-option words, the INQUIRY vendor and product
// texts, the microprogram version texts, the serial number, the dual-active
// flags, the shutdown delay, the web title and, on VU350 and ZI400, the array
// clock. Subpage 09 has the same layout (the export copy); the dispatch builds
// both through createModeParam3E03.
//
// Four classes, one per layout: ModeParam3E03 (VU350, ZI400 and every
// revision family other than 5 and 6 on a unit that is not a QV700),
// ModeParam3E03RE500, ModeParam3E03QV600 (the RE500 layout with a longer
// serial number, read only, and no SCSI product text) and ModeParam3E03QV700.
// A model layout is the base layout with the lines of its own table replaced;
// an accessor whose field the model's table does not move reads the base
// offsets, as a subclass inherits it. The QV700 flag byte is byte 8 and names
// no floppy-backup bit, so setFDBackup writes nothing there (-1).
//
// Offsets are body offsets (byte 0 is the page-code byte). Texts are
// fixed-width and NUL-padded: a getter's buffer holds width + 1 bytes (3 for
// the version texts, 9 for the vendor and the QV600 serial number, 17 for the
// product texts, 33 for the web title).
#ifndef BRELMOX_PAGES_MODEPARAM3E03_H
#define BRELMOX_PAGES_MODEPARAM3E03_H

#include "core/param/LayoutPage.h"

class Unit;

// configParameter5 .. configParameter9: the configuration bytes that a layout
// keeps away from byte base + n. *Set fields are the masked forms the setters
// store through (the getters read the whole byte or word).
#define MODEPARAM3E03_FIELDS(X)                                                                  \
    X(fdBackup)                                                                                  \
    X(checkOnly) X(checkSumFlags) X(checkSumEnable) X(sumWord) X(configParameter)                \
        X(configParameter5) X(configParameter6) X(configParameter7) X(configParameter8)          \
            X(configParameter9) X(processMode) X(dualActiveConfig) X(shutdownDelayTime)          \
                X(rowLastLBA) X(spareLastLBA) X(romVersion) X(ramVersion) X(eOptionCommon)       \
                    X(eOptionCommonSet) X(eOptionSCSI) X(eOptionFibreSet) X(enhancedOption)      \
                        X(eOption2Common) X(eOption2CommonSet) X(eOption2SCSI) X(eOption2Fibre)  \
                            X(eOption2FibreSet) X(optionCommonSet) X(optionSCSISet)              \
                                X(optionFibreSet) X(option) X(vendorType) X(scsiProductType)     \
                                    X(fibreProductType) X(serialNo) X(serialNoSet) X(webTitle)   \
                                        X(rtcYear) X(rtcMonth) X(rtcDay) X(rtcHour) X(rtcMinute) \
                                            X(rtcSecond)
BRELMOX_PAGE_FIELDS(ModeParam3E03Field, MODEPARAM3E03_FIELDS);

// A layout and its checksum range (the stored word is the sumWord field).
struct ModeParam3E03Layout : PageLayout<ModeParam3E03Field> {
    int sumStart = 0;
    int sumLength = 0;
};

class ModeParam3E03 : public LayoutPage<ModeParam2, ModeParam3E03Layout> {
  public:
    // The VU350 / ZI400 layout.
    ModeParam3E03(Bytes *data, const char *revision);

    // A unit of model type 4: ModeParam3E03QV700 (whatever the revision);
    // otherwise revision family '6' ModeParam3E03QV600, '5' ModeParam3E03RE500,
    // anything else ModeParam3E03. Never NULL; MemoryAllocationError when
    // allocation fails. No unit counts as a unit that is not a QV700.
    static ModeParam3E03 *createModeParam3E03(Bytes *data, const char *revision, Unit *unit);

    int initialize() override {
        ModeParam::initialize();
        return 0;
    }

    // ---- Checksum: flag bit 5, the word at getSumOffset over the layout's range ----
    // The flag byte shifted right by 5, not masked: any of bits 7-5 counts.
    int isCheckSum() const override { return num(F::checkSumFlags); }
    void setCheckSumEnable(int on) override { setNum(F::checkSumEnable, on); }
    int getSumOffset() const override { return field(F::sumWord).offset; }
    int getSumStart() const override { return layout.sumStart; }
    int getSumLength() const override { return layout.sumLength; }

    // ---- Flags ----
    int setFDBackup(int v) { return setNum(F::fdBackup, v); }    // bit 7 of v into bit 7
    int setCheckOnly(int v) { return setNum(F::checkOnly, v); }  // v & 1 into bit 6

    // ---- Configuration ----
    // Byte base + n, or the byte the layout keeps for n (base: 5, 6, 7 at 268,
    // 272, 276; RE500 8 at 12; QV600 also 9 at 19; QV700 8 at 16).
    int getConfigParameter(int n) const;
    int getProcessMode(int n) const { return num(F::processMode, n); }
    int getDualActiveConfig() const { return num(F::dualActiveConfig); }
    int setDualActiveConfig(int v) { return setNum(F::dualActiveConfig, v); }
    int getShutdownDelayTime() const { return num(F::shutdownDelayTime); }
    int setShutdownDelayTime(int v) { return setNum(F::shutdownDelayTime, v); }

    // ---- Drive-row capacities (VU350, ZI400): unsigned 32-bit ----
    unsigned int getRowLastLBA(int r) const { return unsignedOf(num(F::rowLastLBA, r)); }
    // Row 0 is never written: 0 and the page unchanged.
    int setRowLastLBA(int r, unsigned long v);
    unsigned int getSpareLastLBA() const { return unsignedOf(num(F::spareLastLBA)); }
    int setSpareLastLBA(unsigned long v) { return setNum(F::spareLastLBA, low32(v)); }

    // ---- Version texts (2 characters) ----
    int getROMVersion(char *buf) const { return text(F::romVersion, buf); }
    int setROMVersion(const char *s) { return setText(F::romVersion, s); }
    int getRAMVersion(char *buf) const { return text(F::ramVersion, buf); }
    int setRAMVersion(const char *s) { return setText(F::ramVersion, s); }

    // ---- Options ----
    int getEOptionCommon() const { return num(F::eOptionCommon); }
    int setEOptionCommon(int v) { return setNum(F::eOptionCommonSet, v); }  // mask 0xFF40
    // Mask 0x00: nothing is stored; 0, or -1 outside the page.
    int setEOptionSCSI(int) { return keep(F::eOptionSCSI); }
    int setEOptionFibre(int v) { return setNum(F::eOptionFibreSet, v); }  // mask 0xC0
    int getEnhancedOption(int n) const { return num(F::enhancedOption, n); }
    int getEOption2Common() const { return num(F::eOption2Common); }
    int setEOption2Common(int v) { return setNum(F::eOption2CommonSet, v); }  // mask 0xFEF0
    int getEOption2SCSI() const { return num(F::eOption2SCSI); }
    int setEOption2SCSI(int) { return keep(F::eOption2SCSI); }  // mask 0x00
    int getEOption2Fibre() const { return num(F::eOption2Fibre); }
    int setEOption2Fibre(int v) { return setNum(F::eOption2FibreSet, v); }  // mask 0x80
    int setOptionCommon(int v) { return setNum(F::optionCommonSet, v); }    // bits 7-3
    int setOptionSCSI(int v) { return setNum(F::optionSCSISet, v); }        // bits 7-6
    int setOptionFibre(int v) { return setNum(F::optionFibreSet, v); }      // bit 3
    int getOption(int n) const { return num(F::option, n); }

    // ---- INQUIRY texts, serial number, web title ----
    int getVendorType(char *buf) const { return text(F::vendorType, buf); }
    int setVendorType(const char *s) { return setText(F::vendorType, s); }
    int getSCSIProductType(char *buf) const { return text(F::scsiProductType, buf); }
    int setSCSIProductType(const char *s) { return setText(F::scsiProductType, s); }
    int getFibreProductType(char *buf) const { return text(F::fibreProductType, buf); }
    int setFibreProductType(const char *s) { return setText(F::fibreProductType, s); }
    int getSerialNo(char *buf) const { return text(F::serialNo, buf); }
    int setSerialNo(const char *s) { return setText(F::serialNoSet, s); }
    int getWebTitle(char *buf) const { return text(F::webTitle, buf); }
    int setWebTitle(const char *s) { return setText(F::webTitle, s); }

    // ---- Clock (VU350, ZI400): BCD bytes, plain values 0-99 ----
    int getRTCYear() const { return num(F::rtcYear); }
    int setRTCYear(int v) { return setNum(F::rtcYear, v); }
    int getRTCMonth() const { return num(F::rtcMonth); }
    int setRTCMonth(int v) { return setNum(F::rtcMonth, v); }
    int getRTCDay() const { return num(F::rtcDay); }
    int setRTCDay(int v) { return setNum(F::rtcDay, v); }
    int getRTCHour() const { return num(F::rtcHour); }
    int setRTCHour(int v) { return setNum(F::rtcHour, v); }
    int getRTCMinute() const { return num(F::rtcMinute); }
    int setRTCMinute(int v) { return setNum(F::rtcMinute, v); }
    int getRTCSecond() const { return num(F::rtcSecond); }
    int setRTCSecond(int v) { return setNum(F::rtcSecond, v); }

  protected:
    ModeParam3E03(Bytes *data, const char *revision, const ModeParam3E03Layout &l)
        : LayoutPage(data, revision, l) {}

  private:
    static unsigned int unsignedOf(int v) { return static_cast<unsigned int>(v); }
    static int low32(unsigned long v) { return static_cast<int>(static_cast<unsigned int>(v)); }
    // A masked write with mask 0: nothing changes; 0, or -1 outside the page.
    int keep(F f) const { return field(f).inside(bytes()) ? 0 : -1; }
};

class ModeParam3E03RE500 : public ModeParam3E03 {
  public:
    ModeParam3E03RE500(Bytes *data, const char *revision);
    // Complete creator: new, null_check, initialize.
    static ModeParam3E03RE500 *createModeParam3E03RE500(Bytes *data, const char *revision);
};

class ModeParam3E03QV600 : public ModeParam3E03 {
  public:
    ModeParam3E03QV600(Bytes *data, const char *revision);
    static ModeParam3E03QV600 *createModeParam3E03QV600(Bytes *data, const char *revision);
};

class ModeParam3E03QV700 : public ModeParam3E03 {
  public:
    ModeParam3E03QV700(Bytes *data, const char *revision);
    static ModeParam3E03QV700 *createModeParam3E03QV700(Bytes *data, const char *revision);
};

#endif
