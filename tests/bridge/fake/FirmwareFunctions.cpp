// The fake microprogram and enclosure firmware functions, one line each.
#include "Fake.h"

#include <brelmox/firmware.h>

#include <cstring>

using fake::In;
using fake::Out;

extern "C" {
// Records u and the path p as two strings and disk as ints[0]; *next receives the scripted int, 0
// when unscripted.
int QV_MicroFileConcat(const char *u, const QVSessionInfo *s, const char *p, int disk, int *next) { return fake::call("QV_MicroFileConcat", {u, p}, s, {}, {disk}, {}, next); }
int QV_MicroFileConcat2(const char *u, const QVSessionInfo *s, const char *p) { return fake::call("QV_MicroFileConcat2", {u, p}, s, {}, {}, {}); }
int QV_MicroFileConcatEx(const char *u, const QVSessionInfo *s, const char *p) { return fake::call("QV_MicroFileConcatEx", {u, p}, s, {}, {}, {}); }
int QV_CancelMicroFileConcat(void) { return fake::call("QV_CancelMicroFileConcat", {}, nullptr, {}, {}, {}); }
// *count is written with the scripted int on every call, whatever result is scripted.
int QV_GetMicroDownloadCount(const char *u, int *count) { return fake::call("QV_GetMicroDownloadCount", {u}, nullptr, {}, {}, {}, count); }
// mode is recorded as two ints, its low bits first and then mode >> 32, so a test reassembles it
// from ints[0] and ints[1].
int QV_GetMicroDownloadCountEx(const char *u, unsigned long mode, int *count) { return fake::call("QV_GetMicroDownloadCountEx", {u}, nullptr, {}, {static_cast<int>(mode), static_cast<int>(mode >> 32)}, {}, count); }
int QV_MicroDownload(const char *u, const QVSessionInfo *s, int block, int flag, int ctl) { return fake::call("QV_MicroDownload", {u}, s, {}, {block, flag, ctl}, {}); }
// With mode taking two slots, block, flag and ctl land at ints[2], ints[3] and ints[4].
int QV_MicroDownloadEx(const char *u, const QVSessionInfo *s, unsigned long mode, int block, int flag, int ctl) { return fake::call("QV_MicroDownloadEx", {u}, s, {}, {static_cast<int>(mode), static_cast<int>(mode >> 32), block, flag, ctl}, {}); }
int QV_MicroReplace(const char *u, const QVSessionInfo *s, int ctl) { return fake::call("QV_MicroReplace", {u}, s, {}, {ctl}, {}); }
int QV_MicroReplaceEx(const char *u, const QVSessionInfo *s, int ctl, MicroReplaceInformation *o) { return fake::call("QV_MicroReplaceEx", {u}, s, {}, {ctl}, {Out{o, sizeof *o}}); }
int QV_CompleteMicroReplace(const char *u, const QVSessionInfo *s, int ctl) { return fake::call("QV_CompleteMicroReplace", {u}, s, {}, {ctl}, {}); }
// rev gets at most 20 scripted bytes; a shorter script leaves the rest of those 20 untouched.
int QV_GetNewMicroRevision(char *rev) { return fake::call("QV_GetNewMicroRevision", {}, nullptr, {}, {}, {Out{rev, 20}}); }
int QV_GetMicroFileInformation(MicroFileInformation *o) { return fake::call("QV_GetMicroFileInformation", {}, nullptr, {}, {}, {Out{o, sizeof *o}}); }
int QV_ENCMicroFileConcat(const char *u, const QVSessionInfo *s, const char *p) { return fake::call("QV_ENCMicroFileConcat", {u, p}, s, {}, {}, {}); }
int QV_ENCMicroFileConcatEx(const char *u, const QVSessionInfo *s, const char *p, int mode) { return fake::call("QV_ENCMicroFileConcatEx", {u, p}, s, {}, {mode}, {}); }
int QV_CancelENCMicroFileConcat(void) { return fake::call("QV_CancelENCMicroFileConcat", {}, nullptr, {}, {}, {}); }
int QV_GetENCMicroInformation(ENCMicroInformation *o) { return fake::call("QV_GetENCMicroInformation", {}, nullptr, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetENCMicroInformationEx(const char *u, const QVSessionInfo *s, ENCMicroInformation *o) { return fake::call("QV_GetENCMicroInformationEx", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// The scripted int goes through a local int and is copied byte for byte into the unsigned *count,
// so -1 reads back as UINT_MAX; *count is set even when a nonzero result is scripted.
int QV_GetENCMicroDownloadCount(const char *u, const QVSessionInfo *s, unsigned int *count) {
    int n = 0;
    int rc = fake::call("QV_GetENCMicroDownloadCount", {u}, s, {}, {}, {}, &n);
    std::memcpy(count, &n, sizeof n);
    return rc;
}
// no is recorded as ints[0] and ctl as ints[1]; *used gets the scripted int.
int QV_ENCMicroDownload(const char *u, const QVSessionInfo *s, unsigned int no, int ctl, int *used) { return fake::call("QV_ENCMicroDownload", {u}, s, {}, {static_cast<int>(no), ctl}, {}, used); }
int QV_ENCMicroReplace(const char *u, const QVSessionInfo *s, int enc) { return fake::call("QV_ENCMicroReplace", {u}, s, {}, {enc}, {}); }
// The status-list and download-option getters fill one struct from the script; the setter
// snapshots *i as record 0.
int QV_GetENCStatusList(const char *u, const QVSessionInfo *s, ENCStatusList *o) { return fake::call("QV_GetENCStatusList", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetENCDownloadOption(const char *u, const QVSessionInfo *s, ENCDownloadOption *o) { return fake::call("QV_GetENCDownloadOption", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetENCDownloadOption(const char *u, const QVSessionInfo *s, ENCDownloadOption *i) { return fake::call("QV_SetENCDownloadOption", {u}, s, {In{i, sizeof *i}}, {}, {}); }
}
