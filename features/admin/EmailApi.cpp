// The e-mail and mail append-text functions of the API.
#include <cstring>
#include <memory>

#include "brelmox/admin.h"
#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ThreadLock.h"
#include "features/admin/MailAppendInfo.h"
#include "features/admin/MailSender.h"

namespace {

// The mail settings from "e-mail.cfg", read under lock 4.
int loadSettings(MailSender *sender) {
    // The same lock guards the write in QV_SetEmailInfo, so reads and writes of the file do not
    // interleave.
    ThreadLock guard(LOCK_EMAIL);
    guard.lock();
    return sender->readConfigFile();
}

// Shared by QV_SendEmail and QV_SendEmailTest; the subject and body checks run before any sender
// is created.
int sendWith(const char *unit, const EmailInfo *given, const char *subject, const char *body) {
    if (subject == nullptr || body == nullptr) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : subject = %p, body = %p",
                       static_cast<const void *>(subject), static_cast<const void *>(body));
    }
    // The subject goes into a header line: a control character could end it
    // and add a header or a command.
    if (MailSender::hasControl(subject)) {
        return apiFail(QV_ERR_MAIL_SETTINGS, "Invalid Parameter : subject holds a control character");
    }
    std::unique_ptr<MailSender> sender(MailSender::createMailSender(unit));
    // Given settings take the place of the file: with them, e-mail.cfg is never read and no lock
    // is taken.
    int rc = given != nullptr ? sender->setInfo(given) : loadSettings(sender.get());
    if (rc != 0) {
        return rc;
    }
    return sender->sendMessage(subject, body);
}

}  // namespace

int QV_GetEmailInfo(EmailInfo *info) {
    return apiCall("QV_GetEmailInfo", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : email = NULL");
        }
        // The record is zeroed first, so a failed read leaves the caller an all-zero record rather
        // than stale data.
        std::memset(info, 0, sizeof *info);
        // No unit is needed to read or write the settings file, so the sender is made with a null
        // unit.
        std::unique_ptr<MailSender> sender(MailSender::createMailSender(nullptr));
        int rc = loadSettings(sender.get());
        if (rc == 0) {
            sender->toEmailInfo(info);
        }
        return rc;
    });
}

int QV_SetEmailInfo(EmailInfo *info) {
    return apiCall("QV_SetEmailInfo", {apiWord(info)}, [&] {
        if (info == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : email = NULL");
        }
        std::unique_ptr<MailSender> sender(MailSender::createMailSender(nullptr));
        // setInfo takes and checks the record before the lock, so a rejected record returns
        // without touching the file.
        int rc = sender->setInfo(info);
        if (rc != 0) {
            return rc;
        }
        ThreadLock guard(LOCK_EMAIL);
        guard.lock();
        return sender->writeConfigFile();
    });
}

int QV_SendEmail(const char *unit, const char *subject, const char *body) {
    // The stored settings are used; the subject and body checks are in sendWith.
    return apiCall("QV_SendEmail", {apiWord(unit), apiWord(subject), apiWord(body)},
                   NoMemoryExit::kExitLine, [&] { return sendWith(unit, nullptr, subject, body); });
}

int QV_SendEmailTest(const char *unit, EmailInfo *info, const char *subject, const char *body) {
    return apiCall("QV_SendEmailTest",
                   {apiWord(unit), apiWord(info), apiWord(subject), apiWord(body)}, [&] {
                       // Unlike QV_SendEmail, a test needs settings from the caller and never
                       // reads e-mail.cfg.
                       if (info == nullptr) {
                           return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : email = NULL");
                       }
                       return sendWith(unit, info, subject, body);
                   });
}

int QV_GetMailAppendInfo(const char *unit, char *text) {
    return apiCall("QV_GetMailAppendInfo", {apiWord(unit), apiWord(text)}, [&] {
        if (unit == nullptr || text == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %p, text = %p",
                           static_cast<const void *>(unit), static_cast<void *>(text));
        }
        ThreadLock guard(LOCK_MAILINF);
        guard.lock();
        MailAppendInfoConverter infos;
        int rc = infos.readConfigFile();
        // The text is emptied even when the read fails, so the caller never reads an unset buffer.
        text[0] = '\0';
        if (rc == 0) {
            infos.getMailAppendInfo(unit, text);
        }
        return rc;
    });
}

int QV_SetMailAppendInfo(const char *unit, const char *text) {
    return apiCall("QV_SetMailAppendInfo", {apiWord(unit), apiWord(text)}, [&] {
        if (unit == nullptr || text == nullptr) {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %p, text = %p",
                           static_cast<const void *>(unit), static_cast<const void *>(text));
        }
        // The text must end within kFieldSize - 1 characters, leaving room for its NUL; this is
        // checked before the lock is taken.
        if (!callerTextFits(text, MailAppendInfoConverter::kFieldSize - 1)) {
            return apiFail(QV_ERR_MAIL_APPEND_LENGTH, "Invalid Parameter : text is over 64 Bytes");
        }
        // Read, change and write of the whole file happen under one lock, so two callers setting
        // different units cannot lose each other's entries.
        ThreadLock guard(LOCK_MAILINF);
        guard.lock();
        MailAppendInfoConverter infos;
        int rc = infos.readConfigFile();
        if (rc != 0) {
            return rc;
        }
        infos.setMailAppendInfo(unit, text);
        // The file is rewritten only when the entry changed; setting the text it already has
        // returns 0 without a write.
        return infos.changed() ? infos.writeConfigFile() : 0;
    });
}

int QV_DelMailAppendInfo(const char *unit) {
    return apiCall("QV_DelMailAppendInfo", {apiWord(unit)}, [&] {
        // Only deletion refuses an empty unit name; Get and Set check for null alone.
        if (unit == nullptr || unit[0] == '\0') {
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : unit = %s",
                           unit == nullptr ? "NULL" : "\"\"");
        }
        ThreadLock guard(LOCK_MAILINF);
        guard.lock();
        MailAppendInfoConverter infos;
        int rc = infos.readConfigFile();
        if (rc != 0) {
            return rc;
        }
        // Deletion is setting the unit's text to empty.
        infos.setMailAppendInfo(unit, "");
        return infos.changed() ? infos.writeConfigFile() : 0;
    });
}
