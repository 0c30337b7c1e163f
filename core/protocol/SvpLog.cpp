/*
 * Writes lines of the "svplog" trace through logput, each under LOCK_SVPLOG. SvplogBatch gathers
 * lines in a LogBatch, and its flush takes the same lock only when bytes are held.
 */
#include "core/protocol/SvpLog.h"

#include <cstdarg>
#include <cstdio>

#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"

int svplogLine(const char *line) {
    ThreadLock guard(LOCK_SVPLOG);
    guard.lock();
    return logput("svplog", line, 1);
}

int svplogPrintf(const char *format, ...) {
    char line[512];
    va_list ap;
    va_start(ap, format);
    vsnprintf(line, sizeof(line), format, ap);
    va_end(ap);
    return svplogLine(line);
}

SvplogBatch::SvplogBatch() : batch("svplog", true) {}

SvplogBatch::~SvplogBatch() {
    try {
        // Exceptions are swallowed here because a destructor that throws during stack unwinding
        // would end the program.
        flush();
    } catch (...) {
        // The batch's own destructor tries once more without the lock.
    }
}

void SvplogBatch::flush() {
    if (batch.heldBytes() == 0) {
        return;
    }
    ThreadLock guard(LOCK_SVPLOG);
    guard.lock();
    batch.flush();
}
