// Fuzz harness of the trace-file formatter: any content of the trace dump it
// reads. Input: [kind] + the file. A kind byte of 0x80 and above passes its
// low bits as they are (kinds outside 1-13 included); below, kind 1 + byte % 13.
// Checks: the result is one of the formatter's; an output file exists only on
// success and then holds whole entry texts (it ends with a line end), no more
// of them than the ring or table can hold; display on the file's first bytes
// never reads past the entry it is given.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "brelmox/status.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    const uint8_t choice = in.byte();
    const int kind = choice >= 0x80 ? (choice & 0x1F) - 8 : 1 + choice % 13;
    writeHomeFile("trace.bin", in.rest(), in.left());
    const std::string inPath = homeFile("trace.bin");
    const std::string outPath = homeFile("trace.txt");
    removeHomeFile("trace.txt");

    const int rc = Trace_file_generator(inPath.c_str(), outPath.c_str(), static_cast<char>(kind));
    if (kind < 1 || kind > 13) {
        FUZZ_CHECK(rc == -1);
    } else {
        FUZZ_CHECK(rc == 0 || rc == -2);
    }
    const std::string text = readHomeFile("trace.txt");
    if (rc != 0) {
        FUZZ_CHECK(text.empty());
    } else if (!text.empty()) {
        FUZZ_CHECK(text.back() == '\n');
        FUZZ_CHECK(std::memchr(text.data(), '\0', text.size()) == nullptr);
        // At most one text of 800 bytes per entry the file can hold.
        FUZZ_CHECK(text.size() <= (in.left() / 16 + 1) * QV_TRACE_TEXT_SIZE);
    }

    // One entry of every length up to the entry buffer, in both byte orders.
    const size_t n = in.left() < 266 ? in.left() : 266;
    std::vector<unsigned char> entry(in.rest(), in.rest() + n);
    char out[QV_TRACE_TEXT_SIZE];
    for (char format = 1; format <= 2; ++format) {
        const int r = display(format, entry.data(), static_cast<int>(n),
                              static_cast<unsigned char>(kind), out);
        FUZZ_CHECK(r == 0 || r == -1);
        FUZZ_CHECK(terminated(out, sizeof out));
    }
    return 0;
}
