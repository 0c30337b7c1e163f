// Fuzz harness of the line reader (FileParser): any file content read with any
// mix of readLine, readLine2, getLineWithoutSpace, getFields and skipLine and
// any buffer size. Buffers are allocated at exactly the size handed over, so
// a write past them is caught; every read must end within a bound of the file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/foundation/FileParser.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    std::vector<uint8_t> ops;
    size_t nops = in.byte() % 16 + 1;
    for (size_t i = 0; i < nops; ++i) {
        ops.push_back(in.byte());
    }
    writeHomeFile("lines.txt", in.rest(), in.left());

    std::unique_ptr<FileParser> parser(
        FileParser::createFileParser(homeFile("lines.txt").c_str(), 0));
    FUZZ_CHECK(parser != nullptr);
    size_t limit = 2 * size + 16;
    long lastPos = -1;
    size_t idle = 0;  // steps in a row that read nothing (refused sizes do not read)
    for (size_t step = 0; parser->checkEOF() == 0; ++step) {
        FUZZ_CHECK(step <= limit * (ops.size() + 1));
        long pos = std::ftell(parser->getFile());
        idle = pos == lastPos ? idle + 1 : 0;
        lastPos = pos;
        if (idle > ops.size()) {
            break;
        }
        uint8_t op = ops[step % ops.size()];
        int n = op >> 3;  // 0..31: small sizes hit the edge cases
        if ((op & 4) != 0) {
            n = n * 37 + 1;  // up to 1,148: lines longer and shorter than the buffer
        }
        switch (op & 3) {
            case 0:
            case 1: {
                std::unique_ptr<char[]> buf(new char[n > 0 ? n : 1]);
                int rc = (op & 3) == 0 ? parser->readLine(buf.get(), n)
                                       : parser->readLine2(buf.get(), n);
                FUZZ_CHECK(rc == 0 || rc == -1);
                if (rc == 0) {
                    FUZZ_CHECK(terminated(buf.get(), n));
                    FUZZ_CHECK(buf[0] != '\0');
                    FUZZ_CHECK((op & 3) == 1 || buf[0] != '#');
                }
                break;
            }
            case 2: {
                std::unique_ptr<char[]> buf(new char[n > 0 ? n : 1]);
                int rc = parser->getLineWithoutSpace(buf.get(), n);
                FUZZ_CHECK(rc >= -2);
                if (n >= 2) {
                    FUZZ_CHECK(terminated(buf.get(), n));
                    FUZZ_CHECK(rc < 0 || std::strlen(buf.get()) == static_cast<size_t>(rc));
                    FUZZ_CHECK(rc <= n - 2);
                }
                break;
            }
            default: {
                if ((op & 0x80) != 0) {
                    parser->skipLine();
                    break;
                }
                int width = (op >> 3) % 16;  // 0 is refused
                std::unique_ptr<char[]> f0(new char[width + 1]);
                std::unique_ptr<char[]> f1(new char[width + 1]);
                char *fields[2] = {f0.get(), f1.get()};
                int rc = parser->getFields(fields, width);
                FUZZ_CHECK(rc >= -2);
                if (width > 0) {
                    FUZZ_CHECK(terminated(f0.get(), width + 1) && terminated(f1.get(), width + 1));
                }
                if (rc >= 0) {
                    FUZZ_CHECK(f0[0] != '\0' && f1[0] != '\0');
                }
                break;
            }
        }
    }
    parser->close();
    return 0;
}
