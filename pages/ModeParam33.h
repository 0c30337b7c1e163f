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

#include "core/param/ModeParam.h"
#include "core/param/PageField.h"

class Unit;
struct RebootInformation;

struct ModeParam33Layout {
    int size = 0;  // least body length of a reply (getSize)
    // Behaviour switches of the layouts.
    bool dataStatusVU350ByGeneration = false;  // VU350 pages: data status as a code set
    bool versionAlwaysZero = true;             // revision getters return 0 even outside the body
    bool loopBitPerPath = false;         // loop bit 2 path + loop (else path 1 adds 2, others 0)
    bool cacheOptionOneIsEight = false;  // cache option 1 reads as 8

    PageField length = none(), controllerCondition = none(), batteryConditionVU350 = none(),
              batteryCondition = none(), psCondition = none(), fanCondition = none(),
              maxSlotNumber = none(), acCondition = none(), deviceType = none(), ups = none(),
              arrayActionMode = none(), driveStatus = none(), dataStatusVU350 = none(),
              dataStatus = none(), spareRow = none(), sparePort = none(), currentIPAddress = none(),
              currentSubNetMask = none(), defaultGateway = none(), systemDriveRow = none(),
              systemDrivePort = none(), currentSystemVersion = none(), nextSystemVersion = none(),
              pairCTLCurrentSystemVersion = none(), flashMicrocodeVersion = none(),
              systemDriveStatus = none(), cacheCondition1 = none(), cacheOption1 = none(),
              serialNumber = none();
    // QV600 pages that carry the H layout: the second character of this text is 0xFF,
    // and the revision and unit types then lie in the H fields.
    PageField hLayoutMarker = none(), currentSystemVersionH = none(), unitTypeH = none();
    PageField controllerNumber = none(-1), qvRebootTime = none(120), qvReplaceTime = none(60),
              qvMaxRebootTime = none(900), qvMaxReplaceTime = none(900), qvReplaceResult = none(),
              unitType = none(), unitTypeSubCode = none(), functionRevision = none(),
              driveUnitCount = none(), subDeviceType = none();
    PageField bkCondition = none(), batteryBkCondition = none(), batteryConditionOf = none(),
              batteryConditionAT = none(), cacheCondition = none(), cacheOption = none(),
              fanEquip = none(), fanCondition2 = none(), psEquip = none(), psCondition2 = none(),
              encEquip = none(), encCondition = none(), loopEquip = none(), loopCondition = none(),
              portEquip = none(), portKind = none(), sfpEquip = none(), sfpCondition = none(),
              twoPortOptionBoard = none();
    // Model limits.
    PageField maxUnitNumber = none(), maxHDUNumber = none(), maxSpareNumber = none(),
              maxPortNumber = none(), maxConnectorNumber = none(), maxPSNumber = none(),
              maxFanNumber = none(), maxENCNumber = none(), maxPathNumber = none(),
              maxLoopNumber = none(), maxRGNumber = none(), raid0Min = none(), raid0Max = none(),
              raid1Min = none(), raid1Max = none(), raid10Min = none(), raid10Max = none(),
              raid5Min = none(), raid5Max = none(), raid6Min = none(), raid6Max = none(),
              maxLUNumber = none(), maxIntegrationLUNumber = none(),
              maxCommandDeviceNumber = none(), maxHGNumber = none(),
              maxCachePartitionNumber = none(), maxVantrelPairNumber = none(),
              maxVantrelMirrorNumber = none(), maxKorrithPairNumber = none(),
              maxTindralPairNumber = none(), maxTindralMirrorNumber = none(),
              maxMestrakPairNumber = none(), maxPoolNumber = none(),
              maxRegistrationLUNumber = none(), maxReserveLuCount = none(),
              maxMigrationPairCount = none(), maxNNCCount = none(), maxNNCDIMMCount = none(),
              maxNNCPSCount = none(), maxNNCFANCount = none(), maxNNCConnectorCount = none(),
              maxiSCSICHAPUserCount = none(), maxiSCSILoginInitiatorCount = none(),
              maxiSCSITargetCount = none(), maxiSCSIInitiatorCount = none(),
              maxAccountRoleCount = none(), maxAccountResourceCount = none(),
              maxAccountCount = none(), maxNNCExtensionSlotCount = none();
    // NAS node controllers.
    PageField nasAlarm = none(), nasPartialAlarm = none(), nncDIMMEquip = none(),
              nncDIMMCondition = none(), nncPSEquip = none(), nncPSCondition = none(),
              nncFANEquip = none(), nncFANCondition = none(), nncConnectorEquip = none(),
              nncConnectorCondition = none(), nncExtensionCardEquip = none(),
              nncExtensionCardType = none(), nncExtensionCardCondition = none(),
              nncExtensionSlotConnectorEquip = none(), nncExtensionSlotConnectorCondition = none(),
              nncType = none(), nncBaseEquip = none(), nncBaseCondition = none();
};

class ModeParam33 : public ModeParam2 {
  public:
    // The VU350 / ZI400 layout (also the page of an unknown generation).
    ModeParam33(Bytes *data, const char *revision);

    // The page object of the generation of micro: QV700; QV600H when the unit
    // is a QV600H (no unit: QV600); QV600; RE500; else ModeParam33. null_check,
    // then initialize (its result not looked at). The unit is consulted only
    // for generation 3.
    static ModeParam33 *createModeParam33(Bytes *data, const char *micro, Unit *unit);

    int getSize() const override { return layout.size; }
    int getLength() const override { return num(layout.length); }
    // The body view; 0 for generations 0-4, -1 for any other.
    int initialize() override;

    virtual int getControllerCondition() const { return num(layout.controllerCondition); }
    virtual int getDeviceType() const { return num(layout.deviceType); }
    virtual int getArrayActionMode() const { return num(layout.arrayActionMode); }
    // 4-bit status: even col the high nibble (-1 outside), odd col the low one.
    virtual int getDriveStatus(int row, int col) const;
    // 16-bit data status; on a VU350 page of this class the set of codes
    // (getDataStatusVU350).
    virtual int getDataStatus(int row, int col) const;
    // The state of the drive being restored: the spare path on revisions from
    // "0404" on, else a search of the first 4 (VU350) or 6 rows of 5 drives.
    virtual int getRestoStatus(int spare, int *row, int *port) const;
    virtual int getControllerNumber() const { return num(layout.controllerNumber); }
    virtual int getCurrentSystemVersion(char *buf) const;
    virtual int getNextSystemVersion(char *buf) const;
    virtual int getPairCTLCurrentSystemVersion(char *buf) const {
        return readText(bodyBytes(), layout.pairCTLCurrentSystemVersion, buf);
    }
    virtual int getFlashMicrocodeVersion(int i, char *buf) const {
        return readText(bodyBytes(), layout.flashMicrocodeVersion, buf, i);
    }
    virtual int getQVRebootTime() const { return num(layout.qvRebootTime); }
    virtual int getQVReplaceTime() const { return num(layout.qvReplaceTime); }
    virtual int getUnitType(int unit) const;
    virtual int getUnitTypeSubCode(int unit) const { return num(layout.unitTypeSubCode, unit); }
    virtual int getQVReplaceResult() const { return num(layout.qvReplaceResult); }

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
    int getBKCondition(int i) const { return readBit(bodyBytes(), layout.bkCondition, i); }
    int getBatteryBkCondition(int i) const {
        return readBit(bodyBytes(), layout.batteryBkCondition, i);
    }
    int getPSCondition(int i) const { return num(layout.psCondition, i); }
    int getFanCondition(int i) const { return num(layout.fanCondition, i); }
    int getMaxSlotNumber() const { return num(layout.maxSlotNumber); }
    int getACCondition() const { return num(layout.acCondition); }
    int getUPS() const { return num(layout.ups); }
    int getUPS(int) const { return 0; }
    int getPathCondition(int) const { return 0; }
    int getDataStatusVU350(int row, int col) const;
    int getSpareRow(int i) const { return num(layout.spareRow, i); }
    int getSparePort(int i) const { return num(layout.sparePort, i); }
    int getCurrentIPAddress(int ctl) const { return num(layout.currentIPAddress, ctl); }
    int getCurrentSubNetMask(int ctl) const { return num(layout.currentSubNetMask, ctl); }
    int getDefaultGateway(int ctl) const { return num(layout.defaultGateway, ctl); }
    int getCurrentSystemDriveRowNumber() const { return num(layout.systemDriveRow); }
    int getCurrentSystemDrivePortNumber() const { return num(layout.systemDrivePort); }
    int getSystemDriveStatus(int i) const { return num(layout.systemDriveStatus, i); }
    int getCacheCondition(int i) const { return num(layout.cacheCondition1, i); }
    int getCacheOption(int i) const { return num(layout.cacheOption1, i); }
    int getCacheCondition(int ctl, int i) const { return num(layout.cacheCondition, ctl, i); }
    int getCacheOption(int ctl, int i) const;
    int getSerialNumber(char *buf) const { return readText(bodyBytes(), layout.serialNumber, buf); }
    int getSubDeviceType() const { return num(layout.subDeviceType); }
    int getDriveUnitCount() const { return num(layout.driveUnitCount); }
    int getQVMaxRebootTime() const { return num(layout.qvMaxRebootTime); }
    int getQVMaxReplaceTime() const { return num(layout.qvMaxReplaceTime); }
    // The 128-byte function-revision bitmap, raw: 0, or -1 (buf untouched)
    // when it does not lie wholly in the body; 0 and buf untouched without it.
    int getFunctionRevision(unsigned char *buf) const {
        return readBlock(bodyBytes(), layout.functionRevision, buf);
    }
    int setSystemParam(char *, int, int) { return 0; }

    int getFanEquip(int unit, int b) const { return bit(layout.fanEquip, b, unit); }
    int getFanCondition(int unit, int b) const { return bit(layout.fanCondition2, b, unit); }
    int getPSEquip(int unit, int b) const { return bit(layout.psEquip, b, unit); }
    int getPSCondition(int unit, int b) const { return bit(layout.psCondition2, b, unit); }
    int getENCEquip(int unit, int b) const { return bit(layout.encEquip, b, unit); }
    int getENCCondition(int unit, int b) const { return bit(layout.encCondition, b, unit); }
    int getLoopEquip(int path, int loop) const { return loopBit(layout.loopEquip, path, loop); }
    int getLoopCondition(int path, int loop) const {
        return loopBit(layout.loopCondition, path, loop);
    }
    int getPortEquip(int ctl, int port) const { return num(layout.portEquip, ctl, port); }
    int getPortKind(int ctl, int port) const { return num(layout.portKind, ctl, port); }
    // SFP bits, one byte per controller: _MH by port, _S by connector.
    int getSFPEquip_MH(int ctl, int port, int) const { return bit(layout.sfpEquip, port, ctl); }
    int getSFPEquip_S(int ctl, int, int conn) const { return bit(layout.sfpEquip, conn, ctl); }
    int getSFPCondition_MH(int ctl, int port, int) const {
        return bit(layout.sfpCondition, port, ctl);
    }
    int getSFPCondition_S(int ctl, int, int conn) const {
        return bit(layout.sfpCondition, conn, ctl);
    }
    int get2PortOptionBoard(int ctl) const { return bit(layout.twoPortOptionBoard, ctl); }

    // ---- Model limits (QV700; 0 on the other layouts) ----
    int getMaxUnitNumber() const { return num(layout.maxUnitNumber); }
    int getMaxHDUNumber() const { return num(layout.maxHDUNumber); }
    int getMaxSpareNumber() const { return num(layout.maxSpareNumber); }
    int getMaxPortNumber() const { return num(layout.maxPortNumber); }
    int getMaxConnectorNumber() const { return num(layout.maxConnectorNumber); }
    int getMaxPSNumber() const { return num(layout.maxPSNumber); }
    int getMaxFanNumber() const { return num(layout.maxFanNumber); }
    int getMaxENCNumber() const { return num(layout.maxENCNumber); }
    int getMaxPathNumber() const { return num(layout.maxPathNumber); }
    int getMaxLoopNumber() const { return num(layout.maxLoopNumber); }
    int getMaxRGNumber() const { return num(layout.maxRGNumber); }
    int getRGCombinationRAID0Min() const { return num(layout.raid0Min); }
    int getRGCombinationRAID0Max() const { return num(layout.raid0Max); }
    int getRGCombinationRAID1Min() const { return num(layout.raid1Min); }
    int getRGCombinationRAID1Max() const { return num(layout.raid1Max); }
    int getRGCombinationRAID1_0Min() const { return num(layout.raid10Min); }
    int getRGCombinationRAID1_0Max() const { return num(layout.raid10Max); }
    int getRGCombinationRAID5Min() const { return num(layout.raid5Min); }
    int getRGCombinationRAID5Max() const { return num(layout.raid5Max); }
    int getRGCombinationRAID6Min() const { return num(layout.raid6Min); }
    int getRGCombinationRAID6Max() const { return num(layout.raid6Max); }
    int getMaxLUNumber() const { return num(layout.maxLUNumber); }
    int getMaxIntegrationLUNumber() const { return num(layout.maxIntegrationLUNumber); }
    int getMaxCommandDeviceNumber() const { return num(layout.maxCommandDeviceNumber); }
    int getMaxHGNumber() const { return num(layout.maxHGNumber); }
    int getMaxCachePartitionNumber() const { return num(layout.maxCachePartitionNumber); }
    int getMaxVantrelPairNumber() const { return num(layout.maxVantrelPairNumber); }
    int getMaxVantrelMirrorNumber() const { return num(layout.maxVantrelMirrorNumber); }
    int getMaxKorrithPairNumber() const { return num(layout.maxKorrithPairNumber); }
    int getMaxTindralPairNumber() const { return num(layout.maxTindralPairNumber); }
    int getMaxTindralMirrorNumber() const { return num(layout.maxTindralMirrorNumber); }
    int getMaxMestrakPairNumber() const { return num(layout.maxMestrakPairNumber); }
    int getMaxPoolNumber() const { return num(layout.maxPoolNumber); }
    int getMaxRegistrationLUNumber() const { return num(layout.maxRegistrationLUNumber); }
    int getMaxReserveLuCount() const { return num(layout.maxReserveLuCount); }
    int getMaxMigrationPairCount() const { return num(layout.maxMigrationPairCount); }
    int getMaxNNCCount() const { return num(layout.maxNNCCount); }
    int getMaxNNCDIMMCount() const { return num(layout.maxNNCDIMMCount); }
    int getMaxNNCPSCount() const { return num(layout.maxNNCPSCount); }
    int getMaxNNCFANCount() const { return num(layout.maxNNCFANCount); }
    int getMaxNNCConnectorCount() const { return num(layout.maxNNCConnectorCount); }
    int getMaxiSCSICHAPUserCount() const { return num(layout.maxiSCSICHAPUserCount); }
    int getMaxiSCSILoginInitiatorCount() const { return num(layout.maxiSCSILoginInitiatorCount); }
    int getMaxiSCSITargetCount() const { return num(layout.maxiSCSITargetCount); }
    int getMaxiSCSIInitiatorCount() const { return num(layout.maxiSCSIInitiatorCount); }
    int getMaxAccountRoleCount() const { return num(layout.maxAccountRoleCount); }
    int getMaxAccountResourceCount() const { return num(layout.maxAccountResourceCount); }
    int getMaxAccountCount() const { return num(layout.maxAccountCount); }
    int getMaxNNCExtensionSlotCount() const { return num(layout.maxNNCExtensionSlotCount); }

    // ---- NAS node controllers (QV700; 0 on the other layouts) ----
    int getNASAlarmStatus(int i) const { return bit(layout.nasAlarm, i); }
    int getNASPartialAlarmStatus(int i) const { return bit(layout.nasPartialAlarm, i); }
    int getNNCDIMMEquip(int nnc, int i) const { return bit(layout.nncDIMMEquip, i, nnc); }
    int getNNCDIMMCondition(int nnc, int i) const { return bit(layout.nncDIMMCondition, i, nnc); }
    // Power supply and fan bits: bit 7 - i on a node of type 3, else bit i.
    int getNNCPSEquip(int nnc, int i) const { return nncBit(layout.nncPSEquip, nnc, i); }
    int getNNCPSCondition(int nnc, int i) const { return nncBit(layout.nncPSCondition, nnc, i); }
    int getNNCFANEquip(int nnc, int i) const { return nncBit(layout.nncFANEquip, nnc, i); }
    int getNNCFANCondition(int nnc, int i) const { return nncBit(layout.nncFANCondition, nnc, i); }
    int getNNCConnectorEquip(int nnc, int i) const { return bit(layout.nncConnectorEquip, i, nnc); }
    int getNNCConnectorCondition(int nnc, int i) const {
        return bit(layout.nncConnectorCondition, i, nnc);
    }
    int getNNCExtensionCardEquip(int nnc, int slot) const {
        return num(layout.nncExtensionCardEquip, nnc, slot);
    }
    int getNNCExtensionCardType(int nnc, int slot) const {
        return num(layout.nncExtensionCardType, nnc, slot);
    }
    int getNNCExtensionCardCondition(int nnc, int slot) const {
        return num(layout.nncExtensionCardCondition, nnc, slot);
    }
    int getNNCExtensionSlotConnectorEquip(int nnc, int slot) const {
        return num(layout.nncExtensionSlotConnectorEquip, nnc, slot);
    }
    int getNNCExtensionSlotConnectorCondition(int nnc, int slot) const {
        return num(layout.nncExtensionSlotConnectorCondition, nnc, slot);
    }
    int getNNCType(int nnc) const { return num(layout.nncType, nnc); }
    int getNNCBaseEquip(int nnc) const { return num(layout.nncBaseEquip, nnc); }
    int getNNCBaseCondition(int nnc) const { return num(layout.nncBaseCondition, nnc); }

  protected:
    ModeParam33(Bytes *data, const char *revision, const ModeParam33Layout &l)
        : ModeParam2(data, revision), layout(l) {}

    int num(const PageField &f, int i = 0, int j = 0) const {
        return readField(bodyBytes(), f, i, j);
    }
    int bit(const PageField &f, int b, int i = 0, int j = 0) const {
        return readBit(bodyBytes(), f, b, i, j);
    }
    // A QV600 page in the H layout (0xFF as the second revision character).
    bool isHLayoutPage() const;

  private:
    int loopBit(const PageField &f, int path, int loop) const;
    int nncBit(const PageField &f, int nnc, int i) const;

    const ModeParam33Layout &layout;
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
