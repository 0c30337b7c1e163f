// The converters of the wizard records, both directions of every record.
#include "bridge/kit/Engine.h"
#include "bridge/kit/Helpers.h"
#include "bridge/records/Wizard.h"
#include "bridge/records/WizardConverters.h"

#include <cstdio>

// The target-ID tables take the core's types and use the declarations of their own
// Java classes.
#define BRELMOXJ_WIZARD_TARGET(Rec)                                                          \
    extern "C" BRELMOXJ_API int make_##Rec(JNIEnv *env, jobject obj, Rec *out) {            \
        ::brelmoxj::Reading reading;                                                        \
        return ::brelmoxj::readRecord(env, ::brelmoxj::records::Rec, obj, out, reading);    \
    }                                                                                       \
    extern "C" BRELMOXJ_API jobject make_java_##Rec(JNIEnv *env, const Rec *in) {           \
        std::fflush(stdout);                                                                \
        return ::brelmoxj::buildRecord(env, ::brelmoxj::records::Rec, in);                 \
    }

// These three tables nest from the outside in: WZTargetId holds a list of WZTargetConfig, and
// WZTargetConfig holds a list of WZTargetLunList. In each signature the unqualified Rec names the
// core's type, while ::brelmoxj::records::Rec is the bridge declaration built on the same-layout
// struct of Wizard.h, whose static_assert keeps the two interchangeable. Each make_X uses a
// Reading local to the call, so no reading state carries from one call to the next, and it returns
// readRecord's result unchanged. Each make_java_X flushes pending stdout output before it builds
// the Java object and returns buildRecord's object as is.
BRELMOXJ_WIZARD_TARGET(WZTargetId)
BRELMOXJ_WIZARD_TARGET(WZTargetConfig)
BRELMOXJ_WIZARD_TARGET(WZTargetLunList)

BRELMOXJ_FROM_JAVA(make_WZDualConfig, WZDualConfig)
BRELMOXJ_TO_JAVA(make_java_WZDualConfig, WZDualConfig)
BRELMOXJ_FROM_JAVA(make_WZDriveCapacity, WZDriveCapacity)
BRELMOXJ_TO_JAVA(make_java_WZDriveCapacity, WZDriveCapacity)
BRELMOXJ_FROM_JAVA(make_WZOption, WZOption)
BRELMOXJ_TO_JAVA(make_java_WZOption, WZOption)
BRELMOXJ_FROM_JAVA(make_WZEnhancedOption, WZEnhancedOption)
BRELMOXJ_TO_JAVA(make_java_WZEnhancedOption, WZEnhancedOption)
BRELMOXJ_FROM_JAVA(make_WZPortOption, WZPortOption)
BRELMOXJ_TO_JAVA(make_java_WZPortOption, WZPortOption)
BRELMOXJ_FROM_JAVA(make_WZModeParam, WZModeParam)
BRELMOXJ_TO_JAVA(make_java_WZModeParam, WZModeParam)
BRELMOXJ_FROM_JAVA(make_WZInquiry, WZInquiry)
BRELMOXJ_TO_JAVA(make_java_WZInquiry, WZInquiry)
BRELMOXJ_FROM_JAVA(make_WZPortType, WZPortType)
BRELMOXJ_TO_JAVA(make_java_WZPortType, WZPortType)
BRELMOXJ_FROM_JAVA(make_WZRomResponse, WZRomResponse)
BRELMOXJ_TO_JAVA(make_java_WZRomResponse, WZRomResponse)
BRELMOXJ_FROM_JAVA(make_WZControllerOption, WZControllerOption)
BRELMOXJ_TO_JAVA(make_java_WZControllerOption, WZControllerOption)
BRELMOXJ_FROM_JAVA(make_WZLanConfig, WZLanConfig)
BRELMOXJ_TO_JAVA(make_java_WZLanConfig, WZLanConfig)
BRELMOXJ_FROM_JAVA(make_WZSyncControl, WZSyncControl)
BRELMOXJ_TO_JAVA(make_java_WZSyncControl, WZSyncControl)
BRELMOXJ_FROM_JAVA(make_WZSyncPort, WZSyncPort)
BRELMOXJ_TO_JAVA(make_java_WZSyncPort, WZSyncPort)
BRELMOXJ_FROM_JAVA(make_WizardParam, WizardParam)
BRELMOXJ_TO_JAVA(make_java_WizardParam, WizardParam)
BRELMOXJ_FROM_JAVA(make_NowWZParameter, NowWZParameter)
BRELMOXJ_TO_JAVA(make_java_NowWZParameter, NowWZParameter)
BRELMOXJ_FROM_JAVA(make_NowWZPortOptions, NowWZPortOptions)
BRELMOXJ_TO_JAVA(make_java_NowWZPortOptions, NowWZPortOptions)
BRELMOXJ_FROM_JAVA(make_NowWZCtrlId, NowWZCtrlId)
BRELMOXJ_TO_JAVA(make_java_NowWZCtrlId, NowWZCtrlId)
BRELMOXJ_FROM_JAVA(make_LuWZSetContents, LuWZSetContents)
BRELMOXJ_TO_JAVA(make_java_LuWZSetContents, LuWZSetContents)
