// The texts of the two registry files: the keywords of each field, the field
// cutter of a registry line and the escaping that lets the cutter give a written
// text back unchanged.
#ifndef BRELMOX_CORE_UNIT_REGISTRYTEXT_H
#define BRELMOX_CORE_UNIT_REGISTRYTEXT_H

#include <cstddef>
#include <string>

// Keywords the writers print; a value without a keyword gives the question marks.
const char *connectString(int type);                  // 16 "RS", 17 "LAN", 112 "SCSI", else "???"
const char *qvtypeString(int model);                  // 0..4 "VU350".."QV700", else "?????"
const char *devicetypeString(int model, int device);  // e.g. 4, 1 "QV700H", else "???????"
const char *confString(int conf);                     // 0 "SINGLE", 1 "DUAL", else "????"
const char *alertString(int alert);                   // 0 "OFF", 1 "ON", else "?"

// True when the writers have a keyword for the value (the reader takes it back).
bool hasDevicetypeString(int model, int device);

// Values of the keywords the readers accept (exact, case-sensitive); -1 for any
// other text.
int connectValue(const char *text);                // "LAN" 17, "RS" 16, "SCSI" 112
int qvtypeValue(const char *text);                 // "VU350" 0 .. "QV700" 4
int addInfoQvtypeValue(const char *text);          // "RE500" 2, "QV600" 3, "QV700" 4
int devicetypeValue(int model, const char *text);  // the device keywords of that model
int confValue(const char *text);                   // "SINGLE" 0, "DUAL" 1
int alertValue(const char *text);                  // "ON" 1, "OFF" 0

// Cuts one ";"-separated field of a registry line at *pos into dst (n bytes, n >= 1):
// leading and trailing blanks are dropped, "\;" stands for a ";" of the field, at
// most n-1 characters are taken. False when the field does not fit (something other
// than blanks follows before the next ";" or the end of the line). On return *pos
// is past the field's ";" (or at the end of the line, so that a missing field reads
// as empty).
bool cutRegistryField(const char **pos, char *dst, size_t n);

// Appends the first max characters (at most) of text to line so that
// cutRegistryField gives them back: every ";" gets a backslash before it, and a
// text that ends in a backslash gets a blank after it, so that the backslash is
// not taken for the escape of the separator that follows.
void appendRegistryText(std::string &line, const char *text, size_t max);

// True when text holds only the decimal digits of a value 0..INT_MAX (an empty
// text is 0); the value in *value.
bool registryNumber(const char *text, int *value);

#endif
