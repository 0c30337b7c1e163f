// Tokenizer of import files: cuts lines into tokens at a set of delimiter characters,
// understands double-quoted tokens and keeps double-byte characters whole.
#ifndef BRELMOX_CORE_FOUNDATION_TOKENCUTTER_H
#define BRELMOX_CORE_FOUNDATION_TOKENCUTTER_H

#include <locale.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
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
    // The offset in the file of the line the tokenizer is about to read, when
    // it stands at a line's start (the last line read whole, no quoted string
    // demanded), for seekLine; -1 anywhere else.
    long long linePosition() const;
    // Goes to the line at offset (a linePosition of this file), as rewind
    // goes to the start: the rest of the current line, the last token and a
    // pending quoted-string demand are forgotten; the reads made and the
    // test seam go on counting. 0; 260 when no file is open; 265 when the
    // file cannot be repositioned.
    int seekLine(long long offset);
    // Copies the delimiter characters (at most 255).
    void delimiterSet(const char *delimiters);

    // A line is read in pieces of at most 256 bytes, so a line with a run of
    // delimiters (other than the line feed, and outside a double-quoted
    // string) reads as the line with one: its indentation and every further
    // delimiter of a run are dropped as the pieces are read, wherever the
    // run stands, and a token is cut at a piece's end only when the line
    // without its runs passes 256 bytes. Delimiters of 0x40 and above,
    // which may be the second byte of a double-byte character, are left as
    // they stand.
    //
    // A quoted string is read by its quotes across a piece's end: it goes on
    // into the next piece of its line (so a token longer than a piece is
    // never cut inside a quote), and what follows its closing quote is looked
    // at there too. A quoted token of over 256 characters is invalid.
    //
    // Cuts the next token: 0; 261 at the end of the file or for a malformed quoted
    // token (an apostrophe or a backslash inside it, a character after it, a
    // line feed before its closing quote, wherever the string opened: a quoted
    // string never runs into the next line, or over 256 characters); 265 on a
    // read error.
    int nextToken();
    // As nextToken, but double quotes are ordinary characters and quoted mode is
    // neither tested nor reset.
    int nextTokendquotation();
    // The next nextToken must read a double-quoted string.
    void doubleQuotationStringStart() { quotedMode = 1; }

    // The next line as it stands in the file, for a reader that takes a
    // whole line at once: at a line's start (nothing of the last line left,
    // no quoted string demanded), the bytes up to and with the next line
    // feed (at most a piece: 256 bytes, NUL bytes included) in *text and
    // *length: true. Where skipLineMarked stepped over the line's
    // indentation, the line after it. *text stays valid until the next call
    // of the tokenizer.
    // Nothing is read or counted: the line goes on to the token reads as it
    // stands unless consumeLine takes it.
    // False in every other case: inside a line, a quoted string demanded,
    // no line feed within a piece (a long line, the end of the file), a read
    // that fails, the test seam about to fail the next read.
    bool peekLine(const char **text, size_t *length);
    // Steps over the line the last peekLine gave (right before, with no
    // other call between; else nothing happens), counted as the read of one
    // piece (and by the test seam): the tokenizer is then at the start of
    // the next line, the last token the text between the line's last
    // delimiter and its line feed, cut at the line feed.
    void consumeLine();
    // A line skipped whole. At the start of a physical line (nothing of it
    // read, no quoted string demanded), steps over its indentation (the
    // delimiters a run drops, however many), and when the first byte after
    // it is mark: steps over the whole line up to and with its line feed
    // whatever bytes it
    // holds (a double quote or a NUL byte is an ordinary byte there), each
    // piece counted as read, and leaves an empty last token cut at the line
    // feed: 0 with *skipped true. 261 when the line passes bound (as
    // lineTextBytes counts) or the file ends before its line feed; 265 on a
    // read error. In every other case 0 with *skipped false and nothing of
    // the line read but its indentation.
    int skipLineMarked(char mark, size_t bound, bool *skipped);
    // Steps over the rest of the physical line being read, up to and with its
    // line feed, whatever bytes it holds: 0; 261 when the line passes bound or
    // the file ends before its line feed; 265 on a read error.
    int skipLine(size_t bound);
    // The token reads see no further than a NUL in its piece, the line feed
    // included, so a reader calls this after each token rather than read the
    // next line as this one's rest. When the physical line being read holds
    // a NUL byte (in any piece read of it so far): steps over the rest
    // of it (skipLine). A line of nothing but NUL bytes and delimiters is a
    // blank line: 0 with *blank true. A line with any other byte is invalid
    // (261), and so is one past bound. A line without a NUL byte: 0 with
    // *blank false, nothing read.
    int skipNulLine(size_t bound, bool *blank);
    // Whether c is one of the delimiters (never NUL).
    bool isDelimiterChar(char c) const { return isDelimiter[static_cast<unsigned char>(c)]; }
    // The bytes of the physical line being read that are no delimiter, over
    // the pieces read of it so far: NUL bytes count, also those after a NUL
    // that the token reads drop. A reader refuses a line as soon as this
    // passes its bound, so a line far too long (or a file of NUL bytes) is
    // read no further than a piece past the bound.
    size_t lineTextBytes() const { return lineText; }
    // The bound of a comment line's bytes (as lineTextBytes counts them):
    // a comment is dropped whole whatever its length, but a file that is one
    // endless comment (or a '#' and then NUL bytes) still ends after about
    // this much.
    static constexpr size_t kCommentLineMax = size_t{1} << 20;

    // The last token (at most 256 characters).
    char *getToken() { return token; }
    // The delimiter that ended the last token, or NUL.
    char getCutDelimiter() const { return cutDelimiter; }
    // Whether the last token held a double-quoted string (nextToken), so a
    // quoted "=" is told from the bare one.
    bool isTokenQuoted() const { return tokenQuoted; }
    // Where the quoted string of the last token begins in its text (the
    // string, its quotes dropped, runs to the token's end: only the line
    // feed may follow a closing quote); 0 for a token without one.
    size_t tokenQuoteStart() const { return quoteStart; }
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
    // The next piece of the current line into out (room for 256 bytes; null:
    // only stepped over), its length in *length: the line's bytes up to and
    // with its line feed, at most 256 of them, less the delimiters a run
    // drops (see nextToken); the bytes stepped over are counted (see
    // lineTextBytes), the piece as one read. 0; 261 at the end of the file
    // (nothing of a line left); 265 on a read error.
    int nextPiece(char *out, size_t *length);
    // The first byte of a new line is about to be read: its counts and the
    // state of its delimiter runs start afresh.
    void startLine();
    // Counts the raw bytes of a whole line taken at once (see lineTextBytes).
    void countLineText(const char *piece, size_t length);
    // Moves the unread bytes to the start of the read buffer and reads on
    // after them: false on a read error.
    bool fillBuffer();
    int cut(bool quotes);
    // Byte length of the multibyte character at p (at most the bytes before a NUL),
    // in the tokenizer's locale; 1 for a single byte or an invalid sequence.
    int charLength(const char *p) const;
    // Whether the byte at p, alone, is the start of a character of more bytes
    // in the tokenizer's locale (made current by the caller); *state is the
    // conversion state after it.
    bool startsCharacter(const char *p, mbstate_t *state) const;
    // The number of bytes at p (before a NUL or the line feed) that complete
    // the character whose start left *state, or 0 when they do not make a
    // character with it (in the locale made current by the caller).
    size_t completesCharacter(const char *p, mbstate_t *state) const;

    FILE *file;            // the open stream, or NULL (read through its descriptor)
    // The file is read in large blocks and cut into pieces here, so a line
    // is not copied through the stream's buffer first.
    std::unique_ptr<char[]> buffer;  // kBufferSize bytes once the file is read
    size_t bufferPos = 0;            // the next unread byte
    long long bufferOffset = 0;      // the file offset of the buffer's first byte
    size_t bufferEnd = 0;            // the end of the bytes read
    bool fileEnd = false;            // the descriptor gave the end of the file
    bool endSeen = false;            // a piece was cut short by the end (isEOF)
    char delimiters[256];  // delimiter characters, NUL-terminated
    bool isDelimiter[256];  // by byte value: one of delimiters (never NUL)
    bool squeezable[256];   // by byte value: a delimiter whose runs read as one
    char lineRest[257];    // unread rest of the current line (a piece: at most 256 bytes)
    bool restAscii = true;  // lineRest holds no byte of 0x80 and above (set as it is read)
    char token[257];       // the last token
    char cutDelimiter;     // delimiter that ended the last token, NUL when none did
    bool tokenQuoted = false;  // the last token held a quoted string
    size_t quoteStart = 0;     // tokenQuoteStart
    int quotedMode;        // 1: the next token must be a double-quoted string
    locale_t ctypeLocale;  // character classification of the user's locale, or 0
    long readsBeforeFailure = -1;  // test seam (failReadsAfter)
    long reads = 0;                // readsMade
    size_t lineText = 0;           // lineTextBytes
    bool lineNul = false;          // a piece of the line held a NUL byte
    bool lineOther = false;        // a byte of the line that is neither NUL nor a delimiter
    bool lineEnded = true;         // the last piece read ended its line (with its line feed)
    bool squeezing = true;         // delimiters are dropped: the line's start, or after one kept
    bool rawQuote = false;         // the pieces read of the line left a double quote open
    size_t peeked = 0;             // the length peekLine gave last (0: none to consume)
};

#endif
