// brelmoxj_codec: writes RecordCodec.java, the codec of every record the bridge declares:
// those of Declared.cpp and PerformanceCSVInfo, whose Java class also holds dirname (the
// natives' own field), so the field-for-field checks of Declared.cpp leave it out.
#include "bridge/codegen/CodecWriter.h"
#include "bridge/records/Declared.h"
#include "bridge/records/PerformanceGraph.h"

#include <vector>

int main(int argc, char **argv) {
    std::size_t n = 0;
    const brelmoxj::Record *const *declared = brelmoxj::declaredRecords(&n);
    std::vector<const brelmoxj::Record *> records(declared, declared + n);
    records.push_back(&brelmoxj::records::PerformanceCSVInfo);
    return brelmoxj::codegen::codecMain(argc, argv, BRELMOXJ_CODEC, records.data(), records.size());
}
