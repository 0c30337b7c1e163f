// Page 3E subpage 3E, virtual volumes (group 2, written only): a request that
// creates (1) or deletes (2) virtual volumes of a primary volume, with 31
// entries k of 4 bytes from body offset 20. ModeParam3E3EQV600 for every
// model.
#ifndef BRELMOX_PAGES_MODEPARAM3E3E_H
#define BRELMOX_PAGES_MODEPARAM3E3E_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E3E_FIELDS(X) X(operation) X(pvolLun) X(vvolValid) X(vvolLun)
BRELMOX_PAGE_FIELDS(ModeParam3E3EField, MODEPARAM3E3E_FIELDS);
using ModeParam3E3ELayout = PageLayout<ModeParam3E3EField>;

class ModeParam3E3E : public LayoutPage<ModeParam2, ModeParam3E3ELayout> {
  public:
    // Every model: a ModeParam3E3EQV600, null_check, initialize.
    static ModeParam3E3E *createModeParam3E3E(Bytes *data, const char *revision);

    // Offset of entry k from the first entry: 4k (-1 beyond any buffer).
    int getIndex(int k) const;
    // The operation byte, written whole: v and 2v (low eight bits).
    int setCreate(int v) { return setNum(F::operation, v); }
    int setDelete(int v) {
        return setNum(F::operation, static_cast<int>(static_cast<unsigned int>(v) * 2u));
    }
    int setPVOLLUN(int v) { return setNum(F::pvolLun, v); }
    int setVVOLValid(int k, int v) { return setNum(F::vvolValid, v, k); }
    int setVVOLLUN(int k, int v) { return setNum(F::vvolLun, v, k); }

  protected:
    ModeParam3E3E(Bytes *data, const char *revision, const ModeParam3E3ELayout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E3EQV600 : public ModeParam3E3E {
  public:
    ModeParam3E3EQV600(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks (the family factory initialises).
    static ModeParam3E3EQV600 *createModeParam3E3EQV600(Bytes *data, const char *revision);
};

#endif
