/* Logging API. */
#ifndef BRELMOX_LOG_H
#define BRELMOX_LOG_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* Appends a dated line of at most 230 characters of text to "applog" in the
 * log directory. 0. */
QV_API int QV_AppLogPut(const char *text);

/* Appends a dated line of at most 230 characters of text to the log file name
 * (a plain file name of at most 255 characters) in the log directory.
 * 0 (also when name or text is NULL or name too long: nothing written);
 * 258 for a name with "/" or equal to "." or ".."; 268 without home directory
 * and log directory. */
QV_API int QV_LogPut(const char *name, const char *text);

/* Appends text to "errlog.txt" in the home directory, keeping the end-marker
 * line "--- end ---" last. 0. */
QV_API int QV_ErrLogPut(const char *text);

/* Deletes "errlog.txt" of the home directory (a missing file is no error).
 * 0; 268 without home directory. */
QV_API int QV_ErrLogDelete(void);

QV_END_DECLS

#endif /* BRELMOX_LOG_H */
