// Lines of the controller trace "svplog" written by the streams, the
// connections and the tuning's retry loops. Each line is handed to logput
// while lock 0 is held, and only for that write.
#ifndef BRELMOX_CORE_PROTOCOL_SVPLOG_H
#define BRELMOX_CORE_PROTOCOL_SVPLOG_H

// Writes one line to "svplog" under lock 0; logput's result.
int svplogLine(const char *line);

// Formats a line (at most 511 characters) and writes it with svplogLine.
int svplogPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
