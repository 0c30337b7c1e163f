// The probe records and the fake library functions the probe natives call: one native
// per shape, a record with a field of every kind, under both nested/element rules.
#ifndef BRELMOX_TESTS_BRIDGE_PROBE_H
#define BRELMOX_TESTS_BRIDGE_PROBE_H

#include <brelmox/unit.h>

#include <cstddef>

// The 4-byte id and 6 tag bytes make 10 bytes; 2 bytes of tail padding bring the size to 12, so
// each element of an array starts int-aligned.
typedef struct ProbeSub {
    int id;      /* offset 0 */
    char tag[6]; /* offset 4 */
} ProbeSub;      /* 12 bytes */

// Both record types take their fields from this one macro, so they match byte for byte. Any change
// here moves the offsets asserted below, and the tests' expected bytes with them.
#define PROBE_RECORD_FIELDS       \
    int i32;                      \
    unsigned int u32;             \
    short s16;                    \
    unsigned short u16;           \
    signed char s8;               \
    unsigned char u8;             \
    double pct;                   \
    char text[8];                 \
    char name[8];                 \
    unsigned char block[16];      \
    char small[4];                \
    int ints[3];                  \
    int ints2[2][3];              \
    int ints3[2][2][2];           \
    char bytes2[2][3];            \
    char bytes3[2][2][2];         \
    char texts[3][6];             \
    ProbeSub sub;                 \
    ProbeSub subs[3];             \
    ProbeSub subs2[2][2];

// The record the get, set and convert probes pass whole; it is 256 bytes.
typedef struct ProbeRecord {
    PROBE_RECORD_FIELDS
} ProbeRecord;
// Same fields as ProbeRecord but a distinct type; QV_ProbeSet takes this one.
typedef struct ProbeLoose {
    PROBE_RECORD_FIELDS
} ProbeLoose;

// The byte table the tests write their expected bytes from.
static_assert(sizeof(ProbeSub) == 12, "ProbeSub");
// The padding follows from alignment. u8 ends at 14, and pct (a double) starts at 16. small ends
// at 60, where ints begins. bytes2 (6 bytes) takes 128–133 and bytes3 (8 bytes) takes 134–141.
// texts (18 bytes) ends at 160, which is int-aligned for sub. subs (36 bytes) then ends at 208 and
// subs2 (48 bytes) at 256. A target with other alignment fails here at compile time.
static_assert(offsetof(ProbeRecord, i32) == 0 && offsetof(ProbeRecord, u32) == 4 && offsetof(ProbeRecord, s16) == 8 &&
                  offsetof(ProbeRecord, u16) == 10 && offsetof(ProbeRecord, s8) == 12 &&
                  offsetof(ProbeRecord, u8) == 13 && offsetof(ProbeRecord, pct) == 16 &&
                  offsetof(ProbeRecord, text) == 24 && offsetof(ProbeRecord, name) == 32 &&
                  offsetof(ProbeRecord, block) == 40 && offsetof(ProbeRecord, small) == 56 &&
                  offsetof(ProbeRecord, ints) == 60 && offsetof(ProbeRecord, ints2) == 72 &&
                  offsetof(ProbeRecord, ints3) == 96 && offsetof(ProbeRecord, bytes2) == 128 &&
                  offsetof(ProbeRecord, bytes3) == 134 && offsetof(ProbeRecord, texts) == 142 &&
                  offsetof(ProbeRecord, sub) == 160 && offsetof(ProbeRecord, subs) == 172 &&
                  offsetof(ProbeRecord, subs2) == 208 && sizeof(ProbeRecord) == 256,
              "probe record layout");
// The shared macro should make the sizes match; this assert catches it if they do not.
static_assert(sizeof(ProbeLoose) == sizeof(ProbeRecord), "ProbeLoose");

// Records whose Java side lacks a field (ProbeMissing has no "gone") or a class.
typedef struct ProbeMissing {
    int id;
    // The field with no Java counterpart; a set still records both ints (8 bytes).
    int gone;
} ProbeMissing;
// A lone int, so a get moves 4 bytes.
typedef struct ProbeNoClass {
    int id;
} ProbeNoClass;

// A record with a table of 4,096 records (local references stay few however long).
typedef struct ProbeBig {
    int count;
    // 4,096 entries of 12 bytes, plus the 4-byte count, make ProbeBig 49,156 bytes.
    ProbeSub entries[4096];
} ProbeBig;

extern "C" {
int QV_ProbeMissingSet(const char *unit, const ProbeMissing *in);
int QV_ProbeMissingGet(const char *unit, ProbeMissing *out);
int QV_ProbeNoClassGet(const char *unit, ProbeNoClass *out);
// The S-suffixed probes take a session pointer; the others record nullptr in its place.
int QV_ProbeGetS(const char *unit, const QVSessionInfo *s, int a, ProbeRecord *out);
int QV_ProbeSetS(const char *unit, const QVSessionInfo *s, int a, const ProbeRecord *in);
int QV_ProbeActS(const char *unit, QVSessionInfo *s, int a, int b);
int QV_ProbeFileS(const char *unit, const QVSessionInfo *s, const char *path, int a);
int QV_ProbeIntGetS(const char *unit, const QVSessionInfo *s, int a, int *out);
// out must have room for five ProbeSub records (60 bytes); the fake fills that many.
int QV_ProbeArrS(const char *unit, const QVSessionInfo *s, ProbeSub *out);
int QV_ProbePairS(const char *unit, const QVSessionInfo *s, ProbeSub *ctl0, ProbeSub *ctl1);
int QV_ProbeGet(const char *unit, int a, ProbeRecord *out);
int QV_ProbeConvert(const char *unit, const ProbeRecord *in, ProbeRecord *out);
int QV_ProbeSet(const char *unit, int a, const ProbeLoose *in);
int QV_ProbeSetTwo(const char *unit, const ProbeSub *first, int a, const ProbeSub *second);
int QV_ProbeAct(const char *unit, int a);
int QV_ProbeFile(const char *unit, const char *path, const char *other);
int QV_ProbeIntGet(const char *unit, int a, int *out);
int QV_ProbeArr(const char *unit, ProbeSub *out);
// out must hold 4,096 ProbeSub records (49,152 bytes), not one ProbeBig.
int QV_ProbeBig(const char *unit, ProbeSub *out);
int QV_ProbeBigSet(const char *unit, const ProbeBig *in);
int QV_ProbeRecordSet(const ProbeSub *in);
int QV_ProbeRecordGet(ProbeSub *out);
int QV_ProbePlain(void);
int QV_ProbePlainInt(int *out);
int QV_ProbeText(const char *text, int a);
int QV_ProbeLate(const char *unit, int a);
int QV_ProbeQuiet(const char *unit, int a);
}

#endif // BRELMOX_TESTS_BRIDGE_PROBE_H
