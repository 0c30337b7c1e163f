// The fake NAS node controller functions, one line each.
#include "Fake.h"

#include <brelmox/firmware.h>
#include <brelmox/nas.h>

#include <cstring>

using fake::In;
using fake::Out;

extern "C" {
// The LAN getter fills *o from the script; the setter takes a const pointer and is recorded as
// record 0 the same way.
int QV_GetNNCLANInformation(const char *u, QVSessionInfo *s, NNCLANInformation *o) { return fake::call("QV_GetNNCLANInformation", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetNNCLANInformation(const char *u, QVSessionInfo *s, const NNCLANInformation *i) { return fake::call("QV_SetNNCLANInformation", {u}, s, {In{i, sizeof *i}}, {}, {}); }
int QV_GetNASSystemLU(const char *u, QVSessionInfo *s, NASSystemLUAll *o) { return fake::call("QV_GetNASSystemLU", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// nnc is ints[0] and the LU struct record 0; the paired getter takes no nnc and fills a whole
// list.
int QV_SetNASSystemLU(const char *u, QVSessionInfo *s, int nnc, const NASSystemLU *i) { return fake::call("QV_SetNASSystemLU", {u}, s, {In{i, sizeof *i}}, {nnc}, {}); }
int QV_GetNASUserLU(const char *u, QVSessionInfo *s, NASUserLUAll *o) { return fake::call("QV_GetNASUserLU", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
int QV_SetNASUserLU(const char *u, QVSessionInfo *s, int nnc, const NASUserLU *i) { return fake::call("QV_SetNASUserLU", {u}, s, {In{i, sizeof *i}}, {nnc}, {}); }
// The request in *i is only recorded; nothing is written back.
int QV_NASOSControl(const char *u, QVSessionInfo *s, int nnc, const NASOSControl *i) { return fake::call("QV_NASOSControl", {u}, s, {In{i, sizeof *i}}, {nnc}, {}); }
int QV_GetNASOSStatusList(const char *u, QVSessionInfo *s, NASOSStatusList *o) { return fake::call("QV_GetNASOSStatusList", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// Records u and the file path p; the file is never read.
int QV_NNCBiosFileConcat(const char *u, const QVSessionInfo *s, const char *p) { return fake::call("QV_NNCBiosFileConcat", {u, p}, s, {}, {}, {}); }
// Counts a call with no strings, session, ints or struct.
int QV_CancelNNCBiosFileConcat(void) { return fake::call("QV_CancelNNCBiosFileConcat", {}, nullptr, {}, {}, {}); }
int QV_GetLocalNNCBiosRevision(NNCBiosRevision *o) { return fake::call("QV_GetLocalNNCBiosRevision", {}, nullptr, {}, {}, {Out{o, sizeof *o}}); }
int QV_GetNNCBiosRevisionList(const char *u, const QVSessionInfo *s, NNCBiosRevisionList *o) { return fake::call("QV_GetNNCBiosRevisionList", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
// The scripted int is copied byte for byte into the unsigned *count, which is written even when a
// nonzero result is scripted.
int QV_GetNNCBiosDownloadCount(unsigned int *count) {
    int n = 0;
    int rc = fake::call("QV_GetNNCBiosDownloadCount", {}, nullptr, {}, {}, {}, &n);
    std::memcpy(count, &n, sizeof n);
    return rc;
}
int QV_PreparesNNCBiosDownload(const char *u, const QVSessionInfo *s, int nnc) { return fake::call("QV_PreparesNNCBiosDownload", {u}, s, {}, {nnc}, {}); }
// ints holds nnc then no as an int.
int QV_NNCBiosDownload(const char *u, const QVSessionInfo *s, int nnc, unsigned int no) { return fake::call("QV_NNCBiosDownload", {u}, s, {}, {nnc, static_cast<int>(no)}, {}); }
// nnc is ints[0]; *o takes the scripted status bytes.
int QV_GetNNCBiosDownloadStatus(const char *u, const QVSessionInfo *s, int nnc, NNCBiosDownloadStatus *o) { return fake::call("QV_GetNNCBiosDownloadStatus", {u}, s, {}, {nnc}, {Out{o, sizeof *o}}); }
// m is recorded as ints[0] through a cast to int, and backup, restore and clear all share that
// shape.
int QV_BackupNASSystemLU(const char *u, QVSessionInfo *s, unsigned int m) { return fake::call("QV_BackupNASSystemLU", {u}, s, {}, {static_cast<int>(m)}, {}); }
int QV_RestoreNASSystemLU(const char *u, QVSessionInfo *s, unsigned int m) { return fake::call("QV_RestoreNASSystemLU", {u}, s, {}, {static_cast<int>(m)}, {}); }
int QV_ClearBackupedNASSystemLU(const char *u, QVSessionInfo *s, unsigned int m) { return fake::call("QV_ClearBackupedNASSystemLU", {u}, s, {}, {static_cast<int>(m)}, {}); }
int QV_GetNNCUpgradeStatusList(const char *u, QVSessionInfo *s, NNCUpgradeStatusList *o) { return fake::call("QV_GetNNCUpgradeStatusList", {u}, s, {}, {}, {Out{o, sizeof *o}}); }
}
