// The fake performance graph, sample store and CSV export functions. A store directory
// is recorded as a string ("" for none) and an int, 1 when one was given.
#include "Fake.h"

#include <brelmox/performance.h>

#include <cstddef>

using fake::In;
using fake::Out;

namespace {
// Maps a null string to "" so the string list handed to fake::call never holds a null pointer; the
// given() flag beside it keeps a null dir (recorded as "" and 0) apart from a real empty dir (""
// and 1).
const char *text(const char *s) { return s ? s : ""; }
// Yields 1 for any non-null pointer and 0 for null, whatever the pointed-to bytes are.
int given(const void *p) { return p ? 1 : 0; }
// A CSV request is recorded without its dirname pointer.
constexpr std::size_t kCsvFields = offsetof(PerformanceCSVInfo, dirname);
} // namespace

extern "C" {
// Only the four snapshot pointers inside r are recorded, each as one PerformanceAll; the two graph
// blocks g->graphinfo[0] and [1] are the outputs. r, g and all six inner pointers must be
// non-null.
int QV_PerformanceOutputGraphInfo(const char *u, QVSessionInfo *s, PerformanceOutputGraphInfo *r, PerformanceCollectGraphInfo *g) { return fake::call("QV_PerformanceOutputGraphInfo", {u}, s, {In{r->preinfo0, sizeof(PerformanceAll)}, In{r->afterinfo0, sizeof(PerformanceAll)}, In{r->preinfo1, sizeof(PerformanceAll)}, In{r->afterinfo1, sizeof(PerformanceAll)}}, {}, {Out{g->graphinfo[0], sizeof(PerformanceCollectGraph)}, Out{g->graphinfo[1], sizeof(PerformanceCollectGraph)}}); }
int QV_PerformanceDataInitialize(QVSessionInfo *s, const char *dir, PerformanceMngInfo *i) { return fake::call("QV_PerformanceDataInitialize", {text(dir)}, s, {In{i, sizeof *i}}, {given(dir)}, {}); }
// The same two graph blocks that QV_PerformanceOutputGraphInfo fills are here recorded as inputs.
int QV_PerformanceDataOutput(const char *dir, PerformanceCollectGraphInfo *g) { return fake::call("QV_PerformanceDataOutput", {text(dir)}, nullptr, {In{g->graphinfo[0], sizeof(PerformanceCollectGraph)}, In{g->graphinfo[1], sizeof(PerformanceCollectGraph)}}, {given(dir)}, {}); }
int QV_PerformanceInputMngFile(const char *dir, PerformanceMngInfo *m) { return fake::call("QV_PerformanceInputMngFile", {text(dir)}, nullptr, {}, {given(dir)}, {Out{m, sizeof *m}}); }
// The scripted int passes through a local and is converted to unsigned, so a scripted -1 arrives
// as UINT_MAX.
int QV_GetPfmFileMaxCount(unsigned int *count) { int v = 0; int rc = fake::call("QV_GetPfmFileMaxCount", {}, nullptr, {}, {}, {}, &v); *count = static_cast<unsigned int>(v); return rc; }
// Two flags are recorded: one for the dir argument and one for i->dirname. Only the kCsvFields
// bytes before dirname go in as input, so the pointer's value never reaches the record.
int QV_GetPerformanceCSVNum(const char *dir, const PerformanceCSVInfo *i, unsigned int *n) { int v = 0; int rc = fake::call("QV_GetPerformanceCSVNum", {text(dir)}, nullptr, {In{i, kCsvFields}}, {given(dir), given(i->dirname)}, {}, &v); *n = static_cast<unsigned int>(v); return rc; }
int QV_PerformanceOutputCSV(const char *dir, const PerformanceCSVInfo *i) { return fake::call("QV_PerformanceOutputCSV", {text(dir), text(i->dirname)}, nullptr, {In{i, kCsvFields}}, {given(dir), given(i->dirname)}, {}); }
}
