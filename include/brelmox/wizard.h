/* The setup wizard of VU350 to QV600 arrays: its parameter record and the
 * current wizard settings of a RE500 (page 3E/18).
 *
 * All int fields are 32-bit signed integers; texts are NUL-terminated within
 * their arrays. */
#ifndef BRELMOX_WIZARD_H
#define BRELMOX_WIZARD_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* ---- Current wizard settings of a RE500 (page 3E/18) ---- */

#define QV_NOWWZ_PORTS 2

/* Host-connection mode codes of NowWZPortOptions.mode[0][p]. */
#define QV_NOWWZ_MODE_STANDARD 0
#define QV_NOWWZ_MODE_OPENVMS 1
#define QV_NOWWZ_MODE_WOLFPACK 2
#define QV_NOWWZ_MODE_TRESPASS 4
#define QV_NOWWZ_MODE_IBM7135 16
#define QV_NOWWZ_MODE_NCR 24

/* Per port p (0, 1) (28 bytes). */
typedef struct NowWZPortOptions {
    int mode[3][QV_NOWWZ_PORTS]; /* [0][p] mode code, [1][p] option word 2,
                                  * [2][p] option word 3; -1 outside the page */
    int hp2_support;             /* 1: second HP connection mode supported; read only */
} NowWZPortOptions;

/* The controller name (16 bytes). */
typedef struct NowWZCtrlId {
    char id_front[9];   /* up to 8 characters */
    char id_rear[3];    /* up to 2 characters; read only */
    int ctrl_name_mode; /* controller-name mode */
} NowWZCtrlId;

/* 48 bytes. */
typedef struct NowWZParameter {
    int fd_backup; /* written: 0x80 requests an FD backup; reads 0 */
    NowWZPortOptions port_option;
    NowWZCtrlId ctrl_id;
} NowWZParameter;

QV_END_DECLS

#endif /* BRELMOX_WIZARD_H */
