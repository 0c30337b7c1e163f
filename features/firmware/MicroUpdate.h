// The staged controller-microprogram set: staging one delivery disk into the
// staging directory "micro" of the home directory, clearing it, building
// MANAGE.DAT, counting the blocks, mapping a block number to a staged file and
// offset, reading a block, framing it with its affix and sending it by WRITE
// BUFFER. The model classes (MicroUpdateModels.h) give the file lists,
// transfer size and affix; everything else is here.
//
// "FD" names the source side (a delivery disk's folder), "HD" the staging
// directory.
#ifndef BRELMOX_FEATURES_FIRMWARE_MICROUPDATE_H
#define BRELMOX_FEATURES_FIRMWARE_MICROUPDATE_H

#include "brelmox/firmware.h"
#include "features/firmware/Staging.h"

class Bytes;
class Unit;

class MicroUpdate {
  public:
    static constexpr int kNameSize = 13;      // 12 characters and a NUL
    static constexpr int kPathSize = 256;     // 255 characters and a NUL
    static constexpr int kMaxFDFiles = 15;
    static constexpr int kMaxStartRecords = 30;
    static constexpr int kStartHeader = 4;    // disk number (2 digits) and 2 unused bytes
    static constexpr int kStartRecordSize = 36;

    // The staging rules of the microprogram: 260 for a file that cannot be
    // opened, 4110 "micro program write failed" for writes and the size limit.
    static const staging::StagingRules kRules;

    // The object for a unit (its model and variant) with path as source
    // folder; NULL when the model has no class or the home directory is not
    // set. The caller deletes it. MemoryAllocationError when out of memory.
    static MicroUpdate *createMicroUpdate(Unit *unit, const char *path);
    // The object for model type 0-4 without a unit: initiator 17, no source
    // folder. NULL for another type or without a home directory.
    static MicroUpdate *createMicroUpdate(int type);

    MicroUpdate(const MicroUpdate &) = delete;
    MicroUpdate &operator=(const MicroUpdate &) = delete;

    // Stores the type and initiator, copies both paths (a source folder over
    // 255 characters is kept as too long: every path built on it gives 4105)
    // and drops one trailing "/" of a non-empty source folder, then fills the
    // lists. 0.
    int initialize(int modelType, int initID, const char *fdPath, const char *hdPath);
    void setMode(unsigned long m) { mode = m; }
    unsigned long getMode() const { return mode; }
    int getModelType() const { return modelType; }
    int getInitID() const { return initID; }
    const char *getFDPath() const { return fdPath; }
    const char *getHDPath() const { return hdPath; }

    // --- The model's part, in slot order --------------------------------
    virtual int addAffix(Bytes *block, const char *fileName, int blockNo, int lastBlock,
                         int flag) = 0;
    virtual int makeFDFiles();
    virtual int getTransferMax() const = 0;
    virtual int initialize() = 0;
    virtual const char *getStartFile() const = 0;
    virtual const char *getHDFiles(int i) const = 0;
    virtual const char *const *getManageSources() const = 0;
    virtual int getAffixLength() const = 0;
    virtual ~MicroUpdate();
    virtual int addRebootWaitMicroFile() = 0;
    virtual int isRebootWaitMicroFile(int *out) = 0;

    // --- Operations of the API ------------------------------------------
    // Stages one delivery disk; *next gets the number of the next disk (0
    // after the last). 0, 4108, 260, 261, 4101, 4100, 4105, 4110 or the
    // clearing's code. All or nothing: the staged files change only when the
    // whole disk was staged (disk 1 clears them first).
    int fileConcat(Unit *unit, int disk, int *next);
    // Deletes the staged files of the source list, then MANAGE.DAT. 0, 4105
    // or 265.
    int fileClear();
    // Rebuilds MANAGE.DAT and counts the blocks of the staged list.
    int getDownloadCount(int *count);
    // Sends block blockNo on the unit's current controller.
    int download(Unit *unit, int blockNo, int flag);
    // The revision of PRGMAG.DAT of the source folder (fromSource != 0) or of
    // the staging directory; revision has room for 9 bytes and is cleared
    // first. 0, 260 (source), 4111 (staged), 261 (short file), 4105.
    int getRevision(char *revision, int fromSource);

    // --- Supporting members ---------------------------------------------
    // Reads the source folder's start file: the disk number, and with records
    // and count (both or neither) the records (at most 30). 0, 260 (cannot be
    // opened, or not a regular file), 261 (shorter than its header, or a disk
    // number that is not two ASCII digits), 4105.
    int readStartFile(start_file_rec *records, int *disk, int *count);
    // Reads END.DAT of the source folder into *next (0 first). 0, 260, 261, 4105.
    int getNext(int *next);
    // 4100 when fileRevision is of a refused generation (second character '2',
    // or '4' with a fourth character of '3' or below), else 0.
    int versionCheckFD(const char *unitRevision, const char *fileRevision) const;
    // Appends source-folder file name to the staged file of that name, whole
    // or not at all. 0, 260 (missing, or not a regular file), 4105, 4110.
    int fileCopy(const char *name);
    // Appends file from (a delivery file when the object has a source folder,
    // else a staged file) to file to, whole or not at all. 0, 260, 4110.
    int fileConcat(const char *from, const char *to);
    // 1 when the source folder holds a regular file of that name (either case
    // form), else 0.
    int isExistInFD(const char *name);
    // 1 when the staged file can be opened for reading.
    int isExistInHD(const char *name);
    // 1 when name is in the source list.
    int isCopyFile(const char *name) const;
    const char *getFDFiles(int i) const;
    int getFDFileCount() const { return fdFileCount; }
    // Deletes one staged file (absent counts as deleted). 0, 4105 or 265.
    int fileClear(const char *name);
    // Rebuilds MANAGE.DAT from the manage sources (as a whole: a failure
    // leaves the old one). 0, 260 (a source missing), 4105, 4110.
    int makeManageFile();
    // Maps blockNo to a staged file index and the offset of the block in it.
    // 0, 4105, or 260 (a missing staged file, or blockNo outside the set).
    int getNthFile(int blockNo, int *fileIndex, long *offset);
    // One block: affix (zeroed) and up to getTransferMax() bytes of the staged
    // file from offset. NULL with *result 4105, 260 or 0xFFFF.
    Bytes *readMicroFile(int fileIndex, long offset, int *result);
    // Writes one start-file record to standard output (a diagnostic).
    int printStartFile(const start_file_rec *record) const;

    // "<staging directory>/<name>" into buffer (kPathSize bytes). 0 or 4105.
    int toHDPath(char *buffer, const char *name) const;
    // "<source folder>/<name>" into buffer (kPathSize bytes). 0 or 4105.
    int toFDPath(char *buffer, const char *name) const;

  protected:
    MicroUpdate();
    // Adds a name to the source list (at most kMaxFDFiles).
    void addFDFile(const char *name);
    // Number of names of the staged list.
    int getHDFileCount() const;

    int modelType = 0;
    char fdPath[kPathSize] = {};
    char hdPath[kPathSize] = {};
    int fdFileCount = 0;
    char fdFiles[kMaxFDFiles][kNameSize] = {};
    int initID = 17;
    unsigned long mode = 0;

  private:
    // Opens a source-folder file: staging::Found, with the descriptor in *fd.
    // 4105 in *rc when the path is too long.
    staging::Found openInFD(const char *name, int *fd, int *rc);
    // Reads the first two bytes of a source file as a disk number.
    int readDiskNumber(const char *name, int *number, start_file_rec *records, int *count);
    // Stages the files of the start-file records (after the checks).
    int stageFiles(const start_file_rec *records, int count);
    // The size of a staged file: 0 with *size, 1 when it is missing, 4105.
    int stagedSize(const char *name, long long *size);

    bool fdPathTooLong = false;
    bool hdPathTooLong = false;
};

#endif
