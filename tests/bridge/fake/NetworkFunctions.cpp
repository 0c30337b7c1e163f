// The fake library functions of the LAN, maintenance LAN, port, transfer control,
// time and clock natives, one line each.
#include "Fake.h"

#include <brelmox/admin.h>
#include <brelmox/unit.h>

using fake::In;
using fake::Out;

extern "C" {
// ctl is ints[0] and *out takes scripted bytes up to its size.
int QV_GetLANInformation(const char *u, QVSessionInfo *s, int ctl, LANInformation *out) { return fake::call("QV_GetLANInformation", {u}, s, {}, {ctl}, {Out{out, sizeof *out}}); }
// ints holds ctl then mode; *in is record 0.
int QV_SetLANInformation(const char *u, QVSessionInfo *s, int ctl, LANInformation *in, int mode) { return fake::call("QV_SetLANInformation", {u}, s, {In{in, sizeof *in}}, {ctl, mode}, {}); }
// The Ex pair passes a null session, so Fake.session returns null for these names.
int QV_GetLANInformationEx(const char *u, LANInformationEx *out) { return fake::call("QV_GetLANInformationEx", {u}, nullptr, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetLANInformationEx(const char *u, LANInformationEx *in) { return fake::call("QV_SetLANInformationEx", {u}, nullptr, {In{in, sizeof *in}}, {}, {}); }
// The user LAN pair uses the session but no ints.
int QV_GetQVUserLANInformation(const char *u, QVSessionInfo *s, QVUserLANInformation *out) { return fake::call("QV_GetQVUserLANInformation", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetQVUserLANInformation(const char *u, QVSessionInfo *s, QVUserLANInformation *in) { return fake::call("QV_SetQVUserLANInformation", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// The port-number getter takes no ctl, while its setter records ctl as ints[0] with the struct as
// record 0.
int QV_GetLANPortNumber(const char *u, QVSessionInfo *s, LANPortNumber *out) { return fake::call("QV_GetLANPortNumber", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetLANPortNumber(const char *u, QVSessionInfo *s, int ctl, LANPortNumber *in) { return fake::call("QV_SetLANPortNumber", {u}, s, {In{in, sizeof *in}}, {ctl}, {}); }
int QV_GetMainteLanInfo(const char *u, QVSessionInfo *s, MainteLanInfo *out) { return fake::call("QV_GetMainteLanInfo", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
// Setting the address only records *in; nothing is read back.
int QV_SetMainteIPAddress(const char *u, QVSessionInfo *s, MainteIPAddress *in) { return fake::call("QV_SetMainteIPAddress", {u}, s, {In{in, sizeof *in}}, {}, {}); }
int QV_GetMainteLanAvailableList(const char *u, QVSessionInfo *s, MainteLanAvailableList *out) { return fake::call("QV_GetMainteLanAvailableList", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
// No session here; ctl is ints[0] and the setter adds mode as ints[1].
int QV_GetSyncControl(const char *u, int ctl, SyncControl *out) { return fake::call("QV_GetSyncControl", {u}, nullptr, {}, {ctl}, {Out{out, sizeof *out}}); }
int QV_SetSyncControl(const char *u, int ctl, SyncControl *in, int mode) { return fake::call("QV_SetSyncControl", {u}, nullptr, {In{in, sizeof *in}}, {ctl, mode}, {}); }
// The time zone list is output only.
int QV_GetTimeZoneList(const char *u, QVSessionInfo *s, TimeZoneList *out) { return fake::call("QV_GetTimeZoneList", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_GetTimeInfo(const char *u, QVSessionInfo *s, TimeInfo *out) { return fake::call("QV_GetTimeInfo", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetTimeInfo(const char *u, QVSessionInfo *s, TimeInfo *in) { return fake::call("QV_SetTimeInfo", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// The getter fills *out from the script and the setter snapshots *in as record 0.
int QV_GetUnitTime(const char *u, QVSessionInfo *s, QVTime *out) { return fake::call("QV_GetUnitTime", {u}, s, {}, {}, {Out{out, sizeof *out}}); }
int QV_SetUnitTime(const char *u, QVSessionInfo *s, QVTime *in) { return fake::call("QV_SetUnitTime", {u}, s, {In{in, sizeof *in}}, {}, {}); }
// No struct or ints: only the call count, u and the session record that it ran.
int QV_SetUnitTimeNow(const char *u, QVSessionInfo *s) { return fake::call("QV_SetUnitTimeNow", {u}, s, {}, {}, {}); }
}
