/*
 * Keeps each unit's mail append text in a table that is loaded from and saved to a file in the
 * home directory. readConfigFile parses the file as pairs of NUL-ended fields into entries_, and
 * throws the whole table away on any bad record. writeConfigFile builds the same byte stream from
 * the entries and replaces the file in one step through WholeFile::replace. Unit names are cut to
 * 64 characters the same way whether they are stored or looked up. setMailAppendInfo adds or
 * updates an entry and records in changed_ whether the table now differs.
 */
#include "features/admin/MailAppendInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/RegularFile.h"
#include "core/foundation/WholeFile.h"

namespace {

const char kFileName[] = "mailinf";

// These rules go to WholeFile::replace: the file mode, a flag, and the codes and messages it
// reports for open and write failures.
const WholeFileRules kMailinfRules = {0666, true, QV_ERR_MAIL_APPEND_OPEN,
                                      "mail append info file open failed", QV_ERR_WRITE,
                                      "mail append info file write failed"};

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};
struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

enum class Field { kRead, kEnd, kBad };

// One NUL-ended field of at most 64 bytes. kEnd at the end of the file before
// the first byte; kBad for a 65th byte before the NUL, for the end of the file
// inside the field, and for an empty field (allowEmpty false).
Field readNulField(FILE *f, char *out, bool allowEmpty) {
    // n counts the bytes stored so far, and out must hold kFieldSize bytes. For example, 64 bytes
    // fill out[0..63] and a NUL then goes in out[64], but a 65th non-NUL byte finds n at 64 and
    // fails.
    int n = 0;
    for (;;) {
        int c = std::fgetc(f);
        if (c == EOF) {
            // An EOF before any byte is the clean end between records; any later EOF means a cut
            // field.
            return n == 0 ? Field::kEnd : Field::kBad;
        }
        if (c == '\0') {
            out[n] = '\0';
            // Only the text field passes allowEmpty false, so an empty unit name is accepted but
            // an empty text is not.
            return (n == 0 && !allowEmpty) ? Field::kBad : Field::kRead;
        }
        if (n >= MailAppendInfoConverter::kFieldSize - 1) {
            return Field::kBad;
        }
        out[n++] = static_cast<char>(c);
    }
}

void copyCut(char *to, const char *from) {
    // A null source gives an empty field. The strnlen bound keeps at most 64 bytes plus the NUL,
    // so a 70-character name keeps its first 64.
    size_t n = from != nullptr ? strnlen(from, MailAppendInfoConverter::kFieldSize - 1) : 0;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

}  // namespace

void MailAppendInfoConverter::expandInfosArea() {
    // Doubling keeps the copies of a large file's load linear in its size.
    capacity_ = capacity_ < kGrowth ? kGrowth
                : capacity_ > INT_MAX / 2 ? INT_MAX
                                          : capacity_ * 2;
    // Reserving capacity_ entries keeps push_back from reallocating until entries_ reaches
    // capacity_.
    entries_.reserve(static_cast<size_t>(capacity_));
}

int MailAppendInfoConverter::readConfigFile() {
    // The table is cleared first, so every early return, including a path or open failure, leaves
    // it empty.
    entries_.clear();
    std::unique_ptr<char, FreeDeleter> path(createFullName(kFileName));
    if (!path) {
        return QV_ERR_PATH;
    }
    std::unique_ptr<FILE, FileCloser> f(fopenRegularFile(path.get(), "rb"));
    // Only a file that does not exist is created. O_EXCL leaves a file that appeared in the
    // meantime untouched. If creation fails, the second open also fails and the open error is
    // returned.
    if (!f && errno == ENOENT) {
        // A missing file is created empty; an existing one that cannot be
        // opened is never truncated.
        int fd = ::open(path.get(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
        }
        f.reset(fopenRegularFile(path.get(), "rb"));
    }
    if (!f) {
        return QV_ERR_MAIL_APPEND_OPEN;
    }
    if (capacity_ == 0) {
        expandInfosArea();
    }
    for (;;) {
        // The growth check runs before each record, so capacity_ stays at or above the entry
        // count.
        if (static_cast<int>(entries_.size()) == capacity_) {
            expandInfosArea();
        }
        Entry e;
        Field name = readNulField(f.get(), e.unit, true);
        // An end of file between records is success; a newly created empty file gives an empty
        // table.
        if (name == Field::kEnd) {
            return 0;
        }
        Field text = readNulField(f.get(), e.text, false);
        // fgetc also returns EOF on a read error, so ferror tells a failed read from a true end. A
        // unit with no text after it counts as a cut record.
        if (name == Field::kBad || text != Field::kRead || std::ferror(f.get())) {
            entries_.clear();
            return QV_ERR_MAIL_APPEND_CONTENT;
        }
        entries_.push_back(e);
    }
}

int MailAppendInfoConverter::writeConfigFile() {
    std::unique_ptr<char, FreeDeleter> path(createFullName(kFileName));
    if (!path) {
        return QV_ERR_PATH;
    }
    std::string data;
    for (const Entry &e : entries_) {
        // An entry whose text was cleared by setMailAppendInfo stays in the table but is left out
        // here, because readConfigFile rejects an empty text.
        if (e.text[0] != '\0') {
            data.append(e.unit);
            data.push_back('\0');
            data.append(e.text);
            data.push_back('\0');
        }
    }
    return WholeFile::replace(path.get(), data, kMailinfRules);
}

int MailAppendInfoConverter::getMailAppendInfo(const char *unit) const {
    char key[kFieldSize];
    // The key is cut like a stored name, so a 70-character argument matches the 64 characters that
    // were stored for it.
    copyCut(key, unit);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (std::strcmp(entries_[i].unit, key) == 0) {
            // The first match wins. A loaded file is not checked for repeated units.
            return static_cast<int>(i);
        }
    }
    return -1;
}

int MailAppendInfoConverter::getMailAppendInfo(const char *unit, char *text) const {
    int i = getMailAppendInfo(unit);
    if (i < 0) {
        // text must hold kFieldSize bytes, because all 65 bytes are copied, including any after
        // the NUL.
        text[0] = '\0';
    } else {
        std::memcpy(text, entries_[static_cast<size_t>(i)].text, kFieldSize);
    }
    return 0;
}

int MailAppendInfoConverter::setMailAppendInfo(const char *unit, const char *text) {
    // The flag is reset on every call, so changed() reports only this call.
    changed_ = false;
    int i = getMailAppendInfo(unit);
    const bool empty = text == nullptr || text[0] == '\0';
    if (i < 0) {
        if (empty) {
            return 0;
        }
        // This keeps capacity_ at or above the entry count, as readConfigFile does.
        if (static_cast<int>(entries_.size()) >= capacity_) {
            expandInfosArea();
        }
        Entry e;
        copyCut(e.unit, unit);
        copyCut(e.text, text);
        entries_.push_back(e);
        changed_ = true;
        return 0;
    }
    Entry &e = entries_[static_cast<size_t>(i)];
    char cut[kFieldSize];
    copyCut(cut, text);
    // The comparison is made on the cut text, so a longer text whose first 64 characters match the
    // stored one counts as no change.
    changed_ = std::strcmp(e.text, cut) != 0;
    std::memcpy(e.text, cut, kFieldSize);
    return 0;
}
