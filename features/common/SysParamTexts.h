// The texts of the system-parameter list that differ between its English and
// its Japanese form: section lines, item labels, option labels and value
// words. Each text is kept once, in English, in Japanese as UTF-8 (for the
// reader of the source and for the test that checks the bytes) and as the
// EUC-JP bytes the files carry, so nothing is converted at run time and the
// host needs no conversion modules. The list readers and writers of both
// languages take their texts from this one table.
//
// Texts that stay English in both forms (the title and head names, "ON",
// "OFF", "YES", "NO", "---", the port and row names, the key suffixes in
// parentheses and the like) are not in the table.
#ifndef BRELMOX_FEATURES_COMMON_SYSPARAMTEXTS_H
#define BRELMOX_FEATURES_COMMON_SYSPARAMTEXTS_H

#include <cstddef>

// Languages of the system-parameter list.
constexpr int kSysParamEnglish = 0;
constexpr int kSysParamJapanese = 1;

enum class SysText : int {
    CommonSection,
    Ctl0Section,
    Ctl1Section,
    ParameterSection,
    SystemStartupAttribute,
    IdTakeOverMode,
    DefaultController,
    DataShareMode,
    SpareDisk,
    HostConnectionMode1,
    SerialNumber,
    DriveCapacity,
    Option1,
    Option2,
    DataStripingSize,
    Buzzer,
    LuSizeReport,
    ScsiResetLipMode,
    ProcessorFailures,
    InquiryInformation,
    CommandQueuing,
    VendorId,
    ProductId,
    RomMicroVersion,
    RamMicroVersion,
    CacheMode,
    TargetId,
    PortType,
    ResetLipMode,
    PortOption,
    RomPseudoResponse,
    SaveDataPointer,
    ControllerIdentifier,
    Rs232cErrorInformation,
    WriteAndVerify,
    LanConst,
    ConnectLan,
    IpAddress,
    SubnetMask,
    DefaultGateway,
    EtherAddress,
    ScsiTransferRate,
    FdBackUp,
    VxVmDmpMode,
    ClamMode,
    SunSolarisMode,
    DriveDetachMode,
    Rv8213Mode,
    OdeMapperMode,
    HpConnectionMode,
    MultipathController,
    ReportInquiry83H,
    ProcomMode,
    ReportStatus,
    MultipathArrayUnit,
    TurboLuWarning,
    UaSuppressMode,
    KelvoMode,
    SgiMode,
    PortIdTakeOverMode,
    SingleMode,
    DualActiveMode,
    HotStandbyMode,
    Used,
    NotUsed,
    OneSpareDisk,
    TwoSpareDisks,
    SpareDiskNotMounted,
    StandardMode,
    OpenVmsMode,
    TrespassMode,
    WolfpackMode,
    Ibm7135Mode,
    NcrMode,
    AutoAdjust,
    NotAdjust,
    ResetAFault,
    ShutdownTheSystem,
    AllOff,
    RandomMode,
    SequentialMode,
    RandomSequentialMode,
    Normal,
    Multiple,
    Nothing,
    OnlyAfterData,
    OnlyAfterCmd,
    AfterDataAndCmd,
    OnNormal,
    OnWelvix,
    Enable,
    Disable,
    HostConnectionMode2,
    CchsConvertMode,
    StdInquiryExpandMode,
    HpConnectionMode2,
    ProductIdZi400Mode,
    HbaWwnReportMode,
    NacaMode,
    SunClusterMode,
    PersistentRsvMode,
    FtServerMode1,
    FtServerMode2,
    SrcReadRejectMode,
    Spc2Mode,
    DelayPlannedShutdown,
    NxMode,
    AutoReconstructionMode,
    ForcedWriteThroughMode,
    ChangingLuMode1,
    MultipleStreamMode,
    Raid3Mode,
    WebTitle,
    HostConnectionMode,
    LinkSeparation,
    ResetLipSignal,
    ResetLipProcess,
    LipPortAllResetMode,
    TargetResetMode,
    ReserveMode,
    LuResetMode,
    ThirdPartyLogoutMode,
    // QV600 option 2
    MultipleStreamWrite,
    MultipleStreamRead,
    HighSpeedSeqWrite,
    VantrelIoSwitch,
    SyncCacheAllMode,
    SyncCacheInvalidMode,
    AdditionalBatteryUnit,
    Count
};

struct SysTextRow {
    SysText id;
    const char *english;
    const char *utf8;   // the Japanese text in UTF-8
    const char *eucjp;  // the same text in EUC-JP, as files carry it
};

// The text of id in the language (kSysParamEnglish or kSysParamJapanese, the
// EUC-JP bytes).
const char *sysParamText(SysText id, int language);

// The whole table, in the order of SysText.
const SysTextRow *sysParamTextRows();
constexpr size_t kSysTextCount = static_cast<size_t>(SysText::Count);

// A text of a list: either one that is the same in both languages (fixed) or
// an entry of the table.
struct SysWord {
    constexpr SysWord() : fixed(""), id(SysText::Count) {}
    constexpr SysWord(const char *text) : fixed(text), id(SysText::Count) {}  // NOLINT
    constexpr SysWord(SysText t) : fixed(nullptr), id(t) {}                     // NOLINT
    const char *in(int language) const { return fixed != nullptr ? fixed : sysParamText(id, language); }

    const char *fixed;
    SysText id;
};

// A value word and the code it stands for.
struct SysChoice {
    SysWord word;
    int code;
};

#endif
