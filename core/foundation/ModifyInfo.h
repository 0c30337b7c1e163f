// Reader of key=value settings files of the home directory: the relabel file
// "modify" and "brelmox.conf".
#ifndef BRELMOX_CORE_FOUNDATION_MODIFYINFO_H
#define BRELMOX_CORE_FOUNDATION_MODIFYINFO_H

#include "brelmox/text.h"
#include "core/foundation/FileParser.h"

// Longest line of a key-value file (a longer one is an error) and its buffer.
const int kModifyLineSize = 1025;
// Most pairs getModifyInfo2 returns.
const int kMaxModifyLabels = 64;

class ModifyInfoConverter : public FileParser {
  public:
    // New reader; throws MemoryAllocationError when it cannot be allocated.
    static ModifyInfoConverter *create();
    ~ModifyInfoConverter() override;

    // The value of key in the home-directory file into value (size bytes,
    // cleared first and empty after any failure). 0; 268 no full name; 260 the
    // file cannot be opened; 261 a bad line or value, or the key twice; 278 the
    // key is absent.
    int getModifyInfo(const char *file, const char *key, int size, char *value);
    // Every usable pair of the home-directory file into labels (at most 64) and
    // their number into *count. 0; 268; 260; 261; 278 when no pair was found.
    // On failure the 64 labels are cleared.
    int getModifyInfo2(const char *file, QVLabel *labels, int *count);

    // The next line that is neither a comment nor empty. 0, or 261 at the end of
    // the file, on a read error or for a line that did not fit.
    int readModifyLine(char *buf, int size);
    // The text after the first "=" of line into value (size bytes): 1..size-1
    // characters of 0x20..0x7D. Else 261 and value cleared.
    int readModifyItem(char *value, const char *line, int size);
    // The text before the first "=" of line into key, under the same rules; a
    // line without "=" is 261.
    int readModifyItem2(char *key, const char *line, int size);

  private:
    ModifyInfoConverter() = default;

    enum class LineRead { kLine, kEnd, kError };
    LineRead nextLine(char *buf, int size);
    int openHomeFile(const char *file);
};

#endif
