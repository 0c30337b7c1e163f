// The target-ID configuration file of a RE500 ("Information file for Target
// ID configuration"), read into two TargetId records: the title line, the
// mode lines up to "Data", one line of five column titles, then one table
// entry per line. Nothing is sent to an array.
//
//   Information file for Target ID configuration
//   S-TID,M-LUN : NO
//   M-TID,M-LUN : YES
//   Data
//   No Port TID H-LUN LUN
//   1b 3 10 20
//
// A data line: record digit ('0', '1') and port letter ('a'-'d', either
// case) as one item, the target ID (0-15; "--" in fibre mode, meaning 15),
// then nothing (mode 0), the LU (mode 128) or the host LUN and the LU (mode
// 64). Lines are at most 99 characters; empty lines are skipped.
#ifndef BRELMOX_FEATURES_HOST_TARGETIDFILECONVERTER_H
#define BRELMOX_FEATURES_HOST_TARGETIDFILECONVERTER_H

#include <cstdio>

#include "brelmox/hostparams.h"

class TargetIdFileConverter {
  public:
    // Longest line of the file, line end not counted.
    static constexpr int kMaxLine = 99;

    TargetIdFileConverter(TargetId *record0, TargetId *record1)
        : record0(record0), record1(record1) {}
    TargetIdFileConverter(const TargetIdFileConverter &) = delete;
    TargetIdFileConverter &operator=(const TargetIdFileConverter &) = delete;

    // The reader does not depend on the device type; it is kept for callers.
    void setDeviceType(int type) { deviceType = type; }
    int getDeviceType() const { return deviceType; }
    void setFibreMode(int on) { fibreMode = on; }
    void setMaxLU(int n) { maxLU = n; }

    // Both records cleared (clearTargetIdTable, ctrl_flag 0), then the file
    // read into them: 0; 258 a NULL path or record; 260 the file cannot be
    // opened (or its path is over 1,023 characters); 261 bad content.
    // Entries stored before a fault stay in the records.
    int parse(const char *file);

  private:
    // Result of readIdFileLine: a line, the end of the file, or a line over
    // kMaxLine characters or a read error (the file is refused).
    enum class Line { kText, kEnd, kBad };

    // The next line that is not empty, without its line end.
    Line readIdFileLine(std::FILE *in, char (&line)[kMaxLine + 1]) const;
    // 0 when the next line is exactly text, else 261.
    int expectIdFileLine(std::FILE *in, const char *text) const;
    // The mode lines up to "Data": 0 with *mode (255 when no key says
    // "YES"), else 261.
    int readIdFileMode(std::FILE *in, int *mode) const;
    // 0 when the next line holds exactly five words, else 261.
    int readIdFileColumns(std::FILE *in) const;
    // One data line of the mode into the records: 0 or 261.
    int readIdFileEntry(const char *line, int mode) const;

    TargetId *record0;
    TargetId *record1;
    int deviceType = 0;
    int fibreMode = 0;
    int maxLU = 0;
};

#endif
