// Page 3E subpage AE, one block of a NAS BIOS or DIZO6 image sent to a QV700
// array (group 2, write only): the board, which image, the block's position
// in the image, the number of valid bytes and the 131,072-byte block. No
// checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3EAE_H
#define BRELMOX_PAGES_MODEPARAM3EAE_H

#include "core/param/LayoutPage.h"

class Unit;

#define MODEPARAM3EAE_FIELDS(X) X(pcb) X(biosDizo6Kind) X(locateKind) X(transSize) X(biosDizo6Data)
BRELMOX_PAGE_FIELDS(ModeParam3EAEField, MODEPARAM3EAE_FIELDS);
using ModeParam3EAELayout = PageLayout<ModeParam3EAEField>;

class ModeParam3EAE : public LayoutPage<ModeParam2, ModeParam3EAELayout> {
  public:
    static constexpr int kBlockSize = 131072;

    // A unit of model type 4 and device type 0, 1, 2 or 4: ModeParam3EAEQV700;
    // any other unit (or none): MemoryAllocationError, the data left with the
    // caller.
    static ModeParam3EAE *createModeParam3EAE(Bytes *data, const char *revision, Unit *unit);

    int setPCB(int b) { return setNum(F::pcb, b); }  // low 16 bits
    int setBiosDizo6Kind(int k) { return setNum(F::biosDizo6Kind, k); }
    int setLocateKind(int k) { return setNum(F::locateKind, k); }
    int setTransSize(unsigned long n) {
        return setNum(F::transSize, static_cast<int>(static_cast<unsigned int>(n)));
    }
    // Always the whole 131,072 bytes of buffer, whatever the transfer size:
    // 0, or -1 (nothing copied) when the body is shorter than 131,092 bytes.
    int setBiosDizo6Data(const unsigned char *buffer) { return setBlock(F::biosDizo6Data, buffer); }

  protected:
    ModeParam3EAE(Bytes *data, const char *revision, const ModeParam3EAELayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3EAEQV700 : public ModeParam3EAE {
  public:
    ModeParam3EAEQV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the factory completes).
    static ModeParam3EAEQV700 *createModeParam3EAEQV700(Bytes *data, const char *revision);
};

#endif
