// Feature revision gates over one table: per feature, the QV700 bitmap byte and bit
// and the minimum revisions of RE500 and QV600 (null: the model lacks the feature).
#include "core/unit/RevisionGates.h"

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/unit/Unit.h"

namespace {

// One feature's test per model: runGate uses byte and bit on QV700 and the revision text on QV600
// or RE500.
struct Gate {
    int byte;           // QV700 bitmap byte; -1: not offered on QV700
    unsigned char bit;  // QV700 bitmap bit(s)
    const char *re500;  // minimum RE500 revision; null: not offered
    const char *qv600;  // minimum QV600 revision; null: not offered
};

// Gates with both texts null test only the QV700 bitmap; on QV600 and RE500 they give 279 through
// checkFuncRevision_Default.
constexpr Gate kNasParts = {0, 0x10, nullptr, nullptr};
constexpr Gate kTimeZone = {0, 0x20, nullptr, nullptr};
constexpr Gate kMainteLAN = {0, 0x40, nullptr, nullptr};
constexpr Gate kNNCManageLAN = {0, 0x80, nullptr, nullptr};
constexpr Gate kNASLANInfo = {1, 0x01, nullptr, nullptr};
constexpr Gate kNNCBiosUpdate = {1, 0x02, nullptr, nullptr};
constexpr Gate kDriveDetach = {1, 0x08, nullptr, nullptr};
constexpr Gate kCacheTrace = {1, 0x40, nullptr, nullptr};
constexpr Gate kMultiStream_lu = {1, 0x80, nullptr, nullptr};
constexpr Gate kChangePlacePartition = {2, 0x01, nullptr, nullptr};
constexpr Gate kiSCSI = {2, 0x02, nullptr, nullptr};
constexpr Gate kOnlineIPChange = {2, 0x04, nullptr, nullptr};
// Same byte and bit as kOnlineIPChange, so on QV700 both gates give the same result.
constexpr Gate kMainteLAN_plus = {2, 0x04, nullptr, nullptr};
constexpr Gate kSystemUpgrade = {2, 0x08, nullptr, nullptr};
constexpr Gate kKRS = {2, 0x10, nullptr, nullptr};
constexpr Gate kOnlineSNMPSet = {2, 0x20, nullptr, nullptr};
// On QV600 this gate needs a revision at or above "x65B/H"; on RE500 it gives 279.
constexpr Gate kLANPortNumberChange = {2, 0x80, nullptr, "x65B/H"};
// On QV700 this is the online IP change gate itself.
constexpr Gate kQVUserLANChange = {kOnlineIPChange.byte, kOnlineIPChange.bit, nullptr, "x65B/C"};
constexpr Gate kCachePartitionCTLChange = {3, 0x01, nullptr, nullptr};
constexpr Gate kNASSystemLUMapping = {3, 0x02, nullptr, nullptr};
constexpr Gate kMaintePortIPAutoChange = {3, 0x08, nullptr, nullptr};
constexpr Gate kCachePartitionSeg = {3, 0x10, nullptr, nullptr};
constexpr Gate kStripeSize = {3, 0x20, nullptr, nullptr};
constexpr Gate kiSCSILoginExpand = {3, 0x40, nullptr, nullptr};
constexpr Gate kMaintePortIPAutoChange_Mode = {4, 0x02, nullptr, nullptr};
constexpr Gate kDisableCopyBackRestriction = {4, 0x04, nullptr, nullptr};
constexpr Gate kVNpairExpand = {4, 0x08, nullptr, nullptr};
constexpr Gate kSSpairExpand = {4, 0x10, nullptr, nullptr};
constexpr Gate kOnlineIPChange_trans = {4, 0x20, nullptr, nullptr};
constexpr Gate kTCPPortInfo = {4, 0x80, nullptr, nullptr};
// The only gate with an RE500 revision, so the only one that can pass on all three models.
constexpr Gate kBackendAutodiagThreshold = {5, 0x01, "x5xM", "x65C"};
constexpr Gate kLastLANSetMode = {5, 0x02, nullptr, nullptr};
constexpr Gate kAuditLog = {5, 0x08, nullptr, nullptr};
constexpr Gate kAccountManagement = {5, 0x10, nullptr, nullptr};
constexpr Gate kLUMigration = {5, 0x20, nullptr, nullptr};
constexpr Gate kZ2IDE = {5, 0x40, nullptr, nullptr};
constexpr Gate kSpinDownUp = {5, 0x80, nullptr, nullptr};
// byte -1 makes QV700 fall through to the default, so these two gates can pass only on QV600.
constexpr Gate kQV600_ZEPTSupportPhase1 = {-1, 0, nullptr, "x65B/F"};
constexpr Gate kQV600_ZEPTSupportPhase2 = {-1, 0, nullptr, "x65B/M"};

// Minimum-revision test on the current controller's revision.
int checkMinimumRevision(Unit *unit, const char *pattern, bool report) {
    // Unit::versionCompare compares only certain characters of the current controller's revision
    // with the pattern; 0 or above means at or past the minimum.
    if (unit->versionCompare(pattern) >= 0)
        return 0;
    if (report) {
        // getMicro(-1) puts the current controller's revision in the log line.
        apiErrorPut(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Version = %s",
                    unit->getMicro(-1));
    }
    return QV_ERR_UNSUPPORTED_MICRO;
}

// Example: a QV600 unit with kLANPortNumberChange goes to checkMinimumRevision with "x65B/H". A
// QV700 unit with kQV600_ZEPTSupportPhase1 breaks out and gets 279. Models other than the three
// always get 279.
int runGate(Unit *unit, const Gate &gate, bool report) {
    // A null unit gives QV_ERR_INVALID_PARAMETER with no log line, whatever report says.
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    switch (unit->getQVType()) {
        case QV_TYPE_QV700:
            if (gate.byte >= 0)
                return checkFuncRevision(unit, gate.byte, gate.bit, report);
            break;
        case QV_TYPE_QV600:
            if (gate.qv600 != nullptr)
                return checkMinimumRevision(unit, gate.qv600, report);
            break;
        case QV_TYPE_RE500:
            if (gate.re500 != nullptr)
                return checkMinimumRevision(unit, gate.re500, report);
            break;
        default:
            break;
    }
    return checkFuncRevision_Default(unit, report);
}

}  // namespace

int checkFuncRevision(Unit *unit, unsigned int byte, unsigned int bit, bool report) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The bitmap test itself: a byte outside the bitmap offers nothing.
    if (byte < static_cast<unsigned int>(Unit::kFuncRevisionLen) &&
        (unit->getFunctionRevision()[byte] & bit) != 0) {
        return 0;
    }
    // report only controls the log line; the result is 257 either way.
    if (report) {
        apiErrorPut(QV_ERR_UNSUPPORTED_MICRO, "Unsupported Version : Byte=%d,Bit=0x%02X OFF",
                    static_cast<int>(byte), bit);
    }
    return QV_ERR_UNSUPPORTED_MICRO;
}

int checkFuncRevision_Default(Unit *unit, bool report) {
    if (report) {
        // The unit may be null here; the log line then shows device -1.
        apiErrorPut(QV_ERR_UNSUPPORTED_DEVICE, "Unsupported Device : device = %d",
                    unit != nullptr ? unit->getQVType() : -1);
    }
    return QV_ERR_UNSUPPORTED_DEVICE;
}

// Each revCheck_Name passes the constant kName to runGate, so every name listed needs a Gate
// constant of that spelling.
#define DEFINE_GATE(Name)                          \
    int revCheck_##Name(Unit *unit, bool report) { \
        return runGate(unit, k##Name, report);     \
    }

DEFINE_GATE(NasParts)
DEFINE_GATE(TimeZone)
DEFINE_GATE(MainteLAN)
DEFINE_GATE(NNCManageLAN)
DEFINE_GATE(NASLANInfo)
DEFINE_GATE(NNCBiosUpdate)
DEFINE_GATE(DriveDetach)
DEFINE_GATE(CacheTrace)
DEFINE_GATE(MultiStream_lu)
DEFINE_GATE(ChangePlacePartition)
DEFINE_GATE(iSCSI)
DEFINE_GATE(OnlineIPChange)
DEFINE_GATE(MainteLAN_plus)
DEFINE_GATE(SystemUpgrade)
DEFINE_GATE(KRS)
DEFINE_GATE(OnlineSNMPSet)
DEFINE_GATE(LANPortNumberChange)
DEFINE_GATE(QVUserLANChange)
DEFINE_GATE(CachePartitionCTLChange)
DEFINE_GATE(NASSystemLUMapping)
DEFINE_GATE(MaintePortIPAutoChange)
DEFINE_GATE(CachePartitionSeg)
DEFINE_GATE(StripeSize)
DEFINE_GATE(iSCSILoginExpand)
DEFINE_GATE(MaintePortIPAutoChange_Mode)
DEFINE_GATE(DisableCopyBackRestriction)
DEFINE_GATE(VNpairExpand)
DEFINE_GATE(SSpairExpand)
DEFINE_GATE(OnlineIPChange_trans)
DEFINE_GATE(TCPPortInfo)
DEFINE_GATE(BackendAutodiagThreshold)
DEFINE_GATE(LastLANSetMode)
DEFINE_GATE(AuditLog)
DEFINE_GATE(AccountManagement)
DEFINE_GATE(LUMigration)
DEFINE_GATE(Z2IDE)
DEFINE_GATE(SpinDownUp)
DEFINE_GATE(QV600_ZEPTSupportPhase1)
DEFINE_GATE(QV600_ZEPTSupportPhase2)

#undef DEFINE_GATE
