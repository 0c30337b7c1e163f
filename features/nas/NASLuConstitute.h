// The writer of the NAS LU mapping information list: for each NNC pair with
// a NAS port, its system LUs by role and its user LUs by host LUN, as page
// 3E/74 holds them.
//
//   std::unique_ptr<NASLuConstituteQV700> w(NASLuConstituteQV700::create(unit));
//   rc = w->outputFile(unitName, session, path);   // under lock 9
#ifndef BRELMOX_FEATURES_NAS_NASLUCONSTITUTE_H
#define BRELMOX_FEATURES_NAS_NASLUCONSTITUTE_H

#include "brelmox/nas.h"
#include "features/common/ConstituteOutput.h"

class Unit;

class NASLuConstituteQV700 : public ConstituteOutput {
  public:
    // A writer for the unit (kept, not owned; the export itself runs on the
    // unit the driver resolves). MemoryAllocationError on exhausted memory.
    static NASLuConstituteQV700 *create(Unit *unit);

    using ConstituteOutput::outputFile;

    // The unit given to create.
    Unit *createdFor() const { return givenUnit; }

  protected:
    // The title line and an empty line.
    int outputHeader() override;
    // Reads page 3E/74 (its code ends the export with nothing written after
    // the header), then one section per present pair: the section name of
    // the pair's NNCs with NAS ports (an empty line when none matches), the
    // system rows (the Z2IDE rows for a Z2IDE node with the Z2IDE gate), the
    // user rows in host-LUN order and the end line.
    int outputFile() override;

  private:
    explicit NASLuConstituteQV700(Unit *u) : givenUnit(u) {}

    void writeSystemBlock(int pair, const NASSystemLU &lu);
    void writeUserBlock(const NASUserLU &lu);

    Unit *givenUnit;
};

#endif
