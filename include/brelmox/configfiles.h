/* Configuration files: the text files in which an array's settings are
 * exported and from which they are imported again. Every function takes the
 * registered unit name, the caller's session block (QV700) and the path of
 * the file; it holds the process's configuration-file lock while it reads
 * the array and writes the file. */
#ifndef BRELMOX_CONFIGFILES_H
#define BRELMOX_CONFIGFILES_H

#include "brelmox/api.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"

QV_BEGIN_DECLS

#define QV_SPARE_DISK_MAX 30 /* spare drives a RAID-group/LU list may name */

/* One spare drive of a RAID-group/LU list (8 bytes). */
typedef struct SpareDisk {
    int unit_no; /* drive unit */
    int hdu_no;  /* drive position in the unit */
} SpareDisk;

/* The QV700 form of a RAID-group/LU list read back (372,576 bytes): the
 * RAID groups with their drive chains, the LUs indexed by LU number, and
 * the spare drives in line order. */
typedef struct RaidLUInformation {
    RaidGroupInformation rgparam;
    LogicalUnit luparam[QV_LU_MAX];
    int spare_count; /* entries used in spareinfo */
    SpareDisk spareinfo[QV_SPARE_DISK_MAX];
} RaidLUInformation;

/* Writes the configuration list of a QV600 or QV700 array (port options,
 * host groups, host-connection modes, LU mapping and security) to path.
 * 0; 258 a null or empty path; 258 or the registry's code for the unit name;
 * 279 a VU350, ZI400 or RE500; the controller selection's codes; QV700:
 * 4197 (ports), 4210 no fibre-channel or iSCSI port; 260 the file cannot be
 * made (QV700: path or backup name over 255 characters, a backup already
 * there); the array's codes; 265 a write error; 0xFFFF memory exhausted.
 * A failed export leaves an older file at path as it was. */
QV_API int QV_ConfigExport(const char *unit_name, const QVSessionInfo *session, const char *path);

/* Writes the RAID-group/LU list of a RE500, QV600 or QV700 array (RAID
 * groups, LUs, drives and, before QV700, the parts) to path. 0; 258 a null
 * or empty path (with a message); the unit's and the controller selection's
 * codes; 260 path or backup name over 255 characters, a backup already
 * there, or the file cannot be made; the array's codes; 265 a write error;
 * 0xFFFF memory exhausted. A failed export leaves an older file as it was. */
QV_API int QV_RaidLuExport(const char *unit_name, const QVSessionInfo *session, const char *path);

/* Writes the short RAID-group/LU report of a RE500 array (no session):
 * header, one line per RAID-group position, one line per LU up to the first
 * undefined one. 0; the unit's codes; 279 a QV600 or QV700; the controller
 * selection's and the array's codes; 260 a null path or a file that cannot
 * be made; 265 a write error. A failed report leaves an older file as it was. */
QV_API int QV_RgLuFileOutput(const char *unit_name, const char *path);

/* Writes the drive and parts list of a QV700 array to path. 0; 258 a null
 * or empty path (with a message); the unit's codes; 279 another model or a
 * device type without a parts list; 260 path or backup name over 255
 * characters, a backup already there, or the file cannot be made; the
 * array's codes; 265 a write error; 0xFFFF memory exhausted. A failed export
 * leaves an older file as it was. */
QV_API int QV_PartsListExport(const char *unit_name, const QVSessionInfo *session,
                              const char *path);

QV_END_DECLS

#endif /* BRELMOX_CONFIGFILES_H */
