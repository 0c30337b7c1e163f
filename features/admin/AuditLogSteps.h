// The steps of the audit-log functions: the checks of a settings record and of
// an export file name, the home directory's "audit" directory, the export
// path and the export of the array's log in pieces.
#ifndef BRELMOX_FEATURES_ADMIN_AUDITLOGSTEPS_H
#define BRELMOX_FEATURES_ADMIN_AUDITLOGSTEPS_H

#include <cstring>
#include <string>

#include "brelmox/admin.h"

class Unit;

namespace auditlog {

// Longest export path (and file name) in characters.
constexpr int kPathMax = 255;
// The backup suffix of the safe-output protocol.
constexpr const char kBackupSuffix[] = ".auditlogbackup";
// The pieces an export reads at most.
constexpr int kMaxPieces = 256;

// A server address of a record as a terminated text: read within its 16
// bytes, so a field without a NUL is never read past.
struct AddressText {
    char text[sizeof(QVAuditLogSyslogServer::ip_address) + 1];
    explicit AddressText(const char (&field)[sizeof(QVAuditLogSyslogServer::ip_address)]) {
        const size_t n = strnlen(field, sizeof field);
        std::memcpy(text, field, n);
        text[n] = '\0';
    }
};

// The values of a settings write, each failure with its API-log line: 258 for
// set_valid bits other than 0 and 1, a serverall_used (bit 0) other than 0 or
// 1, a server_used other than 0 or 1 (servers checked whenever serverall_used
// is 1), an internallog_used (bit 1) other than 0 or 1; 1408 for the address
// of a used server that checkIPAddressFormat_3 refuses.
int CheckArgument_QVAuditLog(Unit *unit, const QVAuditLogInformation *info);

// 1424 with "exportfile is to long. length = %d" for a name of 256 characters
// or more (measured no further), else 0.
int CheckArgument_QVAuditLogExport(const char *exportfile);

// The home directory's "audit" directory into dir, created when missing:
// *existed 1 when it was there, 0 when this call made it (or tried to). 268
// with "Making of default auditlog directory was failed" without a home
// directory.
int makeAuditDirectory(std::string *dir, int *existed);

// The export path into path (kPathMax + 1 bytes): a non-empty name as given,
// else dir + "/syslog.txt"; 1425 with "Making of directory was failed,
// Dir_name is to long." when the directory leaves no room for it.
int getOutputFilePath(const char *exportfile, char *path, const std::string &dir);

// Writes the array's log, piece by piece (0 to 255, up to the last-piece
// flag), to a new file at path with the NUL bytes dropped. 1427 when the file
// cannot be created or written, 1428 when piece 0 is empty, 265 when the file
// cannot be flushed or closed, or the code of a piece's read.
int exportAuditLog(Unit *unit, const char *path);

}  // namespace auditlog

#endif
