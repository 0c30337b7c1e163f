// The system's text of an errno value.
#include "core/foundation/ErrnoText.h"

#include <cstring>

#include "core/foundation/Log.h"

namespace {

// Overload resolution on strerror_r's return type picks one: the GNU form returns the text, which
// may not be buf; the XSI form returns 0 and fills buf.
[[maybe_unused]] const char *textOf(const char *text, const char *) {
    return text;
}
[[maybe_unused]] const char *textOf(int rc, const char *buf) {
    return rc == 0 ? buf : "Unknown error";
}

}  // namespace

ErrnoText::ErrnoText(int err) {
    buf_[0] = '\0';
    text_ = textOf(strerror_r(err, buf_, sizeof buf_), buf_);
}

int fileErrorPut(int code, const char *what, const char *path, int err) {
    apiErrorPut(code, "%s, Filename=%s\n(error=%d:%s)", what, path, err, ErrnoText(err).c_str());
    return code;
}
