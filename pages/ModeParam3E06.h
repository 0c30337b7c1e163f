// Page 3E subpage 06, the SNMP agent settings (group 2, ZI400 and later): the
// agent configuration file and the name file as two NUL-padded text images,
// and a flag byte telling which of the two a mode select brings. One class
// for every model; no checksum.
#ifndef BRELMOX_PAGES_MODEPARAM3E06_H
#define BRELMOX_PAGES_MODEPARAM3E06_H

#include "core/param/LayoutPage.h"

// configImage and nameImage: the two file images the SNMP settings copy in
// and out byte by byte.
#define MODEPARAM3E06_FIELDS(X) X(validFlag) X(configImage) X(nameImage)
BRELMOX_PAGE_FIELDS(ModeParam3E06Field, MODEPARAM3E06_FIELDS);
using ModeParam3E06Layout = PageLayout<ModeParam3E06Field>;

class ModeParam3E06 : public LayoutPage<ModeParam2, ModeParam3E06Layout> {
  public:
    static constexpr int kConfigImageSize = 4096;
    static constexpr int kNameImageSize = 255;

    ModeParam3E06(Bytes *data, const char *revision);
    // The same class for every model: new object, null_check, initialize.
    static ModeParam3E06 *createModeParam3E06(Bytes *data, const char *revision);

    // ORs the low eight bits of v into the flag byte (bit 0 configuration
    // image valid, bit 1 name image valid); never clears a flag. 0, or -1 on a
    // page too short for the byte.
    int setValidFlag(int v);

    // The whole image, kConfigImageSize / kNameImageSize bytes, copied out of
    // or into the page as they are; 0, or -1 outside the page.
    int getConfigImage(char *buf) const { return blockOf(F::configImage, buf); }
    int setConfigImage(const char *src) { return setBlock(F::configImage, src); }
    int getNameImage(char *buf) const { return blockOf(F::nameImage, buf); }
    int setNameImage(const char *src) { return setBlock(F::nameImage, src); }
};

#endif
