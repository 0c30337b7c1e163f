// MODE SENSE in its three forms: MODE SENSE(6) for group-1 pages, MODE
// SENSE(10) for group-2 pages and the vendor read (16-byte CDB) of page 3E.
// The controller announces the total with 0x25 and sends it in 0x29 pieces.
#ifndef BRELMOX_CORE_PROTOCOL_SVPMODESENSE_H
#define BRELMOX_CORE_PROTOCOL_SVPMODESENSE_H

#include "core/protocol/SVPOperation.h"

class Unit;

class SVPModeSense : public SVPOperation {
  public:
    // The largest reply the operation accepts: a larger announced total is 0x40000
    // and nothing is allocated for it.
    static constexpr int kMaxReply = 16 * 1024 * 1024;

    // MODE SENSE(6): 1A 00 pp 00 FF 00.
    static SVPModeSense *createSVPModeSense(int initiator, int page, int lun);
    // MODE SENSE(10): 5A 00 pp ss 00 00 00 L L xx (xx 0x80 with extBit); the
    // allocation length L by the unit and page; with batch, page 3E subpage >= 0x80
    // and the unit's batch switch also the long CDB (10 bytes + 00 FF FF FF).
    static SVPModeSense *createSVPModeSense2(int initiator, int page, int lun, int extBit,
                                             int subpage, Unit *unit, bool batch);
    // Vendor read: E1 00 pp ss 00 00 00 00 00 00 00 FF FF FF 00 00.
    static SVPModeSense *createSVPModeSense3(int initiator, int page, int lun, int extBit,
                                             int subpage, Unit *unit);

    ~SVPModeSense() override;

    SVPProtocol *receivedParaRecvReq(SVPProtocol *reply) override;
    SVPProtocol *receivedSendPara(SVPProtocol *reply) override;
    void nextStatus(SVPProtocol *reply) override;
    SVPProtocol *startReq() override;
    // A piece that fits the announced total at the fill position is received
    // straight into the data buffer.
    unsigned char *directDataTarget(int n) override;

    // Hands the received data to the caller (null when none).
    Bytes *getParam();
    // Replaces the received data (deleting the old).
    void setParam(Bytes *data);
    // CDB bytes 5-6 = n (the piece number of a split read).
    static void setCount(SVPModeSense *op, int n);
    // The allocation length = the page's length for the unit
    // (ModeParam::getPageLength) + 16: CDB bytes 7-8 of MODE SENSE(10), the
    // 32-bit bytes 10-13 of the vendor read (its qualifier bytes 4-9 kept).
    void setLength2(int page, int subpage, Unit *unit);

    int getPageCode() const { return pageCode; }
    int getAllocationLength() const { return allocationLength; }

  private:
    SVPModeSense(int initiator, int page, int lun);

    int pageCode;
    int allocationLength;
    // Zeroes the bytes of the data no piece filled (the buffer is not cleared
    // when it is made).
    void clearUnfilled();

    int fillPosition;  // -1 once a piece did not fit: later pieces are dropped too
    int filled;        // bytes of data written by pieces (from the start)
    int directPiece;   // bytes of the piece received straight into data, -1 none
    Bytes *data;
};

#endif
