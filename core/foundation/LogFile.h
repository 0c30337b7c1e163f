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
// descriptor (kept open for the next append to that path). With rotate, a file at or over the limit is first renamed to
// "<path>.pre" (replacing an older one). Safe against other threads and
// processes appending and rotating the same file. 0, or -1 when the file
// cannot be opened.
int appendLogFile(const char *path, const char *data, size_t len, bool rotate);

// appendLogFile keeps the descriptors of the last few log files open for the
// next append. This closes them (an append after it opens its file again).
void closeKeptLogFiles();

// Appends data (whole lines, each with its newline) to the named file of the
// log directory with appendLogFile; when the log directory cannot be used, to
// the home directory's "log" directory. 268 without a home directory (nothing
// is written), else 0 (also when the write failed). logput's way to a file.
int appendNamedLog(const char *name, const char *data, size_t len, bool rotate);

// Holds the lines the calling thread writes to one log through logput and
// appends them to the file with one appendNamedLog: when the next line would not
// fit, at flush() and at the end of its life. The lines, their texts and their
// order stay as logput writes them; the lines of one batch just arrive together.
// One batch collects per thread at a time: a batch made while another collects
// on the same thread stays idle (its lines go to the older one, in order). A
// line longer than the capacity is written on its own, after what was held.
// Without memory for the buffer the batch stays idle. A batch is made, flushed
// and destroyed on one thread; it takes no lock itself.
class LogBatch {
  public:
    static constexpr size_t kCapacity = 8192;

    LogBatch(const char *name, bool rotate);
    ~LogBatch();
    LogBatch(const LogBatch &) = delete;
    LogBatch &operator=(const LogBatch &) = delete;

    // Appends what is held: appendNamedLog's result (0 when nothing was held and
    // nothing was written before).
    int flush();
    bool isCollecting() const { return collecting_; }
    size_t heldBytes() const { return used_; }

    // For logput: when a batch of the calling thread collects the log name (with
    // the same rotation), takes the line (a newline is added) and returns true
    // with *result = the result of the batch's last append (0 before any).
    static bool take(const char *name, const char *line, bool rotate, int *result);

  private:
    char name_[64];
    bool rotate_;
    bool collecting_ = false;
    bool flushing_ = false;
    char *buffer_ = nullptr;
    size_t used_ = 0;
    int result_ = 0;
};

// Forks this process has seen as a child (*generation), so that state kept per
// process (a thread id, an open descriptor with its lock) can be told stale in a
// child without asking the system each time. False when forks cannot be
// counted: the caller then asks the system.
bool forkGeneration(unsigned int *generation);

// Appends text and a newline to the error log at path, keeping the end-marker
// line "--- end ---" last (a marker at the end is overwritten and written again
// after the text). Rotates first. 0, or -1 when nothing could be written.
int appendErrorLog(const char *path, const char *text);

#endif
