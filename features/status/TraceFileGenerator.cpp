// Trace_file_generator: turns a binary controller trace dump into text, one
// line group per entry. Kind 12 dumps a table of fixed entries; every other
// kind reads a ring of entries behind a 16-byte header, from the write index
// on, and merges the active input streams by sequence value and keys (this
// entry point fills one stream).
//
// The input is read with open/lseek/read and checked before the output is
// made: an entry count of 0, an entry size below what the kind prints or above
// the entry buffer, or entries beyond the end of the file give -2 with no
// output file. An entry read that comes back short ends the output.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "brelmox/status.h"
#include "core/foundation/RegularFile.h"
#include "features/status/TraceFileFormatter.h"

namespace {

using namespace tracefmt;

constexpr int kMaxStreams = 32;
constexpr int kRingHeader = 16;
constexpr char kMarker[] = "ZI400TRACE";
constexpr int kMarkerLength = 10;

struct Stream {
    bool active;
    int kind;
    int fd;
    std::uint32_t header[4];  // total size (unused), entry count, entry size, write index
    std::uint64_t current;
    std::uint64_t start;
    std::uint64_t end;
    std::uint32_t left;  // entries still to read
    unsigned char lastSequence;
    std::uint32_t orderKey;
    unsigned int tieKey;
    unsigned char entry[kEntryBufferSize];
};

// The call's state: the stream table, the output and the data's byte order.
struct Formatter {
    Stream streams[kMaxStreams];
    std::FILE *out = nullptr;
    int format = kLittleEndian;
    off_t dataOffset = 0;
    char text[kTextSize];
};

// Reads exactly n bytes at offset; false on an error or a short read.
bool readAt(int fd, off_t offset, unsigned char *buf, std::size_t n) {
    if (lseek(fd, offset, SEEK_SET) != offset)
        return false;
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = read(fd, buf + got, n - got);
        if (r <= 0)
            return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

// Decides the byte order from the first 10 bytes and measures the data behind
// the data offset; false when the file's size cannot be found.
bool probe(Formatter &f, int fd, std::uint64_t *dataSize) {
    unsigned char head[kMarkerLength];
    const bool marked =
        readAt(fd, 0, head, kMarkerLength) && std::memcmp(head, kMarker, kMarkerLength) == 0;
    f.format = marked ? kBigEndian : kLittleEndian;
    f.dataOffset = marked ? kMarkerLength : 0;
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < f.dataOffset)
        return false;
    *dataSize = static_cast<std::uint64_t>(size - f.dataOffset);
    return true;
}

int tableSize(int format) {
    return format == kBigEndian ? 6 : 5;
}
int tableEntrySize(int format) {
    return format == kBigEndian ? 64 : 32;
}

// Reads and checks the ring header of stream s; false when the ring does not
// fit the entry buffer or the file, or the kind cannot print its entries.
bool openRing(Formatter &f, Stream &s, std::uint64_t dataSize) {
    unsigned char raw[kRingHeader];
    if (dataSize < kRingHeader || !readAt(s.fd, f.dataOffset, raw, kRingHeader))
        return false;
    for (int i = 0; i < 4; ++i)
        s.header[i] = endian4(f.format, raw + 4 * i);
    const std::uint32_t n = s.header[1];
    const std::uint32_t e = s.header[2];
    // Every ring entry carries its keys in bytes 4-11.
    int least = displayedBytes(f.format, s.kind);
    if (least < 12)
        least = 12;
    if (n == 0 || e < static_cast<std::uint32_t>(least) || e > kEntryBufferSize)
        return false;
    if (static_cast<std::uint64_t>(n) * e > dataSize - kRingHeader)
        return false;
    s.start = static_cast<std::uint64_t>(s.header[3] % n) * e + kRingHeader;
    s.end = static_cast<std::uint64_t>(n) * e + kRingHeader - 1;
    s.current = s.start;
    s.left = n;
    return true;
}

bool writeText(Formatter &f) {
    return std::fputs(f.text, f.out) >= 0;
}

// Kind 12: the table of size x size entries, row by row. Returns 0 or -4.
int dumpTable(Formatter &f, const Stream &s) {
    const int size = tableSize(f.format);
    const int e = tableEntrySize(f.format);
    unsigned char entry[64];
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const off_t at = f.dataOffset + static_cast<off_t>(r * size + c) * e;
            if (!readAt(s.fd, at, entry, static_cast<std::size_t>(e)))
                return 0;
            int n = std::snprintf(f.text, sizeof f.text, "%02X  %02X  ", r, c);
            for (int i = 0; i < 32; ++i)
                n += std::snprintf(f.text + n, sizeof f.text - n, "%02X", entry[i]);
            n += std::snprintf(f.text + n, sizeof f.text - n, "\n");
            if (f.format == kBigEndian) {
                n += std::snprintf(f.text + n, sizeof f.text - n, "        ");
                for (int i = 32; i < 64; ++i)
                    n += std::snprintf(f.text + n, sizeof f.text - n, "%02X", entry[i]);
                std::snprintf(f.text + n, sizeof f.text - n, "\n");
            }
            if (!writeText(f))
                return -4;
        }
    }
    return 0;
}

// Reads the current entry of s and takes its sequence value and keys; false
// on a short read.
bool loadEntry(Formatter &f, Stream &s, unsigned *sequence) {
    const std::uint32_t e = s.header[2];
    if (!readAt(s.fd, f.dataOffset + static_cast<off_t>(s.current), s.entry, e))
        return false;
    const unsigned char seq = s.entry[11];
    if (seq != 0) {
        s.lastSequence = seq;
        *sequence = seq;
    } else {
        *sequence = (s.lastSequence + 1u) % 256u;
    }
    s.orderKey = endian4(f.format, s.entry + 4);
    s.tieKey = endian2(f.format, s.entry + 10);
    return true;
}

// True when b's entry goes before a's.
bool before(const Formatter &f, unsigned seqB, const Stream &b, unsigned seqA, const Stream &a) {
    if (seqB != seqA)
        return seqB < seqA;
    if (f.format == kBigEndian && b.orderKey != a.orderKey)
        return b.orderKey < a.orderKey;
    return b.tieKey < a.tieKey;
}

bool isEmpty(const Formatter &f, const Stream &s) {
    if (f.format == kBigEndian)
        return s.orderKey == 0;
    return s.orderKey == 0 && s.tieKey == 0;
}

// The ring kinds: merge steps until no stream is active. Returns 0 or -4.
int mergeRings(Formatter &f) {
    for (Stream &s : f.streams)
        s.lastSequence = 0;
    for (;;) {
        int chosen = -1;
        unsigned chosenSeq = 0;
        for (int i = 0; i < kMaxStreams; ++i) {
            Stream &s = f.streams[i];
            if (!s.active)
                continue;
            unsigned seq = 0;
            if (!loadEntry(f, s, &seq))
                return 0;  // a short read ends the output
            if (chosen < 0 || before(f, seq, s, chosenSeq, f.streams[chosen])) {
                chosen = i;
                chosenSeq = seq;
            }
        }
        if (chosen < 0)
            return 0;
        Stream &s = f.streams[chosen];
        if (!isEmpty(f, s)) {
            display(static_cast<char>(f.format), s.entry, static_cast<int>(s.header[2]),
                    static_cast<unsigned char>(s.kind), f.text);
            if (!writeText(f))
                return -4;
        }
        if (--s.left == 0)
            s.active = false;
        s.current += s.header[2];
        if (s.current > s.end)
            s.current = kRingHeader;
    }
}

void closeInputs(Formatter &f) {
    for (Stream &s : f.streams) {
        if (s.fd >= 0) {
            close(s.fd);
            s.fd = -1;
        }
        s.active = false;
    }
}

// Checks the input, opens the output and formats. The caller closes the inputs.
int run(Formatter &f, const char *out_path) {
    Stream &s = f.streams[0];
    std::uint64_t dataSize = 0;
    if (!probe(f, s.fd, &dataSize))
        return -2;
    const bool table = s.kind == kTableKind;
    if (table) {
        const std::uint64_t need = static_cast<std::uint64_t>(tableSize(f.format)) *
                                   tableSize(f.format) * tableEntrySize(f.format);
        if (dataSize < need)
            return -2;
    } else if (!openRing(f, s, dataSize)) {
        return -2;
    }

    f.out = out_path != nullptr ? std::fopen(out_path, "w") : nullptr;
    if (f.out == nullptr)
        return -3;
    int rc = table ? dumpTable(f, s) : mergeRings(f);
    // Buffered lines reach the file only here: a failure is a failed write.
    if (std::fclose(f.out) != 0 && rc == 0)
        rc = -4;
    f.out = nullptr;
    return rc;
}

}  // namespace

int Trace_file_generator(const char *in_path, const char *out_path, char kind) {
    if (kind < kFirstKind || kind > kLastKind)
        return -1;
    Formatter f;
    for (Stream &s : f.streams) {
        std::memset(&s, 0, sizeof s);
        s.fd = -1;
    }
    Stream &s = f.streams[0];
    s.kind = kind;
    s.fd = in_path != nullptr ? openRegularFile(in_path) : -1;
    int rc = -2;
    if (s.fd >= 0) {
        s.active = true;
        rc = run(f, out_path);
    }
    closeInputs(f);
    return rc;
}
