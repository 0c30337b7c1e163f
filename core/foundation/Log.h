// The library's plain-text logs: "apilog", "svplog", "applog", host-named logs
// and the error log "errlog.txt". No levels: every line is written.
#ifndef BRELMOX_CORE_FOUNDATION_LOG_H
#define BRELMOX_CORE_FOUNDATION_LOG_H

// Date prefix "YYYY MM/DD Www hh:mm:ss.mmm <TTTT> " (local time, TTTT the low
// 16 bits of the thread id); returns its length (35). buf holds 48 bytes.
int getDateString(char *buf);
// Plain time stamp "YYYY/MM/DD Www hh:mm:ss.mmm"; returns its length (27).
// buf holds 48 bytes.
int getDateString_MSec(char *buf);

// Appends line and a newline to the named file of the log directory, with one
// write so that lines of concurrent writers never mix; with rotate, a file at
// the size limit is first moved to "<name>.pre". When the log directory cannot
// be used the line goes to the "log" directory of the home directory.
// 268 without a home directory, else 0 (also when the write failed).
int logput(const char *name, const char *line, int rotate);

// The API-log and svplog writers hold lock 1 (LOCK_APILOG) while they write;
// callers must not hold it. Each builds its line in 512 bytes (longer text is cut).
// apilogPut: "<date>  <name padded to 25> Execute 0x%08X 0x%08X ..." (count words).
// apilogExit: "<date>  <name padded to 25> Exit    0x%08x".
// apiErrorPut: " < Return = 0x%08X >: <message>" (no date).
// apiTraceOut / svpTraceOut: the text alone; svpTraceOut_t: date and text.

int apilogPut(const char *name, int count, const unsigned int *words);
int apilogExit(const char *name, int result);
int apiErrorPut(int code, const char *format, ...) __attribute__((format(printf, 2, 3)));
int apiTraceOut(const char *format, ...) __attribute__((format(printf, 1, 2)));
int svpTraceOut(const char *format, ...) __attribute__((format(printf, 1, 2)));
int svpTraceOut_t(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
