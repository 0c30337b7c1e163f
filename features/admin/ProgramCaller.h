// The external-program settings "Execap.cfg" (three lines: on_off, exec_mode,
// the command line) and the start of the stored command, and the alert
// interval of "interval.cfg".
#ifndef BRELMOX_FEATURES_ADMIN_PROGRAMCALLER_H
#define BRELMOX_FEATURES_ADMIN_PROGRAMCALLER_H

#include "brelmox/admin.h"

constexpr char kExProgramFile[] = "Execap.cfg";
constexpr char kIntervalFile[] = "interval.cfg";
// Longest line of "Execap.cfg" (and longest command), in characters.
constexpr int kExProgramLineMax = QV_EXPROGRAM_NAME_SIZE - 1;
constexpr int kAlertIntervalMin = 1;
constexpr int kAlertIntervalMax = 720;

class ProgramCaller {
  public:
    static ProgramCaller *createProgramCaller();
    static ProgramCaller *createProgramCaller(const ExProgramInfo *info);
    ProgramCaller(const ProgramCaller &) = delete;
    ProgramCaller &operator=(const ProgramCaller &) = delete;

    // Reads "Execap.cfg" (the caller holds lock 7). With trustedOnly, a file
    // another user owns or that group or others may write gives 2565.
    int readConfigFile(bool trustedOnly = false);
    // Writes "Execap.cfg" (the caller holds lock 7), created 0600.
    int outputConfigFile();
    void getProgramInfo(ExProgramInfo *info) const;
    void setProgramInfo(const ExProgramInfo *info);
    // Starts the held command line without a shell. 2565 empty or failed.
    int execute();

  private:
    ProgramCaller();
    ExProgramInfo info_;
};

// The interval of "interval.cfg" (the caller holds lock 6): no file gives 1.
int readAlertInterval(int *interval);

#endif
