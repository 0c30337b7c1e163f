// The shapes of the generated natives, as one template: a native is the list of its
// Java parameters (in the API function's order) and its result, and runs the common
// steps in this order:
//   1. flush stdout;
//   2. each String, in parameter order, before anything is allocated: null is 258; a
//      unit name over 64 bytes or a path over 1,023 bytes is 258 (cut, it would name
//      another unit or file); any other text is cut at a character boundary;
//   3. allocate the session block and the input records together (0xFFFF, all freed);
//   4. fill the session block (a null session leaves it zeroed and the call goes on;
//      one that cannot be read is 2817), then each input record (2817 when its build
//      fails or leaves a gap: no partly read record reaches the array);
//   5. allocate the output (one record, or n records for an array result; 0xFFFF);
//   6. call the API function; free the session block and the inputs;
//   7. a result other than 0: free the output and throw it (256 throws nothing);
//   8. build the result (2817 when the object cannot be built; an array result stops at
//      the first element that cannot be built and is returned as it stands), free,
//      flush stdout, return.
// The 17 shapes are the combinations of these parameters and results:
//   session getter   Native<Out<R>, UnitName, Session, Int...>
//   session setter   Native<Nothing, UnitName, Session, Int..., In<R>>
//   session action   Native<Nothing, UnitName, Session, Int...>
//   session file     Native<Nothing, UnitName, Session, Path, Int...>
//   session int get  Native<OutInt, UnitName, Session, Int...>
//   session array    Native<OutArray<R[n]>, UnitName, Session, Int...>  (OutEach: a pointer each)
//   getter, setter, action, file action, int getter, array getter: the same without Session
//   record setter    Native<Nothing, In<R>>        record getter  Native<Out<R>>
//   plain action     Native<Nothing>               plain int      Native<OutInt>
//   text action      Native<Nothing, Text, Int...>
#ifndef BRELMOXJ_KIT_SHAPES_H
#define BRELMOXJ_KIT_SHAPES_H

#include "bridge/kit/Access.h"
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Engine.h"
#include "bridge/kit/Helpers.h"
#include "bridge/kit/Text.h"
#include "bridge/records/Session.h"

#include <brelmox/unit.h>

#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdio_ext.h>
#include <tuple>
#include <type_traits>
#include <utility>

namespace brelmoxj {

// ---- parameters ------------------------------------------------------------------

// A String copied into a buffer of Size bytes on the native's stack. Limit > 0: a text
// of more bytes is refused with 258 (names that, cut, would address something else).
template <std::size_t Size, std::size_t Limit>
struct StringArg {
    using Java = jstring;
    struct Slot {
        char buf[Size];
    };
};
using UnitName = StringArg<kUnitNameBuffer, 64>;      // a unit name (65 bytes)
using UnitName1024 = StringArg<kTextBuffer, 64>;      // a unit name in a 1,024-byte buffer
using Path = StringArg<kPathBuffer, 1023>;            // a path or file name
using Text = StringArg<kTextBuffer, 0>;               // a text or password, cut to 1,023 bytes
using LongText = StringArg<kLongTextBuffer, 0>;       // a text cut to 2,047 bytes

// The QVSessionInfo argument: a zero-filled 32-byte block.
struct Session {
    using Java = jobject;
};
// An input record.
template <class C>
struct In {
    using Java = jobject;
};
// An int argument, passed unchanged.
struct Int {
    using Java = jint;
};
// An int argument the API declares unsigned: the Java int's 32 bits, zero-extended
// (-1 reaches an unsigned long parameter as 4,294,967,295).
struct UInt {
    using Java = jint;
};

// ---- results ---------------------------------------------------------------------

struct Nothing {
    using Java = void;
};
struct OutInt {
    using Java = jint;
};
template <class C>
struct Out {
    using Java = jobject;
};
// A record whose failed build is not turned into a code: the native returns null with
// the virtual machine's error pending (the natives whose own steps say so).
template <class C>
struct OutPending {
    using Java = jobject;
};
// n records in one buffer; the API receives a pointer to the first (OutArray) or one
// pointer per record (OutEach).
template <class A>
struct OutArray;
template <class C, std::size_t N>
struct OutArray<C[N]> {
    using Java = jobjectArray;
};
template <class A>
struct OutEach;
template <class C, std::size_t N>
struct OutEach<C[N]> {
    using Java = jobjectArray;
};

template <class T>
using JavaOf = typename T::Java;

namespace shape {

template <class T>
struct IsString : std::false_type {};
template <std::size_t S, std::size_t L>
struct IsString<StringArg<S, L>> : std::true_type {};

// Per-parameter storage and steps.
template <class A>
struct Slot;

template <std::size_t S, std::size_t L>
struct Slot<StringArg<S, L>> {
    char buf[S];
    Slot() = default;
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;
    ~Slot() { wipe(buf, S); }
    // Step 2: 0 or 258.
    int take(JNIEnv *env, jstring s) {
        if (!s) return BRELMOXJ_BAD_STRING;
        if (L > 0 && static_cast<std::size_t>(env->GetStringUTFLength(s)) > L) return BRELMOXJ_BAD_STRING;
        jni_jstring_to_char_array(env, s, buf, static_cast<int>(S)); // an empty text goes on
        clearPending(env);
        return 0;
    }
    bool allocate() { return true; }
    int fill(JNIEnv *, jstring) { return 0; }
    void release() {}
    char *arg() { return buf; }
};

template <>
struct Slot<Session> {
    QVSessionInfo *block = nullptr;
    int take(JNIEnv *, jobject) { return 0; }
    bool allocate() { return (block = static_cast<QVSessionInfo *>(brelmoxj::allocate(sizeof *block))) != nullptr; }
    int fill(JNIEnv *env, jobject session) {
        if (!session) return 0; // the block stays zeroed; arrays before QV700 never send it
        Reading reading;
        return readRecord(env, DeclOf<QVSessionInfo>::get(), session, block, reading) == 0 ? 0 : BRELMOXJ_BAD_OBJECT;
    }
    void release() {
        brelmoxj::release(block, sizeof *block);
        block = nullptr;
    }
    QVSessionInfo *arg() { return block; }
};

template <class C>
struct Slot<In<C>> {
    C *rec = nullptr;
    int take(JNIEnv *, jobject) { return 0; }
    bool allocate() { return (rec = static_cast<C *>(brelmoxj::allocate(sizeof(C)))) != nullptr; }
    int fill(JNIEnv *env, jobject obj) {
        Reading reading;
        int rc = readRecord(env, DeclOf<C>::get(), obj, rec, reading);
        return rc == 0 && !reading.gap ? 0 : BRELMOXJ_BAD_OBJECT;
    }
    void release() {
        brelmoxj::release(rec, sizeof(C));
        rec = nullptr;
    }
    C *arg() { return rec; }
};

template <>
struct Slot<Int> {
    int value = 0;
    int take(JNIEnv *, jint v) {
        value = v;
        return 0;
    }
    bool allocate() { return true; }
    int fill(JNIEnv *, jint) { return 0; }
    void release() {}
    int arg() { return value; }
};

template <>
struct Slot<UInt> {
    std::uint32_t value = 0;
    int take(JNIEnv *, jint v) {
        value = static_cast<std::uint32_t>(v);
        return 0;
    }
    bool allocate() { return true; }
    int fill(JNIEnv *, jint) { return 0; }
    void release() {}
    std::uint32_t arg() { return value; }
};

// The output of a result kind.
template <class R>
struct Output;

template <>
struct Output<Nothing> {
    bool allocate() { return true; }
    void release() {}
    template <class F, class... A>
    int call(F fn, A... a) {
        return fn(a...);
    }
    void build(JNIEnv *) {}
    static void empty() {}
};

template <>
struct Output<OutInt> {
    int value = 0;
    bool allocate() { return true; }
    void release() {}
    template <class F, class... A>
    int call(F fn, A... a) {
        return fn(a..., &value);
    }
    jint build(JNIEnv *) { return value; }
    static jint empty() { return 0; }
};

template <class C>
struct Output<Out<C>> {
    C *rec = nullptr;
    BlockMap map; // a large record's non-zero blocks, made as it is built
    bool allocate() { return (rec = static_cast<C *>(brelmoxj::allocate(sizeof(C)))) != nullptr; }
    void release() {
        brelmoxj::release(rec, sizeof(C));
        rec = nullptr;
    }
    template <class F, class... A>
    int call(F fn, A... a) {
        return fn(a..., rec);
    }
    // Null (after errorThrow) when the object cannot be built.
    jobject build(JNIEnv *env) {
        jobject obj = buildRecord(env, DeclOf<C>::get(), rec, &map);
        if (!obj) errorThrow(env, BRELMOXJ_BAD_OBJECT);
        return obj;
    }
    static jobject empty() { return nullptr; }
};

// Leaves the error behind a failed build of rec pending: the ClassNotFoundException of
// the first class of rec (or of a record it holds) that cannot be found, otherwise an
// OutOfMemoryError (the engine clears what it met, so the error is raised again).
inline bool raiseMissingClass(JNIEnv *env, const Record &rec) {
    jclass cls = find_class(env, rec.cls);
    if (!cls) return true;
    env->DeleteLocalRef(cls);
    for (std::size_t i = 0; i < rec.count; ++i)
        if (rec.fields[i].sub && raiseMissingClass(env, *rec.fields[i].sub)) return true;
    return false;
}

// The object of rec built from in, or null with the virtual machine's error pending.
inline jobject buildOrLeaveError(JNIEnv *env, const Record &rec, const void *in, BlockMap *map = nullptr) {
    jobject obj = buildRecord(env, rec, in, map);
    if (!obj && !raiseMissingClass(env, rec)) errorThrow(env, BRELMOXJ_NO_MEMORY);
    return obj;
}

template <class C>
struct Output<OutPending<C>> : Output<Out<C>> {
    jobject build(JNIEnv *env) { return buildOrLeaveError(env, DeclOf<C>::get(), this->rec, &this->map); }
};

template <class C, std::size_t N, bool Each>
struct RecordsOutput {
    C *recs = nullptr;
    bool allocate() { return (recs = static_cast<C *>(brelmoxj::allocate(sizeof(C) * N))) != nullptr; }
    void release() {
        brelmoxj::release(recs, sizeof(C) * N);
        recs = nullptr;
    }
    template <class F, class... A, std::size_t... I>
    int callEach(F fn, std::index_sequence<I...>, A... a) {
        return fn(a..., (recs + I)...);
    }
    template <class F, class... A>
    int call(F fn, A... a) {
        if constexpr (Each) return callEach(fn, std::make_index_sequence<N>{}, a...);
        else return fn(a..., recs);
    }
    // An array of N elements; elements from the first that cannot be built stay null.
    // An array that cannot be made is null with the VM's exception left pending.
    jobjectArray build(JNIEnv *env) {
        const Record &rec = DeclOf<C>::get();
        Local<jclass> cls(env, find_class(env, rec.cls));
        if (!cls || !mayMakeObject(env)) return nullptr;
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(N), cls.get(), nullptr);
        if (!array) return nullptr;
        BuildScope scope(env);
        for (std::size_t i = 0; i < N; ++i) {
            Local<jobject> element(env, buildRecord(env, rec, recs + i));
            if (!element) break;
            env->SetObjectArrayElement(array, static_cast<jsize>(i), element.get());
            if (clearPending(env)) break;
        }
        return array;
    }
    static jobjectArray empty() { return nullptr; }
};
template <class C, std::size_t N>
struct Output<OutArray<C[N]>> : RecordsOutput<C, N, false> {};
template <class C, std::size_t N>
struct Output<OutEach<C[N]>> : RecordsOutput<C, N, true> {};

} // namespace shape

// When a native flushes stdout: on entry and before a successful return (the shapes),
// only before a successful return, or never (the departures some natives' Parts name).
enum class Flush { Both, ExitOnly, Never };

// Flushes stdout; with nothing written since the last flush, fflush would only take and
// give back the stream's lock: the pending count alone says so.
inline void flushStdout() {
    if (__fpending(stdout) != 0) std::fflush(stdout);
}

// One native: Result and the Java parameters Args, in the API function's order.
template <Flush When, class Result, class... Args>
struct NativeOf {
    using Ret = JavaOf<Result>;
    template <class F>
    static Ret run(JNIEnv *env, F fn, JavaOf<Args>... javaArgs) {
        return runIndexed(env, fn, std::index_sequence_for<Args...>{}, javaArgs...);
    }

private:
    template <class F, std::size_t... I>
    static Ret runIndexed(JNIEnv *env, F fn, std::index_sequence<I...>, JavaOf<Args>... javaArgs) {
        using Out = shape::Output<Result>;
        if constexpr (When == Flush::Both) flushStdout();
        std::tuple<shape::Slot<Args>...> slots;
        std::tuple<JavaOf<Args>...> java(javaArgs...);
        (void)java;
        int rc = 0;
        // Strings first, in order, before anything is allocated.
        ((rc == 0 ? (void)(rc = std::get<I>(slots).take(env, std::get<I>(java))) : (void)0), ...);
        if (rc != 0) return fail(env, rc);
        bool allocated = true;
        ((allocated = std::get<I>(slots).allocate() && allocated), ...);
        auto releaseInputs = [&] { (std::get<I>(slots).release(), ...); };
        if (!allocated) {
            releaseInputs();
            return fail(env, BRELMOXJ_NO_MEMORY);
        }
        ((rc == 0 ? (void)(rc = std::get<I>(slots).fill(env, std::get<I>(java))) : (void)0), ...);
        if (rc != 0) {
            releaseInputs();
            return fail(env, rc);
        }
        Out out;
        if (!out.allocate()) {
            releaseInputs();
            return fail(env, BRELMOXJ_NO_MEMORY);
        }
        rc = out.call(fn, std::get<I>(slots).arg()...);
        releaseInputs();
        if (rc != 0) {
            out.release();
            return fail(env, rc);
        }
        if constexpr (std::is_void_v<Ret>) {
            out.release();
            if constexpr (When != Flush::Never) flushStdout();
        } else {
            Ret result = out.build(env);
            out.release();
            if (When != Flush::Never && (result || std::is_same_v<Ret, jint>)) flushStdout();
            return result;
        }
    }

    static Ret fail(JNIEnv *env, int code) {
        errorThrow(env, code);
        return shape::Output<Result>::empty();
    }
};

template <class Result, class... Args>
using Native = NativeOf<Flush::Both, Result, Args...>;

} // namespace brelmoxj

// ---- one-line natives ----------------------------------------------------------------
#define BJ_NARGS(...) BJ_NARGS_(__VA_ARGS__, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define BJ_NARGS_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, N, ...) N
#define BJ_CAT(a, b) BJ_CAT_(a, b)
#define BJ_CAT_(a, b) a##b
#define BJ_PARAMS(...) BJ_CAT(BJ_PARAMS_, BJ_NARGS(__VA_ARGS__))(__VA_ARGS__)
#define BJ_PARAMS_1(a) , ::brelmoxj::JavaOf<a> p1
#define BJ_PARAMS_2(a, b) BJ_PARAMS_1(a), ::brelmoxj::JavaOf<b> p2
#define BJ_PARAMS_3(a, b, c) BJ_PARAMS_2(a, b), ::brelmoxj::JavaOf<c> p3
#define BJ_PARAMS_4(a, b, c, d) BJ_PARAMS_3(a, b, c), ::brelmoxj::JavaOf<d> p4
#define BJ_PARAMS_5(a, b, c, d, e) BJ_PARAMS_4(a, b, c, d), ::brelmoxj::JavaOf<e> p5
#define BJ_PARAMS_6(a, b, c, d, e, f) BJ_PARAMS_5(a, b, c, d, e), ::brelmoxj::JavaOf<f> p6
#define BJ_PARAMS_7(a, b, c, d, e, f, g) BJ_PARAMS_6(a, b, c, d, e, f), ::brelmoxj::JavaOf<g> p7
#define BJ_PARAMS_8(a, b, c, d, e, f, g, h) BJ_PARAMS_7(a, b, c, d, e, f, g), ::brelmoxj::JavaOf<h> p8
#define BJ_PARAMS_9(a, b, c, d, e, f, g, h, i) BJ_PARAMS_8(a, b, c, d, e, f, g, h), ::brelmoxj::JavaOf<i> p9
#define BJ_PARAMS_10(a, b, c, d, e, f, g, h, i, j) BJ_PARAMS_9(a, b, c, d, e, f, g, h, i), ::brelmoxj::JavaOf<j> p10
#define BJ_ARGS(...) BJ_CAT(BJ_ARGS_, BJ_NARGS(__VA_ARGS__))
#define BJ_ARGS_1 , p1
#define BJ_ARGS_2 BJ_ARGS_1, p2
#define BJ_ARGS_3 BJ_ARGS_2, p3
#define BJ_ARGS_4 BJ_ARGS_3, p4
#define BJ_ARGS_5 BJ_ARGS_4, p5
#define BJ_ARGS_6 BJ_ARGS_5, p6
#define BJ_ARGS_7 BJ_ARGS_6, p7
#define BJ_ARGS_8 BJ_ARGS_7, p8
#define BJ_ARGS_9 BJ_ARGS_8, p9
#define BJ_ARGS_10 BJ_ARGS_9, p10

// The native of Java method <Owner>.<Method> (JNI-mangled owner and method names)
// calling fn with the shape Result(Args...), flushing stdout as F says.
#define BRELMOXJ_NATIVE_FLUSH_AS(F, Owner, Method, fn, Result, ...)                                      \
    extern "C" JNIEXPORT ::brelmoxj::JavaOf<Result> JNICALL Java_##Owner##_##Method(                      \
        JNIEnv *env, jclass BJ_PARAMS(__VA_ARGS__)) {                                                     \
        return ::brelmoxj::NativeOf<::brelmoxj::Flush::F, Result, __VA_ARGS__>::run(env,                 \
                                                                                fn BJ_ARGS(__VA_ARGS__)); \
    }
#define BRELMOXJ_NATIVE0_FLUSH_AS(F, Owner, Method, fn, Result)                                          \
    extern "C" JNIEXPORT ::brelmoxj::JavaOf<Result> JNICALL Java_##Owner##_##Method(JNIEnv *env, jclass) { \
        return ::brelmoxj::NativeOf<::brelmoxj::Flush::F, Result>::run(env, fn);                          \
    }
#define BRELMOXJ_NATIVE_AS(Owner, Method, fn, Result, ...) \
    BRELMOXJ_NATIVE_FLUSH_AS(Both, Owner, Method, fn, Result, __VA_ARGS__)
#define BRELMOXJ_NATIVE0_AS(Owner, Method, fn, Result) BRELMOXJ_NATIVE0_FLUSH_AS(Both, Owner, Method, fn, Result)

// DiskArrayUtilityJNI.QV_<Name> calling QV_<Name>: BRELMOXJ_NATIVE(GetUnitTime, Out<QVTime>, UnitName, Session)
#define BRELMOXJ_NATIVE(Name, Result, ...) \
    BRELMOXJ_NATIVE_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1##Name, QV_##Name, Result, __VA_ARGS__)
#define BRELMOXJ_NATIVE0(Name, Result) \
    BRELMOXJ_NATIVE0_AS(plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1##Name, QV_##Name, Result)
// The same for the natives whose Parts say they flush only on success (ExitOnly) or never.
#define BRELMOXJ_NATIVE_FLUSH(F, Name, Result, ...)                                                             \
    BRELMOXJ_NATIVE_FLUSH_AS(F, plenvor_str_diskarray_DiskArrayUtilityJNI, QV_1##Name, QV_##Name, Result, \
                             __VA_ARGS__)

#endif // BRELMOXJ_KIT_SHAPES_H
