// Tokenizer of import files.
#include "core/foundation/TokenCutter.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <optional>

#include "core/foundation/RegularFile.h"

namespace {

// Length of a line piece read at once; a longer line is read in pieces of this
// size. A line of 256 characters (the longest joined line of the readers) is
// one piece, so no token of it is cut in two.
const int kLinePiece = 256;

// Makes a locale object current for the calling thread for the lifetime of the guard
// and restores the thread's previous locale afterwards.
class ThreadLocaleGuard {
public:
    explicit ThreadLocaleGuard(locale_t loc) : previous_(static_cast<locale_t>(0)) {
        if (loc != static_cast<locale_t>(0)) {
            previous_ = uselocale(loc);
        }
    }
    ~ThreadLocaleGuard() {
        if (previous_ != static_cast<locale_t>(0)) {
            uselocale(previous_);
        }
    }
    ThreadLocaleGuard(const ThreadLocaleGuard &) = delete;
    ThreadLocaleGuard &operator=(const ThreadLocaleGuard &) = delete;

private:
    locale_t previous_;
};

// The character classification of the user's locale as the environment names it,
// or of "C" when the environment names no usable locale (which is where a process
// whose setlocale(LC_CTYPE, "") failed would have stayed).
locale_t makeCtypeLocale() {
    locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
        loc = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    }
    return loc;
}

// Whether text has no byte of 0x80 or above: such text is classified the same
// in every locale encoding, so no locale needs to be made current for it.
bool plainAscii(const char *text) {
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p) {
        if (*p >= 0x80)
            return false;
    }
    return true;
}

// Size of the read buffer: many lines are read at once. Nothing is read
// past the bytes the file gave.
const size_t kBufferSize = 64 * 1024;


}  // namespace

TokenCutter::TokenCutter()
    : file(nullptr), cutDelimiter('\0'), quotedMode(0), ctypeLocale(makeCtypeLocale()) {
    delimiterSet(nullptr);
    memset(lineRest, 0, sizeof lineRest);
    memset(token, 0, sizeof token);
}

TokenCutter::~TokenCutter() {
    fileClose();
    if (ctypeLocale != static_cast<locale_t>(0)) {
        freelocale(ctypeLocale);
    }
}

int TokenCutter::fileOpen(const char *path) {
    fileClose();
    if (path == nullptr) {
        return 260;
    }
    file = fopenRegularFile(path);
    bufferPos = bufferEnd = 0;
    bufferOffset = 0;
    fileEnd = endSeen = false;
    readsBeforeFailure = -1;
    reads = 0;
    lineText = 0;
    lineNul = lineOther = false;
    lineEnded = true;
    return file != nullptr ? 0 : 260;
}

int TokenCutter::rewind() {
    reads = 0;
    return seekLine(0);
}

long long TokenCutter::linePosition() const {
    if (file == nullptr || !lineEnded || lineRest[0] != '\0' || quotedMode != 0) {
        return -1;
    }
    return bufferOffset + static_cast<long long>(bufferPos);
}

int TokenCutter::seekLine(long long offset) {
    memset(lineRest, 0, sizeof lineRest);
    memset(token, 0, sizeof token);
    cutDelimiter = '\0';
    quotedMode = 0;
    lineText = 0;
    lineNul = lineOther = false;
    lineEnded = true;
    peeked = 0;
    if (file == nullptr) {
        return 260;
    }
    bufferPos = bufferEnd = 0;
    bufferOffset = offset;
    fileEnd = endSeen = false;
    // The stream goes there for readers that use it directly, the
    // descriptor for the tokenizer's own reads (which the stream knows
    // nothing of).
    if (offset < 0 || fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0 ||
        lseek(fileno(file), static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
        return 265;
    }
    clearerr(file);
    return 0;
}

const char *TokenCutter::findCharacter(const char *text, char c) const {
    if (text == nullptr) {
        return nullptr;
    }
    // Up to the first byte of 0x80 and above every byte is a character of
    // its own in every locale encoding: one look at each byte finds c there.
    const char *p = text;
    for (;; ++p) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if (b == 0) {
            return nullptr;
        }
        if (b >= 0x80) {
            break;
        }
        if (*p == c) {
            return p;
        }
    }
    // From there on characters are measured in the tokenizer's locale.
    ThreadLocaleGuard localeGuard(ctypeLocale);
    while (*p != '\0') {
        if (charLength(p) == 2) {
            p += 2;
            continue;
        }
        if (*p == c) {
            return p;
        }
        ++p;
    }
    return nullptr;
}

void TokenCutter::fileClose() {
    if (file != nullptr) {
        fclose(file);
        file = nullptr;
    }
    bufferPos = bufferEnd = 0;
    fileEnd = endSeen = false;
    peeked = 0;
}

void TokenCutter::delimiterSet(const char *set) {
    memset(delimiters, 0, sizeof delimiters);
    memset(isDelimiter, 0, sizeof isDelimiter);
    memset(squeezable, 0, sizeof squeezable);
    if (set != nullptr) {
        strncpy(delimiters, set, sizeof delimiters - 1);
    }
    for (const char *d = delimiters; *d != '\0'; ++d) {
        const unsigned char b = static_cast<unsigned char>(*d);
        isDelimiter[b] = true;
        // Below 0x40 a byte is never the second byte of a double-byte
        // character (Shift_JIS, EUC-JP, UTF-8), so a run of such delimiters
        // can be seen in the raw bytes; the line feed ends a line instead.
        squeezable[b] = b < 0x40 && b != '\n';
    }
}

int TokenCutter::isEOF() const { return file == nullptr || endSeen ? 1 : 0; }

int TokenCutter::nextToken() { return cut(true); }

int TokenCutter::nextTokendquotation() { return cut(false); }

bool TokenCutter::startsCharacter(const char *p, mbstate_t *state) const {
    memset(state, 0, sizeof *state);
    if (static_cast<unsigned char>(*p) < 0x80) {
        return false;
    }
    return mbrlen(p, 1, state) == static_cast<size_t>(-2);
}

size_t TokenCutter::completesCharacter(const char *p, mbstate_t *state) const {
    // Only the bytes before the terminating NUL and the line feed can
    // belong to the character.
    size_t avail = 0;
    while (avail < MB_LEN_MAX && p[avail] != '\0' && p[avail] != '\n') {
        ++avail;
    }
    if (avail == 0) {
        return 0;
    }
    const size_t n = mbrlen(p, avail, state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
        return 0;
    }
    return n;
}

int TokenCutter::charLength(const char *p) const {
    // A byte below 0x80 at a character boundary is a character of its own in
    // every locale encoding (UTF-8, EUC-JP, Shift_JIS and the single-byte
    // ones): no conversion is needed for the text most files are made of.
    if (static_cast<unsigned char>(*p) < 0x80) {
        return 1;
    }
    // Only the bytes before the terminating NUL belong to the character, so a
    // character is never stepped over into or past the end of the text.
    size_t avail = strnlen(p, MB_LEN_MAX);
    mbstate_t state;
    memset(&state, 0, sizeof state);
    size_t n = mbrlen(p, avail, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) || n == 0) {
        return 1;
    }
    return static_cast<int>(n);
}

bool TokenCutter::fillBuffer() {
    if (!buffer) {
        buffer.reset(new char[kBufferSize]);
    }
    const size_t kept = bufferEnd - bufferPos;
    if (kept != 0 && bufferPos != 0) {
        memmove(buffer.get(), buffer.get() + bufferPos, kept);
    }
    bufferOffset += static_cast<long long>(bufferPos);
    bufferPos = 0;
    bufferEnd = kept;
    while (bufferEnd < kBufferSize) {
        const ssize_t got = ::read(fileno(file), buffer.get() + bufferEnd, kBufferSize - bufferEnd);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            fileEnd = true;
            break;
        }
        bufferEnd += static_cast<size_t>(got);
    }
    return true;
}

int TokenCutter::nextPiece(char *out, size_t *length) {
    peeked = 0;
    *length = 0;
    if (file == nullptr) {
        return 261;
    }
    if (readsBeforeFailure == 0) {
        return 265;
    }
    if (readsBeforeFailure > 0) {
        --readsBeforeFailure;
    }
    ++reads;
    size_t n = 0;
    for (;;) {
        if (bufferPos == bufferEnd) {
            if (!fileEnd && !fillBuffer()) {
                return 265;
            }
            if (bufferPos == bufferEnd) {
                // The end of the file: a piece without a line feed, or none.
                endSeen = true;
                if (n == 0) {
                    return 261;
                }
                break;
            }
        }
        const unsigned char *raw = reinterpret_cast<const unsigned char *>(buffer.get()) + bufferPos;
        const size_t avail = bufferEnd - bufferPos;
        if (lineEnded) {
            startLine();
        }
        size_t i = 0;
        size_t text = 0;
        size_t nul = 0;
        while (i < avail && n < static_cast<size_t>(kLinePiece)) {
            const unsigned char b = raw[i++];
            if (b == '\n') {
                if (out != nullptr) {
                    out[n] = '\n';
                }
                ++n;
                lineEnded = true;
                break;
            }
            if (isDelimiter[b]) {
                if (!rawQuote && squeezable[b]) {
                    if (squeezing) {
                        continue;  // indentation, or a blank after a blank
                    }
                    squeezing = true;
                }
            } else {
                ++text;
                nul += b == 0 ? 1 : 0;
                squeezing = false;
                if (b == '"') {
                    rawQuote = !rawQuote;
                }
            }
            if (out != nullptr) {
                out[n] = static_cast<char>(b);
            }
            ++n;
        }
        bufferPos += i;
        lineText += text;
        lineNul = lineNul || nul != 0;
        lineOther = lineOther || text > nul;
        if (lineEnded || n == static_cast<size_t>(kLinePiece)) {
            break;
        }
    }
    *length = n;
    return 0;
}

void TokenCutter::startLine() {
    lineText = 0;
    lineNul = lineOther = false;
    lineEnded = false;
    squeezing = true;
    rawQuote = false;
}

void TokenCutter::countLineText(const char *piece, size_t length) {
    if (lineEnded) {
        startLine();
    }
    size_t text = 0;
    size_t nul = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(piece[i]);
        text += isDelimiter[b] ? 0 : 1;
        nul += b == 0 ? 1 : 0;
    }
    lineText += text;
    lineNul = lineNul || nul != 0;
    lineOther = lineOther || text > nul;
    // A physical line ends at its line feed, whatever it holds before it.
    lineEnded = length > 0 && piece[length - 1] == '\n';
}

int TokenCutter::skipLine(size_t bound) {
    lineRest[0] = '\0';
    restAscii = true;
    quotedMode = 0;
    peeked = 0;
    token[0] = '\0';
    tokenQuoted = false;
    quoteStart = 0;
    cutDelimiter = '\0';
    for (;;) {
        if (lineText > bound) {
            return 261;
        }
        if (lineEnded) {
            break;
        }
        size_t length = 0;
        const int rc = nextPiece(nullptr, &length);
        if (rc != 0) {
            return rc;
        }
    }
    cutDelimiter = '\n';
    return 0;
}

int TokenCutter::skipLineMarked(char mark, size_t bound, bool *skipped) {
    *skipped = false;
    peeked = 0;
    // At a line's start: the last piece read ended its line and nothing of
    // it is left.
    if (file == nullptr || quotedMode != 0 || lineRest[0] != '\0' || !lineEnded ||
        readsBeforeFailure == 0) {
        return 0;
    }
    // The line's indentation gives no token wherever it ends, so it is
    // stepped over here, however long it is; the first byte after it tells
    // a comment. A failing read is left to the token read, which reports it.
    for (;;) {
        if (bufferPos == bufferEnd && (fileEnd || !fillBuffer() || bufferPos == bufferEnd)) {
            return 0;
        }
        const char *start = buffer.get() + bufferPos;
        const size_t avail = bufferEnd - bufferPos;
        size_t i = 0;
        while (i < avail && squeezable[static_cast<unsigned char>(start[i])]) {
            ++i;
        }
        bufferPos += i;
        if (i < avail) {
            break;
        }
    }
    if (buffer[bufferPos] != mark) {
        return 0;
    }
    *skipped = true;
    // The line's first piece, then the rest up to its line feed.
    size_t length = 0;
    const int rc = nextPiece(nullptr, &length);
    return rc != 0 ? rc : skipLine(bound);
}

int TokenCutter::skipNulLine(size_t bound, bool *blank) {
    *blank = false;
    if (!lineNul) {
        return 0;
    }
    const int rc = skipLine(bound);
    if (rc != 0) {
        return rc;
    }
    if (lineOther) {
        return 261;
    }
    *blank = true;
    return 0;
}

bool TokenCutter::peekLine(const char **text, size_t *length) {
    peeked = 0;
    if (file == nullptr || quotedMode != 0 || lineRest[0] != '\0' || !lineEnded ||
        readsBeforeFailure == 0) {
        return false;
    }
    if (bufferEnd - bufferPos < static_cast<size_t>(kLinePiece) && !fileEnd && !fillBuffer()) {
        return false;
    }
    const size_t avail = bufferEnd - bufferPos;
    const size_t limit = avail < static_cast<size_t>(kLinePiece) ? avail : kLinePiece;
    const char *start = buffer.get() + bufferPos;
    const void *feed = limit > 0 ? memchr(start, '\n', limit) : nullptr;
    if (feed == nullptr) {
        return false;
    }
    *text = start;
    *length = static_cast<size_t>(static_cast<const char *>(feed) - start) + 1;
    peeked = *length;
    return true;
}

void TokenCutter::consumeLine() {
    if (peeked == 0) {
        return;
    }
    // As nextPiece counts and steps over the piece the line is.
    const char *start = buffer.get() + bufferPos;
    const size_t n = peeked;
    peeked = 0;
    if (readsBeforeFailure > 0) {
        --readsBeforeFailure;
    }
    ++reads;
    bufferPos += n;
    countLineText(start, n);
    // The last token: the text between the line's last delimiter and its
    // line feed.
    size_t first = n - 1;
    while (first > 0 && !isDelimiter[static_cast<unsigned char>(start[first - 1])]) {
        --first;
    }
    memcpy(token, start + first, n - 1 - first);
    token[n - 1 - first] = '\0';
    tokenQuoted = false;
    quoteStart = 0;
    cutDelimiter = '\n';
}

int TokenCutter::readPiece() {
    size_t length = 0;
    const int rc = nextPiece(lineRest, &length);
    lineRest[rc == 0 ? length : 0] = '\0';
    // The piece's bytes only move within lineRest until the next read.
    restAscii = plainAscii(lineRest);
    return rc;
}

bool TokenCutter::countReplayedReads(long n) {
    if (readsBeforeFailure < 0) {
        return true;
    }
    if (readsBeforeFailure < n) {
        readsBeforeFailure = 0;
        lineRest[0] = '\0';
        return false;
    }
    readsBeforeFailure -= n;
    return true;
}

int TokenCutter::cut(bool quotes) {
    if (lineRest[0] == '\0') {
        const int rc = readPiece();
        if (rc != 0) {
            return rc;
        }
    }
    token[0] = '\0';
    cutDelimiter = '\0';
    tokenQuoted = false;
    quoteStart = 0;
    if (quotes && quotedMode != 0 && lineRest[0] != '"') {
        return 261;
    }

    std::optional<ThreadLocaleGuard> localeGuard;
    if (!restAscii) {
        localeGuard.emplace(ctypeLocale);
    }
    // rest is the unread part of lineRest: delimiters are stepped over by
    // moving it, and the unread text goes back to the start of lineRest once,
    // when the token is cut (or the line refused).
    char *rest = lineRest;
    auto keepRest = [&] {
        if (rest != lineRest) {
            memmove(lineRest, rest, strlen(rest) + 1);
            rest = lineRest;
        }
    };
    // A quoted string read on into the next piece of its line: the token's
    // text from the earlier pieces is token[0..carried).
    size_t carried = 0;
    auto takeText = [&](size_t len) {
        if (carried + len > static_cast<size_t>(kLinePiece)) {
            return false;  // longer than any line a reader takes
        }
        memcpy(token + carried, rest, len);
        carried += len;
        token[carried] = '\0';
        return true;
    };
    bool inQuote = false;
    bool quoteClosed = false;
    bool delimiterCut = false;
    bool haveToken = false;  // token[0] != '\0', kept here so the loop does not reload it
    // The piece ended inside a quoted string on a byte that starts a longer
    // character: the conversion state after that byte, so the next piece's
    // first bytes are taken as the rest of the character only when they
    // complete it.
    bool splitCharacter = false;
    mbstate_t splitState;
    memset(&splitState, 0, sizeof splitState);
    size_t pos = 0;
    for (;;) {
        while (!haveToken && rest[pos] != '\0') {
            if (!inQuote && !quoteClosed) {
                // Plain characters up to the next byte that needs a look: a
                // delimiter, a quote, the end of the text or a byte of 0x80 and
                // above (which may start a double-byte character).
                for (;;) {
                    const unsigned char b = static_cast<unsigned char>(rest[pos]);
                    if (b == 0 || b >= 0x80 || b == '"' || isDelimiter[b])
                        break;
                    ++pos;
                }
                if (rest[pos] == '\0')
                    break;
            }
            char c = rest[pos];
            if (quoteClosed && c != '\n') {
                // After a quoted string only the end of the line may follow.
                keepRest();
                return 261;
            }
            if (charLength(&rest[pos]) == 2) {
                // Both bytes of a double-byte character: its second byte is never taken
                // for a quote or a delimiter.
                pos += 2;
                continue;
            }
            if (quotes && c == '"') {
                if (!inQuote) {
                    memmove(&rest[pos], &rest[pos + 1], strlen(&rest[pos + 1]) + 1);
                    inQuote = true;
                    tokenQuoted = true;
                    quoteStart = carried + pos;
                } else {
                    rest[pos] = '\0';  // the closing quote ends the token text
                    pos++;
                    inQuote = false;
                    quoteClosed = true;
                }
                continue;
            }
            if (inQuote) {
                // An apostrophe, a backslash or the end of the line before the
                // closing quote makes the line invalid.
                if (c == '\'' || c == '\\' || c == '\n') {
                    keepRest();
                    return 261;
                }
                splitCharacter = rest[pos + 1] == '\0' && startsCharacter(&rest[pos], &splitState);
                pos++;
                continue;
            }
            if (isDelimiter[static_cast<unsigned char>(c)]) {
                // The token is the text before the delimiter (up to the end of a quoted
                // string); the rest of the line follows the delimiter.
                if (!takeText(strnlen(rest, pos))) {
                    keepRest();
                    return 261;
                }
                haveToken = carried != 0;
                cutDelimiter = c;
                delimiterCut = true;
                rest += pos + 1;
                pos = 0;
                continue;
            }
            pos++;
        }
        // The piece ran out inside a quoted string, or right after its closing
        // quote, and the line goes on: the string is read by its quotes into
        // the next piece, so a line feed inside it is seen and its closing
        // quote is the one that ends it. (A line holding a NUL byte is the
        // reader's to refuse: the NUL, not the piece, ended the text here.)
        if (haveToken || !(inQuote || quoteClosed) || lineEnded || lineNul) {
            break;
        }
        if (!takeText(strnlen(rest, pos))) {
            keepRest();
            return 261;
        }
        const int rc = readPiece();
        if (rc != 0) {
            return rc;
        }
        if (!restAscii && !localeGuard) {
            localeGuard.emplace(ctypeLocale);
        }
        rest = lineRest;
        // The rest of a character the piece's end cut in two is part of the
        // string, whatever bytes it is, when the bytes do make a character
        // with the one before the cut; otherwise each byte is read as
        // itself, as it would be within a piece (a lead byte before a quote
        // leaves the quote to close the string).
        pos = splitCharacter ? completesCharacter(rest, &splitState) : 0;
        splitCharacter = false;
    }
    if (!haveToken && (rest[0] != '\0' || !delimiterCut)) {
        // No delimiter ended the token: it is the whole rest of the line.
        if (!takeText(strlen(rest))) {
            keepRest();
            return 261;
        }
        cutDelimiter = '\0';
        rest = lineRest;
        lineRest[0] = '\0';
    }
    keepRest();
    if (quotes) {
        quotedMode = 0;
    }
    return 0;
}
