// Line reader for "#"-commented text files.
#include "core/foundation/FileParser.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "core/foundation/RegularFile.h"
#include "core/foundation/ThreadLock.h"

namespace {

// Largest field width getFields accepts (its line buffer is width * 3 bytes).
const int kMaxFieldWidth = 1 << 20;

bool isFieldNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '/' || c == '_';
}

}  // namespace

FileParser::FileParser() : file(nullptr), path(nullptr), truncated(0), emptyLine(0), failed_(0) {}

FileParser::~FileParser() {
    if (file != nullptr) {
        fclose(file);
        file = nullptr;
    }
}

FileParser *FileParser::createFileParser(const char *path, int mode) {
    FileParser *parser = new (std::nothrow) FileParser();
    null_check(parser);
    if (parser->initialize(path, mode) != 0) {
        delete parser;
        return nullptr;
    }
    return parser;
}

int FileParser::openFile(const char *path, int mode) {
    if (mode != 3) {
        return initialize(path, mode) == 0 ? 0 : 260;
    }
    close();
    this->path = path;
    if (path != nullptr) {
        file = fopenRegularFile(path);
    }
    return file != nullptr ? 0 : 260;
}

int FileParser::initialize(const char *path, int mode) {
    close();
    this->path = path;
    if (path == nullptr) {
        return -1;
    }
    file = fopenRegularFile(path);
    if (file == nullptr && mode == 1 && errno == ENOENT) {
        // Create the missing file empty, then read it like any other. Only a
        // file that does not exist is created, and never by truncation: a file
        // that exists but could not be opened (no permission, no descriptor
        // left) keeps its content and the open fails.
        int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            file = fopenRegularFile(path);
        }
    }
    return file != nullptr ? 0 : -1;
}

int FileParser::readLine(char *buf, int size) { return readLineImpl(buf, size, true); }

int FileParser::readLine2(char *buf, int size) {
    if (size <= 0) {
        truncated = 0;
        emptyLine = 0;
        return -1;
    }
    return readLineImpl(buf, size, false);
}

// Reads one physical line: up to size - 1 characters into buf (terminated),
// the rest of the line dropped. kNothing at the end of the file before any
// character; kOverlong (and the reader fails) when the line runs past
// kMaxPhysicalLine bytes without a newline: a file that is one endless line
// (a link to /dev/zero, a stream) ends the reading instead of holding the
// caller, and whatever lock it holds, forever.
FileParser::Physical FileParser::readPhysical(char *buf, int size, bool *cut) {
    *cut = false;
    if (failed_) {
        buf[0] = '\0';
        return Physical::kNothing;
    }
    size_t stored = 0;
    size_t total = 0;
    const size_t room = static_cast<size_t>(size - 1);
    int c;
    while ((c = getc(file)) != EOF) {
        if (c == '\n') {
            buf[stored] = '\0';
            return Physical::kLine;
        }
        if (++total > kMaxPhysicalLine) {
            failed_ = 1;
            buf[0] = '\0';
            return Physical::kOverlong;
        }
        if (stored < room) {
            buf[stored++] = static_cast<char>(c);
        } else {
            *cut = true;
        }
    }
    buf[stored] = '\0';
    if (ferror(file)) {
        failed_ = 1;
    }
    return total == 0 ? Physical::kNothing : Physical::kLine;
}

int FileParser::readLineImpl(char *buf, int size, bool skipComments) {
    truncated = 0;
    emptyLine = 0;
    if (size <= 1 || buf == nullptr || file == nullptr) {
        return -1;
    }
    for (;;) {
        bool cut = false;
        Physical got = readPhysical(buf, size, &cut);
        if (got != Physical::kLine) {
            truncated = got == Physical::kOverlong ? 1 : 0;
            buf[0] = '\0';
            return -1;
        }
        truncated = cut ? 1 : 0;
        if (skipComments && buf[0] == '#') {
            // A comment line is skipped whole, however long it was.
            truncated = 0;
            continue;
        }
        break;
    }
    if (buf[0] == '\0') {
        emptyLine = 1;
        return -1;
    }
    return 0;
}

void FileParser::skipLine() {
    if (file == nullptr || failed_) {
        return;
    }
    size_t total = 0;
    int c;
    while ((c = getc(file)) != EOF && c != '\n') {
        if (++total > kMaxPhysicalLine) {
            failed_ = 1;
            return;
        }
    }
}

int FileParser::checkEOF() { return file == nullptr ? 1 : feof(file); }

int FileParser::close() {
    failed_ = 0;
    if (file != nullptr) {
        fclose(file);
        file = nullptr;
    }
    return 0;
}

int FileParser::getLineWithoutSpace(char *buf, int size) {
    if (buf == nullptr || size < 2) {
        return -2;
    }
    buf[0] = '\0';
    if (file == nullptr || failed_) {
        return -1;
    }
    int count = 0;
    size_t total = 0;
    bool lastBlank = false;
    int c;
    while ((c = getc(file)) != EOF) {
        if (c == '\n') {
            buf[count] = '\0';
            return count;
        }
        if (++total > kMaxPhysicalLine) {
            failed_ = 1;
            buf[count] = '\0';
            return -2;
        }
        if (c == '\0') {
            continue;  // a NUL in a text file carries nothing
        }
        if (c == ' ') {
            if (lastBlank) {
                continue;
            }
            lastBlank = true;
        } else {
            lastBlank = false;
        }
        buf[count++] = static_cast<char>(c);
        if (count >= size - 2) {
            buf[count] = '\0';
            return -2;
        }
    }
    buf[count] = '\0';
    if (ferror(file)) {
        failed_ = 1;
    }
    return total == 0 ? -1 : count;
}

int FileParser::getFields(char **fields, int width) {
    if (fields == nullptr || fields[0] == nullptr || fields[1] == nullptr || width <= 0 ||
        width > kMaxFieldWidth) {
        return -2;
    }
    fields[0][0] = '\0';
    fields[1][0] = '\0';
    std::vector<char> line(static_cast<size_t>(width) * 3);
    int n = getLineWithoutSpace(line.data(), width * 3);
    if (n < 0) {
        return n;
    }
    const char *p = line.data();
    for (int i = 0; i < 2; i++) {
        while (*p == ' ') {
            p++;
        }
        const char *start = p;
        while (*p != '\0' && *p != ' ') {
            p++;
        }
        size_t len = static_cast<size_t>(p - start);
        if (len == 0 || len > static_cast<size_t>(width)) {
            fields[0][0] = '\0';
            fields[1][0] = '\0';
            return -2;
        }
        memcpy(fields[i], start, len);
        fields[i][len] = '\0';
    }
    while (*p == ' ') {
        p++;
    }
    if (*p != '\0') {
        fields[0][0] = '\0';
        fields[1][0] = '\0';
        return -2;
    }
    return static_cast<int>(p - line.data());
}

int FileParser::fieldNameCheck(const char *const *names, int count) {
    if (count > 0 && names == nullptr) {
        return -1;
    }
    for (int i = 0; i < count; i++) {
        if (names[i] == nullptr) {
            return -1;
        }
        for (const unsigned char *p = reinterpret_cast<const unsigned char *>(names[i]);
             *p != '\0'; ++p) {
            if (!isFieldNameChar(*p)) {
                return -1;
            }
        }
    }
    return 0;
}
