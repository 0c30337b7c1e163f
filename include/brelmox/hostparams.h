/* Host-group parameter vocabularies (the names of the host-system identifiers
 * of a host group and the recommended option words of each supported host
 * system), the command device, and the target-ID tables of RE500 arrays. */
#ifndef BRELMOX_HOSTPARAMS_H
#define BRELMOX_HOSTPARAMS_H

#include "brelmox/api.h"
#include "brelmox/host.h"
#include "brelmox/unit.h"

QV_BEGIN_DECLS

/* ---- Host-group parameter vocabularies ----
 * Identifier names come in three languages: 0 English, 1 Japanese (EUC-JP),
 * 2 none (every name empty). */

#define QV_HGPARAM_IDS 20      /* platforms, alternate paths, fail-overs */
#define QV_HGPARAM_SPECIALS 30 /* special modes */

typedef struct PlatFormID { /* 36 bytes */
    int platform_id;
    char platform_name[31];
} PlatFormID;

typedef struct AlternatePathID { /* 36 bytes */
    int alternate_path_id;
    char alternate_path_name[31];
} AlternatePathID;

typedef struct FailOverID { /* 36 bytes */
    int failover_id;
    char failover_name[31];
} FailOverID;

typedef struct SpecialModeID { /* 128 bytes */
    int specialmode_id; /* a single bit */
    char specialmode_name[121];
} SpecialModeID;

/* The vocabulary (6,016 bytes); entries beyond the counts are 0 with empty
 * names. */
typedef struct HGParameterID {
    int plat_id_count;
    PlatFormID platform[QV_HGPARAM_IDS];
    int altpath_id_count;
    AlternatePathID alternatepath[QV_HGPARAM_IDS];
    int fail_id_count;
    FailOverID failover[QV_HGPARAM_IDS];
    int special_id_count;
    SpecialModeID specialmode[QV_HGPARAM_SPECIALS];
} HGParameterID;

typedef struct FailoverInfo { /* 36 bytes */
    int failover_id;
    HGOptionInfo hgoptinfo; /* the recommended settings of the combination */
} FailoverInfo;

typedef struct AlternatePathInfo { /* 728 bytes */
    int alternate_path_id;
    int failover_count;
    FailoverInfo failinfo[QV_HGPARAM_IDS];
} AlternatePathInfo;

typedef struct PlatformInfo { /* 14,568 bytes */
    int platform_id;
    int alternate_path_count;
    AlternatePathInfo altpathinfo[QV_HGPARAM_IDS];
} PlatformInfo;

typedef struct SpecialmodeInfo { /* 36 bytes */
    int specialmode_id;
    HGOptionInfo hgoptinfo; /* the option bits the special mode needs */
} SpecialmodeInfo;

/* The recommended settings (292,448 bytes): platform, then alternate path,
 * then fail-over, each in the order of its first row. Every int of an entry
 * beyond its count, and every identifier a row does not set, is -1. */
typedef struct HGParameterList {
    int platform_count;
    PlatformInfo platinfo[QV_HGPARAM_IDS];
    int special_mode_count;
    SpecialmodeInfo specialinfo[QV_HGPARAM_SPECIALS];
} HGParameterList;

/* The vocabulary of the array's model in language 0-2. 0; 258 NULL info or
 * another language; 279 a model before QV600; QV700: QV_Initialize's codes
 * (the QV600 models exchange nothing with the array). */
QV_API int QV_GetHGParameterID(const char *name, const QVSessionInfo *session, int language,
                               HGParameterID *info);
/* The recommended settings of the array's model. Codes as QV_GetHGParameterID. */
QV_API int QV_GetHGParameterList(const char *name, const QVSessionInfo *session,
                                 HGParameterList *info);

QV_END_DECLS

#endif /* BRELMOX_HOSTPARAMS_H */
