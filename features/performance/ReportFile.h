// The streams performance reports are written through: a plain file opened
// write-only, its bytes going out through the descriptor (write(2)) so that
// every failed write is seen, and closed with one verdict for the flush, the
// stream and the descriptor.
//
//   ReportStream s;
//   int err = openReportStream(path, O_CREAT | O_TRUNC | O_NOFOLLOW, &s);
//   if (err == 0) { write(s.fp); err = closeReportStream(&s); }
#ifndef BRELMOX_FEATURES_PERFORMANCE_REPORTFILE_H
#define BRELMOX_FEATURES_PERFORMANCE_REPORTFILE_H

#include <cstdio>

#include "core/foundation/WholeFile.h"

struct ReportStream {
    FILE *fp = nullptr;
    WholeFileSink sink;
};

// Opens path with flags | O_WRONLY as a stream. 0, or the errno of the
// failure (EINVAL for anything but a plain file); nothing is left open then.
int openReportStream(const char *path, int flags, ReportStream *s);
// Flushes and closes the stream and its descriptor. 0, or the errno of the
// first failed write, flush or close (EIO when the system gave none).
int closeReportStream(ReportStream *s);

#endif  // BRELMOX_FEATURES_PERFORMANCE_REPORTFILE_H
