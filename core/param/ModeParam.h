// Mode-page objects. ModeParam is a page of group 1 (six-byte MODE SENSE /
// MODE SELECT: 12-byte header, one-byte page length), ModeParam2 a page of
// group 2 (ten-byte commands: 16-byte header, 16-bit page length, subpage code
// in body[3], and on some subpages a 16-bit checksum). The body is the data
// after the header; body offset 0 is the page-code byte, and every page layout
// counts its offsets from there.
#ifndef BRELMOX_CORE_PARAM_MODEPARAM_H
#define BRELMOX_CORE_PARAM_MODEPARAM_H

#include "core/param/ParamFormat.h"

class Unit;

class ModeParam : public ParamPG {
  public:
    // An empty page, to be built for mode select (see buildEmpty).
    ModeParam();
    // Over received data, owned from now on. The body view is made by
    // initialize(), which every creator calls once after construction.
    ModeParam(Bytes *data, const char *revision);
    ~ModeParam() override;

    // Least body length a received page of the class must carry.
    int getSize() const override = 0;
    int getPageCode() const override;  // body[0] AND 0x3F
    int getLength() const override;    // body[1]

    // Makes the body view (the data from getHeaderLength() to the end). 0.
    virtual int initialize();
    virtual int getGroup() const { return 1; }
    virtual int setLength(int n);
    virtual int getHeaderLength() const { return 12; }
    virtual int getBlockLength() const;
    virtual int setBlockLength(int n);
    // Zeroes the header and sets the block descriptor length to 8. 0.
    virtual int headerInitialize();
    // 1 when the page is valid; group-1 pages carry no checksum.
    virtual int checkSum() { return 1; }
    // Stores the checksum before a mode select; group-1 pages have none. 0.
    virtual int setSum() { return 0; }

    // The body view (null until initialize) and the whole data.
    Bytes *getBody() const { return body; }
    int getExtPageCode() const;  // body[3]
    int setPageCode(int code);   // body[0], the whole byte

    // Field offsets count from the body.
    const Bytes &fieldBytes() const override { return bodyBytes(); }

    // Bytes to request when a page is read: the read length of the page's
    // dispatch row when it has one (3E/42: 144 or 80 by the unit's model),
    // 32,768 for every other page.
    static int getPageLength(Unit *unit, int page, int subpage);

    // Page dispatch of a received group-1 / group-2 reply to its page family.
    // Defined with the page dispatch; NULL leaves raw with the caller.
    static ModeParam *getModeParam(Bytes *raw, char *revision, Unit *unit);
    static ModeParam *getModeParam2(Bytes *raw, char *revision, Unit *unit);

  protected:
    // The body for accessors: the view, or an empty buffer before initialize
    // (so that every field then reads -1 and nothing is written).
    const Bytes &bodyBytes() const;
    Bytes &bodyBytes();
    // Builds an empty page for mode select: zeroed data of header + bodySize
    // bytes, header initialised, body view made. 0.
    int buildEmpty(int bodySize);

  private:
    Bytes *body;
};

class ModeParam2 : public ModeParam {
  public:
    ModeParam2() = default;
    ModeParam2(Bytes *data, const char *revision) : ModeParam(data, revision) {}

    int getLength() const override;  // 16-bit body[1..2]
    int getGroup() const override { return 2; }
    int setLength(int n) override;
    int getHeaderLength() const override { return 16; }
    int headerInitialize() override;
    // Pages 3E/03 to 3E/06 with the checksum enabled: 1 when the stored
    // checksum matches the data, else 0. Every other page: 1.
    int checkSum() override;
    // When the page has a checksum: computes and stores it and sets the
    // enable bit. 0.
    int setSum() override;

    // Checksum layout; the page classes that carry a checksum replace these.
    virtual int isCheckSum() const { return 0; }
    virtual void setCheckSumEnable(int on) { (void)on; }
    virtual int getSumOffset() const { return 0; }  // 0: no checksum
    virtual int getSumStart() const { return 0; }
    virtual int getSumLength() const { return 0; }

    int getExtCode() const;  // body[3], the subpage code
    // Sets (on != 0) or clears bit number bit of body[pos]; Bytes result.
    int setBit(int pos, int bit, int on);
    // 16-bit checksum of count bytes of the body from start (words summed and
    // folded as the array does), or -1 when the range does not fit the body.
    int getCheckSum(int start, int count) const;
    // The stored checksum: the word at body[getSumOffset()].
    int getCheckSum() const;
};

// The generic group-2 page of a page-3E subpage without a class of its own.
class ModeParam2Base : public ModeParam2 {
  public:
    ModeParam2Base(Bytes *data, const char *revision) : ModeParam2(data, revision) {}
    int getSize() const override { return 1; }
    static ModeParam2Base *createModeParam2Base(Bytes *raw, const char *revision);
};

#endif
