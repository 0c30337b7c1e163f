// Web trace: QV_GetWebTrace collects the common message trace and that of
// each controller (page F8 on RE500 and QV600, page 3E/60 on QV700) and
// edits them into three texts.
#include "features/status/WebTrace.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "core/protocol/LanConf.h"
#include "core/unit/Unit.h"
#include "features/common/TraceIO.h"
#include "features/status/WebTraceConverter.h"
#include "features/status/WebTraceEdit.h"
#include "pages/DiagParamF8.h"
#include "setup/ApiFrame.h"

using namespace webtrace;

static_assert(sizeof(WebTrace) == 1364012, "WebTrace is 1,364,012 bytes");
static_assert(offsetof(WebTrace, ctl0) == 1340000, "WebTrace.ctl0");
static_assert(offsetof(WebTrace, ctl1) == 1352000, "WebTrace.ctl1");
static_assert(offsetof(WebTrace, common_len) == 1364000, "WebTrace.common_len");
static_assert(offsetof(WebTrace, ctl0_len) == 1364004, "WebTrace.ctl0_len");
static_assert(offsetof(WebTrace, ctl1_len) == 1364008, "WebTrace.ctl1_len");

int getWebTrace(Unit *unit, int kind, int controller, char *buffer, int capacity) {
    const bool lan = traceio::isLan(unit);
    const int piece = lan ? traceio::kLanPiece : traceio::kSerialPiece;
    // A part that fits its area comes in at most as many pieces as the area
    // holds full ones, and a closing piece without data: a controller that
    // sends more pieces, whatever they carry, has a part that does not fit.
    const int dataPieces = (capacity + piece - 1) / piece;
    // A retry collects the part anew: nothing of an earlier attempt stays
    // behind the new data.
    std::memset(buffer, 0, static_cast<size_t>(capacity));
    int total = 0;
    return traceio::readPieces(
        unit, [&](int n) { return DiagParamF8::createDiagParamF8(0, kind, piece, n, controller); },
        [&](int n, const unsigned char *data, int length) {
            if (length > capacity - total || (n >= dataPieces && length > 0))
                return pageLengthError();
            std::memcpy(buffer + total, data, static_cast<size_t>(length));
            total += length;
            return 0;
        },
        lan ? 0 : traceio::kPauseSeconds, dataPieces + 1);
}

int getWebTrace_retry(Unit *unit, int kind, int controller, char *buffer, int capacity) {
    LanConf *conf = unit->getLanConf();
    if (conf == nullptr)
        return getWebTrace(unit, kind, controller, buffer, capacity);
    const unsigned long count = conf->getlan_retryCount();
    conf->set_SnsSelMode(1);
    int rc = getWebTrace(unit, kind, controller, buffer, capacity);
    for (unsigned long attempt = 1; conf->isRetryPattern(rc) == 0 && attempt <= count; ++attempt) {
        conf->lan_retrySleep();
        conf->lan_retryLog("Retry Information Message", static_cast<int>(attempt), rc);
        rc = getWebTrace(unit, kind, controller, buffer, capacity);
    }
    conf->set_SnsSelMode(0);
    return rc;
}

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};

// One part of the trace into its area of work.
int collectPart(ApiUnit &unit, int kind, int controller, WebTrace *work) {
    char *area = areaOf(work, kind, controller);
    const int size = areaSize(kind);
    if (unit->getQVType() == QV_TYPE_QV700) {
        std::unique_ptr<TraceDataConverter> conv(
            TraceDataConverter::create(unit.get(), controller, kind, work));
        return unit->modeSense(conv.get(), -1);
    }
    if (kind == kCommonKind && unit->isBatchTransMode_SendRecvDiag()) {
        std::unique_ptr<WebTraceConverter> conv(
            WebTraceConverter::create(unit.get(), kind, controller, area, size));
        return unit->diagnostic(conv.get(), -1);
    }
    return getWebTrace_retry(unit.get(), kind, controller, area, size);
}

}  // namespace

int QV_GetWebTrace(const char *unit_name, const QVSessionInfo *s, WebTrace *info) {
    return apiCall("QV_GetWebTrace", {apiWord(unit_name), apiWord(s), apiWord(info)}, [&] {
        if (info == nullptr)
            return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : info = NULL");
        ApiUnit unit;
        int rc = unit.open(unit_name, s);
        std::memset(info, 0, sizeof *info);
        if (rc != 0)
            return rc;
        std::unique_ptr<WebTrace, FreeDeleter> work(
            static_cast<WebTrace *>(std::calloc(1, sizeof(WebTrace))));
        null_check(work.get());

        rc = unit.initialize(-1);
        if (rc == 0)
            rc = collectPart(unit, kCommonKind, 0, work.get());
        if (rc == 0)
            rc = collectPart(unit, kControllerKind, 0, work.get());
        if (rc == 0)
            rc = collectPart(unit, kControllerKind, 1, work.get());
        if (rc == 0)
            rc = editWebTrace(unit.get(), work.get(), info);
        if (rc != 0)
            std::memset(info, 0, sizeof *info);
        return rc;
    });
}
