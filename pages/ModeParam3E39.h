// Page 3E subpage 39, online system parameters (group 2): three words of
// option switches, two mode bytes, the web title, and per controller c (0-1)
// a configuration byte, two process-mode bytes and the TCP port number of the
// controller's LAN service. QV600 and QV700 differ only where the option
// switch word lies (6 on QV600, 52 on QV700); other generations have no
// class.
#ifndef BRELMOX_PAGES_MODEPARAM3E39_H
#define BRELMOX_PAGES_MODEPARAM3E39_H

#include "core/param/LayoutPage.h"

#define MODEPARAM3E39_FIELDS(X)                                                              \
    X(optionCommon)                                                                          \
    X(eOptionCommon) X(eOption2Common) X(processMode2) X(debugMode) X(webTitle) X(ctlConfig) \
        X(ctlProcessMode) X(ctlProcessMode2) X(portNum)
BRELMOX_PAGE_FIELDS(ModeParam3E39Field, MODEPARAM3E39_FIELDS);
using ModeParam3E39Layout = PageLayout<ModeParam3E39Field>;

class ModeParam3E39 : public LayoutPage<ModeParam2, ModeParam3E39Layout> {
  public:
    // QV600 revision: ModeParam3E39QV600; QV700: ModeParam3E39QV700; any
    // other: MemoryAllocationError (no class), the data left with the caller.
    static ModeParam3E39 *createModeParam3E39(Bytes *data, const char *revision);

    // Offset of controller c's block: 520 + 512c (-1 beyond any buffer).
    int getIndex(int c) const { return field(F::ctlConfig).at(c); }
    // Option switches: the word at 6 (QV600) or 52 (QV700).
    int getOptionCommon() const { return num(F::optionCommon); }
    int setOptionCommon(int v) { return setNum(F::optionCommon, v); }
    int getEOptionCommon() const { return num(F::eOptionCommon); }
    int setEOptionCommon(int v) { return setNum(F::eOptionCommon, v); }
    int getEOption2Common() const { return num(F::eOption2Common); }
    int setEOption2Common(int v) { return setNum(F::eOption2Common, v); }
    int getProcessMode2() const { return num(F::processMode2); }
    int setProcessMode2(int v) { return setNum(F::processMode2, v); }
    int getDebugMode() const { return num(F::debugMode); }
    int setDebugMode(int v) { return setNum(F::debugMode, v); }
    // Up to 32 characters and a NUL (a buffer of 33); the setter writes all
    // 32 bytes, the text then zero bytes, a longer text cut.
    int getWebTitle(char *buf) const { return text(F::webTitle, buf); }
    int setWebTitle(const char *src) { return setText(F::webTitle, src); }
    int getCTLConfig(int c) const { return num(F::ctlConfig, c); }
    int setCTLConfig(int c, int v) { return setNum(F::ctlConfig, v, c); }
    int getCTLProcessMode(int c) const { return num(F::ctlProcessMode, c); }
    int setCTLProcessMode(int c, int v) { return setNum(F::ctlProcessMode, v, c); }
    int getCTLProcessMode2(int c) const { return num(F::ctlProcessMode2, c); }
    int setCTLProcessMode2(int c, int v) { return setNum(F::ctlProcessMode2, v, c); }
    int getPORTNum(int c) const { return num(F::portNum, c); }
    int setPORTNum(int c, int v) { return setNum(F::portNum, v, c); }

  protected:
    ModeParam3E39(Bytes *data, const char *revision, const ModeParam3E39Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E39QV600 : public ModeParam3E39 {
  public:
    ModeParam3E39QV600(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs only (the family factory completes).
    static ModeParam3E39QV600 *createModeParam3E39QV600(Bytes *data, const char *revision);

  protected:
    ModeParam3E39QV600(Bytes *data, const char *revision, const ModeParam3E39Layout &l)
        : ModeParam3E39(data, revision, l) {}
};

class ModeParam3E39QV700 : public ModeParam3E39QV600 {
  public:
    ModeParam3E39QV700(Bytes *data, const char *revision);
    // Allocates, constructs and null_checks (the family factory initialises).
    static ModeParam3E39QV700 *createModeParam3E39QV700(Bytes *data, const char *revision);
};

#endif
