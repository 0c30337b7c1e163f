/*
 * Records each fake library call and plays back per-function scripts, with JNI natives that let
 * the Java test class set scripts and read the recordings. The wrappers in the other files funnel
 * into call, which snapshots its arguments, bumps a count, stores the snapshot as the last call
 * under the function name and applies that name's Script. All three maps sit in one State guarded
 * by one mutex. A test calls reset, then script and printDuring, drives the bridge, then reads
 * calls, strings, session, record and ints.
 */
#include "Fake.h"

#include "brelmoxtest_Fake.h"

#include <jni.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdio_ext.h>
#include <mutex>
#include <string>
#include <vector>

namespace fake {

namespace {
using Bytes = std::vector<unsigned char>;

// Snapshot of one call's inputs, built before the lock is taken; records hold input structs as
// they were on entry, and output structs are never kept.
struct Call {
    std::vector<Bytes> strings;
    bool hasSession = false;
    Bytes session;
    std::vector<Bytes> records;
    std::vector<int> ints;
    std::size_t pendingStdout = 0; // bytes in the C stdout buffer when the call began
};
// Per-name playback; without a script, call returns 0, writes 0 to outInt and leaves every output
// alone.
struct Script {
    int result = 0;
    std::string print; // written to the C stdout during the call
    bool hasOutput = false;
    Bytes output;
    int outInt = 0;
};
struct State {
    std::mutex lock;
    std::map<std::string, int> counts;
    std::map<std::string, Call> last;
    std::map<std::string, Script> scripts;
};
State &state() {
    static State s;
    return s;
}
} // namespace

int call(const char *name, std::initializer_list<const char *> strings, const void *session,
         std::initializer_list<In> inputs, std::initializer_list<int> ints, std::initializer_list<Out> outputs,
         int *outInt) {
    Call c;
    // Taken before the scripted print runs, so a test can see how many bytes __fpending reported
    // unflushed in stdout when the bridge reached the library.
    c.pendingStdout = __fpending(stdout);
    for (const char *s : strings) c.strings.emplace_back(s, s + std::strlen(s));
    if (session) {
        c.hasSession = true;
        const auto *b = static_cast<const unsigned char *>(session);
        c.session.assign(b, b + 32);
    }
    for (const In &in : inputs) {
        const auto *b = static_cast<const unsigned char *>(in.p);
        c.records.emplace_back(b, b + in.n);
    }
    c.ints.assign(ints.begin(), ints.end());
    State &st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    ++st.counts[name];
    st.last[name] = std::move(c);
    // operator[] inserts a default Script for an unscripted name, which is why such calls return
    // 0.
    Script sc = st.scripts[name];
    std::size_t at = 0;
    if (sc.hasOutput) {
        for (const Out &out : outputs) {
            std::size_t n = out.n;
            // Scripted bytes are dealt out in order and clipped: with 10 scripted bytes and
            // outputs of 8 and 8, the first gets 8, the second gets bytes 8-9 in its first two
            // bytes, and its other 6 stay as they were.
            if (at + n > sc.output.size()) n = at < sc.output.size() ? sc.output.size() - at : 0;
            if (n) std::memcpy(out.p, sc.output.data() + at, n);
            // Advances by the full output size even when clipped, so outputs past the script's end
            // get nothing.
            at += out.n;
        }
    }
    if (outInt) *outInt = sc.outInt;
    // Printed after outputs are filled and not flushed, so the text stays buffered until something
    // flushes stdout.
    if (!sc.print.empty()) std::fputs(sc.print.c_str(), stdout);
    return sc.result;
}

bool scriptedOutput(const char *name) {
    State &st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    auto it = st.scripts.find(name);
    return it != st.scripts.end() && it->second.hasOutput;
}

namespace {
// Used for names and free text alike; returns an empty string when the JVM cannot supply the UTF
// chars.
std::string nameOf(JNIEnv *env, jstring s) {
    const char *c = env->GetStringUTFChars(s, nullptr);
    std::string out = c ? c : "";
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}
jbyteArray bytesOf(JNIEnv *env, const Bytes &b) {
    jbyteArray a = env->NewByteArray(static_cast<jsize>(b.size()));
    if (a) env->SetByteArrayRegion(a, 0, static_cast<jsize>(b.size()), reinterpret_cast<const jbyte *>(b.data()));
    return a;
}
// The last call of fn, or null when there was none.
const Call *lastCall(JNIEnv *env, jstring fn) {
    // Callers must already hold the lock; the pointer refers into the map and is only read while
    // that lock is held.
    auto it = state().last.find(nameOf(env, fn));
    return it == state().last.end() ? nullptr : &it->second;
}
} // namespace

} // namespace fake

using fake::state;

extern "C" {

JNIEXPORT void JNICALL Java_brelmoxtest_Fake_reset(JNIEnv *, jclass) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().counts.clear();
    state().last.clear();
    state().scripts.clear();
}

// Replaces the whole Script for fn, dropping any earlier printDuring text, so printDuring must
// come after script. A null output leaves outputs untouched, while an empty array counts as
// scripted output of zero bytes.
JNIEXPORT void JNICALL Java_brelmoxtest_Fake_script(JNIEnv *env, jclass, jstring fn, jint result, jbyteArray output,
                                                    jint outInt) {
    fake::Script sc;
    sc.result = result;
    sc.outInt = outInt;
    if (output) {
        sc.hasOutput = true;
        sc.output.resize(static_cast<std::size_t>(env->GetArrayLength(output)));
        env->GetByteArrayRegion(output, 0, static_cast<jsize>(sc.output.size()), reinterpret_cast<jbyte *>(sc.output.data()));
    }
    std::string name = fake::nameOf(env, fn);
    std::lock_guard<std::mutex> guard(state().lock);
    state().scripts[name] = std::move(sc);
}

// Sets only the print text, creating a default Script if needed and keeping any result and output
// already scripted.
JNIEXPORT void JNICALL Java_brelmoxtest_Fake_printDuring(JNIEnv *env, jclass, jstring fn, jstring text) {
    std::string name = fake::nameOf(env, fn);
    std::string t = fake::nameOf(env, text);
    std::lock_guard<std::mutex> guard(state().lock);
    state().scripts[name].print = t;
}

// Writes without flushing, so a test can leave bytes pending in stdout before driving the bridge.
JNIEXPORT void JNICALL Java_brelmoxtest_Fake_writeStdout(JNIEnv *env, jclass, jstring text) {
    std::fputs(fake::nameOf(env, text).c_str(), stdout);
}

JNIEXPORT jint JNICALL Java_brelmoxtest_Fake_pendingStdout(JNIEnv *, jclass) {
    return static_cast<jint>(__fpending(stdout));
}

JNIEXPORT void JNICALL Java_brelmoxtest_Fake_flushStdout(JNIEnv *, jclass) { std::fflush(stdout); }

// Returns -1 when fn has not been called since reset, otherwise the pending count call captured.
JNIEXPORT jint JNICALL Java_brelmoxtest_Fake_pendingAtCall(JNIEnv *env, jclass, jstring fn) {
    std::lock_guard<std::mutex> guard(state().lock);
    const fake::Call *c = fake::lastCall(env, fn);
    return c ? static_cast<jint>(c->pendingStdout) : -1;
}

// Unknown names read 0, and operator[] inserts them into counts.
JNIEXPORT jint JNICALL Java_brelmoxtest_Fake_calls(JNIEnv *env, jclass, jstring fn) {
    std::string name = fake::nameOf(env, fn);
    std::lock_guard<std::mutex> guard(state().lock);
    return state().counts[name];
}

// Returns null when fn was never called or a JNI allocation fails, otherwise one byte array per
// string in call order, without terminating NULs.
JNIEXPORT jobjectArray JNICALL Java_brelmoxtest_Fake_strings(JNIEnv *env, jclass, jstring fn) {
    std::lock_guard<std::mutex> guard(state().lock);
    const fake::Call *c = fake::lastCall(env, fn);
    if (!c) return nullptr;
    jclass bytes = env->FindClass("[B");
    if (!bytes) return nullptr;
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(c->strings.size()), bytes, nullptr);
    env->DeleteLocalRef(bytes);
    for (std::size_t i = 0; out && i < c->strings.size(); ++i) {
        jbyteArray b = fake::bytesOf(env, c->strings[i]);
        if (!b) return nullptr;
        env->SetObjectArrayElement(out, static_cast<jsize>(i), b);
        env->DeleteLocalRef(b);
    }
    return out;
}

JNIEXPORT jbyteArray JNICALL Java_brelmoxtest_Fake_session(JNIEnv *env, jclass, jstring fn) {
    std::lock_guard<std::mutex> guard(state().lock);
    const fake::Call *c = fake::lastCall(env, fn);
    // Null both for an uncalled name and for a call made with a null session.
    return c && c->hasSession ? fake::bytesOf(env, c->session) : nullptr;
}

JNIEXPORT jbyteArray JNICALL Java_brelmoxtest_Fake_record(JNIEnv *env, jclass, jstring fn, jint i) {
    std::lock_guard<std::mutex> guard(state().lock);
    const fake::Call *c = fake::lastCall(env, fn);
    // Negative or out-of-range indexes return null.
    if (!c || i < 0 || static_cast<std::size_t>(i) >= c->records.size()) return nullptr;
    return fake::bytesOf(env, c->records[static_cast<std::size_t>(i)]);
}

JNIEXPORT jintArray JNICALL Java_brelmoxtest_Fake_ints(JNIEnv *env, jclass, jstring fn) {
    std::lock_guard<std::mutex> guard(state().lock);
    const fake::Call *c = fake::lastCall(env, fn);
    if (!c) return nullptr;
    jintArray a = env->NewIntArray(static_cast<jsize>(c->ints.size()));
    if (a) env->SetIntArrayRegion(a, 0, static_cast<jsize>(c->ints.size()), c->ints.data());
    return a;
}

} // extern "C"
