// The performance limits file "pfmconf.inf" of the home directory: lines
// "Key=value" (no blank before the "="), "#" comments, empty lines skipped,
// at most 1,023 characters a line. One unsigned setting is read per call; a
// missing file, key or valid value gives the default, and every problem of
// the file is an API-log line with 261, never a failure of the call.
//
//   key                      minimum  maximum  default  mode
//   PerformanceBinFileMax    60       99,999   1,440    3
//   PerformanceTextFileMax   20,000   99,999   20,000   3
//
//   std::unique_ptr<CSVConfInput> in(CSVConfInput::create());
//   unsigned long max = 0;
//   rc = in->getCsvConf("PerformanceBinFileMax", 60, 99999, 1440, &max, 3);
//
// Values are 32-bit whatever the width of long.
#ifndef BRELMOX_FEATURES_STATISTICS_CSVCONFINPUT_H
#define BRELMOX_FEATURES_STATISTICS_CSVCONFINPUT_H

#include "core/foundation/FileParser.h"

class CSVConfInput : public FileParser {
  public:
    static constexpr const char *kFileName = "pfmconf.inf";
    // Characters of a line with its terminator (a line of 1,024 or more fails).
    static constexpr int kLineSize = 1024;
    // The value text buffer.
    static constexpr int kItemSize = 1025;

    // A new reader; MemoryAllocationError when memory runs out.
    static CSVConfInput *create();

    // out := the default, then the file's last valid value of key within
    // [minimum, maximum]. 0, or 268 (logged) when the file's path cannot be
    // made; a missing file is 0 with the default.
    int getCsvConf(const char *key, unsigned long minimum, unsigned long maximum, unsigned long def,
                   unsigned long *out, int mode);
    // The scan of the open file; 0.
    int readCsvConfFile(const char *key, unsigned long minimum, unsigned long maximum,
                        unsigned long def, unsigned long *out, int mode);
    // The next line that is no comment and not empty into buffer; 0, or 261
    // at the end of the file (no message) and for a line of size characters
    // or more ("Length is too long").
    int readCsvConfLine(char *buffer, int size);
    // The text after the first "=" of line into out (size bytes); 0 or 261
    // with its message.
    int readCsvConfItem(char *out, const char *line, int size);
    // The value of line by mode: 0 and 1 signed (a "-" gives 0 in mode 0),
    // 2 unsigned (a "-" gives 0), 3 unsigned with no sign; 0 or 261.
    int getValue(const char *line, unsigned long *out, int mode);
    // value, or def when it lies below minimum or above maximum.
    static unsigned long getFileMax(unsigned long minimum, unsigned long maximum, unsigned long def,
                                    unsigned long value);

  private:
    CSVConfInput() = default;
};

#endif
