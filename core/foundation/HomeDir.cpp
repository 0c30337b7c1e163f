#include "core/foundation/HomeDir.h"

#include <cstdlib>
#include <cstring>

const char *getConfPath() { return std::getenv("BRELMOX_HOME"); }

char *createFullName(const char *name) {
    const char *home = getConfPath();
    if (home == nullptr || name == nullptr) {
        return nullptr;
    }
    size_t lh = std::strlen(home);
    size_t ln = std::strlen(name);
    char *full = static_cast<char *>(std::malloc(lh + 1 + ln + 1));
    if (full == nullptr) {
        return nullptr;
    }
    std::memcpy(full, home, lh);
    full[lh] = '/';
    std::memcpy(full + lh + 1, name, ln + 1);
    return full;
}
