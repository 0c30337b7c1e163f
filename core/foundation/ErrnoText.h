// The system's text of an errno value for messages, safe between threads
// whichever strerror_r the C library offers (the GNU form returns the text,
// the XSI form fills the buffer). Every message that shows an errno text
// takes it from here:
//   apiFail(code, "... (error=%d:%s)", err, ErrnoText(err).c_str());
// (the text lives as long as the temporary: to the end of the statement).
#ifndef BRELMOX_CORE_FOUNDATION_ERRNOTEXT_H
#define BRELMOX_CORE_FOUNDATION_ERRNOTEXT_H

class ErrnoText {
  public:
    explicit ErrnoText(int err);
    ErrnoText(const ErrnoText &) = delete;
    ErrnoText &operator=(const ErrnoText &) = delete;
    const char *c_str() const { return text_; }

  private:
    char buf_[128];
    const char *text_;
};

// Writes the API-log error line of code "<what>, Filename=<path>\n(error=<err>:<text>)"
// and returns code.
int fileErrorPut(int code, const char *what, const char *path, int err);

#endif
