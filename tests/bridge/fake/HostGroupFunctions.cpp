// The fake host-group, option and LU-mapping functions, one line each.
#include "Fake.h"

#include <brelmox/host.h>

using fake::In;
using fake::Out;

extern "C" {
// Records u and the session; *info takes scripted bytes in order, clipped to the struct.
int QV_GetHGList(const char *u, const QVSessionInfo *s, HGList *info) { return fake::call("QV_GetHGList", {u}, s, {}, {}, {Out{info, sizeof *info}}); }
// The config snapshot is record 0 and the address is ints {ctl, port, hg}, shared by create and
// change so a test checks both the same way.
int QV_CreateHG(const char *u, const QVSessionInfo *s, int ctl, int port, int hg, const HGConfig *c) { return fake::call("QV_CreateHG", {u}, s, {In{c, sizeof *c}}, {ctl, port, hg}, {}); }
int QV_ChangeHG(const char *u, const QVSessionInfo *s, int ctl, int port, int hg, const HGConfig *c) { return fake::call("QV_ChangeHG", {u}, s, {In{c, sizeof *c}}, {ctl, port, hg}, {}); }
// Delete and init lists are inputs only: each is record 0 and nothing is written back.
int QV_DeleteHGList(const char *u, const QVSessionInfo *s, const DeleteHGList *l) { return fake::call("QV_DeleteHGList", {u}, s, {In{l, sizeof *l}}, {}, {}); }
int QV_InitHGList(const char *u, const QVSessionInfo *s, const InitHGList *l) { return fake::call("QV_InitHGList", {u}, s, {In{l, sizeof *l}}, {}, {}); }
// The all-options pair differs from the per-group pair below only in taking no ints.
int QV_GetHGOptionAll(const char *u, QVSessionInfo *s, HGOption *o) { return fake::call("QV_GetHGOptionAll", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetHGOptionAll(const char *u, QVSessionInfo *s, HGOption *o) { return fake::call("QV_SetHGOptionAll", {u}, s, {In{o, sizeof *o}}, {}, {}); }
// The option getter records the address as ints and fills *o; the matching setter records *o as
// record 0 with the same ints.
int QV_GetHGOption(const char *u, QVSessionInfo *s, int ctl, int port, int hg, HGOptionInfo *o) { return fake::call("QV_GetHGOption", {u}, s, {}, {ctl, port, hg}, {Out{o, sizeof *o}}); }
int QV_SetHGOption(const char *u, QVSessionInfo *s, int ctl, int port, int hg, HGOptionInfo *o) { return fake::call("QV_SetHGOption", {u}, s, {In{o, sizeof *o}}, {ctl, port, hg}, {}); }
int QV_GetPortOption(const char *u, QVSessionInfo *s, PortOption *o) { return fake::call("QV_GetPortOption", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetPortOption(const char *u, QVSessionInfo *s, PortOption *o) { return fake::call("QV_SetPortOption", {u}, s, {In{o, sizeof *o}}, {}, {}); }
int QV_GetLuMappingListAll(const char *u, const QVSessionInfo *s, LuMapping *m) { return fake::call("QV_GetLuMappingListAll", {u}, s, {}, {}, {Out{m, sizeof *m}}); }
int QV_SetLuMappingListAll(const char *u, const QVSessionInfo *s, LuMapping *m) { return fake::call("QV_SetLuMappingListAll", {u}, s, {In{m, sizeof *m}}, {}, {}); }
// flag follows the three address ints, at ints[3].
int QV_SetLuMappingList(const char *u, const QVSessionInfo *s, int ctl, int port, int hg, int flag, LuMappingHGInfo *t) { return fake::call("QV_SetLuMappingList", {u}, s, {In{t, sizeof *t}}, {ctl, port, hg, flag}, {}); }
// One script serves both outputs: *t takes the output bytes and *mode the scripted int, which is 0
// when unscripted.
int QV_GetLuMappingList(const char *u, const QVSessionInfo *s, int ctl, int port, int hg, int *mode, LuMappingHGInfo *t) { return fake::call("QV_GetLuMappingList", {u}, s, {}, {ctl, port, hg}, {Out{t, sizeof *t}}, mode); }
// mode is ints[0]; no records or outputs.
int QV_ChangeMappingMode(const char *u, const QVSessionInfo *s, int mode) { return fake::call("QV_ChangeMappingMode", {u}, s, {}, {mode}, {}); }
int QV_GetMappingGuardList(const char *u, const QVSessionInfo *s, MappingGuardList *g) { return fake::call("QV_GetMappingGuardList", {u}, s, {}, {}, {Out{g, sizeof *g}}); }
int QV_SetMappingGuardList(const char *u, const QVSessionInfo *s, MappingGuardList *g) { return fake::call("QV_SetMappingGuardList", {u}, s, {In{g, sizeof *g}}, {}, {}); }
}

// Host-group parameter tables
#include <brelmox/hostparams.h>

extern "C" {
// language is ints[0] and *i takes the scripted bytes.
int QV_GetHGParameterID(const char *u, const QVSessionInfo *s, int language, HGParameterID *i) { return fake::call("QV_GetHGParameterID", {u}, s, {}, {language}, {Out{i, sizeof *i}}); }
// The list getter has no ints; a test gives it content only through scripted output.
int QV_GetHGParameterList(const char *u, const QVSessionInfo *s, HGParameterList *l) { return fake::call("QV_GetHGParameterList", {u}, s, {}, {}, {Out{l, sizeof *l}}); }
}
