// Line reader for "#"-commented text files; base of the key-value file readers.
#ifndef BRELMOX_CORE_FOUNDATION_FILEPARSER_H
#define BRELMOX_CORE_FOUNDATION_FILEPARSER_H

#include <cstddef>
#include <cstdio>

class FileParser {
public:
    // Longest physical line read before the reader gives up on the file (far
    // above any line of a real home file).
    static constexpr size_t kMaxPhysicalLine = 1 << 20;

    FileParser();
    // Closes the file when it is still open.
    virtual ~FileParser();
    FileParser(const FileParser &) = delete;
    FileParser &operator=(const FileParser &) = delete;

    // New object opened with initialize(path, mode), or NULL when no file could be
    // opened. Throws MemoryAllocationError when the object cannot be allocated.
    // The caller deletes it.
    static FileParser *createFileParser(const char *path, int mode);

    // Mode 3 opens the file for reading in text mode; any other mode goes through
    // initialize(path, mode). 260 when no file is open afterwards, else 0.
    int openFile(const char *path, int mode);
    // Opens the file for reading; with mode 1 a missing file is created empty first.
    // 0 when a file is open, else -1.
    int initialize(const char *path, int mode);

    // The next line that does not begin with "#", without its newline.
    // 0 with the line in buf; -1 at the end of the file, when size <= 1, or for an
    // empty line (empty-line flag set). A line longer than size-1 characters is cut
    // (truncated flag set) and the rest of it is dropped.
    int readLine(char *buf, int size);
    // As readLine, but lines beginning with "#" are returned too.
    int readLine2(char *buf, int size);
    // Reads and drops characters up to and including the next newline or the end.
    void skipLine();
    // The end-of-file indicator of the stream (non-zero at the end; also without a file).
    int checkEOF();
    // Closes the file and forgets it; 0.
    int close();

    // One logical line with each run of blanks folded to its first blank.
    // The count of characters in buf; -1 at the end of the file; -2 when the line
    // does not fit in size-2 characters (buf then holds the part that fitted), and
    // when the physical line runs past kMaxPhysicalLine (the reader fails).
    int getLineWithoutSpace(char *buf, int size);
    // Two blank-separated fields of at most width characters each from the next line
    // into fields[0] and fields[1] (each at least width+1 bytes). The count of
    // characters consumed; -1 at the end of the file; -2 on any format error (both
    // fields emptied).
    int getFields(char **fields, int width);

    // 0 when each character of the count texts is an ASCII letter, a digit, "-", "/"
    // or "_"; -1 at the first other character. An empty text passes.
    static int fieldNameCheck(const char *const *names, int count);

    // True once a read met a line over kMaxPhysicalLine or a read error:
    // the file is not what its reader expects, whatever came before.
    bool failed() const { return failed_ != 0; }
    // Flags of the last read.
    int isTruncated() const { return truncated; }
    int isEmptyLine() const { return emptyLine; }
    FILE *getFile() const { return file; }

protected:
    FILE *file;        // the open stream, or NULL
    const char *path;  // path given to openFile/initialize (borrowed from the caller)
    int truncated;     // the last read cut a line that did not fit
    int emptyLine;     // the last read met an empty line

private:
    enum class Physical { kLine, kNothing, kOverlong };
    Physical readPhysical(char *buf, int size, bool *cut);
    int readLineImpl(char *buf, int size, bool skipComments);

    int failed_;  // a line over the bound or a read error: every later read ends
};

#endif
