/* Array status records: the unit condition read from page 33. */
#ifndef BRELMOX_STATUS_H
#define BRELMOX_STATUS_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* One cache slot (8 bytes). */
typedef struct CacheStatus {
    int option;    /* offset 0: module code: 3 128 MB, 4 256 MB, 5 512 MB, 6 1,024 MB, 8 2,048 MB */
    int condition; /* offset 4: 0 normal, 1 detached, 3 not installed */
} CacheStatus;

/* One extension slot of a NAS node (16 bytes). */
typedef struct NNCExtensionSlotStatus {
    int valid_index;          /* offset 0: 0x01 card_state, 0x02 card_type, 0x04 connector_state */
    unsigned char card_state; /* offset 4: 0 no card, 2 normal, 3 alarm, 4 equipment code 0xFF */
    unsigned char card_type;  /* offset 5: 1 1000BASE-T, 2 1000BASE-SX, 3 fibre channel, 4 PCIe */
    char connector_state[8];  /* offset 6: parts-status codes */
} NNCExtensionSlotStatus;

/* The parts of one NAS node (92 bytes). */
typedef struct NNCPartsStatus {
    int valid_index;        /* offset 0: 0x01 dimm, 0x02 ps, 0x04 fan, 0x08 connector,
                               0x10 nnc_type, 0x20 ext_slot, 0x40 nnc_base */
    char dimm[4];           /* offset 4 */
    char ps[2];             /* offset 8 */
    char fan[3];            /* offset 10 */
    char connector[8];      /* offset 13 */
    unsigned char nnc_type; /* offset 21: 1 or 3 (3: the node type with extension slots) */
    NNCExtensionSlotStatus ext_slot[4]; /* offset 24 */
    unsigned char nnc_base;             /* offset 88 */
} NNCPartsStatus;

/* The parts status of one array as one controller reports it (1,536 bytes).
 * Parts-status codes: 0 not installed, 2 normal, 3 alarm, 0xFF not reported. */
typedef struct UnitCondition {
    char micro[9];             /* offset 0: revision of the reporting controller */
    char micro_pair[9];        /* offset 9: revision of the partner controller */
    int max_slot;              /* offset 20: cache slots per controller */
    CacheStatus cache[32];     /* offset 24: cache slots of the reporting controller */
    CacheStatus cache2[32];    /* offset 280: the partner's slots as the reporter sees them */
    char ps[62];               /* offset 536: power supplies, unit x parts-per-unit + part */
    char fan[93];              /* offset 598: fans, same indexing */
    char ac[2];                /* offset 691: AC inputs */
    char batt[4];              /* offset 693: batteries: 2 normal, 3 alarm */
    char batt_bk[2];           /* offset 697: battery backup circuits */
    char optionBoard_2port[2]; /* offset 699: option-board kind per controller (QV700) */
    char ctl0_port[4];         /* offset 701: host ports of controller 0: 2 mounted, 0 not */
    char ctl1_port[4];         /* offset 705: host ports of controller 1 */
    char ctl0_port_type[4];    /* offset 709: 1 fibre channel, 2 NAS, 3 iSCSI (QV700) */
    char ctl1_port_type[4];    /* offset 713 */
    char connector[2][4][2];   /* offset 717: host connectors [controller][port][connector] */
    signed char device_type;   /* offset 733: 0 base, 1 H, 2 S, 4 AT/XS */
    signed char device_type_QV600_sub_code; /* offset 734: QV600 sub device type */
    char ctl0_flush[7];                     /* offset 735: flash program revision of controller 0 */
    char ctl1_flush[7];                     /* offset 742: flash program revision of controller 1 */
    char ctl0_ip[16];                       /* offset 749: dotted IPv4 texts */
    char ctl1_ip[16];                       /* offset 765 */
    char ctl0_subnet[16];                   /* offset 781 */
    char ctl1_subnet[16];                   /* offset 797 */
    char ctl0_gateway[16];                  /* offset 813 */
    char ctl1_gateway[16];                  /* offset 829 */
    unsigned char controller_condition;     /* offset 845: bits 7-5 the partner's state */
    char enclosure[62];                     /* offset 846: unit x 2 + ENC */
    char loop[8];                           /* offset 908: path x loops-per-path + loop */
    char serial[9];                         /* offset 916: serial number */
    int add_info_index;          /* offset 928: 0x1 unit_count/unit_type filled, 0x2 unit_kind */
    int unit_count;              /* offset 932: drive units in use */
    char unit_type[31];          /* offset 936: 0 none, 1 fibre channel, 2 SATA, 0xFE other */
    char unit_type_sub_code[31]; /* offset 967: sub code of SATA units (QV600) */
    char unit_kind[31];          /* offset 998: enclosure kind (QV700) */
    char nnc[4];                 /* offset 1029: 0 none, 2 normal, 3 alarm, 6 warning */
    NNCPartsStatus nnc_parts[4]; /* offset 1036 */
    char function_revision[128]; /* offset 1404: function-revision bitmap (QV700) */
    int ctl_num;                 /* offset 1532: controller that reported the page */
} UnitCondition;

QV_END_DECLS

/* ---- Controller traces, web trace, automatic dump and FDD test ---- */

QV_BEGIN_DECLS

/* Result codes of these functions, beside those of brelmox/results.h. */
#define QV_ERR_DUMP_CHANGED 274  /* the automatic dump changed while it was copied */
#define QV_ERR_PAGE_LENGTH 1394  /* "The acquired page length is inaccurate" */

/* Sizes of the web-trace texts, terminating NUL included. */
#define QV_WEBTRACE_COMMON_SIZE 1340000
#define QV_WEBTRACE_CTL_SIZE 12000

/* The controllers' message trace as text (1,364,012 bytes): one line per
 * message, each message padded with blanks to the trace's message length and
 * ended by a newline, the whole text ended by a NUL. A text keeps as many
 * whole lines as its area holds. */
typedef struct WebTrace {
    char common[QV_WEBTRACE_COMMON_SIZE]; /* offset 0: the common part */
    char ctl0[QV_WEBTRACE_CTL_SIZE];      /* offset 1,340,000: controller 0's part */
    char ctl1[QV_WEBTRACE_CTL_SIZE];      /* offset 1,352,000: controller 1's part */
    int common_len;                       /* offset 1,364,000: characters in common, no NUL */
    int ctl0_len;                         /* offset 1,364,004 */
    int ctl1_len;                         /* offset 1,364,008 */
} WebTrace;

/* Time stamp and presence flag of a controller's automatic dump (28 bytes). */
typedef struct AutoDump {
    int year;    /* four digits; 0 when there is no dump (month 0) */
    int month;   /* 1-12; 0 when there is no dump */
    int date;    /* day of the month */
    int hours;   /* 0-23 */
    int minutes; /* 0-59 */
    int seconds; /* 0-59 */
    int flag;    /* presence flag as the controller reports it */
} AutoDump;

/* Every function returns 0 or a result code: 258 a bad argument, 4 not
 * registered, 279 a model the function does not serve, 257 a model or
 * microprogram without the function, 260 the file cannot be opened, 265 it
 * cannot be written, transfer and check-condition codes of the array, 0xFFFF
 * exhausted memory. A file named by the caller is replaced only by a complete
 * one: on failure the file that was there before stays (none when there was
 * none). */

/* RE500: writes the trace of kind trace_kind (0-255) of controller
 * controller (0 or 1), from acquire area acquire_area (0-255), to path: the
 * trace data of each piece the array sends, in order, with nothing added. */
QV_API int QV_CreateTraceFile(const char *unit_name, int acquire_area, int trace_kind,
                              int controller, const char *path);

/* RE500: writes the controller's trace memory area to path. area_select 0
 * selects the area the array reports; any other value writes an empty file. */
QV_API int QV_CreateTraceFile2(const char *unit_name, int area_select, const char *path);

/* No model offers the trace as text: 257 on RE500, 279 on QV600 and QV700;
 * text (144,000 bytes) is not touched. */
QV_API int QV_GetTraceText(const char *unit_name, int acquire_area, int trace_kind,
                           int controller, char *text);

struct QVSessionInfo; /* brelmox/unit.h */

/* The common message trace and that of each controller as texts (RE500,
 * QV600, QV700). s is the caller's session block (may be NULL). info is
 * cleared first and stays all zero on failure; 1394 when the array sends
 * trace data that does not fit its area or is not well formed. */
QV_API int QV_GetWebTrace(const char *unit_name, const struct QVSessionInfo *s, WebTrace *info);

/* RE500: the time stamp and presence flag of controller ctl's automatic dump.
 * 4 for a NULL unit_name, 259 for a ctl other than 0 and 1, 258 for a NULL
 * info, each before the array is contacted. */
QV_API int QV_GetAutoDump(const char *unit_name, int ctl, AutoDump *info);

/* RE500: copies controller ctl's whole automatic dump to path, then reads its
 * time stamp again: 274 when it changed during the copy (the file is kept).
 * Checks as QV_GetAutoDump (258 for a NULL path). */
QV_API int QV_OutputAutoDump(const char *unit_name, int ctl, const char *path);

/* RE500 from microprogram "0504": runs the floppy-disk-drive test of
 * controller ctl (0, 1, or -1 for the library's choice), stores the drive
 * status in *status and writes the first 47 bytes of the result (48 bytes,
 * the last 0) to "fdddiag.00" or "fdddiag.01" (the controller tested) in the
 * working directory. A symbolic link of that name is not followed (260). */
QV_API int QV_FDDTest(const char *unit_name, int ctl, int *status);

QV_END_DECLS

#endif /* BRELMOX_STATUS_H */
