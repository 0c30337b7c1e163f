// The reader of the host-permission file: one port's section of hosts, each
// with its world-wide names, an optional port address and an optional LU
// list, read into FibreInformationPermission entries (the LUN-security form
// QV_SetFibreInformation takes), and the LU-list parser the configuration
// files share. Nothing here talks to an array.
//
// File form: lines of at most 254 characters with their line end; a tab
// counts as a blank; ";" starts a comment; "\n" or "\r" ends a line. The
// section of controller c, port p begins with a line starting with
// "[CTL<c> PORT<'A' + p> Host Permission]" and ends at the end of the file
// or a line starting with "[". A host line has 2 to 4 blank-separated fields:
// node name and port name (16 characters each, stored as written), then a
// port address of 6 characters (not beginning with "LUN"; "000000" when
// absent) and/or an LU field "LUN" + one character + LU list.
#ifndef BRELMOX_FEATURES_HOST_HOSTPERMISSIONIMPORT_H
#define BRELMOX_FEATURES_HOST_HOSTPERMISSIONIMPORT_H

#include <cstdio>

#include "brelmox/fibre.h"

// LUs an LU bit map covers.
constexpr int kLunBitmapLUs = QV_FIBRE_BITMAP * 8;
// Size of the line buffer of readPermissionLine.
constexpr int kPermissionLineBuffer = 256;

// Parses an LU field (four characters of prefix, then decimal numbers and
// ranges "a-b" separated by commas, no blanks) into bitmap (256 bytes, LU n
// at bit 7 - n % 8 of byte n / 8; every other bit cleared). Every number must
// be below maxLU (taken as at most 2,048), a range's end not below its start.
// 0; 261 for any other list (empty, a field under four characters, an empty
// item, a second "-", a number reaching maxLU), the map then untouched; 258
// for a null argument.
int parseLunBitmap(unsigned char *bitmap, const char *field, int maxLU);

// The next line that is not empty once its comment is cut, into line (size
// bytes, at least 3): tabs made blanks, cut at the first "\n", "\r" or ";".
// 0; -1 at the end of the file; 261 for a line longer than size - 2
// characters with its line end.
int readPermissionLine(FILE *file, char *line, int size);

// The host lines of a section (the header read already) into entries, up to
// 128 when modelType is 2 (RE500), else 32. *count: the entries filled, also
// after an error. 0 at the end of the file or the next "[" line; 261 for a
// bad line or one entry too many; a line error.
int readHostPermissionEntries(FILE *file, FibreInformationPermission *entries, int *count,
                              int modelType, int maxLU);

// 261 when two of the first count entries have port names equal but for
// letter case (16 characters compared), else 0.
int checkDuplicateHostNames(const FibreInformationPermission *entries, int count);

// Whether port names a section of the file: ports 0-3 ("PORTA" to "PORTD").
inline bool isPermissionPort(int port) { return port >= 0 && port <= 3; }

// The section of (ctl, port) of the file into entries (room for 128); *count
// the entries read. 0 (also without such a section, count 0); 258 a null
// argument or a port outside 0-3; 260 the file cannot be opened or is not a
// regular file; 261 a format error (a NUL byte included) or duplicate port
// names.
int fibre_info_permission_import(const char *file, int ctl, int port, int *count,
                                 FibreInformationPermission *entries, int modelType, int maxLU);

#endif
