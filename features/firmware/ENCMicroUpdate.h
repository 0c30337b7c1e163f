// The staged enclosure firmware set: staging a delivery (manage files and the
// data files they list) into the directory "micro_enc" of the home directory
// with a completion marker, clearing it, counting its blocks, looking a block
// up, reading it with its 32-byte affix and sending it by WRITE BUFFER mode 4,
// the replace command, and the revision texts of the staged files. The model
// classes (ENCMicroUpdateModels.h) give the manage-file table, which manage
// files a delivery may lack, the manage name and the revision rules.
//
// Manage-file lines: a tab counts as a blank; ";", CR or LF ends the line; an
// empty line is skipped; every other line is "<data file> <int> <part code>".
// A data file name must be a plain file name (no "/", not "." or "..", not a
// manage file's name, not starting with "completed_"), so that staging,
// counting and clearing never reach outside "micro_enc".
//
// Staging is all or nothing: the files are written as temporaries, flushed
// and renamed into place with the marker last; a failure leaves no file of
// the call. Delivery files are opened without following a symlink, must be
// regular files and at most 256 MiB (manage files at most 1 MiB).
#ifndef BRELMOX_FEATURES_FIRMWARE_ENCMICROUPDATE_H
#define BRELMOX_FEATURES_FIRMWARE_ENCMICROUPDATE_H

#include <cstdio>
#include <functional>

#include "brelmox/firmware.h"
#include "features/firmware/Staging.h"

class Bytes;
class Unit;

// One row of a manage-file table; the table ends with the name "" and -1s.
struct EncManageFile {
    const char *name;
    int type;
    int setSize;
};

// One entry of the class list (model type, type, kind); ends with -1s.
struct EncMicroEntry {
    int qvType;
    int type;
    int kind;
};

// The place, word 0 and offset of one block.
struct EncBlockPlace {
    char path[256];
    long long offset;
    unsigned int word0;  // (type code << 24) | part code
    unsigned int word1;  // block number within the manage file
    unsigned int word2;  // block count - 1 in the manage file's block 0
    unsigned int word4;  // staged count
    unsigned int word5;  // ordinal
};

class ENCMicroUpdate {
  public:
    static constexpr int kPathSize = 256;
    static constexpr int kLineSize = 256;
    static constexpr int kMaxRows = 20;
    static constexpr int kAffixSize = 32;
    static constexpr long kManageFileLimit = 1L << 20;

    // Staging rules: 4114 for a file that cannot be created, 4114 "micro
    // program write failed" for writes and the size limit.
    static const staging::StagingRules kRules;

    // The class serving a unit, with the unit set. MemoryAllocationError when
    // the unit maps to no class. The caller deletes it.
    static ENCMicroUpdate *createENCMicroUpdate(Unit *unit);
    // The class of a list entry, without a unit. MemoryAllocationError when
    // the entry names no class.
    static ENCMicroUpdate *createENCMicroUpdate(int qvType, int type, int kind);
    // The class list, in the order the unit-less calls walk it.
    static const EncMicroEntry *getEncMicroEntry();

    ENCMicroUpdate(const ENCMicroUpdate &) = delete;
    ENCMicroUpdate &operator=(const ENCMicroUpdate &) = delete;

    // --- The model's part, in slot order --------------------------------
    virtual const EncManageFile *getDownloadFile() const = 0;
    virtual bool checkSkipInf(const char *name) const = 0;
    virtual ~ENCMicroUpdate();
    virtual int getRevision(ENCMicroInformation *info) = 0;
    virtual const char *getEncMicroManegeName() const = 0;

    // --- Operations -------------------------------------------------------
    void setUnit(Unit *u) { unit = u; }
    Unit *getUnit() const { return unit; }
    // Stages the delivery of directory path ("" stands for "."). 0, 268,
    // 4105, 4113, 4114, 4117, 4118, 4119.
    int fileConcat(const char *path);
    // Removes the marker, then the data files the staged manage files list
    // and the manage files. 0, 268, 4105, or 265 when a file that exists
    // cannot be removed.
    int fileClear();
    // Removes the marker alone (absent counts as removed). 0, 268, 4105, 265.
    int removeMarker();
    bool isCompletedFileExist();
    // The block count of the staged set. 4116 without the marker.
    int getDownloadCount(unsigned int *count);
    // Sends block n on the unit's current controller.
    int download(unsigned int n);
    // Sends the replace command for enclosure encNo.
    int replace(int encNo);
    // The revision text of a staged manage file into text (kLineSize bytes).
    int getRevisionData(const char *manageName, char *text);
    static int getRevision_ENC_MAIN(const char *text, char *field);
    static int getRevision_ENC_BOOT(const char *text, char *field);
    static int getRevision_SENC_RTR(const char *text, char *field);
    static int getRevision_SENC_SES(const char *text, char *field);
    // 30,000 bytes on LAN (connect type 17, and without a unit), 1,900 on
    // RS-232C (16), 32,736 otherwise.
    int getTransferMax() const;

    // --- Supporting members ---------------------------------------------
    // The blocks of one staged manage file.
    int getDownloadCount_inf(const char *manageName, unsigned int *count);
    // Finds block n of the set.
    int getNthFile(unsigned int n, EncBlockPlace *place);
    // Finds block m within one staged manage file.
    int getNthFile_inf(const char *manageName, unsigned int m, EncBlockPlace *place);
    // Rebuilds the download adjust table from the staged manage files.
    int makeDownloadAdjustTable();
    // The size of a staged file (4118 "File open error(stat)").
    int getFileSize(const char *path, long long *size);
    // One block: 32 zero bytes and up to one transfer size of path from
    // offset. NULL with *result set.
    Bytes *readMicroFile(const char *path, long long offset, int *result);
    static void setAffixInfo(Bytes *block, unsigned int w0, unsigned int w1, unsigned int w2,
                             unsigned int w4, unsigned int w5);
    // Reads the next non-empty line (after the cuts) into buffer; "" at the
    // end of the file. 0 or 4119 "Length is too long".
    static int read_line(std::FILE *stream, char *buffer, int size);
    // Splits a manage line. 0 or 4119.
    int getFileData(const char *line, char *name, int *first, int *part) const;
    // The staging directory (computed once). 0, 268 or 4105.
    int gethd_path();
    const char *getHDPath() const { return hdPath; }

    // Presence, staged count and ordinal of row i of the adjust table.
    const int *adjustEntry(int i) const { return adjust[i]; }

  protected:
    ENCMicroUpdate();

    // Revision rule kinds.
    enum Cut { kMainBoot, kMain, kRtrSes };
    // Fields of the record: B, E, P.
    enum Field { kBas, kExt, kPlus };
    struct Rule {
        int type;
        Field field;
        Cut cut;
    };
    // The frame of every getRevision: fills info from the staged revision
    // texts of table by rules (ended by type -1); a type without a rule is
    // 0xFFFE with errorText.
    int readRevision(ENCMicroInformation *info, const EncManageFile *table, int qvType,
                     int deviceType, int microType, const Rule *rules, const char *errorText);

    Unit *unit = nullptr;

  private:
    int joinHD(char *buffer, const char *name);
    int stageManageFile(staging::StagingBatch &batch, const EncManageFile &row, bool *skipped);
    int stageDataFile(staging::StagingBatch &batch, const char *name);
    int rowBlocks(const EncManageFile &row, unsigned int *count);
    // Calls visit(data path, part code, blocks) for each file a staged manage
    // file lists, in order, until visit returns non-zero (1 stops the walk with
    // 0, anything else is the result).
    int walkManageFile(const char *manageName,
                       const std::function<int(const char *, int, unsigned long long)> &visit);
    int markerPath(char *buffer);
    int sendWriteBuffer(Bytes *data, int control);

    char fdPath[kPathSize] = {};
    char hdPath[kPathSize] = {};
    int adjust[kMaxRows][3] = {};
};

#endif
