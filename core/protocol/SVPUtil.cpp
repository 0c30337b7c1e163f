// The transfer driver: running operations, the page read with its retries, the
// QV600 split read, and the checks of a received page.
#include "core/protocol/SVPUtil.h"

#include <cstring>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/ModeParam.h"
#include "core/param/ParamReqSense.h"
#include "core/param/StructConverter.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPConnection.h"
#include "core/protocol/SVPModeSense.h"
#include "core/protocol/SVPOperation.h"
#include "core/protocol/SvpLog.h"
#include "core/unit/Unit.h"

namespace {

// Values of the unit's getQVType that choose the command forms and the split read.
constexpr int kQV600 = 3;
constexpr int kQV700 = 4;
// Piece size used when the unit has no communication tuning.
constexpr unsigned long kDefaultSplit = 32768;

// Keeps the tuning in sense mode (the LAN receive wait of page reads) for the
// span of a read, also when the read ends in an exception.
class SenseModeScope {
  public:
    // A null tuning makes the scope do nothing.
    explicit SenseModeScope(LanConf *conf) : conf_(conf) {
        if (conf_ != nullptr) {
            conf_->set_SnsSelMode(1);
        }
    }
    ~SenseModeScope() {
        if (conf_ != nullptr) {
            conf_->set_SnsSelMode(0);
        }
    }
    SenseModeScope(const SenseModeScope &) = delete;
    SenseModeScope &operator=(const SenseModeScope &) = delete;

  private:
    LanConf *conf_;
};

// The four page-read lines of "svplog": plain, page 3E with its subpage.
void logPageError(int page, int subpage, const char *what) {
    // Page 3E lines also name the subpage, so that "ModeSense(3E_80H)" and "ModeSense(3EH)" can be
    // told apart.
    if (page == SVPUtil::kVendorPage) {
        svplogPrintf("ModeSense(%02X_%02XH): %s", page, subpage, what);
    } else {
        svplogPrintf("ModeSense(%02XH): %s", page, what);
    }
}

void logSizeError(int page, int subpage, int received, int expected) {
    if (page == SVPUtil::kVendorPage) {
        svplogPrintf("ModeSense(%02X_%02XH): %d/%d byte received(frame size is incorrect)", page,
                     subpage, received, expected);
    } else {
        svplogPrintf("ModeSense(%02XH): %d/%d byte received(frame size is incorrect)", page,
                     received, expected);
    }
}

}  // namespace

SVPUtil::SVPUtil(Unit *u) : unit(u), initiatorId(0), connection(nullptr) {}

SVPUtil::~SVPUtil() {
    delete connection;
}

// The guard deletes the new object if initialize throws, so the caller receives either a fully
// initialised object or nothing.
SVPUtil *SVPUtil::createSVPUtil(Unit *u) {
    SVPUtil *util = new (std::nothrow) SVPUtil(u);
    null_check(util);
    std::unique_ptr<SVPUtil> guard(util);
    util->initialize();
    return guard.release();
}

int SVPUtil::initialize() {
    // The old controller pair is deleted first, so calling this again does not leak; connection
    // stays null if the unit is null or creation fails.
    delete connection;
    connection = nullptr;
    connection = SVPConnection::createSVPConnection(unit);
    initiatorId = unit != nullptr ? unit->getInitID() : 0;
    return 0;
}

LanConf *SVPUtil::tuning() const {
    return unit != nullptr ? unit->getLanConf() : nullptr;
}

int SVPUtil::modelType() const {
    return unit != nullptr ? unit->getQVType() : -1;
}

const char *SVPUtil::getConnectString() const {
    return connection != nullptr ? connection->getConnectString() : nullptr;
}

// Page 30 is group 2 only on QV700 or QV600H, so the same page needs a different command form on
// other models.
bool SVPUtil::isGroup2(int page) const {
    switch (page) {
        case 0x33:
        case 0x38:
        case 0x3A:
        case 0x3D:
        case kVendorPage:
            return true;
        case 0x30:
            return modelType() == kQV700 || (unit != nullptr && unit->isQV600H());
        default:
            return false;
    }
}

int SVPUtil::startConnection(SVPOperation *op) {
    // Nothing is sent and the unit is left untouched when any of the three is missing.
    if (op == nullptr || unit == nullptr || connection == nullptr) {
        return QV_ERR_INTERNAL;
    }
    op->setQVType(unit->getQVType());
    op->setSendQVSession(unit->getSendQVSession());
    op->setSkipAccountAuth(unit->getSkipAccountAuth() != 0);
    int r = connection->start(op, unit->getCurrentController());
    if (r != 0) {
        return r;
    }
    // The controller answered on the fallback port.
    int port = connection->getConnectedPort();
    // The port is recorded only when the connection reports one and it differs from the unit's
    // configured port.
    if (port != -1 && port != unit->getPort()) {
        unit->setConnectedPort(port);
    }
    op->getRecvQVSession(unit->setRecvQVSession());
    return 0;
}

void SVPUtil::passSense(StructConverter *conv, SVPOperation *op, int rc) {
    // Only results above 0xFFFFFF (the sense-based codes from 0x1000000 up) carry sense data;
    // ownership moves from the operation to the converter.
    if (conv != nullptr && op != nullptr && rc > kSenseResultFloor) {
        conv->setReqSense(op->removeReqSense());
    }
}

// Only the low byte of each value is kept, e.g. 0x1234 becomes 0x34 in its CDB byte.
void SVPUtil::setProperInfo(SVPOperation *op, const ProperInfo *info) {
    Bytes *cdb = op != nullptr ? op->getCDBBytes() : nullptr;
    if (info == nullptr || cdb == nullptr) {
        return;
    }
    const int values[6] = {info->proper1, info->proper2, info->proper3,
                           info->proper4, info->proper5, info->proper6};
    for (int k = 0; k < 6; ++k) {
        cdb->set(4 + k, static_cast<unsigned char>(values[k] & 0xFF));
    }
}

// ---------------------------------------------------------------------------
// Page read

ModeParam *SVPUtil::modeSense(StructConverter *conv, int i, int *rc, int length) {
    // Lets callers pass a null rc; the result then goes to a local.
    int dummy = 0;
    int *result = rc != nullptr ? rc : &dummy;
    if (conv == nullptr) {
        *result = QV_ERR_INVALID_PARAMETER;
        return nullptr;
    }
    ProperInfo info = conv->getProperInfo(i, StructConverter::kProperSense);
    return modeSense_retry(conv, conv->getPageCode(i), conv->getLUN(i), conv->getExtBit(i),
                           conv->getExtCode(i), result, length, &info);
}

ModeParam *SVPUtil::modeSense(int page, int lun, int extBit, int subpage, int *rc,
                              ProperInfo *info) {
    int dummy = 0;
    return modeSense_retry(nullptr, page, lun, extBit, subpage, rc != nullptr ? rc : &dummy, 0,
                           info);
}

ModeParam *SVPUtil::modeSense(int page, int lun, int *rc) {
    return modeSense(page, lun, 0, 0, rc, nullptr);
}

// One sense-mode scope spans every attempt. Without tuning there is exactly one attempt; with a
// retry count of 2, at most three attempts run, each starting with a cleared rc. The loop repeats
// only while isRetryPattern gives 0 for the last result, and the last attempt's page is returned.
ModeParam *SVPUtil::modeSense_retry(StructConverter *conv, int page, int lun, int extBit,
                                    int subpage, int *rc, int length, ProperInfo *info) {
    LanConf *conf = tuning();
    unsigned long count = conf != nullptr ? conf->getlan_retryCount() : 0;
    SenseModeScope senseMode(conf);
    unsigned long attempt = 0;
    *rc = 0;
    ModeParam *result = modeSenseOnce(conv, page, lun, extBit, subpage, rc, length, info);
    while (conf != nullptr && conf->isRetryPattern(*rc) == 0 && attempt < count) {
        conf->lan_retrySleep();
        ++attempt;
        conf->lan_retryLog("Retry ModeSense command", static_cast<int>(attempt), *rc);
        *rc = 0;
        result = modeSenseOnce(conv, page, lun, extBit, subpage, rc, length, info);
    }
    return result;
}

ModeParam *SVPUtil::modeSenseOnce(StructConverter *conv, int page, int lun, int extBit, int subpage,
                                  int *rc, int length, ProperInfo *info) {
    const int model = modelType();
    const bool vendor = page == kVendorPage;
    const bool group2 = isGroup2(page);
    // On QV600, vendor subpages from 0x80 up arrive as a first reply followed by numbered pieces.
    const bool split = model == kQV600 && vendor && subpage >= kSplitSubpage;

    std::unique_ptr<SVPModeSense> op;
    // QV700 vendor reads use form 3 with the six command values in the CDB; other vendor reads use
    // form 2 with the extension bit and subpage; other group 2 pages use form 2 with both 0; group
    // 1 pages use the plain form.
    if (vendor && model == kQV700) {
        op.reset(SVPModeSense::createSVPModeSense3(initiatorId, page, lun, extBit, subpage, unit));
        setProperInfo(op.get(), info);
    } else if (vendor) {
        op.reset(
            SVPModeSense::createSVPModeSense2(initiatorId, page, lun, extBit, subpage, unit, true));
    } else if (group2) {
        op.reset(SVPModeSense::createSVPModeSense2(initiatorId, page, lun, 0, 0, unit, false));
    } else {
        op.reset(SVPModeSense::createSVPModeSense(initiatorId, page, lun));
    }
    // Only page 3E subpage 0x42 with a non-zero length asks for the short size, which also changes
    // the expected size below.
    const bool shortRead = vendor && subpage == kShortReadSubpage && length != 0;
    if (shortRead) {
        op->setLength2(page, subpage, unit);
    }
    // Batch transfer is requested only for split reads and only when the unit enables it for mode
    // select and sense.
    if (split && unit->isBatchTransMode_ModeSelSns()) {
        op->setbatchTrans(true);
    }

    *rc = startConnection(op.get());
    passSense(conv, op.get(), *rc);
    // The remaining pieces are fetched only after the first reply succeeded.
    if (*rc == 0 && split) {
        *rc = modeSenseSplit(conv, op.get(), page, lun, extBit, subpage);
    }
    if (*rc != 0) {
        return nullptr;
    }

    std::unique_ptr<Bytes> data(op->getParam());
    if (!data) {
        *rc = QV_ERR_INTERNAL;
        logPageError(page, subpage, "mode param internal error");
        return nullptr;
    }
    const int received = data->getLength();

    // The buffer is zero-filled and strncpy copies at most kMicroLen bytes, so the text always
    // stays terminated.
    char micro[Unit::kMicroLen + 1] = {};
    const char *text = unit != nullptr ? unit->getMicro(-1) : nullptr;
    if (text != nullptr) {
        strncpy(micro, text, Unit::kMicroLen);
    }
    // The page takes the data; NULL (no class) leaves it here, and so does an
    // allocation failure, which passes on.
    ModeParam *made = group2 ? ModeParam::getModeParam2(data.get(), micro, unit)
                             : ModeParam::getModeParam(data.get(), micro, unit);
    if (made == nullptr) {
        *rc = QV_ERR_INTERFACE;
        logPageError(page, subpage, "mode param interface error");
        return nullptr;
    }
    // Ownership passes to the page only once it has been made; on every earlier return the
    // unique_ptr deletes the data.
    data.release();
    std::unique_ptr<ModeParam> result(made);

    // For example, page size 100 with a 16-byte header needs 116 bytes, so a 110-byte reply fails
    // the size check.
    const int expected = shortRead ? ModeParam::getPageLength(unit, page, subpage)
                                   : result->getSize() + result->getHeaderLength();
    if (received < expected) {
        *rc = QV_ERR_INTERFACE;
        logSizeError(page, subpage, received, expected);
        return nullptr;
    }
    if (!result->checkSum()) {
        *rc = QV_ERR_INTERFACE;
        logPageError(page, subpage, "check sum error");
        return nullptr;
    }
    result->setbatchTransResult(op->getbatchTransResult() != 0);
    return result.release();
}

int SVPUtil::modeSenseSplit(StructConverter *conv, SVPModeSense *op, int page, int lun, int extBit,
                            int subpage) {
    // The first reply is taken out of the operation, so on success the operation gets a block back
    // through setParam.
    std::unique_ptr<Bytes> first(op->getParam());
    if (!first) {
        return QV_ERR_INTERNAL;
    }
    const int firstLength = first->getLength();
    // The whole block's size is announced in the first reply. A reply too short
    // to carry it, a size beyond any page, or one smaller than what already
    // came cannot be assembled.
    if (firstLength < kSplitLengthBase) {
        return QV_ERR_INTERFACE;
    }
    // A length field of 1000 gives a 1024-byte block. A first reply of 1024 bytes is complete; one
    // of 512 needs pieces.
    const long size = static_cast<long>(first->getLong(kSplitLengthAt)) + kSplitLengthBase;
    if (size > kMaxPageSize || size < firstLength) {
        return QV_ERR_INTERFACE;
    }
    if (size == firstLength) {
        // The whole page came at once (batch transfer, or it fitted).
        op->setbatchTransResult(true);
        op->setParam(first.release());
        return 0;
    }

    LanConf *conf = tuning();
    const long splitLength =
        static_cast<long>(conf != nullptr ? conf->getModeSense_SplitLength() : kDefaultSplit);
    // For example, size 100000 with pieces of 32768 gives (99999)/32768 = 3 further reads, n = 1
    // to 3. A piece length of zero or less means no further reads are made.
    const long pieces = splitLength > 0 ? (size - 1) / splitLength : 0;

    std::unique_ptr<Bytes> whole(Bytes::createBytes(static_cast<int>(size)));
    memcpy(whole->getBytes(), first->getBytes(), firstLength);
    long filled = firstLength;
    first.reset();

    int rc = 0;
    // Each piece is a fresh form-2 operation numbered by setCount, and the first failing piece
    // ends the loop with its code.
    for (long n = 1; n <= pieces && rc == 0; ++n) {
        std::unique_ptr<SVPModeSense> piece(SVPModeSense::createSVPModeSense2(
            initiatorId, page, lun, extBit, subpage, unit, false));
        SVPModeSense::setCount(piece.get(), static_cast<int>(n));
        rc = startConnection(piece.get());
        passSense(conv, piece.get(), rc);
        if (rc != 0) {
            break;
        }
        std::unique_ptr<Bytes> data(piece->getParam());
        if (!data) {
            rc = QV_ERR_INTERNAL;
            break;
        }
        // Copying is clipped to the space left, so an overlong piece cannot run past the block;
        // any surplus is dropped.
        long room = size - filled;
        long take = data->getLength() < room ? data->getLength() : room;
        if (take > 0) {
            memcpy(whole->getBytes() + filled, data->getBytes(), static_cast<size_t>(take));
            filled += take;
        }
    }
    // On failure the partial block is freed with the unique_ptr, and only the code is returned.
    if (rc == 0) {
        op->setParam(whole.release());
    }
    return rc;
}
