// Case-tolerant file open, path-length check, sleeps, big-endian access to raw
// records and thin wrappers of reentrant system calls.
#ifndef BRELMOX_CORE_FOUNDATION_SYSUTIL_H
#define BRELMOX_CORE_FOUNDATION_SYSUTIL_H

#include <netdb.h>

#include <cstdio>
#include <ctime>

// Opens path as given; when that fails, with its last path component (after the
// last "/") in lower case. The stream, or NULL.
FILE *cfopen(const char *path, const char *mode);

// Formats a path; 4105 when it is longer than 255 characters (with an API error
// line when report is 1), else 0.
int checkPathLength(int report, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The same check of a caller's path text, measured no further than one
// character past the limit (a path without a NUL within it is too long).
int checkPathText(int report, const char *path);

// Sleep the full time through the process clock (core/foundation/Clock.h), resuming
// after a signal; they return their argument.
int csleep(int seconds);
int csleep_ms(int ms);

// Big-endian values at p: byte, 16 and 32 bits; setLong stores 32 bits big-endian.
unsigned int trans(const void *p);
unsigned int transShort(const void *p);
unsigned int transLong(const void *p);
void setLong(void *p, unsigned int v);

// Reentrant local time, tokenizer and host lookup with the caller's buffers.
struct tm *r_localtime(const time_t *t, struct tm *out);
char *r_strtok(char *text, const char *delimiters, char **save);
// The entry filled in ret (using buf of buflen bytes), or NULL; *err gets the
// resolver's error code.
struct hostent *r_gethostbyname(const char *name, struct hostent *ret, char *buf, int buflen,
                                int *err);
// Runs the command line through the shell with a write pipe; the close status, or -1
// when the pipe cannot be opened.
int r_system(const char *command);

#endif
