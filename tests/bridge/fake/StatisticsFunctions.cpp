// The fake maintenance-statistics function.
#include "Fake.h"

#include <brelmox/statistics.h>

using fake::Out;

extern "C" {
// request is the one int recorded; the whole StatisticalInformation is the output.
int QV_GetStatisticalInformation(const char *u, const QVSessionInfo *s, int request, StatisticalInformation *o) { return fake::call("QV_GetStatisticalInformation", {u}, s, {}, {request}, {Out{o, sizeof *o}}); }
}
