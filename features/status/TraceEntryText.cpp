// The text of one controller trace entry (display), the byte-index helpers
// that print a little-endian entry's 16- and 32-bit fields most significant
// byte first (EA-ED), the value readers (endian2, endian4) and the table of
// formatter kinds (mrg_kind_table). All of them are exported C symbols.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "brelmox/status.h"
#include "features/status/TraceFileFormatter.h"

using tracefmt::kBigEndian;
using tracefmt::kLittleEndian;

// Formatter kind of each trace kind the API names (index 0-13).
const unsigned char mrg_kind_table[14] = {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13};

int EA(int /*format*/, int n) {
    return n;
}

int EB(int n) {
    return (n & 3) >= 2 ? n - 2 : n + 2;
}

int EC(int format, int n) {
    if (format != kLittleEndian)
        return n;
    return (n & 1) == 0 ? n + 1 : n - 1;
}

int ED(int format, int n) {
    if (format != kLittleEndian)
        return n;
    return n - (n & 3) + (3 - (n & 3));
}

unsigned int endian4(int format, const unsigned char *p) {
    if (p == nullptr)
        return 0;
    if (format == kLittleEndian)
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned int>(p[3]) << 24);
    return (static_cast<unsigned int>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

unsigned short endian2(int format, const unsigned char *p) {
    if (p == nullptr)
        return 0;
    if (format == kLittleEndian)
        return static_cast<unsigned short>(p[0] | (p[1] << 8));
    return static_cast<unsigned short>((p[0] << 8) | p[1]);
}

namespace tracefmt {

int displayedBytes(int format, int kind) {
    if (format != kLittleEndian && format != kBigEndian)
        return -1;
    // The prefix reads bytes 0-7, and 8-9 in the little-endian form.
    const int prefix = format == kLittleEndian ? 10 : 8;
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 11:
            return 32;
        case 4:
        case 13:
            return 48;
        case 5:
            return 28;
        case 6:
        case 8:
        case 10:
            return 96;
        case 7:
            return 16;
        case 9:
            return format == kBigEndian ? 64 : 16;
        case 12:
            return prefix;
        default:
            return -1;
    }
}

}  // namespace tracefmt

namespace {

// Builds the text of one entry in the caller's buffer of kTextSize bytes;
// whatever would not fit is cut, and the text always ends in a NUL.
class EntryText {
  public:
    EntryText(char *out, const unsigned char *entry, int format)
        : out_(out), e_(entry), format_(format) {
        out_[0] = '\0';
    }

    void put(const char *format, ...) __attribute__((format(printf, 2, 3))) {
        const int room = tracefmt::kTextSize - len_;
        if (room <= 1)
            return;
        va_list ap;
        va_start(ap, format);
        const int n = std::vsnprintf(out_ + len_, static_cast<size_t>(room), format, ap);
        va_end(ap);
        if (n > 0)
            len_ += n < room ? n : room - 1;
    }
    // Bytes from to last, each as two hex digits.
    void hexRun(int from, int last) {
        for (int i = from; i <= last; ++i)
            put("%02X", e_[i]);
    }
    void blanks(int n) { put("%*s", n, ""); }

    // Entry byte n; the byte of a 16-bit field (h) or of a 32-bit field (w).
    unsigned b(int n) const { return e_[n]; }
    unsigned h(int n) const { return e_[EC(format_, n)]; }
    unsigned w(int n) const { return e_[ED(format_, n)]; }
    // Byte n as a character. A NUL would end the text at the output and take
    // the line's end with it: it prints as a blank.
    int c(int n) const { return e_[n] == 0 ? ' ' : e_[n]; }
    bool little() const { return format_ == kLittleEndian; }

  private:
    char *out_;
    const unsigned char *e_;
    int format_;
    int len_ = 0;
};

void prefix(EntryText &t) {
    t.put("%02X%02X   %02X%02X   ", t.h(0), t.h(1), t.h(2), t.h(3));
    if (t.little())
        t.put("%02X%02X%02X%02X%02X%02X ", t.w(4), t.w(5), t.w(6), t.w(7), t.h(8), t.h(9));
    else
        t.put("%02X%02X%02X%02X     ", t.b(4), t.b(5), t.b(6), t.b(7));
}

// Four rows of 16 bytes from byte 32, each indented by indent blanks and
// ended by tail.
void rows(EntryText &t, int indent, const char *tail) {
    for (int r = 0; r < 4; ++r) {
        t.blanks(indent);
        t.hexRun(32 + 16 * r, 47 + 16 * r);
        t.put("%s", tail);
    }
}

void layout(EntryText &t, int kind) {
    switch (kind) {
        case 1:
            t.put("%c %02X  %02X%02X%02X%02X %02X%02X%02X%02X %02X %02X ", t.c(10), t.b(11),
                  t.w(12), t.w(13), t.w(14), t.w(15), t.w(16), t.w(17), t.w(18), t.w(19), t.b(20),
                  t.b(21));
            if (t.b(10) == 'S' || t.b(10) == 's')
                t.hexRun(22, 31);
            else
                t.put("%02X  %02X  %02X%02X ", t.b(22), t.b(23), t.b(24), t.b(25));
            t.put("\n");
            break;
        case 2:
            t.put("%c %02X   ", t.c(10), t.b(11));
            if (t.b(10) == 'S' || t.b(10) == 's') {
                t.put("%02X %02X %02X %02X %02X ", t.b(12), t.b(13), t.b(14), t.b(15), t.b(16));
                t.hexRun(20, 31);
            } else {
                t.put("%02X%02X  %02X%02X  %02X  %02X  %02X ", t.h(12), t.h(13), t.h(14), t.h(15),
                      t.b(16), t.b(17), t.b(18));
            }
            t.put("\n");
            break;
        case 3:
            t.put("%c   %02X  %02X%02X   %02X %02X ", t.c(10), t.b(11), t.h(16), t.h(17), t.h(18),
                  t.h(19));
            t.hexRun(20, 31);
            t.put("\n");
            break;
        case 4:
            t.put("%c   %02X  %c%c%c  %02X%02X ", t.c(10), t.b(11), t.c(12), t.c(13), t.c(14),
                  t.b(16), t.b(17));
            t.hexRun(18, 31);
            t.put("\n");
            t.blanks(40);
            t.hexRun(32, 47);
            t.put(" \n");
            break;
        case 5:
            // Byte 23 is not printed.
            t.put(" %02X %02X%02X %02X%02X %02X%02X%02X %02X%02X %02X %02X %02X %02X%02X %02X",
                  t.b(11), t.h(12), t.h(13), t.h(14), t.h(15), t.w(16), t.w(17), t.w(18), t.w(19),
                  t.b(20), t.b(21), t.b(22), t.b(24), t.b(25), t.b(26), t.b(27));
            t.put("\n");
            break;
        case 6:
            t.put("%02X  %02X%02X %02X%02X  ", t.b(11), t.h(12), t.h(13), t.h(14), t.h(15));
            t.hexRun(16, 31);
            t.put("\n");
            rows(t, 42, " \n");
            break;
        case 7:
            t.put(" %02X   %02X%02X%02X%02X ", t.b(11), t.h(12), t.h(13), t.h(14), t.h(15));
            t.put("\n");
            break;
        case 8:
            t.put("%02X  %02X%02X%02X%02X  ", t.b(11), t.w(12), t.w(13), t.w(14), t.w(15));
            t.hexRun(16, 31);
            t.put("\n");
            rows(t, 41, " \n");
            break;
        case 9:
            t.put("%02X   %02X%02X%02X%02X   ", t.b(11), t.h(12), t.h(13), t.h(14), t.h(15));
            if (!t.little()) {
                t.hexRun(16, 31);
                t.put("\n");
                t.blanks(43);
                t.hexRun(32, 47);
                t.put("\n");
                t.blanks(43);
                t.hexRun(48, 63);
            }
            t.put("\n");
            break;
        case 10:
            t.put(" %02X  ", t.b(11));
            t.hexRun(16, 31);
            t.put("\n");
            rows(t, 32, "\n");
            break;
        case 11:
            t.put("%c %02X  ", t.c(10), t.b(11));
            if (t.b(10) == 'S') {
                t.put("%02X%02X %02X%02X %02X%02X%02X%02X ", t.b(12), t.b(13), t.b(14), t.b(15),
                      t.b(28), t.b(29), t.b(30), t.b(31));
                t.hexRun(16, 27);
            } else {
                t.hexRun(12, 27);
                t.put("  %02X%02X %02X%02X ", t.b(28), t.b(29), t.b(30), t.b(31));
            }
            t.put("\n");
            break;
        case 13:
            t.put("%c   %02X  %02X    %02X   %02X%02X     ", t.c(10), t.b(11), t.b(12), t.b(13),
                  t.b(14), t.b(15));
            t.hexRun(16, 23);
            t.put("\n");
            for (int r = 0; r < 3; ++r) {
                t.blanks(55);
                t.hexRun(24 + 8 * r, 31 + 8 * r);
                t.put("\n");
            }
            break;
        default:  // 12, the table dump: the prefix alone
            break;
    }
}

}  // namespace

int display(char format, unsigned char *entry, int entry_size, unsigned char kind, char *text) {
    if (text == nullptr)
        return -1;
    text[0] = '\0';
    // An entry shorter than its layout prints would be read past its end.
    const int need = tracefmt::displayedBytes(format, kind);
    if (entry == nullptr || need < 0 || entry_size < need)
        return -1;
    EntryText t(text, entry, format);
    prefix(t);
    layout(t, kind);
    return 0;
}
