// Alert mails: the host's mail settings in "e-mail.cfg" (read and written
// under lock 4) and a plain SMTP client on TCP port 25. Every body line of a
// mail begins with a date stamp, the unit's name and the unit's append text
// (MailAppendInfo.h), so no line of the message can begin with '.'.
#ifndef BRELMOX_FEATURES_ADMIN_MAILSENDER_H
#define BRELMOX_FEATURES_ADMIN_MAILSENDER_H

#include <ctime>
#include <string>

#include "brelmox/admin.h"

class Stream;

class MailSender {
  public:
    static constexpr int kPort = 25;
    static constexpr int kDomainSize = 40;
    static constexpr int kAddressSize = 100;
    static constexpr int kMaxRecipients = QV_MAIL_MAX_RECIPIENTS;
    // Longest SMTP reply read before the server counts as not answering.
    static constexpr size_t kMaxReply = 64 * 1024;
    // Most lines of one reply; a reply as a whole also ends at the stream's time-out.
    static constexpr int kMaxReplyLines = 100;

    // A sender for the unit (NULL or "" for none; borrowed, at most 64
    // characters of it are read). MemoryAllocationError when it cannot be
    // allocated.
    static MailSender *createMailSender(const char *unit);

    // Reads "e-mail.cfg". 0; 268 no home directory; 2562 no file; 2561 bad
    // content. The settings are cleared first.
    int readConfigFile();
    // Replaces "e-mail.cfg" with the settings. 0; 268; 2570.
    int writeConfigFile();
    // Takes the caller's settings, in field order: 258 for a text without a
    // NUL within its field or tonum outside 0-20; 2563 for a text beginning
    // with '#' or holding a control character. The fields before a failure
    // stay copied.
    int setInfo(const EmailInfo *info);
    // Copies the settings into info.
    void toEmailInfo(EmailInfo *info) const;
    // Sends the mail. 0; 2563 incomplete settings or an empty recipient; 262
    // the server cannot be resolved or connected; 2564 refused or no answer;
    // the codes of loading "mailinf" when the sender names a unit.
    int sendMessage(const char *subject, const char *body);

    // The body as sent: every line begins with the prefix (stamp, unit, text)
    // and "/"; LF, CR LF and a bare CR each end a line with CR LF. The unit's
    // append text is loaded under lock 5 when the sender names a unit.
    int convertMessage(const char *body, std::string *out) const;
    // "%3s, %3s. %02d %02d:%02d:%02d %04d" of the local time t.
    static std::string mailDateStamp(std::time_t t);
    // Copies from up to its first CR, LF or NUL, at most size - 1 characters
    // (the caller's field holds size bytes). The number of characters the
    // line had before its end (may exceed size - 1).
    static size_t lineCopy(char *to, const char *from, size_t size);
    // The SMTP dialogue over an open stream. 0, 2563 or 2564.
    int smtpLoop(Stream *stream, const std::string &message) const;

    // True when text holds a control character (below 0x20, or 0x7F).
    static bool hasControl(const char *text);

  private:
    MailSender() = default;

    char unit_[65] = {};
    bool hasUnit_ = false;
    char domain_[kDomainSize] = {};
    char from_[kAddressSize] = {};
    char to_[kMaxRecipients][kAddressSize] = {};
    char smtp_[kAddressSize] = {};
    int tonum_ = 0;
    int onOff_ = 0;
};

#endif
