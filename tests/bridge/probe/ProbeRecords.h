// Declarations of the probe records: ProbeRecord returns a nested or element result at
// once, ProbeLoose leaves it unexamined; ProbeSub is their nested record.
#ifndef BRELMOX_TESTS_BRIDGE_PROBERECORDS_H
#define BRELMOX_TESTS_BRIDGE_PROBERECORDS_H

#include "../fake/Probe.h"
#include "bridge/kit/Declare.h"

// clang-format off
#define PROBE_DECLARED_FIELDS                                                                       \
    BJ(I32, i32), BJ(U32, u32), BJ(S16, s16), BJ(U16, u16), BJ(S8, s8), BJ(U8, u8), BJ(Hundredths, pct), \
    BJ(Text, text), BJ(NameText, name), BJ(Block, block), BJ(SmallInts, small), BJ(Ints, ints),    \
    BJ(Ints, ints2), BJ(Ints, ints3), BJ(ByteTable, bytes2), BJ(ByteTable, bytes3), BJ(TextTable, texts), \
    BJ_SUB(Nested, sub, ProbeSub), BJ_SUB(Records, subs, ProbeSub), BJ_SUB(Records, subs2, ProbeSub)

// The probe records are built and read by the tests' own codec classes, ProbeCodec_<Rec>.
#pragma push_macro("BRELMOXJ_CODEC")
#undef BRELMOXJ_CODEC
#define BRELMOXJ_CODEC "plenvor/str/diskarray/ProbeCodec_"
BRELMOXJ_RECORD(ProbeSub, AtOnce, BJ(I32, id), BJ(Text, tag))
BRELMOXJ_RECORD(ProbeRecord, AtOnce, PROBE_DECLARED_FIELDS)
BRELMOXJ_RECORD(ProbeLoose, NotExamined, PROBE_DECLARED_FIELDS)
BRELMOXJ_RECORD(ProbeMissing, AtOnce, BJ(I32, id), BJ(I32, gone))
BRELMOXJ_RECORD(ProbeNoClass, AtOnce, BJ(I32, id))
BRELMOXJ_RECORD(ProbeBig, AtOnce, BJ(I32, count), BJ_SUB(Records, entries, ProbeSub))
#pragma pop_macro("BRELMOXJ_CODEC")
// clang-format on

#endif // BRELMOX_TESTS_BRIDGE_PROBERECORDS_H
