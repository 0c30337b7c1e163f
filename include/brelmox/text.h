/* Home-directory texts, labels, message texts and small API functions. */
#ifndef BRELMOX_TEXT_H
#define BRELMOX_TEXT_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* One pair of the relabel file "modify": a key (a model name or another word)
 * and the label a host shows for it; each at most 7 characters, NUL-padded. */
typedef struct QVLabel {
    char oldlabel[8];
    char newlabel[8];
} QVLabel;

/* Start-up information of a GUI host; the library does not use it. */
typedef struct GUIInitialize {
    char torq_path[250];
} GUIInitialize;

/* Languages of QV_GetMessageText. */
#define QV_MSG_ENGLISH 0 /* "qv.msg" */
#define QV_MSG_SJIS 1    /* "qv_sjis.msg" (Shift_JIS) */
#define QV_MSG_EUC 2     /* "qv_euc.msg" (EUC-JP) */

/* Size of the text buffer QV_GetMessageText fills. */
#define QV_MESSAGE_TEXT_SIZE 1034

/* Units of QV_BlockToByte. */
#define QV_BLOCK_UNIT_MB 1
#define QV_BLOCK_UNIT_GB 2

/* The value of key in the home directory's relabel file "modify" into value
 * (size bytes, 1..256; cleared first, empty after any failure). 0; 258 bad
 * argument; 268 no home directory; 260 no file; 261 bad line or value (not cut
 * to fit), duplicate key; 278 key absent. */
QV_API int QV_ModifyInfo(const char *key, int size, char *value);

/* The labels of the ten model names RE500, QV600, RE500L, QV600S, QV600H, QV700,
 * QV700S, QV700XS, QV700M and QV700H found in "modify" (labels holds 20
 * entries). Problems give an empty list. 0; 258 for a NULL pointer. */
QV_API int QV_GetLabelList(QVLabel *labels, int *count);

/* Every usable pair of "modify" (at most 64; labels holds 64 entries). Problems
 * give an empty list. 0; 258 for a NULL pointer. */
QV_API int QV_GetLabelList2(QVLabel *labels, int *count);

/* The whole text of the file name in the home directory, NUL-terminated, in a
 * malloc'ed buffer the caller releases with free(). name is a plain file name.
 * 0; 258 bad argument; 268 no home directory; 260 cannot be opened or read;
 * 0xFFFF when the buffer could not grow (*text then holds what was read). */
QV_API int QV_GetFileText(const char *name, char **text);

/* The first line of the file name in the home directory: at most size
 * printable characters (0x20..0x7D) into buf, which holds size+1 bytes.
 * 0; 258 bad argument; 268 no home directory; 260 cannot be opened, no
 * character, or an unprintable character ended the copy. */
QV_API int QV_GetFileLine(const char *name, int size, char *buf);

/* *exists = 1 when path (as given) is a regular file that can be opened for
 * reading, else 0 (also for a pipe, device or directory; the open never
 * waits). 0; 258 for a NULL pointer. */
QV_API int QV_ExistFile(const char *path, int *exists);

/* The text of a result code from the message file of language (QV_MSG_*), into
 * text (at least QV_MESSAGE_TEXT_SIZE bytes). 0; 260 bad language or no file;
 * 261 not found or no entry; 268 no home directory; 258 text NULL. */
QV_API int QV_GetMessageText(int language, int code, char *text);

/* Checks version against the list file "check2" of the home directory.
 * 0 listed; 286 newer than a listed version; 270 not listed or no list;
 * 268 no home directory; 258 version NULL. */
QV_API int QV_JavaVersionCheck(const char *version);

/* The API revision (rev: 5 bytes), the internal revision (irev: 12 bytes) and
 * the copyright notice (copyright: 56 bytes). 0 or 258. */
QV_API int QV_APIRevision(char *rev, char *irev, char *copyright);

/* A capacity text of the 64-bit block count high:low (512-byte blocks): kind 1
 * MB, kind 2 GB, other kinds MB below 1 GB else GB. *unit = QV_BLOCK_UNIT_*,
 * *whole and *tenths the value truncated to one decimal. 0; 258 NULL pointer. */
QV_API int QV_BlockToByte(int kind, unsigned int high, unsigned int low, int *unit,
                          unsigned int *whole, unsigned int *tenths);

/* Start hook of a GUI host; does nothing. 0. */
QV_API int QV_GUIInitialize(GUIInitialize *info);

QV_END_DECLS

#endif /* BRELMOX_TEXT_H */
