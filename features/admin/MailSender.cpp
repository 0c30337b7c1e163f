/*
 * Sends alert mails and keeps their settings, which it reads from or writes to a line-based file
 * or takes from and gives back as an EmailInfo. sendMessage checks the settings and builds the
 * body through convertMessage, which may load the unit's append text. It then resolves and
 * connects to the server, adds the header lines and runs smtpLoop. smtpLoop sends helo, mail from,
 * one rcpt to per recipient, data, the message and quit, and reads a reply through one ReplyReader
 * after each step except quit. The ReplyReader keeps unread bytes between replies and limits each
 * reply by time, size and line count.
 */
#include "features/admin/MailSender.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/FileParser.h"
#include "core/foundation/HomeDir.h"
#include "core/foundation/ThreadLock.h"
#include "core/foundation/WholeFile.h"
#include "core/protocol/Socket.h"
#include "features/admin/MailAppendInfo.h"

namespace {

const char kFileName[] = "e-mail.cfg";
// The parser cuts a longer line and reports it as truncated, and readConfigFile then rejects the
// file.
const int kLineBuffer = 150;

// Open and write failures share one code.
const WholeFileRules kEmailRules = {0666, true, QV_ERR_MAIL_CONFIG_WRITE,
                                    "mail config file open failed", QV_ERR_MAIL_CONFIG_WRITE,
                                    "mail config file write failed"};

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

// One reply line read whole: the text up to its LF.
struct ReplyReader {
    using Clock = std::chrono::steady_clock;

    Stream *stream;
    // Bytes read past the last returned line are kept here for the next reply, because one reader
    // serves the whole dialogue.
    std::string pending;
    // The stream's own read wait, which bounds each reply as a whole.
    long waitUs = -1;
    Clock::time_point deadline{};

    // Starts a reply: its deadline is the stream's read wait from now (none
    // while the stream waits without a bound).
    void startReply() {
        if (waitUs < 0) {
            // The wait is worked out only on the first reply, before waitForRest has changed the
            // stream's receive wait. Later replies reuse it. For example, 5 s and 0 µs give
            // 5,000,000.
            waitUs = stream->getTimeOut() == -1
                         ? 0
                         : static_cast<long>(stream->getRecvWaitSec()) * 1000000L +
                               stream->getRecvWaitUsec();
        }
        deadline = Clock::now() + std::chrono::microseconds(waitUs);
    }

    // Sets the stream's next read wait to what is left of the reply's
    // deadline; false once it has passed.
    bool waitForRest() {
        if (waitUs <= 0) {
            return true;  // unbounded stream: its own wait applies
        }
        const long long left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        const int timeOut = stream->getTimeOut();
        // The remaining time is split into seconds and milliseconds. For example, 2,345,678 µs
        // left gives 2 s and 345 ms, and the sub-millisecond rest is dropped.
        stream->setRecvTimeOut(static_cast<int>(left / 1000000));
        stream->setRecvTimeOut_ms(static_cast<int>((left % 1000000) / 1000));
        stream->setTimeOut(timeOut);
        return true;
    }

    // The next line (without CR LF), false when none arrives before the
    // reply's deadline or the reply grows past the bound.
    bool line(std::string *out, size_t *total) {
        for (;;) {
            size_t lf = pending.find('\n');
            if (lf != std::string::npos) {
                *out = pending.substr(0, lf);
                pending.erase(0, lf + 1);
                // Only one CR before the LF is removed.
                if (!out->empty() && out->back() == '\r') {
                    out->pop_back();
                }
                return true;
            }
            char buf[512];
            // The deadline is checked before every read, so a reply that arrives in small pieces
            // cannot run past it.
            if (!waitForRest()) {
                return false;
            }
            int n = stream->read(buf, sizeof buf);
            if (n <= 0) {
                return false;
            }
            *total += static_cast<size_t>(n);
            // total counts every byte read during this reply, including bytes of a following reply
            // that came in the same read.
            if (*total > MailSender::kMaxReply) {
                return false;
            }
            pending.append(buf, static_cast<size_t>(n));
        }
    }

    // Reads one reply to its final line (three digits, then a blank or the
    // line's end). True when it arrived whole, within the stream's time-out
    // and kMaxReplyLines lines, and its class is 1 to 3.
    bool accepted() {
        startReply();
        size_t total = 0;
        std::string first;
        for (int lines = 0;; ++lines) {
            std::string l;
            // A reply with kMaxReplyLines lines and no final line fails.
            if (lines == MailSender::kMaxReplyLines || !line(&l, &total)) {
                return false;
            }
            if (first.empty()) {
                // An empty first line is stored as "?" so that first[0] exists and fails the class
                // test.
                first = l.empty() ? std::string("?") : l;
            }
            bool coded = l.size() >= 3 && std::isdigit(static_cast<unsigned char>(l[0])) &&
                         std::isdigit(static_cast<unsigned char>(l[1])) &&
                         std::isdigit(static_cast<unsigned char>(l[2]));
            // "250-more" is a continuation line, while "250 ok" and a bare "250" end the reply.
            // The verdict uses the first line's digit, so "220 ready" is accepted and "550 no" is
            // refused.
            if (coded && (l.size() == 3 || l[3] == ' ')) {
                return first[0] >= '1' && first[0] <= '3';
            }
        }
    }
};

bool sendLine(Stream *stream, const std::string &text) {
    std::string line = text + "\r\n";
    return stream->send(line.data(), static_cast<int>(line.size())) == 0;
}

// Copies a caller's field of size bytes: 258 when it has no NUL within it,
// 2563 when it begins with '#' or holds a control character.
int takeField(char *to, const char *from, size_t size) {
    // A field with no NUL in its size bytes gives n == size.
    size_t n = strnlen(from, size);
    if (n == size) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (from[0] == '#' || MailSender::hasControl(from)) {
        return QV_ERR_MAIL_SETTINGS;
    }
    std::memcpy(to, from, n);
    // Zeroing the tail leaves no stale bytes from an earlier value in the field.
    std::memset(to + n, 0, size - n);
    return 0;
}

}  // namespace

MailSender *MailSender::createMailSender(const char *unit) {
    MailSender *m = new (std::nothrow) MailSender();
    // null_check covers a failed nothrow allocation before any field is written.
    null_check(m);
    if (unit != nullptr && unit[0] != '\0') {
        size_t n = strnlen(unit, sizeof m->unit_ - 1);
        std::memcpy(m->unit_, unit, n);
        m->unit_[n] = '\0';
        m->hasUnit_ = true;
    }
    return m;
}

bool MailSender::hasControl(const char *text) {
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0'; ++p) {
        // Bytes from 0x80 up pass. Reading them as unsigned keeps them from testing as negative.
        if (*p < 0x20 || *p == 0x7F) {
            return true;
        }
    }
    return false;
}

size_t MailSender::lineCopy(char *to, const char *from, size_t size) {
    size_t n = std::strcspn(from, "\r\n");
    // For example, "abc\r\n" with size 3 copies "ab" and returns 3, which lets the caller see that
    // 3 exceeds 2.
    size_t copy = n < size - 1 ? n : size - 1;
    std::memcpy(to, from, copy);
    to[copy] = '\0';
    return n;
}

int MailSender::readConfigFile() {
    // Clearing first means any failure return leaves empty or partly read settings, never the
    // previous ones.
    domain_[0] = from_[0] = smtp_[0] = '\0';
    std::memset(to_, 0, sizeof to_);
    tonum_ = 0;
    onOff_ = 0;
    std::unique_ptr<char, FreeDeleter> path(createFullName(kFileName));
    if (!path) {
        return QV_ERR_PATH;
    }
    FileParser parser;
    if (parser.openFile(path.get(), 3) != 0) {
        return QV_ERR_MAIL_CONFIG_OPEN;
    }
    char line[kLineBuffer];
    // A line that the reader gave up on is bad content, wherever it stands.
    auto next = [&]() {
        std::memset(line, 0, sizeof line);
        int rc = parser.readLine(line, sizeof line);
        // A line counts only when it was read whole.
        return rc == 0 && !parser.isTruncated();
    };
    auto bad = [&]() { return parser.failed() || parser.isTruncated(); };

    if (!next()) {
        // A file with no lines is accepted: everything is empty and mail is off.
        return bad() ? QV_ERR_MAIL_CONFIG : 0;
    }
    // Only the first character of the switch line is read.
    if (line[0] != '0' && line[0] != '1') {
        return QV_ERR_MAIL_CONFIG;
    }
    onOff_ = line[0] - '0';
    struct Value {
        char *field;
        size_t size;
    } values[] = {{domain_, sizeof domain_}, {from_, sizeof from_}, {smtp_, sizeof smtp_}};
    for (const Value &v : values) {
        if (!next()) {
            if (bad()) {
                return QV_ERR_MAIL_CONFIG;
            }
            continue;  // an empty or missing line leaves the value empty
        }
        // A value longer than its field is rejected, not cut. For example, a 100-character smtp
        // line against the 100-byte smtp_ gives 100 > 99.
        if (lineCopy(v.field, line, v.size) > v.size - 1) {
            return QV_ERR_MAIL_CONFIG;
        }
    }
    // Recipients are read up to an empty line, the end of the file or kMaxRecipients; lines past
    // the limit are never read.
    while (tonum_ < kMaxRecipients && next()) {
        if (lineCopy(to_[tonum_], line, kAddressSize) > kAddressSize - 1) {
            return QV_ERR_MAIL_CONFIG;
        }
        if (to_[tonum_][0] == '\0') {
            break;
        }
        ++tonum_;
    }
    // The loop may stop because next() failed, so bad() tells a read failure from the end of the
    // file.
    return bad() ? QV_ERR_MAIL_CONFIG : 0;
}

int MailSender::writeConfigFile() {
    std::unique_ptr<char, FreeDeleter> path(createFullName(kFileName));
    if (!path) {
        return QV_ERR_PATH;
    }
    // The layout is the one readConfigFile expects, with onOff_ always 0 or 1.
    std::string data = std::to_string(onOff_) + "\n" + domain_ + "\n" + from_ + "\n" + smtp_ + "\n";
    for (int i = 0; i < tonum_; ++i) {
        data += to_[i];
        data += "\n";
    }
    return WholeFile::replace(path.get(), data, kEmailRules);
}

int MailSender::setInfo(const EmailInfo *info) {
    // Any value other than 1 switches mail off.
    onOff_ = info->on_off == 1 ? 1 : 0;
    int rc;
    // The fields are taken in the order domain, smtp, from, which differs from the file order.
    if ((rc = takeField(domain_, info->domain, sizeof domain_)) != 0 ||
        (rc = takeField(smtp_, info->smtp, sizeof smtp_)) != 0 ||
        (rc = takeField(from_, info->from, sizeof from_)) != 0) {
        return rc;
    }
    if (info->tonum < 0 || info->tonum > kMaxRecipients) {
        return QV_ERR_INVALID_PARAMETER;
    }
    for (int i = 0; i < info->tonum; ++i) {
        if ((rc = takeField(to_[i], info->to[i], kAddressSize)) != 0) {
            return rc;
        }
    }
    // tonum_ changes only after every recipient is copied, although to_ slots before a failure are
    // already overwritten.
    tonum_ = info->tonum;
    return 0;
}

void MailSender::toEmailInfo(EmailInfo *info) const {
    info->on_off = onOff_;
    std::memcpy(info->domain, domain_, sizeof info->domain);
    std::memcpy(info->smtp, smtp_, sizeof info->smtp);
    std::memcpy(info->from, from_, sizeof info->from);
    for (int i = 0; i < tonum_; ++i) {
        std::memcpy(info->to[i], to_[i], kAddressSize);
        // Every copied address ends with a NUL, even one that filled its whole field.
        info->to[i][kAddressSize - 1] = '\0';
    }
    info->tonum = tonum_;
}

std::string MailSender::mailDateStamp(std::time_t t) {
    static const char *const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm tmv;
    localtime_r(&t, &tmv);
    char buf[64];
    // For example, tm_wday 2, tm_mon 2, day 5 and 14:07:09 print "Tue, Mar. 05 14:07:09" and then
    // the four-digit year (tm_year counts from 1900). The % 7 and % 12 keep both table lookups in
    // range.
    std::snprintf(buf, sizeof buf, "%3s, %3s. %02d %02d:%02d:%02d %04d", kDays[tmv.tm_wday % 7],
                  kMonths[tmv.tm_mon % 12], tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec,
                  tmv.tm_year + 1900);
    return buf;
}

int MailSender::convertMessage(const char *body, std::string *out) const {
    // Zero-filled so the text stays empty when no unit is named.
    char text[MailAppendInfoConverter::kFieldSize] = {};
    if (hasUnit_) {
        // The guard holds the lock for this block, which covers loading the file and the lookup.
        ThreadLock guard(LOCK_MAILINF);
        guard.lock();
        MailAppendInfoConverter infos;
        int rc = infos.readConfigFile();
        if (rc != 0) {
            return rc;
        }
        infos.getMailAppendInfo(unit_, text);
    }
    // With no unit, the prefix has a single blank between its slashes.
    std::string prefix = mailDateStamp(std::time(nullptr)) + "/" + (hasUnit_ ? unit_ : " ");
    if (text[0] != '\0') {
        prefix += "/";
        prefix += text;
    }
    prefix += "/";
    out->assign(prefix);
    for (const char *p = body; *p != '\0'; ++p) {
        // For example, "a\r\nb\rc" becomes prefix+"a", CR LF, prefix+"b", CR LF, prefix+"c". A
        // body that ends in LF ends with a line holding only the prefix.
        if (*p == '\r' && p[1] == '\n') {
            continue;  // the LF that follows ends the line
        }
        if (*p == '\r' || *p == '\n') {
            out->append("\r\n");
            out->append(prefix);
        } else {
            out->push_back(*p);
        }
    }
    return 0;
}

int MailSender::smtpLoop(Stream *stream, const std::string &message) const {
    // The slots are helo, mail from, up to kMaxRecipients rcpt commands, and data. readConfigFile
    // and setInfo both keep tonum_ within kMaxRecipients.
    std::string commands[kMaxRecipients + 3];
    int count = 0;
    commands[count++] = std::string("helo ") + domain_;
    commands[count++] = std::string("mail from: ") + from_;
    for (int i = 0; i < tonum_; ++i) {
        // An empty recipient fails before any byte is sent.
        if (to_[i][0] == '\0') {
            return QV_ERR_MAIL_SETTINGS;
        }
        commands[count++] = std::string("rcpt to: ") + to_[i];
    }
    commands[count++] = "data";

    // Aggregate initialisation leaves waitUs at -1, so the first accepted() works out the wait.
    ReplyReader reply{stream, std::string()};
    // The server's greeting is read before any command is sent.
    if (!reply.accepted()) {
        return QV_ERR_MAIL_REJECTED;
    }
    for (int i = 0; i < count; ++i) {
        if (!sendLine(stream, commands[i]) || !reply.accepted()) {
            // quit is sent after a failed step, and its result is ignored.
            sendLine(stream, "quit");
            return QV_ERR_MAIL_REJECTED;
        }
    }
    int rc = 0;
    std::string data = message + "\r\n.\r\n";
    if (stream->send(data.data(), static_cast<int>(data.size())) != 0 || !reply.accepted()) {
        rc = QV_ERR_MAIL_REJECTED;
    }
    // quit follows the data whatever its reply, and no reply to quit is read.
    sendLine(stream, "quit");
    return rc;
}

int MailSender::sendMessage(const char *subject, const char *body) {
    if (smtp_[0] == '\0' || from_[0] == '\0' || domain_[0] == '\0' || tonum_ == 0) {
        return QV_ERR_MAIL_SETTINGS;
    }
    std::string converted;
    // The body is built before connecting, so a failure to load the append text opens no
    // connection.
    int rc = convertMessage(body, &converted);
    if (rc != 0) {
        return rc;
    }
    int err = 0;
    unsigned long address = Socket::nameToAddress(smtp_, &err);
    if (err != 0) {
        return QV_ERR_MAIL_CONNECT;
    }
    std::unique_ptr<Socket> stream(Socket::createSocket(address, kPort));
    if (stream->open() != 0) {
        return QV_ERR_MAIL_CONNECT;
    }
    // The To header lists every recipient, separated by ", ".
    std::string message = std::string("From: ") + from_ + "\r\nTo: " + to_[0];
    for (int i = 1; i < tonum_; ++i) {
        message += ", ";
        message += to_[i];
    }
    message += "\r\nSubject: ";
    message += subject;
    message += "\r\n\r\n";
    message += converted;
    rc = smtpLoop(stream.get(), message);
    stream->close();
    return rc;
}
