// brelmoxj_codec: writes RecordCodec.java, the codec of every record the bridge declares.
#include "bridge/codegen/CodecWriter.h"
#include "bridge/records/Declared.h"

int main(int argc, char **argv) {
    std::size_t n = 0;
    const brelmoxj::Record *const *records = brelmoxj::declaredRecords(&n);
    return brelmoxj::codegen::codecMain(argc, argv, BRELMOXJ_CODEC, records, n);
}
