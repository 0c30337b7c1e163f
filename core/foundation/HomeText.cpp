// Exported functions that hand texts of the home directory to a host: one key
// of the relabel file, the relabel lists, a whole file, a first line, and the
// existence of a path.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "brelmox/text.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/Log.h"
#include "core/foundation/ModifyInfo.h"
#include "core/foundation/RegularFile.h"

namespace {

const char kRelabelFile[] = "modify";
// Entries of the label list of QV_GetLabelList.
const int kLabelListSize = 20;
// The model names QV_GetLabelList looks up, in this order.
const char *const kModelNames[] = {"RE500", "QV600",  "RE500L",  "QV600S", "QV600H",
                                   "QV700", "QV700S", "QV700XS", "QV700M", "QV700H"};
// First size of the buffer of QV_GetFileText; it doubles whenever full.
const size_t kFileTextInitialSize = 5000;

bool isLinePrintable(int c) {
    return c >= 0x20 && c <= 0x7D;
}

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

// Opens the named file of the home directory for reading. 0, 268 or 260.
int openHomeFile(const char *name, FILE **f) {
    std::unique_ptr<char, FreeDeleter> path(createFullName(name));
    if (!path) {
        return 268;
    }
    *f = fopenRegularFile(path.get());
    return *f != nullptr ? 0 : 260;
}

// The whole text of f into a malloc'ed, NUL-terminated buffer. 0; 260 on a read
// error (nothing handed over); 0xFFFF when the buffer could not grow (what was
// read is handed over).
int readWholeFile(FILE *f, char **text) {
    size_t capacity = kFileTextInitialSize;
    char *buf = static_cast<char *>(std::malloc(capacity));
    if (buf == nullptr) {
        return 0xFFFF;
    }
    size_t length = 0;
    for (;;) {
        if (length == capacity) {
            char *bigger = capacity <= SIZE_MAX / 2
                               ? static_cast<char *>(std::realloc(buf, capacity * 2))
                               : nullptr;
            if (bigger == nullptr) {
                buf[capacity - 1] = '\0';
                *text = buf;
                return 0xFFFF;
            }
            buf = bigger;
            capacity *= 2;
        }
        size_t n = std::fread(buf + length, 1, capacity - length, f);
        length += n;
        if (n == 0 || length < capacity) {
            if (std::ferror(f)) {
                std::free(buf);
                return 260;
            }
            if (std::feof(f)) {
                break;
            }
        }
    }
    if (length == capacity) {
        char *bigger = static_cast<char *>(std::realloc(buf, capacity + 1));
        if (bigger == nullptr) {
            buf[capacity - 1] = '\0';
            *text = buf;
            return 0xFFFF;
        }
        buf = bigger;
    }
    buf[length] = '\0';
    *text = buf;
    return 0;
}

// The first line of f: at most size printable characters into buf. 0; 260 when
// no character was copied (buf untouched) or an unprintable one ended the copy.
int readFirstLine(FILE *f, int size, char *buf) {
    int copied = 0;
    bool unprintable = false;
    while (copied < size) {
        int c = std::getc(f);
        if (c == EOF || c == '\n') {
            break;
        }
        if (!isLinePrintable(c)) {
            unprintable = true;
            break;
        }
        buf[copied++] = static_cast<char>(c);
    }
    if (copied == 0) {
        return 260;
    }
    buf[copied] = '\0';
    return unprintable ? 260 : 0;
}

}  // namespace

int QV_ModifyInfo(const char *key, int size, char *value) {
    static const char kName[] = "QV_ModifyInfo";
    return apiBoundary(kName, nullptr, [&] {
        unsigned int words[3] = {apiWord(key), apiWord(size), apiWord(value)};
        apilogPut(kName, 3, words);
        if (key == nullptr) {
            apiErrorPut(258, "Invalid Parameter : key = NULL");
            return 258;
        }
        if (value == nullptr) {
            apiErrorPut(258, "Invalid Parameter : value = NULL");
            return 258;
        }
        if (size < 1 || size > 256) {
            apiErrorPut(258, "Invalid Parameter : size = %d", size);
            return 258;
        }
        std::unique_ptr<ModifyInfoConverter> reader(ModifyInfoConverter::create());
        int rc = reader->getModifyInfo(kRelabelFile, key, size, value);
        apilogExit(kName, rc);
        return rc;
    });
}

int QV_GetLabelList(QVLabel *labels, int *count) {
    return apiBoundary("QV_GetLabelList", nullptr, [&] {
        if (labels == nullptr || count == nullptr) {
            return 258;
        }
        std::memset(labels, 0, sizeof(QVLabel) * kLabelListSize);
        *count = 0;
        std::unique_ptr<ModifyInfoConverter> reader(ModifyInfoConverter::create());
        for (const char *model : kModelNames) {
            char value[8];
            int rc = reader->getModifyInfo(kRelabelFile, model, sizeof value, value);
            if (rc == 278) {
                continue;  // this model has no label
            }
            if (rc != 0) {
                std::memset(labels, 0, sizeof(QVLabel) * kLabelListSize);
                *count = 0;
                break;
            }
            const char *pair[2] = {model, value};
            if (FileParser::fieldNameCheck(pair, 2) != 0) {
                continue;
            }
            int slot = 0;
            while (slot < *count &&
                   std::strncmp(labels[slot].oldlabel, model, sizeof labels[slot].oldlabel) != 0) {
                ++slot;
            }
            if (slot >= kLabelListSize) {
                break;
            }
            std::memset(&labels[slot], 0, sizeof labels[slot]);
            std::strncpy(labels[slot].oldlabel, model, sizeof labels[slot].oldlabel - 1);
            std::memcpy(labels[slot].newlabel, value, std::strlen(value));
            if (slot == *count) {
                ++*count;
            }
        }
        return 0;
    });
}

int QV_GetLabelList2(QVLabel *labels, int *count) {
    return apiBoundary("QV_GetLabelList2", nullptr, [&] {
        if (labels == nullptr || count == nullptr) {
            return 258;
        }
        std::unique_ptr<ModifyInfoConverter> reader(ModifyInfoConverter::create());
        int rc = reader->getModifyInfo2(kRelabelFile, labels, count);
        if (rc != 0 && rc != 278) {
            std::memset(labels, 0, sizeof(QVLabel) * kMaxModifyLabels);
            *count = 0;
        }
        return 0;
    });
}

int QV_GetFileText(const char *name, char **text) {
    return apiBoundary("QV_GetFileText", nullptr, [&] {
        if (name == nullptr || text == nullptr || !isPlainFileName(name)) {
            return 258;
        }
        FILE *f = nullptr;
        int rc = openHomeFile(name, &f);
        if (rc != 0) {
            return rc;
        }
        rc = readWholeFile(f, text);
        std::fclose(f);
        return rc;
    });
}

int QV_GetFileLine(const char *name, int size, char *buf) {
    static const char kName[] = "QV_GetFileLine";
    return apiBoundary(kName, nullptr, [&] {
        unsigned int words[3] = {apiWord(name), apiWord(size), apiWord(buf)};
        apilogPut(kName, 3, words);
        int rc;
        if (name == nullptr || buf == nullptr || size < 0) {
            apiErrorPut(258, "Invalid Parameter : name = %p, size = %d, buf = %p",
                        static_cast<const void *>(name), size, static_cast<void *>(buf));
            rc = 258;
        } else if (!isPlainFileName(name)) {
            apiErrorPut(258, "Invalid Parameter : name = %s", ShownText<255>(name).text);
            rc = 258;
        } else {
            FILE *f = nullptr;
            rc = openHomeFile(name, &f);
            if (rc == 0) {
                rc = readFirstLine(f, size, buf);
                std::fclose(f);
            }
        }
        apilogExit(kName, rc);
        return rc;
    });
}

int QV_ExistFile(const char *path, int *exists) {
    return apiBoundary("QV_ExistFile", nullptr, [&] {
        if (path == nullptr || exists == nullptr) {
            return 258;
        }
        // Opened as every reader opens: a pipe, device or directory is no
        // file to read, and the open never waits for a writer.
        const int fd = openRegularFile(path);
        *exists = fd >= 0 ? 1 : 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return 0;
    });
}
