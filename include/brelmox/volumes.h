/* Volumes: the RAID groups of an array, their creation on QV700 arrays, the
 * capacity a RAID group would have and the used and free areas of one group.
 *
 * RAID levels are carried as the array codes them, with RAID 0 as 0 (the
 * arrays' own code for it, 128, is never returned; functions that rewrite a
 * caller's record leave 128 there). Capacities that the array reports as a
 * 32-bit count c are returned as the two 32-bit halves of c x 1,024: the high
 * word in the field ending in _h, the low word in its partner. */
#ifndef BRELMOX_VOLUMES_H
#define BRELMOX_VOLUMES_H

#include "brelmox/api.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

#define QV_ERR_RG_DEFINED 771         /* the RAID group is already defined */
#define QV_ERR_RG_UNDEFINED 772       /* the RAID group is not defined */
#define QV_ERR_PAGE_INCONSISTENT 1394 /* the array's page holds inconsistent data */

#define QV_RG_MAX 90     /* RAID groups a record holds */
#define QV_RG_UNITS 30   /* drive units of the drive tables */
#define QV_RG_HDUS 15    /* drive slots (HDUs) per drive unit */
#define QV_RG_DRIVES 450 /* QV_RG_UNITS x QV_RG_HDUS */
#define QV_RG_AREAS 8193 /* areas of one RAID group a record holds */

/* Request modes of the RAID-group converters. */
#define QV_RG_MODE_READ 1
#define QV_RG_MODE_ADD 2
#define QV_RG_MODE_EXPAND 3
#define QV_RG_MODE_DELETE 4
#define QV_RG_MODE_DELETE_ALL 5

/* ---- RAID groups of RE500 and QV600 arrays ---- */

/* One RAID group (56 bytes). Width 0 means the entry is undefined. */
typedef struct RaidGroup {
    int rgnum;              /* RAID-group number (index in the array's table) */
    int level;              /* RAID level (0: RAID 0) */
    int port;               /* RE500: start port; QV600: start HDU */
    int row;                /* RE500: start row; QV600: start drive unit */
    int width;              /* drives per parity group */
    int depth;              /* number of parity groups */
    int minimum_capa;       /* QV600 from microprogram 0602: minimum capacity; else 0 */
    int lastLBASet;         /* RE500: last-LBA setting code */
    int lastLBA;            /* RE500: last LBA */
    int rest_h;             /* QV600: free capacity x 1,024, high word */
    int rest;               /* RE500: free capacity; QV600: free capacity x 1,024, low word */
    int lumaxcapa;          /* QV600: largest LU capacity the group can still take */
    int unit_type;          /* QV600: drive-unit type, 1 or 2 */
    int unit_type_sub_code; /* QV600: drive-unit type sub code where usable, else 0 */
} RaidGroup;

/* ---- RAID groups of QV700 arrays ---- */

/* One RAID group (52 bytes); also the answer of the creation-capacity query. */
typedef struct RgDetail {
    int valid_index;      /* 1 for a filled entry */
    int rgnum;            /* RAID-group number */
    int level;            /* RAID level (0: RAID 0) */
    int start_unit_no;    /* first drive of the group's chain: drive unit */
    int start_hdu_no;     /* and HDU */
    int parity_hdu_count; /* drives per parity group */
    int parity_count;     /* number of parity groups */
    int minimum_capa;     /* minimum capacity (capacity query: the block count) */
    int total_capa_h;     /* total capacity x 1,024, high and low words */
    int total_capa_l;
    int rest_capa_h; /* free capacity x 1,024, high and low words */
    int rest_capa_l;
    int rg_type; /* RAID-group type */
} RgDetail;

/* One drive slot (16 bytes). */
typedef struct RgDriveInfo {
    int valid_index;  /* 1 when the slot belongs to a RAID group */
    int next_unit_no; /* next drive of the group's chain; both -1 for the last */
    int next_hdu_no;
    int paritygroup_no; /* parity group of the drive */
} RgDriveInfo;

/* The RAID groups and drive chains of a QV700 (11,884 bytes). */
typedef struct RaidGroupInformation {
    int rg_count; /* defined groups, packed from rg[0] */
    RgDetail rg[QV_RG_MAX];
    RgDriveInfo rgdrv[QV_RG_UNITS][QV_RG_HDUS]; /* by drive unit and HDU */
} RaidGroupInformation;

/* ---- RAID-group creation (QV700) ---- */

/* One drive of a manual creation (8 bytes). */
typedef struct CreateRgDrive {
    int unit_no; /* drive unit */
    int hdu_no;  /* HDU within the unit */
} CreateRgDrive;

/* What to create (3,628 bytes). */
typedef struct CreateRaidGroup {
    int create_mode;      /* 1 automatic (the array picks the drives), 2 manual */
    int rgnum;            /* below the array's RAID-group count */
    int level;            /* 0, 1, 5, 6 or 129 (RAID 1+0) */
    int drive_type;       /* automatic: 0 or 1 */
    int drive_capa;       /* automatic: capacity class 4, 8, 32, 128, 256, 512, 1024, 2048 */
    int parity_hdu_count; /* drives per parity group */
    int parity_count;     /* number of parity groups */
    CreateRgDrive rgdrv[QV_RG_DRIVES]; /* manual: the drives in chain order */
} CreateRaidGroup;

/* One area of a RAID group (20 bytes). */
typedef struct AreaInfo {
    int areakind;    /* 1 used by an LU, 2 free */
    int lun;         /* used: the LU; free: 0 */
    int befor_lun;   /* used: 0; free: the LU of the area before (-1 first area,
                        65,535 after a free area) */
    int area_capa_h; /* used: 0; free: size x 1,024, high word */
    int area_capa_l; /* used: the size as the array gives it; free: size x 1,024, low word */
} AreaInfo;

/* The areas of one RAID group (163,872 bytes). */
typedef struct RGAreaInformation {
    int rgnum;      /* the RAID group the array reports */
    int lumaxcapa;  /* largest LU capacity the group can take */
    int area_count; /* areas filled; the entries after them are all -1 */
    AreaInfo area[QV_RG_AREAS];
} RGAreaInformation;

/* ---- Functions ---- */

/* RE500 and QV600: every RAID group, entry i for group i (90 entries). */
QV_API int QV_GetRaidGroups(const char *name, RaidGroup *info);
/* RE500 and QV600: defines the group info->rgnum (771 on a QV600 when it is
 * defined), or adds parity groups to it (772 on a QV600 when it is not). */
QV_API int QV_RaidGroupAdd(const char *name, RaidGroup *info);
QV_API int QV_RaidGroupExpand(const char *name, RaidGroup *info);
/* Every model: deletes one RAID group (0 to 255), or every one. */
QV_API int QV_RaidGroupDelete(const char *name, const QVSessionInfo *s, int rgnum);
QV_API int QV_RaidGroupAllDelete(const char *name, const QVSessionInfo *s);
/* QV700: the defined RAID groups and the drive chain of each. */
QV_API int QV_GetRaidGroupInformation(const char *name, const QVSessionInfo *s,
                                      RaidGroupInformation *info);
/* QV700: creates a RAID group. The record is rewritten: drive_capa becomes
 * the array's capacity code (automatic mode), a level of 0 becomes 128. */
QV_API int QV_CreateRaidGroup(const char *name, const QVSessionInfo *s, CreateRaidGroup *info);
/* QV700: the capacity a RAID group so described would have (automatic mode
 * only; the record is rewritten as by QV_CreateRaidGroup). */
QV_API int QV_GetRaidGroupCreationCapacity(const char *name, const QVSessionInfo *s,
                                           CreateRaidGroup *createinfo, RgDetail *capainfo);
/* QV700: the used and free areas of one RAID group. */
QV_API int QV_GetRGAreaInformation(const char *name, const QVSessionInfo *s, unsigned int rgnum,
                                   RGAreaInformation *info);

/* ---- Logical units ---- */

#define QV_ERR_LU_UNDEFINED 769          /* the LU is not defined, or there is no LU */
#define QV_ERR_FORMAT_NOT_COMPLETED 770  /* the format has not completed */
#define QV_ERR_UNKNOWN_UNIT_TYPE 0x80000 /* unknown LU type in the QV700 LU table */

#define QV_LU_MAX 4096          /* LogicalUnit records of an LU list */
#define QV_FORMAT_LU_MAX 2048   /* LUs of the format records */

/* One logical unit (88 bytes). Lists hold QV_LU_MAX records indexed by LU
 * number; an undefined LU is all zero with status 1. */
typedef struct LogicalUnit {
    int luNumber;
    int rgNumber;   /* RAID group holding the LU */
    int raid_level; /* RAID level of that group (0: RAID 0) */
    int staging;    /* staging (cache) size */
    int capacity;   /* LU size in blocks */
    int befor_lun;  /* QV700 creation: -1 start of the group, -2 first free area,
                       n right after LU n */
    int cachepart_no;         /* QV700: cache partition */
    int pair_cachepart_valid; /* QV700: 1 when a pair cache partition is set */
    int pair_cachepart_no;    /* QV700: pair cache partition */
    int current_cachepart_no; /* QV700: cache partition in effect */
    int stripe;               /* QV700: stripe size (64, 256, 512) */
    int lu_use_type;          /* QV700: LU use type */
    int defaultCTL;           /* owning controller, 0 or 1 */
    int currentCTL;           /* controller serving the LU now */
    int status;               /* LU condition; 1: not defined */
    int hostblock;            /* host block length */
    int lu_valid;             /* valid status as the array reports it */
    int qf_status;            /* quick-format status: 0x00, 0x40, 0x80 or 0xC0 */
    int correction_status;    /* parity-correction status */
    int rg_last_lu;           /* the array's last-LU-of-the-group byte */
    int unit_type;            /* QV600, QV700: drive-unit type, 1 or 2 */
    int unit_type_sub_code;   /* QV600: drive-unit type sub code where usable */
} LogicalUnit;

/* The format list: lu[n] == 1 registers LU n for formatting (2,048 bytes). */
typedef struct FormatList {
    unsigned char lu[QV_FORMAT_LU_MAX];
} FormatList;

/* Format progress of one LU of the format list (20 bytes). */
typedef struct FormatStatus {
    unsigned char entry; /* non-zero: the LU is in the format list */
    int status;          /* format status as the array reports it */
    int percent;         /* progress in percent, or -1 */
    int err_code_sense_key;  /* sense key of a failed format */
    int err_code_sense_code; /* additional sense code x 256 + qualifier */
} FormatStatus;

/* Progress of the format list (40,972 bytes). */
typedef struct FormatStatusList {
    unsigned char mode; /* format mode as the array reports it */
    int totalpercent;   /* overall progress in percent */
    int resttime;       /* remaining time as the array reports it */
    FormatStatus lu[QV_FORMAT_LU_MAX];
} FormatStatusList;

/* Format progress of one LU (16 bytes). */
typedef struct LuFormatStatus {
    int status;
    int percent;
    int err_code_sense_key;
    int err_code_sense_code;
} LuFormatStatus;

/* Format progress of every LU (32,768 bytes). */
typedef struct LuFormatStatusList {
    LuFormatStatus lu[QV_FORMAT_LU_MAX];
} LuFormatStatusList;

/* RE500 and QV600: the highest defined LU, -1 when there is none. */
QV_API int QV_GetLastLogicalUnit(const char *name, int *last_lu);
/* QV600 from microprogram "0602": registers the LUs marked in list for
 * formatting; reads the progress of the format list. */
QV_API int QV_EntryFormatList(const char *name, FormatList *list);
QV_API int QV_GetFormatStatusList(const char *name, FormatStatusList *list);

/* ---- Logical-unit operations: definition, growth, owner, deletion, format
 *      and verification ---- */

#define QV_ERR_CTL_NO_ADDRESS 269      /* the controller owning the LU has no address */
#define QV_ERR_VERIFY_NO_ADDRESS 287   /* the controller verifying the LU has no address */
#define QV_ERR_RG_NO_SPACE 773         /* no free area in the RAID group */
#define QV_ERR_RG_LU_NOT_IN_GROUP 774  /* the LU to follow is not in the RAID group */
#define QV_ERR_RG_FIRST_AREA_USED 775  /* the first area of the RAID group is in use */
#define QV_ERR_RG_NEXT_AREA_USED 776   /* the area after the LU to follow is in use */

#define QV_SENSE_SIZE 64 /* request-sense bytes an SSBInfo keeps */

/* The outcome of QV_VerifyLU (88 bytes), zeroed at the start of the call. */
typedef struct SSBInfo {
    int check_condition;                 /* 1: the last VERIFY ended in CHECK CONDITION */
    int info_valid;                      /* 1: sense byte 0 bit 7 was set */
    unsigned int info;                   /* sense bytes 3-6: the block of the error */
    unsigned char sense[QV_SENSE_SIZE];  /* the request-sense data */
    int remain_valid;                    /* 1: blocks remain after a medium error */
    unsigned int next_lba;               /* block at which verification can resume */
    unsigned int remain_count;           /* blocks from next_lba to the end of the range */
} SSBInfo;

/* Every model: the LU list (QV_LU_MAX records, status 1 for an undefined
 * LU), or one LU (769 when it is not defined). */
QV_API int QV_GetLogicalUnit(const char *name, const QVSessionInfo *s, LogicalUnit *list);
QV_API int QV_GetLogicalUnit1(const char *name, const QVSessionInfo *s, int lu, LogicalUnit *out);
/* Every model: defines the LU lu->luNumber. QV700 places it in a free area
 * of its RAID group after lu->befor_lun (-1 the start of the group, -2 the
 * first free area, n right after LU n); befor_lun is rewritten to the LU that
 * will precede the new one (0xFFFF: none). */
QV_API int QV_LogicalUnitAdd(const char *name, const QVSessionInfo *s, LogicalUnit *lu);
/* RE500 and QV600: deletes the highest defined LU. RE500: deletes every LU. */
QV_API int QV_LogicalUnitDelete(const char *name);
QV_API int QV_LogicalUnitDeleteAll(const char *name);
/* QV700: deletes one LU. */
QV_API int QV_LogicalUnitDeleteByLUN(const char *name, const QVSessionInfo *s, int lu);
/* RE500 and QV600: grows the LU to capacity blocks (at most 0xFFFFFFFF). */
QV_API int QV_LogicalUnitExpand(const char *name, int lu, unsigned long capacity);
/* Every model: hands the LU to the other controller; sets its staging size
 * (0 to 65,535). */
QV_API int QV_LogicalUnitChangeCtl(const char *name, const QVSessionInfo *s, int lu);
QV_API int QV_LogicalUnitChangeStaging(const char *name, const QVSessionInfo *s, int lu,
                                       int staging);
/* RE500 and QV600: formats the LU on the controller serving it: kind 0 waits
 * for the end, any other kind starts the format and returns. */
QV_API int QV_LogicalUnitFormat(const char *name, int lu, int kind);
/* RE500 and QV600: starts the format of the LU through controller ctl (-1
 * either) and gives the controller used. */
QV_API int QV_LogicalUnitFormatImmediateCTL(const char *name, int lu, int ctl, int *used_ctl);
/* RE500 and QV600: formats the LU through controller ctl and waits for the
 * end (267 on QV700). */
QV_API int QV_DirectFormat(const char *name, int lu, int ctl);
/* RE500 and QV600: the format progress of one LU in percent (100 when done;
 * 769 for an undefined LU, 770 when the format did not complete), or of
 * every LU (from microprogram "0406"). */
QV_API int QV_LogicalUnitFormatStatus(const char *name, int lu, int *percent);
QV_API int QV_LogicalUnitFormatStatusList(const char *name, LuFormatStatusList *list);
/* RE500, QV600 and QV700: verifies count blocks of the LU from block start
 * (start + count at most 2^32) on the controller serving it. */
QV_API int QV_VerifyLU(const char *name, int lu, unsigned long start, unsigned long count,
                       SSBInfo *info);

/* ---- LU wizard output ---- */

#define QV_LUWZ_TEXT_MAX 32768

/* The LU wizard's text, NUL-terminated (32,768 bytes). */
typedef struct LuWZSetContents {
    char setcontens[QV_LUWZ_TEXT_MAX];
} LuWZSetContents;

/* QV700: writes the wizard's text (cut at 32,767 bytes: the record's last
 * byte is set to NUL) to path and appends the array's RAID-group/LU list.
 * 0; 258 a null or empty path or a null record (with a message); the unit's
 * codes; 279 another model; 260 path or backup name over 255 characters, a
 * backup already there, or the file cannot be made; 265 a write error; the
 * array's codes; 0xFFFF memory exhausted. A failed call leaves an older file
 * at path as it was. */
QV_API int QV_LuWizardOutput(const char *name, const QVSessionInfo *s, const char *path,
                             LuWZSetContents *info);

QV_END_DECLS

#endif /* BRELMOX_VOLUMES_H */
