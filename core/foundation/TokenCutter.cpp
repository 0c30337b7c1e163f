// Tokenizer of import files.
#include "core/foundation/TokenCutter.h"

#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "core/foundation/RegularFile.h"

namespace {

// Length of a line piece read at once; a longer line is read in pieces of this size.
const int kLinePiece = 255;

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

// Size of the read buffer: many lines are read at once. A short piece is
// read in blocks of 16 bytes that may reach up to 80 bytes past its start:
// the buffer has room for that after its end.
const size_t kBufferSize = 64 * 1024;
const size_t kBufferRoom = 256;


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
    return file != nullptr ? 0 : 260;
}

int TokenCutter::rewind() {
    memset(lineRest, 0, sizeof lineRest);
    memset(token, 0, sizeof token);
    cutDelimiter = '\0';
    quotedMode = 0;
    reads = 0;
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
    for (int b = 0; b < 256; ++b) {
        byteKind[b] = isDelimiter[b] ? kDelimiter : kOrdinary;
        if (b == 0 || b == '"' || b >= 0x80) {
            byteKind[b] = kNeedsLook;
        }
    }
    pairLinesJoin = isDelimiter[static_cast<unsigned char>(' ')] &&
                    isDelimiter[static_cast<unsigned char>('\n')];
    for (int b = '0'; b <= '9'; ++b) {
        if (isDelimiter[b]) {
            pairLinesJoin = false;
        }
    }
    const size_t count = strlen(delimiters);
    blockDelimiterCount = count <= sizeof blockDelimiters ? static_cast<int>(count) : 0;
    memset(blockDelimiters, 0, sizeof blockDelimiters);
    memcpy(blockDelimiters, delimiters, static_cast<size_t>(blockDelimiterCount));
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
        buffer.reset(new char[kBufferSize + kBufferRoom]());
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
    return 0;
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

#if defined(__SSE2__)
namespace {

// The number written by the n digits (1 to 8) that end at last: the eight
// bytes up to last are taken at once, the bytes before the digits zeroed.
int digitsValue(const char *last, unsigned n) {
    uint64_t v;
    memcpy(&v, last - 7, sizeof v);
    // The digits' values, the first digit in the lowest byte taken.
    v &= (~uint64_t{0} << (8 * (8 - n))) & 0x0F0F0F0F0F0F0F0Fu;
    // Pairs of digits, then fours, then the eight.
    v = (v * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
    return static_cast<int>(v);
}

}  // namespace
#endif

bool TokenCutter::joinNumberPairLine(char *line, size_t *len, int *pair) {
#if defined(__SSE2__)
    // Only where the next read would be a whole line taken from the read
    // buffer as it stands, of at most 32 bytes; the other cases go the
    // usual way.
    if (file == nullptr || !pairLinesJoin || quotedMode != 0 || lineRest[0] != '\0' ||
        readsBeforeFailure == 0 || !buffer ||
        (bufferEnd - bufferPos < static_cast<size_t>(kLinePiece) && !fileEnd)) {
        return false;
    }
    const char *start = buffer.get() + bufferPos;
    const size_t avail = bufferEnd - bufferPos;
    // Bit i stands for byte i: a blank, a digit, a line feed (the read
    // buffer has room for the 32 bytes past its end).
    uint32_t blank = 0;
    uint32_t digit = 0;
    uint32_t feed = 0;
    for (unsigned at = 0; at < 32; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(start + at));
        const __m128i d = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        blank |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))))
                 << at;
        digit |= static_cast<uint32_t>(_mm_movemask_epi8(d)) << at;
        feed |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))))
                << at;
    }
    if (avail < 32) {
        feed &= (uint32_t{1} << avail) - 1;  // only the bytes read count
    }
    if (feed == 0) {
        return false;
    }
    // The line: blanks and digits up to its line feed, two runs of digits,
    // the second ending at the line feed.
    const unsigned end = static_cast<unsigned>(__builtin_ctz(feed));
    const uint32_t before = (uint32_t{1} << end) - 1;
    digit &= before;
    const uint32_t starts = digit & ~(digit << 1);
    const uint32_t later = starts & (starts - 1);  // the starts after the first
    if (end == 0 || ((blank | digit) & before) != before || later == 0 ||
        (later & (later - 1)) != 0 || ((digit >> (end - 1)) & 1) == 0) {
        return false;
    }
    const uint32_t ends = digit & ~(digit >> 1);
    const unsigned s1 = static_cast<unsigned>(__builtin_ctz(starts));
    const unsigned e1 = static_cast<unsigned>(__builtin_ctz(ends));
    const unsigned s2 = static_cast<unsigned>(__builtin_ctz(later));
    const unsigned n1 = e1 + 1 - s1;
    const unsigned n2 = end - s2;
    // Up to eight digits each, no leading 0, and eight bytes to take
    // before each run's end inside the read buffer.
    if (n1 > 8 || n2 > 8 || (start[s1] == '0' && n1 > 1) || (start[s2] == '0' && n2 > 1) ||
        static_cast<size_t>(start - buffer.get()) + e1 < 7) {
        return false;
    }
    pair[0] = digitsValue(start + e1, n1);
    pair[1] = digitsValue(start + end - 1, n2);
    // As nextPiece counts and steps over the piece, and the join writes it.
    if (readsBeforeFailure > 0) {
        --readsBeforeFailure;
    }
    ++reads;
    bufferPos += end + 1;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(line),
                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(start + s1)));
    line[n1] = ' ';
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(start + s2));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(line + n1 + 1), second);
    const size_t n = n1 + 1 + n2;
    line[n] = ' ';
    line[n + 1] = '\0';
    *len = n + 1;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(token), second);
    token[n2] = '\0';
    cutDelimiter = '\n';
    return true;
#else
    (void)line;
    (void)len;
    (void)pair;
    return false;
#endif
}

int TokenCutter::joinPlainLine(char *line, size_t *len, size_t max) {
    if (quotedMode != 0 || !isDelimiter[static_cast<unsigned char>('\n')]) {
        return kNotPlain;
    }
    while (lineRest[0] == '\0') {
        const char *piece = nullptr;
        size_t length = 0;
        const int rc = nextPiece(&piece, &length);
        if (rc != 0) {
            lineRest[0] = '\0';
            return rc;
        }
        if (piece[0] != '\0') {
            // Most lines are joined straight from the read buffer.
            if (joinPiece(piece, length, line, len, max)) {
                return 0;
            }
            storePiece(piece, length);
            return kNotPlain;
        }
        storePiece(piece, length);
        // A piece that starts with a NUL is one empty token cut at no
        // delimiter, as nextToken gives it; the line goes on.
        token[0] = '\0';
        cutDelimiter = '\0';
        if (*len < max) {
            line[(*len)++] = ' ';
        }
        line[*len] = '\0';
    }
    if (!restAscii || !joinPiece(lineRest, strlen(lineRest), line, len, max)) {
        return kNotPlain;
    }
    lineRest[0] = '\0';
    return 0;
}

bool TokenCutter::joinPiece(const char *text, size_t length, char *line, size_t *len,
                            size_t max) {
    const int joined = joinPieceBlocks(text, length, line, len, max);
    if (joined >= 0) {
        return joined == 1;
    }
    return joinPieceBytes(text, length, line, len, max);
}

int TokenCutter::joinPieceBlocks(const char *text, size_t length, char *line, size_t *len,
                                 size_t max) {
#if defined(__SSE2__)
    // Pieces of at most 64 bytes (most lines of the files), onto a line with
    // room for 16 bytes more: tokens are copied 16 bytes at a time.
    if (blockDelimiterCount == 0 || length > 64 || *len + 64 + 16 > max + 1) {
        return -1;
    }
    // Bit i of each mask stands for byte i of the piece: a delimiter, a byte
    // that makes the piece not plain (NUL, double quote, 0x80 and above, which
    // wins over being a delimiter), a line feed.
    uint64_t delimiter = 0;
    uint64_t needsLook = 0;
    uint64_t feed = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (size_t at = 0; at < length; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        __m128i d = _mm_cmpeq_epi8(v, _mm_set1_epi8(blockDelimiters[0]));
        for (int k = 1; k < blockDelimiterCount; ++k) {
            d = _mm_or_si128(d, _mm_cmpeq_epi8(v, _mm_set1_epi8(blockDelimiters[k])));
        }
        const __m128i look = _mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, quote));
        delimiter |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << at;
        needsLook |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(look) |
                                                                 _mm_movemask_epi8(v)))
                     << at;
        feed |= static_cast<uint64_t>(
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lineFeed))))
                << at;
    }
    // Only the piece's own bytes count.
    const uint64_t own = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    feed &= own;
    // The piece ends at its first line feed; without one, or with a byte
    // that needs a look before it, it is not plain.
    if (feed == 0) {
        line[*len] = '\0';
        return 0;
    }
    const unsigned end = static_cast<unsigned>(__builtin_ctzll(feed));
    const uint64_t before = (uint64_t{1} << end) - 1;  // end is below 64
    if ((needsLook & before) != 0) {
        line[*len] = '\0';
        return 0;
    }
    // Each run of other bytes is a token, followed by one blank; the line
    // feed adds one blank more, after the last token or after delimiters.
    auto copy = [](char *to, const char *from, unsigned n) {
        for (unsigned c = 0; c < n; c += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to + c),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + c)));
        }
    };
    uint64_t ordinary = ~delimiter & before;
    const uint64_t stops = delimiter | ~before;  // the line feed and what follows stop a run
    size_t n = *len;
    unsigned last = end;  // the start of the token cut at the line feed
    while (ordinary != 0) {
        const unsigned start = static_cast<unsigned>(__builtin_ctzll(ordinary));
        const unsigned stop =
            static_cast<unsigned>(__builtin_ctzll(stops & (~uint64_t{0} << start)));
        copy(line + n, text + start, stop - start);
        n += stop - start;
        if (stop == end) {
            last = start;
            break;
        }
        line[n++] = ' ';
        ordinary &= ~uint64_t{0} << stop;
    }
    line[n++] = ' ';
    line[n] = '\0';
    *len = n;
    copy(token, text + last, end - last);
    token[end - last] = '\0';
    cutDelimiter = '\n';
    return 1;
#else
    (void)text;
    (void)length;
    (void)line;
    (void)len;
    (void)max;
    return -1;
#endif
}

bool TokenCutter::joinPieceBytes(const char *text, size_t length, char *line, size_t *len,
                                 size_t max) {
    // Each token is a run of other bytes ended by a delimiter; runs of
    // delimiters give no token, except that the line feed always ends one
    // (empty when a delimiter or nothing stands before it). A piece ends at
    // its line feed; one without (a long line, the end of the file) is not
    // plain. The bytes of a token are copied as they are looked at; a token
    // that would not fit (*len + its length > max) leaves the line as it was.
    size_t n = *len;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        const unsigned char b = i < length ? static_cast<unsigned char>(text[i]) : 0;
        const unsigned char kind = byteKind[b];
        if (kind == kOrdinary) {
            if (n == max) {
                line[*len] = '\0';
                return false;
            }
            line[n++] = static_cast<char>(b);
            continue;
        }
        if (kind == kNeedsLook) {
            line[*len] = '\0';
            return false;
        }
        const size_t t = i - start;
        if ((t != 0 || b == '\n') && n < max) {
            line[n++] = ' ';
        }
        if (b == '\n') {
            memcpy(token, text + start, t);
            token[t] = '\0';
            break;
        }
        start = i + 1;
    }
    line[n] = '\0';
    *len = n;
    cutDelimiter = '\n';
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
            if (c == '\'' || c == '\\') {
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
