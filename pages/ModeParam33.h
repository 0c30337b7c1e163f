// Page 33, the unit information page (group 2, read only): controller, power,
// fan, battery, cache and drive state, microprogram revisions, controller IP
// settings, serial number, and on QV700 the model limits, the function-revision
// bitmap, host ports and NAS nodes.
//
// Five classes, one per layout: ModeParam33 (VU350, ZI400), ModeParam33RE500,
// ModeParam33QV600 (QV600 base, S, AT), ModeParam33QV600H, ModeParam33QV700
// (every QV700 model). They differ only by the ModeParam33Layout they hand to
// the base: every accessor is written once, here, and reads through the
// object's layout, so an accessor gives the same answer whether it is called
// through ModeParam33 or through the model class. A field a layout does not
// carry returns a constant (0 unless the accessor says otherwise) without
// reading. Offsets are body offsets: byte 0 is the page-code byte (0x33).
//
// Text getters copy the field and a NUL into buf: room for 7 bytes (9 for the
// QV700 revisions and the 8-character serial numbers) is enough for any layout.
#ifndef BRELMOX_PAGES_MODEPARAM33_H
#define BRELMOX_PAGES_MODEPARAM33_H

#include "core/param/LayoutPage.h"

class Unit;
struct RebootInformation;

#define MODEPARAM33_FIELDS(X) \
    X(length) X(controllerCondition) X(batteryConditionVU350) X(batteryCondition) X(psCondition) \
    X(fanCondition) X(maxSlotNumber) X(acCondition) X(deviceType) X(ups) X(arrayActionMode) \
    X(driveStatus) X(dataStatusVU350) X(dataStatus) X(spareRow) X(sparePort) X(currentIPAddress) \
    X(currentSubNetMask) X(defaultGateway) X(systemDriveRow) X(systemDrivePort) \
    X(currentSystemVersion) X(nextSystemVersion) X(pairCTLCurrentSystemVersion) \
    X(flashMicrocodeVersion) X(systemDriveStatus) X(cacheCondition1) X(cacheOption1) \
    X(serialNumber) X(hLayoutMarker) X(currentSystemVersionH) X(unitTypeH) X(controllerNumber) \
    X(qvRebootTime) X(qvReplaceTime) X(qvMaxRebootTime) X(qvMaxReplaceTime) X(qvReplaceResult) \
    X(unitType) X(unitTypeSubCode) X(functionRevision) X(driveUnitCount) X(subDeviceType) \
    X(bkCondition) X(batteryBkCondition) X(batteryConditionOf) X(batteryConditionAT) \
    X(cacheCondition) X(cacheOption) X(fanEquip) X(fanCondition2) X(psEquip) X(psCondition2) \
    X(encEquip) X(encCondition) X(loopEquip) X(loopCondition) X(portEquip) X(portKind) \
    X(sfpEquip) X(sfpCondition) X(twoPortOptionBoard) X(maxUnitNumber) X(maxHDUNumber) \
    X(maxSpareNumber) X(maxPortNumber) X(maxConnectorNumber) X(maxPSNumber) X(maxFanNumber) \
    X(maxENCNumber) X(maxPathNumber) X(maxLoopNumber) X(maxRGNumber) X(raid0Min) X(raid0Max) \
    X(raid1Min) X(raid1Max) X(raid10Min) X(raid10Max) X(raid5Min) X(raid5Max) X(raid6Min) \
    X(raid6Max) X(maxLUNumber) X(maxIntegrationLUNumber) X(maxCommandDeviceNumber) \
    X(maxHGNumber) X(maxCachePartitionNumber) X(maxVantrelPairNumber) X(maxVantrelMirrorNumber) \
    X(maxKorrithPairNumber) X(maxTindralPairNumber) X(maxTindralMirrorNumber) \
    X(maxMestrakPairNumber) X(maxPoolNumber) X(maxRegistrationLUNumber) X(maxReserveLuCount) \
    X(maxMigrationPairCount) X(maxNNCCount) X(maxNNCDIMMCount) X(maxNNCPSCount) \
    X(maxNNCFANCount) X(maxNNCConnectorCount) X(maxiSCSICHAPUserCount) \
    X(maxiSCSILoginInitiatorCount) X(maxiSCSITargetCount) X(maxiSCSIInitiatorCount) \
    X(maxAccountRoleCount) X(maxAccountResourceCount) X(maxAccountCount) \
    X(maxNNCExtensionSlotCount) X(nasAlarm) X(nasPartialAlarm) X(nncDIMMEquip) \
    X(nncDIMMCondition) X(nncPSEquip) X(nncPSCondition) X(nncFANEquip) X(nncFANCondition) \
    X(nncConnectorEquip) X(nncConnectorCondition) X(nncExtensionCardEquip) \
    X(nncExtensionCardType) X(nncExtensionCardCondition) X(nncExtensionSlotConnectorEquip) \
    X(nncExtensionSlotConnectorCondition) X(nncType) X(nncBaseEquip) X(nncBaseCondition)
BRELMOX_PAGE_FIELDS(ModeParam33Field, MODEPARAM33_FIELDS);

// One layout per model class; the switches select the few accessors whose
// rule (not only whose offset) differs between layouts.
struct ModeParam33Layout : PageLayout<ModeParam33Field> {
    bool dataStatusVU350ByGeneration = false;  // VU350 pages: data status as a code set
    bool versionAlwaysZero = true;             // revision getters return 0 even outside the body
    bool loopBitPerPath = false;         // loop bit 2 path + loop (else path 1 adds 2, others 0)
    bool cacheOptionOneIsEight = false;  // cache option 1 reads as 8
};

class ModeParam33 : public LayoutPage<ModeParam2, ModeParam33Layout> {
  public:
    // The VU350 / ZI400 layout (also the page of an unknown generation).
    ModeParam33(Bytes *data, const char *revision);

    // The page object of the generation of micro: QV700; QV600H when the unit
    // is a QV600H (no unit: QV600); QV600; RE500; else ModeParam33. null_check,
    // then initialize (its result not looked at). The unit is consulted only
    // for generation 3.
    static ModeParam33 *createModeParam33(Bytes *data, const char *micro, Unit *unit);

    int getLength() const override { return num(F::length); }
    // The body view; 0 for generations 0-4, -1 for any other.
    int initialize() override;

    virtual int getControllerCondition() const { return num(F::controllerCondition); }
    virtual int getDeviceType() const { return num(F::deviceType); }
    virtual int getArrayActionMode() const { return num(F::arrayActionMode); }
    // 4-bit status: even col the high nibble (-1 outside), odd col the low one.
    virtual int getDriveStatus(int row, int col) const;
    // 16-bit data status; on a VU350 page of this class the set of codes
    // (getDataStatusVU350).
    virtual int getDataStatus(int row, int col) const;
    // The state of the drive being restored: the spare path on revisions from
    // "0404" on, else a search of the first 4 (VU350) or 6 rows of 5 drives.
    virtual int getRestoStatus(int spare, int *row, int *port) const;
    virtual int getControllerNumber() const { return num(F::controllerNumber); }
    virtual int getCurrentSystemVersion(char *buf) const;
    virtual int getNextSystemVersion(char *buf) const;
    virtual int getPairCTLCurrentSystemVersion(char *buf) const {
        return text(F::pairCTLCurrentSystemVersion, buf);
    }
    virtual int getFlashMicrocodeVersion(int i, char *buf) const {
        return text(F::flashMicrocodeVersion, buf, i);
    }
    virtual int getQVRebootTime() const { return num(F::qvRebootTime); }
    virtual int getQVReplaceTime() const { return num(F::qvReplaceTime); }
    virtual int getUnitType(int unit) const;
    virtual int getUnitTypeSubCode(int unit) const { return num(F::unitTypeSubCode, unit); }
    virtual int getQVReplaceResult() const { return num(F::qvReplaceResult); }

    // Reboot time and maximum reboot time learned at registration, by the
    // generation kind: QV600 330 / 900; QV700 the words at 40 and 44 (330 / 900
    // when 0); any other 120 / 900. Reads those offsets whatever the layout. 0.
    int getSpecialReboot(unsigned char kind, RebootInformation *info) const;
    int getSpecialReboot(unsigned char kind, int *rebootTime, int *maxRebootTime) const;

    // ---- State ----
    // Battery: VU350 pages body[2] & 0x03, else the layout's field.
    int getBatteryCondition() const;
    // Battery i: odd i the high nibble, even i the low nibble.
    int getBatteryCondition(int i) const;
    // AT-model battery i: nibble i of the byte, battery 0 the low nibble.
    int getBatteryCondition_AT(int i) const;
    int getBKCondition(int i) const { return bit(F::bkCondition, i); }
    int getBatteryBkCondition(int i) const {
        return bit(F::batteryBkCondition, i);
    }
    int getPSCondition(int i) const { return num(F::psCondition, i); }
    int getFanCondition(int i) const { return num(F::fanCondition, i); }
    int getMaxSlotNumber() const { return num(F::maxSlotNumber); }
    int getACCondition() const { return num(F::acCondition); }
    int getUPS() const { return num(F::ups); }
    int getUPS(int) const { return 0; }
    int getPathCondition(int) const { return 0; }
    int getDataStatusVU350(int row, int col) const;
    int getSpareRow(int i) const { return num(F::spareRow, i); }
    int getSparePort(int i) const { return num(F::sparePort, i); }
    int getCurrentIPAddress(int ctl) const { return num(F::currentIPAddress, ctl); }
    int getCurrentSubNetMask(int ctl) const { return num(F::currentSubNetMask, ctl); }
    int getDefaultGateway(int ctl) const { return num(F::defaultGateway, ctl); }
    int getCurrentSystemDriveRowNumber() const { return num(F::systemDriveRow); }
    int getCurrentSystemDrivePortNumber() const { return num(F::systemDrivePort); }
    int getSystemDriveStatus(int i) const { return num(F::systemDriveStatus, i); }
    int getCacheCondition(int i) const { return num(F::cacheCondition1, i); }
    int getCacheOption(int i) const { return num(F::cacheOption1, i); }
    int getCacheCondition(int ctl, int i) const { return num(F::cacheCondition, ctl, i); }
    int getCacheOption(int ctl, int i) const;
    int getSerialNumber(char *buf) const { return text(F::serialNumber, buf); }
    int getSubDeviceType() const { return num(F::subDeviceType); }
    int getDriveUnitCount() const { return num(F::driveUnitCount); }
    int getQVMaxRebootTime() const { return num(F::qvMaxRebootTime); }
    int getQVMaxReplaceTime() const { return num(F::qvMaxReplaceTime); }
    // The 128-byte function-revision bitmap, raw: 0, or -1 (buf untouched)
    // when it does not lie wholly in the body; 0 and buf untouched without it.
    int getFunctionRevision(unsigned char *buf) const {
        return blockOf(F::functionRevision, buf);
    }
    int setSystemParam(char *, int, int) { return 0; }

    int getFanEquip(int unit, int b) const { return bit(F::fanEquip, b, unit); }
    int getFanCondition(int unit, int b) const { return bit(F::fanCondition2, b, unit); }
    int getPSEquip(int unit, int b) const { return bit(F::psEquip, b, unit); }
    int getPSCondition(int unit, int b) const { return bit(F::psCondition2, b, unit); }
    int getENCEquip(int unit, int b) const { return bit(F::encEquip, b, unit); }
    int getENCCondition(int unit, int b) const { return bit(F::encCondition, b, unit); }
    int getLoopEquip(int path, int loop) const { return loopBit(F::loopEquip, path, loop); }
    int getLoopCondition(int path, int loop) const {
        return loopBit(F::loopCondition, path, loop);
    }
    int getPortEquip(int ctl, int port) const { return num(F::portEquip, ctl, port); }
    // Whether the port is mounted: its equipment bit, and 0 for a port whose
    // byte lies beyond the received page (the array did not report it).
    bool isPortMounted(int ctl, int port) const {
        return field(F::portEquip).inside(bytes(), ctl, port) && (getPortEquip(ctl, port) & 1) != 0;
    }
    int getPortKind(int ctl, int port) const { return num(F::portKind, ctl, port); }
    // SFP bits, one byte per controller: _MH by port, _S by connector.
    int getSFPEquip_MH(int ctl, int port, int) const { return bit(F::sfpEquip, port, ctl); }
    int getSFPEquip_S(int ctl, int, int conn) const { return bit(F::sfpEquip, conn, ctl); }
    int getSFPCondition_MH(int ctl, int port, int) const {
        return bit(F::sfpCondition, port, ctl);
    }
    int getSFPCondition_S(int ctl, int, int conn) const {
        return bit(F::sfpCondition, conn, ctl);
    }
    int get2PortOptionBoard(int ctl) const { return bit(F::twoPortOptionBoard, ctl); }

    // ---- Model limits (QV700; 0 on the other layouts) ----
    int getMaxUnitNumber() const { return num(F::maxUnitNumber); }
    int getMaxHDUNumber() const { return num(F::maxHDUNumber); }
    int getMaxSpareNumber() const { return num(F::maxSpareNumber); }
    int getMaxPortNumber() const { return num(F::maxPortNumber); }
    int getMaxConnectorNumber() const { return num(F::maxConnectorNumber); }
    int getMaxPSNumber() const { return num(F::maxPSNumber); }
    int getMaxFanNumber() const { return num(F::maxFanNumber); }
    int getMaxENCNumber() const { return num(F::maxENCNumber); }
    int getMaxPathNumber() const { return num(F::maxPathNumber); }
    int getMaxLoopNumber() const { return num(F::maxLoopNumber); }
    int getMaxRGNumber() const { return num(F::maxRGNumber); }
    int getRGCombinationRAID0Min() const { return num(F::raid0Min); }
    int getRGCombinationRAID0Max() const { return num(F::raid0Max); }
    int getRGCombinationRAID1Min() const { return num(F::raid1Min); }
    int getRGCombinationRAID1Max() const { return num(F::raid1Max); }
    int getRGCombinationRAID1_0Min() const { return num(F::raid10Min); }
    int getRGCombinationRAID1_0Max() const { return num(F::raid10Max); }
    int getRGCombinationRAID5Min() const { return num(F::raid5Min); }
    int getRGCombinationRAID5Max() const { return num(F::raid5Max); }
    int getRGCombinationRAID6Min() const { return num(F::raid6Min); }
    int getRGCombinationRAID6Max() const { return num(F::raid6Max); }
    int getMaxLUNumber() const { return num(F::maxLUNumber); }
    int getMaxIntegrationLUNumber() const { return num(F::maxIntegrationLUNumber); }
    int getMaxCommandDeviceNumber() const { return num(F::maxCommandDeviceNumber); }
    int getMaxHGNumber() const { return num(F::maxHGNumber); }
    int getMaxCachePartitionNumber() const { return num(F::maxCachePartitionNumber); }
    int getMaxVantrelPairNumber() const { return num(F::maxVantrelPairNumber); }
    int getMaxVantrelMirrorNumber() const { return num(F::maxVantrelMirrorNumber); }
    int getMaxKorrithPairNumber() const { return num(F::maxKorrithPairNumber); }
    int getMaxTindralPairNumber() const { return num(F::maxTindralPairNumber); }
    int getMaxTindralMirrorNumber() const { return num(F::maxTindralMirrorNumber); }
    int getMaxMestrakPairNumber() const { return num(F::maxMestrakPairNumber); }
    int getMaxPoolNumber() const { return num(F::maxPoolNumber); }
    int getMaxRegistrationLUNumber() const { return num(F::maxRegistrationLUNumber); }
    int getMaxReserveLuCount() const { return num(F::maxReserveLuCount); }
    int getMaxMigrationPairCount() const { return num(F::maxMigrationPairCount); }
    int getMaxNNCCount() const { return num(F::maxNNCCount); }
    int getMaxNNCDIMMCount() const { return num(F::maxNNCDIMMCount); }
    int getMaxNNCPSCount() const { return num(F::maxNNCPSCount); }
    int getMaxNNCFANCount() const { return num(F::maxNNCFANCount); }
    int getMaxNNCConnectorCount() const { return num(F::maxNNCConnectorCount); }
    int getMaxiSCSICHAPUserCount() const { return num(F::maxiSCSICHAPUserCount); }
    int getMaxiSCSILoginInitiatorCount() const { return num(F::maxiSCSILoginInitiatorCount); }
    int getMaxiSCSITargetCount() const { return num(F::maxiSCSITargetCount); }
    int getMaxiSCSIInitiatorCount() const { return num(F::maxiSCSIInitiatorCount); }
    int getMaxAccountRoleCount() const { return num(F::maxAccountRoleCount); }
    int getMaxAccountResourceCount() const { return num(F::maxAccountResourceCount); }
    int getMaxAccountCount() const { return num(F::maxAccountCount); }
    int getMaxNNCExtensionSlotCount() const { return num(F::maxNNCExtensionSlotCount); }

    // ---- NAS node controllers (QV700; 0 on the other layouts) ----
    int getNASAlarmStatus(int i) const { return bit(F::nasAlarm, i); }
    int getNASPartialAlarmStatus(int i) const { return bit(F::nasPartialAlarm, i); }
    int getNNCDIMMEquip(int nnc, int i) const { return bit(F::nncDIMMEquip, i, nnc); }
    int getNNCDIMMCondition(int nnc, int i) const { return bit(F::nncDIMMCondition, i, nnc); }
    // Power supply and fan bits: bit 7 - i on a node of type 3, else bit i.
    int getNNCPSEquip(int nnc, int i) const { return nncBit(F::nncPSEquip, nnc, i); }
    int getNNCPSCondition(int nnc, int i) const { return nncBit(F::nncPSCondition, nnc, i); }
    int getNNCFANEquip(int nnc, int i) const { return nncBit(F::nncFANEquip, nnc, i); }
    int getNNCFANCondition(int nnc, int i) const { return nncBit(F::nncFANCondition, nnc, i); }
    int getNNCConnectorEquip(int nnc, int i) const { return bit(F::nncConnectorEquip, i, nnc); }
    int getNNCConnectorCondition(int nnc, int i) const {
        return bit(F::nncConnectorCondition, i, nnc);
    }
    int getNNCExtensionCardEquip(int nnc, int slot) const {
        return num(F::nncExtensionCardEquip, nnc, slot);
    }
    int getNNCExtensionCardType(int nnc, int slot) const {
        return num(F::nncExtensionCardType, nnc, slot);
    }
    int getNNCExtensionCardCondition(int nnc, int slot) const {
        return num(F::nncExtensionCardCondition, nnc, slot);
    }
    int getNNCExtensionSlotConnectorEquip(int nnc, int slot) const {
        return num(F::nncExtensionSlotConnectorEquip, nnc, slot);
    }
    int getNNCExtensionSlotConnectorCondition(int nnc, int slot) const {
        return num(F::nncExtensionSlotConnectorCondition, nnc, slot);
    }
    int getNNCType(int nnc) const { return num(F::nncType, nnc); }
    int getNNCBaseEquip(int nnc) const { return num(F::nncBaseEquip, nnc); }
    int getNNCBaseCondition(int nnc) const { return num(F::nncBaseCondition, nnc); }

  protected:
    ModeParam33(Bytes *data, const char *revision, const ModeParam33Layout &l)
        : LayoutPage(data, revision, l) {}
    // A QV600 page in the H layout (0xFF as the second revision character).
    bool isHLayoutPage() const;

  private:
    int loopBit(F f, int path, int loop) const;
    int nncBit(F f, int nnc, int i) const;
};

class ModeParam33RE500 : public ModeParam33 {
  public:
    ModeParam33RE500(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam33RE500 *create(Bytes *data, const char *micro);
    // Not supported on RE500: writes a line to standard output; -1, the
    // arguments untouched.
    int getRestoStatus(int spare, int *row, int *port) const override;
};

class ModeParam33QV600 : public ModeParam33 {
  public:
    ModeParam33QV600(Bytes *data, const char *revision);
    static ModeParam33QV600 *createModeParam33QV600(Bytes *data, const char *micro);

  protected:
    ModeParam33QV600(Bytes *data, const char *revision, const ModeParam33Layout &l)
        : ModeParam33(data, revision, l) {}
};

class ModeParam33QV600H : public ModeParam33QV600 {
  public:
    ModeParam33QV600H(Bytes *data, const char *revision);
    static ModeParam33QV600H *createModeParam33QV600H(Bytes *data, const char *micro);
};

class ModeParam33QV700 : public ModeParam33QV600 {
  public:
    ModeParam33QV700(Bytes *data, const char *revision);
    static ModeParam33QV700 *createModeParam33QV700(Bytes *data, const char *micro);
};

#endif
