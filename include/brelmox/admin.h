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

/* ---- User LAN (the controllers' management port; QV600 and QV700) ---- */

#define QV_ERR_USED_PORT 1419      /* a TCP connection uses an address the change moves */
#define QV_ERR_CONNECTED_PORT 4208 /* QV600: connected through the management port */

/* Bits of QVUserLANDetail.support_index and valid_index, one per field after
 * valid_index. */
#define QV_USERLAN_SETTING_RESULT 0x001
#define QV_USERLAN_DHCP 0x002
#define QV_USERLAN_CURRENT_IPADDRESS 0x004
#define QV_USERLAN_CURRENT_SUBNET 0x008
#define QV_USERLAN_CURRENT_GATEWAY 0x010
#define QV_USERLAN_CURRENT_LINKSPEED 0x020
#define QV_USERLAN_SET_IPADDRESS 0x040
#define QV_USERLAN_SET_SUBNET 0x080
#define QV_USERLAN_SET_GATEWAY 0x100
#define QV_USERLAN_SET_LINKSPEED 0x200

/* One controller's user LAN (120 bytes). Addresses are dotted IPv4 texts,
 * read within their 16 bytes. Link modes: 0 auto, 0x80 100 Mbit/s full
 * duplex, 0xC0 100 Mbit/s half duplex, 0x90 10 Mbit/s full duplex, 0xD0
 * 10 Mbit/s half duplex. */
typedef struct QVUserLANDetail {
    int support_index;            /* offset 0: fields the model offers (QV_USERLAN_...) */
    int valid_index;              /* offset 4: fields the read filled */
    int setting_result;           /* offset 8: the array's result of the last setting */
    int dhcp;                     /* offset 12: QV700: 1 DHCP on, 0 fixed address */
    char current_ipaddress[16];   /* offset 16: address in use */
    char current_subnet[16];      /* offset 32 */
    char current_gateway[16];     /* offset 48 */
    int current_linkspeed_duplex; /* offset 64: QV700: link mode in use */
    char set_ipaddress[16];       /* offset 68: address to apply */
    char set_subnet[16];          /* offset 84 */
    char set_gateway[16];         /* offset 100 */
    int set_linkspeed_duplex;     /* offset 116: QV700: link mode to apply */
} QVUserLANDetail;

/* Both controllers' user LAN (252 bytes). */
typedef struct QVUserLANInformation {
    QVUserLANDetail ctl[2];    /* offset 0: controller 0 first */
    int mainte_ip_change_mode; /* offset 240: QV700: maintenance-port IP automatic change, 0 or 1 */
    int last_set_mode;         /* offset 244: QV700: mode of the last LAN setting (read only) */
    int logout_instruction;    /* offset 248: QV700 write: 1 logs the account users out */
} QVUserLANInformation;

/* Reads both controllers' settings. 0; 258 NULL info; 279 RE500 and older;
 * 257 the microprogram lacks the user-LAN change; the codes of the unit, the
 * controller check and the page exchange. */
QV_API int QV_GetQVUserLANInformation(const char *unit_name, QVSessionInfo *session,
                                      QVUserLANInformation *info);
/* Writes the set values (on QV700 a controller in DHCP mode keeps its
 * addresses). 0; 258 NULL info, a link mode, change mode or logout
 * instruction out of range; 1408, 1409, 1410 a set address, mask or gateway
 * text refused; 279; 257; 4208 a QV600 reached through its management port;
 * 1419 a TCP connection of a QV700 uses an address that the change moves
 * (listed in "netstat.inf" of the home directory). Nothing is sent after a
 * refusal. */
QV_API int QV_SetQVUserLANInformation(const char *unit_name, QVSessionInfo *session,
                                      QVUserLANInformation *info);

QV_END_DECLS

#endif /* BRELMOX_ADMIN_H */
