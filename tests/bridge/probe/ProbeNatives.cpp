// One probe native per shape (and the departures the kit offers), over the fake
// functions: each a single line, checked against the javac -h header.
#include "ProbeRecords.h"
#include "bridge/kit/Shapes.h"

#include "plenvor_str_diskarray_ProbeJNI.h"

using namespace brelmoxj;

// Defines the JNI native functions of the class whose javac -h header is included, one macro line
// per native. Each line gives the native's name, its result shape and its argument shapes in
// order, and the kit macro builds the function from them. The FLUSH_AS lines also pass ExitOnly or
// Never ahead of the class name.
#define PROBE(Name, Result, ...) BRELMOXJ_NATIVE_AS(plenvor_str_diskarray_ProbeJNI, QV_1##Name, QV_##Name, Result, __VA_ARGS__)
// This is the same naming for natives whose shape list has no arguments, such as ProbePlain and
// ProbeRecordGet.
#define PROBE0(Name, Result) BRELMOXJ_NATIVE0_AS(plenvor_str_diskarray_ProbeJNI, QV_1##Name, QV_##Name, Result)

// Each row reads name, result shape, then argument shapes. Rows ending in S take a Session right
// after the UnitName; the others omit it.
PROBE(ProbeGetS, Out<ProbeRecord>, UnitName, Session, Int)
PROBE(ProbeSetS, Nothing, UnitName, Session, Int, In<ProbeRecord>)
PROBE(ProbeActS, Nothing, UnitName, Session, Int, Int)
PROBE(ProbeFileS, Nothing, UnitName, Session, Path, Int)
PROBE(ProbeIntGetS, OutInt, UnitName, Session, Int)
PROBE(ProbeArrS, OutArray<ProbeSub[5]>, UnitName, Session)
PROBE(ProbePairS, OutEach<ProbeSub[2]>, UnitName, Session)
PROBE(ProbeGet, Out<ProbeRecord>, UnitName, Int)
PROBE(ProbeConvert, Out<ProbeRecord>, UnitName, In<ProbeRecord>)
PROBE(ProbeSet, Nothing, UnitName, Int, In<ProbeLoose>)
PROBE(ProbeSetTwo, Nothing, UnitName, In<ProbeSub>, Int, In<ProbeSub>)
PROBE(ProbeAct, Nothing, UnitName, Int)
PROBE(ProbeFile, Nothing, UnitName, Path, Path)
PROBE(ProbeIntGet, OutInt, UnitName, Int)
PROBE(ProbeArr, OutArray<ProbeSub[5]>, UnitName)
PROBE(ProbeRecordSet, Nothing, In<ProbeSub>)
PROBE0(ProbeRecordGet, Out<ProbeSub>)
PROBE0(ProbePlain, Nothing)
PROBE0(ProbePlainInt, OutInt)
PROBE(ProbeText, Nothing, Text, Int)
PROBE(ProbeMissingSet, Nothing, UnitName, In<ProbeMissing>)
PROBE(ProbeMissingGet, Out<ProbeMissing>, UnitName)
PROBE(ProbeNoClassGet, Out<ProbeNoClass>, UnitName)
BRELMOXJ_NATIVE_FLUSH_AS(ExitOnly, plenvor_str_diskarray_ProbeJNI, QV_1ProbeLate, QV_ProbeLate, Nothing, UnitName, Int)
BRELMOXJ_NATIVE_FLUSH_AS(Never, plenvor_str_diskarray_ProbeJNI, QV_1ProbeQuiet, QV_ProbeQuiet, Nothing, UnitName, Int)
PROBE(ProbeBig, OutArray<ProbeSub[4096]>, UnitName)
PROBE(ProbeBigSet, Nothing, UnitName, In<ProbeBig>)
