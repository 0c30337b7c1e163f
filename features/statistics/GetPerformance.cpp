/*
 * Reads one controller's statistical command counters with the converter its model needs, all
 * through readController, and stamps successful reads with a local time. getPerformance reads both
 * controllers in order with one time taken before either read; getPerformanceCTL reads one
 * controller with no stamp.
 */
#include "features/statistics/GetPerformance.h"

#include <cstring>
#include <ctime>
#include <memory>

#include "brelmox/results.h"
#include "core/foundation/Clock.h"
#include "core/foundation/SysUtil.h"
#include "core/unit/Unit.h"
#include "features/statistics/StatisticalCommandConverter.h"

namespace {

// Model numbers compared with Unit::getQVType; any other value takes the plain
// StatisticalCommandConverter.
constexpr int kRE500 = 2;
constexpr int kQV700 = 4;
constexpr int kRequest = 0;

// Controller c's counters into r.
int readController(Unit *unit, int c, StatisticalCommand *r) {
    if (unit->getQVType() == kQV700) {
        std::unique_ptr<StatisticalCommandConverterEx> conv(
            StatisticalCommandConverterEx::create(unit, c, r));
        return unit->modeSense(conv.get(), -1);
    }
    if (unit->getQVType() == kRE500) {
        std::memset(r, 0, sizeof *r);
        int rc = 0;
        {
            std::unique_ptr<StatisticalCommandConverter_01> conv(
                StatisticalCommandConverter_01::create(unit, r, kRequest, c));
            rc = unit->diagnostic_retry(conv.get(), -1);
        }
        // Variant 80 runs only after variant 01 succeeded, and its result becomes the result.
        if (rc == 0 && unit->is128LUMode()) {
            std::unique_ptr<StatisticalCommandConverter_80> conv(
                StatisticalCommandConverter_80::create(unit, r, kRequest, c));
            rc = unit->diagnostic_retry(conv.get(), -1);
        }
        return rc;
    }
    std::unique_ptr<StatisticalCommandConverter> conv(
        StatisticalCommandConverter::create(unit, r, kRequest, c));
    return unit->diagnostic_retry(conv.get(), -1);
}

void stamp(StatisticalCommand *r, const struct tm &t) {
    r->mtime = toQVTime(t);
}

}  // namespace

int getPerformanceCTL(Unit *unit, int ctl, StatisticalCommand *rec) {
    if (rec == nullptr)
        return 0;
    if (ctl == 1 && unit->getConfigure() != 1) {
        std::memset(rec, 0, sizeof *rec);
        return QV_ERR_CONTROLLER_INVALID;
    }
    return readController(unit, ctl, rec);
}

QVTime toQVTime(const struct tm &t) {
    return QVTime{t.tm_sec,  t.tm_min,  t.tm_hour, t.tm_mday, t.tm_mon,
                  t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst};
}

QVTime localTimeNow() {
    const std::time_t now = clockWallNow();
    struct tm local = {};
    r_localtime(&now, &local);
    return toQVTime(local);
}

int getPerformance(Unit *unit, StatisticalCommand *ctl0, StatisticalCommand *ctl1) {
    if (unit == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // The time is taken before the reads so both records carry the same mtime.
    const std::time_t now = clockWallNow();
    struct tm local = {};
    r_localtime(&now, &local);

    int rc = 0;
    if (ctl0 != nullptr) {
        rc = readController(unit, 0, ctl0);
        if (rc == 0)
            stamp(ctl0, local);
    }
    // When controller 0 failed, ctl1 is left as it was, neither read nor zeroed.
    if (rc == 0 && ctl1 != nullptr) {
        if (unit->getConfigure() != 1) {
            // Single-controller array: ctl1 is zeroed without a stamp and the result stays 0.
            std::memset(ctl1, 0, sizeof *ctl1);
        } else {
            rc = readController(unit, 1, ctl1);
            if (rc == 0)
                stamp(ctl1, local);
        }
    }
    return rc;
}
