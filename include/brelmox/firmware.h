/* Controller microprogram update: a delivery (one folder per delivery disk)
 * is staged into the directory "micro" of the home directory, the staged set
 * is sent to a controller in numbered blocks by WRITE BUFFER, one block per
 * call, and each controller is then told to replace its running microprogram.
 * The staged files are the only state kept between the calls; no order of
 * calls is enforced.
 *
 * Staging is all-or-nothing per call: a failing call leaves the staged files
 * as its own first step left them (staging disk 1 clears the staged set
 * first). Delivery files must be regular files (a symlink or pipe in a
 * listed name fails the disk with 260), no staged file grows past 256 MiB
 * (4110), and disk numbers in the start file and END.DAT are two ASCII
 * digits (261 otherwise). */
#ifndef BRELMOX_FIRMWARE_H
#define BRELMOX_FIRMWARE_H

#include "brelmox/api.h"
#include "brelmox/results.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* ---- Result codes ---- */
#define QV_ERR_MICRO_GENERATION 4100  /* the delivered revision is of a refused generation */
#define QV_ERR_MICRO_DISK 4101        /* the start file belongs to another disk number */
#define QV_ERR_MICRO_WAIT 4102        /* the array did not answer normally after a replace */
#define QV_ERR_MICRO_FIRST_DISK 4106  /* a whole-delivery staging failed on disk 1 */
#define QV_ERR_MICRO_LATER_DISK 4107  /* a whole-delivery staging failed on a later disk */
#define QV_ERR_MICRO_STAGING_DIR 4108 /* the staging directory cannot be created or used */
#define QV_ERR_MICRO_NEEDS_WAIT 4109  /* the reboot-wait procedure is needed first */
#define QV_ERR_MICRO_WRITE 4110       /* a staged file cannot be written (or too large) */
#define QV_ERR_MICRO_NOT_STAGED 4111  /* the staged PRGMAG.DAT cannot be opened */
#define QV_ERR_MICRO_REPLACE 4163     /* the array reports a failed replace */
#define QV_ERR_ENC_SINGLE 4112        /* enclosure firmware needs a dual-controller unit */
#define QV_ERR_ENC_STAGING_DIR 4113   /* "micro_enc" cannot be created or used */
#define QV_ERR_ENC_WRITE 4114         /* a staged enclosure file cannot be created or written */
#define QV_ERR_ENC_NONE_STAGED 4115   /* no enclosure firmware set is staged */
#define QV_ERR_ENC_NOT_STAGED 4116    /* the unit's enclosure firmware set is not staged */
#define QV_ERR_ENC_NOT_FOUND 4117     /* a delivery file is missing or not a regular file */
#define QV_ERR_ENC_OPEN 4118          /* a staged enclosure file cannot be opened or sized */
#define QV_ERR_ENC_FORMAT 4119        /* a manage file or revision text is malformed */
#define QV_ERR_NNC_WRITE 4182         /* a staged NNC BIOS file cannot be created or written */
#define QV_ERR_NNC_NOT_FOUND 4183     /* an NNC BIOS delivery file is missing or not regular */
#define QV_ERR_NNC_STAGING_DIR 4184   /* "nncbios" cannot be created or used */
#define QV_ERR_NNC_OPEN 4185          /* a list or firmware file cannot be opened or sized */
#define QV_ERR_NNC_FORMAT 4186        /* a malformed list, or a bad BIOS file */
#define QV_ERR_NNC_NOT_EQUIPPED 4165  /* the NNC's port is not of kind NAS */
#define QV_ERR_NNC_CONTROLLER 4187    /* the NNC's controller is not registered */
#define QV_ERR_NNC_CONNECT 4188       /* the NNC's controller cannot be reached */

/* The largest staged file of any firmware set (bytes). */
#define QV_STAGED_FILE_LIMIT (256L * 1024L * 1024L)

/* ---- Records ---- */

/* One record of a delivery disk's start file (36 bytes, stored big-endian
 * in the file; the fields hold host values). Staging uses only the name. */
typedef struct start_file_rec {
    char name[12];          /* offset 0: file name (NUL-terminated when shorter) */
    unsigned int size;      /* offset 12 */
    unsigned short count;   /* offset 16 */
    unsigned char rsv1a[2]; /* offset 18: rsv1 bytes 1-2 */
    unsigned int lba1;      /* offset 20: LBA, first */
    unsigned short block1;  /* offset 24: block, first */
    unsigned char rsv1b[2]; /* offset 26: rsv1 bytes 3-4 */
    unsigned int lba2;      /* offset 28: LBA, second */
    unsigned short block2;  /* offset 32: block, second */
    unsigned char rsv1c[2]; /* offset 34: rsv1 bytes 5-6 */
} start_file_rec;

/* What is staged (QV_GetMicroFileInformation; 20 bytes). */
typedef struct MicroFileInformation {
    char micro[9];    /* offset 0: staged revision (8 characters on QV700, else 6) */
    int valid;        /* offset 12: bit 0 when the record was filled */
    int booting_wait; /* offset 16: 1 when RBTMAG.DAT is staged and the model (RE500
                         and later) uses the reboot-wait procedure */
} MicroFileInformation;

/* The outcome of QV_MicroReplaceEx (12 bytes). */
typedef struct MicroReplaceInformation {
    int valid;         /* bit 0: replaced and back; bit 1: the reboot-wait procedure
                          is needed first and nothing was sent */
    int WaitCancelreq; /* with bit 0: 1 when QV_CompleteMicroReplace ends the wait */
    int ReplaceCTL;    /* with bit 1: the current controller */
} MicroReplaceInformation;

/* The revision of one enclosure firmware set (32 bytes). A set bit of
 * valid_index marks its text as filled: 1 rev_main, 2 rev_boot, 4 rev_ectl,
 * 8 rev_rtr, 16 rev_ses. Texts are NUL-terminated. */
typedef struct ENCRevision {
    int valid_index;  /* offset 0 */
    char rev_main[7]; /* offset 4: up to 6 characters */
    char rev_boot[3]; /* offset 11: 2 characters */
    char rev_ectl[3]; /* offset 14: 2 characters */
    char rev_rtr[7];  /* offset 17: "NN.NNN" */
    char rev_ses[7];  /* offset 24: 6 characters */
} ENCRevision;

/* Three enclosure firmware revisions (96 bytes); which file fills which
 * field depends on the model's set. */
typedef struct ENCMicroRevision {
    ENCRevision bas_rev;         /* offset 0 */
    ENCRevision ext_rev;         /* offset 32 */
    ENCRevision ext_rev_plus[1]; /* offset 64 */
} ENCMicroRevision;

/* The revisions of a staged enclosure firmware set (108 bytes). */
typedef struct ENCMicroInformation {
    int qv_type;               /* offset 0: 3 QV600 family, 4 QV700 family */
    int device_type;           /* offset 4: 0 base, 1 H, 2 S, 4 XS */
    int micro_type;            /* offset 8: the set kind, 1-3 */
    ENCMicroRevision read_rev; /* offset 12 */
} ENCMicroInformation;

/* A replace time (24 bytes): four-digit year and the rest as read. */
typedef struct ENCReplaceTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
} ENCReplaceTime;

/* One enclosure side (36 bytes): its status byte and its revisions. */
typedef struct ENCStatus {
    int status;          /* offset 0: the array's status byte, passed through */
    ENCRevision enc_rev; /* offset 4 */
} ENCStatus;

/* The two sides of the controller unit's enclosure (72 bytes). */
typedef struct ENCCTUStatus {
    ENCStatus enc[2];
} ENCCTUStatus;

/* The two sides of a drive enclosure unit (72 bytes). */
typedef struct ENCUnitStatus {
    ENCStatus enc[2];
} ENCUnitStatus;

#define QV_ENC_UNIT_MAX 30

/* The enclosure status list (QV_GetENCStatusList; 2,392 bytes). */
typedef struct ENCStatusList {
    ENCMicroRevision download_rev;        /* offset 0: revisions held for a download */
    int exec_status;                      /* offset 96: 1 when a replace was started */
    ENCReplaceTime start_time;            /* offset 100 */
    ENCReplaceTime now_time;              /* offset 124 */
    int replacetime_min;                  /* offset 148 */
    int replacetime_max;                  /* offset 152 */
    int validCTU;                         /* offset 156: 1 when ctu is filled (H models) */
    ENCCTUStatus ctu;                     /* offset 160 */
    ENCUnitStatus unit[QV_ENC_UNIT_MAX];  /* offset 232: by enclosure unit number */
} ENCStatusList;

/* The automatic enclosure firmware download mode (4 bytes). */
typedef struct ENCDownloadOption {
    int auto_download_mode; /* 0 or 1 to set; read: the page byte as held */
} ENCDownloadOption;

/* One 128 KiB block of an NNC BIOS update (131,084 bytes). */
typedef struct NasBiosUploadInformation {
    int kind;                   /* offset 0: 1 BIOS file, 2 dizo6 file */
    int locate_kind;            /* offset 4: 0x81 first, 0x80 middle, 0x82 last, 0x83 only */
    int transfer_size;          /* offset 8: bytes to send (a short block rounded up to 4) */
    unsigned char data[131072]; /* offset 12: the block's bytes, the rest zero */
} NasBiosUploadInformation;

/* The BIOS revision of an NNC (9 bytes): 8 characters and a NUL. */
typedef struct NNCBiosRevision {
    char nncbiosrevision[9];
} NNCBiosRevision;

/* The BIOS revisions of the NNCs (QV_GetNNCBiosRevisionList; 52 bytes). */
typedef struct NNCBiosRevisionList {
    int mount[4];           /* offset 0: 1 when NNC n's port is of kind NAS */
    NNCBiosRevision nnc[4]; /* offset 16: all zero for an NNC not mounted */
} NNCBiosRevisionList;

/* The update status of one NNC (QV_GetNNCBiosDownloadStatus; 8 bytes). */
typedef struct NNCBiosDownloadStatus {
    int downloadStatus; /* the status byte, or -1 when the entry is not valid */
    int errorInfo;      /* the error information; 0 when not valid */
} NNCBiosDownloadStatus;

/* ---- Functions ----
 * Functions with a unit refuse VU350 and ZI400 units (279), resolve the unit
 * (258 for a NULL name, 4 when not registered) and, where they talk to the
 * array, pick a controller first (ctl -1: controller 0 when it answers, else
 * 1). A NULL pointer argument is 258 "Invalid Parameter : <name> = NULL"
 * before anything else. */

/* Stages one delivery disk from path (the disk's folder); *next receives the
 * number of the disk that follows (0 after the last). Disk 1 clears the
 * staged set first. A failure leaves the disks staged before. */
QV_API int QV_MicroFileConcat(const char *name, const QVSessionInfo *s, const char *path,
                              int disk, int *next);
/* Stages every disk of a delivery from the folder of disk 1, whose path ends
 * in "01" (trailing "/" ignored; the caller's text is not changed): the
 * folder of disk n is the path with "%02d" of n in place of "01". A next disk
 * must lie above the current one (and at most 99). 4105 for an empty path or
 * one not ending in "01"; a failure on disk 1 is 4106, on a later disk 4107
 * (4108 and 4110 pass unchanged); any failure clears the staged set. */
QV_API int QV_MicroFileConcat2(const char *name, const QVSessionInfo *s, const char *path);
/* QV700 family: stages every disk from <path>/<model>/disk01 on, model being
 * "QV700M", "QV700H", "QV700S" or "QV700XS" by the device type ("" stands for
 * "."). 279 for other models, and "Unsupported Device Type: deviceType = %d"
 * for a device type without a model folder. Otherwise as QV_MicroFileConcat2. */
QV_API int QV_MicroFileConcatEx(const char *name, const QVSessionInfo *s, const char *path);
/* Deletes every staged microprogram file (the files of every model's set and
 * MANAGE.DAT). No unit. 0, 258 when the home directory is not set, 4105 for
 * a path over 255 characters, 265 when a file cannot be deleted. */
QV_API int QV_CancelMicroFileConcat(void);
/* The number of blocks of the staged set (MANAGE.DAT rebuilt from PRGMAG.DAT
 * and OVLIDX.DAT). No exchange. */
QV_API int QV_GetMicroDownloadCount(const char *name, int *count);
/* The same for a download mode: with bit 0 of mode set MANAGE.DAT is built
 * from RBTMAG.DAT in place of PRGMAG.DAT (the other bits are not read). */
QV_API int QV_GetMicroDownloadCountEx(const char *name, unsigned long mode, int *count);
/* Sends block blockNo of the staged set through controller ctl (-1..1;
 * another value is 258 without a message). Block 0 carries flag and the last
 * block number; every later block flag 1. 4111 when nothing is staged. */
QV_API int QV_MicroDownload(const char *name, const QVSessionInfo *s, int blockNo, int flag,
                            int ctl);
/* The same for a download mode (bit 0 as in QV_GetMicroDownloadCountEx);
 * ctl 0 or 1, else 258 "Invalid Parameter : ctl = %d". */
QV_API int QV_MicroDownloadEx(const char *name, const QVSessionInfo *s, unsigned long mode,
                              int blockNo, int flag, int ctl);
/* Replaces the running microprogram of controller ctl (0 or 1, else 258
 * "Invalid Parameter : ctl = %d" with nothing sent) and waits until its new
 * revision runs: 0, 4102 (no normal answer within 900 seconds, or a check
 * condition), 4163 (the array reports a failed replace). Blocks for minutes. */
QV_API int QV_MicroReplace(const char *name, const QVSessionInfo *s, int ctl);
/* The same with the reboot-wait checks, into *info (zeroed first): 4109 with
 * bit 1 of valid and ReplaceCTL set, and nothing sent, when the replace has
 * to go through the reboot-wait procedure first; on success bit 0 of valid
 * and WaitCancelreq. ctl 0 or 1, else 258 "Invalid Parameter : ctl is
 * inaccurate". */
QV_API int QV_MicroReplaceEx(const char *name, const QVSessionInfo *s, int ctl,
                             MicroReplaceInformation *info);
/* Ends the reboot-wait procedure of controller ctl (0 or 1, else 258). 257
 * when the running revision has no reboot-wait procedure. */
QV_API int QV_CompleteMicroReplace(const char *name, const QVSessionInfo *s, int ctl);
/* The staged revision into revision (9 bytes at least). No unit. 4111 when
 * PRGMAG.DAT is not staged, 261 when it is short. */
QV_API int QV_GetNewMicroRevision(char *revision);
/* The staged revision and whether the staged set uses the reboot-wait
 * procedure (the record is zeroed first). No unit. */
QV_API int QV_GetMicroFileInformation(MicroFileInformation *info);

/* ---- Enclosure firmware ----
 * A delivery is staged into "micro_enc" of the home directory (every staging
 * first clears every staged set), counted in blocks and sent one block per
 * call by WRITE BUFFER mode 4; QV_ENCMicroReplace then starts the replace.
 * QV600 (base, H, S; microprogram "x6x8" or later) and QV700 (base, H, S,
 * XS) units only. */

/* Stages the delivery of directory path ("" stands for "."). */
QV_API int QV_ENCMicroFileConcat(const char *name, const QVSessionInfo *s, const char *path);
/* QV700 family: stages from <path>/ENC/online/update (mode 0) or
 * <path>/ENC/online/overwrite (mode 1); the caller's text is not changed. */
QV_API int QV_ENCMicroFileConcatEx(const char *name, const QVSessionInfo *s, const char *path,
                                   int mode);
/* Removes every staged set (marker first). 0, or 265 when a staged file
 * that exists cannot be removed, 268 without a home directory. */
QV_API int QV_CancelENCMicroFileConcat(void);
/* The revisions of the staged set (the record is zeroed first). 4115 when
 * nothing is staged. No unit. */
QV_API int QV_GetENCMicroInformation(ENCMicroInformation *info);
/* The same for the unit's set: 4116 when that set is not staged. */
QV_API int QV_GetENCMicroInformationEx(const char *name, const QVSessionInfo *s,
                                       ENCMicroInformation *info);
/* The block count of the staged set at the unit's connection (the same
 * connection must send the blocks). 4115 when nothing is staged. */
QV_API int QV_GetENCMicroDownloadCount(const char *name, const QVSessionInfo *s,
                                       unsigned int *count);
/* Sends block no through controller ctl (-1 either); *executed_ctl gets the
 * controller that took it (written on success only). 4112 on a
 * single-controller unit. */
QV_API int QV_ENCMicroDownload(const char *name, const QVSessionInfo *s, unsigned int no, int ctl,
                               int *executed_ctl);
/* Starts the replace of enclosure enc_no (0 or 1). */
QV_API int QV_ENCMicroReplace(const char *name, const QVSessionInfo *s, int enc_no);
/* The enclosure status list from page 3E/51 (at most 30 units). */
QV_API int QV_GetENCStatusList(const char *name, const QVSessionInfo *s, ENCStatusList *info);
/* The automatic download mode (page 3E/57); QV600 needs "x6xA" or later. */
QV_API int QV_GetENCDownloadOption(const char *name, const QVSessionInfo *s,
                                   ENCDownloadOption *info);
/* Sets the automatic download mode (0 or 1); the rest of the page is kept. */
QV_API int QV_SetENCDownloadOption(const char *name, const QVSessionInfo *s,
                                   ENCDownloadOption *info);

/* ---- NNC BIOS ----
 * A delivery's "NAS_BIOS" folder (the list "nas_bios.inf", the BIOS and the
 * dizo6 file) is staged into "nncbios" of the home directory. */

/* Removes the staged set (the list first). 0 also when nothing is staged (no
 * staged list); 268 without a home directory, 4105 for a path over 255
 * characters. A staged list that is there but cannot be read fails the call
 * and stays, with its files: 4185 when it cannot be opened (not a regular
 * file, or an open error other than a missing file), 261 for a line over
 * 1,024 bytes or a read error, 4186 for a malformed list. 265 for a staged
 * file that cannot be deleted: a list that stays keeps its files; once the
 * list is gone both files are tried, and the first failure is the result. */
QV_API int QV_CancelNNCBiosFileConcat(void);
/* The revision of the staged BIOS file (the record is zeroed first): 4185
 * when nothing is staged, 4186 for a short file or a bad revision. */
QV_API int QV_GetLocalNNCBiosRevision(NNCBiosRevision *info);
/* The number of 128 KiB blocks of the staged set. */
QV_API int QV_GetNNCBiosDownloadCount(unsigned int *count);
/* Stages <path>/NAS_BIOS (a trailing "/" ignored, "" stands for "."; the
 * caller's text is not changed). The old set is removed first, also for a
 * NULL path, and a removal that fails (a staged list that cannot be read
 * included) ends the call with its code, as QV_CancelNNCBiosFileConcat gives
 * it, before the array is asked; a failure removes what was staged.
 * 4164 without a NAS port. */
QV_API int QV_NNCBiosFileConcat(const char *name, const QVSessionInfo *s, const char *path);
/* The BIOS revision of every mounted NNC (page 3E/A3). */
QV_API int QV_GetNNCBiosRevisionList(const char *name, const QVSessionInfo *s,
                                     NNCBiosRevisionList *info);
/* The functions of one NNC (0-3, on controller nnc / 2, board nnc % 2):
 * 4187 when its controller is not registered, 4188 when it cannot be
 * reached, 4165 when the NNC's port is not of kind NAS. */
/* Starts the update of the NNC's board (page 3E/AD). */
QV_API int QV_PreparesNNCBiosDownload(const char *name, const QVSessionInfo *s, int nnc);
/* The update status of the NNC's board (page 3E/AF). */
QV_API int QV_GetNNCBiosDownloadStatus(const char *name, const QVSessionInfo *s, int nnc,
                                       NNCBiosDownloadStatus *info);
/* Sends block no of the staged set to the NNC's board (page 3E/AE). */
QV_API int QV_NNCBiosDownload(const char *name, const QVSessionInfo *s, int nnc, unsigned int no);

QV_END_DECLS

#endif /* BRELMOX_FIRMWARE_H */
