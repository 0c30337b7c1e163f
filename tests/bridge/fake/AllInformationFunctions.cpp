// The fake whole-array read, one line.
#include "Fake.h"

#include <brelmox/allinfo.h>

using fake::Out;

extern "C" {
int QV_GetAllInformation(const char *u, QVSessionInfo *s, ArrayAllInformation *o) { return fake::call("QV_GetAllInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
}
