// The line grammar of the item-file importers.
#include "features/configfiles/ItemLine.h"

#include <cstring>

#include "brelmox/results.h"
#include "core/foundation/TokenCutter.h"

namespace {

// Longest joined line.
constexpr size_t kLineMax = kItemTextSize - 1;

// Copies the n characters at from into to (kItemTextSize bytes), terminated.
void copyPart(char *to, const char *from, size_t n) {
    if (n > kLineMax) {
        n = kLineMax;
    }
    memcpy(to, from, n);
    to[n] = '\0';
}

// Splits the joined line at its first '=': see ItemLine.h.
void splitAtEquals(const TokenCutter &cutter, const char *line, size_t len, char *name,
                   char *value) {
    // A line that reached the limit has no closing blank.
    const size_t closing = len < kLineMax && len > 0 ? 1 : 0;
    const char *eq = cutter.findCharacter(line, '=');
    if (eq == nullptr) {
        copyPart(name, line, len - closing);
        value[0] = '\0';
        return;
    }
    const size_t before = static_cast<size_t>(eq - line);
    copyPart(name, line, before > 0 ? before - 1 : 0);
    // The value: after the '=' and the blank that follows it, up to the
    // closing blank.
    size_t start = before + 2;
    size_t end = len - closing;
    copyPart(value, line + (start < len ? start : len), end > start ? end - start : 0);
}

}  // namespace

int readItemLine(TokenCutter &cutter, int quoteMode, char *name, char *value) {
    for (;;) {
        char line[kItemTextSize];
        line[0] = '\0';  // kept terminated at len as tokens are added
        name[0] = '\0';
        value[0] = '\0';
        size_t len = 0;
        for (;;) {
            int rc = cutter.nextToken();
            if (rc != 0) {
                return rc;
            }
            const char *token = cutter.getToken();
            if (line[0] != '#') {
                const size_t n = strlen(token);
                if (len + n > kLineMax) {
                    return QV_ERR_FILE_CONTENT;
                }
                memcpy(line + len, token, n);
                len += n;
                if (len < kLineMax) {
                    line[len++] = ' ';
                }
                line[len] = '\0';
            }
            if (quoteMode == 1 && strcmp(token, "=") == 0) {
                cutter.doubleQuotationStringStart();
            }
            if (cutter.getCutDelimiter() == '\n') {
                break;
            }
        }
        if (line[0] == '#') {
            continue;  // a comment line
        }
        splitAtEquals(cutter, line, len, name, value);
        if (name[0] != '\0') {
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
