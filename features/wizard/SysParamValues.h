// The value forms of the system-parameter list that are read as text rather
// than matched against words: serial numbers, manual drive capacities, the
// INQUIRY words, bounded decimal numbers and the target-ID rows.
#ifndef BRELMOX_FEATURES_WIZARD_SYSPARAMVALUES_H
#define BRELMOX_FEATURES_WIZARD_SYSPARAMVALUES_H

#include <cstddef>

namespace sysparam {

// Exactly four decimal digits, not "0000".
bool isSerialNumber(const char *value);

// "Manual(" one to eight hexadecimal digits ")" and nothing after: true with
// the number in *out.
bool parseManualCapacity(const char *value, unsigned int *out);

// Fills size - 1 bytes of field with blanks and ends it with a NUL.
void blankField(char *field, size_t size);

// One word of printable, non-blank characters, at most width long, with
// nothing but blanks around it: copied to the start of field (no NUL; the
// rest keeps what it held). An empty value is accepted and copies nothing.
// False for a longer word, a second word or a non-printable character.
bool copyWord(const char *value, char *field, size_t width);

// A whole text of one to nine decimal digits (no sign): true with the number.
bool parseNumber(const char *text, int *out);

// One row of a target-ID block, split from the joined line. ctl and port
// come from the first two characters (the port letter read as a hexadecimal
// digit, minus 10); field are the blank-separated texts after them.
struct TargetRow {
    int ctl = -1;
    int port = -1;
    int count = 0;          // fields after the controller and port
    const char *field[4] = {nullptr, nullptr, nullptr, nullptr};
    char buffer[260] = {};  // the split copy of the line
};

// Splits line into row: false when it does not begin with a digit, a
// hexadecimal digit and a blank, or holds more than four further fields.
bool splitTargetRow(const char *line, TargetRow *row);

}  // namespace sysparam

#endif
