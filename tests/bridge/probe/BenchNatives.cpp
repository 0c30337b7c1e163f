// The C side of brelmoxtest.BridgeBench: n calls of a row's library function with
// the arguments its native would pass.
#include "../fake/Probe.h"

#include <brelmox/admin.h>
#include <brelmox/firmware.h>
#include <brelmox/foundation.h>
#include <brelmox/text.h>
#include <brelmox/unit.h>

#include <memory>

#include "brelmoxtest_BridgeBench.h"

#include <chrono>
#include <cstring>
#include <string>

extern "C" JNIEXPORT jlong JNICALL Java_brelmoxtest_BridgeBench_cLoop(JNIEnv *env, jclass, jstring name, jint n) {
    const char *c = env->GetStringUTFChars(name, nullptr);
    std::string row = c ? c : "";
    if (c) env->ReleaseStringUTFChars(name, c);
    static ProbeRecord in, out;
    static ProbeLoose loose;
    static ProbeSub five[5];
    static UnitParam param;
    static GUIInitialize gui;
    static QVSessionInfo session;
    static BootOption boot;
    static ExProgramInfo program;
    static std::unique_ptr<PrefetchTuning> prefetch(new PrefetchTuning());
    int value = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (jint i = 0; i < n; ++i) {
        if (row == "ProbeConvert") QV_ProbeConvert("unit", &in, &out);
        else if (row == "ProbeSet") QV_ProbeSet("unit", i, &loose);
        else if (row == "ProbeArr") QV_ProbeArr("unit", five);
        else if (row == "ProbeAct") QV_ProbeAct("unit", i);
        // registry, home files and sessions
        else if (row == "GetUnitParam") QV_GetUnitParam("unit", &param);
        else if (row == "UnitChange") QV_UnitChange("unit", &param);
        else if (row == "GUIInitialize") QV_GUIInitialize(&gui);
        else if (row == "ExistFile") QV_ExistFile("/tmp/x", &value);
        else if (row == "JavaVersionCheck") QV_JavaVersionCheck("17.0.9");
        else if (row == "EnvironmentCheck") QV_EnvironmentCheck();
        else if (row == "KeepSession") QV_KeepSession("unit", &session);
        // system settings
        else if (row == "GetBootOption") QV_GetBootOption("unit", &session, &boot);
        else if (row == "SetBootOption") QV_SetBootOption("unit", &session, &boot);
        else if (row == "GetPrefetchTuning") QV_GetPrefetchTuning("unit", &session, prefetch.get());
        // alerts
        else if (row == "GetExProgramInfo") QV_GetExProgramInfo(&program);
        else if (row == "GetAlertInterval") QV_GetAlertInterval(&value);
        else if (row == "DelMailAppendInfo") QV_DelMailAppendInfo("unit");
        else if (row == "SetMailAppendInfo") QV_SetMailAppendInfo("unit", "text");
        else if (row == "AlertCheck") QV_AlertCheck("unit", &session, 0, &value);
        // microprogram and enclosure firmware
        else if (row == "MicroFileConcat2") QV_MicroFileConcat2("unit", &session, "/deliveries/disk01");
        else return -1;
    }
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count();
}
