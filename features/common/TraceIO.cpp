/*
 * Provides the shared plumbing of the piece-by-piece diagnostic reads and of their output files.
 * readPieces runs the read: each round builds a request, sends it through exchange to the unit's
 * SVPUtil, checks the reply header, hands the data to the caller's take callback, and asks
 * moreFollows whether to pause and go on. Every pause goes through one atomic hook shared by all
 * threads, so tests can replace the sleep. FileCreate wraps a single stdio stream opened without
 * following a symbolic link. SafeOutput brackets the writing with the output-file before and after
 * calls, so a failed or abandoned write restores the old file.
 */
#include "features/common/TraceIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/OutputFile.h"
#include "core/foundation/SysUtil.h"
#include "core/param/DiagParam.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"
#include "pages/DiagParamF8.h"

namespace traceio {

const char kTraceBackupSuffix[] = ".tracebackup";
const char kDumpBackupSuffix[] = ".dumpbackup";

namespace {

void realPause(int seconds) {
    csleep(seconds);
}

// The hook starts as the real sleep. setPauseHook never stores null, so pause can call whatever it
// loads without a check.
std::atomic<PauseHook> g_pause{&realPause};

// open(2) flags of an fopen mode; -1 for a mode it does not know.
int openFlags(const char *mode) {
    if (mode == nullptr)
        return -1;
    // Only the first letter chooses the access, and a '+' anywhere makes it read-write, so "rb+"
    // and "r+b" both give O_RDWR; "ab" gives O_WRONLY | O_CREAT | O_APPEND.
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
        case 'r':
            return update ? O_RDWR : O_RDONLY;
        case 'w':
            return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        case 'a':
            return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default:
            return -1;
    }
}

}  // namespace

bool isLan(Unit *unit) {
    // A null unit, a unit without an SVPUtil, or any connection string other than "LAN" counts as
    // serial.
    SVPUtil *svp = unit != nullptr ? unit->getSVPUtil() : nullptr;
    const char *kind = svp != nullptr ? svp->getConnectString() : nullptr;
    return kind != nullptr && std::strcmp(kind, "LAN") == 0;
}

int pieceSize(Unit *unit) {
    return isLan(unit) ? kLanPiece : kSerialPiece;
}

void pause(int seconds) {
    // Zero or negative seconds skip the hook, so a read with pauseSeconds 0 never sleeps.
    if (seconds > 0)
        g_pause.load()(seconds);
}

PauseHook setPauseHook(PauseHook hook) {
    return g_pause.exchange(hook != nullptr ? hook : &realPause);
}

DiagParam *exchange(Unit *unit, DiagParam *request, int *rc) {
    SVPUtil *svp = unit != nullptr ? unit->getSVPUtil() : nullptr;
    if (svp == nullptr) {
        // The request is consumed even when it cannot be sent, so a caller never deletes it after
        // this call.
        delete request;
        *rc = QV_ERR_INTERNAL;
        return nullptr;
    }
    DiagParam *reply = svp->diagnostic(request, 0, rc);
    // This keeps the rule readPieces relies on: rc 0 always comes with a non-null reply.
    if (reply == nullptr && *rc == 0)
        *rc = QV_ERR_INTERFACE;  // no reply is no success
    return reply;
}

bool moreFollows(const DiagParam &reply) {
    if (const DiagParamF8 *f8 = dynamic_cast<const DiagParamF8 *>(&reply))
        return f8->getEnd() == 1;
    // Page F6 has no accessors: its functions read the header themselves.
    const unsigned char *buf = reply.getBuf();
    // The size check keeps the read of header byte 14 inside the buffer.
    return buf != nullptr && reply.getSize() > kMoreAt && (buf[kMoreAt] & kMoreBit) != 0;
}

int readPieces(Unit *unit, const std::function<DiagParam *(int n)> &request,
               const std::function<int(int n, const unsigned char *data, int length)> &take,
               int pauseSeconds, int maxPieces) {
    for (int n = 0; n < maxPieces; ++n) {
        int rc = 0;
        // Each reply is deleted at the end of its round, and also on every early return.
        std::unique_ptr<DiagParam> reply(exchange(unit, request(n), &rc));
        if (rc != 0)
            return rc;
        const unsigned char *buf = reply->getBuf();
        const int size = reply->getSize();
        if (buf == nullptr || size < kReplyHeader)
            return QV_ERR_INTERFACE;
        const bool more = moreFollows(*reply);
        // A piece that brings nothing yet announces more would be asked for
        // again and again: the controller is not making progress.
        if (more && size == kReplyHeader)
            return QV_ERR_INTERFACE;
        // For example, a 1,040-byte reply hands over 1,024 data bytes that start at offset 16.
        rc = take(n, buf + kReplyHeader, size - kReplyHeader);
        if (rc != 0)
            return rc;
        if (!more)
            return 0;
        // The pause falls only between pieces, never after the last one.
        pause(pauseSeconds);
    }
    // Reached when every one of maxPieces replies announced more; with maxPieces 0 it is reached
    // without any exchange.
    return QV_ERR_INTERFACE;  // no last piece within the bound
}

// ---------------------------------------------------------------------------
// FileCreate

FileCreate::~FileCreate() {
    fileClose();
}

int FileCreate::fileOpen(const char *path, const char *mode) {
    // The result of closing the earlier file is dropped.
    fileClose();
    const int flags = openFlags(mode);
    if (path == nullptr || flags < 0)
        return QV_ERR_FILE_OPEN;
    // The 0666 permissions are reduced by the process umask when a new file is created.
    const int fd = ::open(path, flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return QV_ERR_FILE_OPEN;
    // On success fdopen owns the descriptor; on failure it has to be closed here.
    stream_ = ::fdopen(fd, mode);
    if (stream_ == nullptr) {
        ::close(fd);
        return QV_ERR_FILE_OPEN;
    }
    return 0;
}

int FileCreate::dataWrite(const void *buffer, size_t length) {
    if (stream_ == nullptr)
        return QV_ERR_WRITE;
    // The written count is not checked: the stream's error flag decides, and because it stays set,
    // every later write on the same stream also reports 265.
    if (length > 0 && buffer != nullptr)
        std::fwrite(buffer, 1, length, stream_);
    return std::ferror(stream_) ? QV_ERR_WRITE : 0;
}

int FileCreate::dataFlush() {
    if (stream_ == nullptr)
        return QV_ERR_WRITE;
    return std::fflush(stream_) == 0 && !std::ferror(stream_) ? 0 : QV_ERR_WRITE;
}

int FileCreate::fileClose() {
    if (stream_ == nullptr)
        return 0;
    const bool flushed = std::fflush(stream_) == 0 && !std::ferror(stream_);
    // The close runs even after a failed flush, so the stream is always released.
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    return flushed && closed ? 0 : QV_ERR_WRITE;
}

// ---------------------------------------------------------------------------
// SafeOutput

SafeOutput::~SafeOutput() {
    // Destruction after begin but before finish reports an internal error, which restores the old
    // file.
    if (ctx_ != nullptr)
        outputFileCommonProcessAfter(ctx_, QV_ERR_INTERNAL);
}

int SafeOutput::begin(const char *path) {
    return outputFileCommonProcessBefore(&ctx_, path, suffix_);
}

const char *SafeOutput::path() const {
    return ctx_ != nullptr ? ctx_->output_path : "";
}

int SafeOutput::finish(int status) {
    OutputFileContext *ctx = ctx_;
    // ctx_ is cleared before the call so the destructor does not process the same context a second
    // time.
    ctx_ = nullptr;
    return outputFileCommonProcessAfter(ctx, status);
}

}  // namespace traceio
