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

// Whether c, right after a line's '=' or ':' and outside a quoted string,
// separates the value from it: a blank, or a tab (an ordinary byte for the
// readers, which hand-aligned lists put there).
bool separates(char c) {
    return c == ' ' || c == '\t';
}

// Where a joined line splits: its first '=' that is a character of its own,
// and where the value after it starts; whether the value after its first ':'
// is separated from it (for splitHeadLine); whether the join ended it with
// the closing blank.
struct Split {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t eq = kNone;           // the '=', or kNone for a line without one
    size_t value = 0;            // the value's first character
    bool colonSeen = false;      // the line's first ':' was met
    bool headSeparated = false;  // a separating blank or tab follows that ':'
    bool closed = false;         // the line ends in the closing blank
};

// The split of a line after the '=' at eq, where next tells that the
// character after it (at eq + 1) separates it from the value (see
// separates; the blank the join puts after a token counts): the value starts
// after that character, else right after the '='.
Split splitAt(Split split, size_t eq, bool next) {
    split.eq = eq;
    split.value = eq + (next ? 2 : 1);
    return split;
}

// Splits the joined line, read into name itself, at split (see ItemLine.h).
// The value is copied out, then the name is cut where it ends. The lengths of
// the name and the value go to lengths[0] and lengths[1].
void splitAtEquals(char *name, size_t len, const Split &split, char *value, size_t *lengths) {
    // The closing blank is the join's, never the text's.
    const size_t closing = split.closed && len > 0 ? 1 : 0;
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
// max. *closed tells whether the last line feed's token got its blank (the
// closing blank). A NUL, a double quote or a byte of 0x80 and above makes the
// text one for the token reads, and so does a token that would not fit:
// false, with line as it was.
bool appendPlainTokens(const TokenCutter &cutter, const char *text, size_t length, char *line,
                       size_t *len, size_t max, bool *closed) {
    size_t n = *len;
    size_t start = 0;
    bool blank = false;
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
        const bool added = (i != start || b == '\n') && n < max;
        if (added) {
            line[n++] = ' ';
        }
        if (b == '\n') {
            blank = added;
        }
        start = i + 1;
    }
    line[n] = '\0';
    *len = n;
    *closed = blank;
    return true;
}

}  // namespace

bool joinPlainLine(TokenCutter &cutter, char *line, size_t *len, size_t max, bool *closed) {
    const char *text = nullptr;
    size_t length = 0;
    bool blank = false;
    if (!cutter.isDelimiterChar('\n') || !cutter.peekLine(&text, &length) ||
        !appendPlainTokens(cutter, text, length, line, len, max, &blank)) {
        return false;
    }
    cutter.consumeLine();
    if (closed != nullptr) {
        *closed = blank;
    }
    return true;
}

bool valueAsRead(const TokenCutter &cutter, const char *text, size_t n, char *value) {
    // The value's line as the reader joins it after "Name = ": the text's
    // tokens and the one the line feed ends, less the closing blank.
    size_t len = 0;
    bool closed = false;
    value[0] = '\0';
    if (!cutter.isDelimiterChar('\n') ||
        !appendPlainTokens(cutter, text, n, value, &len, kLineMax, &closed) ||
        !appendPlainTokens(cutter, "\n", 1, value, &len, kLineMax, &closed)) {
        value[0] = '\0';
        return false;
    }
    if (closed) {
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
// (a tab next to it standing for a blank) and a line with text but no bare
// "=". *split tells where the line splits into name and value.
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
        // all below 0x80, each a character of its own, and no byte after its
        // first '=' or ':' is part of a quoted string.
        if (quoteMode == 0 && joinPlainLine(cutter, line, len, kLineMax, &split->closed)) {
            if (cutter.lineTextBytes() > kLineMax) {
                return refuse(QV_ERR_FILE_CONTENT);
            }
            const char *colon = static_cast<const char *>(memchr(line, ':', *len));
            if (colon != nullptr) {
                split->colonSeen = true;
                split->headSeparated = separates(colon[1]);
            }
            const char *eq = static_cast<const char *>(memchr(line, '=', *len));
            if (eq != nullptr) {
                *split = splitAt(*split, static_cast<size_t>(eq - line), separates(eq[1]));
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
            const bool lineEnd = cutter.getCutDelimiter() == '\n';
            const bool blank = *len < kLineMax;
            if (blank) {
                line[(*len)++] = ' ';
            }
            line[*len] = '\0';
            split->closed = lineEnd && blank;
            text = text || n > 0;
            // The token's quoted string, quotes dropped, is the end of its
            // text, from quoted on.
            const bool isQuoted = cutter.isTokenQuoted();
            const size_t quoted = isQuoted ? cutter.tokenQuoteStart() : n;
            // Whether the character after the token's character at i
            // separates a value from it: the blank the join put after the
            // token, or an unquoted blank or tab of the token; a quoted one is
            // the value's.
            auto separatedAfter = [&](size_t i) {
                return i + 1 == n ? blank : i + 1 < quoted && separates(token[i + 1]);
            };
            // The line's first ':' tells how a head line splits.
            if (!split->colonSeen) {
                const char *colon = cutter.findCharacter(token, ':');
                if (colon != nullptr) {
                    split->colonSeen = true;
                    split->headSeparated = separatedAfter(static_cast<size_t>(colon - token));
                }
            }
            // The token's first '=' matters until the line's split is found,
            // and in quote mode on every token.
            const char *eq = quoteMode == 1 || split->eq == Split::kNone
                                 ? cutter.findCharacter(token, '=')
                                 : nullptr;
            const size_t k = eq != nullptr ? static_cast<size_t>(eq - token) : n;
            if (quoteMode == 1 && k < quoted) {
                // The value is the quoted string after a bare "=": an "="
                // outside the quotes of a token ("==", "Title=x", '="x"')
                // would split the line before it. A tab next to the "=" in
                // its token stands for a blank: "Title<TAB>=<TAB>"x"" and
                // "Title<TAB>= "x"" read as "Title = "x"".
                const bool alone = k == 0 || token[k - 1] == '\t';
                if (!isQuoted && k + 1 == n && alone) {
                    // The quoted value follows as the next token.
                    if (lineEnd) {
                        return refuse(QV_ERR_FILE_CONTENT);
                    }
                    cutter.doubleQuotationStringStart();
                } else if (!(isQuoted && alone && k + 2 == quoted && token[k + 1] == '\t')) {
                    return refuse(QV_ERR_FILE_CONTENT);
                }
                bareEquals = true;
            }
            if (split->eq == Split::kNone && eq != nullptr) {
                *split = splitAt(*split, at + k, separatedAfter(k));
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

namespace {

// readItemLine, with whether a separator follows the line's first ':' into
// *headSeparated.
int readSplitLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths,
                  bool *headSeparated) {
    for (;;) {
        // The line is joined into name (as long as a line) and split there.
        size_t len = 0;
        value[0] = '\0';
        lengths[0] = lengths[1] = 0;
        *headSeparated = false;
        Split split;
        const int rc = readJoined(cutter, quoteMode, name, &len, &split);
        if (rc != 0) {
            name[0] = '\0';
            return rc;
        }
        splitAtEquals(name, len, split, value, lengths);
        if (name[0] != '\0') {
            *headSeparated = split.headSeparated;
            return 0;
        }
    }
}

}  // namespace

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value) {
    size_t lengths[2];
    bool headSeparated = false;
    return readSplitLine(cutter, quoteMode, name, value, lengths, &headSeparated);
}

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths) {
    bool headSeparated = false;
    return readSplitLine(cutter, quoteMode, name, value, lengths, &headSeparated);
}

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value, size_t *lengths,
                 int *pair, bool *isPair, bool *headSeparated) {
    bool unused = false;
    bool *separated = headSeparated != nullptr ? headSeparated : &unused;
    size_t len = 0;
    *isPair = quoteMode == 0 && joinNumberPairLine(cutter, name, &len, pair);
    if (!*isPair) {
        return readSplitLine(cutter, quoteMode, name, value, lengths, separated);
    }
    // No '=' or ':' and far below the limit: all name, less the closing
    // blank.
    *separated = false;
    lengths[0] = len - 1;
    name[lengths[0]] = '\0';
    value[0] = '\0';
    lengths[1] = 0;
    return 0;
}

int readListLine(TokenCutter &cutter, char *line, bool *headSeparated) {
    for (;;) {
        size_t len = 0;
        Split split;
        const int rc = readJoined(cutter, 0, line, &len, &split);
        if (rc != 0) {
            if (headSeparated != nullptr) {
                *headSeparated = false;
            }
            return rc;
        }
        // The closing blank is the join's, never the text's.
        if (split.closed && len > 0) {
            line[--len] = '\0';
        }
        if (len > 0) {
            if (headSeparated != nullptr) {
                *headSeparated = split.headSeparated;
            }
            return 0;
        }
    }
}

void splitHeadLine(const TokenCutter &cutter, char *name, char *value, bool separated) {
    const char *colon = cutter.findCharacter(name, ':');
    if (colon == nullptr) {
        value[0] = '\0';
        return;
    }
    const size_t before = static_cast<size_t>(colon - name);
    const size_t len = strlen(name);
    // The value starts after the blank or tab that separates it from the
    // ':', or right after the ':' when none does (a quoted blank is the
    // value's own).
    const size_t skip = separated && colon[1] != '\0' ? 2 : 1;
    const size_t start = before + skip < len ? before + skip : len;
    copyPart(value, name + start, len - start);
    name[before > 0 ? before - 1 : 0] = '\0';
}
