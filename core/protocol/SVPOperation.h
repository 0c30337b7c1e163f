// One SCSI command's side of the SVP dialogue: it makes the start request,
// answers each controller message with the next host message, keeps the code
// it expects next, and collects the command status, the sense data and the
// array's session block. Subclasses add the CDB and the data phase.
#ifndef BRELMOX_CORE_PROTOCOL_SVPOPERATION_H
#define BRELMOX_CORE_PROTOCOL_SVPOPERATION_H

#include "brelmox/unit.h"

class Bytes;
class ParamReqSense;
class SVPProtocol;

class SVPOperation {
  public:
    static constexpr int kInitiatorSerial = 16;
    static constexpr int kInitiatorLan = 17;
    static constexpr int kSessionSize = 32;
    static constexpr int kSenseSize = 64;

    // Start-request flags (last byte of the 0x91 parameter).
    static constexpr int kStartLan = 0x01;
    static constexpr int kStartBatch = 0x04;
    static constexpr int kStartQV700 = 0x08;
    static constexpr int kStartSkipAuth = 0x10;

    SVPOperation(int initiatorId, int lun);
    virtual ~SVPOperation();
    SVPOperation(const SVPOperation &) = delete;
    SVPOperation &operator=(const SVPOperation &) = delete;

    // CDB message with a 10-byte area; long CDB message with a 14-byte area;
    // CDB message with a 16-byte area. All 0.
    virtual int initialize();
    virtual int initialize0();
    virtual int initialize2();
    // Takes command status, interface error, sense data and session from a 0x37.
    virtual void setError(SVPProtocol *status);
    // Reactions to the controller's 0x25, 0x29 and 0x37; each returns the answer.
    virtual SVPProtocol *receivedParaRecvReq(SVPProtocol *reply);
    virtual SVPProtocol *receivedSendPara(SVPProtocol *reply);
    virtual SVPProtocol *receivedSendStatus(SVPProtocol *reply);
    // Moves the expected code on after a controller message.
    virtual void nextStatus(SVPProtocol *reply);
    // The start request (0x91); resets the results and expects 0x13.
    virtual SVPProtocol *startReq();
    // The answer to a controller message, or null when the dialogue ends.
    virtual SVPProtocol *received(SVPProtocol *reply);
    // True when the wait for the next controller message is limited.
    virtual bool needTimeOut();
    // Where the n data bytes of the controller 0x29 that has just been announced
    // may be received directly, instead of into the frame and then copied: a
    // buffer of at least n bytes, or null (the default) for the frame. An
    // operation that gives one takes the piece as received there when the
    // frame (which then carries only the header and the bytes the trace shows)
    // reaches receivedSendPara.
    virtual unsigned char *directDataTarget(int n);

    // CDB helpers (CDB byte n = parameter byte n of the CDB message).
    void makeCDB6(int opcode, int length, int flag, int link);
    void makeCDB10(int opcode, int page, int length, int flag, int link);
    void makeCDB16(int opcode, int page, int length);
    void setLink(int link);
    SVPProtocol *getCDB() const { return cdb; }
    SVPProtocol *getCDB0() const { return cdb0; }
    Bytes *getCDBBytes() const;
    int getSendMax() const;

    // A 0x29 carrying data: 32-bit form with function flag 0x0002, else 16-bit;
    // and the same in the 20-bit form.
    SVPProtocol *createSendPara(const Bytes *data, int flag);
    SVPProtocol *createSendPara0(const Bytes *data, int flag);

    // Hand-over before a start.
    void setQVType(int type) { qvType = type; }
    int getQVType() const { return qvType; }
    void setSendQVSession(const QVSessionInfo *session) { sendSession = session; }
    void setSkipAccountAuth(bool skip) { skipAccountAuth = skip ? 1 : 0; }
    void setbatchTrans(bool batch) { batchTrans = batch ? 1 : 0; }
    // Copies the received session block when one was received; 0.
    int getRecvQVSession(QVSessionInfo *out) const;
    int isSessionReceived() const { return sessionReceived; }

    // Results.
    int getStatus() const { return status; }
    int getCommandStatus() const { return commandStatus; }
    // The interface error code of a 0x37 with flag 0x40; -1 when such a status
    // carried code 0 or a status frame was too short to read.
    int getInterfaceError() const { return interfaceError; }
    int getSsbReport() const { return ssbReport; }
    bool isErrorStatus() const { return commandStatus != 0 || interfaceError != 0; }
    // The REQUEST SENSE data of the last failed status (kept by the operation),
    // or null.
    ParamReqSense *getReqSense() const { return reqSense; }
    // Hands the sense data over to the caller and forgets it.
    ParamReqSense *removeReqSense();
    // Attaches sense data (deleting any earlier).
    void setParamReqSense(ParamReqSense *sense);
    // The same as raw bytes: the 64 bytes (owned by the operation) or null; hand
    // over; attach raw bytes (taken over, deleting any earlier data).
    Bytes *getReqSenseData() const;
    Bytes *removeReqSenseData();
    void setReqSenseData(Bytes *sense);
    // The result code made from 64 bytes of sense data: 0x1000000 + key << 16 +
    // ASC << 8 + ASCQ, or 0x3000000 + function << 16 + detail for 5/9F/FF.
    static int senseResult(const Bytes *sense);

    int getbatchTransResult() const { return batchTransResult; }
    void setbatchTransResult(bool v) { batchTransResult = v ? 1 : 0; }
    int getSVPFuncFlag() const { return funcFlag; }
    int getSVPFuncFlag0() const { return funcFlag0; }
    int getInitID() const { return initiatorId; }
    int getLUN() const { return lun; }
    void setLUN(int n) { lun = n; }

    // A fault of the dialogue that the operation itself found (a peer size out of
    // bounds, a request it cannot answer): the connection ends the dialogue with
    // this code when the operation returns no answer. 0 when none.
    int getProtocolError() const { return protocolError; }
    void setProtocolError(int code) { protocolError = code; }
    // The data of this command carries secrets (user IDs, passwords): traces show
    // its data messages masked.
    bool isSecretData() const { return secretData; }
    void setSecretData(bool secret) { secretData = secret; }

  protected:
    // The CDB message for a 0x13 (long, padded and with session as the flags say).
    SVPProtocol *receivedCDBSendReq();
    // Data of a controller 0x29: from frame byte 6 with function flag 0x0002,
    // else from byte 4, to the end of the frame (a view the caller deletes).
    Bytes *dataOf(SVPProtocol *reply) const;

    int initiatorId;
    int qvType;
    SVPProtocol *cdb;
    SVPProtocol *cdb0;
    int lun;
    int interfaceError;
    int ssbReport;
    ParamReqSense *reqSense;
    int funcFlag;
    int batchTrans;
    int batchTransResult;
    int funcFlag0;
    const QVSessionInfo *sendSession;
    unsigned char recvSession[kSessionSize];
    int skipAccountAuth;
    int sessionReceived;
    int commandStatus;
    int status;
    int protocolError;
    bool secretData;
};

#endif
