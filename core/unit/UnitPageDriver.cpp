// The unit's page drivers: the mode-page read and write of a StructConverter
// and the send/receive-diagnostic exchange of a DiagnosticConverter. The
// drivers fix the order of the converter's operations, own the page objects
// for the span of one call and run each transfer through the transfer driver
// on the chosen controller.
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/param/DiagParam.h"
#include "core/param/DiagnosticConverter.h"
#include "core/param/ModeParam.h"
#include "core/param/ProperInfo.h"
#include "core/param/StructConverter.h"
#include "core/protocol/LanConf.h"
#include "core/protocol/SVPUtil.h"
#include "core/unit/Unit.h"

namespace {

constexpr int kMaxPages = StructConverter::kMaxPages;

// The page table of one driver call: every page object left in it is deleted
// when the call ends, whatever the result (also when an allocation fails).
class PageTable {
  public:
    PageTable() { memset(pages_, 0, sizeof pages_); }
    ~PageTable() {
        for (ParamPG *&p : pages_) {
            delete p;
            p = nullptr;
        }
    }
    PageTable(const PageTable &) = delete;
    PageTable &operator=(const PageTable &) = delete;

    ParamPG **get() { return pages_; }
    ParamPG *&operator[](int i) { return pages_[i]; }

  private:
    ParamPG *pages_[kMaxPages];
};

// A converter's page count must fit the page table: refused before any transfer.
bool pageCountFits(int n, const char *driver) {
    if (n >= 0 && n <= kMaxPages)
        return true;
    apiErrorPut(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s page count = %d, max = %d",
                driver, n, kMaxPages);
    return false;
}

// The revision text of controller ctl (-1: the current one), copied so that
// the long driver form may hand it back to the unit's setMicro.
void copyMicro(const Unit &unit, int ctl, char (&out)[Unit::kMicroLen + 1]) {
    const int c = ctl == -1 ? unit.getCurrentController() : ctl;
    memset(out, 0, sizeof out);
    strncpy(out, unit.getMicro(c), Unit::kMicroLen);
}

// Common start of a mode-page transfer: selects controller ctl (-1 keeps the
// current one), takes micro and deviceType as the unit's revision and type and
// ties the converter to the unit in the given sense mode.
int beginPageTransfer(Unit *unit, StructConverter *conv, const char *micro, int deviceType, int ctl,
                      int senseMode) {
    if (conv == nullptr || unit->getSVPUtil() == nullptr)
        return conv == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    if (ctl != -1) {
        int rc = unit->setCurrentController(ctl);
        if (rc != 0)
            return rc;
    }
    // micro may point into the unit's own revision texts; none keeps them.
    if (micro != nullptr) {
        char text[Unit::kMicroLen + 1] = {};
        strncpy(text, micro, Unit::kMicroLen);
        unit->setMicro(text);
    }
    unit->setDeviceType(deviceType);

    conv->setUnit(unit);
    conv->setSenseMode(senseMode);
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mode sense

int Unit::modeSense(StructConverter *conv, int ctl) {
    char micro[kMicroLen + 1];
    copyMicro(*this, ctl, micro);
    return modeSense(conv, micro, deviceType_, ctl);
}

int Unit::modeSense(StructConverter *conv, const char *micro, int deviceType, int ctl) {
    int rc = beginPageTransfer(this, conv, micro, deviceType, ctl, StructConverter::kSenseRead);
    if (rc != 0)
        return rc;
    const int n = conv->getPGCount();
    if (!pageCountFits(n, "ModeSense"))
        return QV_ERR_INVALID_PARAMETER;

    PageTable pages;
    for (int i = 0; i < n; ++i) {
        if (conv->getPageCode(i) == -1) {
            rc = QV_ERR_INVALID_PARAMETER;
            break;
        }
        const int length = conv->setLength(i);
        pages[i] = svpUtil_->modeSense(conv, i, &rc, length);
        if (rc != 0) {
            if (conv->errorThrough(i, rc) == 0)
                break;
            conv->setError(i, rc);
            rc = 0;
        }
    }
    if (rc == 0)
        rc = conv->paramToStruct(pages.get());
    return rc;
}

// ---------------------------------------------------------------------------
// Mode select

int Unit::modeSelect(StructConverter *conv, int ctl) {
    char micro[kMicroLen + 1];
    copyMicro(*this, ctl, micro);
    return modeSelect(conv, micro, deviceType_, ctl);
}

int Unit::modeSelect(StructConverter *conv, const char *micro, int deviceType, int ctl) {
    int rc = beginPageTransfer(this, conv, micro, deviceType, ctl, StructConverter::kSenseWrite);
    if (rc != 0)
        return rc;
    const int n = conv->getPGCount();
    if (n == 0)
        return QV_ERR_INVALID_PARAMETER;
    if (!pageCountFits(n, "ModeSelect"))
        return QV_ERR_INVALID_PARAMETER;

    // Reading pass: every page is read before it is edited and written back.
    PageTable pages;
    for (int i = 0; i < n && rc == 0; ++i) {
        const int page = conv->getPageCode(i);
        if (page == -1) {
            rc = QV_ERR_INVALID_PARAMETER;
            break;
        }
        const int extBit = conv->getExtBit(i);
        const int subpage = conv->getExtCode(i);
        const int lun = conv->getLUN(i);
        ProperInfo info = conv->getProperInfo(i, StructConverter::kProperSenseForSelect);
        pages[i] = svpUtil_->modeSense(page, lun, extBit, subpage, &rc, &info);
    }
    if (rc == 0)
        rc = conv->structToParam(pages.get());

    // The pages to write: all of them, or the first m.
    int count = n;
    if (rc == 0) {
        const int m = conv->getPGCount_Select();
        if (m < 0 || m > n) {
            apiErrorPut(QV_ERR_INVALID_PARAMETER,
                        "Invalid Parameter : ModeSelect page count = %d, pages read = %d", m, n);
            rc = QV_ERR_INVALID_PARAMETER;
        } else if (m != 0) {
            count = m;
        }
    }
    ModeParam *toWrite[kMaxPages] = {};
    for (int i = 0; rc == 0 && i < count; ++i) {
        toWrite[i] = dynamic_cast<ModeParam *>(pages[i]);
        if (toWrite[i] == nullptr)
            rc = QV_ERR_INTERNAL;  // the converter left no page to write
    }
    for (int i = 0; rc == 0 && i < count; ++i)
        toWrite[i]->setSum();

    // The cache is synchronised once, before the first page is written.
    if (rc == 0 && conv->isSyncCache()) {
        rc = syncCache();
        if (rc == QV_CC_CONTROLLER_OK)
            rc = 0;
    }
    for (int i = 0; rc == 0 && i < count; ++i) {
        const int lun = conv->getLUN(i);
        ProperInfo info = conv->getProperInfo(i, StructConverter::kProperSelect);
        rc = svpUtil_->modeSelect_retry(conv, toWrite[i], lun, &info);
    }
    return rc;
}

// ---------------------------------------------------------------------------
// Send / receive diagnostic

int Unit::diagnostic(DiagnosticConverter *conv, int ctl) {
    if (conv == nullptr || svpUtil_ == nullptr)
        return conv == nullptr ? QV_ERR_INVALID_PARAMETER : QV_ERR_INTERNAL;
    if (ctl != -1) {
        int rc = setCurrentController(ctl);
        if (rc != 0)
            return rc;
    }
    conv->setMicro(getMicro(currentCtl_));
    const int n = conv->getSeparateCount();

    // Each send page comes from the converter and is consumed by its transfer.
    std::unique_ptr<DiagParam> result;
    int rc = 0;
    if (n > 1 && isBatchTransMode_SendRecvDiag()) {
        DiagParam *send = conv->getSendDiag(0);
        if (send == nullptr)
            return QV_ERR_INVALID_PARAMETER;
        send->setcmdCount(n);
        result.reset(svpUtil_->diagnostic(send, conv->getLUN(), &rc));
    } else {
        for (int i = 0; i < n && rc == 0; ++i) {
            DiagParam *send = conv->getSendDiag(i);
            if (send == nullptr)
                return QV_ERR_INVALID_PARAMETER;
            std::unique_ptr<DiagParam> part(svpUtil_->diagnostic(send, conv->getLUN(), &rc));
            if (rc != 0 || part == nullptr)
                continue;
            if (result == nullptr) {
                result = std::move(part);
            } else {
                // A piece that cannot be joined fails the exchange: no partial data.
                rc = result->append(part->getBytes());
            }
        }
    }
    if (rc == 0)
        rc = conv->paramToStruct(result.get());
    return rc;
}

int Unit::diagnostic_retry(DiagnosticConverter *conv, int ctl) {
    if (lanConf_ == nullptr)
        return diagnostic(conv, ctl);
    const unsigned long count = lanConf_->getlan_retryCount();
    lanConf_->set_SnsSelMode(1);
    unsigned long attempt = 0;
    int rc = diagnostic(conv, ctl);
    while (lanConf_->isRetryPattern(rc) == 0 && attempt < count) {
        lanConf_->lan_retrySleep();
        ++attempt;
        lanConf_->lan_retryLog("Retry Send/RecvDiag command", static_cast<int>(attempt), rc);
        rc = diagnostic(conv, ctl);
    }
    lanConf_->set_SnsSelMode(0);
    return rc;
}
