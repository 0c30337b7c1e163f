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

/* ---- Functions ---- */

/* Deletes every staged microprogram file (the files of every model's set and
 * MANAGE.DAT). No unit. 0, 258 when the home directory is not set, 4105 for
 * a path over 255 characters, 265 when a file cannot be deleted. */
QV_API int QV_CancelMicroFileConcat(void);

QV_END_DECLS

#endif /* BRELMOX_FIRMWARE_H */
