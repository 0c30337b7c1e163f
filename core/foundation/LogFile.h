// Where the log files live and how a line reaches one of them: the log
// directory, the size limit, rotation to ".pre" and the locked append that
// several threads and processes may run on one file at the same time.
#ifndef BRELMOX_CORE_FOUNDATION_LOGFILE_H
#define BRELMOX_CORE_FOUNDATION_LOGFILE_H

#include <cstddef>

// Longest path of a log file, its terminator included.
const int kLogPathSize = 256;

// Default size at which a log file is moved aside.
const long long kLogDefaultLimit = 520000;

// "<log directory>/<name>" into path (kLogPathSize bytes). The directory is
// TORQ_LOG_DIR_PATH, else the key "log" of "brelmox.conf" in the home directory
// (then exported as TORQ_LOG_DIR_PATH). 0, or the reader's code (268, 260, 261,
// 278), 261 for a path that is too long, 0x80000 when the export failed.
int getLogPath(const char *name, char *path);

// "<home>/log/<name>" into path (kLogPathSize bytes), making sure the "log"
// directory exists. 268 without a home directory, 261 for a too long path.
int getFallbackLogPath(const char *name, char *path);

// The rotation limit: 520,000 bytes, or PELVAN_LOG_FILE_SIZE when that is a
// decimal number of at least 520,000.
long long getLogSizeLimit();

// Appends len bytes to the file at path with a single write on an O_APPEND
// descriptor. With rotate, a file at or over the limit is first renamed to
// "<path>.pre" (replacing an older one). Safe against other threads and
// processes appending and rotating the same file. 0, or -1 when the file
// cannot be opened.
int appendLogFile(const char *path, const char *data, size_t len, bool rotate);

// Appends text and a newline to the error log at path, keeping the end-marker
// line "--- end ---" last (a marker at the end is overwritten and written again
// after the text). Rotates first. 0, or -1 when nothing could be written.
int appendErrorLog(const char *path, const char *text);

#endif
