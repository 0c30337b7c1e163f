/* Configuration files: the text files in which an array's settings are
 * exported and from which they are imported again. Every function takes the
 * registered unit name, the caller's session block (QV700) and the path of
 * the file; it holds the process's configuration-file lock while it reads
 * the array and writes the file. */
#ifndef BRELMOX_CONFIGFILES_H
#define BRELMOX_CONFIGFILES_H

#include "brelmox/admin.h"
#include "brelmox/api.h"
#include "brelmox/unit.h"
#include "brelmox/volumes.h"

QV_BEGIN_DECLS

/* The LAN parameter list to write or read (264 bytes). */
typedef struct ConstiteLanInfo {
    int set_mode;           /* offset 0: carried for the caller; not read */
    int logout_instruction; /* offset 4: QV_LANImport: 1 logs the account users out, 0 not */
    char filename[256];     /* offset 8: path of the list, NUL-terminated within the field */
} ConstiteLanInfo;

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

/* Reads the RAID-group/LU list of a RE500 or QV600 array (no session) into
 * rg[90] and lu[4096], in the order of the file's lines, after checking it
 * against the array's drives and limits; the arrays are cleared first (LU
 * status 1). Unless the file begins with "[Update]", every RAID group of the
 * array is then deleted (QV_RaidGroupAllDelete), so that the caller can
 * create the groups and LUs again; a refused file deletes nothing. 0; 258 a
 * null or empty path or a null array; the unit's codes; 279 a QV700; 260
 * the file cannot be opened; 261 a line over 256 characters or the end of
 * the file where a line belongs; 265 a read error; 1047 title, header item,
 * section title or column line; 1048 a drive not mounted, detached or
 * smaller than the file says; 1049 a RAID-group line; 1050 an LU line; 1051
 * a drive line; 1329 a unit or drive type other than the array's; the
 * array's codes. */
QV_API int QV_RaidLuImport(const char *unit_name, const char *path, RaidGroup *rg,
                           LogicalUnit *lu);

/* Reads the RAID-group/LU list of a QV700 array into *raidlu (cleared
 * first, also when the path is refused) after checking it against the
 * array; writes nothing to the array. Codes as QV_RaidLuImport (258 also a
 * null record; 279 any model but QV700), and 1298 a RAID 0 group on a
 * QV700XS, 257 a RAID 6 group the microprogram does not offer. */
QV_API int QV_RaidLuImportEx(const char *unit_name, const QVSessionInfo *session, const char *path,
                             RaidLUInformation *raidlu);

/* Writes the configuration list of a QV600 or QV700 array (port options,
 * host groups, host-connection modes, LU mapping and security) to path.
 * 0; 258 a null or empty path; 258 or the registry's code for the unit name;
 * 279 a VU350, ZI400 or RE500; the controller selection's codes; QV700:
 * 4197 (ports), 4210 no fibre-channel or iSCSI port; 260 the file cannot be
 * made (QV700: path or backup name over 255 characters, a backup already
 * there); the array's codes; 265 a write error; 0xFFFF memory exhausted.
 * A failed export leaves an older file at path as it was. */
QV_API int QV_ConfigExport(const char *unit_name, const QVSessionInfo *session, const char *path);

/* Applies the configuration list at path to a QV600 or QV700 array: the
 * file is read and checked whole (controllers and ports as the array's,
 * every section, the mapping guard) before anything is written; then every
 * host group is deleted and the file's groups, options, LU mapping and
 * security are written. 0; 258 a null or empty path; the unit's codes; 279
 * a VU350, ZI400 or RE500; the controller selection's codes; QV700: 4197
 * (ports), 4210 no fibre-channel or iSCSI port; 260 the file cannot be
 * opened; 261 bad content, 265 a read error; 1047 and 1056-1064, 1282,
 * 1285-1294, 1296, 1344, 1345 the file's sections; 1328 a file made for
 * other controllers or ports; 1536 a guarded LU's mapping would change; the
 * array's codes (the writes made before a failing one stay, but the host
 * ports' security settings are put back); 0xFFFF memory exhausted. */
QV_API int QV_ConfigImport(const char *unit_name, const QVSessionInfo *session, const char *path);

/* Section bits of QV_ConfigImportEx: fibre-channel port options, host-group
 * options, LU mapping, host-group WWN security; the iSCSI sections of QV700
 * arrays with the iSCSI function. */
#define QV_CONFIG_SECTION_PORT_OPTION 0x00800000UL
#define QV_CONFIG_SECTION_HG_OPTION 0x00400000UL
#define QV_CONFIG_SECTION_LU_MAPPING 0x00008000UL
#define QV_CONFIG_SECTION_WWN_SECURITY 0x00000080UL
#define QV_CONFIG_SECTIONS_ISCSI 0x0C0C0808UL

/* As QV_ConfigImport, but writes only the sections of section and only what
 * differs: host groups in the file only are created, those on the array
 * only deleted (with their options and mapping), the others keep their
 * names. A section bit the array does not take (the iSCSI bits without the
 * iSCSI function, any other bit) is 258 before the file is opened; 0 reads
 * and checks the file and writes nothing. */
QV_API int QV_ConfigImportEx(const char *unit_name, const QVSessionInfo *session, const char *path,
                             unsigned long section);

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

/* Writes the system-parameter list (the setup wizard's parameters) of a
 * RE500 or QV600 array to path (no session): wizardMode 0 the current
 * values, 1 the values kept for export (one unreadable controller is left
 * out); language 0 English, any other value Japanese (EUC-JP). 0; 258 a
 * null path; the unit's codes; 279 a VU350, ZI400 or QV700 ("Unsupported
 * Device : device = %d"); the controller selection's and the array's codes;
 * 260 the file cannot be made; 265 a write error. A failed export leaves an
 * older file at path as it was. */
QV_API int QV_SystemParamExport(const char *unit_name, const char *path, int wizardMode,
                                int language);

/* Reads a system-parameter list (langmode 0 English, 1 Japanese) over the
 * array's current wizard parameters, lets the array test the result and,
 * when all of it passed, writes it (QV_SetWizardParam). 0; 258 langmode
 * other than 0 or 1 ("langmode is outside the range") or a null path; the
 * unit's codes; 279 a VU350, ZI400 or QV700; 260 the file cannot be opened;
 * 261 and the reader's other codes; 1328 a file of another unit
 * configuration; the array's codes. Nothing is written unless the file was
 * read and tested whole. */
QV_API int QV_SystemParamImport(const char *unit_name, const char *path, int langmode);

/* QV700 file functions. Exports write through a backup of an older file at
 * path, which is back when they fail; imports read the whole file under the
 * configuration-file lock and write the array only after it, so a refused
 * file writes nothing. Common codes: 258 a null or empty path (with a
 * message); the unit's codes; 279 not a QV700 ("Unsupported Device : device
 * = %d"); the controller selection's codes; 260 the file cannot be made or
 * opened; the reader's codes; the array's codes; 0xFFFF memory exhausted. */

/* The online system-parameter list. */
QV_API int QV_OnlineParamExport(const char *unit_name, QVSessionInfo *session, const char *path);
/* Applies an online system-parameter list over the array's current values
 * with QV_SetOnlineSystemParam. */
QV_API int QV_OnlineParamImport(const char *unit_name, QVSessionInfo *session, const char *path);
/* The NAS LU mapping list. Also 257 without the NAS feature, 4164 "NNC is
 * not connected" without a NAS port and the NAS node-type check's 4164. */
QV_API int QV_NASLuExport(const char *unit_name, QVSessionInfo *session, const char *path);
/* Applies a NAS LU mapping list: QV_SetNASSystemLU for each node the file
 * describes, then QV_SetNASUserLU for each; writes before a failure stay.
 * Gates as QV_NASLuExport. */
QV_API int QV_NASLuImport(const char *unit_name, QVSessionInfo *session, const char *path);
/* Applies a CHAP-user file: one CHAP-user write per iSCSI port, controller
 * then port; writes before a failure stay. Also 257 without iSCSI and 4213
 * "iSCSI port is not equipped." (the file is not opened). Secrets never
 * reach a log. */
QV_API int QV_iSCSICHAPUserImport(const char *unit_name, QVSessionInfo *session, const char *path);

/* Writes the boot-option list of a QV700 array (start-up attribute, data
 * share, shutdown delay, drive detach, INQUIRY texts) to path. 0; 258 a null
 * or empty path; the unit's codes; 279 any other model; the controller
 * selection's and the array's codes; 260 path or backup name over 255
 * characters, a backup already there, or the file cannot be made; 265 a
 * write error. A failed export leaves an older file as it was. */
QV_API int QV_BootOptionExport(const char *unit_name, const QVSessionInfo *session,
                               const char *path);

/* Reads a boot-option list and applies it to a QV700 array: the file's values
 * over the array's current ones, tested by the array, then written
 * (QV_SetBootOption). 0; 258 a null or empty path; the unit's codes; 279 any
 * other model; 260 the file cannot be opened; 1047 title, head or separator
 * line; 1024 start-up attribute or data share (also single mode on a
 * QV700H); 1054 the delay (0-60); 1297 the options; 1036 the INQUIRY texts;
 * 261 or 265 from the line reader; the array's codes. Nothing is written
 * unless the whole file was read and the array's test passed. */
QV_API int QV_BootOptionImport(const char *unit_name, const QVSessionInfo *session,
                               const char *path);

/* Writes the LAN parameter list of a QV700 array (user LAN of each
 * controller, the maintenance-port automatic change mode, the maintenance
 * addresses) to info->filename. 0; 258 a null record, a filename without its
 * NUL within the field or an empty one; the unit's codes; 279 any other
 * model; 257 without the maintenance-port change mode; the array's codes;
 * 260 or 265 as QV_BootOptionExport. A failed export leaves an older file. */
QV_API int QV_LANExport(const char *unit_name, const QVSessionInfo *session,
                        const ConstiteLanInfo *info);

/* Reads a LAN parameter list and sends its user LAN settings to a QV700
 * array in one write (logging the account users out when
 * info->logout_instruction is 1). 0; 258 as QV_LANExport or a logout
 * instruction other than 0 or 1; 279; 257; 260 the file cannot be opened;
 * 1047 title or head; 1328 the file's controllers are not the array's; 1416
 * NAS node controllers connected; 1411-1415 a section title or item; 1417
 * the file's DHCP state is not the array's; 1418 the array's DHCP is on;
 * 261 or 265 from the line reader; the array's codes. Nothing is sent after
 * a refusal. */
QV_API int QV_LANImport(const char *unit_name, const QVSessionInfo *session,
                        const ConstiteLanInfo *info);

/* Reads a LAN parameter list into info without changing the array: the set_*
 * addresses of each controller, mainte_ip_change_mode and, where the array
 * changes link modes online, set_linkspeed_duplex (the array's current mode
 * when the file has none); every other field 0. 0; 258 a null or empty path
 * or a null record; the codes of QV_LANImport but those of the write. */
QV_API int QV_LoadQVUserLANInformation(const char *unit_name, const QVSessionInfo *session,
                                       const char *path, QVUserLANInformation *info);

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
