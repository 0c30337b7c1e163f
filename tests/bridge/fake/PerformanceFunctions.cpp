// The fake performance snapshot, collection switch, LU command counter and report functions.
#include "Fake.h"

#include <brelmox/performance.h>

#include <cstddef>

using fake::In;
using fake::Out;

extern "C" {
// The mask's two 32-bit halves are recorded: the high half shows a sign extension.
int QV_GetPerformanceAll(const char *u, QVSessionInfo *s, unsigned long mask, PerformanceAll *c0, PerformanceAll *c1) { return fake::call("QV_GetPerformanceAll", {u}, s, {}, {static_cast<int>(mask & 0xFFFFFFFFul), static_cast<int>(mask >> 32)}, {Out{c0, sizeof *c0}, Out{c1, sizeof *c1}}); }
// A full unsigned long is stored: the scripted int in the low half, 0x5A5A5A5A above it.
int QV_GetPfmStatisCfg(const char *u, QVSessionInfo *s, unsigned long *cfg) { int v = 0; int rc = fake::call("QV_GetPfmStatisCfg", {u}, s, {}, {}, {}, &v); *cfg = (0x5A5A5A5Aul << 32) | static_cast<unsigned int>(v); return rc; }
int QV_SetPfmStatisCfg(const char *u, QVSessionInfo *s, unsigned long cfg) { return fake::call("QV_SetPfmStatisCfg", {u}, s, {}, {static_cast<int>(cfg & 0xFFFFFFFFul), static_cast<int>(cfg >> 32)}, {}); }
int QV_GetPerformance(const char *u, QVSessionInfo *s, StatisticalCommand *c0, StatisticalCommand *c1) { return fake::call("QV_GetPerformance", {u}, s, {}, {}, {Out{c0, sizeof *c0}, Out{c1, sizeof *c1}}); }
int QV_PerformanceOutput(const char *u, QVSessionInfo *s, const char *f, const StatisticalCommand *p0, const StatisticalCommand *a0, const StatisticalCommand *p1, const StatisticalCommand *a1) { return fake::call("QV_PerformanceOutput", {u, f}, s, {In{p0, sizeof *p0}, In{a0, sizeof *a0}, In{p1, sizeof *p1}, In{a1, sizeof *a1}}, {}, {}); }
int QV_PerformanceOutputLU(const char *u, QVSessionInfo *s, const char *f, const StatisticalCommand *p0, const StatisticalCommand *a0, const StatisticalCommand *p1, const StatisticalCommand *a1, int count, const unsigned char *lu, int mode) { return fake::call("QV_PerformanceOutputLU", {u, f}, s, {In{p0, sizeof *p0}, In{a0, sizeof *a0}, In{p1, sizeof *p1}, In{a1, sizeof *a1}, In{lu, QV_PFM_LUS}}, {count, mode}, {}); }
// The request is recorded without its pointers (the bytes from port on), then the four snapshots.
int QV_PerformanceOutputAll(const char *u, PerformanceOutputInfo *i) { return fake::call("QV_PerformanceOutputAll", {u, i->filename}, nullptr, {In{i->ctl, 2}, In{i->port, sizeof(PerformanceOutputSpecifyInfo)}, In{i->preinfo0, sizeof(PerformanceAll)}, In{i->afterinfo0, sizeof(PerformanceAll)}, In{i->preinfo1, sizeof(PerformanceAll)}, In{i->afterinfo1, sizeof(PerformanceAll)}}, {i->count, i->mode, i->file_fmt_mode}, {}); }
int QV_PerformanceOutputAllEx(const char *u, QVSessionInfo *s, PerformanceOutputInfoEx *i) { return fake::call("QV_PerformanceOutputAllEx", {u, i->filename}, s, {In{i->ctl, 2}, In{i->specifyinfo, sizeof i->specifyinfo}, In{i->preinfo0, sizeof(PerformanceAll)}, In{i->afterinfo0, sizeof(PerformanceAll)}, In{i->preinfo1, sizeof(PerformanceAll)}, In{i->afterinfo1, sizeof(PerformanceAll)}}, {i->count, i->mode, i->file_fmt_mode}, {}); }
int QV_PerformanceOutputSkip(const char *f, int count, int mode, QVTime time) { return fake::call("QV_PerformanceOutputSkip", {f}, nullptr, {In{&time, sizeof time}}, {count, mode}, {}); }
}
