// MODE SELECT in its forms (6, 10, one piece of a split write, the vendor
// write E0 with a 16-byte CDB) and WRITE BUFFER, which shares its data phase:
// the controller asks with 0x23 for a number of bytes and the host answers
// each request with one 0x29.
#ifndef BRELMOX_CORE_PROTOCOL_SVPMODESELECT_H
#define BRELMOX_CORE_PROTOCOL_SVPMODESELECT_H

#include "core/protocol/SVPOperation.h"

class Bytes;
class ModeParam;

class SVPModeSelect : public SVPOperation {
  public:
    // Group-1 page: MODE SELECT(6) 15 11 00 00 L 00 (L = low byte of the length).
    // Group-2 page: MODE SELECT(10) 55 11 00 00 00 00 00 L L zz, zz = 0x80 for
    // page 3E. A page whose batch-transfer result is set announces 0x8000 and also
    // gets the long CDB (10 CDB bytes + the 32-bit length). The page stays the
    // caller's and must outlive the operation; its header is cleared.
    static SVPModeSelect *createSVPModeSelect(int initiator, ModeParam *page, int lun);
    // One piece of a split write: 55 11 00 00 00 ii ii L L 80 (ii = index). Piece 0
    // gets a cleared 16-byte header with byte 7 = 8. The piece stays the caller's.
    static SVPModeSelect *createSVPModeSelect(int initiator, Bytes *piece, int lun, int page,
                                              int index);
    // Vendor write: E0 00 pp ss 00 00 00 00 00 00 L L L L 00 00 (ss = the page's
    // subpage byte, 32-bit length).
    static SVPModeSelect *createSVPModeSelect3(int initiator, ModeParam *page, int lun);
    // Sets (flag bit 0 set) or clears bit 0 (SP) of CDB byte 1.
    static void setSPFlag(SVPModeSelect *op, int flag);

    ~SVPModeSelect() override;

    void nextStatus(SVPProtocol *reply) override;
    // A new run starts sending from the beginning of the data again.
    SVPProtocol *startReq() override;
    // 0x23 is answered with data without moving the expected code; every other
    // code goes to the base.
    SVPProtocol *received(SVPProtocol *reply) override;

    using SVPOperation::initialize;
    // Set-ups of the CDB and the data (see the factories). All 0.
    virtual int initialize(ModeParam *page);
    virtual int initialize(Bytes *piece, int page, int index);
    virtual int initialize(Bytes *data);
    virtual int initialize3(ModeParam *page);

    int getPageCode() const { return pageCode; }
    int getSendPosition() const { return sendPosition; }
    const Bytes *getData() const { return data; }

  protected:
    SVPModeSelect(int initiator, int lun);

    // The answer to a 0x23 asking for a bytes of the n data bytes:
    //   a < n: the next a bytes from the send position (cut at the end of the
    //          data) as a 0x29 with flag 0x80;
    //   a = n: the whole data as one 0x29 with flag 0 (20-bit form in batch);
    //   a > n, or a piece when nothing is left to send: no answer, and the
    //          dialogue fails with 0x40000 (the controller wants data that does
    //          not exist).
    // The send position moves on by a.
    SVPProtocol *sendPara(SVPProtocol *request);

    int pageCode;
    int sendPosition;
    Bytes *data;  // borrowed from the page or the caller

  private:
    // Data of a page for the 10- and 16-byte forms: the page's bytes with a
    // cleared header. False when the page has no data.
    bool takePage(ModeParam *page);
};

// WRITE BUFFER: the caller's data goes out through the MODE SELECT data phase.
class SVPWriteBuffer : public SVPModeSelect {
  public:
    static constexpr int kModeMicroprogram = 0x05;
    static constexpr int kModeEnclosure = 0x04;

    // 3B 05 00 00 00 00 L L L cc (mode 5, 24-bit length, cc = control).
    static SVPWriteBuffer *createSVPWriteBuffer(int initiator, Bytes *data, int control);
    // 3B 04 00 00 00 00 L L L cc (mode 4, enclosure firmware).
    static SVPWriteBuffer *createSVPWriteBuffer_Enc(int initiator, Bytes *data, int control);

    ~SVPWriteBuffer() override;
    int getControl() const { return control; }

  private:
    SVPWriteBuffer(int initiator, int control);
    static SVPWriteBuffer *create(int initiator, Bytes *data, int control, int mode);

    int control;
};

#endif
