// The C side of brelmoxtest.BridgeBench: n calls of a row's library function with
// the arguments its native would pass.
#include "../fake/Probe.h"

#include <brelmox/admin.h>
#include <brelmox/foundation.h>
#include <brelmox/text.h>
#include <brelmox/unit.h>

#include <memory>

#include "brelmoxtest_BridgeBench.h"

#include <chrono>
#include <cstring>
#include <string>

// Runs the named row's function n times between two steady_clock readings and returns the
// nanoseconds elapsed. An unknown name returns -1 on the first pass, but with n of zero or less
// the loop never runs and the timing is returned anyway.
extern "C" JNIEXPORT jlong JNICALL Java_brelmoxtest_BridgeBench_cLoop(JNIEnv *env, jclass, jstring name, jint n) {
    const char *c = env->GetStringUTFChars(name, nullptr);
    std::string row = c ? c : "";
    if (c) env->ReleaseStringUTFChars(name, c);
    // Static, so every pass and every call reuse the same records and the timed loop allocates
    // nothing.
    static ProbeRecord in, out;
    static ProbeLoose loose;
    static ProbeSub five[5];
    auto t0 = std::chrono::steady_clock::now();
    for (jint i = 0; i < n; ++i) {
        if (row == "ProbeConvert") QV_ProbeConvert("unit", &in, &out);
        else if (row == "ProbeSet") QV_ProbeSet("unit", i, &loose);
        else if (row == "ProbeArr") QV_ProbeArr("unit", five);
        else if (row == "ProbeAct") QV_ProbeAct("unit", i);
        else return -1;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}
