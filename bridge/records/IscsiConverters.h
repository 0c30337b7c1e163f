/* The exported converters of the records of iSCSI ports, iSNS, ping, targets, initiators and CHAP users. */
#ifndef BRELMOXJ_RECORDS_ISCSI_CONVERTERS_H
#define BRELMOXJ_RECORDS_ISCSI_CONVERTERS_H

#include <brelmox/host.h>

#include <jni.h>

extern "C" {
/* The records nest in levels: an Information or InformationAll record holds a ctl array of
   CTLInfo, each CTLInfo holds a port array, and the per-port records sit at the bottom. Each level
   has its own pair, so a lone port or controller record can be converted without its parents. */
int make_QViSCSIPortPortInfo(JNIEnv *env, jobject obj, QViSCSIPortPortInfo *out);
jobject make_java_QViSCSIPortPortInfo(JNIEnv *env, const QViSCSIPortPortInfo *in);
/* Iscsi.h declares all these records NotExamined. Performance.h describes that mode for its own
   records as leaving a null or unreadable element's C slot as it was, rather than stopping the
   read. */
int make_QViSCSIPortCTLInfo(JNIEnv *env, jobject obj, QViSCSIPortCTLInfo *out);
jobject make_java_QViSCSIPortCTLInfo(JNIEnv *env, const QViSCSIPortCTLInfo *in);
int make_QViSCSIPortInformation(JNIEnv *env, jobject obj, QViSCSIPortInformation *out);
jobject make_java_QViSCSIPortInformation(JNIEnv *env, const QViSCSIPortInformation *in);
/* The iSNS chain repeats the same ctl-to-port layout. Its leaf holds a use flag, an address text
   and a port number. */
int make_QViSNSPortInfo(JNIEnv *env, jobject obj, QViSNSPortInfo *out);
jobject make_java_QViSNSPortInfo(JNIEnv *env, const QViSNSPortInfo *in);
int make_QViSNSCTLInfo(JNIEnv *env, jobject obj, QViSNSCTLInfo *out);
jobject make_java_QViSNSCTLInfo(JNIEnv *env, const QViSNSCTLInfo *in);
int make_QViSNSInformation(JNIEnv *env, jobject obj, QViSNSInformation *out);
jobject make_java_QViSNSInformation(JNIEnv *env, const QViSNSInformation *in);
/* Ping follows the same layout. Its port leaf carries a request flag together with status,
   execute, success and schedule counters. */
int make_QViSCSIPingPort(JNIEnv *env, jobject obj, QViSCSIPingPort *out);
jobject make_java_QViSCSIPingPort(JNIEnv *env, const QViSCSIPingPort *in);
int make_QViSCSIPingCTL(JNIEnv *env, jobject obj, QViSCSIPingCTL *out);
jobject make_java_QViSCSIPingCTL(JNIEnv *env, const QViSCSIPingCTL *in);
int make_QViSCSIPing(JNIEnv *env, jobject obj, QViSCSIPing *out);
jobject make_java_QViSCSIPing(JNIEnv *env, const QViSCSIPing *in);
/* Target records add a level below the port: QViSCSITargetPortInfo carries target_max_count and
   target_count next to its target array, and each target keeps its user name and secret as text. */
int make_QViSCSITargetInfo(JNIEnv *env, jobject obj, QViSCSITargetInfo *out);
jobject make_java_QViSCSITargetInfo(JNIEnv *env, const QViSCSITargetInfo *in);
int make_QViSCSITargetPortInfo(JNIEnv *env, jobject obj, QViSCSITargetPortInfo *out);
jobject make_java_QViSCSITargetPortInfo(JNIEnv *env, const QViSCSITargetPortInfo *in);
int make_QViSCSITargetCTLInfo(JNIEnv *env, jobject obj, QViSCSITargetCTLInfo *out);
jobject make_java_QViSCSITargetCTLInfo(JNIEnv *env, const QViSCSITargetCTLInfo *in);
int make_QViSCSITargetInformationAll(JNIEnv *env, jobject obj, QViSCSITargetInformationAll *out);
jobject make_java_QViSCSITargetInformationAll(JNIEnv *env, const QViSCSITargetInformationAll *in);
/* DeleteiSCSITarget holds only an int array, delete_target, with no nesting. */
int make_DeleteiSCSITarget(JNIEnv *env, jobject obj, DeleteiSCSITarget *out);
jobject make_java_DeleteiSCSITarget(JNIEnv *env, const DeleteiSCSITarget *in);
/* Initiator and CHAP user leaves both carry target_bitmap as a raw Block next to their text
   fields. */
int make_QViSCSIInitiatorInfo(JNIEnv *env, jobject obj, QViSCSIInitiatorInfo *out);
jobject make_java_QViSCSIInitiatorInfo(JNIEnv *env, const QViSCSIInitiatorInfo *in);
int make_QViSCSIInitiatorPortInfo(JNIEnv *env, jobject obj, QViSCSIInitiatorPortInfo *out);
jobject make_java_QViSCSIInitiatorPortInfo(JNIEnv *env, const QViSCSIInitiatorPortInfo *in);
int make_QViSCSIInitiatorCTLInfo(JNIEnv *env, jobject obj, QViSCSIInitiatorCTLInfo *out);
jobject make_java_QViSCSIInitiatorCTLInfo(JNIEnv *env, const QViSCSIInitiatorCTLInfo *in);
int make_QViSCSIInitiatorInformationAll(JNIEnv *env, jobject obj, QViSCSIInitiatorInformationAll *out);
jobject make_java_QViSCSIInitiatorInformationAll(JNIEnv *env, const QViSCSIInitiatorInformationAll *in);
/* The login-initiator chain is a narrower view: its leaf holds just a valid flag and the iSCSI
   name, with no bitmap. */
int make_QViSCSILoginInitiatorInfo(JNIEnv *env, jobject obj, QViSCSILoginInitiatorInfo *out);
jobject make_java_QViSCSILoginInitiatorInfo(JNIEnv *env, const QViSCSILoginInitiatorInfo *in);
int make_QViSCSILoginInitiatorPortInfo(JNIEnv *env, jobject obj, QViSCSILoginInitiatorPortInfo *out);
jobject make_java_QViSCSILoginInitiatorPortInfo(JNIEnv *env, const QViSCSILoginInitiatorPortInfo *in);
int make_QViSCSILoginInitiatorCTLInfo(JNIEnv *env, jobject obj, QViSCSILoginInitiatorCTLInfo *out);
jobject make_java_QViSCSILoginInitiatorCTLInfo(JNIEnv *env, const QViSCSILoginInitiatorCTLInfo *in);
int make_QViSCSILoginInitiatorInformationAll(JNIEnv *env, jobject obj, QViSCSILoginInitiatorInformationAll *out);
jobject make_java_QViSCSILoginInitiatorInformationAll(JNIEnv *env, const QViSCSILoginInitiatorInformationAll *in);
/* CHAP users repeat the initiator pattern, with user_count and user_max_count at the port level
   and a name and secret per user. */
int make_QViSCSICHAPUserInfo(JNIEnv *env, jobject obj, QViSCSICHAPUserInfo *out);
jobject make_java_QViSCSICHAPUserInfo(JNIEnv *env, const QViSCSICHAPUserInfo *in);
int make_QViSCSICHAPUserPortInfo(JNIEnv *env, jobject obj, QViSCSICHAPUserPortInfo *out);
jobject make_java_QViSCSICHAPUserPortInfo(JNIEnv *env, const QViSCSICHAPUserPortInfo *in);
int make_QViSCSICHAPUserCTLInfo(JNIEnv *env, jobject obj, QViSCSICHAPUserCTLInfo *out);
jobject make_java_QViSCSICHAPUserCTLInfo(JNIEnv *env, const QViSCSICHAPUserCTLInfo *in);
int make_QViSCSICHAPUserInformationAll(JNIEnv *env, jobject obj, QViSCSICHAPUserInformationAll *out);
jobject make_java_QViSCSICHAPUserInformationAll(JNIEnv *env, const QViSCSICHAPUserInformationAll *in);
}

#endif /* BRELMOXJ_RECORDS_ISCSI_CONVERTERS_H */
