// The fake iSCSI functions, one line each.
#include "Fake.h"

#include <brelmox/host.h>

using fake::In;
using fake::Out;

extern "C" {
// Getters record u and the session and fill the struct from scripted bytes; setters snapshot it as
// record 0.
int QV_GetiSCSIPortInformation(const char *u, QVSessionInfo *s, QViSCSIPortInformation *i) { return fake::call("QV_GetiSCSIPortInformation", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
int QV_SetiSCSIPortInformation(const char *u, QVSessionInfo *s, QViSCSIPortInformation *i) { return fake::call("QV_SetiSCSIPortInformation", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetiSNSInformation(const char *u, QVSessionInfo *s, QViSNSInformation *i) { return fake::call("QV_GetiSNSInformation", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
int QV_SetiSNSInformation(const char *u, QVSessionInfo *s, QViSNSInformation *i) { return fake::call("QV_SetiSNSInformation", {u}, s, {In{i, sizeof *i}}, {}, {}); }
// The ping status getter and the ping request share the QViSCSIPing type, one as output and one as
// record.
int QV_GetiSCSIPingStatus(const char *u, QVSessionInfo *s, QViSCSIPing *i) { return fake::call("QV_GetiSCSIPingStatus", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
int QV_RequestiSCSIPing(const char *u, QVSessionInfo *s, QViSCSIPing *i) { return fake::call("QV_RequestiSCSIPing", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetiSCSITargetInformationAll(const char *u, QVSessionInfo *s, QViSCSITargetInformationAll *i) { return fake::call("QV_GetiSCSITargetInformationAll", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
// Create and change record the target address as ints {ctl, port, target} and the target info as
// record 0.
int QV_CreateiSCSITarget(const char *u, QVSessionInfo *s, int ctl, int port, int target, QViSCSITargetInfo *i) { return fake::call("QV_CreateiSCSITarget", {u}, s, {In{i, sizeof *i}}, {ctl, port, target}, {}); }
int QV_ChangeiSCSITarget(const char *u, QVSessionInfo *s, int ctl, int port, int target, QViSCSITargetInfo *i) { return fake::call("QV_ChangeiSCSITarget", {u}, s, {In{i, sizeof *i}}, {ctl, port, target}, {}); }
// Only ctl and port go to ints here; the delete list is record 0.
int QV_DeleteiSCSITarget(const char *u, QVSessionInfo *s, int ctl, int port, DeleteiSCSITarget *i) { return fake::call("QV_DeleteiSCSITarget", {u}, s, {In{i, sizeof *i}}, {ctl, port}, {}); }
// No struct at all: the call leaves only u, the session and ints {ctl, port}.
int QV_InitiSCSITarget(const char *u, QVSessionInfo *s, int ctl, int port) { return fake::call("QV_InitiSCSITarget", {u}, s, {}, {ctl, port}, {}); }
// security is ints[2], after ctl and port.
int QV_ChangeiSCSITargetSecurity(const char *u, QVSessionInfo *s, int ctl, int port, int security) { return fake::call("QV_ChangeiSCSITargetSecurity", {u}, s, {}, {ctl, port, security}, {}); }
int QV_GetiSCSIInitiatorInformationAll(const char *u, QVSessionInfo *s, QViSCSIInitiatorInformationAll *i) { return fake::call("QV_GetiSCSIInitiatorInformationAll", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
// Recorded under the function's own identifier, so a test must script and query it with that exact
// string; ctl and port are ints, *i is record 0.
int QV_SetiSCSIInitiatortInformation(const char *u, QVSessionInfo *s, int ctl, int port, QViSCSIInitiatorPortInfo *i) { return fake::call("QV_SetiSCSIInitiatortInformation", {u}, s, {In{i, sizeof *i}}, {ctl, port}, {}); }
// The login initiator and CHAP user lists are output only.
int QV_GetiSCSILoginInitiatorInformationAll(const char *u, QVSessionInfo *s, QViSCSILoginInitiatorInformationAll *i) { return fake::call("QV_GetiSCSILoginInitiatorInformationAll", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
int QV_GetiSCSICHAPUserInformationAll(const char *u, QVSessionInfo *s, QViSCSICHAPUserInformationAll *i) { return fake::call("QV_GetiSCSICHAPUserInformationAll", {u}, s, {}, {}, {Out{i, sizeof *i}}); }
// Same shape as the initiator setter: ints {ctl, port}, with *i as record 0.
int QV_SetiSCSICHAPUserInformation(const char *u, QVSessionInfo *s, int ctl, int port, QViSCSICHAPUserPortInfo *i) { return fake::call("QV_SetiSCSICHAPUserInformation", {u}, s, {In{i, sizeof *i}}, {ctl, port}, {}); }
}
