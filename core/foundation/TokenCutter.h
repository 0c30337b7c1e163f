// Tokenizer of import files: cuts lines into tokens at a set of delimiter characters,
// understands double-quoted tokens and keeps double-byte characters whole.
#ifndef BRELMOX_CORE_FOUNDATION_TOKENCUTTER_H
#define BRELMOX_CORE_FOUNDATION_TOKENCUTTER_H

#include <locale.h>

#include <cstddef>
#include <cstdio>
#include <memory>

class TokenCutter {
public:
    // Clears all buffers. The length of a multibyte character follows the user's
    // locale (LC_ALL, LC_CTYPE, LANG), measured with a locale object of this
    // tokenizer; the locale of the process and its threads is never changed.
    TokenCutter();
    // Closes the file when it is open and releases the locale object.
    ~TokenCutter();
    TokenCutter(const TokenCutter &) = delete;
    TokenCutter &operator=(const TokenCutter &) = delete;

    // Opens the file for reading in text mode; 260 when that fails, else 0.
    // Every file the importers read is opened here.
    int fileOpen(const char *path);
    // Closes the file when it is open.
    void fileClose();
    // Goes back to the start of the open file, forgetting the rest of the
    // current line, the last token and a pending quoted-string demand, so one
    // open file can be read twice (checked, then imported). 0; 260 when no
    // file is open; 265 when the file cannot be repositioned.
    int rewind();
    // Copies the delimiter characters (at most 255).
    void delimiterSet(const char *delimiters);

    // Cuts the next token: 0; 261 at the end of the file or for a malformed quoted
    // token; 265 on a read error.
    int nextToken();
    // As nextToken, but double quotes are ordinary characters and quoted mode is
    // neither tested nor reset.
    int nextTokendquotation();
    // The next nextToken must read a double-quoted string.
    void doubleQuotationStringStart() { quotedMode = 1; }

    // The rest of the current line at once, as the nextToken calls up to the
    // one that cuts at a line feed would give it: every token of the rest
    // appended to line at *len, each followed by one blank while *len is
    // below max (the token that ends at the line feed, possibly empty,
    // included), and the tokenizer left as after that last call. Taken only
    // when the rest is plain (no byte of 0x80 and above, no double quote, a
    // line feed at its end, no quoted string demanded, the line feed a
    // delimiter) and every token fits (*len + its length <= max): 0.
    // Otherwise kNotPlain is returned with the tokenizer and line as the
    // token reads so far left them (nothing consumed, or the empty token of
    // a piece that starts with a NUL), so the token reads go on from there;
    // or, when a piece of the file had to be read and that failed,
    // nextToken's code (261, 265).
    static constexpr int kNotPlain = -1;
    int joinPlainLine(char *line, size_t *len, size_t max);

    // The next line at once when it is a pair of numbers: blanks, a run of
    // digits, blanks, a run of digits and the line feed right after it, each
    // run a lone 0 or up to eight digits without a leading 0, and ' ' and the
    // line feed delimiters that no digit is. Then line gets what
    // joinPlainLine would give it from an empty line ("12 345 ", *len 7),
    // pair the two numbers, and the tokenizer is left as that join leaves
    // it (the read counted): true. Anything else (another line, a line left
    // partly read, a quoted string demanded, the end of the read buffer
    // near, a read the test seam fails): false, with nothing read, so the
    // line goes to the other reads as it stands.
    bool joinNumberPairLine(char *line, size_t *len, int *pair);

    // The last token (at most 255 characters).
    char *getToken() { return token; }
    // The delimiter that ended the last token, or NUL.
    char getCutDelimiter() const { return cutDelimiter; }
    // End-of-file indicator of the stream (non-zero also when no file is open).
    int isEOF() const;
    // The open stream: the tokenizer reads through its descriptor, so a
    // reader reads either through the stream or through the tokenizer.
    FILE *getFilePointer() const { return file; }

    // The first c in text that is a character of its own, or NULL: a
    // double-byte character of the tokenizer's locale is stepped over whole,
    // so its second byte is never taken for c (as when tokens are cut).
    const char *findCharacter(const char *text, char c) const;

    // The reads of the file (each a piece, or the end of the file or a read
    // error in its place) made since it was opened or rewound.
    long readsMade() const { return reads; }
    // Counts n reads as made again, for lines a reader kept from an earlier
    // pass over the file and gives again instead of reading them: false
    // when the test seam (failReadsAfter) would have failed one of them,
    // after which every further read fails as that one would have.
    bool countReplayedReads(long n);

    // Test seam: after `reads` more successful line reads every further read
    // of this file fails as a read error (265), until the next open; -1 (the
    // default) reads normally.
    void failReadsAfter(long reads) { readsBeforeFailure = reads; }

private:
    // Reads the next piece of the file into lineRest: 0, 261 or 265.
    int readPiece();
    // The next piece of the file where it stands in the read buffer, as
    // fgets would read it into lineRest (up to and with its line feed, at
    // most 255 bytes), counted as a read and stepped over: 0, 261 or 265.
    int nextPiece(const char **piece, size_t *length);
    // Copies a piece from the read buffer into lineRest, as fgets does.
    void storePiece(const char *piece, size_t length);
    // Joins the plain piece text (see joinPlainLine) onto line (room for
    // max + 1 bytes): true when it was plain and is consumed. text may be
    // read up to 80 bytes on from its start whatever its length (the read
    // buffer and lineRest have that room).
    bool joinPiece(const char *text, size_t length, char *line, size_t *len, size_t max);
    // joinPiece byte by byte: any piece, any delimiter set.
    bool joinPieceBytes(const char *text, size_t length, char *line, size_t *len, size_t max);
    // joinPiece 16 bytes at a time, for a piece of at most 64 bytes onto a
    // line with room for 80 more: 1 joined, 0 not plain, -1 when it does not
    // take the piece (longer, too little room, a delimiter set over four).
    int joinPieceBlocks(const char *text, size_t length, char *line, size_t *len, size_t max);
    // Moves the unread bytes to the start of the read buffer and reads on
    // after them: false on a read error.
    bool fillBuffer();
    int cut(bool quotes);
    // Byte length of the multibyte character at p (at most the bytes before a NUL),
    // in the tokenizer's locale; 1 for a single byte or an invalid sequence.
    int charLength(const char *p) const;

    FILE *file;            // the open stream, or NULL (read through its descriptor)
    // The file is read in large blocks and cut into pieces here, so a line
    // is not copied through the stream's buffer first.
    std::unique_ptr<char[]> buffer;  // kBufferSize bytes once the file is read
    size_t bufferPos = 0;            // the next unread byte
    size_t bufferEnd = 0;            // the end of the bytes read
    bool fileEnd = false;            // the descriptor gave the end of the file
    bool endSeen = false;            // a piece was cut short by the end (isEOF)
    char delimiters[256];  // delimiter characters, NUL-terminated
    bool isDelimiter[256];  // by byte value: one of delimiters (never NUL)
    // By byte value, for joining plain pieces: an ordinary byte, a
    // delimiter, or one that makes the piece not plain (NUL, a double quote,
    // 0x80 and above), which wins over being a delimiter.
    enum : unsigned char { kOrdinary, kDelimiter, kNeedsLook };
    unsigned char byteKind[256];
    // The delimiters compared a block at a time (a set of at most four), or
    // none (count 0) for a larger set.
    char blockDelimiters[4] = {0, 0, 0, 0};
    int blockDelimiterCount = 0;
    // ' ' and the line feed are delimiters and no digit is (joinNumberPairLine).
    bool pairLinesJoin = false;
    char lineRest[257];    // unread rest of the current line
    bool restAscii = true;  // lineRest holds no byte of 0x80 and above (set as it is read)
    char token[257];       // the last token
    char cutDelimiter;     // delimiter that ended the last token, NUL when none did
    int quotedMode;        // 1: the next token must be a double-quoted string
    locale_t ctypeLocale;  // character classification of the user's locale, or 0
    long readsBeforeFailure = -1;  // test seam (failReadsAfter)
    long reads = 0;                // readsMade
};

#endif
