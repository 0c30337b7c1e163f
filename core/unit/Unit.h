// The in-memory object for one registered array during one API call: connection
// settings of both controllers, the controller in use, what the microprogram check
// learned (revisions, model variant, limits, port kinds, function-revision bitmap),
// the account session blocks, the communication tuning and the transfer driver.
#ifndef BRELMOX_CORE_UNIT_UNIT_H
#define BRELMOX_CORE_UNIT_UNIT_H

#include "brelmox/unit.h"
#include "core/foundation/ModelTable.h"

class LanConf;
class SVPUtil;
class StructConverter;
class DiagnosticConverter;
class ModeParam33;
struct UnitCondition;
struct DiscoverEntry;


class Unit {
  public:
    // Sizes of the unit's tables.
    static constexpr int kHostLen = 80;           // host text per controller
    static constexpr int kNameLen = 64;           // registered name
    static constexpr int kGroupLen = 16;          // registered group
    static constexpr int kMicroLen = 8;           // revision text (QV700: 8)
    static constexpr int kFlashLen = 6;           // flash revision text
    static constexpr int kSerialLen = 8;          // serial number
    static constexpr int kSessionLen = 32;        // session block
    static constexpr int kDriveUnits = 31;        // drive-unit tables
    static constexpr int kFuncRevisionLen = 128;  // function-revision bitmap
    static constexpr int kPorts = 4;              // ports per controller in the port tables
    static constexpr int kNASPorts = 4;           // NAS port numbers 0..3
    static constexpr int kModels = 5;             // model generations 0..4
    static constexpr int kIPLen = 15;             // dotted IPv4 text

    // checkUnitParam skip bits.
    static constexpr unsigned long kSkipFieldCheck = 1;
    static constexpr unsigned long kSkipTextCheck = 4;
    static constexpr unsigned long kSkipHostCheck = 8;

    Unit();
    ~Unit();
    Unit(const Unit &) = delete;
    Unit &operator=(const Unit &) = delete;

    // ---- Creation and commands ----
    // A unit from a registration record: checked (null and the check's code on
    // error), loaded, tuning read and transfer driver made; the caller deletes it.
    static Unit *createUnit(UnitParam *p, int *rc);
    // The unit of array discovery, made from an address alone (with discovery;
    // defined in setup/DiscoverConnect.cpp).
    static Unit *createUnit(DiscoverEntry *e, int *rc);
    int initialize();
    int changeParameter(UnitParam *p);
    // Reads page 33 of the current controller (defined in setup/, above the page
    // classes it returns).
    ModeParam33 *getModeParam33(int *rc);
    int syncCache();
    int syncCache2(int n);

    // ---- Registration data ----
    void setHostName(int ctl, const char *text);
    static int checkUnitParam(const UnitParam *p, unsigned long skip);
    static bool checkAvailableUnitParam(const UnitParam *p);
    // Maximum RAID groups and LUs by model; an unknown model becomes ZI400.
    void updateVersion();

    // ---- Controller selection ----
    int setCurrentController(int ctl);
    int getCurrentController() const { return currentCtl_; }
    int isValidController(int ctl) const;
    void setValidController(int ctl, int flag);
    int getMaxCTL() const { return configure_ == 1 ? 2 : 1; }

    // ---- Revisions ----
    // Any ctl other than 0 and 1 means the current controller.
    const char *getMicro(int ctl) const;
    const char *getNextMicro(int ctl) const;
    // The revision held in the flash of controller ctl (same rule for ctl).
    const char *getFlashMicro(int ctl) const;
    void setMicro(const char *text);
    int enableMicroFlag(int ctl);
    bool isMicroRevisionEnable(int ctl) const;
    int versionCompare(const char *pattern) const;
    int versionCompare(const char *pattern, int ctl) const;
    static int versionCompare(const char *a, const char *b);

    // ---- Model predicates ----
    bool isQV600H() const { return qvType_ == 3 && deviceType_ == 1; }
    bool isQV600AT() const { return qvType_ == 3 && deviceType_ == 4; }
    bool isQV600_T481() const { return qvType_ == 3 && deviceType_ == 0 && subDeviceType_ == 1; }
    bool isQV700H() const { return qvType_ == 4 && deviceType_ == 1; }
    bool isQV700S() const { return qvType_ == 4 && deviceType_ == 2; }
    bool isQV700XS() const { return qvType_ == 4 && deviceType_ == 4; }
    bool isFibreMode() const;
    bool is128LUMode() const;
    static bool is128LUMode(const char *text);
    bool isSNMPMode() const;

    // ---- Plain accessors ----
    int getInitID() const { return connectType_; }
    int getConnectType() const { return connectType_; }
    const char *getConnectTypeString() const;
    const char *getHostName(int ctl) const;
    int getPort() const { return port_; }
    int getConnectedPort() const { return connectedPort_; }
    void setConnectedPort(int port) { connectedPort_ = port; }
    const char *getName() const { return name_; }
    const char *getGroupName() const { return groupName_; }
    int getQVType() const { return qvType_; }
    void setQVType(int type) { qvType_ = type; }
    int getConfigure() const { return configure_; }
    // 1 dual controller, 0 single (offline units of the fuzz harnesses).
    void setConfigure(int configure) { configure_ = configure; }
    int getAlert() const { return alert_; }
    int getDeviceType() const { return deviceType_; }
    void setDeviceType(int type) { deviceType_ = type; }
    int getSubDeviceType() const { return subDeviceType_; }
    // 1 once the microprogram check read the drive-unit types from page 33.
    int isDriveUnitTypeKnown() const { return driveUnitTypesKnown_; }
    LanConf *getLanConf() const { return lanConf_; }
    SVPUtil *getSVPUtil() const { return svpUtil_; }
    int getMaxLU() const { return maxLU_; }
    void setMaxLU(int n) { maxLU_ = n; }
    int getMaxRG() const { return maxRG_; }
    void setMaxRG(int n) { maxRG_ = n; }
    const char *getSerial() const { return serial_; }
    // The 128-byte function-revision bitmap (QV700 page 33).
    const unsigned char *getFunctionRevision() const { return funcRevision_; }
    int getControllerCondition() const { return controllerCondition_; }
    int getArrayActionMode() const { return arrayActionMode_; }
    int getControllerNumber() const { return controllerNumber_; }
    int getMaxHDUCount() const { return drivesPerUnit_; }
    // Indexed accessors give -1 (empty text) for an index outside their table.
    int getDriveUnitType(int unit) const;
    int getDriveUnitTypeSub(int unit) const;
    int getOptionBoard(int ctl) const;
    int getPortMountStatus(int ctl, int port) const;
    int getPortKind(int ctl, int port) const;
    int getNNCType(int n) const;
    const char *getCTLIPAddress(int ctl) const;
    int getModeSel_SPFlag() const { return modeSelFlag_; }
    void setModeSel_SPFlag(int flag) { modeSelFlag_ = flag; }
    int getSkipAccountAuth() const { return skipAccountAuth_; }
    void setSkipAccountAuth(bool skip) { skipAccountAuth_ = skip ? 1 : 0; }

    // ---- Limits ----
    int getMaxPort() const;
    int getMaxUnitCount() const;
    int getMaxDriveUnitCount() const;
    int getRebootTime() const;
    int getReplaceTime() const;
    int getMaxRebootTime() const { return maxRebootTime_; }
    int getMaxReplaceTime() const { return maxReplaceTime_; }
    void setRebootTime(int model, int seconds);
    void setMaxRebootTime(int seconds) { maxRebootTime_ = seconds; }

    // QV700 limits loaded from page 33; 0 (account resources 9) until then.
    int getMaxiSCSITargetCount() const { return limitsA_[0]; }
    int getMaxiSCSIInitiatorCount() const { return limitsA_[1]; }
    int getMaxiSCSICHAPUserCount() const { return limitsA_[2]; }
    int getMaxiSCSILoginInitiatorCount() const { return limitsA_[3]; }
    int getMaxReserveLuCount() const { return limitsA_[4]; }
    int getMaxMigrationPairCount() const { return limitsA_[5]; }
    int getMaxAccountCount() const { return limitsA_[6]; }
    int getMaxAccountRoleCount() const { return limitsA_[7]; }
    int getMaxAccountResourceCount() const { return limitsA_[8]; }
    int getMaxSpareCount() const { return limitsB_[0]; }
    int getMaxConnectorCount() const { return limitsB_[1]; }
    int getMaxSlotNumber() const { return limitsB_[2]; }
    int getMaxPSCount() const { return limitsB_[3]; }
    int getMaxFanCount() const { return limitsB_[4]; }
    int getMaxENCCount() const { return limitsB_[5]; }
    int getMaxPathCount() const { return limitsB_[6]; }
    int getMaxLoopCount() const { return limitsB_[7]; }
    int getMaxNNCCount() const { return limitsB_[8]; }
    int getMaxNNCDIMMCount() const { return limitsB_[9]; }
    int getMaxNNCPSCount() const { return limitsB_[10]; }
    int getMaxNNCFANCount() const { return limitsB_[11]; }
    int getMaxNNCConnectorCount() const { return limitsB_[12]; }
    int getMaxNNCExtensionSlotCount() const { return limitsB_[13]; }
    int getRGCombinationRAID0Min() const { return rgDrives_[0]; }
    int getRGCombinationRAID0Max() const { return rgDrives_[1]; }
    int getRGCombinationRAID1Min() const { return rgDrives_[2]; }
    int getRGCombinationRAID1Max() const { return rgDrives_[3]; }
    int getRGCombinationRAID1_0Min() const { return rgDrives_[4]; }
    int getRGCombinationRAID1_0Max() const { return rgDrives_[5]; }
    int getRGCombinationRAID5Min() const { return rgDrives_[6]; }
    int getRGCombinationRAID5Max() const { return rgDrives_[7]; }
    int getRGCombinationRAID6Min() const { return rgDrives_[8]; }
    int getRGCombinationRAID6Max() const { return rgDrives_[9]; }
    int getMaxIntegrationLUCount() const { return limitsC_[0]; }
    int getMaxCommandDeviceCount() const { return limitsC_[1]; }
    int getMaxHGCount() const { return limitsC_[2]; }
    int getMaxCachePartitionCount() const { return limitsC_[3]; }
    int getMaxVantrelPairCount() const { return limitsC_[4]; }
    int getMaxVantrelMirrorCount() const { return limitsC_[5]; }
    int getMaxKorrithPairCount() const { return limitsC_[6]; }
    int getMaxTindralPairCount() const { return limitsC_[7]; }
    int getMaxTindralMirrorCount() const { return limitsC_[8]; }
    int getMaxMestrakPairCount() const { return limitsC_[9]; }
    int getMaxPoolCount() const { return limitsC_[10]; }
    int getMaxRegistrationLUCount() const { return limitsC_[11]; }
    int getDriveUnitCount() const { return limitsC_[12]; }

    // ---- Port kinds (QV700) ----
    int getFibrePortKind(int ctl, int port) const;
    int getiSCSIPortKind(int ctl, int port) const;
    int getNASPortKind(int n) const;
    int getFibreConnect() const;
    int getNNCConnect() const;
    int getiSCSIConnect() const;
    int outputPortKind() const;

    // ---- Session ----
    int setQVSession(const QVSessionInfo *s);
    QVSessionInfo *getSendQVSession() const { return sendSession_; }
    QVSessionInfo *setRecvQVSession() { return &recvSession_; }
    int getRecvQVSession(QVSessionInfo *out) const;

    // ---- Batch-transfer tests: 1 on a QV600 over LAN whose tuning allows it ----
    int isBatchTransMode_ModeSelSns();
    int isBatchTransMode_SendRecvDiag();

    // ---- Page drivers ----
    // ctl -1: the current controller; 0 or 1 selects it (259 when it cannot be).
    // The short forms pass that controller's revision and the unit's device type.
    // A converter that names more pages than StructConverter::kMaxPages (or a
    // negative count) is refused with 258 before any transfer. modeSense reads
    // each page (errorThrough decides per failed page) and runs paramToStruct;
    // modeSelect reads every page, runs structToParam, sets the checksum of the
    // pages it writes (getPGCount_Select of them, or all), synchronises the cache
    // once when the converter asks (0x1029501 counts as done) and writes them.
    // The page objects are deleted before the driver returns.
    int modeSense(StructConverter *conv, int ctl);
    int modeSense(StructConverter *conv, const char *micro, int deviceType, int ctl);
    int modeSelect(StructConverter *conv, int ctl);
    int modeSelect(StructConverter *conv, const char *micro, int deviceType, int ctl);
    // Sends the converter's pages (each one consumed by its transfer): one batch
    // exchange on a QV600 that allows it, else one exchange per piece with the
    // later pieces' data joined to the first; then paramToStruct. A piece that
    // cannot be joined fails the exchange (0x40000).
    int diagnostic(DiagnosticConverter *conv, int ctl);
    // diagnostic() repeated on the tuning's retry codes, at most RetryCount times.
    int diagnostic_retry(DiagnosticConverter *conv, int ctl);

    // ---- Microprogram check and controller selection (setup/MicroCheck.h) ----
    // These read pages, so they are defined in setup/, above pages/; nothing in
    // core/ calls them.
    // Reads page 33 of controller ctl, checks it against the registration and
    // loads what it reports (QV700: the limits of getUnitInfoQV700).
    int checkMicroVersion(int ctl);
    int checkMicroVersion(ModeParam33 *page, int ctl);
    int checkMicroVersion(UnitCondition *cond, int ctl);
    int checkMicroVersion_NONBLOCK(int ctl);
    int checkSupportedDevice();
    int getUnitInfoQV700(ModeParam33 *page);
    int isFuncRevEnable(int byte, unsigned char bits) const;
    int alertCheck(int ctl, int *flags);
    int alertCheckQV700(int ctl, int *flags);

  private:
    friend struct UnitTestPeer;  // test access to the fields the array loads

    int connectType_ = 17;
    char host_[2][kHostLen + 1] = {};
    int port_;
    int connectedPort_;
    char name_[kNameLen + 1] = {};
    char groupName_[kGroupLen + 1] = {};
    int qvType_ = 1;
    int configure_ = 1;
    int alert_ = 0;
    int currentCtl_ = 0;
    int validCtl_[2] = {1, 1};
    SVPUtil *svpUtil_ = nullptr;
    QVSessionInfo *sendSession_ = nullptr;
    QVSessionInfo recvSession_ = {};
    int skipAccountAuth_ = 0;
    int maxRG_ = 6;
    int maxLU_ = 64;
    unsigned char microFreeze_[2] = {0, 0};
    char micro_[2][kMicroLen + 1] = {"0400", "0400"};
    char flashMicro_[2][kFlashLen + 1] = {};
    char nextMicro_[2][kMicroLen + 1] = {};
    int deviceType_ = 0;
    int subDeviceType_ = 0;
    int modeSelFlag_ = 1;
    LanConf *lanConf_ = nullptr;
    int driveUnitTypesKnown_ = 0;
    int driveUnitCount_ = 0;
    int drivesPerUnit_ = 0;
    int portsPerCtl_ = 0;
    int optionBoard_[2] = {0, 0};
    unsigned char driveUnitType_[kDriveUnits] = {};
    unsigned char driveUnitSub_[kDriveUnits] = {};
    int rebootTime_[kModels] = {120, 120, 120, 330, 330};
    int replaceTime_[kModels] = {60, 60, 60, 210, 210};
    int maxRebootTime_ = 900;
    int maxReplaceTime_ = 900;
    int limitsA_[9] = {0, 0, 0, 0, 0, 0, 0, 0, 9};
    int controllerCondition_ = 0;
    int arrayActionMode_ = 0;
    int controllerNumber_ = 0;
    char serial_[kSerialLen + 1] = {};
    unsigned char funcRevision_[kFuncRevisionLen] = {};
    int limitsB_[14] = {};
    unsigned char nncType_[kNASPorts] = {255, 255, 255, 255};
    int rgDrives_[10] = {};
    int limitsC_[13] = {};
    unsigned char portMount_[2][kPorts] = {};
    unsigned char portKind_[2][kPorts] = {};
    char ctlIPAddress_[2][kIPLen + 1] = {};

    // Port-number check shared by the fibre and iSCSI port-kind tests.
    bool isPortKindIndex(int ctl, int port) const;
    int anyPortKind(int kind) const;
};

#endif
