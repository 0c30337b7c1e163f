// Small helpers shared by the exported functions: the exception boundary, the
// frame of entry and exit lines around a function's work, the error-line helper
// and the plain-file-name check.
#ifndef BRELMOX_CORE_FOUNDATION_APIGUARD_H
#define BRELMOX_CORE_FOUNDATION_APIGUARD_H

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

#include "core/foundation/CallerText.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"

// The 32-bit word of a pointer argument as the API log shows it.
inline unsigned int apiWord(const void *p) {
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(p));
}
inline unsigned int apiWord(int v) {
    return static_cast<unsigned int>(v);
}
inline unsigned int apiWord(unsigned int v) {
    return v;
}

// True when name is a plain file name of a directory: not NULL, not empty, at
// most 255 characters (measured no further), no "/" in it and neither "." nor
// "..".
inline bool isPlainFileName(const char *name) {
    return callerTextFits(name, 255) && name[0] != '\0' && std::strchr(name, '/') == nullptr &&
           std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// Runs body so that no exception leaves an exported function: exhausted memory
// gives 0xFFFF, any other exception 0xFFFE with an API-log error line.
// noMemoryExit names the function whose exit line is written with 0xFFFF
// (NULL: no exit line).
template <typename Body>
int apiBoundary(const char *name, const char *noMemoryExit, Body &&body) {
    try {
        return body();
    } catch (const MemoryAllocationError &) {
    } catch (const std::bad_alloc &) {
    } catch (...) {
        apiErrorPut(0xFFFE, "Internal error in %s", name);
        return 0xFFFE;
    }
    if (noMemoryExit != nullptr) {
        apilogExit(noMemoryExit, 0xFFFF);
    }
    return 0xFFFF;
}

// Whether a function writes its exit line (with 0xFFFF) when memory runs out.
// Most functions return 0xFFFF at once without one; a few name it in the log.
enum class NoMemoryExit { kNone, kExitLine };

// The frame of an exported function: the entry line with the function's name
// and its argument words (declaration order), the work, the exit line with the
// result. body returns the result code; whatever it owns is released before the
// exit line is written. No exception leaves: exhausted memory gives 0xFFFF
// (exit line only with NoMemoryExit::kExitLine), anything else 0xFFFE with an
// error line.
//
//   int QV_GetThing(const char *name, Thing *out) {
//       return apiCall("QV_GetThing", {apiWord(name), apiWord(out)}, [&] {
//           if (out == nullptr)
//               return apiFail(258, "Invalid Parameter : out = NULL");
//           ...
//           return rc;
//       });
//   }
template <typename Body>
int apiCall(const char *name, std::initializer_list<unsigned int> words, NoMemoryExit noMemory,
            Body &&body) {
    return apiBoundary(name, noMemory == NoMemoryExit::kExitLine ? name : nullptr, [&]() -> int {
        apilogPut(name, static_cast<int>(words.size()), words.begin());
        const int rc = body();
        apilogExit(name, rc);
        return rc;
    });
}

template <typename Body>
int apiCall(const char *name, std::initializer_list<unsigned int> words, Body &&body) {
    return apiCall(name, words, NoMemoryExit::kNone, static_cast<Body &&>(body));
}

// Writes the error line of code with its message to the API log and returns
// code: `return apiFail(258, "Invalid Parameter : count = NULL");`.
inline int apiFail(int code, const char *format, ...) __attribute__((format(printf, 2, 3)));
inline int apiFail(int code, const char *format, ...) {
    char message[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(message, sizeof message, format, ap);
    va_end(ap);
    apiErrorPut(code, "%s", message);
    return code;
}

#endif
