// Opening a file the library reads: without waiting and only when it is a
// regular file.
//
// A named pipe opened for reading blocks until a writer comes, a device such
// as /dev/zero never ends, a directory has no lines: none of them is a file a
// reader of the library can use. The open is non-blocking (a FIFO opens at
// once), the opened object must be a regular file (links followed), and the
// descriptor goes back to blocking mode for the reads. Every reader of a home
// file or of a caller-named file opens through here and turns a null result
// into its own not-found or bad-file code.
#ifndef BRELMOX_CORE_FOUNDATION_REGULARFILE_H
#define BRELMOX_CORE_FOUNDATION_REGULARFILE_H

#include <cstdio>

// Read-only descriptor (close-on-exec) of the regular file at path, or -1:
// errno ENOENT when nothing is there, EINVAL when it is not a regular file,
// the open's errno otherwise.
int openRegularFile(const char *path);
// The same as a stream opened with mode ("r" or "rb"), or NULL.
std::FILE *fopenRegularFile(const char *path, const char *mode = "r");

#endif
