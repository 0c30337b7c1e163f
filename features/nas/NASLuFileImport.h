// The reader of the NAS LU mapping information list. It reads the file twice:
// first its structure (header, sections, node types) against the array's NAS
// ports and node types, then the system and user LUs of each present pair
// into the caller's records, which the caller applies with QV_SetNASSystemLU
// and QV_SetNASUserLU.
//
//   NASSystemLU sys[2]; NASUserLU user[2];           // every byte 0xFF: all -1
//   unsigned mask = 0;
//   std::unique_ptr<NASLuFileImportQV700> r(NASLuFileImportQV700::create(unit));
//   rc = r->getParamData(path, sys, user, &count, &mask);   // under lock 9
//
// Result codes: 260 the file cannot be opened; 1047 a missing or misplaced
// title, head line, section name, block header or end line; 1299 a wrong
// system-LU row; 1300 a wrong user-LU row; 1328 the file does not fit the
// array; the line reader's 261 and 265. Each writes its message and trace
// lines to the API log.
#ifndef BRELMOX_FEATURES_NAS_NASLUFILEIMPORT_H
#define BRELMOX_FEATURES_NAS_NASLUFILEIMPORT_H

#include "brelmox/nas.h"
#include "features/common/ParamFileImport.h"

class Unit;

// A wrong row of the system-LU block.
constexpr int kNASSystemLuRowError = 1299;
// A wrong row of the user-LU block.
constexpr int kNASUserLuRowError = 1300;

class NASLuFileImportQV700 : public ParamFileImport {
  public:
    // The reader for the unit (initialised: its NAS ports, node types and
    // maximum LU are consulted). MemoryAllocationError on exhausted memory.
    static NASLuFileImportQV700 *create(Unit *unit);

    using ParamFileImport::getParamData;
    // Checks the file at path, then, for each pair n (0, 1) with a NAS port
    // on NNC n or n + 2, sets bit n of *pairMask (1, 2) and reads its system
    // LUs into sys[n] and its user LUs into user[n]; "Not Assigned" roles and
    // host LUNs without a row are left as the caller set them. count is
    // neither read nor written. An error of the check leaves the records and
    // the mask untouched; an error while reading the values leaves what was
    // stored before it, with the bit of the pair in progress set.
    int getParamData(const char *path, NASSystemLU sys[2], NASUserLU user[2], int *count,
                     unsigned int *pairMask);

    // The title, then the five head names (values not examined): 0 or 1047.
    int importHeadInfo() override;

    // First pass: the sections of the file into its mount mask (1328 for a
    // node described twice or the two nodes of a pair in separate sections).
    int getMapConfig();
    // First pass: the nodes whose section has the secondary command-device
    // row are Z2IDE nodes in the file.
    int getFileNNCType();
    // True when the file's section of pair n (NNC n, n + 2 or both) has the
    // Z2IDE rows.
    bool pairZ2IDE(int n) const;
    // Second pass: the system block of pair n into sys.
    int importSystemLu(int n, NASSystemLU *sys);
    // The LUN word of a system row into its field of sys.
    int setSystemLuValue(int NASSystemLU::*field, const char *word, NASSystemLU *sys);
    // Second pass: the user block into user.
    int importUserLu(NASUserLU *user);
    // One user row: host LUN and LUN words.
    int setUserLuValue(const char *hostWord, const char *lunWord, NASUserLU *user);

  private:
    explicit NASLuFileImportQV700(Unit *u);

    // getLine, also passing over lines of blanks only.
    int nextLine();
    // Reads the sections of the second pass.
    int importPairs(NASSystemLU sys[2], NASUserLU user[2], unsigned int *pairMask);
    // The highest LUN + 1 the used-flags and the unit allow.
    int lunLimit() const;

    static constexpr int kLunFlags = 4096;
    static constexpr int kHostLunFlags = 256;

    unsigned int arrayMount = 0;  // bit n: NNC n has a NAS port
    unsigned int fileMount = 0;   // bit n: a section of the file describes NNC n
    bool fileZ2IDE[4] = {false, false, false, false};
    bool lunUsed[kLunFlags] = {};
    bool hostLunUsed[kHostLunFlags] = {};
};

#endif
