package plenvor.str.diskarray;

/**
 * The whole state of an array in one object: each field is the record of its own topic;
 * arrays indexed by controller hold controller 0 first.
 */
public class ArrayAllInformation {
    public UnitCondition[] unit_conditions = new UnitCondition[2];
    public DiskDrive[] drive_status = new DiskDrive[450];
    public DiskDriveInformation[] drive_info = new DiskDriveInformation[450];
    public RaidGroup[] raid = new RaidGroup[90];
    public RaidGroupInformation raid_info = new RaidGroupInformation();
    public LogicalUnit[] lu = new LogicalUnit[4096];
    public CouplingInfo lu_coup = new CouplingInfo();
    public IntegrationLUInfo integration_lu = new IntegrationLUInfo();
    public IntegrationLUInfo2 integration_lu2 = new IntegrationLUInfo2();
    public TurboLu turbo_lu = new TurboLu();
    public DMLUInformation dm_lu = new DMLUInformation();
    public TargetId[][] target_id = new TargetId[2][2];
    public LANInformation[] lan_info = new LANInformation[2];
    public QVUserLANInformation qvuser_lan_info = new QVUserLANInformation();
    public SyncControl[] sync_ctrl = new SyncControl[2];
    public DiskDriveRestoration rest_info = new DiskDriveRestoration();
    public PrefetchInformation prefetch_info = new PrefetchInformation();
    public OnlineVerify verify = new OnlineVerify();
    public FibreInformation[] fibre_info = new FibreInformation[2];
    public QVUserRegist user_reg_info = new QVUserRegist();
    public CommandDevice comdev = new CommandDevice();
    public NowWZParameter[] on_opt = new NowWZParameter[2];
    public RvrfSrcInfo rvrfsrc = new RvrfSrcInfo();
    public UnitInformation unit_info = new UnitInformation();
    public int[] alert = new int[2];
    public HGList hg = new HGList();
    public HGOption hgopt = new HGOption();
    public PortOption portopt = new PortOption();
    public LuMapping lumap = new LuMapping();
    public WWNInformation wwn = new WWNInformation();
    public WWNHGInformation wwnhg = new WWNHGInformation();
    public BootOption boot_opt = new BootOption();
    public OnlineSystemParam on_sysparam = new OnlineSystemParam();
    public LANPortNumber port_num = new LANPortNumber();
    public OnlineTuningParam on_tuning = new OnlineTuningParam();
    public TuningParam tuning = new TuningParam();
    public PrefetchTuning pre_tuning = new PrefetchTuning();
    public PoolInfo pool_info = new PoolInfo();
    public PairInfo pair_info = new PairInfo();
    public LuGuardInformation luguard = new LuGuardInformation();
    public QuickFormatOption quickfmtopt = new QuickFormatOption();
    public QuickFormatStatusList quickfmtstatus = new QuickFormatStatusList();
    public HGParameterList hgparamlist = new HGParameterList();
    public ParityCorrectionStatusList correctstatus = new ParityCorrectionStatusList();
    public MestrakInformation mestrak = new MestrakInformation();
    public MappingGuardList mapguard = new MappingGuardList();
    public UnitIdentifier unit_identifier = new UnitIdentifier();
    public KorrithPairInformation korrith_info = new KorrithPairInformation();
    public KorrithAsyncPairInformation krscopy_info = new KorrithAsyncPairInformation();
    public KorrithAsyncOption krsopt_info = new KorrithAsyncOption();
    public CachePartition cache_prt = new CachePartition();
    public TimeZoneList timezonelist = new TimeZoneList();
    public TimeInfo timeinfo = new TimeInfo();
    public NASSystemLUAll systemluall = new NASSystemLUAll();
    public NASUserLUAll userluall = new NASUserLUAll();
    public MainteLanInfo maintelaninfo = new MainteLanInfo();
    public MainteLanAvailableList mainte_avail = new MainteLanAvailableList();
    public NNCLANInformation nnclaninfo = new NNCLANInformation();
    public NASOSStatusList nasosstatus = new NASOSStatusList();
    public QViSCSIPortInformation iscsi_port = new QViSCSIPortInformation();
    public QViSCSITargetInformationAll iscsi_target = new QViSCSITargetInformationAll();
    public QViSCSIInitiatorInformationAll iscsi_initiator = new QViSCSIInitiatorInformationAll();
    public QViSCSILoginInitiatorInformationAll iscsi_logininitiator = new QViSCSILoginInitiatorInformationAll();
    public QViSCSICHAPUserInformationAll chap_user = new QViSCSICHAPUserInformationAll();
    public QViSNSInformation isns = new QViSNSInformation();
    public DriveResponseDiag drive_response_diag = new DriveResponseDiag();
    public QVAuditLogInformation auditlog_info = new QVAuditLogInformation();
    public LuMigrationInformation lu_migration = new LuMigrationInformation();
    public QVAccountRoleInformation role = new QVAccountRoleInformation();
    public QVAccountInfoList account = new QVAccountInfoList();
    public AccountOption account_option = new AccountOption();
    public SpinDownUpInformation spin_downup = new SpinDownUpInformation();
    public int cfg;
    public int[] ctrl_condition = new int[2];
    public int last_lu;

    public ArrayAllInformation() {
        for (int i = 0; i < unit_conditions.length; i++) unit_conditions[i] = new UnitCondition();
        for (int i = 0; i < drive_status.length; i++) drive_status[i] = new DiskDrive();
        for (int i = 0; i < drive_info.length; i++) drive_info[i] = new DiskDriveInformation();
        for (int i = 0; i < raid.length; i++) raid[i] = new RaidGroup();
        for (int i = 0; i < lu.length; i++) lu[i] = new LogicalUnit();
        for (TargetId[] row : target_id)
            for (int i = 0; i < row.length; i++) row[i] = new TargetId();
        for (int i = 0; i < lan_info.length; i++) lan_info[i] = new LANInformation();
        for (int i = 0; i < sync_ctrl.length; i++) sync_ctrl[i] = new SyncControl();
        for (int i = 0; i < fibre_info.length; i++) fibre_info[i] = new FibreInformation();
        for (int i = 0; i < on_opt.length; i++) on_opt[i] = new NowWZParameter();
    }
}
