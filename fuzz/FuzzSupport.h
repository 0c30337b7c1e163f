// Shared pieces of the fuzz harnesses: a private home directory for the
// readers that open files of the home directory, whole-file writes, a reader
// that takes the fuzz input apart, and a check that stops the run loudly.
//
// Each harness defines LLVMFuzzerTestOneInput. The same source links either
// with libFuzzer (fuzz/) or, with that name changed by a compile definition,
// into the regression test program (tests/fuzzregress/), which replays the
// stored inputs through it.
#ifndef BRELMOX_FUZZ_FUZZSUPPORT_H
#define BRELMOX_FUZZ_FUZZSUPPORT_H

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzzsupport {

// Stops the run with a message: a broken invariant is a finding like a crash.
#define FUZZ_CHECK(cond)                                                                       \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

inline int removeEntry(const char *path, const struct stat *, int, struct FTW *) {
    return ::remove(path);
}

// The directory made by home(), removed at exit.
inline std::string &homePath() {
    static std::string path;
    return path;
}

inline void removeHome() {
    if (!homePath().empty()) {
        nftw(homePath().c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
}

// A fresh temporary home directory with a "log" subdirectory, made once per
// process: BRELMOX_HOME points at it and TORQ_LOG_DIR_PATH at its "log".
inline const std::string &home() {
    if (homePath().empty()) {
        const char *tmp = std::getenv("TMPDIR");
        std::string templ =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brelmox-fuzz-XXXXXX";
        if (mkdtemp(&templ[0]) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        homePath() = templ;
        std::string log = templ + "/log";
        if (mkdir(log.c_str(), 0700) != 0) {
            std::perror("mkdir");
            std::abort();
        }
        setenv("BRELMOX_HOME", templ.c_str(), 1);
        setenv("TORQ_LOG_DIR_PATH", log.c_str(), 1);
        std::atexit(removeHome);
    }
    return homePath();
}

inline std::string homeFile(const char *name) {
    return home() + "/" + name;
}

// Replaces the named file of the home directory with the bytes.
inline void writeHomeFile(const char *name, const uint8_t *data, size_t size) {
    std::string path = homeFile(name);
    FILE *f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    if (size > 0) {
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    }
    FUZZ_CHECK(std::fclose(f) == 0);
}

// The whole named file of the home directory ("" when it cannot be read).
inline std::string readHomeFile(const char *name) {
    std::string text;
    FILE *f = std::fopen(homeFile(name).c_str(), "rb");
    if (f != nullptr) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            text.append(buf, n);
        }
        std::fclose(f);
    }
    return text;
}

inline void removeHomeFile(const char *name) {
    ::unlink(homeFile(name).c_str());
}

// Strict mode (BRELMOX_FUZZ_STRICT=1) also fails on the open findings: faults
// already found in code that is still being written, which the harnesses
// otherwise step around so that fuzzing goes on finding new ones. The inputs
// of those findings are kept in fuzz/regressions/<harness>/disabled/ and
// replayed in strict mode.
inline bool strict() {
    const char *s = std::getenv("BRELMOX_FUZZ_STRICT");
    return s != nullptr && std::strcmp(s, "1") == 0;
}

// Takes the fuzz input apart from the front: single bytes and numbers for the
// choices, then the rest (or a length-prefixed part) as the data.
class Input {
  public:
    Input(const uint8_t *data, size_t size) : p_(data), n_(size) {}

    size_t left() const { return n_; }
    const uint8_t *rest() const { return p_; }

    // The next byte, or 0 once the input is used up.
    uint8_t byte() {
        if (n_ == 0) {
            return 0;
        }
        --n_;
        return *p_++;
    }
    uint16_t u16() { return static_cast<uint16_t>((byte() << 8) | byte()); }
    uint32_t u32() {
        uint32_t hi = u16();
        return (hi << 16) | u16();
    }
    // A choice 0..count-1.
    size_t pick(size_t count) { return count == 0 ? 0 : byte() % count; }
    // The next n bytes at most (fewer at the end); *got is their number.
    const uint8_t *take(size_t n, size_t *got) {
        const uint8_t *start = p_;
        *got = n < n_ ? n : n_;
        p_ += *got;
        n_ -= *got;
        return start;
    }
    // A part whose length is the next 16-bit number (cut at the end).
    std::string part() {
        size_t got;
        const uint8_t *d = take(u16(), &got);
        return std::string(reinterpret_cast<const char *>(d), got);
    }
    std::string restString() {
        size_t got;
        const uint8_t *d = take(n_, &got);
        return std::string(reinterpret_cast<const char *>(d), got);
    }

  private:
    const uint8_t *p_;
    size_t n_;
};

// A NUL-terminated text of exactly the bytes (a NUL inside ends it early).
inline char *newText(const std::string &s) {
    char *t = new char[s.size() + 1];
    std::memcpy(t, s.data(), s.size());
    t[s.size()] = '\0';
    return t;
}

// True when buf holds a NUL within its size bytes.
inline bool terminated(const char *buf, size_t size) {
    return std::memchr(buf, '\0', size) != nullptr;
}

}  // namespace fuzzsupport

#endif
