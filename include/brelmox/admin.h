/* Administration: host-side alert channels (e-mail alerts and the mail append
 * texts of the units). */
#ifndef BRELMOX_ADMIN_H
#define BRELMOX_ADMIN_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* Result codes of the e-mail functions. */
#define QV_ERR_MAIL_CONNECT 262         /* the SMTP server cannot be resolved or connected */
#define QV_ERR_MAIL_CONFIG 2561        /* "e-mail.cfg" has bad content */
#define QV_ERR_MAIL_CONFIG_OPEN 2562   /* "e-mail.cfg" cannot be opened */
#define QV_ERR_MAIL_SETTINGS 2563      /* settings incomplete, empty recipient, '#' or control character */
#define QV_ERR_MAIL_REJECTED 2564      /* the SMTP server refused a step or did not answer */
#define QV_ERR_MAIL_APPEND_OPEN 2566   /* "mailinf" cannot be opened or created */
#define QV_ERR_MAIL_APPEND_CONTENT 2567 /* "mailinf" has bad content */
#define QV_ERR_MAIL_APPEND_LENGTH 2568 /* an append text over 64 characters */
#define QV_ERR_MAIL_CONFIG_WRITE 2570  /* "e-mail.cfg" cannot be written */

#define QV_MAIL_MAX_RECIPIENTS 20

/* The host's mail settings ("e-mail.cfg"). Texts are NUL-terminated within
 * their fields. */
typedef struct EmailInfo {
    int on_off;                          /* 1 on, anything else off; not consulted when sending */
    char domain[40];                     /* sent with "helo" */
    char smtp[100];                      /* SMTP server: dotted IPv4 address or host name */
    char from[100];                      /* sender address */
    int tonum;                           /* recipients in use, 0 to 20 */
    char to[QV_MAIL_MAX_RECIPIENTS][100]; /* recipient addresses */
} EmailInfo;

/* Reads "e-mail.cfg" into info; on any failure info is zero-filled. 0; 258
 * NULL; 268 no home directory; 2562 no file; 2561 bad content. */
QV_API int QV_GetEmailInfo(EmailInfo *info);
/* Checks info and replaces "e-mail.cfg". 0; 258 NULL, a text without a NUL
 * within its field, tonum outside 0-20; 2563 a text beginning with '#' or
 * holding a control character; 2570 the file cannot be written. */
QV_API int QV_SetEmailInfo(EmailInfo *info);
/* Sends a mail with the stored settings over SMTP (TCP port 25). unit (may be
 * NULL) names the unit whose append text prefixes every body line. 0; 258
 * NULL subject or body; 2563 settings incomplete or a control character in
 * the subject; 262 the server cannot be resolved or reached; 2564 the server
 * refused a step or did not answer. */
QV_API int QV_SendEmail(const char *unit, const char *subject, const char *body);
/* The same with the settings given in info (checked as QV_SetEmailInfo does);
 * "e-mail.cfg" is not read. */
QV_API int QV_SendEmailTest(const char *unit, EmailInfo *info, const char *subject,
                            const char *body);
/* The unit's append text (text holds 65 bytes; empty when it has none).
 * "mailinf" is created empty when missing. 0; 258; 268; 2566; 2567. */
QV_API int QV_GetMailAppendInfo(const char *unit, char *text);
/* Sets the unit's append text (at most 64 characters; an empty text removes
 * it) and replaces "mailinf". 0; 258; 265; 268; 2566; 2567; 2568. */
QV_API int QV_SetMailAppendInfo(const char *unit, const char *text);
/* Removes the unit's append text. 0; 258 NULL or empty unit; 265; 268; 2566;
 * 2567. */
QV_API int QV_DelMailAppendInfo(const char *unit);

QV_END_DECLS

#endif /* BRELMOX_ADMIN_H */
