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
}
