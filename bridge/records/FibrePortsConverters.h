/* The exported converters of the records of WWN tables, fibre-channel ports, target IDs and command devices. */
#ifndef BRELMOXJ_RECORDS_FIBRE_PORTS_CONVERTERS_H
#define BRELMOXJ_RECORDS_FIBRE_PORTS_CONVERTERS_H

#include <brelmox/fibre.h>
#include <brelmox/hostparams.h>

#include <jni.h>

extern "C" {
/* Each record gets a pair: make_X copies obj into *out and returns an int, and make_java_X returns
   a new Java object built from *in. The struct types come from the brelmox headers included above,
   so callers need not include FibrePorts.h. */
int make_WWNPermInfo(JNIEnv *env, jobject obj, WWNPermInfo *out);
jobject make_java_WWNPermInfo(JNIEnv *env, const WWNPermInfo *in);
int make_WWNPortInfo(JNIEnv *env, jobject obj, WWNPortInfo *out);
jobject make_java_WWNPortInfo(JNIEnv *env, const WWNPortInfo *in);
int make_WWNCtlInfo(JNIEnv *env, jobject obj, WWNCtlInfo *out);
jobject make_java_WWNCtlInfo(JNIEnv *env, const WWNCtlInfo *in);
/* As declared in FibrePorts.h, WWNInformation is the top of a three-level tree: ctl records hold
   port records, and those hold permission records. The pair therefore works on that whole nesting. */
int make_WWNInformation(JNIEnv *env, jobject obj, WWNInformation *out);
jobject make_java_WWNInformation(JNIEnv *env, const WWNInformation *in);
int make_WWNHostInfo(JNIEnv *env, jobject obj, WWNHostInfo *out);
jobject make_java_WWNHostInfo(JNIEnv *env, const WWNHostInfo *in);
int make_WWNHGPortInfo(JNIEnv *env, jobject obj, WWNHGPortInfo *out);
jobject make_java_WWNHGPortInfo(JNIEnv *env, const WWNHGPortInfo *in);
int make_WWNHGCtlInfo(JNIEnv *env, jobject obj, WWNHGCtlInfo *out);
jobject make_java_WWNHGCtlInfo(JNIEnv *env, const WWNHGCtlInfo *in);
/* WWNHGInformation has the same ctl, then port shape, but its leaves are wwn lists of WWNHostInfo
   records. */
int make_WWNHGInformation(JNIEnv *env, jobject obj, WWNHGInformation *out);
jobject make_java_WWNHGInformation(JNIEnv *env, const WWNHGInformation *in);
int make_FibreInformationConnector(JNIEnv *env, jobject obj, FibreInformationConnector *out);
jobject make_java_FibreInformationConnector(JNIEnv *env, const FibreInformationConnector *in);
int make_FibreInformationPort(JNIEnv *env, jobject obj, FibreInformationPort *out);
jobject make_java_FibreInformationPort(JNIEnv *env, const FibreInformationPort *in);
int make_FibreInformationSfc(JNIEnv *env, jobject obj, FibreInformationSfc *out);
jobject make_java_FibreInformationSfc(JNIEnv *env, const FibreInformationSfc *in);
int make_FibreInformationPermission(JNIEnv *env, jobject obj, FibreInformationPermission *out);
jobject make_java_FibreInformationPermission(JNIEnv *env, const FibreInformationPermission *in);
int make_FibreInformationSecurity(JNIEnv *env, jobject obj, FibreInformationSecurity *out);
jobject make_java_FibreInformationSecurity(JNIEnv *env, const FibreInformationSecurity *in);
/* FibreInformation carries the record lists port, sfc and security, and the Ints arrays topology
   and topology_ref. Its port and security entries nest their own connect and permission lists. */
int make_FibreInformation(JNIEnv *env, jobject obj, FibreInformation *out);
jobject make_java_FibreInformation(JNIEnv *env, const FibreInformation *in);
int make_TargetLunList(JNIEnv *env, jobject obj, TargetLunList *out);
jobject make_java_TargetLunList(JNIEnv *env, const TargetLunList *in);
int make_TargetConfig(JNIEnv *env, jobject obj, TargetConfig *out);
jobject make_java_TargetConfig(JNIEnv *env, const TargetConfig *in);
/* TargetId nests target_config records, and each of those holds mapping records of TargetLunList,
   whose only field, lun, is a Block. */
int make_TargetId(JNIEnv *env, jobject obj, TargetId *out);
jobject make_java_TargetId(JNIEnv *env, const TargetId *in);
int make_CmdDevInfo(JNIEnv *env, jobject obj, CmdDevInfo *out);
jobject make_java_CmdDevInfo(JNIEnv *env, const CmdDevInfo *in);
int make_CommandDevice(JNIEnv *env, jobject obj, CommandDevice *out);
jobject make_java_CommandDevice(JNIEnv *env, const CommandDevice *in);
}

#endif /* BRELMOXJ_RECORDS_FIBRE_PORTS_CONVERTERS_H */
