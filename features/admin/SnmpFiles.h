// The host files of the SNMP agent settings: the agent configuration text and
// the name text, each in a file the caller names. Files are read whole within
// their text's limit and written whole (temporary file and rename, mode 0600:
// the texts carry community strings).
#ifndef BRELMOX_FEATURES_ADMIN_SNMPFILES_H
#define BRELMOX_FEATURES_ADMIN_SNMPFILES_H

#include "brelmox/admin.h"
#include "core/foundation/WholeFile.h"

namespace snmpfile {

constexpr int kConfSize = QV_SNMP_CONF_SIZE;  // 4,096
constexpr int kNameSize = QV_SNMP_NAME_SIZE;  // 255

// The files written: created 0600 whatever the umask or the replaced file's
// bits; 260 "File open error" and 265 "File write error".
extern const WholeFileRules kSnmpFileRules;

// True when path names a file: neither NULL nor empty.
inline bool pathGiven(const char *path) {
    return path != nullptr && path[0] != '\0';
}

// Length of a text up to, not including, its first 0x00 or 0x1A byte, at most
// length.
int textLength(const char *text, int length);

// 0 when path is a regular file; 260 with an API-log line when it is missing,
// cannot be examined or is anything else (a directory, a device).
int statConfigFile(const char *path);

// 0 when the file at path holds at most length bytes. 260 with "File open
// error(stat), ..." when it cannot be examined; a longer configuration file
// (length kConfSize) 4128 with "ConfigFile Size=%dBytes", a longer name file
// 4129 with "NameFile Size=%dBytes".
int checkFileSize(const char *path, int length);

// Reads the whole file at path into buffer and zero-fills the rest of its
// length bytes. 260 with "File open error, ..." when it cannot be opened or
// read; a file longer than length is refused as checkFileSize refuses it
// (never cut).
int load_file(const char *path, char *buffer, int length);

// Replaces the file at path with the text of buffer up to its first 0x00 or
// 0x1A byte (at most length bytes). 0; 260 / 265 with their API-log lines; the
// file that was there stays unchanged on failure.
int save_file(const char *path, const char *buffer, int length);

// QV_LoadSnmpConfig: 258 for a NULL record; the record zeroed, then the
// configuration file (when given) and the name file (when given, and no
// failure so far) loaded; a path not given writes the trace "skip : config
// file load" / "skip : name file load".
int SNMPloadFile(const char *confPath, const char *namePath, SnmpConfigInformation *info);
// QV_SaveSnmpConfig: 258 for a NULL record; the texts saved to the files given,
// the configuration first; "skip : config file save" / "skip : name file
// save" for a path not given.
int SNMPsaveFile(const char *confPath, const char *namePath, const SnmpConfigInformation *info);

}  // namespace snmpfile

#endif
