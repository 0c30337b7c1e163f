// Tokenizer of import files.
#include "core/foundation/TokenCutter.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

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
    memset(delimiters, 0, sizeof delimiters);
    memset(isDelimiter, 0, sizeof isDelimiter);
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
    fileEnd = endSeen = false;
    readsBeforeFailure = -1;
    reads = 0;
    lineText = 0;
    lineNul = lineOther = false;
    lineEnded = true;
    return file != nullptr ? 0 : 260;
}

int TokenCutter::rewind() {
    memset(lineRest, 0, sizeof lineRest);
    memset(token, 0, sizeof token);
    cutDelimiter = '\0';
    quotedMode = 0;
    reads = 0;
    lineText = 0;
    lineNul = lineOther = false;
    lineEnded = true;
    peeked = 0;
    if (file == nullptr) {
        return 260;
    }
    bufferPos = bufferEnd = 0;
    fileEnd = endSeen = false;
    // The stream goes back for readers that use it directly, the
    // descriptor for the tokenizer's own reads (which the stream knows
    // nothing of).
    if (fseek(file, 0L, SEEK_SET) != 0 || lseek(fileno(file), 0, SEEK_SET) != 0) {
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
    if (set != nullptr) {
        strncpy(delimiters, set, sizeof delimiters - 1);
    }
    for (const char *d = delimiters; *d != '\0'; ++d) {
        isDelimiter[static_cast<unsigned char>(*d)] = true;
    }
}

int TokenCutter::isEOF() const { return file == nullptr || endSeen ? 1 : 0; }

int TokenCutter::nextToken() { return cut(true); }

int TokenCutter::nextTokendquotation() { return cut(false); }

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

int TokenCutter::nextPiece(const char **piece, size_t *length) {
    peeked = 0;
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
    // A piece is at most kLinePiece bytes: have that many at hand, or the
    // rest of the file.
    if (bufferEnd - bufferPos < static_cast<size_t>(kLinePiece) && !fileEnd && !fillBuffer()) {
        return 265;
    }
    const size_t avail = bufferEnd - bufferPos;
    if (avail == 0) {
        endSeen = true;
        return 261;
    }
    const char *start = buffer.get() + bufferPos;
    const size_t limit = avail < static_cast<size_t>(kLinePiece) ? avail : kLinePiece;
    const void *feed = memchr(start, '\n', limit);
    size_t n = limit;
    if (feed != nullptr) {
        n = static_cast<size_t>(static_cast<const char *>(feed) - start) + 1;
    } else if (limit < static_cast<size_t>(kLinePiece)) {
        endSeen = true;  // cut short by the end of the file
    }
    bufferPos += n;
    *piece = start;
    *length = n;
    countLineText(start, n);
    return 0;
}

void TokenCutter::countLineText(const char *piece, size_t length) {
    if (lineEnded) {
        lineText = 0;
        lineNul = lineOther = false;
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
    cutDelimiter = '\0';
    for (;;) {
        if (lineText > bound) {
            return 261;
        }
        if (lineEnded) {
            break;
        }
        const char *piece = nullptr;
        size_t length = 0;
        const int rc = nextPiece(&piece, &length);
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
    // A failing read is left to the token read, which reports it.
    if (bufferEnd - bufferPos < static_cast<size_t>(kLinePiece) && !fileEnd && !fillBuffer()) {
        return 0;
    }
    const size_t avail = bufferEnd - bufferPos;
    const size_t limit = avail < static_cast<size_t>(kLinePiece) ? avail : kLinePiece;
    const char *start = buffer.get() + bufferPos;
    size_t i = 0;
    while (i < limit && start[i] != '\n' && isDelimiter[static_cast<unsigned char>(start[i])]) {
        ++i;
    }
    if (i == limit || start[i] != mark) {
        return 0;
    }
    *skipped = true;
    // The line's first piece, then the rest up to its line feed.
    const char *piece = nullptr;
    size_t length = 0;
    const int rc = nextPiece(&piece, &length);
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
    if (file == nullptr || quotedMode != 0 || lineRest[0] != '\0' || readsBeforeFailure == 0) {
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
    cutDelimiter = '\n';
}

void TokenCutter::storePiece(const char *piece, size_t length) {
    memcpy(lineRest, piece, length);
    lineRest[length] = '\0';
    // The piece's bytes only move within lineRest until the next read.
    restAscii = plainAscii(lineRest);
}

int TokenCutter::readPiece() {
    const char *piece = nullptr;
    size_t length = 0;
    const int rc = nextPiece(&piece, &length);
    if (rc != 0) {
        lineRest[0] = '\0';
        return rc;
    }
    storePiece(piece, length);
    return 0;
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
    if (quotes && quotedMode != 0 && lineRest[0] != '"') {
        return 261;
    }

    ThreadLocaleGuard localeGuard(restAscii ? static_cast<locale_t>(0) : ctypeLocale);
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
    bool inQuote = false;
    bool quoteClosed = false;
    bool delimiterCut = false;
    bool haveToken = false;  // token[0] != '\0', kept here so the loop does not reload it
    size_t pos = 0;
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
            pos++;
            continue;
        }
        if (isDelimiter[static_cast<unsigned char>(c)]) {
            // The token is the text before the delimiter (up to the end of a quoted
            // string); the rest of the line follows the delimiter.
            size_t len = strnlen(rest, pos);
            memcpy(token, rest, len);
            token[len] = '\0';
            haveToken = len != 0;
            cutDelimiter = c;
            delimiterCut = true;
            rest += pos + 1;
            pos = 0;
            continue;
        }
        pos++;
    }
    if (!haveToken && (rest[0] != '\0' || !delimiterCut)) {
        // No delimiter ended the token: it is the whole rest of the line.
        strcpy(token, rest);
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
