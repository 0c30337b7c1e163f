// The fake WWN, fibre-channel, target-ID and command-device functions, one line each.
#include "Fake.h"

#include <brelmox/fibre.h>
#include <brelmox/hostparams.h>

using fake::In;
using fake::Out;

extern "C" {
// The WWN pair passes a null session and records only u.
int QV_GetWWNInformation(const char *u, WWNInformation *i) { return fake::call("QV_GetWWNInformation", {u}, nullptr, {}, {}, {Out{i, sizeof *i}}); }
int QV_SetWWNInformation(const char *u, WWNInformation *i) { return fake::call("QV_SetWWNInformation", {u}, nullptr, {In{i, sizeof *i}}, {}, {}); }
int QV_GetWWNHGInformation(const char *u, QVSessionInfo *s, WWNHGInformation *i) { return fake::call("QV_GetWWNHGInformation", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
int QV_SetWWNHGInformation(const char *u, QVSessionInfo *s, WWNHGInformation *i) { return fake::call("QV_SetWWNHGInformation", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// Scripted bytes fill c0 first and then c1, so a script one struct long fills c0 and leaves c1 as
// the caller set it.
int QV_GetFibreInformation(const char *u, QVSessionInfo *s, FibreInformation *c0, FibreInformation *c1) { return fake::call("QV_GetFibreInformation", {u}, s, {}, {}, {Out{c0, sizeof *c0}, Out{c1, sizeof *c1}}); }
// c0 and c1 become records 0 and 1 in that order.
int QV_SetFibreInformation(const char *u, QVSessionInfo *s, FibreInformation *c0, FibreInformation *c1) { return fake::call("QV_SetFibreInformation", {u}, s, {In{c0, sizeof *c0}, In{c1, sizeof *c1}}, {}, {}); }
// ctl is ints[0]; r0 and r1 take scripted bytes in order, as in the fibre getter.
int QV_GetTargetId(const char *u, int ctl, TargetId *r0, TargetId *r1) { return fake::call("QV_GetTargetId", {u}, nullptr, {}, {ctl}, {Out{r0, sizeof *r0}, Out{r1, sizeof *r1}}); }
// ints holds ctl then backup; *r is record 0.
int QV_SetTargetId(const char *u, int ctl, TargetId *r, int backup) { return fake::call("QV_SetTargetId", {u}, nullptr, {In{r, sizeof *r}}, {ctl, backup}, {}); }
// Same get/set shape as the other session functions, with *d as the single output or record.
int QV_GetCommandDevice(const char *u, const QVSessionInfo *s, CommandDevice *d) { return fake::call("QV_GetCommandDevice", {u}, s, {}, {}, {Out{d, sizeof *d}}); }
int QV_SetCommandDevice(const char *u, const QVSessionInfo *s, CommandDevice *d) { return fake::call("QV_SetCommandDevice", {u}, s, {In{d, sizeof *d}}, {}, {}); }
}
