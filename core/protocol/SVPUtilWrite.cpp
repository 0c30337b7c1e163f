// The transfer driver: the page write with its retries and the QV600 split
// write, the diagnostic exchange and the REQUEST SENSE on its own.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Bytes.h"
#include "core/param/DiagParam.h"
#include "core/param/ModeParam.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPCommands.h"
#include "core/protocol/SVPDiagnostic.h"
#include "core/protocol/SVPModeSelect.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"

namespace {

// The value modelType() returns for QV600; on that model, vendor pages at or past kSplitSubpage go
// through modeSelectSplit.
constexpr int kQV600 = 3;
constexpr int kQV700 = 4;
constexpr unsigned long kDefaultSplit = 32768;
constexpr int kSenseKeySpecificAt = 16;

}  // namespace

// ---------------------------------------------------------------------------
// Page write

int SVPUtil::modeSelect_retry(StructConverter *conv, ModeParam *page, int lun, ProperInfo *info) {
    // Without tuning, count stays 0 and the loop condition fails on conf, so exactly one attempt
    // is made.
    LanConf *conf = tuning();
    unsigned long count = conf != nullptr ? conf->getlan_retryCount_Sel() : 0;
    unsigned long attempt = 0;
    int rc = modeSelect(conv, page, lun, info);
    // Retries only while isRetryPattern_Sel reports 0 for the last result code and fewer than
    // count retries have run. With count 3 the page can go out up to four times, and the last rc
    // is returned whatever it is.
    while (conf != nullptr && conf->isRetryPattern_Sel(rc) == 0 && attempt < count) {
        conf->lan_retrySleep_Sel();
        ++attempt;
        conf->lan_retryLog("Retry ModeSelect command", static_cast<int>(attempt), rc);
        rc = modeSelect(conv, page, lun, info);
    }
    return rc;
}

int SVPUtil::modeSelect(ModeParam *page, int lun) {
    return modeSelect(nullptr, page, lun, nullptr);
}

// Picks one of three routes: a split write for QV600 vendor pages at or past kSplitSubpage, a
// createSVPModeSelect3 operation carrying the proper info for QV700 vendor pages, or the plain
// operation for everything else. The result comes from startConnection, and the sense goes to
// conv.
int SVPUtil::modeSelect(StructConverter *conv, ModeParam *page, int lun, ProperInfo *info) {
    // A page without data gives QV_ERR_INVALID_PARAMETER before any connection is made.
    if (page == nullptr || page->getBytes() == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    const int code = page->getPageCode();
    page->setPageCode(code);  // the page-code byte without its top bits
    const int model = modelType();
    const bool vendor = code == kVendorPage;
    // A page marked with a batch transfer result never takes the split path, even on QV600.
    if (vendor && model == kQV600 && page->getExtPageCode() >= kSplitSubpage &&
        !page->getbatchTransResult()) {
        return modeSelectSplit(conv, page, lun);
    }
    std::unique_ptr<SVPModeSelect> op;
    if (vendor && model == kQV700) {
        op.reset(SVPModeSelect::createSVPModeSelect3(initiatorId, page, lun));
        setProperInfo(op.get(), info);
    } else {
        op.reset(SVPModeSelect::createSVPModeSelect(initiatorId, page, lun));
    }
    if (page->getbatchTransResult()) {
        op->setbatchTrans(true);
    }
    int rc = startConnection(op.get());
    // passSense runs whatever rc is, so conv also sees the sense of a failed write.
    passSense(conv, op.get(), rc);
    return rc;
}

// Sends the data in consecutive pieces of splitLength bytes, each tagged with the page code and
// its running index, and stops at the first piece that fails. Example: 70000 bytes with the
// default 32768 give pieces 0, 1 and 2 of 32768, 32768 and 4464 bytes.
int SVPUtil::modeSelectSplit(StructConverter *conv, ModeParam *page, int lun) {
    const Bytes *data = page->getBytes();
    const long n = data->getLength();
    LanConf *conf = tuning();
    long splitLength =
        static_cast<long>(conf != nullptr ? conf->getModeSelect_SplitLength() : kDefaultSplit);
    // A length of zero or less would never advance offset, so the default is used instead.
    if (splitLength <= 0) {
        splitLength = static_cast<long>(kDefaultSplit);
    }
    const int code = page->getPageCode();
    int index = 0;
    for (long offset = 0; offset < n; offset += splitLength, ++index) {
        // The last piece takes only what is left, so no copy reads past the end of the data.
        const long length = n - offset < splitLength ? n - offset : splitLength;
        std::unique_ptr<Bytes> piece(Bytes::createBytes(static_cast<int>(length)));
        memcpy(piece->getBytes(), data->getBytes() + offset, static_cast<size_t>(length));
        std::unique_ptr<SVPModeSelect> op(
            SVPModeSelect::createSVPModeSelect(initiatorId, piece.get(), lun, code, index));
        int rc = startConnection(op.get());
        passSense(conv, op.get(), rc);
        if (rc != 0) {
            return rc;
        }
    }
    // An empty page sends no piece at all and reports 0.
    return 0;
}

// ---------------------------------------------------------------------------
// Diagnostics

DiagParam *SVPUtil::diagnostic(DiagParam *page, int lun, int *rc) {
    // rc may be null; results then land in dummy, so every later write through result still has a
    // target.
    int dummy = 0;
    int *result = rc != nullptr ? rc : &dummy;
    *result = 0;
    if (page == nullptr) {
        *result = QV_ERR_INVALID_PARAMETER;
        return nullptr;
    }
    std::unique_ptr<SVPDiagnostic> op;
    if (modelType() == kQV700) {
        // Two dialogues: SEND DIAGNOSTIC alone, then RECEIVE DIAGNOSTIC RESULTS
        // of the same page.
        std::unique_ptr<SVPDiagnostic> send(
            SVPDiagnostic::createSVPDiagnostic_Send(initiatorId, lun, page));
        *result = startConnection(send.get());
        if (*result != 0) {
            return nullptr;  // the page goes with the send operation
        }
        send->clear_sendParam();  // the receive operation owns the page now
        send.reset();
        op.reset(SVPDiagnostic::createSVPDiagnostic_Recv(initiatorId, lun, page));
    } else {
        op.reset(SVPDiagnostic::createSVPDiagnostic(initiatorId, lun, page));
    }
    *result = startConnection(op.get());
    if (*result != 0) {
        return nullptr;
    }
    // data deletes the received bytes on every early return. They are released only after
    // getDiagParam has built the reply from them.
    std::unique_ptr<Bytes> data(op->getRecvParam());
    if (!data) {
        return nullptr;
    }
    // micro stays an empty, terminated string when there is no unit or no micro text. strncpy
    // copies at most kMicroLen characters, and the extra zeroed byte keeps the end terminated.
    char micro[Unit::kMicroLen + 1] = {};
    const char *text = unit != nullptr ? unit->getMicro(-1) : nullptr;
    if (text != nullptr) {
        strncpy(micro, text, Unit::kMicroLen);
    }
    DiagParam *reply = DiagParam::getDiagParam(data.get(), micro);
    // A reply that cannot be built is reported as QV_ERR_INTERFACE, even though the exchange
    // itself succeeded.
    if (reply == nullptr) {
        *result = QV_ERR_INTERFACE;
        return nullptr;
    }
    data.release();
    return reply;
}

// ---------------------------------------------------------------------------
// REQUEST SENSE

int SVPUtil::reqSense(int lun, int *senseKeySpecific) {
    // As in diagnostic, a null pointer is allowed. The value stays 0 on every failure.
    int dummy = 0;
    int *value = senseKeySpecific != nullptr ? senseKeySpecific : &dummy;
    *value = 0;
    std::unique_ptr<SVPReqSense> op(SVPReqSense::createSVPReqSense(initiatorId, lun));
    int rc = startConnection(op.get());
    if (rc != 0) {
        return rc;
    }
    const Bytes *sense = op->getParam();
    if (sense == nullptr) {
        return QV_ERR_REQUEST_SENSE;
    }
    // The sense-key-specific field is read with getShort at offset kSenseKeySpecificAt; a negative
    // result is stored as 0.
    int v = sense->getShort(kSenseKeySpecificAt);
    *value = v < 0 ? 0 : v;
    return 0;
}
