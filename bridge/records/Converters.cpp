// The exported record converters, one line each (only the directions natives use).
#include "bridge/kit/Access.h"
#include "bridge/kit/Engine.h"
#include "bridge/kit/Helpers.h"
#include "bridge/records/Accounts.h"
#include "bridge/records/Alerts.h"
#include "bridge/records/Converters.h"
#include "bridge/records/Network.h"
#include "bridge/records/Registry.h"
#include "bridge/records/Session.h"
#include "bridge/records/Settings.h"

// Exported converters between Java objects and C records. Each macro line defines one function: a
// FROM_JAVA make_X reads a Java object's fields into the C record, and a TO_JAVA make_java_X
// builds a Java object from it. Both follow that record's field declaration from the records
// headers, so changing a declaration changes both directions at once. Most records get both
// directions. EmailInfo and ExProgramDirect get only the Java-to-C one here. ConstiteLanInfo's
// C-to-Java converter is macro-built, but its Java-to-C converter is written out by hand so it can
// add one more check after the declared fields are read.
BRELMOXJ_FROM_JAVA(make_QVSessionInfo, QVSessionInfo)
BRELMOXJ_TO_JAVA(make_java_QVSessionInfo, QVSessionInfo)

// Registry, discovery, array users, home files and time.
BRELMOXJ_FROM_JAVA(make_UnitParam, UnitParam)
BRELMOXJ_TO_JAVA(make_java_QVUnitParam, UnitParam)
BRELMOXJ_FROM_JAVA(make_DiscoverEntry, DiscoverEntry)
BRELMOXJ_TO_JAVA(make_java_DiscoverEntry, DiscoverEntry)
BRELMOXJ_FROM_JAVA(make_DiscoverUnit, DiscoverUnit)
BRELMOXJ_TO_JAVA(make_java_DiscoverUnit, DiscoverUnit)
BRELMOXJ_FROM_JAVA(make_QVUserInfo, QVUserInfo)
BRELMOXJ_TO_JAVA(make_java_QVUserInfo, QVUserInfo)
BRELMOXJ_FROM_JAVA(make_QVUserRegist, QVUserRegist)
BRELMOXJ_TO_JAVA(make_java_QVUserRegist, QVUserRegist)
BRELMOXJ_FROM_JAVA(make_GUIInitialize, GUIInitialize)
BRELMOXJ_TO_JAVA(make_java_GUIInitialize, GUIInitialize)
BRELMOXJ_FROM_JAVA(make_QVLabel, QVLabel)
BRELMOXJ_TO_JAVA(make_java_QVLabel, QVLabel)
BRELMOXJ_FROM_JAVA(make_QVTime, QVTime)
BRELMOXJ_TO_JAVA(make_java_QVTime, QVTime)

// System, tuning and cache settings.
BRELMOXJ_FROM_JAVA(make_BootOption, BootOption)
BRELMOXJ_TO_JAVA(make_java_BootOption, BootOption)
BRELMOXJ_FROM_JAVA(make_OnlineSystemParam, OnlineSystemParam)
BRELMOXJ_TO_JAVA(make_java_OnlineSystemParam, OnlineSystemParam)
BRELMOXJ_FROM_JAVA(make_SystemParamCtl, SystemParamCtl)
BRELMOXJ_TO_JAVA(make_java_SystemParamCtl, SystemParamCtl)
BRELMOXJ_FROM_JAVA(make_PrefetchInformation, PrefetchInformation)
BRELMOXJ_TO_JAVA(make_java_PrefetchInformation, PrefetchInformation)
BRELMOXJ_FROM_JAVA(make_OnlineVerify, OnlineVerify)
BRELMOXJ_TO_JAVA(make_java_OnlineVerify, OnlineVerify)
BRELMOXJ_FROM_JAVA(make_OnlineTuningParam, OnlineTuningParam)
BRELMOXJ_TO_JAVA(make_java_OnlineTuningParam, OnlineTuningParam)
BRELMOXJ_FROM_JAVA(make_MultiStreamInfo, MultiStreamInfo)
BRELMOXJ_TO_JAVA(make_java_MultiStreamInfo, MultiStreamInfo)
BRELMOXJ_FROM_JAVA(make_LUTuning, LUTuning)
BRELMOXJ_TO_JAVA(make_java_LUTuning, LUTuning)
BRELMOXJ_FROM_JAVA(make_TuningParam, TuningParam)
BRELMOXJ_TO_JAVA(make_java_TuningParam, TuningParam)
BRELMOXJ_FROM_JAVA(make_PrefetchTuning, PrefetchTuning)
BRELMOXJ_TO_JAVA(make_java_PrefetchTuning, PrefetchTuning)
BRELMOXJ_FROM_JAVA(make_PrefetchTuningLURange, PrefetchTuningLURange)
BRELMOXJ_TO_JAVA(make_java_PrefetchTuningLURange, PrefetchTuningLURange)
BRELMOXJ_FROM_JAVA(make_PrefetchLUInfo, PrefetchLUInfo)
BRELMOXJ_TO_JAVA(make_java_PrefetchLUInfo, PrefetchLUInfo)
BRELMOXJ_FROM_JAVA(make_CachePartition, CachePartition)
BRELMOXJ_TO_JAVA(make_java_CachePartition, CachePartition)
BRELMOXJ_FROM_JAVA(make_CachePartitionDetail, CachePartitionDetail)
BRELMOXJ_TO_JAVA(make_java_CachePartitionDetail, CachePartitionDetail)
BRELMOXJ_FROM_JAVA(make_LuCachePartition, LuCachePartition)
BRELMOXJ_TO_JAVA(make_java_LuCachePartition, LuCachePartition)
BRELMOXJ_FROM_JAVA(make_UnitIdentifier, UnitIdentifier)
BRELMOXJ_TO_JAVA(make_java_UnitIdentifier, UnitIdentifier)
BRELMOXJ_FROM_JAVA(make_ControllerInfo, ControllerInfo)
BRELMOXJ_TO_JAVA(make_java_ControllerInfo, ControllerInfo)
BRELMOXJ_FROM_JAVA(make_ModeSelSns_Page0A, ModeSelSns_Page0A)
BRELMOXJ_TO_JAVA(make_java_ModeSelSns_Page0A, ModeSelSns_Page0A)

// LAN, maintenance LAN, ports, transfer control and time.
BRELMOXJ_FROM_JAVA(make_LANInformation, LANInformation)
BRELMOXJ_TO_JAVA(make_java_LANInformation, LANInformation)
BRELMOXJ_FROM_JAVA(make_LanDetail, LanDetail)
BRELMOXJ_TO_JAVA(make_java_LanDetail, LanDetail)
BRELMOXJ_FROM_JAVA(make_LANInformationEx, LANInformationEx)
BRELMOXJ_TO_JAVA(make_java_LANInformationEx, LANInformationEx)
BRELMOXJ_FROM_JAVA(make_QVUserLANDetail, QVUserLANDetail)
BRELMOXJ_TO_JAVA(make_java_QVUserLANDetail, QVUserLANDetail)
BRELMOXJ_FROM_JAVA(make_QVUserLANInformation, QVUserLANInformation)
BRELMOXJ_TO_JAVA(make_java_QVUserLANInformation, QVUserLANInformation)
BRELMOXJ_FROM_JAVA(make_SyncPort, SyncPort)
BRELMOXJ_TO_JAVA(make_java_SyncPort, SyncPort)
BRELMOXJ_FROM_JAVA(make_SyncControl, SyncControl)
BRELMOXJ_TO_JAVA(make_java_SyncControl, SyncControl)
BRELMOXJ_FROM_JAVA(make_LANPortNumberCtl, LANPortNumberCtl)
BRELMOXJ_TO_JAVA(make_java_LANPortNumberCtl, LANPortNumberCtl)
BRELMOXJ_FROM_JAVA(make_LANPortNumber, LANPortNumber)
BRELMOXJ_TO_JAVA(make_java_LANPortNumber, LANPortNumber)
BRELMOXJ_FROM_JAVA(make_MainteLanInfoDetail, MainteLanInfoDetail)
BRELMOXJ_TO_JAVA(make_java_MainteLanInfoDetail, MainteLanInfoDetail)
BRELMOXJ_FROM_JAVA(make_MainteIPAddress, MainteIPAddress)
BRELMOXJ_TO_JAVA(make_java_MainteIPAddress, MainteIPAddress)
BRELMOXJ_FROM_JAVA(make_MainteLanInfo, MainteLanInfo)
BRELMOXJ_TO_JAVA(make_java_MainteLanInfo, MainteLanInfo)
BRELMOXJ_FROM_JAVA(make_MainteHostAddress, MainteHostAddress)
BRELMOXJ_TO_JAVA(make_java_MainteHostAddress, MainteHostAddress)
BRELMOXJ_FROM_JAVA(make_MainteLanAvailableList, MainteLanAvailableList)
BRELMOXJ_TO_JAVA(make_java_MainteLanAvailableList, MainteLanAvailableList)
BRELMOXJ_FROM_JAVA(make_TimeZoneInfo, TimeZoneInfo)
BRELMOXJ_TO_JAVA(make_java_TimeZoneInfo, TimeZoneInfo)
BRELMOXJ_FROM_JAVA(make_NTPServer, NTPServer)
BRELMOXJ_TO_JAVA(make_java_NTPServer, NTPServer)
BRELMOXJ_FROM_JAVA(make_TimeInfo, TimeInfo)
BRELMOXJ_TO_JAVA(make_java_TimeInfo, TimeInfo)
BRELMOXJ_FROM_JAVA(make_TimeZoneList, TimeZoneList)
BRELMOXJ_TO_JAVA(make_java_TimeZoneList, TimeZoneList)
BRELMOXJ_TO_JAVA(make_java_ConstiteLanInfo, ConstiteLanInfo)
// The list's path: a filename over 255 bytes is 2817 (cut, it would export to or import
// from another file), after set_mode and logout_instruction are read.
extern "C" __attribute__((visibility("default"))) int make_ConstiteLanInfo(JNIEnv *env, jobject obj,
                                                                         ConstiteLanInfo *out) {
    // The per-call read state handed to readRecord. It is declared here, in the caller, so it
    // lasts through the whole declared-field read.
    brelmoxj::Reading reading;
    // Reads every field in ConstiteLanInfo's declaration from obj into out, in the same way the
    // macro converters do. Any nonzero code from that read is returned unchanged. In that case the
    // filename test below is never reached, so a bad declared field is reported with readRecord's
    // own code, not 2817.
    int rc = brelmoxj::readRecord(env, brelmoxj::DeclOf<ConstiteLanInfo>::get(), obj, out, reading);
    if (rc != 0) return rc;
    // Looks up the Java field "filename" by name and String signature. The result is kept in a
    // Local rather than released by hand, so each return path below leaves no local reference
    // behind.
    brelmoxj::Local<jstring> name(env, static_cast<jstring>(jni_get_object(env, obj, "filename", "Ljava/lang/String;")));
    // clearPending runs first so that a pending exception is cleared even when a reference came
    // back. A failed lookup (missing field or wrong type) and a null filename both end as 2817, so
    // a Java object without a usable name is refused rather than converted.
    if (brelmoxj::clearPending(env) || !name) return BRELMOXJ_BAD_OBJECT;
    // GetStringUTFLength counts modified-UTF-8 bytes, not characters, and the minus one keeps room
    // for the terminator. With a 256-byte field the limit is 255: a name of 255 ASCII characters
    // passes, and 128 two-byte characters (256 bytes) give 2817. The test only accepts or refuses;
    // it writes nothing into out, which already holds readRecord's values when 2817 comes back.
    if (static_cast<std::size_t>(env->GetStringUTFLength(name.get())) > sizeof out->filename - 1) return BRELMOXJ_BAD_OBJECT;
    // Success only when every declared field was read and the name fits. out is left exactly as
    // readRecord filled it.
    return 0;
}

// Accounts, roles, rights, account options and the audit log.
BRELMOXJ_FROM_JAVA(make_QVAuditLogSyslogServer, QVAuditLogSyslogServer)
BRELMOXJ_TO_JAVA(make_java_QVAuditLogSyslogServer, QVAuditLogSyslogServer)
BRELMOXJ_FROM_JAVA(make_QVAuditLogSyslogServerInfo, QVAuditLogSyslogServerInfo)
BRELMOXJ_TO_JAVA(make_java_QVAuditLogSyslogServerInfo, QVAuditLogSyslogServerInfo)
BRELMOXJ_FROM_JAVA(make_QVAuditLogInternalLog, QVAuditLogInternalLog)
BRELMOXJ_TO_JAVA(make_java_QVAuditLogInternalLog, QVAuditLogInternalLog)
BRELMOXJ_FROM_JAVA(make_QVAuditLogInformation, QVAuditLogInformation)
BRELMOXJ_TO_JAVA(make_java_QVAuditLogInformation, QVAuditLogInformation)
BRELMOXJ_FROM_JAVA(make_QVAuditLogInit, QVAuditLogInit)
BRELMOXJ_TO_JAVA(make_java_QVAuditLogInit, QVAuditLogInit)
BRELMOXJ_FROM_JAVA(make_QVAccountLogin, QVAccountLogin)
BRELMOXJ_TO_JAVA(make_java_QVAccountLogin, QVAccountLogin)
BRELMOXJ_FROM_JAVA(make_QVAccountLogout, QVAccountLogout)
BRELMOXJ_TO_JAVA(make_java_QVAccountLogout, QVAccountLogout)
BRELMOXJ_FROM_JAVA(make_ForcedLogoutInfo, ForcedLogoutInfo)
BRELMOXJ_TO_JAVA(make_java_ForcedLogoutInfo, ForcedLogoutInfo)
BRELMOXJ_FROM_JAVA(make_QVAccountDelete, QVAccountDelete)
BRELMOXJ_TO_JAVA(make_java_QVAccountDelete, QVAccountDelete)
BRELMOXJ_FROM_JAVA(make_OwnUserPassword, OwnUserPassword)
BRELMOXJ_TO_JAVA(make_java_OwnUserPassword, OwnUserPassword)
BRELMOXJ_FROM_JAVA(make_QVAccountBaseInfo, QVAccountBaseInfo)
BRELMOXJ_TO_JAVA(make_java_QVAccountBaseInfo, QVAccountBaseInfo)
BRELMOXJ_FROM_JAVA(make_QVAccountInfo, QVAccountInfo)
BRELMOXJ_TO_JAVA(make_java_QVAccountInfo, QVAccountInfo)
BRELMOXJ_FROM_JAVA(make_QVAccountInfoList, QVAccountInfoList)
BRELMOXJ_TO_JAVA(make_java_QVAccountInfoList, QVAccountInfoList)
BRELMOXJ_FROM_JAVA(make_QVAccountRole, QVAccountRole)
BRELMOXJ_TO_JAVA(make_java_QVAccountRole, QVAccountRole)
BRELMOXJ_FROM_JAVA(make_QVAccountRoleInformation, QVAccountRoleInformation)
BRELMOXJ_TO_JAVA(make_java_QVAccountRoleInformation, QVAccountRoleInformation)
BRELMOXJ_FROM_JAVA(make_OwnUserPermission, OwnUserPermission)
BRELMOXJ_TO_JAVA(make_java_OwnUserPermission, OwnUserPermission)
BRELMOXJ_FROM_JAVA(make_AccountOptionInfo, AccountOptionInfo)
BRELMOXJ_TO_JAVA(make_java_AccountOptionInfo, AccountOptionInfo)
BRELMOXJ_FROM_JAVA(make_AccountAdditionalInfo, AccountAdditionalInfo)
BRELMOXJ_TO_JAVA(make_java_AccountAdditionalInfo, AccountAdditionalInfo)
BRELMOXJ_FROM_JAVA(make_AccountOption, AccountOption)
BRELMOXJ_TO_JAVA(make_java_AccountOption, AccountOption)
BRELMOXJ_FROM_JAVA(make_QVAccountUserInformation, QVAccountUserInformation)
BRELMOXJ_TO_JAVA(make_java_QVAccountUserInformation, QVAccountUserInformation)

// Alerts (make_java_EmailInfo is hand-written with the alert natives).
BRELMOXJ_FROM_JAVA(make_EmailInfo, EmailInfo)
BRELMOXJ_FROM_JAVA(make_ExProgramInfo, ExProgramInfo)
BRELMOXJ_TO_JAVA(make_java_ExProgramInfo, ExProgramInfo)
BRELMOXJ_FROM_JAVA(make_SnmpConfigInformation, SnmpConfigInformation)
BRELMOXJ_TO_JAVA(make_java_SnmpConfigInformation, SnmpConfigInformation)
BRELMOXJ_FROM_JAVA(make_AlertCheckUser, AlertCheckUser)
BRELMOXJ_TO_JAVA(make_java_AlertCheckUser, AlertCheckUser)
BRELMOXJ_FROM_JAVA(make_ExProgramDirect, ExProgramDirect)
