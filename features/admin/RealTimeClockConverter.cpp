#include "features/admin/RealTimeClockConverter.h"

#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam3E13.h"

namespace {

constexpr int kPage = 0x3E;
constexpr int kSubpage = 0x13;
constexpr int kSetClockByte = 7;
constexpr int kSetClockByteQV700 = 15;
constexpr int kSetClockBit = 7;

// What both directions do first: the clock's page must be there (else the
// interface fault) and the caller's record too; then the check-only flag
// goes into the page.
int preparePage(ModeParam3E13 *p, const QVTime *time, int checkOnly) {
    if (p == nullptr)
        return QV_ERR_INTERFACE;
    if (time == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    p->setCheckOnly(checkOnly);
    return 0;
}

// The six clock fields of the page into the record, the year already read.
void storeTime(const ModeParam3E13 &p, int year, QVTime &t) {
    t.tm_year = year;
    t.tm_mon = p.getRTCMonth() - 1;
    t.tm_mday = p.getRTCDay();
    t.tm_hour = p.getRTCHour();
    t.tm_min = p.getRTCMinute();
    t.tm_sec = p.getRTCSecond();
}

// The six clock fields of the record into the page, the year as its two
// last digits; the first setter's refusal, else 0.
int sendTime(ModeParam3E13 &p, const QVTime &t) {
    const int results[6] = {p.setRTCYear(t.tm_year % 100), p.setRTCMonth(t.tm_mon + 1),
                            p.setRTCDay(t.tm_mday),        p.setRTCHour(t.tm_hour),
                            p.setRTCMinute(t.tm_min),      p.setRTCSecond(t.tm_sec)};
    for (int rc : results) {
        if (rc != 0)
            return rc;
    }
    return 0;
}

}  // namespace

// ---- RE500 and QV600 ----

WZRealTimeClockConverterRE500::WZRealTimeClockConverterRE500(QVTime *t, int check)
    : SingleStructConverter(kPage, 1, kSubpage, 0), time(t), checkOnly(check) {}

int WZRealTimeClockConverterRE500::paramToStruct(ModeParam *page) {
    ModeParam3E13 *p = pageAs<ModeParam3E13>(page);
    const int ready = preparePage(p, time, checkOnly);
    if (ready != 0)
        return ready;
    int year = p->getRTCYear();
    if (year > 99)
        return kClockYearInvalid;
    if (year <= 89)
        year += 100;  // 2000-2089
    storeTime(*p, year, *time);
    return 0;
}

int WZRealTimeClockConverterRE500::structToParam(ModeParam *page) {
    ModeParam3E13 *p = pageAs<ModeParam3E13>(page);
    const int ready = preparePage(p, time, checkOnly);
    if (ready != 0)
        return ready;
    const int rc = sendTime(*p, *time);
    if (rc != 0)
        return rc;
    p->setBit(kSetClockByte, kSetClockBit, 1);
    return 0;
}

// ---- the QV700 family ----

WZRealTimeClockConverterEx *WZRealTimeClockConverterEx::create(QVTime *time, int checkOnly) {
    WZRealTimeClockConverterEx *conv = WZRealTimeClockConverterQV700::create(time, checkOnly);
    null_check(conv);
    return conv;
}

int WZRealTimeClockConverterEx::getPGCount() {
    return 1;
}

int WZRealTimeClockConverterEx::getPageCode(int) {
    return kPage;
}

int WZRealTimeClockConverterEx::getExtBit(int) {
    return 1;
}

int WZRealTimeClockConverterEx::getExtCode(int) {
    return kSubpage;
}

int WZRealTimeClockConverterEx::getLUN(int) {
    return 0;
}

WZRealTimeClockConverterQV700 *WZRealTimeClockConverterQV700::create(QVTime *time, int checkOnly) {
    WZRealTimeClockConverterQV700 *conv =
        new (std::nothrow) WZRealTimeClockConverterQV700(time, checkOnly);
    null_check(conv);
    return conv;
}

int WZRealTimeClockConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E13 *p = pageAs<ModeParam3E13>(pages, 0);
    const int ready = preparePage(p, time, checkOnly);
    if (ready != 0)
        return ready;
    storeTime(*p, p->getRTCYear(), *time);
    return 0;
}

int WZRealTimeClockConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E13 *p = pageAs<ModeParam3E13>(pages, 0);
    const int ready = preparePage(p, time, checkOnly);
    if (ready != 0)
        return ready;
    p->setBit(kSetClockByteQV700, kSetClockBit, 1);
    return sendTime(*p, *time);
}
