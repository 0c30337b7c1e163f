/* The exported converters of the setup wizard, its target-ID tables, the current
 * wizard settings and the LU wizard text, both directions of each. */
#ifndef BRELMOXJ_RECORDS_WIZARD_CONVERTERS_H
#define BRELMOXJ_RECORDS_WIZARD_CONVERTERS_H

#include <brelmox/volumes.h>
#include <brelmox/wizard.h>

#include <jni.h>

extern "C" {
/* WZTargetId, WZTargetConfig and WZTargetLunList here are the global names from the brelmox
   headers, not the brelmoxj::wizard structs of Wizard.h, so callers pass the core's own records.
   The other pairs follow the same pattern: make_X fills *out from obj and returns an int, and
   make_java_X builds a Java object from *in. */
int make_WZTargetId(JNIEnv *env, jobject obj, WZTargetId *out);
jobject make_java_WZTargetId(JNIEnv *env, const WZTargetId *in);
int make_WZTargetConfig(JNIEnv *env, jobject obj, WZTargetConfig *out);
jobject make_java_WZTargetConfig(JNIEnv *env, const WZTargetConfig *in);
int make_WZTargetLunList(JNIEnv *env, jobject obj, WZTargetLunList *out);
jobject make_java_WZTargetLunList(JNIEnv *env, const WZTargetLunList *in);
/* WZDualConfig carries id_taking_over between port_d_ctl and port_cnnct_mode1, so its Java class
   must keep that field too. */
int make_WZDualConfig(JNIEnv *env, jobject obj, WZDualConfig *out);
jobject make_java_WZDualConfig(JNIEnv *env, const WZDualConfig *in);
int make_WZDriveCapacity(JNIEnv *env, jobject obj, WZDriveCapacity *out);
jobject make_java_WZDriveCapacity(JNIEnv *env, const WZDriveCapacity *in);
int make_WZOption(JNIEnv *env, jobject obj, WZOption *out);
jobject make_java_WZOption(JNIEnv *env, const WZOption *in);
int make_WZEnhancedOption(JNIEnv *env, jobject obj, WZEnhancedOption *out);
jobject make_java_WZEnhancedOption(JNIEnv *env, const WZEnhancedOption *in);
int make_WZPortOption(JNIEnv *env, jobject obj, WZPortOption *out);
jobject make_java_WZPortOption(JNIEnv *env, const WZPortOption *in);
int make_WZModeParam(JNIEnv *env, jobject obj, WZModeParam *out);
jobject make_java_WZModeParam(JNIEnv *env, const WZModeParam *in);
int make_WZInquiry(JNIEnv *env, jobject obj, WZInquiry *out);
jobject make_java_WZInquiry(JNIEnv *env, const WZInquiry *in);
int make_WZPortType(JNIEnv *env, jobject obj, WZPortType *out);
jobject make_java_WZPortType(JNIEnv *env, const WZPortType *in);
int make_WZRomResponse(JNIEnv *env, jobject obj, WZRomResponse *out);
jobject make_java_WZRomResponse(JNIEnv *env, const WZRomResponse *in);
int make_WZControllerOption(JNIEnv *env, jobject obj, WZControllerOption *out);
jobject make_java_WZControllerOption(JNIEnv *env, const WZControllerOption *in);
int make_WZLanConfig(JNIEnv *env, jobject obj, WZLanConfig *out);
jobject make_java_WZLanConfig(JNIEnv *env, const WZLanConfig *in);
/* WZSyncControl holds a list of WZSyncPort records, and each of those has a board_type and a rate. */
int make_WZSyncControl(JNIEnv *env, jobject obj, WZSyncControl *out);
jobject make_java_WZSyncControl(JNIEnv *env, const WZSyncControl *in);
int make_WZSyncPort(JNIEnv *env, jobject obj, WZSyncPort *out);
jobject make_java_WZSyncPort(JNIEnv *env, const WZSyncPort *in);
/* WizardParam is the outermost wizard record. It nests WZDualConfig, WZDriveCapacity, WZOption,
   two WZEnhancedOption records, WZModeParam and WZInquiry, and it holds lists of target IDs, port
   types, ROM responses, controller options, LAN configurations and sync controls. That covers
   every record type of the pairs above it except WZSyncPort, WZTargetConfig and WZTargetLunList,
   which it reaches only through those lists. */
int make_WizardParam(JNIEnv *env, jobject obj, WizardParam *out);
jobject make_java_WizardParam(JNIEnv *env, const WizardParam *in);
/* NowWZParameter nests one NowWZPortOptions and one NowWZCtrlId next to fd_backup, so its Java
   object carries both. */
int make_NowWZParameter(JNIEnv *env, jobject obj, NowWZParameter *out);
jobject make_java_NowWZParameter(JNIEnv *env, const NowWZParameter *in);
int make_NowWZPortOptions(JNIEnv *env, jobject obj, NowWZPortOptions *out);
jobject make_java_NowWZPortOptions(JNIEnv *env, const NowWZPortOptions *in);
int make_NowWZCtrlId(JNIEnv *env, jobject obj, NowWZCtrlId *out);
jobject make_java_NowWZCtrlId(JNIEnv *env, const NowWZCtrlId *in);
/* LuWZSetContents has a single text field, setcontens, which Wizard.h declares to be cut at 32,767
   bytes. */
int make_LuWZSetContents(JNIEnv *env, jobject obj, LuWZSetContents *out);
jobject make_java_LuWZSetContents(JNIEnv *env, const LuWZSetContents *in);
}

#endif /* BRELMOXJ_RECORDS_WIZARD_CONVERTERS_H */
