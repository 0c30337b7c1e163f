// Page 3E subpage 61, the maintenance statistics of a QV700 controller, one
// category per read. The reader names the category (and the controller) in
// the qualifier bytes of the vendor read command; the page does not say
// which category it holds, and its layout from body offset 32 on depends on
// it. So the page has the accessors of every category, and a reader calls
// only those of the category it asked for: any other reads whatever bytes
// lie at its offsets.
//
// Every class accepts a reply of 32 body bytes (getSize); a field beyond the
// received body reads -1. The three classes differ only in the positions
// that depend on how many drive units fit a row (7 on QV700S, 15 on QV700,
// 30 on QV700H): the drive rows of categories 06 and 40, the write-after
// rows and gather entries of category 03, the cache arrays of category 02
// and the threshold byte of category 05 (see the table in the source).
// 16-bit fields read 0 to 65,535, 32-bit fields their word as an int. No
// accessor checks its indexes.
#ifndef BRELMOX_PAGES_MODEPARAM3E61_H
#define BRELMOX_PAGES_MODEPARAM3E61_H

#include "core/param/LayoutPage.h"

class Unit;

// Field names by category, in the order of their offsets.
#define MODEPARAM3E61_FIELDS(X)                                                                \
    X(powerOn) X(totalTime) X(onTime) X(totalTimeRapCnt) X(onTimeRapCnt) X(luChange)           \
    X(procntTime) X(readCount) X(writeCount) X(readCache) X(writeCache) X(seqRead)             \
    X(seqWrite) X(preExec) X(writeThrough) X(rdMissSpl) X(wrSpl) X(wrtInhcnt) X(cowInhcnt)     \
    X(seqwrbuf) X(lockcnt) X(raid0StripeCnt) X(raid0StripeJob) X(raid5StripeCnt)               \
    X(raid5StripeJob) X(stripeJobRmw) X(stripeJobPartial) X(gatherPrcCnt) X(gatherMax)         \
    X(gatherMin) X(gatherCnt) X(interCnt) X(backCnt) X(systemCnt) X(correctErr) X(segment)     \
    X(threshold) X(dHadRec) X(dHadUrec) X(dMedRec) X(dMedUrec) X(dRwRec) X(dRwUrec)            \
    X(dDriveRec) X(dDriveUrec) X(dCrhdRec) X(dCrhdUrec) X(dScsiRec) X(dScsiUrec)               \
    X(ovCorrectErr) X(ovUncorrectErr) X(ovRestorCnt) X(drvPortErr) X(linkFailure)              \
    X(normalErr) X(alternateErr) X(normalLinkErr) X(alternateLinkErr) X(normalLinkFailure)     \
    X(alternateLinkFailure) X(dDMAError) X(dDRRError) X(dBusError) X(dLAError) X(hDMAError)    \
    X(hBusError) X(hLAError) X(pciError) X(mpuError) X(dctlError) X(bridgeError)               \
    X(autoReset) X(autoReboot) X(ectlError) X(otherCorrect) X(otherDual) X(selfDual)           \
    X(fcTableID) X(fcUBE) X(fcDER) X(fcPER) X(fcDPE) X(fcSEE) X(fcRMA) X(fcRTA) X(fcSTA)       \
    X(fcMDPE) X(fcOPE) X(fcIPE) X(fcFLT) X(fcOS) X(fcLS) X(fcDRS) X(fcLPE) X(fcLPB) X(fcOLS)   \
    X(fcSLT) X(fcLPF) X(fcBA) X(fcLF) X(fcCE) X(fcEW) X(fcLUP) X(fcLDN) X(fcLossOfSig)         \
    X(fcBadRxChar) X(fcLossOfSync) X(fcLinkFail) X(fcRxEOFa) X(fcDisFrm) X(fcBadCRC)           \
    X(fcProtoErr) X(fcSESTLRU) X(fcDisFrmCnt) X(fcPES) X(fcRFPE) X(fcWFPE) X(fcPESC)           \
    X(fcPEID) X(fcPEOD) X(fcAPE) X(fcSBCE) X(fcRBCE) X(fcDTE) X(fcMIE) X(fcSSDR) X(fcRSCE)     \
    X(fcUSC) X(fcSCD) X(fcSoftRst) X(fcIllFrame) X(fcRSTP) X(fcLogo) X(fcImpLog) X(fcTPRLo)    \
    X(fcABTS) X(fcTRS) X(fcCTS) X(fcATS) X(fcFRSV) X(fcTRSSpread) X(fcLIPSpread) X(fcLUR)      \
    X(fcLURSpread) X(fcTPRLoSpread) X(fcClearAca) X(battery) X(ps) X(fan) X(ups)               \
    X(backupPower) X(limitHadRec) X(limitHadUrec) X(limitMedRec) X(limitMedUrec)               \
    X(limitRWRec) X(limitRWUrec) X(limitDriveRec) X(limitDriveUrec) X(limitCrhdRec)            \
    X(limitCrhdUrec) X(limitSCSIRec) X(limitSCSIUrec) X(limitOvCorErr) X(limitOvUcorErr)       \
    X(limitDrivePort) X(drvOnTime) X(hadRecLimit) X(hadUrecLimit) X(medRecLimit)               \
    X(medUrecLimit) X(rwRecLimit) X(rwUrecLimit) X(driveRecLimit) X(driveUrecLimit)            \
    X(crhdRecLimit) X(crhdUrecLimit) X(scsiRecLimit) X(scsiUrecLimit) X(ovCorErrLimit)         \
    X(ovUcorErrLimit) X(drivePortLimit1) X(drivePortLimit2) X(drivePortLimit3)
BRELMOX_PAGE_FIELDS(ModeParam3E61Field, MODEPARAM3E61_FIELDS);
using ModeParam3E61Layout = PageLayout<ModeParam3E61Field>;

class ModeParam3E61 : public LayoutPage<ModeParam2, ModeParam3E61Layout> {
  public:
    // By the unit's device type alone: 0 ModeParam3E61QV700, 1
    // ModeParam3E61QV700H, 2 or 4 ModeParam3E61QV700S. Any other device type,
    // no unit or no memory: MemoryAllocationError (the data stays with the
    // caller).
    static ModeParam3E61 *createModeParam3E61(Bytes *data, const char *revision, Unit *unit);

    // ---- Category 00: controller ----
    int getPowerOn() const { return num(F::powerOn); }
    int getTotalTime() const { return num(F::totalTime); }
    int getOnTime() const { return num(F::onTime); }
    int getTotalTimeRapCnt() const { return num(F::totalTimeRapCnt); }
    int getOnTimeRapCnt() const { return num(F::onTimeRapCnt); }
    int getLuChange() const { return num(F::luChange); }
    int getProcntTime(int i) const { return num(F::procntTime, i); }

    // ---- Category 01: host commands of LU n ----
    int getReadCount(int n) const { return num(F::readCount, n); }
    int getWriteCount(int n) const { return num(F::writeCount, n); }
    int getReadCache(int n) const { return num(F::readCache, n); }
    int getWriteCache(int n) const { return num(F::writeCache, n); }
    int getSeqRead(int n) const { return num(F::seqRead, n); }
    int getSeqWrite(int n) const { return num(F::seqWrite, n); }
    int getPreExec(int n) const { return num(F::preExec, n); }
    int getWriteThrough(int n) const { return num(F::writeThrough, n); }
    int getRdMissSpl(int n) const { return num(F::rdMissSpl, n); }
    int getWrSpl(int n) const { return num(F::wrSpl, n); }
    // Offset of LU n's block from body offset 32 (96n).
    int getCommandIndex(int n) const;

    // ---- Category 02: cache per partition p ----
    int getWrtInhcnt(int p) const { return num(F::wrtInhcnt, p); }
    int getCowInhcnt(int p) const { return num(F::cowInhcnt, p); }
    int getSeqwrbuf(int p) const { return num(F::seqwrbuf, p); }
    int getLockcnt(int p) const { return num(F::lockcnt, p); }

    // ---- Category 03: write-after, by drive unit u and drive h ----
    int getRaid0StripeCnt() const { return num(F::raid0StripeCnt); }
    int getRaid0StripeJob(int u, int h) const { return num(F::raid0StripeJob, u, h); }
    int getRaid5StripeCnt() const { return num(F::raid5StripeCnt); }
    int getRaid5StripeJob(int u, int h) const { return num(F::raid5StripeJob, u, h); }
    int getStripeJobRmw(int u, int h) const { return num(F::stripeJobRmw, u, h); }
    int getStripeJobPartial(int u, int h) const { return num(F::stripeJobPartial, u, h); }
    // G: the gather entries lie at G + 32 + 32u + (gather row) h.
    int getGatherIndex() const;
    int getGatherPrcCnt(int u, int h) const { return num(F::gatherPrcCnt, u, h); }
    int getGatherMax(int u, int h) const { return num(F::gatherMax, u, h); }
    int getGatherMin(int u, int h) const { return num(F::gatherMin, u, h); }
    int getGatherCnt(int u, int h) const { return num(F::gatherCnt, u, h); }

    // ---- Category 04: drive restoration ----
    int getInterCnt() const { return num(F::interCnt); }
    int getBackCnt() const { return num(F::backCnt); }
    int getSystemCnt() const { return num(F::systemCnt); }

    // ---- Category 05: cache memory slot s ----
    int getCorrectErr(int s) const { return num(F::correctErr, s); }
    int getSegment(int s, int g) const { return num(F::segment, s, g); }
    // The byte after the last slot block the variant's page holds.
    int getThreshold() const { return num(F::threshold); }
    // Offset of slot s's block from body offset 32 (64s).
    int getCacheMemoryIndex(int s) const;

    // ---- Category 06: drive (u, h); k is the port (0 or 1) ----
    int getDHadRec(int u, int h) const { return num(F::dHadRec, u, h); }
    int getDHadUrec(int u, int h) const { return num(F::dHadUrec, u, h); }
    int getDMedRec(int u, int h) const { return num(F::dMedRec, u, h); }
    int getDMedUrec(int u, int h) const { return num(F::dMedUrec, u, h); }
    int getDRwRec(int u, int h) const { return num(F::dRwRec, u, h); }
    int getDRwUrec(int u, int h) const { return num(F::dRwUrec, u, h); }
    int getDDriveRec(int u, int h) const { return num(F::dDriveRec, u, h); }
    int getDDriveUrec(int u, int h) const { return num(F::dDriveUrec, u, h); }
    int getDCrhdRec(int u, int h) const { return num(F::dCrhdRec, u, h); }
    int getDCrhdUrec(int u, int h) const { return num(F::dCrhdUrec, u, h); }
    int getDScsiRec(int u, int h) const { return num(F::dScsiRec, u, h); }
    int getDScsiUrec(int u, int h) const { return num(F::dScsiUrec, u, h); }
    int getOvCorrectErr(int u, int h) const { return num(F::ovCorrectErr, u, h); }
    int getOvUncorrectErr(int u, int h) const { return num(F::ovUncorrectErr, u, h); }
    int getOvRestorCnt(int u, int h) const { return num(F::ovRestorCnt, u, h); }
    int getDrvPortErr(int u, int h, int k) const;
    int getLinkFailure(int u, int h, int k) const;
    // Offset of drive (u, h)'s entry from body offset 32 (category 06) or 64
    // (category 40): 48u + (drive row) h.
    int getDriveIndex(int u, int h) const;
    int getDriveErrorIndex(int u, int h) const;

    // ---- Category 08: drive FPC per path a ----
    int getNormalErr(int a) const { return num(F::normalErr, a); }
    int getAlternateErr(int a) const { return num(F::alternateErr, a); }
    int getNormalLinkErr(int a) const { return num(F::normalLinkErr, a); }
    int getAlternateLinkErr(int a) const { return num(F::alternateLinkErr, a); }
    int getNormalLinkFailure(int a) const { return num(F::normalLinkFailure, a); }
    int getAlternateLinkFailure(int a) const { return num(F::alternateLinkFailure, a); }

    // ---- Category 09: drive-side DMA a ----
    int getDDMAError(int a) const { return num(F::dDMAError, a); }
    int getDDRRError(int a) const { return num(F::dDRRError, a); }
    int getDBusError(int a) const { return num(F::dBusError, a); }
    int getDLAError(int a) const { return num(F::dLAError, a); }
    // Offset of entry a from body offset 48 (16a).
    int getDDMAIndex(int a) const;

    // ---- Category 0A: host-side DMA ----
    int getHDMAError() const { return num(F::hDMAError); }
    int getHBusError() const { return num(F::hBusError); }
    int getHLAError() const { return num(F::hLAError); }

    // ---- Category 0B: controller body ----
    int getPCIError() const { return num(F::pciError); }
    int getMPUError() const { return num(F::mpuError); }
    int getDCTLError() const { return num(F::dctlError); }
    int getBridgeError() const { return num(F::bridgeError); }
    int getAutoReset() const { return num(F::autoReset); }
    int getAutoReboot() const { return num(F::autoReboot); }
    int getECTLError() const { return num(F::ectlError); }

    // ---- Category 0D: dual controller ----
    int getOtherCorrect() const { return num(F::otherCorrect); }
    int getOtherDual() const { return num(F::otherDual); }
    int getSelfDual() const { return num(F::selfDual); }

    // ---- Category 0E: fibre channel, port a, table b (0 or 1) ----
    int getTableID(int a, int b) const { return num(F::fcTableID, a, b); }
    int getUBE(int a, int b) const { return num(F::fcUBE, a, b); }
    int getDER(int a, int b) const { return num(F::fcDER, a, b); }
    int getPER(int a, int b) const { return num(F::fcPER, a, b); }
    int getDPE(int a, int b) const { return num(F::fcDPE, a, b); }
    int getSEE(int a, int b) const { return num(F::fcSEE, a, b); }
    int getRMA(int a, int b) const { return num(F::fcRMA, a, b); }
    int getRTA(int a, int b) const { return num(F::fcRTA, a, b); }
    int getSTA(int a, int b) const { return num(F::fcSTA, a, b); }
    int getMDPE(int a, int b) const { return num(F::fcMDPE, a, b); }
    int getOPE(int a, int b) const { return num(F::fcOPE, a, b); }
    int getIPE(int a, int b) const { return num(F::fcIPE, a, b); }
    int getFLT(int a, int b) const { return num(F::fcFLT, a, b); }
    int getOS(int a, int b) const { return num(F::fcOS, a, b); }
    int getLS(int a, int b) const { return num(F::fcLS, a, b); }
    int getDRS(int a, int b) const { return num(F::fcDRS, a, b); }
    int getLPE(int a, int b) const { return num(F::fcLPE, a, b); }
    int getLPB(int a, int b) const { return num(F::fcLPB, a, b); }
    int getOLS(int a, int b) const { return num(F::fcOLS, a, b); }
    int getSLT(int a, int b) const { return num(F::fcSLT, a, b); }
    int getLPF(int a, int b) const { return num(F::fcLPF, a, b); }
    int getBA(int a, int b) const { return num(F::fcBA, a, b); }
    int getLF(int a, int b) const { return num(F::fcLF, a, b); }
    int getCE(int a, int b) const { return num(F::fcCE, a, b); }
    int getEW(int a, int b) const { return num(F::fcEW, a, b); }
    int getLUP(int a, int b) const { return num(F::fcLUP, a, b); }
    int getLDN(int a, int b) const { return num(F::fcLDN, a, b); }
    int getLossOfSig(int a, int b) const { return num(F::fcLossOfSig, a, b); }
    int getBadRxChar(int a, int b) const { return num(F::fcBadRxChar, a, b); }
    int getLossOfSync(int a, int b) const { return num(F::fcLossOfSync, a, b); }
    int getLinkFail(int a, int b) const { return num(F::fcLinkFail, a, b); }
    int getRxEOFa(int a, int b) const { return num(F::fcRxEOFa, a, b); }
    int getDisFrm(int a, int b) const { return num(F::fcDisFrm, a, b); }
    int getBadCRC(int a, int b) const { return num(F::fcBadCRC, a, b); }
    int getProtoErr(int a, int b) const { return num(F::fcProtoErr, a, b); }
    int getSESTLRU(int a, int b) const { return num(F::fcSESTLRU, a, b); }
    int getDisFrmCnt(int a, int b) const { return num(F::fcDisFrmCnt, a, b); }
    int getPES(int a, int b) const { return num(F::fcPES, a, b); }
    int getRFPE(int a, int b) const { return num(F::fcRFPE, a, b); }
    int getWFPE(int a, int b) const { return num(F::fcWFPE, a, b); }
    int getPESC(int a, int b) const { return num(F::fcPESC, a, b); }
    int getPEID(int a, int b) const { return num(F::fcPEID, a, b); }
    int getPEOD(int a, int b) const { return num(F::fcPEOD, a, b); }
    int getAPE(int a, int b) const { return num(F::fcAPE, a, b); }
    int getSBCE(int a, int b) const { return num(F::fcSBCE, a, b); }
    int getRBCE(int a, int b) const { return num(F::fcRBCE, a, b); }
    int getDTE(int a, int b) const { return num(F::fcDTE, a, b); }
    int getMIE(int a, int b) const { return num(F::fcMIE, a, b); }
    int getSSDR(int a, int b) const { return num(F::fcSSDR, a, b); }
    int getRSCE(int a, int b) const { return num(F::fcRSCE, a, b); }
    int getUSC(int a, int b) const { return num(F::fcUSC, a, b); }
    int getSCD(int a, int b) const { return num(F::fcSCD, a, b); }
    int getSoftRst(int a, int b) const { return num(F::fcSoftRst, a, b); }
    int getIllFrame(int a, int b) const { return num(F::fcIllFrame, a, b); }
    int getRSTP(int a, int b) const { return num(F::fcRSTP, a, b); }
    int getLogo(int a, int b) const { return num(F::fcLogo, a, b); }
    int getImpLog(int a, int b) const { return num(F::fcImpLog, a, b); }
    int getTPRLo(int a, int b) const { return num(F::fcTPRLo, a, b); }
    int getABTS(int a, int b) const { return num(F::fcABTS, a, b); }
    int getTRS(int a, int b) const { return num(F::fcTRS, a, b); }
    int getCTS(int a, int b) const { return num(F::fcCTS, a, b); }
    int getATS(int a, int b) const { return num(F::fcATS, a, b); }
    int getFRSV(int a, int b) const { return num(F::fcFRSV, a, b); }
    int getTRSSpread(int a, int b) const { return num(F::fcTRSSpread, a, b); }
    int getLIPSpread(int a, int b) const { return num(F::fcLIPSpread, a, b); }
    int getLUR(int a, int b) const { return num(F::fcLUR, a, b); }
    int getLURSpread(int a, int b) const { return num(F::fcLURSpread, a, b); }
    int getTPRLoSpread(int a, int b) const { return num(F::fcTPRLoSpread, a, b); }
    int getClearAca(int a, int b) const { return num(F::fcClearAca, a, b); }
    // Offsets of port a's tables (608a) and of table b within them (304b).
    int getFibreChannelIndex(int a) const;
    int getFibreChannelTableIndex(int b) const;

    // ---- Category 0F: unit ----
    int getBattery() const { return num(F::battery); }
    int getPS() const { return num(F::ps); }
    int getFAN() const { return num(F::fan); }
    int getUPS() const { return num(F::ups); }
    int getBackupPower() const { return num(F::backupPower); }

    // ---- Category 40: drive error limits, then drive (u, h) ----
    int getLimitHadRec() const { return num(F::limitHadRec); }
    int getLimitHadUrec() const { return num(F::limitHadUrec); }
    int getLimitMedRec() const { return num(F::limitMedRec); }
    int getLimitMedUrec() const { return num(F::limitMedUrec); }
    int getLimitRWRec() const { return num(F::limitRWRec); }
    int getLimitRWUrec() const { return num(F::limitRWUrec); }
    int getLimitDriveRec() const { return num(F::limitDriveRec); }
    int getLimitDriveUrec() const { return num(F::limitDriveUrec); }
    int getLimitCrhdRec() const { return num(F::limitCrhdRec); }
    int getLimitCrhdUrec() const { return num(F::limitCrhdUrec); }
    int getLimitSCSIRec() const { return num(F::limitSCSIRec); }
    int getLimitSCSIUrec() const { return num(F::limitSCSIUrec); }
    int getLimitOvCorErr() const { return num(F::limitOvCorErr); }
    int getLimitOvUcorErr() const { return num(F::limitOvUcorErr); }
    int getLimitDrivePort() const { return num(F::limitDrivePort); }
    int getDrvOnTime(int u, int h) const { return num(F::drvOnTime, u, h); }
    int getHadRecLimit(int u, int h) const { return num(F::hadRecLimit, u, h); }
    int getHadUrecLimit(int u, int h) const { return num(F::hadUrecLimit, u, h); }
    int getMedRecLimit(int u, int h) const { return num(F::medRecLimit, u, h); }
    int getMedUrecLimit(int u, int h) const { return num(F::medUrecLimit, u, h); }
    int getRWRecLimit(int u, int h) const { return num(F::rwRecLimit, u, h); }
    int getRWUrecLimit(int u, int h) const { return num(F::rwUrecLimit, u, h); }
    int getDriveRecLimit(int u, int h) const { return num(F::driveRecLimit, u, h); }
    int getDriveUrecLimit(int u, int h) const { return num(F::driveUrecLimit, u, h); }
    int getCrhdRecLimit(int u, int h) const { return num(F::crhdRecLimit, u, h); }
    int getCrhdUrecLimit(int u, int h) const { return num(F::crhdUrecLimit, u, h); }
    int getSCSIRecLimit(int u, int h) const { return num(F::scsiRecLimit, u, h); }
    int getSCSIUrecLimit(int u, int h) const { return num(F::scsiUrecLimit, u, h); }
    int getOvCorErrLimit(int u, int h) const { return num(F::ovCorErrLimit, u, h); }
    int getOvUcorErrLimit(int u, int h) const { return num(F::ovUcorErrLimit, u, h); }
    int getDrivePortLimit1(int u, int h, int k) const;
    int getDrivePortLimit2(int u, int h, int k) const;
    int getDrivePortLimit3(int u, int h, int k) const;

  protected:
    ModeParam3E61(Bytes *data, const char *revision, const ModeParam3E61Layout &l)
        : LayoutPage(data, revision, l) {}
};

class ModeParam3E61QV700 : public ModeParam3E61 {
  public:
    ModeParam3E61QV700(Bytes *data, const char *revision);
    // Bare creators: allocate and construct (null on allocation failure); the
    // unit is not used.
    static ModeParam3E61QV700 *createModeParam3E61QV700(Bytes *data, const char *revision,
                                                        Unit *unit);

  protected:
    ModeParam3E61QV700(Bytes *data, const char *revision, const ModeParam3E61Layout &l)
        : ModeParam3E61(data, revision, l) {}
};

class ModeParam3E61QV700H : public ModeParam3E61QV700 {
  public:
    ModeParam3E61QV700H(Bytes *data, const char *revision);
    static ModeParam3E61QV700H *createModeParam3E61QV700H(Bytes *data, const char *revision,
                                                          Unit *unit);
};

class ModeParam3E61QV700S : public ModeParam3E61QV700 {
  public:
    ModeParam3E61QV700S(Bytes *data, const char *revision);
    static ModeParam3E61QV700S *createModeParam3E61QV700S(Bytes *data, const char *revision,
                                                          Unit *unit);
};

#endif
