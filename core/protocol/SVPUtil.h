// The unit's transfer driver: it owns the controller pair and turns the reading
// of a page, the writing of a page and the running of a diagnostic page into
// SVP operations with the command form the page and the array model need. It
// retries as the communication tuning says, reads and writes large vendor
// pages of QV600 arrays in pieces, checks what comes back (page class, size,
// checksum) and writes one "svplog" line for each kind of unusable reply.
// Every operation runs on the unit's current controller and carries the
// unit's model type and session block; a returned session goes into the unit.
//
// Results: 0; a code of the controller pair (SVPConnection); 0xFFFE when a mode
// sense delivered no data; 0x40000 when the reply has no page class, is shorter
// than its page, fails its checksum, announces an impossible size, or a
// diagnostic reply cannot be made into a page.
#ifndef BRELMOX_CORE_PROTOCOL_SVPUTIL_H
#define BRELMOX_CORE_PROTOCOL_SVPUTIL_H

#include "core/param/ProperInfo.h"

class Bytes;
class DiagParam;
class LanConf;
class ModeParam;
class SVPConnection;
class SVPModeSense;
class SVPOperation;
class StructConverter;
class Unit;

class SVPUtil {
  public:
    // Results above this carry REQUEST SENSE data on their operation.
    static constexpr int kSenseResultFloor = 0xFFFFFF;
    // Largest page the transfer driver assembles from pieces.
    static constexpr long kMaxPageSize = 16L * 1024 * 1024;
    static constexpr int kVendorPage = 0x3E;
    static constexpr int kSplitSubpage = 0x80;  // QV600 subpages from here on move in pieces
    static constexpr int kShortReadSubpage = 0x42;
    // Page-3E subpage reply: the 32-bit page length at these bytes, plus the
    // bytes in front of and including the length field, is the whole block.
    static constexpr int kSplitLengthAt = 20;
    static constexpr int kSplitLengthBase = 24;

    // New object for the unit (borrowed), initialised; the caller deletes it.
    static SVPUtil *createSVPUtil(Unit *unit);
    ~SVPUtil();
    SVPUtil(const SVPUtil &) = delete;
    SVPUtil &operator=(const SVPUtil &) = delete;

    // (Re)creates the controller pair for the unit's current registration and
    // takes its initiator id. 0.
    int initialize();

    // Runs one operation on the unit's current controller: model type, session
    // and skip-authentication flag handed over; on success a fallback port is
    // recorded in the unit and a returned session copied into it.
    int startConnection(SVPOperation *op);

    // Page i of a converter (its page, LUN, extension bit, subpage and command
    // values), with the read retries; length non-zero asks page 3E/42 for its
    // short size. The page (caller owns it) or null; *rc the result.
    ModeParam *modeSense(StructConverter *conv, int i, int *rc, int length);
    // One page without a converter, with the read retries. info may be null.
    ModeParam *modeSense(int page, int lun, int extBit, int subpage, int *rc, ProperInfo *info);
    ModeParam *modeSense(int page, int lun, int *rc);

    // The write retry loop over modeSelect(conv, page, lun, info).
    int modeSelect_retry(StructConverter *conv, ModeParam *page, int lun, ProperInfo *info);
    // One write of the page (the caller's; it must outlive the call). conv and
    // info may be null.
    int modeSelect(StructConverter *conv, ModeParam *page, int lun, ProperInfo *info);
    int modeSelect(ModeParam *page, int lun);

    // Sends the diagnostic page (consumed: deleted here) and returns the result
    // page (caller owns it), or null: with *rc non-zero on failure, with *rc 0
    // when the controller returned no data.
    DiagParam *diagnostic(DiagParam *page, int lun, int *rc);

    // A REQUEST SENSE on its own. On success *senseKeySpecific is bytes 16-17 of
    // the sense data, else 0. 0x90000 when the command delivered no data.
    int reqSense(int lun, int *senseKeySpecific);

    // "LAN" or "RS232C" of the current connection, null without one.
    const char *getConnectString() const;

    // Pages 33, 38, 3A, 3D and 3E, and page 30 on QV700 and QV600H, are group 2
    // (MODE SENSE(10), 16-byte header); every other page is group 1.
    bool isGroup2(int page) const;

    Unit *getUnit() const { return unit; }
    SVPConnection *getConnection() const { return connection; }

  private:
    explicit SVPUtil(Unit *unit);

    ModeParam *modeSense_retry(StructConverter *conv, int page, int lun, int extBit, int subpage,
                               int *rc, int length, ProperInfo *info);
    ModeParam *modeSenseOnce(StructConverter *conv, int page, int lun, int extBit, int subpage,
                             int *rc, int length, ProperInfo *info);
    // Completes a QV600 split read: the pieces after the first reply. 0 or a code;
    // on 0 the operation holds the whole block.
    int modeSenseSplit(StructConverter *conv, SVPModeSense *op, int page, int lun, int extBit,
                       int subpage);
    int modeSelectSplit(StructConverter *conv, ModeParam *page, int lun);
    // Hands the sense data of a failed operation to the converter.
    static void passSense(StructConverter *conv, SVPOperation *op, int rc);
    // Puts the six values into CDB bytes 4-9.
    static void setProperInfo(SVPOperation *op, const ProperInfo *info);
    LanConf *tuning() const;
    int modelType() const;

    Unit *unit;
    int initiatorId;
    SVPConnection *connection;
};

#endif
