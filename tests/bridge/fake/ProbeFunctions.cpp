// The fake library functions of the probe natives, one line each.
#include "Fake.h"
#include "Probe.h"

#include <cstring>

using fake::In;
using fake::Out;

extern "C" {
// Session variants hand s straight through for recording; the record is a scripted output of
// sizeof(ProbeRecord) bytes.
int QV_ProbeGetS(const char *u, const QVSessionInfo *s, int a, ProbeRecord *out) { return fake::call("QV_ProbeGetS", {u}, s, {}, {a}, {Out{out, sizeof *out}}); }
int QV_ProbeSetS(const char *u, const QVSessionInfo *s, int a, const ProbeRecord *in) { return fake::call("QV_ProbeSetS", {u}, s, {In{in, sizeof *in}}, {a}, {}); }
int QV_ProbeActS(const char *u, QVSessionInfo *s, int a, int b) { return fake::call("QV_ProbeActS", {u}, s, {}, {a, b}, {}); }
int QV_ProbeFileS(const char *u, const QVSessionInfo *s, const char *path, int a) { return fake::call("QV_ProbeFileS", {u, path}, s, {}, {a}, {}); }
// The int result comes back through fake::call's last parameter, not through an output block.
int QV_ProbeIntGetS(const char *u, const QVSessionInfo *s, int a, int *out) { return fake::call("QV_ProbeIntGetS", {u}, s, {}, {a}, {}, out); }
// Five records, 60 bytes, are written; a caller with a shorter array overruns it.
int QV_ProbeArrS(const char *u, const QVSessionInfo *s, ProbeSub *out) { return fake::call("QV_ProbeArrS", {u}, s, {}, {}, {Out{out, 5 * sizeof *out}}); }
// Each pointer is its own 12-byte output, written in the order c0 then c1.
int QV_ProbePairS(const char *u, const QVSessionInfo *s, ProbeSub *c0, ProbeSub *c1) { return fake::call("QV_ProbePairS", {u}, s, {}, {}, {Out{c0, sizeof *c0}, Out{c1, sizeof *c1}}); }
int QV_ProbeGet(const char *u, int a, ProbeRecord *out) { return fake::call("QV_ProbeGet", {u}, nullptr, {}, {a}, {Out{out, sizeof *out}}); }
int QV_ProbeSet(const char *u, int a, const ProbeLoose *in) { return fake::call("QV_ProbeSet", {u}, nullptr, {In{in, sizeof *in}}, {a}, {}); }
// Both inputs are recorded in parameter order, x before y; a sits between them only in the
// signature.
int QV_ProbeSetTwo(const char *u, const ProbeSub *x, int a, const ProbeSub *y) { return fake::call("QV_ProbeSetTwo", {u}, nullptr, {In{x, sizeof *x}, In{y, sizeof *y}}, {a}, {}); }
int QV_ProbeAct(const char *u, int a) { return fake::call("QV_ProbeAct", {u}, nullptr, {}, {a}, {}); }
// All three strings are recorded in order, with no ints.
int QV_ProbeFile(const char *u, const char *path, const char *other) { return fake::call("QV_ProbeFile", {u, path, other}, nullptr, {}, {}, {}); }
int QV_ProbeIntGet(const char *u, int a, int *out) { return fake::call("QV_ProbeIntGet", {u}, nullptr, {}, {a}, {}, out); }
int QV_ProbeArr(const char *u, ProbeSub *out) { return fake::call("QV_ProbeArr", {u}, nullptr, {}, {}, {Out{out, 5 * sizeof *out}}); }
// 4,096 records, 49,152 bytes, are written into out.
int QV_ProbeBig(const char *u, ProbeSub *out) { return fake::call("QV_ProbeBig", {u}, nullptr, {}, {}, {Out{out, 4096 * sizeof *out}}); }
// The whole ProbeBig, count included, is recorded: 49,156 bytes.
int QV_ProbeBigSet(const char *u, const ProbeBig *in) { return fake::call("QV_ProbeBigSet", {u}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// No unit string, so the string list is empty.
int QV_ProbeRecordSet(const ProbeSub *in) { return fake::call("QV_ProbeRecordSet", {}, nullptr, {In{in, sizeof *in}}, {}, {}); }
int QV_ProbeRecordGet(ProbeSub *out) { return fake::call("QV_ProbeRecordGet", {}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_ProbePlain(void) { return fake::call("QV_ProbePlain", {}, nullptr, {}, {}, {}); }
int QV_ProbePlainInt(int *out) { return fake::call("QV_ProbePlainInt", {}, nullptr, {}, {}, {}, out); }
int QV_ProbeMissingSet(const char *u, const ProbeMissing *in) { return fake::call("QV_ProbeMissingSet", {u}, nullptr, {In{in, sizeof *in}}, {}, {}); }
int QV_ProbeMissingGet(const char *u, ProbeMissing *out) { return fake::call("QV_ProbeMissingGet", {u}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_ProbeNoClassGet(const char *u, ProbeNoClass *out) { return fake::call("QV_ProbeNoClassGet", {u}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_ProbeLate(const char *u, int a) { return fake::call("QV_ProbeLate", {u}, nullptr, {}, {a}, {}); }
int QV_ProbeQuiet(const char *u, int a) { return fake::call("QV_ProbeQuiet", {u}, nullptr, {}, {a}, {}); }
// The text is recorded as the only string.
int QV_ProbeText(const char *text, int a) { return fake::call("QV_ProbeText", {text}, nullptr, {}, {a}, {}); }

// Converts in place for the tests that send a record and read it back (each thread
// its own): the output is the input unless the test scripted other bytes.
int QV_ProbeConvert(const char *u, const ProbeRecord *in, ProbeRecord *out) {
    // The call runs first so any scripted bytes land in out before the copy decision is made.
    int rc = fake::call("QV_ProbeConvert", {u}, nullptr, {In{in, sizeof *in}}, {}, {Out{out, sizeof *out}});
    // The copy runs only on rc 0 with no scripted output, so a failing rc or scripted bytes leave
    // out as fake::call wrote it.
    if (rc == 0 && !fake::scriptedOutput("QV_ProbeConvert")) std::memcpy(out, in, sizeof *out);
    return rc;
}
}
