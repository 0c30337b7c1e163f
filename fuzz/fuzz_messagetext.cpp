// Fuzz harness of the readers of binary and text files of the home directory:
// the message-file lookup (QV_GetMessageText) over any message file and code,
// the first-line and whole-file readers (QV_GetFileLine, QV_GetFileText) and
// the version list check (QV_JavaVersionCheck). Every text must fit its buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/text.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    int language = static_cast<int>(in.byte() % 4);  // 3 is not a language
    unsigned int code = in.u32();
    int lineSize = in.byte();
    std::string version = in.part();
    std::string content = in.restString();
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(content.data());
    for (const char *name : {"qv.msg", "qv_sjis.msg", "qv_euc.msg", "text.txt", "check2"}) {
        writeHomeFile(name, bytes, content.size());
    }

    std::unique_ptr<char[]> text(new char[QV_MESSAGE_TEXT_SIZE]);
    // The given code, and codes of each kind: plain, sense-derived, vendor detail.
    const unsigned int codes[] = {code, code | 0x1000000u, code | 0x3000000u, code & 0xFFFFu};
    for (unsigned int c : codes) {
        std::memset(text.get(), 'x', QV_MESSAGE_TEXT_SIZE);
        int rc = QV_GetMessageText(language, static_cast<int>(c), text.get());
        FUZZ_CHECK(rc == 0 || rc == 260 || rc == 261);
        if (rc == 0) {
            FUZZ_CHECK(terminated(text.get(), QV_MESSAGE_TEXT_SIZE));
        }
    }

    std::unique_ptr<char[]> line(new char[lineSize + 1]);
    int rc = QV_GetFileLine("text.txt", lineSize, line.get());
    FUZZ_CHECK(rc == 0 || rc == 258 || rc == 260);
    if (rc == 0) {
        FUZZ_CHECK(terminated(line.get(), lineSize + 1));
        for (const char *p = line.get(); *p != '\0'; ++p) {
            FUZZ_CHECK(*p >= 0x20 && *p <= 0x7D);
        }
    }

    char *whole = nullptr;
    rc = QV_GetFileText("text.txt", &whole);
    FUZZ_CHECK(rc == 0 || rc == 260 || rc == 0xFFFF);
    if (rc == 0) {
        FUZZ_CHECK(whole != nullptr);
        // The text is the file up to its first NUL.
        FUZZ_CHECK(std::strlen(whole) == std::strlen(std::string(content).c_str()));
    }
    std::free(whole);

    std::unique_ptr<char[]> v(newText(version));
    rc = QV_JavaVersionCheck(v.get());
    FUZZ_CHECK(rc == 0 || rc == 286 || rc == 270);
    return 0;
}
