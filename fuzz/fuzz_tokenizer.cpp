// Fuzz harness of the import-file tokenizer (TokenCutter): any file content,
// delimiter set, quoting mode and locale. Every token must fit the token
// buffer, the cutter must reach the end of the file, and without quoting no
// character of the file may be lost or added.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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

    // Without quoting and in the "C" locale, the tokens joined give back the file
    // less its delimiters (empty tokens between delimiters are skipped by design):
    // nothing is lost or added. A NUL ends a line's text, so files with one are
    // left out.
    const bool rebuild = (mode & 4) != 0;
    if (rebuild) {
        mode &= ~3;
        setenv("LC_ALL", "C", 1);
    }
    std::string rebuilt;
    std::string content(reinterpret_cast<const char *>(in.rest()), in.left());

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
        int rc = rebuild || ((mode & 2) != 0 && (steps % 2) == 0) ? cutter.nextTokendquotation()
                                                                  : cutter.nextToken();
        FUZZ_CHECK(rc == 0 || rc == 261 || rc == 265);
        FUZZ_CHECK(terminated(cutter.getToken(), 257));
        FUZZ_CHECK(std::strlen(cutter.getToken()) <= 256);
        char d = cutter.getCutDelimiter();
        FUZZ_CHECK(d == '\0' || std::strchr(delims, d) != nullptr || d == '\n');
        if (rc != 0) {
            break;
        }
        if (rebuild) {
            rebuilt += cutter.getToken();
        }
        FUZZ_CHECK(++steps <= limit);
    }
    if (rebuild && content.find('\0') == std::string::npos) {
        std::string expected;
        for (char c : content) {
            if (std::strchr(delims, c) == nullptr || c == '\0') {
                expected += c;
            }
        }
        FUZZ_CHECK(rebuilt == expected);
    }
    cutter.fileClose();
    unsetenv("LC_ALL");
    return 0;
}
