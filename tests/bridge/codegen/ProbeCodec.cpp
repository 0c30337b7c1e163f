// Writes ProbeCodec.java, the codec of the probe records. ProbeMissing (a field its
// class lacks) and ProbeNoClass (no class) have none: their builds fail and their
// reads go through the engine alone.
#include "../probe/ProbeRecords.h"
#include "bridge/codegen/CodecWriter.h"

int main(int argc, char **argv) {
    namespace r = brelmoxj::records;
    static const brelmoxj::Record *const probes[] = {&r::ProbeSub, &r::ProbeRecord, &r::ProbeLoose, &r::ProbeBig};
    return brelmoxj::codegen::codecMain(argc, argv, "plenvor/str/diskarray/ProbeCodec_", probes,
                                        sizeof probes / sizeof probes[0]);
}
