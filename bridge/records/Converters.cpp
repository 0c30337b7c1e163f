// The exported record converters, one line each (only the directions natives use).
#include "bridge/kit/Engine.h"
#include "bridge/records/Converters.h"
#include "bridge/records/Session.h"

BRELMOXJ_FROM_JAVA(make_QVSessionInfo, QVSessionInfo)
BRELMOXJ_TO_JAVA(make_java_QVSessionInfo, QVSessionInfo)
