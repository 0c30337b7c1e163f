// Page 3E subpage 2F, LU list of 128-LU mode (group 2, read only): the count
// and number of the last defined LU, and 128 entries of 128 bytes from body
// offset 16. One class for every model.
#ifndef BRELMOX_PAGES_MODEPARAM3E2F_H
#define BRELMOX_PAGES_MODEPARAM3E2F_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E2F_FIELDS(X)                                                         \
    X(definedLuCount)                                                                   \
    X(lastDefinedLuNumber) X(luNumber) X(currentController) X(defaultController)        \
        X(parityCorrectStatus) X(luCondition) X(rgNumber) X(raidLevel) X(luValidStatus) \
            X(raidGroupLastLu) X(luCapacity) X(stagingSize)
BRELMOX_PAGE_FIELDS(ModeParam3E2FField, MODEPARAM3E2F_FIELDS);
using ModeParam3E2FLayout = PageLayout<ModeParam3E2FField>;

class ModeParam3E2F : public LayoutPage<ModeParam2, ModeParam3E2FLayout> {
  public:
    ModeParam3E2F(Bytes *data, const char *revision);
    // Every model: new, null_check, initialize.
    static ModeParam3E2F *createModeParam3E2F(Bytes *data, const char *revision);

    // Offset of entry n from the first entry: 128n (-1 beyond any buffer).
    int getLocation(int n) const;
    int getDefinedLuCount() const { return num(F::definedLuCount); }
    // Meaningful only when the count is not 0.
    int getLastDefinedLuNumber() const { return num(F::lastDefinedLuNumber); }
    int getLuNumber(int n) const { return num(F::luNumber, n); }
    int getCurrentController(int n) const { return num(F::currentController, n); }      // bits 7-4
    int getDefaultController(int n) const { return num(F::defaultController, n); }      // bits 3-0
    int getParityCorrectStatus(int n) const { return num(F::parityCorrectStatus, n); }  // 7-4
    // Bits 3-0; 1: no LU is defined in this entry.
    int getLuCondition(int n) const { return num(F::luCondition, n); }
    int getRgNumber(int n) const { return num(F::rgNumber, n); }
    int getRaidLevel(int n) const { return num(F::raidLevel, n); }
    int getLuValidStatus(int n) const { return num(F::luValidStatus, n); }
    int getRaidGroupLastLu(int n) const { return num(F::raidGroupLastLu, n); }
    int getLuCapacity(int n) const { return num(F::luCapacity, n); }
    int getStagingSize(int n) const { return num(F::stagingSize, n); }
    // The LU operation's edits of the table (the LU definitions).
    int setDefinedLuCount(int v) { return setNum(F::definedLuCount, v); }
    int setLastDefinedLuNumber(int v) { return setNum(F::lastDefinedLuNumber, v); }
    int setLuCondition(int n, int v) { return setNum(F::luCondition, v, n); }
    int setRaidGroupLastLu(int n, int v) { return setNum(F::raidGroupLastLu, v, n); }
};

#endif
