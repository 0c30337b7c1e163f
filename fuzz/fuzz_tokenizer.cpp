// Fuzz harness of the import-file tokenizer (TokenCutter): any file content,
// delimiter set, quoting mode and locale. Every token must fit the token
// buffer and the cutter must reach the end of the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/foundation/TokenCutter.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char *const kDelimiters[] = {",", " \t", ",=", ";", "\t", ", \t=", ""};
const char *const kLocales[] = {"C", "ja_JP.SJIS", "ja_JP.eucJP", "C.UTF-8"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    const char *delims = kDelimiters[in.pick(sizeof kDelimiters / sizeof kDelimiters[0])];
    uint8_t mode = in.byte();
    setenv("LC_ALL", kLocales[in.pick(sizeof kLocales / sizeof kLocales[0])], 1);
    writeHomeFile("tokens.csv", in.rest(), in.left());

    TokenCutter cutter;
    FUZZ_CHECK(cutter.fileOpen(homeFile("tokens.csv").c_str()) == 0);
    cutter.delimiterSet(delims);
    // Each token consumes at least one byte of the file or ends a line, so the
    // cutter must finish within a bound of the file size.
    size_t limit = 2 * size + 16;
    size_t steps = 0;
    for (;;) {
        if ((mode & 1) != 0 && (steps % 3) == 1) {
            cutter.doubleQuotationStringStart();
        }
        int rc =
            (mode & 2) != 0 && (steps % 2) == 0 ? cutter.nextTokendquotation() : cutter.nextToken();
        FUZZ_CHECK(rc == 0 || rc == 261 || rc == 265);
        FUZZ_CHECK(terminated(cutter.getToken(), 257));
        FUZZ_CHECK(std::strlen(cutter.getToken()) <= 255);
        char d = cutter.getCutDelimiter();
        FUZZ_CHECK(d == '\0' || std::strchr(delims, d) != nullptr || d == '\n');
        if (rc != 0) {
            break;
        }
        FUZZ_CHECK(++steps <= limit);
    }
    cutter.fileClose();
    unsetenv("LC_ALL");
    return 0;
}
