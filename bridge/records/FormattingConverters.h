/* The exported converters of the records of LU formatting, quick format and parity correction. */
#ifndef BRELMOXJ_RECORDS_FORMATTING_CONVERTERS_H
#define BRELMOXJ_RECORDS_FORMATTING_CONVERTERS_H

#include <brelmox/maintenance.h>
#include <brelmox/volumes.h>

#include <jni.h>

extern "C" {
/* Both directions are declared for every record here: make_X fills *out from obj and returns an
   int, and make_java_X returns a new Java object built from *in. */
int make_LuFormatStatus(JNIEnv *env, jobject obj, LuFormatStatus *out);
jobject make_java_LuFormatStatus(JNIEnv *env, const LuFormatStatus *in);
int make_LuFormatStatusList(JNIEnv *env, jobject obj, LuFormatStatusList *out);
jobject make_java_LuFormatStatusList(JNIEnv *env, const LuFormatStatusList *in);
/* FormatList carries its LUs as a single Block field, lu, as QuickFormatList does.
   ParityCorrectionList below carries them as Ints beside lu_count. */
int make_FormatList(JNIEnv *env, jobject obj, FormatList *out);
jobject make_java_FormatList(JNIEnv *env, const FormatList *in);
int make_FormatStatus(JNIEnv *env, jobject obj, FormatStatus *out);
jobject make_java_FormatStatus(JNIEnv *env, const FormatStatus *in);
/* FormatStatusList pairs its scalars mode, totalpercent and resttime with a list of FormatStatus
   records, so this pair converts each entry of that list too. */
int make_FormatStatusList(JNIEnv *env, jobject obj, FormatStatusList *out);
jobject make_java_FormatStatusList(JNIEnv *env, const FormatStatusList *in);
int make_QuickFormatOption(JNIEnv *env, jobject obj, QuickFormatOption *out);
jobject make_java_QuickFormatOption(JNIEnv *env, const QuickFormatOption *in);
int make_QuickFormatList(JNIEnv *env, jobject obj, QuickFormatList *out);
jobject make_java_QuickFormatList(JNIEnv *env, const QuickFormatList *in);
int make_QuickFormatStatus(JNIEnv *env, jobject obj, QuickFormatStatus *out);
jobject make_java_QuickFormatStatus(JNIEnv *env, const QuickFormatStatus *in);
int make_QuickFormatStatusList(JNIEnv *env, jobject obj, QuickFormatStatusList *out);
jobject make_java_QuickFormatStatusList(JNIEnv *env, const QuickFormatStatusList *in);
int make_ParityCorrectionList(JNIEnv *env, jobject obj, ParityCorrectionList *out);
jobject make_java_ParityCorrectionList(JNIEnv *env, const ParityCorrectionList *in);
int make_CorrectionLuStatus(JNIEnv *env, jobject obj, CorrectionLuStatus *out);
jobject make_java_CorrectionLuStatus(JNIEnv *env, const CorrectionLuStatus *in);
/* ParityCorrectionStatusList holds only its lu list of CorrectionLuStatus records, each with
   status, percent and waiting_number. */
int make_ParityCorrectionStatusList(JNIEnv *env, jobject obj, ParityCorrectionStatusList *out);
jobject make_java_ParityCorrectionStatusList(JNIEnv *env, const ParityCorrectionStatusList *in);
}

#endif /* BRELMOXJ_RECORDS_FORMATTING_CONVERTERS_H */
