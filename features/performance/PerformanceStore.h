// The performance sample store: a directory "MonData" (in the caller's
// directory, or in the home directory) holding the management file
// "monitoring.dat", the RAID-group and LU list "logicalconfig.dat" and one
// sample file "YYYYMMDDhhmmss.mon" per sample (the two graph records in
// their file form). Files are replaced whole: a failed rewrite leaves the
// earlier file.
//
//   std::unique_ptr<PerformanceManager> m(PerformanceManager::create(session));
//   int rc = m->performanceDataInitialize(dir, &mngInfo);
//   rc = m->performanceDataOutput(dir, &graphInfo);
#ifndef BRELMOX_FEATURES_PERFORMANCE_PERFORMANCESTORE_H
#define BRELMOX_FEATURES_PERFORMANCE_PERFORMANCESTORE_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "brelmox/configfiles.h"
#include "brelmox/performance.h"
#include "brelmox/volumes.h"

class TokenCutter;

// The controllers' port maps of a store: bit p set when host port p is present.
struct PerformanceMngLocalInfo {
    unsigned int ctl0_ports;
    unsigned int ctl1_ports;
};

// A column line the RAID-group/LU list accepts in a section and the field
// count of the section's data lines.
struct ListColumnLine {
    const char *text;
    int fields;
};

// Longest store path and file path inside a store.
constexpr int kStorePathMax = 250;
// Length of a sample-file name ("YYYYMMDDhhmmss.mon").
constexpr int kSampleNameLength = 18;

class PerformanceManager {
  public:
    // A manager bound to the caller's session (may be null); throws
    // MemoryAllocationError when it cannot be made.
    static PerformanceManager *create(const QVSessionInfo *session);
    virtual ~PerformanceManager();

    // Empties the store of dir (null: the home directory's) and writes its
    // management file and list. Sets torqver, structver, fromtime and
    // totime of info. The record is checked before anything is deleted.
    int performanceDataInitialize(const char *dir, PerformanceMngInfo *info);
    // Stores one sample (both records), deleting the oldest samples beyond
    // the configured maximum, and rewrites the management file.
    int performanceDataOutput(const char *dir, const PerformanceCollectGraphInfo *graph);
    // Reads the management file of the store into both records (cleared first).
    int performanceInputMngFile(const char *dir, PerformanceMngInfo *info,
                                PerformanceMngLocalInfo *local);
    // Checks the counts and writes the management file at path.
    int mngOutput(const char *path, const PerformanceMngInfo *info,
                  const PerformanceMngLocalInfo *local);

    // The store path of dir (trailing "/" dropped on a copy), or empty when it
    // cannot be made or is too long (1361, logged).
    int creatmngFullName(const char *dir, std::string *store);
    // dir, "/" and name into buffer (cleared to size first); -1 without
    // writing when it does not fit in size - 1 characters.
    static int createFilePath(const char *dir, const char *name, int size, char *buffer);
    // The sample name of the record's after-snapshot time (19 bytes with NUL).
    static void createBinFileName(char *buffer, const PerformanceCollectGraph *record);
    // The sample files of the store (in directory order); false when the
    // listing fails.
    bool getBinFilename(const char *store, std::vector<std::string> *names);
    // 1 for a sample-file name of length bytes with its NUL (19).
    static int checkMondata(const char *name, int length);
    // Deletes dir/name if it can be opened for reading; 0, 1378 or 265.
    static int fileDelete(const char *dir, const char *name);
    // The 14-digit text of a time (15 bytes with NUL), and back (258).
    static void timeToString(const PerformanceTime *t, char *text);
    static int stringToTime(const char *text, PerformanceTime *t);
    // The next content line of cutter into line; 0 or the tokenizer's code
    // (261 for a line over 256 characters).
    int getLine();

    // getLine for the RAID-group and LU list: a line opening with "#" is
    // not a comment; its "#" reads as a blank.
    int getLine2();

    // The RAID-group and LU list of the store ("logicalconfig.dat") read
    // back, the older form into rgs (rg_max entries) and lus (4,096), the
    // QV700 form into info. Entries are cleared first: RAID groups unused
    // (older form: rgnum -1; QV700: valid_index 0), LUs with status 1; read
    // entries follow in file order. Uses rg_max, lu_max, unit_max and
    // hdu_max. 0; 1361, 1377, 1381, 1382 (any structure or field fault) or
    // the tokenizer's code.
    int inputRaidLuFile(const char *dir, RaidGroup *rgs, LogicalUnit *lus);
    int inputRaidLuFile2(const char *dir, RaidLUInformation *info);
    int importHeadInfo();
    int importHeadInfo2();
    int importRaid(RaidGroup *rgs);
    int importRaid2(RaidLUInformation *info);
    int checkRGHeader();
    int importRaidConf(RaidLUInformation *info);
    int checkRGDriveHeader();
    int importRGDrive();
    int checkEndSeparator();
    int importLogicalUnit(LogicalUnit *lus);
    int importLogicalUnit2(LogicalUnit *lus);
    // 1 for "FC" and "", 2 for "AT" and "BD", -1 for anything else.
    static int getUnitTypeInteger(const char *type);

    // The CSV export: mode 1 counts the samples the time range selects
    // into *mode; mode 0 writes the selected data numbers' files.
    int performanceOutputCSV(const char *dir, const PerformanceCSVInfo *info, unsigned int *mode);

    // Copies the object counts of a management record into the members.
    void takeLimits(const PerformanceMngInfo *info);

    const char *currentLine() const { return line; }

    char line[257];
    unsigned int data_number = 0;
    int port_max = 0, rg_max = 0, lu_max = 0, unit_max = 0, hdu_max = 0, backend_max = 0,
        cache_partition_max = 0;
    int rg_list[QV_PFM_RGS];
    int lu_list[QV_PFM_LUS];
    int cache_partition_list[QV_PFM_PARTITIONS];
    int port_list[2][QV_PFM_PORTS];
    // Entries used in the lists above (a full list has no -1 after it).
    int port_count[2] = {0, 0};
    int rg_count = 0, lu_count = 0, cache_partition_count = 0;
    int start_drive_used[QV_PFM_DRIVE_UNITS][QV_PFM_HDUS];
    TokenCutter *cutter = nullptr;
    const QVSessionInfo *session = nullptr;

  protected:
    PerformanceManager();

  private:
    int readLine(bool hashComments);
    // The list's file name for messages; fault() logs 1382 with a message.
    int listFault(const char *format, ...) __attribute__((format(printf, 2, 3)));
    int listFormatError();
    int readListLine(int formatFault);
    // Reads the next line, which must be text: 0, the reader's code, or 1382
    // logged with fault (and the line traced).
    int expectListLine(const char *text, const char *fault);
    // Reads a section's title line, which must be title, and its column line,
    // which must be one of columns: 0 with the match's field count in *fields,
    // the reader's code, or 1382.
    int readListSection(const char *title, const ListColumnLine *columns, std::size_t count,
                        int *fields);
    // Opens a store file through a cutter owned for the call and runs read on it.
    int readStoreFile(const char *dir, const char *name, int pathFault, int openFault,
                      const std::function<int(const char *path)> &read);
};

#endif  // BRELMOX_FEATURES_PERFORMANCE_PERFORMANCESTORE_H
