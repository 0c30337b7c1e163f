// The line grammar of the item-file importers.
#include "features/common/ItemLine.h"

#include <cstring>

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

// Where a joined line splits: its first '=' that is a character of its own,
// and where the value after it starts.
struct Split {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t eq = kNone;  // the '=', or kNone for a line without one
    size_t value = 0;   // the value's first character
};

// The split of a line after the '=' at eq, where next tells that the
// character after it (at eq + 1) is a blank that separates it from the value
// (the blank the join puts after a token, or an unquoted blank of the same
// token): the value starts after that blank, else right after the '='.
Split splitAt(size_t eq, bool next) {
    Split split;
    split.eq = eq;
    split.value = eq + (next ? 2 : 1);
    return split;
}

// Splits the joined line, read into name itself, at split (see ItemLine.h).
// The value is copied out, then the name is cut where it ends. The lengths of
// the name and the value go to lengths[0] and lengths[1].
void splitAtEquals(char *name, size_t len, const Split &split, char *value, size_t *lengths) {
    // A line that reached the limit has no closing blank.
    const size_t closing = len < kLineMax && len > 0 ? 1 : 0;
    if (split.eq == Split::kNone) {
        lengths[0] = len - closing;
        name[lengths[0]] = '\0';
        value[0] = '\0';
        lengths[1] = 0;
        return;
    }
    const size_t before = split.eq;
    // The value: from its first character up to the closing blank.
    const size_t start = split.value < len ? split.value : len;
    const size_t end = len - closing;
    lengths[1] = copyPart(value, name + start, end > start ? end - start : 0);
    lengths[0] = before > 0 ? before - 1 : 0;
    name[lengths[0]] = '\0';
}

}  // namespace

namespace {

// Appends the tokens of the plain bytes text[0..length) to line at *len (room
// for max + 1 bytes), as the token reads join them: each token is a run of
// other bytes ended by a delimiter; runs of delimiters give no token, except
// that the line feed always ends one (empty when a delimiter or nothing
// stands before it); each token is followed by one blank while *len is below
// max. A NUL, a double quote or a byte of 0x80 and above makes the text one
// for the token reads, and so does a token that would not fit: false, with
// line as it was.
bool appendPlainTokens(const TokenCutter &cutter, const char *text, size_t length, char *line,
                       size_t *len, size_t max) {
    size_t n = *len;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == 0 || b == '"' || b >= 0x80) {
            line[*len] = '\0';
            return false;
        }
        if (!cutter.isDelimiterChar(static_cast<char>(b))) {
            if (n == max) {
                line[*len] = '\0';
                return false;
            }
            line[n++] = static_cast<char>(b);
            continue;
        }
        if ((i != start || b == '\n') && n < max) {
            line[n++] = ' ';
        }
        start = i + 1;
    }
    line[n] = '\0';
    *len = n;
    return true;
}

}  // namespace

bool joinPlainLine(TokenCutter &cutter, char *line, size_t *len, size_t max) {
    const char *text = nullptr;
    size_t length = 0;
    if (!cutter.isDelimiterChar('\n') || !cutter.peekLine(&text, &length) ||
        !appendPlainTokens(cutter, text, length, line, len, max)) {
        return false;
    }
    cutter.consumeLine();
    return true;
}

bool valueAsRead(const TokenCutter &cutter, const char *text, size_t n, char *value) {
    // The value's line as the reader joins it after "Name = ": the text's
    // tokens and the one the line feed ends, less the closing blank.
    size_t len = 0;
    value[0] = '\0';
    if (!cutter.isDelimiterChar('\n') ||
        !appendPlainTokens(cutter, text, n, value, &len, kLineMax) ||
        !appendPlainTokens(cutter, "\n", 1, value, &len, kLineMax)) {
        return false;
    }
    if (len > 0 && len < kLineMax) {
        value[--len] = '\0';
    }
    return true;
}

namespace {

// A run of digits of a mapping row at text[*at..]: a lone 0 or up to eight
// digits without a leading 0. Its value into *value and its length into *n:
// true.
bool digitRun(const char *text, size_t length, size_t *at, int *value, size_t *n) {
    size_t i = *at;
    int v = 0;
    while (i < length && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        if (i - *at == 8) {
            return false;
        }
        ++i;
    }
    *n = i - *at;
    if (*n == 0 || (*n > 1 && text[*at] == '0')) {
        return false;
    }
    *value = v;
    *at = i;
    return true;
}

}  // namespace

bool joinNumberPairLine(TokenCutter &cutter, char *line, size_t *len, int *pair) {
    const char *text = nullptr;
    size_t length = 0;
    if (!cutter.isDelimiterChar(' ') || !cutter.isDelimiterChar('\n') ||
        !cutter.peekLine(&text, &length)) {
        return false;
    }
    for (char d = '0'; d <= '9'; ++d) {
        if (cutter.isDelimiterChar(d)) {
            return false;
        }
    }
    // Blanks, digits, blanks, digits and the line feed (the last byte).
    size_t at = 0;
    while (text[at] == ' ') {
        ++at;
    }
    const size_t first = at;
    size_t n1 = 0;
    if (!digitRun(text, length, &at, &pair[0], &n1) || text[at] != ' ') {
        return false;
    }
    while (text[at] == ' ') {
        ++at;
    }
    const size_t second = at;
    size_t n2 = 0;
    if (!digitRun(text, length, &at, &pair[1], &n2) || at != length - 1) {
        return false;
    }
    memcpy(line, text + first, n1);
    line[n1] = ' ';
    memcpy(line + n1 + 1, text + second, n2);
    *len = n1 + 1 + n2 + 1;
    line[*len - 1] = ' ';
    line[*len] = '\0';
    cutter.consumeLine();
    return true;
}

namespace {

// Joins the tokens of the next physical line into line (see ItemLine.h),
// *len its length with the closing blank; comment lines and lines of NUL
// bytes alone are dropped. 0, or the tokenizer's code; 261 for a line over
// 256 characters, a comment over its own bound, a line holding a NUL byte
// among its text, a quoted string missing or left open at the line feed,
// and in quote mode an "=" outside the quotes of any token but the bare "="
// and a line with text but no bare "=". *split tells where the line splits
// into name and value.
int readJoined(TokenCutter &cutter, int quoteMode, char *line, size_t *len, Split *split) {
    auto refuse = [&](int rc) {
        line[0] = '\0';
        *len = 0;
        *split = Split();
        return rc;
    };
    for (;;) {
        line[0] = '\0';  // kept terminated at *len as tokens are added
        *len = 0;
        *split = Split();
        // A comment is one physical line whatever it holds: it is stepped
        // over before any of it is cut into tokens.
        bool skipped = false;
        int rc = cutter.skipLineMarked('#', TokenCutter::kCommentLineMax, &skipped);
        if (rc != 0) {
            return refuse(rc);
        }
        if (skipped) {
            continue;
        }
        // A plain line is joined in one step, exactly as the token reads
        // below would join it, and bounded as they bound it. Its bytes are
        // all below 0x80, each a character of its own, and a blank after its
        // first '=' is never part of a quoted string.
        if (quoteMode == 0 && joinPlainLine(cutter, line, len, kLineMax)) {
            if (cutter.lineTextBytes() > kLineMax) {
                return refuse(QV_ERR_FILE_CONTENT);
            }
            const char *eq = static_cast<const char *>(memchr(line, '=', *len));
            if (eq != nullptr) {
                *split = splitAt(static_cast<size_t>(eq - line), eq[1] == ' ');
            }
            return 0;
        }
        bool bareEquals = false;  // quote mode: the line's bare "=" was read
        bool text = false;        // a token of the line had a character
        for (;;) {
            rc = cutter.nextToken();
            if (rc != 0) {
                return refuse(rc);
            }
            const char *token = cutter.getToken();
            // A first token that still begins with '#' (a quoted one: the look
            // at the line's start sees its quote) makes a comment too.
            if (*len == 0 && token[0] == '#') {
                rc = cutter.skipLine(TokenCutter::kCommentLineMax);
                if (rc != 0) {
                    return refuse(rc);
                }
                skipped = true;
                break;
            }
            // A NUL byte hides the rest of its piece, line feed and all: the
            // line is stepped over to its line feed, never joined with the
            // next one.
            rc = cutter.skipNulLine(kLineMax, &skipped);
            if (rc != 0) {
                return refuse(rc);
            }
            if (skipped) {
                break;
            }
            // A line refused as soon as it passes its bound: nothing more of
            // it is read.
            if (cutter.lineTextBytes() > kLineMax) {
                return refuse(QV_ERR_FILE_CONTENT);
            }
            const size_t n = strlen(token);
            if (*len + n > kLineMax) {
                return refuse(QV_ERR_FILE_CONTENT);
            }
            const size_t at = *len;
            memcpy(line + at, token, n);
            *len += n;
            if (*len < kLineMax) {
                line[(*len)++] = ' ';
            }
            line[*len] = '\0';
            text = text || n > 0;
            const bool lineEnd = cutter.getCutDelimiter() == '\n';
            // The token's quoted string, quotes dropped, is the end of its
            // text, from quoted on.
            const bool isQuoted = cutter.isTokenQuoted();
            const size_t quoted = isQuoted ? cutter.tokenQuoteStart() : n;
            // The token's first '=' matters until the line's split is found,
            // and in quote mode on every token.
            const char *eq = quoteMode == 1 || split->eq == Split::kNone
                                 ? cutter.findCharacter(token, '=')
                                 : nullptr;
            const size_t k = eq != nullptr ? static_cast<size_t>(eq - token) : n;
            if (quoteMode == 1) {
                if (!isQuoted && n == 1 && k == 0) {
                    // The quoted value stands on the same line.
                    if (lineEnd) {
                        return refuse(QV_ERR_FILE_CONTENT);
                    }
                    bareEquals = true;
                    cutter.doubleQuotationStringStart();
                } else if (k < quoted) {
                    // The value is the quoted string after a bare "=": an
                    // "=" outside the quotes of another token ("==",
                    // "Title=x", '="x"') would split the line before it.
                    return refuse(QV_ERR_FILE_CONTENT);
                }
            }
            if (split->eq == Split::kNone && eq != nullptr) {
                // A blank separates the '=' from the value when the join put
                // one after the token the '=' ends, or when an unquoted blank
                // of the same token follows it; a quoted blank is the value's.
                const bool next = k + 1 == n ? at + n < *len
                                             : token[k + 1] == ' ' && k + 1 < quoted;
                *split = splitAt(at + k, next);
            }
            if (lineEnd) {
                // In quote mode a line with text is an item whose quoted
                // value follows its bare "=".
                if (quoteMode == 1 && text && !bareEquals) {
                    return refuse(QV_ERR_FILE_CONTENT);
                }
                return 0;
            }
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
        Split split;
        const int rc = readJoined(cutter, quoteMode, name, &len, &split);
        if (rc != 0) {
            name[0] = '\0';
            return rc;
        }
        splitAtEquals(name, len, split, value, lengths);
        if (name[0] != '\0') {
            return 0;
        }
    }
}

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths,
                 int *pair, bool *isPair) {
    size_t len = 0;
    *isPair = quoteMode == 0 && joinNumberPairLine(cutter, name, &len, pair);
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
        Split split;
        const int rc = readJoined(cutter, 0, line, &len, &split);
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
    // The value starts after the blank that separates it from the ':', or
    // right after the ':' when none does.
    const size_t skip = colon[1] == ' ' ? 2 : 1;
    const size_t start = before + skip < len ? before + skip : len;
    copyPart(value, name + start, len - start);
    name[before > 0 ? before - 1 : 0] = '\0';
}
