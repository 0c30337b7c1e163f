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

/* ---- Accounts and sessions (QV700 with account management) ---- */

#define QV_ERR_ACCOUNT_PASSWORD 0x2001 /* bad account password length or character */

#define QV_ACCOUNT_USER_ID_SIZE 257  /* user ID field: 1 to 256 characters and a NUL */
#define QV_ACCOUNT_PASSWD_SIZE 257   /* password field: 0 to 256 characters and a NUL */
#define QV_ACCOUNT_LOG_STRING_SIZE 128 /* audit-log message: at most 127 characters */

/* A login (648 bytes). log_option: 0, 1 or 2, the audit-log flag of the
 * login; 2 also sends log_string. Texts are read within their fields. */
typedef struct QVAccountLogin {
    char user_id[QV_ACCOUNT_USER_ID_SIZE];       /* offset 0 */
    char passwd[QV_ACCOUNT_PASSWD_SIZE];         /* offset 257: the clear password */
    int log_option;                              /* offset 516 */
    char log_string[QV_ACCOUNT_LOG_STRING_SIZE]; /* offset 520 */
} QVAccountLogin;

/* A logout (4 bytes). log_option: 0 or 1. */
typedef struct QVAccountLogout {
    int log_option;
} QVAccountLogout;

/* A forced logout: the account whose sessions end (257 bytes). */
typedef struct ForcedLogoutInfo {
    char user_id[QV_ACCOUNT_USER_ID_SIZE];
} ForcedLogoutInfo;

/* The alert-check account (520 bytes). The caller gives the clear password;
 * inside the library, after a load from the account file, the first 256
 * bytes of passwd hold its scrambled form. */
typedef struct AlertCheckUser {
    char user_id[QV_ACCOUNT_USER_ID_SIZE]; /* offset 0 */
    char passwd[QV_ACCOUNT_PASSWD_SIZE];   /* offset 257 */
    int account_enable;                    /* offset 516: 1 enabled, 0 disabled */
} AlertCheckUser;

/* Logs the account in. The password travels only in the library's own
 * scrambled form (which real arrays do not accept); on success session holds
 * the session the array issued (32 zero bytes when it issued none), on any
 * failure it is left as it was. 0; 258 NULL account or session, or a
 * refused field (API log; the password is never shown); 279 a model before
 * QV700; 257 no account management, or the array refused the login page as
 * an unsupported request; the codes of the unit, the controller check and the
 * page exchange. A controller that reports not ready (0x1029501) does not
 * stop the login. */
QV_API int QV_LoginQVAccount(const char *unit_name, QVAccountLogin *account,
                             QVSessionInfo *session);
/* Ends the caller's session (session may be NULL: none is sent). Codes as
 * QV_LoginQVAccount, 258 for a NULL logout. */
QV_API int QV_LogoutQVAccount(const char *unit_name, QVSessionInfo *session,
                              QVAccountLogout *logout);
/* Ends the sessions of info->user_id on the authority of the caller's
 * session. Codes as QV_LogoutQVAccount, except that the array's codes
 * (0x1029501 and an unsupported request included) come back unchanged. */
QV_API int QV_ForcedLogoutQVAccount(const char *unit_name, QVSessionInfo *session,
                                    ForcedLogoutInfo *info);
/* One read of the unit page under the session (NULL: none), without retries,
 * so that the array keeps the session alive; no model check and no feature
 * gate (before QV700 no session is sent). The codes of the unit and the
 * controller check. */
QV_API int QV_KeepSession(const char *unit_name, QVSessionInfo *session);
/* ---- Maintenance LAN (QV700) ---- */

/* Bits of MainteLanInfoDetail.valid_index. */
#define QV_MAINTE_IP_ADDRESS 0x1
#define QV_MAINTE_CONNECT_STATUS 0x2

/* One maintenance port (24 bytes). */
typedef struct MainteLanInfoDetail {
    int valid_index;     /* offset 0: QV_MAINTE_... bits; 3 when filled, else 0 */
    char ip_address[16]; /* offset 4: dotted text */
    int connect_status;  /* offset 20: the array's connection-state byte */
} MainteLanInfoDetail;

/* An address to set, or a network the array offers (20 bytes). */
typedef struct MainteIPAddress {
    char ip_addr[16];       /* offset 0: dotted text, read within its 16 bytes */
    int logout_instruction; /* offset 16: write only: 1 logs the account users out, 0 not */
} MainteIPAddress;

/* The maintenance addresses of the controllers and NAS node controllers and
 * the address controller 0 takes next (164 bytes). */
typedef struct MainteLanInfo {
    MainteLanInfoDetail current_ctl[2]; /* offset 0 */
    MainteLanInfoDetail current_nnc[4]; /* offset 48: only the nodes of the NAS kind */
    MainteIPAddress setting_ctl0;       /* offset 144 */
} MainteLanInfo;

/* One host number (4 bytes). */
typedef struct MainteHostAddress {
    int host_address;
} MainteHostAddress;

/* The networks and host numbers the maintenance addresses may take (128
 * bytes). All five networks are filled, whatever available_count says. */
typedef struct MainteLanAvailableList {
    int available_count;                  /* offset 0 */
    MainteIPAddress available_network[5]; /* offset 4: logout_instruction stays 0 */
    MainteHostAddress available_host_ctl[2]; /* offset 104 */
    MainteHostAddress available_host_nnc[4]; /* offset 112 */
} MainteLanAvailableList;

/* Each: 0; 258 NULL record, a logout_instruction other than 0 or 1 (set);
 * 1408 an ip_addr that is not a host address (empty, not dotted decimal,
 * first part 127 or 255, last part 255, no NUL within 16 bytes), refused
 * before the array is contacted; 279 any model but QV700; 257 a QV700
 * without the maintenance LAN; the codes of the unit, the controller check
 * and the page exchange. The set writes ip_addr as the next address of
 * controller 0 and nothing else. */
QV_API int QV_GetMainteLanInfo(const char *unit_name, QVSessionInfo *session, MainteLanInfo *info);
QV_API int QV_GetMainteLanAvailableList(const char *unit_name, QVSessionInfo *session,
                                        MainteLanAvailableList *list);
QV_API int QV_SetMainteIPAddress(const char *unit_name, QVSessionInfo *session,
                                 MainteIPAddress *address);

/* ---- LAN port numbers (QV600 and QV700) ---- */

/* One controller's LAN service port (4 bytes). */
typedef struct LANPortNumberCtl {
    int port_num; /* 1 to 65535 */
} LANPortNumberCtl;

/* The LAN service ports of both controllers (12 bytes). */
typedef struct LANPortNumber {
    LANPortNumberCtl ctl[2]; /* offset 0: controller 0 first */
    int logout_instruction;  /* offset 8: write, QV700: 1 logs the account users out, 0 not */
} LANPortNumber;

/* Reads the ports of the unit's controllers (ctl[1] only on a dual unit);
 * nothing else of the record is written. 0; 258 NULL info; 279 RE500 and
 * older; 257 the microprogram lacks the port-number change; the codes of the
 * unit, the controller check and the page exchange. */
QV_API int QV_GetLANPortNumber(const char *unit_name, QVSessionInfo *session, LANPortNumber *info);
/* Writes ctl[ctl].port_num through controller ctl; the other controller's
 * port stays. 0; 258 NULL info, ctl outside 0-1, a port outside 1-65535
 * (both checked before the model), a logout_instruction other than 0 or 1
 * (QV700); 279; 257; 259 ctl is not a valid controller of the unit. */
QV_API int QV_SetLANPortNumber(const char *unit_name, QVSessionInfo *session, int ctl,
                               LANPortNumber *info);
/* ---- Time zone and NTP servers (QV700 with the time-zone function) ---- */

#define QV_ERR_NTP_SAME_SERVER 4167 /* both NTP servers set to the same address */

#define QV_MAX_TIMEZONES 100
#define QV_TZ_PLACENAME_SIZE 128
#define QV_NTP_SERVER_SIZE 16

/* One time zone of the array's table (132 bytes). */
typedef struct TimeZoneInfo {
    int dst_enable;                      /* offset 0: 1 the zone has daylight saving, 0 none */
    char placename[QV_TZ_PLACENAME_SIZE]; /* offset 4: place name, NUL-terminated */
} TimeZoneInfo;

/* The array's time zones (13,204 bytes); entry n is zone number n. */
typedef struct TimeZoneList {
    int tzcount;                                  /* offset 0: valid entries, 0-100 */
    TimeZoneInfo timezoneinfo[QV_MAX_TIMEZONES];  /* offset 4 */
} TimeZoneList;

/* One NTP server (20 bytes). */
typedef struct NTPServer {
    int set_valid; /* offset 0: write only: 1 set the server (an empty text clears it),
                    * 0 clear its valid bit and keep its text; not filled by reads */
    char ntpserver[QV_NTP_SERVER_SIZE]; /* offset 4: dotted IPv4 address, at most 15
                                         * characters; read within its 16 bytes */
} NTPServer;

/* The array's time settings (180 bytes). */
typedef struct TimeInfo {
    int tzentryno;             /* offset 0: number of the zone in use, 0-255 on a write */
    int dst_valid;             /* offset 4: daylight-saving switch (the array's byte), 0-255 */
    TimeZoneInfo timezoneinfo; /* offset 8: the zone in use (read only; cleared when the
                                * array names no zone of its table) */
    NTPServer ntpinfo[2];      /* offset 140: NTP server 1 and 2 */
} TimeInfo;

/* Each: 0; 258 NULL record or a refused value (API log); 279 any model but
 * QV700; 257 a QV700 without the time-zone function; the codes of the unit,
 * the controller check and the page exchange. */
QV_API int QV_GetTimeZoneList(const char *unit_name, QVSessionInfo *session, TimeZoneList *list);
/* Fills info except the two set_valid fields. */
QV_API int QV_GetTimeInfo(const char *unit_name, QVSessionInfo *session, TimeInfo *info);
/* Writes the zone number, the daylight-saving switch and the NTP servers.
 * The servers are checked before the unit is resolved: 258 a set_valid other
 * than 0 or 1 or a set address that is not dotted IPv4; 4167 both servers set
 * to the same address; 258 clearing server 1 on an array with a NAS port. */
QV_API int QV_SetTimeInfo(const char *unit_name, QVSessionInfo *session, TimeInfo *info);

/* ---- Cache partitions (QV700) ---- */

#define QV_MAX_CACHE_PARTITIONS 32
#define QV_MAX_PARTITION_LU 4096

/* Bits of CachePartition.support_index and valid_index. */
#define QV_CPRT_PT_COUNT 0x01
#define QV_CPRT_USER_CAPACITY 0x02
#define QV_CPRT_FREE_CAPA_CTL0 0x04
#define QV_CPRT_FREE_CAPA_CTL1 0x08 /* not on a single-controller array */
#define QV_CPRT_CURRENT_VALUE 0x10
#define QV_CPRT_RESERVE_VALUE 0x20

/* Bits of CachePartitionDetail.support_index and valid_index. */
#define QV_CPRT_PT_VALID 0x01
#define QV_CPRT_PT_SIZE_MIN 0x02
#define QV_CPRT_PT_SIZE 0x04
#define QV_CPRT_CTL 0x08
#define QV_CPRT_SEGMENT_SIZE 0x10

/* One cache partition (28 bytes). Sizes and capacities are the array's
 * numbers, passed unchanged. */
typedef struct CachePartitionDetail {
    int support_index; /* offset 0 */
    int valid_index;   /* offset 4 */
    int pt_valid;      /* offset 8: 1 the partition's size is above 0; a write with 0 sends
                        * size, controller and segment size 0 (and sets them 0 here) */
    int pt_size_min;   /* offset 12: smallest size (current entries only) */
    int pt_size;       /* offset 16 */
    int ctl;           /* offset 20: owning controller, 0-255 on a write */
    int segment_size;  /* offset 24 */
} CachePartitionDetail;

/* The array's cache partitions (1,816 bytes). A write sends the reserved
 * settings of the partitions below pt_count. */
typedef struct CachePartition {
    int support_index;  /* offset 0: QV_CPRT_... */
    int valid_index;    /* offset 4 */
    int pt_count;       /* offset 8: partitions of the array, at most 32 */
    int user_capacity;  /* offset 12 */
    int free_capa_ctl0; /* offset 16 */
    int free_capa_ctl1; /* offset 20: 0 on a single-controller array */
    CachePartitionDetail current_value[QV_MAX_CACHE_PARTITIONS]; /* offset 24 */
    CachePartitionDetail reserve_value[QV_MAX_CACHE_PARTITIONS]; /* offset 920 */
} CachePartition;

/* Bits of LuCachePartition.support_index and valid_index. */
#define QV_LUPRT_CURRENT 0x01
#define QV_LUPRT_RESERVE 0x02
#define QV_LUPRT_NOW 0x04  /* with the partition-place change function */
#define QV_LUPRT_PAIR 0x08 /* with the partition-place change function */

/* The cache partition of every LU (65,544 bytes); entry n is LU n, -1 for
 * none. Entries from the array's LU count on are neither read nor written. */
typedef struct LuCachePartition {
    int support_index;                         /* offset 0: 0x0F */
    int valid_index;                           /* offset 4: 0x03, or 0x0F */
    int current_prt_num[QV_MAX_PARTITION_LU];  /* offset 8: read only */
    int reserve_prt_num[QV_MAX_PARTITION_LU];  /* offset 16392: -1 keeps the array's */
    int now_prt_num[QV_MAX_PARTITION_LU];      /* offset 32776: read only */
    int pair_prt_num[QV_MAX_PARTITION_LU];     /* offset 49160: -1 none */
} LuCachePartition;

/* Each: 0; 258 NULL record or (writes) a value a page field cannot hold
 * (a controller or partition outside -1..255, API log), nothing sent; 279
 * any model but QV700; the codes of the unit, the controller check and the
 * page exchange (the array decides on sizes, controllers and partitions). */
QV_API int QV_GetCachePartition(const char *unit_name, QVSessionInfo *session,
                                CachePartition *info);
QV_API int QV_SetCachePartition(const char *unit_name, QVSessionInfo *session,
                                CachePartition *info);
QV_API int QV_GetLuCachePartition(const char *unit_name, QVSessionInfo *session,
                                  LuCachePartition *info);
/* Writes the reserved partitions and, with the partition-place change
 * function, the pair partitions. */
QV_API int QV_SetLuCachePartition(const char *unit_name, QVSessionInfo *session,
                                  LuCachePartition *info);

/* ---- Prefetch settings ---- */

#define QV_MAX_PREFETCH_LU 4096

/* The staging settings of page 3B, every model (20 bytes). */
typedef struct PrefetchInformation {
    int stg_rd0;      /* offset 0: staging amount for RAID 0, 0-65535 */
    int stg_rd1;      /* offset 4: RAID 1, 0-65535 */
    int stg_rd5;      /* offset 8: RAID 5, 0-65535 */
    int stg_next;     /* offset 12: next-staging setting, 0-255 */
    int stg_hed_size; /* offset 16: head size, 0-255 */
} PrefetchInformation;

/* Multi-stream settings of one LU (16 bytes), each 0 or 1. */
typedef struct PrefetchTuningLURange {
    int multi_stream_read;  /* offset 0 */
    int multi_stream_write; /* offset 4 */
    int next_pre_mode;      /* offset 8 */
    int pre_std;            /* offset 12 */
} PrefetchTuningLURange;

/* Prefetch sizes of one LU (8 bytes), each 0 or 1-65535. */
typedef struct PrefetchLUInfo {
    int pre_size_basis;    /* offset 0 */
    int pre_size_fixation; /* offset 4 */
} PrefetchLUInfo;

#define QV_PREFETCH_SUPPORT_INDEX 0x01031B1F
#define QV_PREFETCH_VALID_INDEX 0x0003001F
#define QV_PREFETCH_VALID_MULTI_LU 0x01001B00 /* added with per-LU multi-stream settings */

/* The prefetch tuning of a QV700 array (98,340 bytes); entry n is LU n.
 * setting_range and lu_range are read and written only on arrays with
 * per-LU multi-stream settings (0 after a read otherwise). */
typedef struct PrefetchTuning {
    int support_index;      /* offset 0 */
    int valid_index;        /* offset 4 */
    int set_mode;           /* offset 8: write only: 0 send the values, 1 select the
                             * array's default prefetch mode and send nothing else */
    int setting_range;      /* offset 12: 0 or 1 */
    int multi_stream_read;  /* offset 16: 0 or 1 */
    int multi_stream_write; /* offset 20: 0 or 1 */
    int seq_count;          /* offset 24: 0-10 */
    int next_pre_mode;      /* offset 28: 0 or 1 */
    int pre_std;            /* offset 32: 0 or 1 */
    PrefetchTuningLURange lu_range[QV_MAX_PREFETCH_LU]; /* offset 36 */
    PrefetchLUInfo lu[QV_MAX_PREFETCH_LU];              /* offset 65572 */
} PrefetchTuning;

/* Each: 0; 258 NULL record or (set) a value a page field cannot hold (API
 * log), nothing sent; the codes of the unit, the controller check and the
 * page exchange. */
QV_API int QV_GetPrefetchInformation(const char *unit_name, QVSessionInfo *session,
                                     PrefetchInformation *info);
QV_API int QV_SetPrefetchInformation(const char *unit_name, QVSessionInfo *session,
                                     PrefetchInformation *info);
/* Each: 0; 258 NULL record or (set) a refused value (API log), nothing sent;
 * 279 any model but QV700 (nothing sent); the codes of the unit, the
 * controller check and the page exchange. Every value is checked, also with
 * set_mode 1. */
QV_API int QV_GetPrefetchTuning(const char *unit_name, QVSessionInfo *session,
                                PrefetchTuning *info);
QV_API int QV_SetPrefetchTuning(const char *unit_name, QVSessionInfo *session,
                                PrefetchTuning *info);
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

/* ---- Account administration and account information (QV700 with account
 * management) ---- */

#define QV_ACCOUNT_LIST_MAX 21     /* entries of QVAccountInfoList */
#define QV_ACCOUNT_ROLE_MAX 32     /* entries of QVAccountRoleInformation */
#define QV_ACCOUNT_RESOURCE_MAX 9  /* resource indexes of OwnUserPermission */

/* One account (536 bytes). set_passwd (change only): 1 checks and sends
 * passwd, 0 keeps the password, 2 is passed to the array without one.
 * account_type is filled by reads and never sent. role must not be 0.
 * account_enable: 1 enabled, 0 disabled. */
typedef struct QVAccountBaseInfo {
    char user_id[QV_ACCOUNT_USER_ID_SIZE]; /* offset 0 */
    int set_passwd;                        /* offset 260 */
    char passwd[QV_ACCOUNT_PASSWD_SIZE];   /* offset 264: the clear password */
    int account_type;                      /* offset 524 */
    int role;                              /* offset 528 */
    int account_enable;                    /* offset 532 */
} QVAccountBaseInfo;

/* The account to delete (257 bytes). */
typedef struct QVAccountDelete {
    char user_id[QV_ACCOUNT_USER_ID_SIZE];
} QVAccountDelete;

/* A change of the logged-in account's own password (771 bytes). */
typedef struct OwnUserPassword {
    char user_id[QV_ACCOUNT_USER_ID_SIZE];    /* offset 0 */
    char old_passwd[QV_ACCOUNT_PASSWD_SIZE];  /* offset 257 */
    char new_passwd[QV_ACCOUNT_PASSWD_SIZE];  /* offset 514 */
} OwnUserPassword;

/* One registered account (544 bytes); set_passwd and passwd stay zero. */
typedef struct QVAccountInfo {
    QVAccountBaseInfo account_base_info; /* offset 0 */
    int number_session;                  /* offset 536: all sessions of the account */
    int modify_session;                  /* offset 540: its modify sessions */
} QVAccountInfo;

/* The registered accounts (11,428 bytes), filled from the front. */
typedef struct QVAccountInfoList {
    int regist_account_count;                        /* offset 0 */
    QVAccountInfo account_info[QV_ACCOUNT_LIST_MAX]; /* offset 4 */
} QVAccountInfoList;

typedef struct QVAccountRole {
    char role_name[QV_ACCOUNT_USER_ID_SIZE];
} QVAccountRole;

/* The defined roles (8,228 bytes): bit i of role_valid_index set means role
 * i is defined; role_info is indexed by role number. */
typedef struct QVAccountRoleInformation {
    int role_valid_index;                         /* offset 0 */
    QVAccountRole role_info[QV_ACCOUNT_ROLE_MAX]; /* offset 4 */
} QVAccountRoleInformation;

/* The logged-in account's rights (76 bytes), per resource index. */
typedef struct OwnUserPermission {
    int operation_auth[QV_ACCOUNT_RESOURCE_MAX];          /* offset 0 */
    int role;                                             /* offset 36 */
    int original_operation_auth[QV_ACCOUNT_RESOURCE_MAX]; /* offset 40 */
} OwnUserPermission;

typedef struct AccountOptionInfo {
    int password_min_length;
    int session_timeout;
} AccountOptionInfo;

typedef struct AccountAdditionalInfo {
    int keep_alive_time; /* session_timeout x 30 */
} AccountAdditionalInfo;

/* The account options (12 bytes). */
typedef struct AccountOption {
    AccountOptionInfo option_info;         /* offset 0 */
    AccountAdditionalInfo additional_info; /* offset 8 */
} AccountOption;

/* Each under the caller's session: 0; 258 NULL info or a refused field (API
 * log; a password is never shown); 0x2001 a new password over 256
 * characters or with a character outside 0x21-0x7E; 279 a model before
 * QV700; 257 no account management; the codes of the unit, the controller
 * check and the page exchange, unchanged. Nothing is written back. */
QV_API int QV_CreateAccount(const char *unit_name, QVSessionInfo *session,
                            QVAccountBaseInfo *info);
QV_API int QV_ChangeAccount(const char *unit_name, QVSessionInfo *session,
                            QVAccountBaseInfo *info);
QV_API int QV_DeleteAccount(const char *unit_name, QVSessionInfo *session,
                            QVAccountDelete *info);
/* The old password is checked for length only. */
QV_API int QV_ChangeOwnUserPassword(const char *unit_name, QVSessionInfo *session,
                                    OwnUserPassword *info);

/* Reads, each filling info on success (left as it was on failure): 0; 258
 * NULL info; 279 a model before QV700; 257 no account management; the codes
 * of the unit, the controller check and the page exchange. The records are
 * never filled past their tables, whatever counts the array reports. */
QV_API int QV_GetAccountInformation(const char *unit_name, QVSessionInfo *session,
                                    QVAccountInfoList *info);
QV_API int QV_GetQVAccountRoleInformation(const char *unit_name, QVSessionInfo *session,
                                          QVAccountRoleInformation *info);
/* Also 257 when the array does not know the request; a controller that
 * reports not ready (0x1029501) does not stop the read. */
QV_API int QV_GetOwnUserPermission(const char *unit_name, QVSessionInfo *session,
                                   OwnUserPermission *info);
/* Without the right of resource 3 the options follow from the account's own
 * session time-out (minimum length 0). */
QV_API int QV_GetAccountOption(const char *unit_name, QVSessionInfo *session,
                               AccountOption *info);
/* ---- Alert-check account, account user information (host files) ---- */

#define QV_ERR_ALERT_ACCOUNT_DISABLED 0x2002 /* no enabled alert-check account */

/* One account's user ID and clear password, kept in ".vyxact" (514 bytes). */
typedef struct QVAccountUserInformation {
    char user_id[QV_ACCOUNT_USER_ID_SIZE]; /* offset 0 */
    char passwd[QV_ACCOUNT_PASSWD_SIZE];   /* offset 257 */
} QVAccountUserInformation;

/* Stores the alert-check account in "erralt.cfg" (mode 0600). With
 * account_enable 0 the stored ID and password are kept and only the flag is
 * cleared (no file: nothing is written). 0; 258; 260, 261, 265, 268. */
QV_API int QV_SetAlertCheckUser(AlertCheckUser *info);
/* Reads the account: user ID and flag, passwd all zero. No file: empty and
 * disabled. On failure the record is left cleared. */
QV_API int QV_GetAlertCheckUser(AlertCheckUser *info);
/* Logs the stored account in (QV700). login_count 0 also writes the start of
 * alert monitoring into the audit log, 1 does not. 0x2002 when no enabled
 * account is stored (nothing is sent). */
QV_API int QV_LoginQVAccountAlertCheck(const char *unit_name, unsigned int login_count,
                                       QVSessionInfo *session);
/* Ends such a session; the array's codes come back unchanged. */
QV_API int QV_LogoutQVAccountAlertCheck(const char *unit_name, QVSessionInfo *session,
                                        QVAccountLogout *logout);
/* Write (mode 0600), read and remove ".vyxact". Load without a file: 260;
 * delete without a file: 0. */
QV_API int QV_SaveQVAccountUserInformation(QVAccountUserInformation *info);
QV_API int QV_LoadQVAccountUserInformation(QVAccountUserInformation *info);
QV_API int QV_DeleteQVAccountUserFile(void);

/* ---- External program, alert check, alert interval ---- */

#define QV_ERR_EXEC_PROGRAM 2565     /* no command, or it could not be started */
#define QV_ERR_PROGRAM_MISSING 4192  /* the program file does not exist */
#define QV_ERR_PROGRAM_START 4193    /* the program could not be started */
#define QV_EXPROGRAM_NAME_SIZE 500

/* The external-program settings of "Execap.cfg" (508 bytes). */
typedef struct ExProgramInfo {
    int on_off;                                 /* offset 0: 1 on, 0 off (not consulted when run) */
    int exec_mode;                              /* offset 4: 0 or 1, stored only */
    char program_name[QV_EXPROGRAM_NAME_SIZE];  /* offset 8: the command line */
} ExProgramInfo;

/* A program to start directly (1000 bytes). */
typedef struct ExProgramDirect {
    char program_name[QV_EXPROGRAM_NAME_SIZE]; /* offset 0: path of the program */
    char program_arg[QV_EXPROGRAM_NAME_SIZE];  /* offset 500: arguments, split at blanks */
} ExProgramDirect;

/* Programs are started without a shell: the command line is split at blanks
 * (no quoting, no expansion), the first word is the program (searched on
 * PATH when it holds no slash), the process runs detached with its
 * descriptors closed, and the call does not wait for it. */

/* Writes "Execap.cfg" (mode 0600). 258 NULL, on_off 1 with an empty command,
 * a command without a NUL within its field or holding CR or LF. */
QV_API int QV_SetExProgramInfo(ExProgramInfo *info);
/* Reads "Execap.cfg"; on failure the record stays zero-filled. 260 no file,
 * 261 bad content (a line of 500 characters or more included). */
QV_API int QV_GetExProgramInfo(ExProgramInfo *info);
/* Starts the stored command (on_off is not consulted). 2565 no command, a
 * file another user owns or that group or others may write, or a failed
 * start. */
QV_API int QV_ExecuteProgram(void);
/* Starts the record's command; no file. */
QV_API int QV_ExecuteProgramTest(ExProgramInfo *info);
/* Starts program_name with the words of program_arg. 2565 empty name, 4192
 * no such file, 4193 the start failed. */
QV_API int QV_ExecuteProgramDirect(ExProgramDirect *info);
/* The alert status word of controller ctl (0 or 1): pages 33 and 39 of that
 * controller. 259 other ctl values, or 1 of a single-controller unit. */
QV_API int QV_AlertCheck(const char *unit_name, QVSessionInfo *session, int ctl, int *status);
/* "interval.cfg": no file reads as 1; 261 bad content or outside 1-720. */
QV_API int QV_GetAlertInterval(int *interval);
/* 258 outside 1-720. */
QV_API int QV_SetAlertInterval(int interval);

/* ---- Local utility password ("qvutil.pas", mode 0600) ---- */

#define QV_ERR_NO_PASSWORD_FILE 263  /* no password set yet */
#define QV_ERR_PASSWORD_TOO_LONG 273 /* more than 12 characters */
#define QV_UTIL_PASSWORD_MAX 12

/* 0 when password matches the stored one, -1 when not; 258, 263, 268. */
QV_API int QV_PasswdCheck(const char *password);
/* Stores a new password (0 to 12 characters). 258, 273, 268, 260, 265. */
QV_API int QV_PasswdChange(const char *password);
/* ---- Array users and login ---- */

/* A user of the array's own user table. Both texts NUL-terminated; 4 to 12
 * letters, digits, '-' or '_' (a login user ID may also hold '@'). */
typedef struct QVUserInfo {
    char user[17];   /* offset 0 */
    char passwd[17]; /* offset 17 */
} QVUserInfo;

typedef struct QVUserRegist {
    int num;    /* offset 0: registered users as the array reports them */
    int option; /* offset 4: 1 the array answered the user page, 0 it has none */
} QVUserRegist;

/* Bytes of the login-user output: 0-16 the holder's dotted IPv4 address, NUL
 * at 16; 17-33 the holder's user ID, NUL at 33. Empty texts: nobody else
 * holds the login. */
#define QV_LOGIN_USER_SIZE 34

/* ctl is 0 or 1 and must be a valid controller of the unit (else 259). A
 * user record of NULL, or texts outside the rules, give 258 before the unit
 * is looked up. A login held by another user gives 0 and that user in out. */
QV_API int QV_LoginQVUnit(const char *unit_name, int ctl, QVUserInfo *info, char *out);
QV_API int QV_GetLoginUser(const char *unit_name, int ctl, char *out);
QV_API int QV_LogoutQVUnit(const char *unit_name, int ctl);
QV_API int QV_GetUserInformation(const char *unit_name, int ctl, QVUserRegist *regist);
/* ctl 0, 1 or -1 (controller 0, then 1 when 0 is not valid or did not
 * answer). need: 0 users registered, 1 none or no user page, 2 the array
 * asks for no login. */
QV_API int QV_CheckLogin(const char *unit_name, int ctl, int *need);
QV_API int QV_RegistUser(const char *unit_name, int ctl, QVUserInfo *info);
/* Deletes old, registers new; when that registration fails, old is
 * registered again and the registration's code is returned. */
QV_API int QV_ChangeUser(const char *unit_name, int ctl, QVUserInfo *old_info,
                         QVUserInfo *new_info);
QV_API int QV_DeleteUser(const char *unit_name, int ctl, QVUserInfo *info);
QV_API int QV_DeleteAllUser(const char *unit_name, int ctl);
QV_API int QV_ResetLogin(const char *unit_name, int ctl);

/* ---- Controller switches ---- */

typedef struct SyncPort {
    char board_type; /* offset 0: interface-board type (0 none, 1-3) */
    char rate;       /* offset 1: synchronous control for that board type */
} SyncPort;

typedef struct SyncControl {
    SyncPort port_val[4]; /* offset 0: host ports 0-3 */
} SyncControl;

typedef struct OnlineVerify {
    char test;       /* offset 0: 0x80 on, 0 off */
    int idling_time; /* offset 4: 0-127 (the array's 0 reads as 10) */
    int skip_verify; /* offset 8: 0 or 1 (from revision "x6xA/N" on) */
} OnlineVerify;

typedef struct ModeSelSns_Page0A {
    int queue_error; /* offset 0: 0 or 1 */
} ModeSelSns_Page0A;

/* RE500 only (279 otherwise; 267 in fibre-channel mode; 259 an invalid ctl).
 * mode non-zero sets the FD-backup flag, zero clears it. */
QV_API int QV_GetSyncControl(const char *unit_name, int ctl, SyncControl *info);
QV_API int QV_SetSyncControl(const char *unit_name, int ctl, SyncControl *info, int mode);
QV_API int QV_GetOnlineVerify(const char *unit_name, QVSessionInfo *session, OnlineVerify *info);
QV_API int QV_SetOnlineVerify(const char *unit_name, QVSessionInfo *session, OnlineVerify *info);
/* RE500 only; lun below the unit's LU count. */
QV_API int QV_ModeSensePage0A(const char *unit_name, unsigned int lun, ModeSelSns_Page0A *info);
QV_API int QV_ModeSelectPage0A(const char *unit_name, unsigned int lun, ModeSelSns_Page0A *info);
/* The SP flag of drive (unit, hdu); both below 256. */
QV_API int QV_SetSPinformation(const char *unit_name, QVSessionInfo *session, int mode, int unit,
                               int hdu);

QV_END_DECLS

#endif /* BRELMOX_ADMIN_H */
