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

/* ---- SNMP agent settings (RE500 and later; the record write QV700) ---- */

#define QV_ERR_SNMP_CONFIG_SIZE 4128 /* a configuration file over 4,096 bytes */
#define QV_ERR_SNMP_NAME_SIZE 4129   /* a name file over 255 bytes */

#define QV_SNMP_CONF_SIZE 4096
#define QV_SNMP_NAME_SIZE 255

/* Bits of SnmpConfigInformation.set_valid. */
#define QV_SNMP_SET_CONF 0x1
#define QV_SNMP_SET_NAME 0x2

/* The two texts of the array's SNMP agent (4,356 bytes). The texts need no
 * terminator: a text ends at its first 0x00 or 0x1A byte or at the end of its
 * field. */
typedef struct SnmpConfigInformation {
    int set_valid;                  /* offset 0: QV_SNMP_SET_... bits a record write applies */
    char conf[QV_SNMP_CONF_SIZE];   /* offset 4: agent configuration text */
    char name[QV_SNMP_NAME_SIZE];   /* offset 4100: name text */
} SnmpConfigInformation;

/* In each, a NULL or empty path leaves that text alone. Files written by the
 * library are replaced whole and created with mode 0600 (they hold community
 * strings). */
/* Writes the texts of the given files to the array. 0; 258 no path; 260 a file
 * missing, not a regular file or not readable; 4128 a configuration file over
 * 4,096 bytes, 4129 a name file over 255 bytes (nothing is sent); the codes of
 * the unit, the controller check and the page exchange. */
QV_API int QV_SetSnmpConfig(const char *unit_name, QVSessionInfo *session, const char *conf_file,
                            const char *name_file);
/* Reads the array's texts into the given files. 0; 258; 260 a file cannot be
 * created; 265 a write error; the codes of the page exchange. */
QV_API int QV_SnmpConfigOutput(const char *unit_name, QVSessionInfo *session,
                               const char *conf_file, const char *name_file);
/* Loads the files into info (zeroed first; set_valid stays 0); no array
 * access. 0; 258 NULL info; 260; 4128; 4129. */
QV_API int QV_LoadSnmpConfig(const char *conf_file, const char *name_file,
                             SnmpConfigInformation *info);
/* Saves the texts of info into the files; no array access. 0; 258 NULL info;
 * 260; 265. */
QV_API int QV_SaveSnmpConfig(const char *conf_file, const char *name_file,
                             SnmpConfigInformation *info);
/* Writes the texts that set_valid flags to a QV700 array. 0; 258 NULL info;
 * 279 an older model; the codes of the unit, the controller check and the
 * page exchange. */
QV_API int QV_SetSnmpConfigonMemory(const char *unit_name, QVSessionInfo *session,
                                    SnmpConfigInformation *info);

/* ---- Audit log (QV700 with the audit-log function) ---- */

#define QV_ERR_AUDIT_NAME_LONG 1424  /* export file name of 256 characters or more */
#define QV_ERR_AUDIT_DIR_LONG 1425   /* the default export path would be too long */
#define QV_ERR_AUDIT_FILE 1427       /* the export file cannot be created or written */
#define QV_ERR_AUDIT_EMPTY 1428      /* the array's audit log is empty */

/* Bits of QVAuditLogInformation.set_valid. */
#define QV_AUDIT_SET_SERVER 0x1
#define QV_AUDIT_SET_INTERNAL 0x2

/* One syslog server (20 bytes). */
typedef struct QVAuditLogSyslogServer {
    int server_used;      /* offset 0: 0 or 1 */
    char ip_address[16];  /* offset 4: dotted IPv4 address; read within its 16 bytes */
} QVAuditLogSyslogServer;

/* Log transfer to syslog servers (44 bytes). */
typedef struct QVAuditLogSyslogServerInfo {
    int serverall_used;               /* offset 0: 1 the log goes to syslog servers */
    QVAuditLogSyslogServer server[2]; /* offset 4: server 1 and server 2 */
} QVAuditLogSyslogServerInfo;

/* The array's internal log (4 bytes). */
typedef struct QVAuditLogInternalLog {
    int internallog_used; /* offset 0: 0 or 1 */
} QVAuditLogInternalLog;

/* The audit-log settings (52 bytes). */
typedef struct QVAuditLogInformation {
    int set_valid;                              /* offset 0: write mask (QV_AUDIT_SET_...); 0 after a read */
    QVAuditLogSyslogServerInfo auditlog_server; /* offset 4 */
    QVAuditLogInternalLog auditlog_internallog; /* offset 48 */
} QVAuditLogInformation;

/* The clearing request (4 bytes); set_valid is not read. */
typedef struct QVAuditLogInit {
    int set_valid;
} QVAuditLogInit;

/* Each: 0; 258 NULL info or a refused value (API log); 1408 a refused syslog
 * server address (set); 279 any model but QV700; 257 a QV700 without the
 * audit-log function; the codes of the unit, the controller check and the
 * page exchange. */
QV_API int QV_GetQVAuditLogInformation(const char *unit_name, QVSessionInfo *session,
                                       QVAuditLogInformation *info);
QV_API int QV_SetQVAuditLogInformation(const char *unit_name, QVSessionInfo *session,
                                       QVAuditLogInformation *info);
/* Clears the array's audit log. */
QV_API int QV_InitQVAuditLog(const char *unit_name, QVSessionInfo *session, QVAuditLogInit *info);
/* Writes the array's internal audit log (its bytes without NULs) to
 * exportfile; an empty name means "audit/syslog.txt" of the home directory.
 * A file already there is kept whenever the export fails. 0; 258 NULL name;
 * 1424 a name of 256 characters or more; 268 no home directory; 1425; 260 the
 * file cannot be moved aside; 1427; 1428 the log is empty; 265; 279; 257; the
 * codes of the unit, the controller check and the page exchange. */
QV_API int QV_QVAuditLogExport(const char *unit_name, QVSessionInfo *session,
                               const char *exportfile);

/* ---- Controller LAN information (RE500, QV600 family, QV700) ---- */

/* Link modes of LANInformation.negotiation. */
#define QV_LAN_LINK_AUTO 0x00
#define QV_LAN_LINK_100_FULL 0x80
#define QV_LAN_LINK_100_HALF 0xC0
#define QV_LAN_LINK_10_FULL 0x90
#define QV_LAN_LINK_10_HALF 0xD0

/* One controller's LAN settings (80 bytes). Address texts are dotted IPv4
 * text, read within their 16 bytes (a field without a NUL is refused). */
typedef struct LANInformation {
    char dhcp;                     /* offset 0: 0 fixed address, 2 from DHCP (1 is refused) */
    char ip_address[16];           /* offset 1 */
    char subnet[16];               /* offset 17: subnet mask */
    char gateway[16];              /* offset 33: default gateway */
    char ether[18];                /* offset 49: MAC address "XX:XX:XX:XX:XX:XX", read only */
    char lan_connect;              /* offset 67: RE500: the LAN-connect bit, 0 or 1 */
    int mainte_ip_change_mode;     /* offset 68: QV700, older microprograms: 0 or 1; written, reads 0 */
    int mainte_ip_change_mode_new; /* offset 72: QV700, newer microprograms: 0 or 1 */
    int negotiation;               /* offset 76: QV700: QV_LAN_LINK_... */
} LANInformation;

/* One controller of page 3E/6A (72 bytes). */
typedef struct LanDetail {
    int dhcp;                  /* offset 0: 0 fixed address, 1 DHCP */
    char ip_address[16];       /* offset 4 */
    char subnet[16];           /* offset 20 */
    char gateway[16];          /* offset 36 */
    char ether[18];            /* offset 52: read only */
    unsigned char duplex_type; /* offset 70: the transfer-way bit, 0 or 1 */
    unsigned char link_speed;  /* offset 71: 0 10 Mbit/s, 1 100 Mbit/s, 0x80 automatic */
} LanDetail;

/* Both controllers' LAN settings (144 bytes), controller 0 first. */
typedef struct LANInformationEx {
    LanDetail ctl[2];
} LANInformationEx;

/* Controller ctl's LAN settings (ctl 0 or 1, a valid controller of the unit).
 * RE500 leaves the fields it does not read as the caller passed them; the
 * QV600 family and QV700 clear the record first. 0; 258 NULL info; 257 a
 * microprogram below "0401/A"; 259 ctl not a valid controller; the codes of
 * the unit, the controller check and the page exchange. */
QV_API int QV_GetLANInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                                LANInformation *info);
/* Writes info to controller ctl. mode non-zero sets the FD-backup flag of a
 * RE500 (no effect on other models). 0; 258 NULL info, dhcp not 0 or 2, a
 * QV700 change mode not 0 or 1 or a negotiation outside the five codes (each
 * checked only where the microprogram offers it); 1408, 1409, 1410 a refused
 * address, subnet mask or gateway; 257 a microprogram below "0307/P"; 259;
 * the codes of the unit, the controller check and the page exchange. A
 * refused value sends nothing. */
QV_API int QV_SetLANInformation(const char *unit_name, QVSessionInfo *session, int ctl,
                                LANInformation *info, int mode);
/* Offered by no array: 258 NULL info (before the unit is looked up), else
 * the unit lookup's code or 279. info is never touched. */
QV_API int QV_GetLANInformationEx(const char *unit_name, LANInformationEx *info);
QV_API int QV_SetLANInformationEx(const char *unit_name, LANInformationEx *info);

/* ---- Online system parameters (QV600 family, QV700) ---- */

#define QV_ERR_BAD_WEB_TITLE 1312 /* a backslash, apostrophe or double quote in web_title */

/* Bits of OnlineSystemParam.support_index and valid_index, one per field. */
#define QV_OSP_PROCOM 0x1
#define QV_OSP_WARNING_REPORT 0x2
#define QV_OSP_HIT_GUARANTEE 0x4
#define QV_OSP_NX_CONNECT 0x8
#define QV_OSP_AUTO_RECONST 0x10
#define QV_OSP_FORCE_WRITE_THROUGH 0x20
#define QV_OSP_CHANGE_LU 0x40
#define QV_OSP_MULTI_STREAM 0x80
#define QV_OSP_MULTI_STREAM_WRITE 0x100
#define QV_OSP_MULTI_STREAM_READ 0x200
#define QV_OSP_COMMAND_QUE 0x400
#define QV_OSP_SHUTDOWN_CHK1 0x800
#define QV_OSP_ADD_BAT_UNIT 0x1000
#define QV_OSP_HIGH_SEQ_WRITE 0x2000
#define QV_OSP_VN_IO_SWITCH 0x4000
#define QV_OSP_SYNC_CACHE_EXE 0x8000
#define QV_OSP_SYNC_CACHE_INV 0x10000
#define QV_OSP_WEB_TITLE 0x20000
#define QV_OSP_DRV_DETACH 0x40000

/* Bits of SystemParamCtl.support_index and valid_index. */
#define QV_OSP_CTL_ERROR_OUT 0x1
#define QV_OSP_CTL_WRITE_VERIFY 0x2

/* One controller's online system parameters (12 bytes). */
typedef struct SystemParamCtl {
    int support_index; /* offset 0: QV_OSP_CTL_... */
    int valid_index;   /* offset 4 */
    char error_out;    /* offset 8: error-output mode 0, 1 or 3 (QV600 but QV600H and QV600AT) */
    char write_verify; /* offset 9: 1 when the controller's write-and-verify is off */
} SystemParamCtl;

/* The online system parameters (84 bytes). Switches hold 0 (off) or 1 (on);
 * a write counts a switch as on only when it is 1. The index words are 0 on
 * the QV600 family; a write does not consult them. */
typedef struct OnlineSystemParam {
    int support_index;        /* offset 0: QV_OSP_... the model supports */
    int valid_index;          /* offset 4: QV_OSP_... this array can use now */
    char procom;              /* offset 8 */
    char warning_report;      /* offset 9 */
    char hit_guarantee;       /* offset 10 */
    char nx_connect;          /* offset 11 */
    char auto_reconst;        /* offset 12 */
    char force_write_through; /* offset 13 */
    char change_lu;           /* offset 14 */
    char multi_stream;        /* offset 15 */
    char multi_stream_write;  /* offset 16 */
    char multi_stream_read;   /* offset 17 */
    char command_que;         /* offset 18 */
    char shutdown_chk1;       /* offset 19: processor failure: 0 reset the fault, 1 shut down */
    char add_bat_unit;        /* offset 20: neither read nor written */
    char high_seq_write;      /* offset 21 */
    char vn_io_switch;        /* offset 22 */
    char sync_cache_exe;      /* offset 23 */
    char sync_cache_inv;      /* offset 24 */
    char drv_detach;          /* offset 25 */
    char web_title[33];       /* offset 26: at most 32 characters (read within the field) */
    SystemParamCtl ctl[2];    /* offset 60: controller 0 first */
} OnlineSystemParam;

/* Each: 0; 258 NULL info; 279 RE500 and older; 257 a QV600-family array below
 * revision "0652"; the codes of the unit, the controller check and the page
 * exchange. */
QV_API int QV_GetOnlineSystemParam(const char *unit_name, QVSessionInfo *session,
                                   OnlineSystemParam *info);
/* Also 1312 for a web title with a backslash, apostrophe or double quote,
 * before the unit is looked up. */
QV_API int QV_SetOnlineSystemParam(const char *unit_name, QVSessionInfo *session,
                                   OnlineSystemParam *info);

QV_END_DECLS

#endif /* BRELMOX_ADMIN_H */
