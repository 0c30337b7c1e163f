// What the controller trace, web trace, automatic dump and FDD test share:
// the small file writer, the safe replacement of a caller's file, the
// diagnostic exchange that insists on a reply, the loop over numbered pieces
// of pages F6 and F8, and the pause between pieces.
#ifndef BRELMOX_FEATURES_COMMON_TRACEIO_H
#define BRELMOX_FEATURES_COMMON_TRACEIO_H

#include <cstdio>
#include <functional>

struct OutputFileContext;
class DiagParam;
class Unit;

namespace traceio {

// Piece sizes of the F6 and F8 reads: 32,000 bytes over LAN, 1,024 over the
// serial line.
constexpr int kLanPiece = 32000;
constexpr int kSerialPiece = 1024;
// Header in front of the data of every F6 and F8 reply; byte 14 bit 7 of it
// is set while further pieces follow.
constexpr int kReplyHeader = 16;
constexpr int kMoreAt = 14;
constexpr int kMoreBit = 0x80;
// A read in pieces gives up after this many pieces (0x40000).
constexpr int kMaxPieces = 65536;
// Pause between pieces where a read pauses.
constexpr int kPauseSeconds = 2;

// True when the unit's current connection is a LAN connection.
bool isLan(Unit *unit);
// Bytes per piece for the unit's connection.
int pieceSize(Unit *unit);

// Sleeps seconds between two pieces (through the hook below).
void pause(int seconds);
// Replaces the sleep between pieces (nullptr: the real sleep again), so that
// tests see the pauses without waiting for them. Returns the one before.
using PauseHook = void (*)(int seconds);
PauseHook setPauseHook(PauseHook hook);

// One exchange of the request (consumed) on the unit's current controller.
// The reply page (the caller deletes it), or null with *rc set: the
// transfer's code, or 0x40000 when the array sent no reply at all.
DiagParam *exchange(Unit *unit, DiagParam *request, int *rc);

// True when a reply's header says that further pieces follow.
bool moreFollows(const DiagParam &reply);

// The loop over numbered pieces: for n = 0, 1, ... sends request(n) and
// hands the reply's data (the bytes after its 16-byte header) to take(n,
// data, length), whose non-zero result ends the loop with that result,
// until a reply says no further pieces follow. Between pieces it pauses
// pauseSeconds (0: none). A reply shorter than its header, or a piece after
// maxPieces, ends it with 0x40000; a transfer error with its code.
int readPieces(Unit *unit, const std::function<DiagParam *(int n)> &request,
               const std::function<int(int n, const unsigned char *data, int length)> &take,
               int pauseSeconds, int maxPieces = kMaxPieces);

// A file writer holding one stream, null when no file is open. The file is
// opened without following a symbolic link at its path.
class FileCreate {
  public:
    FileCreate() = default;
    ~FileCreate();  // fileClose
    FileCreate(const FileCreate &) = delete;
    FileCreate &operator=(const FileCreate &) = delete;

    // Opens path with an fopen mode ("wb", "ab", "rb", with "+"). 0, or 260
    // when it cannot be opened (a symbolic link at path included). A file
    // open before is closed first.
    int fileOpen(const char *path, const char *mode);
    // 0, or 265 when the stream reports an error (or no file is open).
    int dataWrite(const void *buffer, size_t length);
    // Flushes the stream: 0, or 265 on an error (or no file open).
    int dataFlush();
    // Nothing without an open file (0). Otherwise flushes and closes the
    // stream and forgets it: 265 when the flush or the close failed, else 0.
    int fileClose();

    bool isOpen() const { return stream_ != nullptr; }

  private:
    FILE *stream_ = nullptr;
};

// A caller's file replaced only by a complete one (the safe-output
// protocol): begin moves an existing file aside, finish keeps the new file
// on status 0 and otherwise removes it and puts the old one back. An object
// destroyed between the two (an exception) counts as a failure.
class SafeOutput {
  public:
    explicit SafeOutput(const char *suffix) : suffix_(suffix) {}
    ~SafeOutput();
    SafeOutput(const SafeOutput &) = delete;
    SafeOutput &operator=(const SafeOutput &) = delete;

    // 0, or 260 (path too long, a backup of that name already there, the
    // file cannot be moved); nothing has changed on disk then.
    int begin(const char *path);
    // The path to write (the caller's path).
    const char *path() const;
    // Ends the protocol with the writing's status and returns it.
    int finish(int status);

  private:
    const char *suffix_;
    OutputFileContext *ctx_ = nullptr;
};

// Backup suffixes of the files these functions write.
extern const char kTraceBackupSuffix[];
extern const char kDumpBackupSuffix[];

}  // namespace traceio

#endif
