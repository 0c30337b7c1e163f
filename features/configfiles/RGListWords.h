// The words and number columns of the RAID-group/LU list: RAID levels, parts
// and drive states, drive capacities, unit types, cache slots, LU
// capacities and the 13-column free capacity, for the three forms of the
// file (RE500, QV600 family, QV700 family).
#ifndef BRELMOX_FEATURES_CONFIGFILES_RGLISTWORDS_H
#define BRELMOX_FEATURES_CONFIGFILES_RGLISTWORDS_H

#include <string>

#include "brelmox/status.h"

namespace rglist {

enum class Form { kRE500, kQV600, kQV700 };

constexpr char kTitle[] = "Array unit configuration information list.";

// The three-character RAID level word ("5  ", "1+0", "-  " for a level the
// form has no word for).
const char *raidLevelWord(Form form, int level);
// "Nothing", "Alarm", "Normal" by a parts-status code (any other "Alarm").
const char *partsWord(int status);
// The word of a drive state (drv_state >> 1) for a data or spare drive;
// "Unknown" for a state above the table.
const char *driveStatusWord(Form form, int driveState, int attribute);
// The capacity word of a drive capacity code ("--" for a code without one).
const char *driveCapacityWord(Form form, int code);
// QV600 RAID-group, LU and unit lines: "BD", "AT" or "FC".
const char *qv600UnitTypeWord(unsigned int type, unsigned int subCode);
// QV600 drive lines: "FC", "SATA", "BD" or "----".
const char *qv600DriveTypeWord(unsigned int type, unsigned int subCode);
// QV700 RAID-group lines (rg_type): "FC", "AT" or "--".
const char *qv700GroupTypeWord(unsigned int type);
// QV700 drive lines: "FC", "SATA" or "----".
const char *qv700DriveTypeWord(unsigned int type);
// QV700 LU lines: "FC", "AT" or "--".
const char *qv700LuTypeWord(unsigned int type);

// The capacity and status words of a cache slot ("---" and "---" for a
// module code without a word). The RE500 form knows the codes 0 to 5 and 7,
// the QV600 form 3 to 7.
void cacheWords(Form form, const CacheStatus &slot, std::string *capacity, std::string *status);

// A 64-bit block count in 13 columns ("%13lu", or "%7lu%06lu" of the value
// split at 1,000,000 when the high word is not 0).
std::string freeCapacity(unsigned int high, unsigned int low);

// An LU capacity (blocks) as MB below 1 GB, else GB: whole, tenths, "MB"/"GB".
struct LuCapacity {
    unsigned long whole;
    unsigned long tenths;
    const char *unit;
};
LuCapacity luCapacity(int blocks);

// ---- The drive and parts list (QV700) ----

constexpr char kPartsTitle[] = "Drive and Parts information list.";

// "Nothing", "Detached", "Normal", "Detached", "---", "---", "Warning" by a
// parts-status code (any other "Detached").
const char *partsWarningWord(int status);
// "FC", "AT" or "--" by a unit type.
const char *partsUnitTypeWord(int type);
// A controller seen by its partner (bits 7-5 of the partner's condition):
// "Normal", "Reconst", "Detached" or "------".
const char *partsControllerWord(unsigned char partnerCondition);
// The capacity and status of a cache slot: "Normal", "Detached", "Nothing";
// "---" for a condition or module code without a word.
void partsCacheWords(const CacheStatus &slot, std::string *capacity, std::string *status);
// "Undefined", "Normal", "Detached", "Diagnosing"; "---" above the table.
const char *remotePathWord(int status);
// "0A" ... "1D" by controller x 4 + port; "--" outside.
const char *portName(int ctl, int port);
// Extension-card type and state words of a NAS node ("---" outside the tables).
const char *cardTypeWord(int type);
const char *cardStateWord(int state);

}  // namespace rglist

#endif
