package plenvor.str.diskarray;

/**
 * The native methods of libbrelmoxj: method QV_Name calls the library function QV_Name.
 * The application loads the library (System.load or System.loadLibrary("brelmoxj"))
 * before the first call. A failed call throws DiskArrayException with its result code,
 * or OutOfMemoryError when a buffer cannot be allocated; result 256 throws nothing and
 * gives null, 0 or nothing.
 */
public final class DiskArrayUtilityJNI {
    private DiskArrayUtilityJNI() {}

    // ---- RAID groups ----
    public static native RaidGroup[] QV_GetRaidGroups(String unit) throws DiskArrayException;
    public static native void QV_RaidGroupAdd(String unit, RaidGroup rg) throws DiskArrayException;
    public static native void QV_RaidGroupExpand(String unit, RaidGroup rg) throws DiskArrayException;
    public static native void QV_RaidGroupDelete(String unit, QVSessionInfo session, int rgnum) throws DiskArrayException;
    public static native void QV_RaidGroupAllDelete(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native RaidGroupInformation QV_GetRaidGroupInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    /** rgnum is unsigned: its 32 bits reach the library zero-extended. */
    public static native RGAreaInformation QV_GetRGAreaInformation(String unit, QVSessionInfo session, int rgnum)
            throws DiskArrayException;
    public static native void QV_CreateRaidGroup(String unit, QVSessionInfo session, CreateRaidGroup info)
            throws DiskArrayException;
    public static native RgDetail QV_GetRaidGroupCreationCapacity(String unit, QVSessionInfo session,
                                                                  CreateRaidGroup info) throws DiskArrayException;
    public static native DriveReconstructInformation QV_DriveReconstructInformation(String unit, QVSessionInfo session,
                                                                                    int unit_no, int hdu_no)
            throws DiskArrayException;

    // ---- Logical units ----
    public static native LogicalUnit[] QV_GetLogicalUnit(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native LogicalUnit QV_GetLogicalUnit1(String unit, QVSessionInfo session, int lun)
            throws DiskArrayException;
    public static native void QV_LogicalUnitAdd(String unit, QVSessionInfo session, LogicalUnit lu)
            throws DiskArrayException;
    public static native void QV_LogicalUnitDelete(String unit) throws DiskArrayException;
    public static native void QV_LogicalUnitDeleteAll(String unit) throws DiskArrayException;
    public static native void QV_LogicalUnitDeleteByLUN(String unit, QVSessionInfo session, int lun)
            throws DiskArrayException;
    /** size is unsigned: its 32 bits reach the library zero-extended (-1 is 4,294,967,295). */
    public static native void QV_LogicalUnitExpand(String unit, int lun, int size) throws DiskArrayException;
    public static native void QV_LogicalUnitChangeStaging(String unit, QVSessionInfo session, int lun, int staging)
            throws DiskArrayException;
    public static native void QV_LogicalUnitChangeCtl(String unit, QVSessionInfo session, int lun)
            throws DiskArrayException;
    public static native void QV_LogicalUnitInvalid(String unit, int lun) throws DiskArrayException;
    public static native void QV_LogicalUnitRestore(String unit, int lun) throws DiskArrayException;
    public static native void QV_LogicalUnitRealloc(String unit, LUReallocInfo info) throws DiskArrayException;
    public static native int QV_GetLastLogicalUnit(String unit) throws DiskArrayException;

    // ---- LU formatting, quick format and parity correction ----
    public static native void QV_LogicalUnitFormat(String unit, int lun, int kind) throws DiskArrayException;
    public static native int QV_LogicalUnitFormatStatus(String unit, int lun) throws DiskArrayException;
    public static native int QV_LogicalUnitFormatImmediateCTL(String unit, int lun, int ctl) throws DiskArrayException;
    /** Null, with the virtual machine's error pending, when the list cannot be built. */
    public static native LuFormatStatusList QV_LogicalUnitFormatStatusList(String unit) throws DiskArrayException;
    public static native void QV_EntryFormatList(String unit, FormatList list) throws DiskArrayException;
    public static native FormatStatusList QV_GetFormatStatusList(String unit) throws DiskArrayException;
    public static native QuickFormatOption QV_GetQuickFormatOption(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetQuickFormatOption(String unit, QVSessionInfo session, QuickFormatOption option)
            throws DiskArrayException;
    public static native void QV_EntryQuickFormatList(String unit, QVSessionInfo session, QuickFormatList list)
            throws DiskArrayException;
    public static native QuickFormatStatusList QV_GetQuickFormatStatusList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_EntryParityCorrectionList(String unit, QVSessionInfo session, ParityCorrectionList list)
            throws DiskArrayException;
    public static native ParityCorrectionStatusList QV_GetParityCorrectionStatusList(String unit, QVSessionInfo session)
            throws DiskArrayException;

    // ---- Unified and coupled LUs ----
    public static native void QV_SetIntegrationLU(String unit, QVSessionInfo session, IntegrationLUSet set)
            throws DiskArrayException;
    public static native IntegrationLUInfo QV_IntegrationLUInfo(String unit) throws DiskArrayException;
    public static native IntegrationLUInfo2 QV_IntegrationLUInfo2(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native CouplingInfo QV_GetCouplingInfo(String unit, QVSessionInfo session) throws DiskArrayException;

    // ---- Pools and virtual volumes ----
    public static native PoolInfo QV_GetPoolInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_ChangePoolInformation(String unit, QVSessionInfo session, ChgPoolInfo info)
            throws DiskArrayException;
    public static native void QV_PoolLUAdd(String unit, QVSessionInfo session, int ctl, int pool_no, int lun)
            throws DiskArrayException;
    public static native void QV_PoolLUAddList(String unit, QVSessionInfo session, int ctl, int pool_no,
                                               PoolLuAddList list) throws DiskArrayException;
    public static native void QV_PoolLUAllDelete(String unit, QVSessionInfo session, int ctl, int pool_no)
            throws DiskArrayException;
    public static native void QV_CreateVVOL(String unit, QVSessionInfo session, int pool_no, int pvol_lun, int vvol_lun)
            throws DiskArrayException;
    public static native void QV_DeleteVVOL(String unit, QVSessionInfo session, int pvol_lun, int vvol_lun)
            throws DiskArrayException;

    // ---- Cache-resident and differential-management LUs ----
    /** Null, with the virtual machine's error pending, when the result cannot be built. */
    public static native TurboLu QV_GetTurboLU(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetTurboLU(String unit, QVSessionInfo session, TurboLu turbo) throws DiskArrayException;
    public static native DMLUInformation QV_GetDMLU(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetDMLU(String unit, QVSessionInfo session, DMLUInformation info)
            throws DiskArrayException;

    // ---- Host groups ----
    public static native HGList QV_GetHGList(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_CreateHG(String unit, QVSessionInfo session, int ctl, int port, int hg, HGConfig config)
            throws DiskArrayException;
    public static native void QV_ChangeHG(String unit, QVSessionInfo session, int ctl, int port, int hg, HGConfig config)
            throws DiskArrayException;
    public static native void QV_DeleteHGList(String unit, QVSessionInfo session, DeleteHGList list)
            throws DiskArrayException;
    public static native void QV_InitHGList(String unit, QVSessionInfo session, InitHGList list) throws DiskArrayException;

    // ---- Host-group and port options ----
    public static native HGOption QV_GetHGOptionAll(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetHGOptionAll(String unit, QVSessionInfo session, HGOption options)
            throws DiskArrayException;
    public static native HGOptionInfo QV_GetHGOption(String unit, QVSessionInfo session, int ctl, int port, int hg)
            throws DiskArrayException;
    public static native void QV_SetHGOption(String unit, QVSessionInfo session, int ctl, int port, int hg,
                                             HGOptionInfo options) throws DiskArrayException;
    public static native PortOption QV_GetPortOption(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetPortOption(String unit, QVSessionInfo session, PortOption options)
            throws DiskArrayException;

    // ---- LU mapping and mapping guard ----
    public static native LuMapping QV_GetLuMappingListAll(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetLuMappingListAll(String unit, QVSessionInfo session, LuMapping mapping)
            throws DiskArrayException;
    public static native void QV_SetLuMappingList(String unit, QVSessionInfo session, int ctl, int port, int hg, int flag,
                                                  LuMappingHGInfo table) throws DiskArrayException;
    /** {Integer mapping mode, LuMappingHGInfo table} of one host group. */
    public static native Object[] QV_GetLuMappingList(String unit, QVSessionInfo session, int ctl, int port, int hg)
            throws DiskArrayException;
    public static native void QV_ChangeMappingMode(String unit, QVSessionInfo session, int mode) throws DiskArrayException;
    public static native MappingGuardList QV_GetMappingGuardList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetMappingGuardList(String unit, QVSessionInfo session, MappingGuardList guard)
            throws DiskArrayException;

    // ---- Host-group parameter tables ----
    public static native HGParameterID QV_GetHGParameterID(String unit, QVSessionInfo session, int language)
            throws DiskArrayException;
    public static native HGParameterList QV_GetHGParameterList(String unit, QVSessionInfo session)
            throws DiskArrayException;

    // ---- WWN tables ----
    public static native WWNInformation QV_GetWWNInformation(String unit) throws DiskArrayException;
    public static native void QV_SetWWNInformation(String unit, WWNInformation info) throws DiskArrayException;
    public static native WWNHGInformation QV_GetWWNHGInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetWWNHGInformation(String unit, QVSessionInfo session, WWNHGInformation info)
            throws DiskArrayException;

    // ---- Fibre-channel ports ----
    /** Controller 0, then controller 1. */
    public static native FibreInformation[] QV_GetFibreInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetFibreInformation(String unit, QVSessionInfo session, FibreInformation ctl0,
                                                     FibreInformation ctl1) throws DiskArrayException;

    // ---- Target IDs and command devices ----
    /** The configuration in effect, then the reserved one. */
    public static native TargetId[] QV_GetTargetId(String unit, int ctl) throws DiskArrayException;
    public static native void QV_SetTargetId(String unit, int ctl, TargetId config, int backup) throws DiskArrayException;
    public static native CommandDevice QV_GetCommandDevice(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetCommandDevice(String unit, QVSessionInfo session, CommandDevice devices)
            throws DiskArrayException;

    // ---- iSCSI ports, iSNS servers and ping ----
    public static native QViSCSIPortInformation QV_GetiSCSIPortInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetiSCSIPortInformation(String unit, QVSessionInfo session, QViSCSIPortInformation info)
            throws DiskArrayException;
    public static native QViSNSInformation QV_GetiSNSInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetiSNSInformation(String unit, QVSessionInfo session, QViSNSInformation info)
            throws DiskArrayException;
    public static native QViSCSIPing QV_GetiSCSIPingStatus(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_RequestiSCSIPing(String unit, QVSessionInfo session, QViSCSIPing request)
            throws DiskArrayException;

    // ---- iSCSI targets ----
    /** Secrets are never read back: every secret is empty. */
    public static native QViSCSITargetInformationAll QV_GetiSCSITargetInformationAll(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_CreateiSCSITarget(String unit, QVSessionInfo session, int ctl, int port, int target,
                                                   QViSCSITargetInfo info) throws DiskArrayException;
    public static native void QV_ChangeiSCSITarget(String unit, QVSessionInfo session, int ctl, int port, int target,
                                                   QViSCSITargetInfo info) throws DiskArrayException;
    public static native void QV_DeleteiSCSITarget(String unit, QVSessionInfo session, int ctl, int port,
                                                   DeleteiSCSITarget targets) throws DiskArrayException;
    public static native void QV_InitiSCSITarget(String unit, QVSessionInfo session, int ctl, int port)
            throws DiskArrayException;
    public static native void QV_ChangeiSCSITargetSecurity(String unit, QVSessionInfo session, int ctl, int port,
                                                           int security) throws DiskArrayException;

    // ---- iSCSI initiators and CHAP users ----
    public static native QViSCSIInitiatorInformationAll QV_GetiSCSIInitiatorInformationAll(String unit,
                                                                                           QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetiSCSIInitiatortInformation(String unit, QVSessionInfo session, int ctl, int port,
                                                               QViSCSIInitiatorPortInfo info) throws DiskArrayException;
    public static native QViSCSILoginInitiatorInformationAll QV_GetiSCSILoginInitiatorInformationAll(
            String unit, QVSessionInfo session) throws DiskArrayException;
    /** Secrets are never read back: every secret is empty. */
    public static native QViSCSICHAPUserInformationAll QV_GetiSCSICHAPUserInformationAll(String unit,
                                                                                         QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetiSCSICHAPUserInformation(String unit, QVSessionInfo session, int ctl, int port,
                                                             QViSCSICHAPUserPortInfo info) throws DiskArrayException;

    // ---- Snapshot pairs, remote copy, Mestrak pairs, LU guard and LU migration ----
    public static native PairInfo QV_GetPairInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native KorrithPairInformation QV_GetKorrithPairInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native KorrithAsyncPairInformation QV_GetKorrithAsyncPairInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native KorrithAsyncOption QV_GetKorrithAsyncOption(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetKorrithAsyncOption(String unit, QVSessionInfo session, KorrithAsyncOption settings) throws DiskArrayException;
    public static native RvrfSrcInfo QV_GetRvrfSrcPath(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetRvrfSrcPath(String unit, QVSessionInfo session, RvrfSrcArrayUnit partner) throws DiskArrayException;
    public static native void QV_DelRvrfSrcPath(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native RemoteDeviceInformation QV_GetRemoteDeviceInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetRemoteDeviceInformation(String unit, QVSessionInfo session, RemoteDeviceInformation device) throws DiskArrayException;
    public static native MestrakInformation QV_GetMestrakInformation(String unit) throws DiskArrayException;
    public static native LuGuardInformation QV_GetLuGuardInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetLuAccessLevel(String unit, QVSessionInfo session, LuAccessLevel level) throws DiskArrayException;
    public static native LuMigrationInformation QV_GetLuMigrationInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native LuMigrationState QV_GetLuMigrationState(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_AddLuMigrationReserveLU(String unit, QVSessionInfo session, LuMigrationReserveLU reserve) throws DiskArrayException;
    public static native void QV_DeleteLuMigrationReserveLU(String unit, QVSessionInfo session, LuMigrationReserveLU reserve) throws DiskArrayException;
    public static native void QV_StartLuMigration(String unit, QVSessionInfo session, RequestLuMigration request) throws DiskArrayException;
    public static native void QV_CancelLuMigration(String unit, QVSessionInfo session, RequestLuMigration request) throws DiskArrayException;
    public static native void QV_SplitLuMigration(String unit, QVSessionInfo session, RequestLuMigration request) throws DiskArrayException;
    public static native void QV_SplitLuMigrationFreeOwner(String unit, QVSessionInfo session, RequestLuMigration request) throws DiskArrayException;
    public static native void QV_ChangeCopyPace(String unit, QVSessionInfo session, RequestLuMigration request) throws DiskArrayException;
    public static native void QV_SplitMestrakPair(String unit, int lun) throws DiskArrayException;
    public static native void QV_SetSvolDisableMode(String unit, QVSessionInfo session, int lun, int mode) throws DiskArrayException;
    /** term is unsigned: its 32 bits reach the library (-1 is 0xFFFFFFFF). */
    public static native void QV_ExtendRetentionTerm(String unit, QVSessionInfo session, int lun, int term) throws DiskArrayException;
    /** lock is unsigned: its 32 bits reach the library. */
    public static native void QV_SetExpirationLock(String unit, QVSessionInfo session, int lock) throws DiskArrayException;

    // ---- Drive maintenance settings, spin-down and raw controller access ----
    public static native DiskDriveRestoration QV_GetDiskDriveRestoration(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetDiskDriveRestoration(String unit, QVSessionInfo session, DiskDriveRestoration info) throws DiskArrayException;
    public static native Threshold QV_GetThreshold(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetThreshold(String unit, QVSessionInfo session, Threshold info) throws DiskArrayException;
    public static native WarningInfo QV_GetWarningInfo(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetWarningInfo(String unit, QVSessionInfo session, WarningInfo info) throws DiskArrayException;
    public static native DriveResponseDiag QV_GetDriveResponseDiag(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetDriveResponseDiag(String unit, QVSessionInfo session, DriveResponseDiag info) throws DiskArrayException;
    public static native SpinDownUpInformation QV_GetSpinDownUpInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SpinDownDriveByRG(String unit, QVSessionInfo session, int rgnum) throws DiskArrayException;
    public static native void QV_SpinUpDriveByRG(String unit, QVSessionInfo session, int rgnum) throws DiskArrayException;
    public static native void QV_TestUnitReady(String unit, int ctl) throws DiskArrayException;
    public static native void QV_ModeSense(String unit, int page, int subpage, int ctl, String path) throws DiskArrayException;
    public static native void QV_ModeSelect(String unit, int page, int subpage, int ctl, String path) throws DiskArrayException;

    // ---- Unit condition and information, drives, SATA settings, traces and dumps, pinned data ----
    public static native UnitCondition QV_GetUnitCondition(String unit, QVSessionInfo session, int ctl) throws DiskArrayException;
    public static native UnitInformation QV_GetUnitInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native CTLPortKind QV_GetUnitCTLPortKind(String unit, QVSessionInfo session) throws DiskArrayException;
    /** 450 slots; a slot whose object cannot be made is null. */
    public static native DiskDrive[] QV_GetDriveStatus(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native DiskDriveInformation QV_GetDriveInformation(String unit, QVSessionInfo session, int hdu, int unit_no)
            throws DiskArrayException;
    public static native DiskDriveInformation[] QV_GetDriveInformationAll(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native SATADriveInformation QV_GetSATADriveInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetSATADriveInformation(String unit, QVSessionInfo session, SATADriveInformation info)
            throws DiskArrayException;
    public static native SATADriveRestoration QV_GetSATADriveRestoration(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetSATADriveRestoration(String unit, QVSessionInfo session, SATADriveRestoration info)
            throws DiskArrayException;
    public static native void QV_CreateTraceFile(String unit, int area, int kind, int ctl, String path) throws DiskArrayException;
    public static native void QV_CreateTraceFile2(String unit, int area, String path) throws DiskArrayException;
    public static native String QV_GetTraceText(String unit, int area, int kind, int ctl) throws DiskArrayException;
    public static native WebTrace QV_GetWebTrace(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native AutoDump QV_GetAutoDump(String unit, int ctl) throws DiskArrayException;
    public static native void QV_OutputAutoDump(String unit, int ctl, String path) throws DiskArrayException;
    public static native int QV_FDDTest(String unit, int ctl) throws DiskArrayException;
    public static native int QV_GetPinInfoGetTime(String unit, int lun) throws DiskArrayException;
    public static native int QV_GetPinInfo(String unit, int lun) throws DiskArrayException;
    public static native int[] QV_GetPinInfo2(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native PINInformation QV_GetIntegrationPinInfo(String unit, QVSessionInfo session) throws DiskArrayException;

    // ---- Configuration files, the target-ID import and the parts list ----
    public static native void QV_RgLuFileOutput(String unit, String path) throws DiskArrayException;
    /** mode: the wizard output mode; language 0 English, any other value Japanese. */
    public static native void QV_SystemParamExport(String unit, String path, int mode, int language) throws DiskArrayException;
    public static native void QV_SystemParamImport(String unit, String path, int language) throws DiskArrayException;
    public static native void QV_RaidLuExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_ConfigExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_OnlineParamExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_OnlineParamImport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_BootOptionExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_BootOptionImport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_PartsListExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_NASLuExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_NASLuImport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_iSCSICHAPUserImport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_QVAuditLogExport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_ConfigImport(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_ConfigImportEx(String unit, QVSessionInfo session, String path, int section) throws DiskArrayException;
    public static native RaidLUInformation QV_RaidLuImportEx(String unit, QVSessionInfo session, String path) throws DiskArrayException;
    public static native void QV_LANExport(String unit, QVSessionInfo session, ConstiteLanInfo info) throws DiskArrayException;
    public static native void QV_LANImport(String unit, QVSessionInfo session, ConstiteLanInfo info) throws DiskArrayException;
    public static native Object[] QV_RaidLuImport(String unit, String path) throws DiskArrayException;
    /** Reads the file into the record; writes nothing to the array. */
    public static native QVUserLANInformation QV_LoadQVUserLANInformation(String unit, QVSessionInfo session, String path)
            throws DiskArrayException;
    /** The two target-ID records of the file, controller 0 first. */
    public static native TargetId[] QV_TargetIdImport(String unit, String path) throws DiskArrayException;
    public static native PartsList QV_GetPartsList(String unit) throws DiskArrayException;
    /** The hosts of the permission section of port (ctl, port) of the file, at most 128. */
    public static native FibreInformationPermission[] QV_FibreInfoPermissionImport(String unit, String path, int ctl, int port)
            throws DiskArrayException;

    // ---- Maintenance statistics ----
    public static native StatisticalInformation QV_GetStatisticalInformation(String unit, QVSessionInfo session,
                                                                             int request) throws DiskArrayException;
    // ---- registry, discovery, sessions, array users, local password, logs, home files
    public static native QVUnitParam QV_GetUnitParam(String unit) throws DiskArrayException;
    public static native void QV_UnitAdd(QVUnitParam param) throws DiskArrayException;
    public static native void QV_UnitAddByIP(QVUnitParam param) throws DiskArrayException;
    public static native void QV_UnitChange(String unit, QVUnitParam param) throws DiskArrayException;
    public static native void QV_UnitChangeByIP(String unit, QVUnitParam param) throws DiskArrayException;
    public static native void QV_UnitDelete(String unit) throws DiskArrayException;
    /** The number of registered arrays; -1 with the exception thrown. */
    public static native int QV_GetUnitCount() throws DiskArrayException;
    /** capacity registry records (those beyond the registered arrays empty); null when no table of that size can be had. */
    public static native Object[] QV_GetUnitParamTable(int capacity) throws DiskArrayException;
    public static native DiscoverUnit QV_DiscoverUnitInformation(DiscoverEntry entry) throws DiskArrayException;
    public static native DiscoverUnit QV_DiscoverUnitInformationEx(DiscoverEntry entry) throws DiskArrayException;
    public static native void QV_KeepSession(String unit, QVSessionInfo session) throws DiskArrayException;
    /** Null when the login succeeded, else {address, name} of the user holding it. */
    public static native String[] QV_LoginQVUnit(String unit, int ctl, QVUserInfo user) throws DiskArrayException;
    /** {address, name} of the user holding the login, or null when nobody does. */
    public static native String[] QV_GetLoginUser(String unit, int ctl) throws DiskArrayException;
    public static native void QV_LogoutQVUnit(String unit, int ctl) throws DiskArrayException;
    public static native int QV_CheckLogin(String unit, int ctl) throws DiskArrayException;
    public static native QVUserRegist QV_GetUserInformation(String unit, int ctl) throws DiskArrayException;
    public static native void QV_RegistUser(String unit, int ctl, QVUserInfo user) throws DiskArrayException;
    public static native void QV_ChangeUser(String unit, int ctl, QVUserInfo oldUser, QVUserInfo newUser)
            throws DiskArrayException;
    public static native void QV_DeleteUser(String unit, int ctl, QVUserInfo user) throws DiskArrayException;
    public static native void QV_DeleteAllUser(String unit, int ctl) throws DiskArrayException;
    public static native void QV_ResetLogin(String unit, int ctl) throws DiskArrayException;
    /** 0 when the password is the library's, -1 when not; other codes are thrown. */
    public static native int QV_PasswdCheck(String password) throws DiskArrayException;
    public static native void QV_PasswdChange(String password) throws DiskArrayException;
    public static native void QV_AppLogPut(String text) throws DiskArrayException;
    public static native void QV_ErrLogPut(String text) throws DiskArrayException;
    public static native void QV_ErrLogDelete() throws DiskArrayException;
    public static native void QV_EnvironmentCheck() throws DiskArrayException;
    public static native void QV_VelkorCheck() throws DiskArrayException;
    public static native void QV_JavaVersionCheck(String version) throws DiskArrayException;
    public static native void QV_GUIInitialize(GUIInitialize info) throws DiskArrayException;
    public static native String QV_GetFileText(String name) throws DiskArrayException;
    public static native String QV_GetFileLine(String name, int length) throws DiskArrayException;
    public static native int QV_ExistFile(String path) throws DiskArrayException;
    public static native String QV_ModifyInfo(String key, int length) throws DiskArrayException;
    public static native Object[] QV_GetLabelList() throws DiskArrayException;
    public static native Object[] QV_GetLabelList2() throws DiskArrayException;
    /** {unit (1 MB, 2 GB), whole, tenths} of the capacity of high:low 512-byte blocks. */
    public static native int[] QV_BlockToByte(int kind, int high, int low) throws DiskArrayException;
    /** {API revision, internal revision, notice}. */
    public static native String[] QV_APIRevision() throws DiskArrayException;
    // ---- end of registry, discovery, sessions, array users, local password, logs, home files

    // ---- boot options, system and tuning parameters, prefetch, cache partitions, unit identifier, drives, reboot
    public static native BootOption QV_GetBootOption(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetBootOption(String unit, QVSessionInfo session, BootOption info) throws DiskArrayException;
    public static native void QV_TestBootOption(String unit, QVSessionInfo session, BootOption info) throws DiskArrayException;
    public static native OnlineSystemParam QV_GetOnlineSystemParam(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetOnlineSystemParam(String unit, QVSessionInfo session, OnlineSystemParam info) throws DiskArrayException;
    public static native PrefetchInformation QV_GetPrefetchInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetPrefetchInformation(String unit, QVSessionInfo session, PrefetchInformation info) throws DiskArrayException;
    public static native OnlineVerify QV_GetOnlineVerify(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetOnlineVerify(String unit, QVSessionInfo session, OnlineVerify info) throws DiskArrayException;
    public static native OnlineTuningParam QV_GetOnlineTuningParam(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetOnlineTuningParam(String unit, QVSessionInfo session, OnlineTuningParam info) throws DiskArrayException;
    public static native PrefetchTuning QV_GetPrefetchTuning(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetPrefetchTuning(String unit, QVSessionInfo session, PrefetchTuning info) throws DiskArrayException;
    public static native CachePartition QV_GetCachePartition(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetCachePartition(String unit, QVSessionInfo session, CachePartition info) throws DiskArrayException;
    public static native LuCachePartition QV_GetLuCachePartition(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetLuCachePartition(String unit, QVSessionInfo session, LuCachePartition info) throws DiskArrayException;
    public static native TuningParam QV_GetTuningParam(String unit) throws DiskArrayException;
    public static native void QV_SetTuningParam(String unit, TuningParam info) throws DiskArrayException;
    public static native UnitIdentifier QV_GetUnitIdentifier(String unit) throws DiskArrayException;
    public static native void QV_SetUnitIdentifier(String unit, UnitIdentifier info) throws DiskArrayException;
    public static native ModeSelSns_Page0A QV_ModeSensePage0A(String unit, int lun) throws DiskArrayException;
    public static native void QV_ModeSelectPage0A(String unit, int lun, ModeSelSns_Page0A info) throws DiskArrayException;
    public static native void QV_SetSPinformation(String unit, QVSessionInfo session, int mode, int driveUnit, int hdu)
            throws DiskArrayException;
    public static native void QV_SetDriveMode(String unit, QVSessionInfo session, int driveUnit, int hdu, int mode)
            throws DiskArrayException;
    public static native void QV_UnitReboot(String unit, QVSessionInfo session) throws DiskArrayException;
    // ---- end of boot options ... reboot

    // ---- controller LAN, user LAN, maintenance LAN, LAN ports, transfer control, time zones, NTP, array clock
    public static native LANInformation QV_GetLANInformation(String unit, QVSessionInfo session, int ctl)
            throws DiskArrayException;
    public static native void QV_SetLANInformation(String unit, QVSessionInfo session, int ctl, LANInformation info,
                                                   int mode) throws DiskArrayException;
    public static native LANInformationEx QV_GetLANInformationEx(String unit) throws DiskArrayException;
    public static native void QV_SetLANInformationEx(String unit, LANInformationEx info) throws DiskArrayException;
    public static native QVUserLANInformation QV_GetQVUserLANInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetQVUserLANInformation(String unit, QVSessionInfo session, QVUserLANInformation info)
            throws DiskArrayException;
    public static native LANPortNumber QV_GetLANPortNumber(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetLANPortNumber(String unit, QVSessionInfo session, int ctl, LANPortNumber info)
            throws DiskArrayException;
    public static native MainteLanInfo QV_GetMainteLanInfo(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetMainteIPAddress(String unit, QVSessionInfo session, MainteIPAddress address)
            throws DiskArrayException;
    public static native MainteLanAvailableList QV_GetMainteLanAvailableList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native SyncControl QV_GetSyncControl(String unit, int ctl) throws DiskArrayException;
    public static native void QV_SetSyncControl(String unit, int ctl, SyncControl info, int mode)
            throws DiskArrayException;
    public static native TimeZoneList QV_GetTimeZoneList(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native TimeInfo QV_GetTimeInfo(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetTimeInfo(String unit, QVSessionInfo session, TimeInfo info) throws DiskArrayException;
    /** The array clock; null (nothing thrown) when the result object cannot be made. */
    public static native QVTime QV_GetUnitTime(String unit, QVSessionInfo session) throws DiskArrayException;
    /** Throws -1 for a null time, 2817 for one that cannot be read, without reaching the array. */
    public static native void QV_SetUnitTime(String unit, QVSessionInfo session, QVTime time) throws DiskArrayException;
    public static native void QV_SetUnitTimeNow(String unit, QVSessionInfo session) throws DiskArrayException;
    // ---- end of controller LAN ... array clock

    // ---- account login and logout, administration, roles, rights, options, audit log
    /** The session the array issued. */
    public static native QVSessionInfo QV_LoginQVAccount(String unit, QVAccountLogin login) throws DiskArrayException;
    public static native void QV_LogoutQVAccount(String unit, QVSessionInfo session, QVAccountLogout info) throws DiskArrayException;
    public static native void QV_ForcedLogoutQVAccount(String unit, QVSessionInfo session, ForcedLogoutInfo info) throws DiskArrayException;
    public static native void QV_CreateAccount(String unit, QVSessionInfo session, QVAccountBaseInfo info) throws DiskArrayException;
    public static native void QV_ChangeAccount(String unit, QVSessionInfo session, QVAccountBaseInfo info) throws DiskArrayException;
    public static native void QV_DeleteAccount(String unit, QVSessionInfo session, QVAccountDelete info) throws DiskArrayException;
    public static native void QV_ChangeOwnUserPassword(String unit, QVSessionInfo session, OwnUserPassword info) throws DiskArrayException;
    public static native void QV_SetQVAuditLogInformation(String unit, QVSessionInfo session, QVAuditLogInformation info) throws DiskArrayException;
    public static native void QV_InitQVAuditLog(String unit, QVSessionInfo session, QVAuditLogInit info) throws DiskArrayException;
    public static native AccountOption QV_GetAccountOption(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native QVAccountRoleInformation QV_GetQVAccountRoleInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native QVAccountInfoList QV_GetAccountInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native OwnUserPermission QV_GetOwnUserPermission(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native QVAuditLogInformation QV_GetQVAuditLogInformation(String unit, QVSessionInfo session) throws DiskArrayException;
    // ---- end of accounts ... audit log

    // ---- alert e-mail, SNMP, alert check, external program, alert-check account
    /** The e-mail settings; null (nothing thrown) when the object cannot be made. */
    public static native EmailInfo QV_GetEmailInfo() throws DiskArrayException;
    public static native void QV_SetEmailInfo(EmailInfo info) throws DiskArrayException;
    /** A null unit sends without one; subject and body are passed whole. */
    public static native void QV_SendEmail(String unit, String subject, String body) throws DiskArrayException;
    public static native void QV_SendEmailTest(String unit, EmailInfo info, String subject, String body)
            throws DiskArrayException;
    public static native String QV_GetMailAppendInfo(String unit) throws DiskArrayException;
    public static native void QV_SetMailAppendInfo(String unit, String text) throws DiskArrayException;
    public static native void QV_DelMailAppendInfo(String unit) throws DiskArrayException;
    /** A null path is empty; both empty throws 258. */
    public static native void QV_SetSnmpConfig(String unit, QVSessionInfo session, String confFile, String nameFile)
            throws DiskArrayException;
    public static native void QV_SnmpConfigOutput(String unit, QVSessionInfo session, String confFile, String nameFile)
            throws DiskArrayException;
    public static native SnmpConfigInformation QV_LoadSnmpConfig(String confFile, String nameFile)
            throws DiskArrayException;
    public static native void QV_SaveSnmpConfig(String confFile, String nameFile, SnmpConfigInformation info)
            throws DiskArrayException;
    public static native void QV_SetSnmpConfigonMemory(String unit, QVSessionInfo session, SnmpConfigInformation info)
            throws DiskArrayException;
    public static native int QV_AlertCheck(String unit, QVSessionInfo session, int ctl) throws DiskArrayException;
    public static native int QV_GetAlertInterval() throws DiskArrayException;
    public static native void QV_SetAlertInterval(int interval) throws DiskArrayException;
    public static native ExProgramInfo QV_GetExProgramInfo() throws DiskArrayException;
    public static native void QV_SetExProgramInfo(ExProgramInfo info) throws DiskArrayException;
    public static native void QV_ExecuteProgram() throws DiskArrayException;
    public static native void QV_ExecuteProgramTest(ExProgramInfo info) throws DiskArrayException;
    public static native void QV_ExecuteProgramDirect(ExProgramDirect info) throws DiskArrayException;
    /** The alert-check account; its passwd is always "". */
    public static native AlertCheckUser QV_GetAlertCheckUser() throws DiskArrayException;
    public static native void QV_SetAlertCheckUser(AlertCheckUser info) throws DiskArrayException;
    public static native QVSessionInfo QV_LoginQVAccountAlertCheck(String unit, int ctl) throws DiskArrayException;
    public static native void QV_LogoutQVAccountAlertCheck(String unit, QVSessionInfo session, QVAccountLogout logout)
            throws DiskArrayException;
    // ---- end of alerts

    // ---- microprogram and enclosure firmware
    /** Stages one delivery disk; returns the number of the disk that follows (0 after the last). */
    public static native int QV_MicroFileConcat(String unit, QVSessionInfo session, String path, int disk)
            throws DiskArrayException;
    public static native void QV_MicroFileConcat2(String unit, QVSessionInfo session, String path)
            throws DiskArrayException;
    public static native void QV_MicroFileConcatEx(String unit, QVSessionInfo session, String path)
            throws DiskArrayException;
    public static native void QV_CancelMicroFileConcat() throws DiskArrayException;
    public static native int QV_GetMicroDownloadCount(String unit) throws DiskArrayException;
    /** mode is unsigned: its 32 bits reach the library zero-extended. */
    public static native int QV_GetMicroDownloadCountEx(String unit, int mode) throws DiskArrayException;
    public static native void QV_MicroDownload(String unit, QVSessionInfo session, int blockNo, int flag, int ctl)
            throws DiskArrayException;
    /** mode is unsigned: its 32 bits reach the library zero-extended. */
    public static native void QV_MicroDownloadEx(String unit, QVSessionInfo session, int mode, int blockNo, int flag,
                                                 int ctl) throws DiskArrayException;
    public static native void QV_MicroReplace(String unit, QVSessionInfo session, int ctl) throws DiskArrayException;
    /** Result 4109 (the reboot-wait procedure comes first) returns the object like 0: bit 1 of valid. */
    public static native MicroReplaceInformation QV_MicroReplaceEx(String unit, QVSessionInfo session, int ctl)
            throws DiskArrayException;
    public static native void QV_CompleteMicroReplace(String unit, QVSessionInfo session, int ctl)
            throws DiskArrayException;
    public static native String QV_GetNewMicroRevision() throws DiskArrayException;
    public static native MicroFileInformation QV_GetMicroFileInformation() throws DiskArrayException;
    /** The session object is read before the path is looked at. */
    public static native void QV_ENCMicroFileConcat(String unit, QVSessionInfo session, String path)
            throws DiskArrayException;
    /** The session object is read before the path is looked at. */
    public static native void QV_ENCMicroFileConcatEx(String unit, QVSessionInfo session, String path, int mode)
            throws DiskArrayException;
    public static native void QV_CancelENCMicroFileConcat() throws DiskArrayException;
    public static native int QV_GetENCMicroDownloadCount(String unit, QVSessionInfo session) throws DiskArrayException;
    /** no is unsigned; returns the controller that took the block. */
    public static native int QV_ENCMicroDownload(String unit, QVSessionInfo session, int no, int ctl)
            throws DiskArrayException;
    public static native void QV_ENCMicroReplace(String unit, QVSessionInfo session, int enc_no)
            throws DiskArrayException;
    public static native ENCMicroInformation QV_GetENCMicroInformation() throws DiskArrayException;
    public static native ENCMicroInformation QV_GetENCMicroInformationEx(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native ENCStatusList QV_GetENCStatusList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native ENCDownloadOption QV_GetENCDownloadOption(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetENCDownloadOption(String unit, QVSessionInfo session, ENCDownloadOption info)
            throws DiskArrayException;
    // ---- end of microprogram and enclosure firmware

    // ---- NAS node controllers
    public static native NNCLANInformation QV_GetNNCLANInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_SetNNCLANInformation(String unit, QVSessionInfo session, NNCLANInformation info)
            throws DiskArrayException;
    public static native NASSystemLUAll QV_GetNASSystemLU(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetNASSystemLU(String unit, QVSessionInfo session, int nnc, NASSystemLU info)
            throws DiskArrayException;
    public static native NASUserLUAll QV_GetNASUserLU(String unit, QVSessionInfo session) throws DiskArrayException;
    public static native void QV_SetNASUserLU(String unit, QVSessionInfo session, int nnc, NASUserLU info)
            throws DiskArrayException;
    public static native void QV_NASOSControl(String unit, QVSessionInfo session, int nnc, NASOSControl info)
            throws DiskArrayException;
    public static native NASOSStatusList QV_GetNASOSStatusList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_NNCBiosFileConcat(String unit, QVSessionInfo session, String path)
            throws DiskArrayException;
    public static native void QV_CancelNNCBiosFileConcat() throws DiskArrayException;
    public static native NNCBiosRevision QV_GetLocalNNCBiosRevision() throws DiskArrayException;
    public static native NNCBiosRevisionList QV_GetNNCBiosRevisionList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    /** The staged block count (unsigned, its 32 bits); 0 after a throw. */
    public static native int QV_GetNNCBiosDownloadCount() throws DiskArrayException;
    public static native void QV_PreparesNNCBiosDownload(String unit, QVSessionInfo session, int nnc)
            throws DiskArrayException;
    /** no is unsigned: its 32 bits reach the library zero-extended. */
    public static native void QV_NNCBiosDownload(String unit, QVSessionInfo session, int nnc, int no)
            throws DiskArrayException;
    public static native NNCBiosDownloadStatus QV_GetNNCBiosDownloadStatus(String unit, QVSessionInfo session, int nnc)
            throws DiskArrayException;
    /** nncMask (bit n for NNC n) is unsigned and checked by the library. */
    public static native void QV_BackupNASSystemLU(String unit, QVSessionInfo session, int nncMask)
            throws DiskArrayException;
    public static native void QV_RestoreNASSystemLU(String unit, QVSessionInfo session, int nncMask)
            throws DiskArrayException;
    public static native void QV_ClearBackupedNASSystemLU(String unit, QVSessionInfo session, int nncMask)
            throws DiskArrayException;
    public static native NNCUpgradeStatusList QV_GetNNCUpgradeStatusList(String unit, QVSessionInfo session)
            throws DiskArrayException;
    // ---- end of NAS node controllers

    // ---- setup wizard, its target-ID tables, current wizard settings, LU wizard output
    /** revision (the microprogram revision text) chooses the page layouts; over 1,023 bytes is 258. */
    public static native WizardParam QV_GetWizardParam(String unit, String revision, int device_type)
            throws DiskArrayException;
    public static native void QV_SetWizardParam(String unit, WizardParam param, String revision, int device_type)
            throws DiskArrayException;
    /** The array checks the parameters and stores nothing. */
    public static native void QV_TestWizardParam(String unit, WizardParam param, String revision, int device_type)
            throws DiskArrayException;
    /** Controller 0's table at index 0; both null (nothing thrown) when controller 0's cannot be built. */
    public static native WZTargetId[] QV_WZTargetIdImport(String unit, String path, String revision, int device_type)
            throws DiskArrayException;
    public static native NowWZParameter QV_GetNowWZParam(String unit, int ctl) throws DiskArrayException;
    public static native void QV_SetNowWZParam(String unit, int ctl, NowWZParameter param) throws DiskArrayException;
    /** The text is cut at 32,767 bytes. */
    public static native void QV_LuWizardOutput(String unit, QVSessionInfo session, String path,
                                                LuWZSetContents contents) throws DiskArrayException;
    // ---- end of setup wizard
    // ---- performance snapshots, collection switch, LU command counters, snapshot reports
    /** {controller 0, controller 1}; mask bit 31 skips controller 0, bit 30 controller 1 (its 32 bits reach the library). */
    public static native PerformanceAll[] QV_GetPerformanceAll(String unit, QVSessionInfo session, int mask)
            throws DiskArrayException;
    /** The low 32 bits of the category mask the array collects. */
    public static native int QV_GetPfmStatisCfg(String unit, QVSessionInfo session) throws DiskArrayException;
    /** cfg's 32 bits reach the library zero-extended. */
    public static native void QV_SetPfmStatisCfg(String unit, QVSessionInfo session, int cfg) throws DiskArrayException;
    /** {controller 0, controller 1}. */
    public static native StatisticalCommand[] QV_GetPerformance(String unit, QVSessionInfo session)
            throws DiskArrayException;
    public static native void QV_PerformanceOutput(String unit, QVSessionInfo session, String path,
                                                   StatisticalCommand preinfo0, StatisticalCommand afterinfo0,
                                                   StatisticalCommand preinfo1, StatisticalCommand afterinfo1)
            throws DiskArrayException;
    /** lu: one byte per LU, 1 selects it (at most 4,096 bytes are read). */
    public static native void QV_PerformanceOutputLU(String unit, QVSessionInfo session, String path,
                                                     StatisticalCommand preinfo0, StatisticalCommand afterinfo0,
                                                     StatisticalCommand preinfo1, StatisticalCommand afterinfo1,
                                                     int number, byte[] lu, int mode) throws DiskArrayException;
    public static native void QV_PerformanceOutputAll(String unit, PerformanceOutputInfo info) throws DiskArrayException;
    public static native void QV_PerformanceOutputAllEx(String unit, QVSessionInfo session, PerformanceOutputInfoEx info)
            throws DiskArrayException;
    public static native void QV_PerformanceOutputSkip(String path, int number, int mode, QVTime time)
            throws DiskArrayException;
    // ---- end of performance snapshots
    // ---- performance graph data, sample store, CSV export
    /** The graph data of the interval between each controller's two snapshots. */
    public static native PerformanceCollectGraphInfo QV_PerformanceOutputGraphInfo(String unit, QVSessionInfo session,
                                                                                   PerformanceOutputGraphInfo request)
            throws DiskArrayException;
    /** dir: the directory holding the store, null for the home directory (so in all store natives). */
    public static native void QV_PerformanceDataInitialize(QVSessionInfo session, String dir, PerformanceMngInfo info)
            throws DiskArrayException;
    public static native void QV_PerformanceDataOutput(String dir, PerformanceCollectGraphInfo graphs)
            throws DiskArrayException;
    public static native PerformanceMngInfo QV_PerformanceInputMngFile(String dir) throws DiskArrayException;
    public static native int QV_GetPfmFileMaxCount() throws DiskArrayException;
    public static native void QV_PerformanceOutputCSV(String dir, PerformanceCSVInfo info) throws DiskArrayException;
    /** The number of stored samples info's time range selects; info.dirname is not read. */
    public static native int QV_GetPerformanceCSVNum(String dir, PerformanceCSVInfo info) throws DiskArrayException;
    // ---- end of performance graph data

    // ---- the whole array in one object
    public static native ArrayAllInformation QV_GetAllInformation(String unit, QVSessionInfo session)
            throws DiskArrayException;
    // ---- end of the whole array
}
