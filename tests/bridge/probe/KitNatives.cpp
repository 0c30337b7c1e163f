// Natives of brelmoxtest.Kit: the helpers called one by one, the engine run on any
// declared record by class name, and the test seams of the bridge.
#include "FieldReader.h"
#include "ProbeRecords.h"
#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Engine.h"
#include "bridge/kit/Helpers.h"
#include "bridge/kit/Shapes.h"
#include "bridge/records/Performance.h"
#include "bridge/records/PerformanceGraph.h"
#include "bridge/records/Converters.h"
#include "bridge/records/Declared.h"
#include "bridge/records/PerformanceGraphConverters.h"

#include "brelmoxtest_Kit.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using brelmoxj::Record;

// A failed conversion (null chars) yields the empty string. The chars are released at once, so the
// result owns its own copy.
std::string textOf(JNIEnv *env, jstring s) {
    const char *c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

// Looks a class name up among the five records of the probes array first, then in the declared
// table. A probe entry therefore wins over a declared record with the same cls, and an unknown
// name gives nullptr.
const Record *recordNamed(const std::string &cls) {
    // The probe records, and the one record the codec has beyond Declared.cpp.
    static const Record *const probes[] = {&brelmoxj::records::ProbeSub, &brelmoxj::records::ProbeRecord,
                                           &brelmoxj::records::ProbeLoose, &brelmoxj::records::ProbeBig,
                                           &brelmoxj::records::PerformanceCSVInfo};
    for (const Record *r : probes)
        if (cls == r->cls) return r;
    std::size_t n = 0;
    const Record *const *all = brelmoxj::declaredRecords(&n);
    for (std::size_t i = 0; i < n; ++i)
        if (cls == all[i]->cls) return all[i];
    return nullptr;
}

// A null array gives an empty vector; otherwise the vector is a copy of every byte.
std::vector<char> bytesOf(JNIEnv *env, jbyteArray a) {
    std::vector<char> v(a ? static_cast<std::size_t>(env->GetArrayLength(a)) : 0);
    if (a) env->GetByteArrayRegion(a, 0, static_cast<jsize>(v.size()), reinterpret_cast<jbyte *>(v.data()));
    return v;
}

// Writes the whole vector back from index 0 and skips a null array. The callers pass the same
// array the vector was copied from, so the lengths match.
void copyBack(JNIEnv *env, const std::vector<char> &v, jbyteArray a) {
    if (a) env->SetByteArrayRegion(a, 0, static_cast<jsize>(v.size()), reinterpret_cast<const jbyte *>(v.data()));
}

// The pointer lives only as long as s. In cstr(textOf(...)) the temporary string lasts to the end
// of the full expression, which covers the helper call that uses it.
const char *cstr(const std::string &s) { return s.c_str(); }

using ReadFn = int (*)(JNIEnv *, const Record &, jobject, void *, brelmoxj::Reading &);

// The read's result for obj times two, plus one when it left a gap; out gets the record
// bytes (it starts from what out held).
jint readInto(JNIEnv *env, jstring cls, jobject obj, jbyteArray out, ReadFn read) {
    // An unknown class gives -100 and a buffer of the wrong length gives -101, both before any
    // read. Otherwise a result of -1 with no gap is coded as -2, and 0 with a gap as 1.
    const Record *r = recordNamed(textOf(env, cls));
    if (!r) return -100;
    std::vector<char> buf = bytesOf(env, out);
    if (buf.size() != r->size) return -101;
    brelmoxj::Reading reading;
    int rc = read(env, *r, obj, buf.data(), reading);
    // The buffer is copied back whatever the result, so the bytes of a partial read reach Java
    // too.
    copyBack(env, buf, out);
    return rc * 2 + (reading.gap ? 1 : 0);
}
} // namespace

extern "C" {

// ---- records ----------------------------------------------------------------------

JNIEXPORT jobjectArray JNICALL Java_brelmoxtest_Kit_declared(JNIEnv *env, jclass) {
    // Returns the class names of the declared records in table order. If the array cannot be made,
    // the loop is skipped and null is returned.
    std::size_t n = 0;
    const Record *const *all = brelmoxj::declaredRecords(&n);
    jclass str = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(n), str, nullptr);
    env->DeleteLocalRef(str);
    for (std::size_t i = 0; out && i < n; ++i) {
        jstring s = env->NewStringUTF(all[i]->cls);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        // Each element's local reference is dropped inside the loop, so a long table does not fill
        // the local reference frame.
        env->DeleteLocalRef(s);
    }
    return out;
}

// Returns one line per field, the name and the JNI signature separated by a space. A NamedBytes
// field x adds a second line, x_str Ljava/lang/String;. An unknown class gives null.
JNIEXPORT jobjectArray JNICALL Java_brelmoxtest_Kit_fields(JNIEnv *env, jclass, jstring cls) {
    const Record *r = recordNamed(textOf(env, cls));
    if (!r) return nullptr;
    jclass str = env->FindClass("java/lang/String");
    // A NamedBytes field stands for two Java fields: the byte[] and its <name>_str String.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < r->count; ++i) {
        lines.push_back(std::string(r->fields[i].name) + " " + brelmoxj::signatureOf(r->fields[i]));
        if (r->fields[i].kind == brelmoxj::Kind::NamedBytes)
            lines.push_back(std::string(r->fields[i].name) + "_str Ljava/lang/String;");
    }
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), str, nullptr);
    env->DeleteLocalRef(str);
    for (std::size_t i = 0; out && i < lines.size(); ++i) {
        jstring s = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_size(JNIEnv *env, jclass, jstring cls) {
    const Record *r = recordNamed(textOf(env, cls));
    // The record's C size in bytes, or -1 for an unknown class.
    return r ? static_cast<jint>(r->size) : -1;
}

JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_read(JNIEnv *env, jclass, jstring cls, jobject obj, jbyteArray out) {
    // Runs the library reader, brelmoxj::readRecord, with its result coded as readInto describes.
    return readInto(env, cls, obj, out, brelmoxj::readRecord);
}

// Several objects through readRecords: outs[i] filled, result i as read gives it.
JNIEXPORT jintArray JNICALL Java_brelmoxtest_Kit_readMany(JNIEnv *env, jclass, jstring cls, jobjectArray objs,
                                                          jobjectArray outs) {
    // Returns null for an unknown class, for arrays of different lengths, or for any out buffer
    // whose length is not the record size; in that last case the loop stops at the first bad
    // buffer.
    const Record *r = recordNamed(textOf(env, cls));
    const jsize n = env->GetArrayLength(objs);
    if (!r || env->GetArrayLength(outs) != n) return nullptr;
    std::vector<jobject> objects(static_cast<std::size_t>(n));
    std::vector<std::vector<char>> bufs(static_cast<std::size_t>(n));
    std::vector<void *> ptrs(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        // The object references are kept until after readRecords and dropped in the second loop; a
        // null entry stays null.
        objects[i] = env->GetObjectArrayElement(objs, i);
        jbyteArray out = static_cast<jbyteArray>(env->GetObjectArrayElement(outs, i));
        bufs[i] = bytesOf(env, out);
        env->DeleteLocalRef(out);
        if (bufs[i].size() != r->size) return nullptr;
        ptrs[i] = bufs[i].data();
    }
    std::vector<int> results(static_cast<std::size_t>(n));
    std::vector<brelmoxj::Reading> readings(static_cast<std::size_t>(n));
    // One call reads all n objects, each into its own buffer with its own result and Reading.
    brelmoxj::readRecords(env, *r, static_cast<std::size_t>(n), objects.data(), ptrs.data(), results.data(),
                          readings.data());
    std::vector<jint> coded(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        // Same coding as readInto, after which each buffer goes back to its own Java array.
        coded[i] = results[i] * 2 + (readings[i].gap ? 1 : 0);
        jbyteArray out = static_cast<jbyteArray>(env->GetObjectArrayElement(outs, i));
        copyBack(env, bufs[i], out);
        env->DeleteLocalRef(out);
        if (objects[i]) env->DeleteLocalRef(objects[i]);
    }
    jintArray back = env->NewIntArray(n);
    if (back) env->SetIntArrayRegion(back, 0, n, coded.data());
    return back;
}

// Several records through buildRecords, with their block maps: into the objects of into
// (when given).
static jobjectArray buildSeveral(JNIEnv *env, jstring cls, jobjectArray ins, jobjectArray into) {
    // Returns null for an unknown class or for any input whose length is not the record size.
    // Otherwise it returns an Object[] of the built objects, with null wherever built[i] is null.
    const std::string name = textOf(env, cls);
    const Record *r = recordNamed(name);
    const jsize n = env->GetArrayLength(ins);
    if (!r) return nullptr;
    std::vector<std::vector<char>> bufs(static_cast<std::size_t>(n));
    std::vector<const void *> ptrs(static_cast<std::size_t>(n));
    std::vector<jobject> targets(static_cast<std::size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        jbyteArray in = static_cast<jbyteArray>(env->GetObjectArrayElement(ins, i));
        bufs[i] = bytesOf(env, in);
        env->DeleteLocalRef(in);
        if (bufs[i].size() != r->size) return nullptr;
        ptrs[i] = bufs[i].data();
        // Targets come from into position by position; past the end of a shorter into, or when
        // into is null, the target is null.
        targets[i] = into && i < env->GetArrayLength(into) ? env->GetObjectArrayElement(into, i) : nullptr;
    }
    std::vector<brelmoxj::BlockMap> maps(static_cast<std::size_t>(n));
    std::vector<jobject> built(static_cast<std::size_t>(n));
    // One BlockMap per record; the target list is handed over only when into was given, and
    // nullptr otherwise.
    brelmoxj::buildRecords(env, *r, static_cast<std::size_t>(n), ptrs.data(), maps.data(), built.data(),
                           into ? targets.data() : nullptr);
    jclass object = env->FindClass("java/lang/Object");
    jobjectArray out = env->NewObjectArray(n, object, nullptr);
    env->DeleteLocalRef(object);
    for (jsize i = 0; i < n; ++i) {
        // The locals are dropped even when the result array could not be made.
        if (out) env->SetObjectArrayElement(out, i, built[i]);
        if (built[i]) env->DeleteLocalRef(built[i]);
        if (targets[i]) env->DeleteLocalRef(targets[i]);
    }
    return out;
}

JNIEXPORT jobjectArray JNICALL Java_brelmoxtest_Kit_buildMany(JNIEnv *env, jclass, jstring cls, jobjectArray ins) {
    // New objects only, with no targets.
    return buildSeveral(env, cls, ins, nullptr);
}

JNIEXPORT jobjectArray JNICALL Java_brelmoxtest_Kit_buildInto(JNIEnv *env, jclass, jstring cls, jobjectArray ins,
                                                              jobjectArray into) {
    // Builds into the objects of into wherever it supplies them.
    return buildSeveral(env, cls, ins, into);
}

// Through the tests' reference read, field by field through JNI (FieldReader.h).
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_readFields(JNIEnv *env, jclass, jstring cls, jobject obj, jbyteArray out) {
    // Same codes and buffer handling as read, but through the field-by-field reference reader, so
    // the two readers can be compared object for object.
    return readInto(env, cls, obj, out, brelmoxj::reference::readFields);
}

JNIEXPORT jobject JNICALL Java_brelmoxtest_Kit_build(JNIEnv *env, jclass, jstring cls, jbyteArray in) {
    const Record *r = recordNamed(textOf(env, cls));
    if (!r) return nullptr;
    std::vector<char> buf = bytesOf(env, in);
    // Null for an unknown class or a buffer of the wrong length; otherwise the library builder's
    // object.
    if (buf.size() != r->size) return nullptr;
    return brelmoxj::buildRecord(env, *r, buf.data());
}

// As build, with the map of the record's non-zero blocks a large result's build gets.
JNIEXPORT jobject JNICALL Java_brelmoxtest_Kit_buildMapped(JNIEnv *env, jclass, jstring cls, jbyteArray in) {
    const Record *r = recordNamed(textOf(env, cls));
    if (!r) return nullptr;
    std::vector<char> buf = bytesOf(env, in);
    if (buf.size() != r->size) return nullptr;
    brelmoxj::BlockMap map;
    // The map starts default-constructed and is discarded after the build; only the built object
    // is returned.
    return brelmoxj::buildRecord(env, *r, buf.data(), &map);
}

JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_makeSession(JNIEnv *env, jclass, jobject obj, jbyteArray out) {
    std::vector<char> buf = bytesOf(env, out);
    // The converter gets the buffer only when it is exactly 32 bytes, and a null pointer
    // otherwise. Its result is returned as is, and the buffer is copied back either way.
    int rc = make_QVSessionInfo(env, obj, buf.size() == 32 ? reinterpret_cast<QVSessionInfo *>(buf.data()) : nullptr);
    copyBack(env, buf, out);
    return rc;
}

JNIEXPORT jobject JNICALL Java_brelmoxtest_Kit_makeJavaSession(JNIEnv *env, jclass, jbyteArray in) {
    std::vector<char> buf = bytesOf(env, in);
    // The same 32-byte rule holds for the reverse conversion.
    return make_java_QVSessionInfo(env, buf.size() == 32 ? reinterpret_cast<const QVSessionInfo *>(buf.data()) : nullptr);
}

// make_ConstiteLanInfo, the converter the LAN parameter-list natives read their argument with.
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_makeConstiteLanInfo(JNIEnv *env, jclass, jobject obj, jbyteArray out) {
    std::vector<char> buf = bytesOf(env, out);
    // The buffer must match sizeof(ConstiteLanInfo) exactly, or the converter gets null.
    int rc = make_ConstiteLanInfo(env, obj, buf.size() == sizeof(ConstiteLanInfo) ? reinterpret_cast<ConstiteLanInfo *>(buf.data()) : nullptr);
    copyBack(env, buf, out);
    return rc;
}

// make_PerformanceCollectGraphInfo into the graphs named by two buffers (a null buffer:
// a null pointer); each buffer keeps what the builder left in it.
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_makeGraphPair(JNIEnv *env, jclass, jobject obj, jbyteArray graph0,
                                                           jbyteArray graph1) {
    std::vector<char> g0 = bytesOf(env, graph0), g1 = bytesOf(env, graph1);
    // Returns -100 when a given buffer is not one graph long. A null buffer is an empty vector and
    // becomes a null graph pointer.
    if ((graph0 && g0.size() != sizeof(PerformanceCollectGraph)) ||
        (graph1 && g1.size() != sizeof(PerformanceCollectGraph)))
        return -100;
    // Zero-initialized, so the members other than the two graph pointers are zero.
    PerformanceCollectGraphInfo pair{};
    pair.graphinfo[0] = graph0 ? reinterpret_cast<PerformanceCollectGraph *>(g0.data()) : nullptr;
    pair.graphinfo[1] = graph1 ? reinterpret_cast<PerformanceCollectGraph *>(g1.data()) : nullptr;
    int rc = make_PerformanceCollectGraphInfo(env, obj, &pair);
    copyBack(env, g0, graph0);
    copyBack(env, g1, graph1);
    return rc;
}

// A buffer of n bytes from the bridge's allocator, written all over with 0xAB and
// released, then one of n bytes again: 1 when the second is the first, kept, 0 when
// it is another; -1 when either is not all zero or cannot be had.
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_reallocate(JNIEnv *, jclass, jint n) {
    const std::size_t size = static_cast<std::size_t>(n);
    auto *first = static_cast<unsigned char *>(brelmoxj::allocate(size));
    if (!first) return -1;
    // Filling the block with 0xAB before the release means a block handed back unwiped shows up as
    // non-zero in the second allocation.
    std::memset(first, 0xAB, size);
    brelmoxj::release(first, size);
    auto *second = static_cast<unsigned char *>(brelmoxj::allocate(size));
    if (!second) return -1;
    bool zero = true;
    // Stops at the first non-zero byte.
    for (std::size_t i = 0; i < size && zero; ++i) zero = second[i] == 0;
    const bool same = second == first;
    brelmoxj::release(second, size);
    return zero ? (same ? 1 : 0) : -1;
}

// Checks that bytes written after the build and before the release still get wiped. It returns 1
// only with one watched release, a watchedDirty of 0 and a next allocation of all zeros; it
// returns 0 otherwise, and -1 when the record cannot be allocated or built.
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_writeBetweenBuildAndRelease(JNIEnv *env, jclass) {
    using Result = brelmoxj::shape::Output<brelmoxj::Out<PerformanceAll>>;
    const std::size_t n = sizeof(PerformanceAll);
    int outcome = -1;
    {
        Result out;
        if (!out.allocate()) return -1;
        auto *bytes = reinterpret_cast<unsigned char *>(out.rec);
        // Two non-zero bytes, at offset 100 and at the last byte, so the record being built is not
        // all zero.
        bytes[100] = 1;
        bytes[n - 1] = 2;
        jobject built = out.build(env);
        if (built) {
            env->DeleteLocalRef(built);
            std::memset(bytes, 0xA5, n); // after the build, before the release
            outcome = 0;
        }
        // The watch is armed only here, just before the release, so the build is not counted. A
        // failed build skips the scribble but still releases.
        brelmoxj::seam::watchReleases(n);
        out.release();
    }
    if (outcome < 0) return -1;
    const bool wiped = brelmoxj::seam::watchedReleases() == 1 && brelmoxj::seam::watchedDirty() == 0;
    // Disarms the watch before the next allocation and release.
    brelmoxj::seam::watchReleases(0);
    // A fresh allocation of the same size must come back all zero.
    auto *next = static_cast<unsigned char *>(brelmoxj::allocate(n));
    if (!next) return -1;
    bool zero = true;
    for (std::size_t i = 0; i < n && zero; ++i) zero = next[i] == 0;
    brelmoxj::release(next, n);
    return wiped && zero ? 1 : 0;
}

// ---- seams ------------------------------------------------------------------------

JNIEXPORT void JNICALL Java_brelmoxtest_Kit_failAllocation(JNIEnv *, jclass, jint n) { brelmoxj::seam::failAllocation(n); }
JNIEXPORT void JNICALL Java_brelmoxtest_Kit_failJavaObject(JNIEnv *, jclass, jint n) { brelmoxj::seam::failJavaObject(n); }
// configuration files: element stores
JNIEXPORT void JNICALL Java_brelmoxtest_Kit_failStore(JNIEnv *, jclass, jint n) { brelmoxj::seam::failStore(n); }
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_liveBuffers(JNIEnv *, jclass) { return static_cast<jint>(brelmoxj::seam::liveBuffers()); }
JNIEXPORT void JNICALL Java_brelmoxtest_Kit_watchReleases(JNIEnv *, jclass, jint n) {
    // A zero or negative n is passed as 0.
    brelmoxj::seam::watchReleases(n > 0 ? static_cast<std::size_t>(n) : 0);
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_watchedReleases(JNIEnv *, jclass) { return static_cast<jint>(brelmoxj::seam::watchedReleases()); }
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_builderFlushes(JNIEnv *, jclass) {
    // Returns the count and resets it, so each call reports the flushes since the previous one.
    jint n = static_cast<jint>(brelmoxj::seam::builderFlushes());
    brelmoxj::seam::resetBuilderFlushes();
    return n;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_watchedDirty(JNIEnv *, jclass) { return static_cast<jint>(brelmoxj::seam::watchedDirty()); }
JNIEXPORT jlong JNICALL Java_brelmoxtest_Kit_keptBytes(JNIEnv *, jclass) { return brelmoxj::seam::keptBytes(); }
JNIEXPORT jlong JNICALL Java_brelmoxtest_Kit_keptPeak(JNIEnv *, jclass) { return brelmoxj::seam::keptPeak(); }
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_keptDirty(JNIEnv *, jclass) { return static_cast<jint>(brelmoxj::seam::keptDirty()); }

// ---- helpers ----------------------------------------------------------------------

JNIEXPORT jclass JNICALL Java_brelmoxtest_Kit_findClass(JNIEnv *env, jclass, jstring name) {
    // The class-name string lives until find_class returns; the forwarders below use the same
    // pattern.
    return find_class(env, cstr(textOf(env, name)));
}
JNIEXPORT void JNICALL Java_brelmoxtest_Kit_classNotFoundThrow(JNIEnv *env, jclass, jstring name) {
    classNotFoundThrow(env, cstr(textOf(env, name)));
}
JNIEXPORT void JNICALL Java_brelmoxtest_Kit_errorThrow(JNIEnv *env, jclass, jint code) { errorThrow(env, code); }
JNIEXPORT jobject JNICALL Java_brelmoxtest_Kit_newObject(JNIEnv *env, jclass, jstring cls) {
    return jni_new_object(env, cstr(textOf(env, cls)));
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_getInt(JNIEnv *env, jclass, jobject o, jstring name) {
    return jni_get_int(env, o, cstr(textOf(env, name)));
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setInt(JNIEnv *env, jclass, jobject o, jstring name, jint v) {
    return jni_set_int(env, o, cstr(textOf(env, name)), v);
}
JNIEXPORT jdouble JNICALL Java_brelmoxtest_Kit_getDoubleFromShort(JNIEnv *env, jclass, jobject o, jstring name) {
    return jni_get_double_from_short(env, o, cstr(textOf(env, name)));
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setShortFromDouble(JNIEnv *env, jclass, jobject o, jstring name, jdouble v) {
    return jni_set_short_from_double(env, o, cstr(textOf(env, name)), v);
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_getString(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray buf) {
    std::vector<char> b = bytesOf(env, buf);
    // The helper gets the Java array's length as its capacity, and the buffer goes back whatever
    // the result.
    int rc = jni_get_string(env, o, cstr(textOf(env, name)), b.data(), static_cast<int>(b.size()));
    copyBack(env, b, buf);
    return rc;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setString(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray text) {
    std::vector<char> b = bytesOf(env, text);
    // Appends a NUL so the helper gets a C string. The Java bytes need not end in one, and an
    // inner zero ends the text early.
    b.push_back(0);
    return jni_set_string(env, o, cstr(textOf(env, name)), b.data());
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_jstringToCharArray(JNIEnv *env, jclass, jstring s, jbyteArray buf) {
    std::vector<char> b = bytesOf(env, buf);
    int rc = jni_jstring_to_char_array(env, s, b.data(), static_cast<int>(b.size()));
    copyBack(env, b, buf);
    return rc;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setStringUnicode(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray bytes) {
    std::vector<char> b = bytesOf(env, bytes);
    // Unlike setString, no NUL is appended: the bytes go with their explicit length.
    return jni_set_string_unicode(env, o, cstr(textOf(env, name)), b.data(), static_cast<int>(b.size()));
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setStrArray(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray table,
                                                       jint count, jint width) {
    std::vector<char> b = bytesOf(env, table);
    // Returns -100 when count times width, widened to size_t before the multiply, exceeds the
    // table.
    if (static_cast<std::size_t>(count) * static_cast<std::size_t>(width) > b.size()) return -100;
    return jni_set_str_array(env, o, cstr(textOf(env, name)), b.data(), count, width);
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_getStrArray(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray table,
                                                       jint width, jint rows) {
    std::vector<char> b = bytesOf(env, table);
    // Same guard with rows times width; the table is copied back after the helper runs.
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(width) > b.size()) return -100;
    int rc = jni_get_str_array(env, o, cstr(textOf(env, name)), b.data(), width, rows);
    copyBack(env, b, table);
    return rc;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_getIntArray(JNIEnv *env, jclass, jobject o, jstring name, jintArray dst,
                                                       jint a, jint b, jint n) {
    // a = 0: one level of n; b = 0: a rows of n; else a x b rows of n.
    std::vector<int> v(static_cast<std::size_t>(env->GetArrayLength(dst)));
    // The destination is read first, so any ints the helper leaves alone come back as they were.
    env->GetIntArrayRegion(dst, 0, static_cast<jsize>(v.size()), v.data());
    // A zero a or b counts as 1: with a 2, b 3 and n 4, 24 ints are needed, and with a 0 just n
    // are needed.
    std::size_t need = static_cast<std::size_t>(n) * (a ? a : 1) * (b ? b : 1);
    if (need > v.size()) return -100;
    std::string f = textOf(env, name);
    int rc = a == 0 ? jni_get_int_array(env, o, f.c_str(), v.data(), n)
             : b == 0 ? jni_get_int_2array(env, o, f.c_str(), v.data(), a, n)
                      : jni_get_int_3array(env, o, f.c_str(), v.data(), a, b, n);
    // The whole array goes back, not only the part counted in need.
    env->SetIntArrayRegion(dst, 0, static_cast<jsize>(v.size()), v.data());
    return rc;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setIntArray(JNIEnv *env, jclass, jobject o, jstring name, jintArray src) {
    std::vector<int> v(static_cast<std::size_t>(env->GetArrayLength(src)));
    env->GetIntArrayRegion(src, 0, static_cast<jsize>(v.size()), v.data());
    // The count passed is the Java array's length.
    return jni_set_int_array(env, o, cstr(textOf(env, name)), v.data(), static_cast<int>(v.size()));
}
JNIEXPORT jintArray JNICALL Java_brelmoxtest_Kit_createIntArrayFromChar(JNIEnv *env, jclass, jbyteArray src) {
    std::vector<char> b = bytesOf(env, src);
    // A null src becomes an empty vector, passed with a length of 0.
    return jni_create_int_array_from_char(env, b.data(), static_cast<int>(b.size()));
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_charArrayFromIntArray(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray dst) {
    std::vector<char> b = bytesOf(env, dst);
    int rc = jni_char_array_from_int_array(env, o, cstr(textOf(env, name)), b.data(), static_cast<int>(b.size()));
    copyBack(env, b, dst);
    return rc;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_getByteArray(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray dst, jint rows) {
    // rows = 0: one level of dst.length bytes; else rows rows of dst.length / rows.
    std::vector<char> b = bytesOf(env, dst);
    std::string f = textOf(env, name);
    // With rows given, the row width is the length divided by rows, rounded down. For example, 10
    // bytes in 3 rows gives rows of 3, and the tenth byte lies outside the rows passed.
    int rc = rows == 0 ? jni_get_byte_array(env, o, f.c_str(), b.data(), static_cast<int>(b.size()))
                       : jni_get_byte_2array(env, o, f.c_str(), b.data(), rows, static_cast<int>(b.size()) / rows);
    copyBack(env, b, dst);
    return rc;
}
JNIEXPORT jint JNICALL Java_brelmoxtest_Kit_setByteArray(JNIEnv *env, jclass, jobject o, jstring name, jbyteArray src, jint n) {
    std::vector<char> b = bytesOf(env, src);
    // A src shorter than n is padded with zeros up to n bytes. A longer one keeps its extra bytes,
    // but only n is passed as the count.
    if (static_cast<std::size_t>(n) > b.size()) b.resize(static_cast<std::size_t>(n));
    return jni_set_byte_array(env, o, cstr(textOf(env, name)), b.data(), n);
}
JNIEXPORT jobject JNICALL Java_brelmoxtest_Kit_getObject(JNIEnv *env, jclass, jobject o, jstring name, jstring sig) {
    // Both temporaries, the field name and the signature, last through the call.
    return jni_get_object(env, o, cstr(textOf(env, name)), cstr(textOf(env, sig)));
}
JNIEXPORT jobjectArray JNICALL Java_brelmoxtest_Kit_newObjectArray(JNIEnv *env, jclass, jstring cls, jint n) {
    // Forwards the class name and n unchanged, and returns whatever new_object_array gives.
    return new_object_array(env, cstr(textOf(env, cls)), n);
}

} // extern "C"
