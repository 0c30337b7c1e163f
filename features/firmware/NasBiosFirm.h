// The NNC BIOS file set: the list "nas_bios.inf" naming the BIOS file
// ("bios_fname") and the dizo6 file ("dizo6_fname"), staged together into
// "nncbios" of the home directory, counted and cut into 128 KiB blocks, and
// the BIOS revision (8 characters at 0x10000 of the BIOS file).
//
// List lines: "#" starts a comment line; a counting line starts with a
// keyword, one separator character, then exactly one token, a plain file name
// (no "/", not "." or ".."). A later line of the same keyword wins.
//
// Staging is all or nothing: both firmware files are written as temporaries,
// flushed and renamed into place, the list last, so that a staged list always
// means a whole set. Delivery files are opened without following a symlink
// and must be regular files of at most 256 MiB.
#ifndef BRELMOX_FEATURES_FIRMWARE_NASBIOSFIRM_H
#define BRELMOX_FEATURES_FIRMWARE_NASBIOSFIRM_H

#include "brelmox/firmware.h"
#include "core/foundation/FileParser.h"
#include "features/firmware/Staging.h"

class NasBiosFirm : public FileParser {
  public:
    static constexpr int kPathSize = 256;
    static constexpr int kLineSize = 1025;
    static constexpr unsigned int kBlockSize = 0x20000;

    // Staging rules: 4182 "nnc bios firmware create failed".
    static const staging::StagingRules kRules;

    // The object reading the list in listDir ("" stands for ".").
    // MemoryAllocationError when out of memory; the caller deletes it.
    static NasBiosFirm *create(const char *listDir);
    explicit NasBiosFirm(const char *listDir);
    ~NasBiosFirm() override;

    // The two names from the list (no sizes). 0, 261, 4105, 4185, 4186.
    int getNasBiosFirmFilename();
    // True after a read of the list that found no list at all (ENOENT, or
    // ENOTDIR: the staging directory is no directory), as against a list
    // that is there but cannot be opened or read.
    bool listAbsent() const { return absent; }
    // The names and sizes; *count the blocks of both files.
    int getNasBiosFirmDownloadCount(unsigned int *count);
    // Block n into info (zeroed by the caller). 0xFFFE beyond the set.
    int getNasBiosFirmDownloadData(unsigned int n, NasBiosUploadInformation *info);
    // Stages the set from dir ("" stands for "."); needs the names. 0, 268,
    // 4105, 4182, 4183, 4184, 4186.
    int fileConcat(const char *dir);
    // Deletes the staged list, then the two files; an absent one counts as
    // deleted. A list that cannot be deleted keeps its files; once it is
    // gone, both files are tried. 0, 268, 4105, or 265 ("File delete error,
    // Filename=<path>", one line for each file that stays) for the first
    // file that cannot be deleted.
    int fileClear();
    // The staging directory. 0, 268 or 4105.
    int gethd_path();
    // The revision of the staged BIOS file into revision (9 bytes, 8
    // characters and a NUL). 0, 4185, 4186.
    int getRevision(char *revision);

    // Entry i: kind, size, blocks, name.
    int kindOf(int i) const { return entries[i].kind; }
    unsigned int sizeOf(int i) const { return entries[i].size; }
    unsigned int blocksOf(int i) const { return entries[i].blocks; }
    const char *nameOf(int i) const { return entries[i].name; }
    const char *getHDPath() const { return hdPath; }

  private:
    struct Entry {
        int kind = 0;
        unsigned int size = 0;
        unsigned int blocks = 0;
        char name[kPathSize] = {};
    };

    int readNasBiosConfig();
    int readNasBiosConfig2();
    int readList(bool withSizes);
    int readNasBiosConfigConfLine(char *line);
    int getFileSize(const char *path, unsigned int *size);
    int join(char *buffer, const char *dir, const char *name);

    char listDir[kPathSize] = {};
    char srcDir[kPathSize] = {};
    char hdPath[kPathSize] = {};
    Entry entries[2];
    bool absent = false;
};

#endif
