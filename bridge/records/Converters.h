/* The exported record converters (make_<Rec>: Java to C, make_java_<Rec>: C to Java),
 * for hand-written natives. One line per converter, as in Converters.cpp. */
#ifndef BRELMOXJ_RECORDS_CONVERTERS_H
#define BRELMOXJ_RECORDS_CONVERTERS_H

#include <brelmox/admin.h>
#include <brelmox/configfiles.h>
#include <brelmox/text.h>
#include <brelmox/unit.h>

#include <jni.h>

extern "C" {
/* Java-to-C direction: obj is read and *out is filled. The caller provides the storage that *out
   points to, and no length is passed with it because the C type fixes the size. Its record,
   QVSessionInfo, is also the first entry of kDeclared in Declared.cpp. */
int make_QVSessionInfo(JNIEnv *env, jobject obj, QVSessionInfo *out);
/* C-to-Java direction: in is const, so the C record is only read, and the Java object comes back
   as the return value. env must be the JNIEnv of the calling thread, as JNI requires, so it can't
   be kept and reused on another thread. */
jobject make_java_QVSessionInfo(JNIEnv *env, const QVSessionInfo *in);

/* Registry, discovery, array users, home files and time. */
int make_UnitParam(JNIEnv *env, jobject obj, UnitParam *out);
/* The C type is UnitParam, while the Java-side name carries the QV prefix and matches
   records::QVUnitParam in kDeclared. The two directions therefore don't share a suffix, and a
   search for one name misses the other. */
jobject make_java_QVUnitParam(JNIEnv *env, const UnitParam *in);
/* obj is typed only as jobject, so nothing at compile time checks that it is an object of the Java
   class matching DiscoverEntry. Passing the wrong record still compiles. */
int make_DiscoverEntry(JNIEnv *env, jobject obj, DiscoverEntry *out);
jobject make_java_DiscoverEntry(JNIEnv *env, const DiscoverEntry *in);
int make_DiscoverUnit(JNIEnv *env, jobject obj, DiscoverUnit *out);
jobject make_java_DiscoverUnit(JNIEnv *env, const DiscoverUnit *in);
/* These declarations sit inside extern "C", so the names have C linkage and can't be overloaded.
   That is why each converter carries its record type in its name instead of one make overloaded on
   the pointer type. */
int make_QVUserInfo(JNIEnv *env, jobject obj, QVUserInfo *out);
jobject make_java_QVUserInfo(JNIEnv *env, const QVUserInfo *in);
int make_QVUserRegist(JNIEnv *env, jobject obj, QVUserRegist *out);
jobject make_java_QVUserRegist(JNIEnv *env, const QVUserRegist *in);
int make_GUIInitialize(JNIEnv *env, jobject obj, GUIInitialize *out);
jobject make_java_GUIInitialize(JNIEnv *env, const GUIInitialize *in);
int make_QVLabel(JNIEnv *env, jobject obj, QVLabel *out);
jobject make_java_QVLabel(JNIEnv *env, const QVLabel *in);
/* QVTime gets its converters here, apart from DateTime and QVApiTime in CopiesConverters.h. The C
   types differ, so each time record has to go through the converter of its own type. */
int make_QVTime(JNIEnv *env, jobject obj, QVTime *out);
jobject make_java_QVTime(JNIEnv *env, const QVTime *in);

/* System, tuning and cache settings. */
int make_BootOption(JNIEnv *env, jobject obj, BootOption *out);
/* The system settings group lists its records in the same order as the matching heading in
   kDeclared. A record added to this block also needs its entry there, or declaredRecords does not
   return it. */
jobject make_java_BootOption(JNIEnv *env, const BootOption *in);
int make_OnlineSystemParam(JNIEnv *env, jobject obj, OnlineSystemParam *out);
jobject make_java_OnlineSystemParam(JNIEnv *env, const OnlineSystemParam *in);
int make_SystemParamCtl(JNIEnv *env, jobject obj, SystemParamCtl *out);
jobject make_java_SystemParamCtl(JNIEnv *env, const SystemParamCtl *in);
int make_PrefetchInformation(JNIEnv *env, jobject obj, PrefetchInformation *out);
jobject make_java_PrefetchInformation(JNIEnv *env, const PrefetchInformation *in);
int make_OnlineVerify(JNIEnv *env, jobject obj, OnlineVerify *out);
jobject make_java_OnlineVerify(JNIEnv *env, const OnlineVerify *in);
int make_OnlineTuningParam(JNIEnv *env, jobject obj, OnlineTuningParam *out);
jobject make_java_OnlineTuningParam(JNIEnv *env, const OnlineTuningParam *in);
int make_MultiStreamInfo(JNIEnv *env, jobject obj, MultiStreamInfo *out);
jobject make_java_MultiStreamInfo(JNIEnv *env, const MultiStreamInfo *in);
int make_LUTuning(JNIEnv *env, jobject obj, LUTuning *out);
jobject make_java_LUTuning(JNIEnv *env, const LUTuning *in);
int make_TuningParam(JNIEnv *env, jobject obj, TuningParam *out);
jobject make_java_TuningParam(JNIEnv *env, const TuningParam *in);
int make_PrefetchTuning(JNIEnv *env, jobject obj, PrefetchTuning *out);
jobject make_java_PrefetchTuning(JNIEnv *env, const PrefetchTuning *in);
int make_PrefetchTuningLURange(JNIEnv *env, jobject obj, PrefetchTuningLURange *out);
jobject make_java_PrefetchTuningLURange(JNIEnv *env, const PrefetchTuningLURange *in);
int make_PrefetchLUInfo(JNIEnv *env, jobject obj, PrefetchLUInfo *out);
jobject make_java_PrefetchLUInfo(JNIEnv *env, const PrefetchLUInfo *in);
int make_CachePartition(JNIEnv *env, jobject obj, CachePartition *out);
jobject make_java_CachePartition(JNIEnv *env, const CachePartition *in);
int make_CachePartitionDetail(JNIEnv *env, jobject obj, CachePartitionDetail *out);
jobject make_java_CachePartitionDetail(JNIEnv *env, const CachePartitionDetail *in);
int make_LuCachePartition(JNIEnv *env, jobject obj, LuCachePartition *out);
jobject make_java_LuCachePartition(JNIEnv *env, const LuCachePartition *in);
int make_UnitIdentifier(JNIEnv *env, jobject obj, UnitIdentifier *out);
jobject make_java_UnitIdentifier(JNIEnv *env, const UnitIdentifier *in);
int make_ControllerInfo(JNIEnv *env, jobject obj, ControllerInfo *out);
jobject make_java_ControllerInfo(JNIEnv *env, const ControllerInfo *in);
/* ModeSelSns_Page0A keeps its underscore in both converter names, and kDeclared names the record
   the same way. */
int make_ModeSelSns_Page0A(JNIEnv *env, jobject obj, ModeSelSns_Page0A *out);
jobject make_java_ModeSelSns_Page0A(JNIEnv *env, const ModeSelSns_Page0A *in);

/* LAN, maintenance LAN, ports, transfer control and time. */
int make_LANInformation(JNIEnv *env, jobject obj, LANInformation *out);
/* The order of this LAN group matches kDeclared entry for entry, through TimeZoneList.
   ConstiteLanInfo closes the group in both places, and in kDeclared it sits on a line of its own. */
jobject make_java_LANInformation(JNIEnv *env, const LANInformation *in);
int make_LanDetail(JNIEnv *env, jobject obj, LanDetail *out);
jobject make_java_LanDetail(JNIEnv *env, const LanDetail *in);
int make_LANInformationEx(JNIEnv *env, jobject obj, LANInformationEx *out);
jobject make_java_LANInformationEx(JNIEnv *env, const LANInformationEx *in);
int make_QVUserLANDetail(JNIEnv *env, jobject obj, QVUserLANDetail *out);
jobject make_java_QVUserLANDetail(JNIEnv *env, const QVUserLANDetail *in);
int make_QVUserLANInformation(JNIEnv *env, jobject obj, QVUserLANInformation *out);
jobject make_java_QVUserLANInformation(JNIEnv *env, const QVUserLANInformation *in);
int make_SyncPort(JNIEnv *env, jobject obj, SyncPort *out);
jobject make_java_SyncPort(JNIEnv *env, const SyncPort *in);
int make_SyncControl(JNIEnv *env, jobject obj, SyncControl *out);
jobject make_java_SyncControl(JNIEnv *env, const SyncControl *in);
int make_LANPortNumberCtl(JNIEnv *env, jobject obj, LANPortNumberCtl *out);
jobject make_java_LANPortNumberCtl(JNIEnv *env, const LANPortNumberCtl *in);
int make_LANPortNumber(JNIEnv *env, jobject obj, LANPortNumber *out);
jobject make_java_LANPortNumber(JNIEnv *env, const LANPortNumber *in);
int make_MainteLanInfoDetail(JNIEnv *env, jobject obj, MainteLanInfoDetail *out);
jobject make_java_MainteLanInfoDetail(JNIEnv *env, const MainteLanInfoDetail *in);
int make_MainteIPAddress(JNIEnv *env, jobject obj, MainteIPAddress *out);
jobject make_java_MainteIPAddress(JNIEnv *env, const MainteIPAddress *in);
int make_MainteLanInfo(JNIEnv *env, jobject obj, MainteLanInfo *out);
jobject make_java_MainteLanInfo(JNIEnv *env, const MainteLanInfo *in);
int make_MainteHostAddress(JNIEnv *env, jobject obj, MainteHostAddress *out);
jobject make_java_MainteHostAddress(JNIEnv *env, const MainteHostAddress *in);
int make_MainteLanAvailableList(JNIEnv *env, jobject obj, MainteLanAvailableList *out);
jobject make_java_MainteLanAvailableList(JNIEnv *env, const MainteLanAvailableList *in);
/* TimeZoneInfo, TimeInfo and TimeZoneList belong to the LAN group, not to the registry group with
   QVTime. Their converters are found here. */
int make_TimeZoneInfo(JNIEnv *env, jobject obj, TimeZoneInfo *out);
jobject make_java_TimeZoneInfo(JNIEnv *env, const TimeZoneInfo *in);
int make_NTPServer(JNIEnv *env, jobject obj, NTPServer *out);
jobject make_java_NTPServer(JNIEnv *env, const NTPServer *in);
int make_TimeInfo(JNIEnv *env, jobject obj, TimeInfo *out);
jobject make_java_TimeInfo(JNIEnv *env, const TimeInfo *in);
int make_TimeZoneList(JNIEnv *env, jobject obj, TimeZoneList *out);
jobject make_java_TimeZoneList(JNIEnv *env, const TimeZoneList *in);
int make_ConstiteLanInfo(JNIEnv *env, jobject obj, ConstiteLanInfo *out);
jobject make_java_ConstiteLanInfo(JNIEnv *env, const ConstiteLanInfo *in);

/* Accounts, roles, rights, account options and the audit log. */
int make_QVAuditLogSyslogServer(JNIEnv *env, jobject obj, QVAuditLogSyslogServer *out);
/* The audit-log records come first in this group, ahead of the login, logout and account records.
   kDeclared keeps exactly this order under its accounts heading. */
jobject make_java_QVAuditLogSyslogServer(JNIEnv *env, const QVAuditLogSyslogServer *in);
int make_QVAuditLogSyslogServerInfo(JNIEnv *env, jobject obj, QVAuditLogSyslogServerInfo *out);
jobject make_java_QVAuditLogSyslogServerInfo(JNIEnv *env, const QVAuditLogSyslogServerInfo *in);
int make_QVAuditLogInternalLog(JNIEnv *env, jobject obj, QVAuditLogInternalLog *out);
jobject make_java_QVAuditLogInternalLog(JNIEnv *env, const QVAuditLogInternalLog *in);
int make_QVAuditLogInformation(JNIEnv *env, jobject obj, QVAuditLogInformation *out);
jobject make_java_QVAuditLogInformation(JNIEnv *env, const QVAuditLogInformation *in);
int make_QVAuditLogInit(JNIEnv *env, jobject obj, QVAuditLogInit *out);
jobject make_java_QVAuditLogInit(JNIEnv *env, const QVAuditLogInit *in);
int make_QVAccountLogin(JNIEnv *env, jobject obj, QVAccountLogin *out);
jobject make_java_QVAccountLogin(JNIEnv *env, const QVAccountLogin *in);
int make_QVAccountLogout(JNIEnv *env, jobject obj, QVAccountLogout *out);
jobject make_java_QVAccountLogout(JNIEnv *env, const QVAccountLogout *in);
int make_ForcedLogoutInfo(JNIEnv *env, jobject obj, ForcedLogoutInfo *out);
jobject make_java_ForcedLogoutInfo(JNIEnv *env, const ForcedLogoutInfo *in);
int make_QVAccountDelete(JNIEnv *env, jobject obj, QVAccountDelete *out);
jobject make_java_QVAccountDelete(JNIEnv *env, const QVAccountDelete *in);
int make_OwnUserPassword(JNIEnv *env, jobject obj, OwnUserPassword *out);
jobject make_java_OwnUserPassword(JNIEnv *env, const OwnUserPassword *in);
int make_QVAccountBaseInfo(JNIEnv *env, jobject obj, QVAccountBaseInfo *out);
jobject make_java_QVAccountBaseInfo(JNIEnv *env, const QVAccountBaseInfo *in);
int make_QVAccountInfo(JNIEnv *env, jobject obj, QVAccountInfo *out);
jobject make_java_QVAccountInfo(JNIEnv *env, const QVAccountInfo *in);
int make_QVAccountInfoList(JNIEnv *env, jobject obj, QVAccountInfoList *out);
jobject make_java_QVAccountInfoList(JNIEnv *env, const QVAccountInfoList *in);
int make_QVAccountRole(JNIEnv *env, jobject obj, QVAccountRole *out);
jobject make_java_QVAccountRole(JNIEnv *env, const QVAccountRole *in);
int make_QVAccountRoleInformation(JNIEnv *env, jobject obj, QVAccountRoleInformation *out);
jobject make_java_QVAccountRoleInformation(JNIEnv *env, const QVAccountRoleInformation *in);
int make_OwnUserPermission(JNIEnv *env, jobject obj, OwnUserPermission *out);
jobject make_java_OwnUserPermission(JNIEnv *env, const OwnUserPermission *in);
/* AccountOptionInfo, AccountAdditionalInfo and AccountOption are three distinct C types, each with
   its own pair of converters. Converting one of them through these declarations does not fill the
   others. */
int make_AccountOptionInfo(JNIEnv *env, jobject obj, AccountOptionInfo *out);
jobject make_java_AccountOptionInfo(JNIEnv *env, const AccountOptionInfo *in);
int make_AccountAdditionalInfo(JNIEnv *env, jobject obj, AccountAdditionalInfo *out);
jobject make_java_AccountAdditionalInfo(JNIEnv *env, const AccountAdditionalInfo *in);
int make_AccountOption(JNIEnv *env, jobject obj, AccountOption *out);
jobject make_java_AccountOption(JNIEnv *env, const AccountOption *in);
int make_QVAccountUserInformation(JNIEnv *env, jobject obj, QVAccountUserInformation *out);
jobject make_java_QVAccountUserInformation(JNIEnv *env, const QVAccountUserInformation *in);

/* Alerts: e-mail, external program, SNMP texts, alert-check account. */
int make_EmailInfo(JNIEnv *env, jobject obj, EmailInfo *out);
/* In kDeclared, ExProgramDirect follows ExProgramInfo. Here it is declared last in the alerts
   group, after AlertCheckUser. */
jobject make_java_EmailInfo(JNIEnv *env, const EmailInfo *in);
int make_ExProgramInfo(JNIEnv *env, jobject obj, ExProgramInfo *out);
jobject make_java_ExProgramInfo(JNIEnv *env, const ExProgramInfo *in);
int make_SnmpConfigInformation(JNIEnv *env, jobject obj, SnmpConfigInformation *out);
jobject make_java_SnmpConfigInformation(JNIEnv *env, const SnmpConfigInformation *in);
int make_AlertCheckUser(JNIEnv *env, jobject obj, AlertCheckUser *out);
jobject make_java_AlertCheckUser(JNIEnv *env, const AlertCheckUser *in);
/* Only the Java-to-C direction is declared for ExProgramDirect. No make_java_ExProgramDirect
   appears in this header, so a native that includes it cannot build the Java object from the C
   record through it. */
int make_ExProgramDirect(JNIEnv *env, jobject obj, ExProgramDirect *out);
}

#endif /* BRELMOXJ_RECORDS_CONVERTERS_H */
