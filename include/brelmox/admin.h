/* Administration: host-side alert channels (e-mail alerts and the mail append
 * texts of the units), and array settings (boot options, online tuning and
 * tuning parameters, unit identifier). */
#ifndef BRELMOX_ADMIN_H
#define BRELMOX_ADMIN_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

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

/* ---- Boot options (QV700) ---- */

/* Bits of BootOption.support_index and valid_index, one per field. */
#define QV_BOOT_STARTUP_ATTR 0x1
#define QV_BOOT_DATA_SHARE 0x2
#define QV_BOOT_DRVDETACHMODE 0x4
#define QV_BOOT_VENDOR 0x8
#define QV_BOOT_PRODUCT 0x10
#define QV_BOOT_ROM_MICRO 0x20
#define QV_BOOT_RAM_MICRO 0x40
#define QV_BOOT_DELAY_TIME 0x80

/* The settings a QV700 array takes at start-up (56 bytes). A write looks only
 * at the fields; a switch counts as on only when it is 1. Texts are read
 * within their fields. */
typedef struct BootOption {
    int support_index; /* offset 0: fields the model supports (QV_BOOT_...) */
    int valid_index;   /* offset 4: fields this array can use */
    int startup_attr;  /* offset 8: 0 dual active mode, 1 single mode */
    int data_share;    /* offset 12: data-share mode; neither read nor written */
    int delay_time;    /* offset 16: delay of a planned shutdown, 0-255 */
    int drvdetachmode; /* offset 20: drive-detach mode, 0 off, 1 on */
    char vendor[9];    /* offset 24: INQUIRY vendor ID, 8 characters */
    char product[17];  /* offset 33: INQUIRY product ID, 16 characters */
    char rom_micro[3]; /* offset 50: ROM microprogram version, 2 characters */
    char ram_micro[3]; /* offset 53: RAM microprogram version, 2 characters */
} BootOption;

/* Each: 0; 258 NULL info, a single-mode start-up on a QV700H (set, test) or a
 * delay_time outside 0-255 (set, test); 279 any model but QV700; the codes of
 * the unit, the controller check and the page exchange. */
QV_API int QV_GetBootOption(const char *unit_name, QVSessionInfo *session, BootOption *info);
/* Writes info (after a cache synchronisation). */
QV_API int QV_SetBootOption(const char *unit_name, QVSessionInfo *session, BootOption *info);
/* Lets the array check info without applying it: 0 when it accepts the values. */
QV_API int QV_TestBootOption(const char *unit_name, QVSessionInfo *session, BootOption *info);

/* ---- Online tuning and tuning parameters (QV600 family, QV700) ---- */

#define QV_MAX_TUNING_LU 2048

/* Multi-stream prefetch values of the QV600 family (16 bytes). */
typedef struct MultiStreamInfo {
    int multistream_mode; /* offset 0: read only */
    int pre_count;        /* offset 4: 1 to 10 */
    int next_pre_mode;    /* offset 8: 0-255 */
    int pre_size;         /* offset 12: 64 to 10240 */
} MultiStreamInfo;

/* One LU's prefetch start (1 byte). */
typedef struct LUTuning {
    char pre_start;
} LUTuning;

/* The online tuning parameters (2,096 bytes). set_mode and def_mode choose
 * what a write changes: set_mode 0 with def_mode 0 the sweep values (and on
 * the QV600 family every LU's prefetch start, on a QV700 with cache trace the
 * two trace modes), 1 and 3 the default mode only, 2 the default LU; set_mode
 * 1 (QV600 family) with def_mode 0 the multi-stream values, with 5 the
 * default mode only. */
typedef struct OnlineTuningParam {
    int support_index;       /* offset 0: QV700 0xF; QV600 family 0 */
    int valid_index;         /* offset 4: QV700 0x3, 0xF with cache trace; QV600 family 0 */
    int set_mode;            /* offset 8: write only */
    char def_mode;           /* offset 12: write only */
    int def_lun;             /* offset 16: write only, the default LU of def_mode 2 */
    char dir_sweep;          /* offset 20 */
    char dir_sweep_stop;     /* offset 21 */
    int cache_control_mode;  /* offset 24: QV700 with cache trace, 0 or 1 */
    int detailed_trace_mode; /* offset 28: QV700 with cache trace, 0 or 1 */
    MultiStreamInfo multi;   /* offset 32: QV600 family */
    LUTuning lu[QV_MAX_TUNING_LU]; /* offset 48: QV600 family, index = LU number */
} OnlineTuningParam;

/* The read-buffer tuning of the QV600 family (16 bytes). */
typedef struct TuningParam {
    char def_mode;           /* offset 0: write only: 0 writes the reservation, 1 the mode only */
    int reserve_rd_buf_mode; /* offset 4: reserved read-buffer mode, 0-255 */
    int current_rd_buf_mode; /* offset 8: read only */
    char reserve_buf_size;   /* offset 12: reserved buffer size */
    char current_buf_size;   /* offset 13: read only */
} TuningParam;

/* Each: 0; 258 NULL info or a refused value (API log); 257 a QV600 below
 * revision 0652; 279 RE500 and older; the codes of the unit, the controller
 * check and the page exchange. */
QV_API int QV_GetOnlineTuningParam(const char *unit_name, QVSessionInfo *session,
                                   OnlineTuningParam *info);
QV_API int QV_SetOnlineTuningParam(const char *unit_name, QVSessionInfo *session,
                                   OnlineTuningParam *info);
/* The QV600 family only (279 otherwise). */
QV_API int QV_GetTuningParam(const char *unit_name, TuningParam *info);
QV_API int QV_SetTuningParam(const char *unit_name, TuningParam *info);

/* ---- Unit identifier (QV600 family) ---- */

/* One controller's identifier (16 bytes). */
typedef struct ControllerInfo {
    int ctrl_name_mode; /* offset 0: name mode, 0 or 1 (a write keeps bit 0 only) */
    char id_front[9];   /* offset 4: front part, 8 characters */
    char id_rear[3];    /* offset 13: rear part, 2 characters, read only */
} ControllerInfo;

/* The names of a QV600 array and its controllers (40 bytes). */
typedef struct UnitIdentifier {
    char equipment_id[5]; /* offset 0: 4 characters */
    ControllerInfo ctl[2]; /* offset 8: controller 0 first */
} UnitIdentifier;

/* Each: 0; 258 NULL info; 279 any model but the QV600 family; the codes of
 * the unit, the controller check and the page exchange. */
QV_API int QV_GetUnitIdentifier(const char *unit_name, UnitIdentifier *info);
QV_API int QV_SetUnitIdentifier(const char *unit_name, UnitIdentifier *info);

QV_END_DECLS

#endif /* BRELMOX_ADMIN_H */
