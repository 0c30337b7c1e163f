/* Unit registry records and the unit API. */
#ifndef BRELMOX_UNIT_H
#define BRELMOX_UNIT_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* Registration-record text checks. */
#define QV_ERR_GROUP_NAME_CHAR 4120 /* a character not allowed in the group name */
#define QV_ERR_UNIT_NAME_CHAR 4121  /* a character not allowed in the unit name */
#define QV_ERR_NAME_LENGTH 4122     /* name or group name too long */
#define QV_ERR_SERIAL_LENGTH 4123   /* serial number too long */

/* Connect types of a registered array. */
#define QV_CONNECT_RS232C 16
#define QV_CONNECT_LAN 17
#define QV_CONNECT_SCSI 112

/* Model generations (qv_type). */
#define QV_TYPE_VU350 0
#define QV_TYPE_ZI400 1
#define QV_TYPE_RE500 2
#define QV_TYPE_QV600 3
#define QV_TYPE_QV700 4

/* Model variants (device_type): base (QV700: M), H, S, QV600 AT or QV700 XS. */
#define QV_DEVICE_BASE 0
#define QV_DEVICE_H 1
#define QV_DEVICE_S 2
#define QV_DEVICE_AT_XS 4
#define QV_DEVICE_NONE 255

/* The registration record of one array (256 bytes; fixed offsets). */
typedef struct UnitParam {
    char unit_name[65];  /* offset 0: at most 64 characters */
    char group_name[17]; /* offset 65: at most 16 characters, empty when none */
    char connect_type;   /* offset 82: 16 RS-232C, 17 LAN, 112 SCSI */
    char qv_type;        /* offset 83: model generation 0..4 */
    char device_type;    /* offset 84: 0 base, 1 H, 2 S, 4 AT/XS; 255 none */
    char unit_conf;      /* offset 85: 0 single, 1 dual controller */
    char alert;          /* offset 86: 0 off, 1 on */
    char ctl0[80];       /* offset 87: host, IPv4 text or serial device of controller 0 */
    char ctl1[80];       /* offset 167: the same for controller 1 */
    char serial[9];      /* offset 247: serial number, at most 8 characters */
} UnitParam;

/* The caller's 32-byte account session block. */
typedef struct QVSessionInfo {
    unsigned char session_id[32];
} QVSessionInfo;

/* A broken-down time, as the C library's tm (nine ints, 36 bytes): the array
 * clock's time and the time stamp of the performance records. */
typedef struct QVTime {
    int tm_sec;   /* seconds 0-60 */
    int tm_min;   /* minutes 0-59 */
    int tm_hour;  /* hours 0-23 */
    int tm_mday;  /* day of the month 1-31 */
    int tm_mon;   /* month 0-11 */
    int tm_year;  /* years since 1900 */
    int tm_wday;  /* day of the week 0-6, Sunday 0 */
    int tm_yday;  /* day of the year 0-365 */
    int tm_isdst; /* daylight saving time flag */
} QVTime;

/* How each controller of a registered array is reached (QV_GetUnitCTLPortKind). */
#define QV_PORTKIND_OTHER 0      /* reached at another address than its current one, or not over LAN */
#define QV_PORTKIND_CURRENT 1    /* the registered host resolves to the controller's current address */
#define QV_PORTKIND_NO_HOST 3    /* no host registered, or the host does not resolve */
#define QV_PORTKIND_NO_CTL 4     /* no controller 1 (single-controller array) */

typedef struct CTLPortKind {
    int portkind_ctl0; /* offset 0 */
    int portkind_ctl1; /* offset 4 */
} CTLPortKind;

/* The unit registry API. Every function returns 0 or a result code
 * (brelmox/results.h); 1, 2, 265 and 268 come from the registry files and the
 * home directory. */

/* The number of registered arrays into *count. 258 for a null count. */
QV_API int QV_GetUnitCount(int *count);

/* The registered arrays into list[0..n-1] (registry order: arrays with a group
 * first, by group name), each with the device type and serial number learned at
 * registration. size is the capacity of list (pass the count of
 * QV_GetUnitCount); more registered arrays than size gives 6 and list is not
 * written. Entries after the registered count are not touched. 258 for a null
 * list. */
QV_API int QV_GetUnitParamTable(int size, UnitParam *list);

/* The registration of the array named exactly name (no trimming) into *out,
 * with its device type and serial number. 4 when not registered; 258 for a
 * null argument. */
QV_API int QV_GetUnitParam(const char *name, UnitParam *out);

/* Registers an array. Blanks around the name are dropped and the serial number
 * given is ignored; the array is contacted on each controller to check that it
 * is the model and configuration registered, and its device type, serial number
 * and reboot times are stored. 3 name registered; 6 registry full; 7 a 201st
 * group; 8 the array does not match the record; 258 / 4120-4123 record checks
 * (alert must be 0 or 1; no control characters in the texts); 4121 an empty or
 * all-blank name; 279 VU350 or ZI400; transfer codes when the array cannot be
 * reached. Nothing is written on failure. */
QV_API int QV_UnitAdd(const UnitParam *p);

/* Replaces the registration named name by *p (which may carry a new name).
 * When the connection changes (connect type, model, device type, configuration
 * or a controller host; a registered record carries device type 255) the array
 * is checked and its device type, serial number and reboot times are stored;
 * otherwise the stored ones are kept. 4 name not registered; 3 the new name is
 * another array's; the codes of QV_UnitAdd otherwise. */
QV_API int QV_UnitChange(const char *name, const UnitParam *p);

/* Removes the registration named exactly name. 4 when not registered. */
QV_API int QV_UnitDelete(const char *name);

/* How each controller of a QV600 or QV700 array is reached (QV_PORTKIND_*).
 * The array is contacted; s is the caller's session block (may be NULL).
 * 279 for older models; 258 for a null out. */
QV_API int QV_GetUnitCTLPortKind(const char *name, const QVSessionInfo *s, CTLPortKind *out);

/* ---- Array discovery and registration by address ---- */

/* The address to ask (81 bytes). */
typedef struct DiscoverEntry {
    char connect_type; /* offset 0: 16 RS-232C, 17 LAN */
    char ip_dev[80];   /* offset 1: host name or IPv4 address (LAN), or serial device */
} DiscoverEntry;

/* What answered at that address (94 bytes). */
typedef struct DiscoverUnit {
    char connect_type; /* offset 0: the connect type asked */
    char ip_dev[80];   /* offset 1: the address asked */
    char qv_type;      /* offset 81: 2 RE500, 3 QV600, 4 QV700 */
    char device_type;  /* offset 82: model variant */
    char unit_conf;    /* offset 83: 1 dual, 0 single */
    char ctlno;        /* offset 84: number of the controller that answered */
    char serial[9];    /* offset 85: serial number */
} DiscoverUnit;

/* Asks the controller at e's address which array it belongs to and fills *out
 * (cleared first). The unit-information page is read once, without retries.
 * 258 null record, empty or unresolvable LAN address; 279 the array is not a
 * RE500, QV600 or QV700; 0x60000 no connection; other transfer codes. */
QV_API int QV_DiscoverUnitInformation(DiscoverEntry *e, DiscoverUnit *out);
/* As QV_DiscoverUnitInformation, with a reachability test before the read. */
QV_API int QV_DiscoverUnitInformationEx(DiscoverEntry *e, DiscoverUnit *out);

/* Registers an array from its controller addresses alone: the model, device
 * type, configuration and serial number are taken from the array (those given
 * in *p are ignored). ctl0 must answer as controller 0, ctl1 as controller 1,
 * both with one serial number; ctl1 is refused (8) for a single-controller
 * array. 258 null record or no address; 4121 empty name; 3, 6, 7 registry
 * limits; 8 the addresses do not fit the array; the codes of
 * QV_DiscoverUnitInformation. Nothing is written on failure. */
QV_API int QV_UnitAddByIP(UnitParam *p);
/* Replaces the registration named name by *p, the model data again taken from
 * the array; a ctl1 given for a single-controller array is dropped. 4 name
 * not registered; 3 the new name is another array's; the codes of
 * QV_UnitAddByIP otherwise. */
QV_API int QV_UnitChangeByIP(char *name, UnitParam *p);

/* Sends TEST UNIT READY to controller ctl (0 or 1) of the registered array.
 * 0 when the controller answered (a CHECK CONDITION counts as an answer);
 * 4 not registered; 279 VU350 or ZI400; 259 ctl not a controller of the
 * array; 0x60000 no connection, 0x70000 no reply and the other transfer
 * codes. */
QV_API int QV_TestUnitReady(const char *unitName, int ctl);

/* Reboots a registered RE500, QV600 or QV700 array: a working controller is
 * chosen and checked (QV600, QV700; an RE500 uses its registered controller),
 * the cache is written to the drives, the current controller is told to
 * reboot, and the call waits until the array answers again (the array's reboot
 * time, then polls every 10 seconds). s is the caller's session block (may be
 * NULL). 4103 when the array does not answer normally in time; 0x2000 for a
 * QV700 communication failure during the reboot; 279 for VU350 and ZI400. */
QV_API int QV_UnitReboot(const char *name, const QVSessionInfo *s);

/* The same without waiting for the array to come back. */
QV_API int QV_UnitRebootNoWait(const char *name, const QVSessionInfo *s);

/* The array clock. Only tm_sec, tm_min, tm_hour, tm_mday, tm_mon and tm_year
 * travel; tm_wday, tm_yday and tm_isdst are neither sent nor filled. A read
 * gives tm_year 90-189 on RE500 and QV600 and the two-digit year 0-99 on
 * QV700. QV_SetUnitTime checks the fields (258), replaces the caller's
 * tm_year by tm_year % 100 and sends it; QV_SetUnitTimeNow sends the host's
 * local time. */
QV_API int QV_GetUnitTime(const char *unit_name, QVSessionInfo *session, QVTime *time);
QV_API int QV_SetUnitTime(const char *unit_name, QVSessionInfo *session, QVTime *time);
QV_API int QV_SetUnitTimeNow(const char *unit_name, QVSessionInfo *session);

QV_END_DECLS

#endif /* BRELMOX_UNIT_H */
