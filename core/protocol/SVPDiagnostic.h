// SEND DIAGNOSTIC and RECEIVE DIAGNOSTIC RESULTS. Before QV700 the two run as
// linked commands in one dialogue (and a page with a command count c >= 1 runs
// c linked pairs, each further reply piece starting with a 16-byte header that
// is dropped); QV700 runs them as two separate dialogues.
#ifndef BRELMOX_CORE_PROTOCOL_SVPDIAGNOSTIC_H
#define BRELMOX_CORE_PROTOCOL_SVPDIAGNOSTIC_H

#include "core/protocol/SVPOperation.h"

class Bytes;
class DiagParam;

class SVPDiagnostic : public SVPOperation {
  public:
    static constexpr int kMaxRecvLength = 32736;
    static constexpr int kSerialF8RecvLength = 1056;
    static constexpr int kMemoryWritePage = 0xFD;
    static constexpr int kPieceHeader = 16;
    // The largest result the operation gathers: more is 0x40000.
    static constexpr int kMaxResult = 16 * 1024 * 1024;

    // Linked SEND DIAGNOSTIC: 1D 10 00 L L kk (L = the page's size, kk = 01, or
    // 00 for the memory-write page), followed in the same dialogue by RECEIVE
    // DIAGNOSTIC RESULTS 1C 00 00 L L kk. The operation owns the page.
    static SVPDiagnostic *createSVPDiagnostic(int initiator, int lun, DiagParam *page);
    // SEND DIAGNOSTIC alone: 1D 10 00 L L 00. The operation owns the page.
    static SVPDiagnostic *createSVPDiagnostic_Send(int initiator, int lun, DiagParam *page);
    // RECEIVE DIAGNOSTIC RESULTS alone: 1C 00 00 L L 00 (L = getMaxRecvLength()).
    // The operation owns the page.
    static SVPDiagnostic *createSVPDiagnostic_Recv(int initiator, int lun, DiagParam *page);

    // Page 0xFD with bit 0 of its byte 4 set.
    static bool isMemoryWritePage(const DiagParam *page);

    ~SVPDiagnostic() override;

    SVPProtocol *receivedSendPara(SVPProtocol *reply) override;
    void nextStatus(SVPProtocol *reply) override;
    // A new run starts over with the first CDB, the full command count, no
    // received data and the send page as it was given.
    SVPProtocol *startReq() override;
    SVPProtocol *received(SVPProtocol *reply) override;
    bool needTimeOut() override { return waitLimit != 0; }

    // Hands the received data over (null when none).
    Bytes *getRecvParam();
    // Forgets the send page without deleting it.
    void clear_sendParam() { sendParam = nullptr; }
    DiagParam *getSendParam() const { return sendParam; }
    // 1,056 for page 0xF8 over the serial line, else 32,736.
    int getMaxRecvLength() const;
    int getCommandTotal() const { return commandTotal; }
    int getCommandsLeft() const { return commandsLeft; }

  private:
    SVPDiagnostic(int initiator, int lun, DiagParam *page);
    static SVPDiagnostic *create(int initiator, int lun, DiagParam *page);

    void makeSendCDB(int link);
    void makeRecvCDB(int link);
    // Remembers the CDB and the send page's bytes 8-9 for a new run.
    void keepFirstState();

    DiagParam *sendParam;  // owned
    Bytes *recvData;       // owned until handed over
    int waitLimit;
    int commandTotal;
    int commandsLeft;
    unsigned char firstCdb[10];
    int firstSendNumber;  // bytes 8-9 of the send page at creation (-1: none)
};

#endif
