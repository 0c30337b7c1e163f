// Page 3E subpage 60, one part of a QV700 controller's message trace: the
// common part or the part of one controller, as the two qualifier values of
// the vendor read ask. Read-only.
//
// Body offset 4 holds the page length (header included): the message data
// runs from offset 32 up to that offset, in the raw form the web trace
// edits (a message ring for the common part, a message list for a
// controller's part). Bytes 8-31 are not read.
#ifndef BRELMOX_PAGES_MODEPARAM3E60_H
#define BRELMOX_PAGES_MODEPARAM3E60_H

#include "core/param/LayoutPage.h"

class Unit;

// messageData: the first byte of the message data (its length comes from
// pageLength).
#define MODEPARAM3E60_FIELDS(X) X(pageLength) X(messageData)
BRELMOX_PAGE_FIELDS(ModeParam3E60Field, MODEPARAM3E60_FIELDS);
using ModeParam3E60Layout = PageLayout<ModeParam3E60Field>;

class ModeParam3E60 : public LayoutPage<ModeParam2, ModeParam3E60Layout> {
  public:
    // Offset of the message data, and so the least page length.
    static constexpr int kMessageDataAt = 32;

    // Always ModeParam3E60QV700, whatever the model (the unit is not used);
    // null_check, then initialize.
    static ModeParam3E60 *createModeParam3E60(Bytes *data, const char *revision, Unit *unit);

    // The 32-bit page length at body offset 4, or -1 when the body is shorter
    // than 8 bytes.
    int getPageLength() const { return num(F::pageLength); }
    // Copies the page length - 32 bytes of message data from offset 32 into
    // buf, which holds capacity bytes. 0 (a page length of 32 copies
    // nothing), or -1 with nothing copied when the page length is below 32,
    // the data does not lie wholly inside the received body or does not fit
    // capacity.
    int getMessageData(char *buf, int capacity) const;
    // Bytes of message data the page announces (page length - 32), -1 when
    // the page length is below 32 or unreadable.
    int getMessageLength() const;

  protected:
    ModeParam3E60(Bytes *data, const char *revision, const ModeParam3E60Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E60QV700 : public ModeParam3E60 {
  public:
    ModeParam3E60QV700(Bytes *data, const char *revision);
    // Bare creator: allocates and constructs (null on allocation failure).
    static ModeParam3E60QV700 *createModeParam3E60QV700(Bytes *data, const char *revision,
                                                        Unit *unit);
};

#endif
