// Lines of the controller trace "svplog" written by the streams, the
// connections and the tuning's retry loops. Each line is handed to logput
// while lock 0 is held, and only for that write.
#ifndef BRELMOX_CORE_PROTOCOL_SVPLOG_H
#define BRELMOX_CORE_PROTOCOL_SVPLOG_H

#include "core/foundation/LogFile.h"

// Writes one line to "svplog" under lock 0; logput's result.
int svplogLine(const char *line);

// Formats a line (at most 511 characters) and writes it with svplogLine.
int svplogPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The svplog lines of one controller dialogue, appended together: from its
// construction on, every "svplog" line the calling thread writes (svplogLine,
// svplogPrintf, svpTraceOut, svpTraceOut_t) is held, in order, and the lines
// are appended with one write under lock 0 at flush(), at destruction (also when
// an exception leaves the scope) and, when 8 KB are held, before the next line.
// Texts and order are those of the lines written one by one. Inside another
// batch of the same thread it stays idle. Made and destroyed on one thread,
// which holds none of the lock table's locks at either point.
class SvplogBatch {
  public:
    SvplogBatch();
    ~SvplogBatch();
    SvplogBatch(const SvplogBatch &) = delete;
    SvplogBatch &operator=(const SvplogBatch &) = delete;

    // Appends what is held now (before a wait that may be long).
    void flush();

  private:
    LogBatch batch;
};

#endif
