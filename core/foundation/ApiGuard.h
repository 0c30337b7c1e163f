// Small helpers shared by the exported logging, text and message functions:
// the exception boundary of an exported function and the plain-file-name check.
#ifndef BRELMOX_CORE_FOUNDATION_APIGUARD_H
#define BRELMOX_CORE_FOUNDATION_APIGUARD_H

#include <cstdint>
#include <cstring>
#include <new>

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

// True when name is a plain file name of a directory: not NULL, not empty, no
// "/" in it and neither "." nor "..".
inline bool isPlainFileName(const char *name) {
    return name != nullptr && name[0] != '\0' && std::strchr(name, '/') == nullptr &&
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

#endif
