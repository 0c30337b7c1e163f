// The system's text of an errno value for the API-log lines of the
// administration file functions, thread-safe whichever strerror_r the C
// library offers (the GNU form returns the text, the XSI form fills buf).
#ifndef BRELMOX_FEATURES_ADMIN_SYSTEMERRORTEXT_H
#define BRELMOX_FEATURES_ADMIN_SYSTEMERRORTEXT_H

#include <cstddef>
#include <cstring>

namespace adminfile {

inline const char *errorTextOf(const char *text, const char *) {
    return text;
}
inline const char *errorTextOf(int rc, const char *buf) {
    return rc == 0 ? buf : "Unknown error";
}

// Room enough for any errno text.
constexpr std::size_t kErrorTextSize = 128;

inline const char *systemErrorText(int err, char *buf, std::size_t size) {
    buf[0] = '\0';
    return errorTextOf(strerror_r(err, buf, size), buf);
}

}  // namespace adminfile

#endif
