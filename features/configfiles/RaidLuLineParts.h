// The pieces of the RAID-group/LU list lines that every reader form shares:
// fields split at blanks, range-checked decimal numbers, the drive location
// "Unit<u> , HDU<h>", the LU status words, the LU fields common to the
// forms, and the drive capacity words.
#ifndef BRELMOX_FEATURES_CONFIGFILES_RAIDLULINEPARTS_H
#define BRELMOX_FEATURES_CONFIGFILES_RAIDLULINEPARTS_H

#include <string>
#include <vector>

#include "brelmox/volumes.h"

namespace raidlulines {

using Fields = std::vector<std::string>;

constexpr long kIntMax = 0x7FFFFFFF;

// The fields of a list line (blank-separated).
Fields splitFields(const char *line);
// A count as the array gives it, within 0..limit.
int boundedTo(int count, int limit);
// True when text is 1 to 10 decimal digits and its value lies in lo..hi.
bool decimalIn(const std::string &text, long lo, long hi, long *value);
// decimalIn on field i (false when the line has no such field).
bool numberIn(const Fields &f, size_t i, long lo, long hi, long *value);
// A drive line: "Unit", at most unitDigits digits, blanks, ",", blanks,
// "HDU", at most two digits, then its further fields. fields receives the
// unit and HDU as its first two fields, so the count is the whole line's.
// False when the location does not read.
bool splitDriveLine(const char *line, int unitDigits, int *unitNo, int *hdu, Fields *fields);
// "Normal" 0; "Unformat", "Detached", "Regressed" 2; false for another word.
bool luStatusOf(const std::string &word, int *status);
// An LU capacity: "All" 0 or a block count within 32 bits.
bool luCapacityOf(const std::string &word, unsigned long *blocks);
// RAID level words: "0" 0, "1" 1, "5" 5, "0+1" and "1+0" 129 in every
// form; "3" 3, "B" 128, "C" 193 in the RE500 form; "6" 6 in the QV700 form.
enum class LevelWords { kRE500, kQV600, kQV700 };
bool raidLevelOf(const std::string &word, LevelWords words, int *level);
// The capacity code of a drive capacity word: "36GB" 4, "72GB" 8, "146GB"
// 32, "288GB" 64, "160GB" 128, "250GB" 256, "300GB" 512, "400GB" 1024 and,
// with with500, "500GB" 2048; 0 for another word.
int driveCapacityCode(const std::string &word, bool with500);

// The eight leading fields of a RE500 or QV600 LU line.
struct LuValues {
    int number = 0;
    unsigned long capacity = 0;
    int status = 0;
    int staging = 0;
    int currentCTL = 0;
    int defaultCTL = 0;
    int group = 0;
    int level = 0;
};
// Reads and checks them: LU 0..luLimit-1, capacity, status word, staging
// 0..65535, controllers 0 or 1, RAID group 0..maxGroup, level word (the
// RE500 words when re500).
bool readLuValues(const Fields &f, int luLimit, int maxGroup, bool re500, LuValues *v);
// Fills the entry from the values.
void storeLu(const LuValues &v, LogicalUnit *lu);
// Zeroes n entries and marks each undefined (status 1).
void clearLus(LogicalUnit *lu, int n);

}  // namespace raidlulines

#endif
