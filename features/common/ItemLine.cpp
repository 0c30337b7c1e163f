// The line grammar of the item-file importers.
#include "features/common/ItemLine.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "brelmox/results.h"
#include "core/foundation/TokenCutter.h"

namespace {

// Longest joined line.
constexpr size_t kLineMax = kItemTextSize - 1;

// Copies the n characters at from into to (kItemTextSize bytes), terminated;
// returns the length copied.
size_t copyPart(char *to, const char *from, size_t n) {
    if (n > kLineMax) {
        n = kLineMax;
    }
    memcpy(to, from, n);
    to[n] = '\0';
    return n;
}

// The first '=' of the len bytes at line (a buffer of kItemTextSize bytes),
// or nullptr. Sixteen bytes are compared at once where they lie inside the
// buffer; bytes past len do not count.
const char *findEquals(const char *line, size_t len) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i equals = _mm_set1_epi8('=');
    for (; i < len && i + 16 <= static_cast<size_t>(kItemTextSize); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + i));
        unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, equals)));
        if (len - i < 16) {
            hits &= (1u << (len - i)) - 1;
        }
        if (hits != 0) {
            return line + i + static_cast<size_t>(__builtin_ctz(hits));
        }
    }
#endif
    for (; i < len; ++i) {
        if (line[i] == '=') {
            return line + i;
        }
    }
    return nullptr;
}

// Splits the joined line, read into name itself, at its first '=': see
// ItemLine.h. The value is copied out, then the name is cut where it ends.
// The lengths of the name and the value go to lengths[0] and lengths[1].
// plain: the line was joined at once from bytes below 0x80, where every byte
// is a character of its own.
void splitAtEquals(const TokenCutter &cutter, char *name, size_t len, bool plain, char *value,
                   size_t *lengths) {
    // A line that reached the limit has no closing blank.
    const size_t closing = len < kLineMax && len > 0 ? 1 : 0;
    const char *eq = nullptr;
    if (plain) {
        eq = findEquals(name, len);
    } else {
        eq = cutter.findCharacter(name, '=');
    }
    if (eq == nullptr) {
        lengths[0] = len - closing;
        name[lengths[0]] = '\0';
        value[0] = '\0';
        lengths[1] = 0;
        return;
    }
    const size_t before = static_cast<size_t>(eq - name);
    // The value: after the '=' and the blank that follows it, up to the
    // closing blank.
    size_t start = before + 2;
    size_t end = len - closing;
    lengths[1] =
        copyPart(value, name + (start < len ? start : len), end > start ? end - start : 0);
    lengths[0] = before > 0 ? before - 1 : 0;
    name[lengths[0]] = '\0';
}

}  // namespace

namespace {

// Joins the tokens of the next physical line into line (see ItemLine.h),
// *len its length with the closing blank; comment lines are dropped. 0, or
// the tokenizer's code, 261 for a line over 256 characters. *plain tells a
// line joined at once as a whole (bytes below 0x80 only).
int readJoined(TokenCutter &cutter, int quoteMode, char *line, size_t *len, bool *plain) {
    for (;;) {
        line[0] = '\0';  // kept terminated at *len as tokens are added
        *len = 0;
        *plain = true;
        for (;;) {
            if (quoteMode == 0) {
                // A plain rest of the line is joined in one step, exactly as
                // the token reads below would join it.
                const int rc = cutter.joinPlainLine(line, len, kLineMax);
                if (rc == 0) {
                    break;
                }
                *plain = false;
                if (rc != TokenCutter::kNotPlain) {
                    line[0] = '\0';
                    *len = 0;
                    return rc;
                }
            }
            *plain = false;
            int rc = cutter.nextToken();
            if (rc != 0) {
                line[0] = '\0';
                *len = 0;
                return rc;
            }
            const char *token = cutter.getToken();
            if (line[0] != '#') {
                const size_t n = strlen(token);
                if (*len + n > kLineMax) {
                    line[0] = '\0';
                    *len = 0;
                    return QV_ERR_FILE_CONTENT;
                }
                memcpy(line + *len, token, n);
                *len += n;
                if (*len < kLineMax) {
                    line[(*len)++] = ' ';
                }
                line[*len] = '\0';
            }
            if (quoteMode == 1 && strcmp(token, "=") == 0) {
                cutter.doubleQuotationStringStart();
            }
            if (cutter.getCutDelimiter() == '\n') {
                break;
            }
        }
        if (line[0] != '#') {
            return 0;
        }
    }
}

}  // namespace

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value) {
    size_t lengths[2];
    return readItemLine(cutter, quoteMode, name, value, lengths);
}

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths) {
    for (;;) {
        // The line is joined into name (as long as a line) and split there.
        size_t len = 0;
        value[0] = '\0';
        lengths[0] = lengths[1] = 0;
        bool plain = false;
        const int rc = readJoined(cutter, quoteMode, name, &len, &plain);
        if (rc != 0) {
            name[0] = '\0';
            return rc;
        }
        splitAtEquals(cutter, name, len, plain, value, lengths);
        if (name[0] != '\0') {
            return 0;
        }
    }
}

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths,
                 int *pair, bool *isPair) {
    size_t len = 0;
    *isPair = quoteMode == 0 && cutter.joinNumberPairLine(name, &len, pair);
    if (!*isPair) {
        return readItemLine(cutter, quoteMode, name, value, lengths);
    }
    // No '=' and far below the limit: all name, less the closing blank.
    lengths[0] = len - 1;
    name[lengths[0]] = '\0';
    value[0] = '\0';
    lengths[1] = 0;
    return 0;
}

int readListLine(TokenCutter &cutter, char *line) {
    for (;;) {
        size_t len = 0;
        bool plain = false;
        const int rc = readJoined(cutter, 0, line, &len, &plain);
        if (rc != 0) {
            return rc;
        }
        // A line that reached the limit has no closing blank.
        if (len > 0 && len < kLineMax) {
            line[--len] = '\0';
        }
        if (len > 0) {
            return 0;
        }
    }
}

void splitHeadLine(const TokenCutter &cutter, char *name, char *value) {
    const char *colon = cutter.findCharacter(name, ':');
    if (colon == nullptr) {
        value[0] = '\0';
        return;
    }
    const size_t before = static_cast<size_t>(colon - name);
    const size_t len = strlen(name);
    const size_t start = before + 2 < len ? before + 2 : len;
    copyPart(value, name + start, len - start);
    name[before > 0 ? before - 1 : 0] = '\0';
}
