// Texts of result codes from the binary message files of the home directory.
//
// A message file is a sequence of entries: a 32-bit big-endian code followed by
// a text line ending in a newline. Code 0 ends the list; code 0xFFFFFFFF is the
// template of the codes derived from array sense data (bit 24 set).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "brelmox/text.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/RegularFile.h"

namespace {

const unsigned int kSenseBit = 0x1000000;
const unsigned int kDetailBits = 0x3000000;
const unsigned int kTemplateCode = 0xFFFFFFFF;
// A text line holds at most this many characters (with its newline).
const int kMessageLineSize = 1024;

const char *messageFileName(int language) {
    switch (language) {
        case QV_MSG_ENGLISH:
            return "qv.msg";
        case QV_MSG_SJIS:
            return "qv_sjis.msg";
        case QV_MSG_EUC:
            return "qv_euc.msg";
        default:
            return nullptr;
    }
}

// Reads the 32-bit big-endian code of the next entry; false at the end.
bool readCode(FILE *f, unsigned int *code) {
    unsigned char b[4];
    if (std::fread(b, 1, sizeof b, f) != sizeof b) {
        return false;
    }
    *code = (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16) |
            (static_cast<unsigned int>(b[2]) << 8) | b[3];
    return true;
}

// Looks code up in the open message file. 0 with text filled, or 261.
int lookUp(FILE *f, unsigned int code, char *text) {
    unsigned int entry;
    if (!readCode(f, &entry)) {
        return 261;  // not even one complete code
    }
    char line[kMessageLineSize];
    while (entry != 0) {
        if (std::fgets(line, sizeof line, f) == nullptr) {
            break;  // a code without its text: the end of the list
        }
        if (entry == code) {
            std::snprintf(text, QV_MESSAGE_TEXT_SIZE, "%s", line);
            return 0;
        }
        if (entry == kTemplateCode && (code & kSenseBit) != 0) {
            const char *format =
                (code & kDetailBits) == kDetailBits ? "KZED%06X: %s" : "KZES%06X: %s";
            std::snprintf(text, QV_MESSAGE_TEXT_SIZE, format, code & 0xFFFFFF, line);
            return 0;
        }
        if (!readCode(f, &entry)) {
            break;
        }
    }
    if ((code & kSenseBit) != 0) {
        std::snprintf(text, QV_MESSAGE_TEXT_SIZE, "CHECK CONDITION(%02x-%04x)", (code >> 16) & 0xFF,
                      code & 0xFFFF);
        return 0;
    }
    return 261;
}

}  // namespace

int QV_GetMessageText(int language, int code, char *text) {
    return apiBoundary("QV_GetMessageText", nullptr, [&] {
        if (text == nullptr) {
            return 258;
        }
        const char *name = messageFileName(language);
        if (name == nullptr) {
            return 260;
        }
        char *path = createFullName(name);
        if (path == nullptr) {
            return 268;
        }
        FILE *f = fopenRegularFile(path, "rb");
        std::free(path);
        if (f == nullptr) {
            return 260;
        }
        int rc = lookUp(f, static_cast<unsigned int>(code), text);
        std::fclose(f);
        return rc;
    });
}
