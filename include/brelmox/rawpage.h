/* Raw page API: any mode page of a registered array to and from a binary file
 * or memory, any diagnostic exchange in memory, and the release of the memory
 * these functions hand out. */
#ifndef BRELMOX_RAWPAGE_H
#define BRELMOX_RAWPAGE_H

#include "brelmox/api.h"

QV_BEGIN_DECLS

/* Every function returns 0 or a result code (brelmox/results.h).
 *
 * name is a registered array; ctl is 0 or 1, or -1 for the library's choice of
 * a working controller (the Direct forms take 0 or 1 only and ask no
 * controller for its revision: revision and deviceType are the caller's).
 * page and subpage are the mode page and subpage codes; page 0x3E is read and
 * written as the vendor page with its subpage.
 *
 * A saved page file holds the whole block exactly as received (the 12-byte
 * header of a MODE SENSE(6) page or the 16-byte header of a MODE SENSE(10)
 * page, then the page), with no framing. The memory form is the page without
 * its header, in a buffer that the caller releases with QV_FreeMemory.
 *
 * 258 invalid argument; 4 not registered; 259 ctl not a controller of the
 * array; 260 the file cannot be opened; 265 it cannot be read or written;
 * 4105 a path longer than 255 characters; transfer codes otherwise. */

/* Reads the page and writes its block to the file at path (created or
 * truncated). */
QV_API int QV_ModeSense(const char *name, int page, int subpage, int ctl, const char *path);

/* Reads the page, replaces its block by the file's bytes (a shorter file only
 * its length of bytes; a longer one up to the block's length) and writes it
 * back. Nothing is sent when the file cannot be read. */
QV_API int QV_ModeSelect(const char *name, int page, int subpage, int ctl, const char *path);

/* Reads the page: *buf = a new buffer with the page (no header), *size its
 * length. Nothing is handed out on failure. */
QV_API int QV_ModeSenseonMemory(const char *name, int page, int subpage, int ctl, char **buf,
                                int *size);
QV_API int QV_ModeSenseonMemoryDirect(const char *name, int page, int subpage, int ctl,
                                      const char *revision, int deviceType, char **buf, int *size);

/* Reads the page, puts size bytes of buf over its start (after the header)
 * and writes it back. 258 when size is negative or more than the page holds. */
QV_API int QV_ModeSelectonMemory(const char *name, int page, int subpage, int ctl, const char *buf,
                                 int size);
QV_API int QV_ModeSelectonMemoryDirect(const char *name, int page, int subpage, int ctl,
                                       const char *revision, int deviceType, const char *buf,
                                       int size);

/* Sends the diagnostic page send[0..sendSize-1] (byte 0 is its page code) and
 * receives the reply: *recv = a new buffer with the whole reply page (header
 * included), *recvSize its length; NULL and 0 when there is no reply or the
 * exchange fails. QV600 and QV700 only (279 otherwise). sendSize is 1 to
 * 65,535. */
QV_API int QV_SendRecvDiagonMemory(const char *name, int ctl, const char *send,
                                   unsigned int sendSize, char **recv, unsigned int *recvSize);

/* Releases a buffer handed out by the functions above. 258 for NULL. */
QV_API int QV_FreeMemory(char *buf);

QV_END_DECLS

#endif /* BRELMOX_RAWPAGE_H */
