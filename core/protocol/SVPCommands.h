// The small SCSI commands: FORMAT UNIT, VERIFY(10), REQUEST SENSE,
// SYNCHRONIZE CACHE, TEST UNIT READY and the vendor target-status exchange.
// Each fills its CDB and, where its data phase differs from the base, says
// which controller message it expects next and whether it waits with a limit.
#ifndef BRELMOX_CORE_PROTOCOL_SVPCOMMANDS_H
#define BRELMOX_CORE_PROTOCOL_SVPCOMMANDS_H

#include "core/protocol/SVPOperation.h"

class Bytes;

// FORMAT UNIT: 04 vv 00 00 00 00. With value 0 the controller answers the CDB
// with 0x35 when the format is done, so that wait has no limit; otherwise it
// asks for the 4-byte parameter list header 00 02 00 00 (immediate).
class SVPFormatUnit : public SVPOperation {
  public:
    static SVPFormatUnit *createSVPFormatUnit(int initiator, int lun, int value);
    ~SVPFormatUnit() override;

    void nextStatus(SVPProtocol *reply) override;
    SVPProtocol *startReq() override;
    SVPProtocol *received(SVPProtocol *reply) override;
    bool needTimeOut() override { return waitLimit != 0; }
    int getValue() const { return value; }

  private:
    SVPFormatUnit(int initiator, int lun, int value);

    int value;
    int waitLimit;
};

// VERIFY(10): 2F 00 A A A A 00 L L cc (32-bit LBA, 16-bit length, cc = bits
// 7-6 of control). The controller answers the CDB with 0x35.
class SVPVerify : public SVPOperation {
  public:
    static SVPVerify *createSVPVerify(int initiator, int lun, unsigned long lba,
                                      unsigned long length, int control);
    ~SVPVerify() override;

  private:
    SVPVerify(int initiator, int lun);
};

// REQUEST SENSE: 03 00 00 00 40 00 (64 bytes). Each 0x29 replaces the kept
// sense data.
class SVPReqSense : public SVPOperation {
  public:
    static constexpr int kAllocation = 64;

    static SVPReqSense *createSVPReqSense(int initiator, int lun);
    ~SVPReqSense() override;

    SVPProtocol *receivedSendPara(SVPProtocol *reply) override;
    void nextStatus(SVPProtocol *reply) override;
    SVPProtocol *startReq() override;
    // The sense data (kept by the operation), or null when none came.
    Bytes *getParam() const { return sense; }

  private:
    SVPReqSense(int initiator, int lun);

    Bytes *sense;
};

// SYNCHRONIZE CACHE(10): 35 00 00 00 00 00 00 00 00 40 for the unit (LUN 0) or
// 35 00 ... 00 for one LU. The wait for the controller's 0x35 has no limit.
class SVPSyncCache : public SVPOperation {
  public:
    static SVPSyncCache *createSVPSyncCache(int initiator);
    static SVPSyncCache *createSVPSyncCache2(int initiator, int lun);
    ~SVPSyncCache() override;

    void nextStatus(SVPProtocol *reply) override;
    SVPProtocol *startReq() override;
    bool needTimeOut() override { return waitLimit != 0; }

  private:
    SVPSyncCache(int initiator, int lun);

    int waitLimit;
};

// TEST UNIT READY: 00 00 00 00 00 00.
class SVPTestUnitReady : public SVPOperation {
  public:
    static SVPTestUnitReady *createSVPTestUnitReady(int initiator, int lun);
    ~SVPTestUnitReady() override;

    void nextStatus(SVPProtocol *reply) override;

  private:
    SVPTestUnitReady(int initiator, int lun);
};

// Target status: no start request and no CDB; the host sends 41 00 00 04 00 00
// 00 00 and keeps the controller's whole 0x42 frame.
class SVPTargetStatus : public SVPOperation {
  public:
    static SVPTargetStatus *createSVPTargetStatus(int initiator);
    ~SVPTargetStatus() override;

    void nextStatus(SVPProtocol *reply) override;
    SVPProtocol *startReq() override;
    SVPProtocol *received(SVPProtocol *reply) override;
    // Hands the kept 0x42 frame over (null when none came).
    Bytes *getParam();

  private:
    explicit SVPTargetStatus(int initiator);

    Bytes *frame;
};

#endif
