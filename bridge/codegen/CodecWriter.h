// Writes the Java source of a record codec: for each record declared (Declare.h) and
// every record it holds, a builder and a reader that convert the whole record in Java
// (CodecSupport.java), so a record crosses the bridge in one JNI call.
#ifndef BRELMOXJ_CODEGEN_CODECWRITER_H
#define BRELMOXJ_CODEGEN_CODECWRITER_H

#include "bridge/kit/Declare.h"

#include <cstddef>
#include <ostream>

namespace brelmoxj::codegen {

// Writes the codec classes of records[0..n) and of the records they hold, one class
// per record named `codec` and the record's name ("plenvor/str/diskarray/RecordCodec_"
// gives RecordCodec_QVTime). Returns false (with the reason on stderr) when a
// declaration names another codec class.
bool writeCodec(std::ostream &out, const char *codec, const Record *const *records, std::size_t n);

// The generator's main: writes the codec of records[0..n) to the file argv[1].
int codecMain(int argc, char **argv, const char *codec, const Record *const *records, std::size_t n);

} // namespace brelmoxj::codegen

#endif // BRELMOXJ_CODEGEN_CODECWRITER_H
