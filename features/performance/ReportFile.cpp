/*
 * Opens a path as a write-only stream over a WholeFileSink descriptor and refuses anything but a
 * plain file. closeReportStream then closes it with one error verdict covering the writes, the
 * flush and the descriptor. openReportStream must succeed before closeReportStream has anything to
 * close.
 */
#include "features/performance/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int openReportStream(const char *path, int flags, ReportStream *s) {
    s->fp = nullptr;
    s->sink = WholeFileSink();
    // errno is cleared so that a failing call which sets none maps to EIO rather than to a stale
    // value.
    errno = 0;
    // Never blocks on a pipe or a device: those are refused below.
    s->sink.fd = ::open(path, flags | O_WRONLY | O_CLOEXEC | O_NONBLOCK, 0666);
    if (s->sink.fd < 0) {
        return errno != 0 ? errno : EIO;
    }
    struct stat st;
    int error = 0;
    if (::fstat(s->sink.fd, &st) != 0) {
        error = errno != 0 ? errno : EIO;
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
    }
    if (error == 0) {
        s->fp = openSinkStream(&s->sink);
        if (s->fp == nullptr) {
            error = errno != 0 ? errno : ENOMEM;
        }
    }
    if (error != 0) {
        ::close(s->sink.fd);
        s->sink.fd = -1;
    }
    return error;
}

int closeReportStream(ReportStream *s) {
    int error = 0;
    if (s->fp != nullptr) {
        // The sink's recorded errno is preferred to EIO, so the caller sees the real cause of a
        // failed write.
        if (std::fflush(s->fp) != 0 || std::ferror(s->fp) != 0) {
            error = s->sink.err != 0 ? s->sink.err : EIO;
        }
        std::fclose(s->fp);
        s->fp = nullptr;
    }
    if (s->sink.fd >= 0) {
        errno = 0;
        if (::close(s->sink.fd) != 0 && error == 0) {
            error = errno != 0 ? errno : EIO;
        }
        s->sink.fd = -1;
    }
    return error;
}
