/* The exported converters of the performance graph, sample store and CSV export
 * records. */
#ifndef BRELMOXJ_RECORDS_PERFORMANCE_GRAPH_CONVERTERS_H
#define BRELMOXJ_RECORDS_PERFORMANCE_GRAPH_CONVERTERS_H

#include <brelmox/performance.h>

#include <jni.h>

extern "C" {
// The readhit and writehit rates are Hundredths, and every other field of the base is U32.
int make_PerformanceCollectGraphBase(JNIEnv *env, jobject obj, PerformanceCollectGraphBase *out);
jobject make_java_PerformanceCollectGraphBase(JNIEnv *env, const PerformanceCollectGraphBase *in);
// Port, LU, RG, Backend and Drive each hold one PerformanceCollectGraphBase nested as base, so
// they convert through the base's declaration.
int make_PerformanceCollectGraphPort(JNIEnv *env, jobject obj, PerformanceCollectGraphPort *out);
jobject make_java_PerformanceCollectGraphPort(JNIEnv *env, const PerformanceCollectGraphPort *in);
int make_PerformanceCollectGraphLU(JNIEnv *env, jobject obj, PerformanceCollectGraphLU *out);
jobject make_java_PerformanceCollectGraphLU(JNIEnv *env, const PerformanceCollectGraphLU *in);
int make_PerformanceCollectGraphRG(JNIEnv *env, jobject obj, PerformanceCollectGraphRG *out);
jobject make_java_PerformanceCollectGraphRG(JNIEnv *env, const PerformanceCollectGraphRG *in);
int make_PerformanceCollectGraphBackend(JNIEnv *env, jobject obj, PerformanceCollectGraphBackend *out);
jobject make_java_PerformanceCollectGraphBackend(JNIEnv *env, const PerformanceCollectGraphBackend *in);
int make_PerformanceCollectGraphDrive(JNIEnv *env, jobject obj, PerformanceCollectGraphDrive *out);
jobject make_java_PerformanceCollectGraphDrive(JNIEnv *env, const PerformanceCollectGraphDrive *in);
// Cache and Processor each carry valid plus a single Hundredths rate.
int make_PerformanceCollectGraphCache(JNIEnv *env, jobject obj, PerformanceCollectGraphCache *out);
jobject make_java_PerformanceCollectGraphCache(JNIEnv *env, const PerformanceCollectGraphCache *in);
int make_PerformanceCollectGraphProcessor(JNIEnv *env, jobject obj, PerformanceCollectGraphProcessor *out);
jobject make_java_PerformanceCollectGraphProcessor(JNIEnv *env, const PerformanceCollectGraphProcessor *in);
int make_PerformanceCollectGraphDriveOpr(JNIEnv *env, jobject obj, PerformanceCollectGraphDriveOpr *out);
jobject make_java_PerformanceCollectGraphDriveOpr(JNIEnv *env, const PerformanceCollectGraphDriveOpr *in);
int make_PerformanceCollectGraphCache2(JNIEnv *env, jobject obj, PerformanceCollectGraphCache2 *out);
jobject make_java_PerformanceCollectGraphCache2(JNIEnv *env, const PerformanceCollectGraphCache2 *in);
int make_PerformanceCollectGraphCachePartition(JNIEnv *env, jobject obj, PerformanceCollectGraphCachePartition *out);
jobject make_java_PerformanceCollectGraphCachePartition(JNIEnv *env, const PerformanceCollectGraphCachePartition *in);
// Unlike the other graph parts, LUEx declares its tag_count as a signed I32.
int make_PerformanceCollectGraphLUEx(JNIEnv *env, jobject obj, PerformanceCollectGraphLUEx *out);
jobject make_java_PerformanceCollectGraphLUEx(JNIEnv *env, const PerformanceCollectGraphLUEx *in);
// Each command time and maximum time is carried as a pair of U32 halves, _h and _l.
int make_PerformanceCollectGraphVUBase(JNIEnv *env, jobject obj, PerformanceCollectGraphVUBase *out);
jobject make_java_PerformanceCollectGraphVUBase(JNIEnv *env, const PerformanceCollectGraphVUBase *in);
// The port record holds two VUBase records, control and data_transfer; the LU record holds only
// data_transfer.
int make_PerformanceCollectGraphVUPort(JNIEnv *env, jobject obj, PerformanceCollectGraphVUPort *out);
jobject make_java_PerformanceCollectGraphVUPort(JNIEnv *env, const PerformanceCollectGraphVUPort *in);
int make_PerformanceCollectGraphVULU(JNIEnv *env, jobject obj, PerformanceCollectGraphVULU *out);
jobject make_java_PerformanceCollectGraphVULU(JNIEnv *env, const PerformanceCollectGraphVULU *in);
// mtime and most parts are arrays of records, while cache, processor and cache2 are single nested
// records.
int make_PerformanceCollectGraph(JNIEnv *env, jobject obj, PerformanceCollectGraph *out);
jobject make_java_PerformanceCollectGraph(JNIEnv *env, const PerformanceCollectGraph *in);
/* Both graphs: into (and from) the two buffers the record's pointers name. */
int make_PerformanceCollectGraphInfo(JNIEnv *env, jobject obj, PerformanceCollectGraphInfo *out);
// Returns null when either graph pointer is null or any object cannot be made; otherwise both
// graphs are built into the holder's own array when its length is 2.
jobject make_java_PerformanceCollectGraphInfo(JNIEnv *env, const PerformanceCollectGraphInfo *in);
/* Java to C only: fills the four snapshots the request's pointers name. */
int make_PerformanceOutputGraphInfo(JNIEnv *env, jobject obj, PerformanceOutputGraphInfo *out);
// Six I32 fields, year through second, used as fromtime and totime by PerformanceMngInfo and
// PerformanceCSVInfo.
int make_PerformanceTime(JNIEnv *env, jobject obj, PerformanceTime *out);
jobject make_java_PerformanceTime(JNIEnv *env, const PerformanceTime *in);
// Mixes text fields, per-part maximum counts, and two nested PerformanceTime records.
int make_PerformanceMngInfo(JNIEnv *env, jobject obj, PerformanceMngInfo *out);
jobject make_java_PerformanceMngInfo(JNIEnv *env, const PerformanceMngInfo *in);
// Thirteen U32 fields, one for each graph part, from port through vu_lu.
int make_PerformanceCSVOutputOpt(JNIEnv *env, jobject obj, PerformanceCSVOutputOpt *out);
jobject make_java_PerformanceCSVOutputOpt(JNIEnv *env, const PerformanceCSVOutputOpt *in);
/* dirname is never touched on the way into C. */
int make_PerformanceCSVInfo(JNIEnv *env, jobject obj, PerformanceCSVInfo *out);
// Sets dirname after the declared fields, and only when its pointer is non-null; any failure
// returns null.
jobject make_java_PerformanceCSVInfo(JNIEnv *env, const PerformanceCSVInfo *in);
}

#ifdef __cplusplus
#include "bridge/kit/Engine.h"

namespace brelmoxj {
// Both graphs with what they left open, for the natives, which refuse a pair not read
// whole.
int readGraphPair(JNIEnv *env, jobject obj, PerformanceCollectGraphInfo *out, Reading &reading);
// Both graphs as make_java_PerformanceCollectGraphInfo builds them; maps, when given, are
// two block maps the builds find the graphs' unused room by.
jobject buildGraphPair(JNIEnv *env, const PerformanceCollectGraphInfo *in, BlockMap *maps);
} // namespace brelmoxj
#endif

#endif /* BRELMOXJ_RECORDS_PERFORMANCE_GRAPH_CONVERTERS_H */
