// The model recognisers of array discovery. Each reads a revision text and three
// bytes of the page-33 body at the places its generation keeps them and accepts
// the page only when all of them lie in the body and in range.
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam33.h"
#include "setup/Discover.h"

namespace {

// Where one generation keeps what discovery reads (body offsets; byte 0 is the
// page-code byte).
struct Recogniser {
    int qvType;
    char modelDigit;  // revision character 1
    int revisionAt;   // revision text
    int revisionLen;
    int hRevisionAt;               // revision of a page with 0xFF as character 1 (-1: none)
    int deviceAt;                  // device byte
    const unsigned char *devices;  // accepted device bytes
    int deviceCount;
    int confAt;  // configuration byte, accepted confMin..confMax
    int confMin;
    int confMax;
    int ctlAt;     // controller byte
    int serialAt;  // serial number
    int serialLen;
    bool serialOptional;  // a page cut before the serial number gives none
};

const unsigned char kQV700Devices[] = {0, 1, 2, 4};
const unsigned char kQV600Devices[] = {0, 1, 2};
const unsigned char kRE500Devices[] = {0, 1};

const Recogniser kQV700 = {QV_TYPE_QV700, '7', 8, 8, -1, 3, kQV700Devices, 4, 4, 1, 2, 5, 32, 8,
                           false};
const Recogniser kQV600 = {QV_TYPE_QV600, '6', 8, 6, 112, 3, kQV600Devices, 3, 4, 1, 3, 5, 96, 8,
                           false};
// The RE500 layout lies wholly beyond the base page's least length: its serial
// number is taken only when the page carries it.
const Recogniser kRE500 = {QV_TYPE_RE500, '5', 392, 6,   -1,  385, kRE500Devices, 2,
                           386,           1,   3,   387, 456, 4,   true};

bool fits(const Bytes *body, int at, int n) {
    return body != nullptr && at >= 0 && n >= 0 && n <= body->getLength() - at;
}

// Copies at most n characters of the body at `at` (up to a NUL) into dst[size].
void copyText(const Bytes *body, int at, int n, char *dst, size_t size) {
    memset(dst, 0, size);
    if (!fits(body, at, n))
        return;
    const unsigned char *src = body->getBytes() + at;
    for (int i = 0; i < n && static_cast<size_t>(i) + 1 < size && src[i] != '\0'; ++i)
        dst[i] = static_cast<char>(src[i]);
}

// 1 and the record filled when the page is one of r's generation, else 0.
int recognise(const Recogniser &r, Unit *unit, const ModeParam33 *page, DiscoverUnit *out) {
    const Bytes *body = page != nullptr ? page->getBody() : nullptr;
    if (body == nullptr || out == nullptr)
        return 0;
    int revisionAt = r.revisionAt;
    if (!fits(body, revisionAt, r.revisionLen))
        return 0;
    if (r.hRevisionAt >= 0 && body->get(revisionAt + 1) == 0xFF) {
        revisionAt = r.hRevisionAt;
        if (!fits(body, revisionAt, r.revisionLen))
            return 0;
    }
    if (body->get(revisionAt + 1) != static_cast<unsigned char>(r.modelDigit))
        return 0;
    if (!fits(body, r.deviceAt, 1) || !fits(body, r.confAt, 1) || !fits(body, r.ctlAt, 1))
        return 0;
    const int device = body->get(r.deviceAt);
    if (memchr(r.devices, device, static_cast<size_t>(r.deviceCount)) == nullptr)
        return 0;
    const int conf = body->get(r.confAt);
    if (conf < r.confMin || conf > r.confMax)
        return 0;
    if (!r.serialOptional && !fits(body, r.serialAt, r.serialLen))
        return 0;

    out->connect_type = static_cast<char>(unit != nullptr ? unit->getConnectType() : 0);
    memset(out->ip_dev, 0, sizeof out->ip_dev);
    const char *host = unit != nullptr ? unit->getHostName(0) : nullptr;
    if (host != nullptr)
        memcpy(out->ip_dev, host, strnlen(host, sizeof out->ip_dev - 1));
    out->qv_type = static_cast<char>(r.qvType);
    out->device_type = static_cast<char>(device);
    out->ctlno = static_cast<char>(body->get(r.ctlAt));
    copyText(body, r.serialAt, r.serialLen, out->serial, sizeof out->serial);
    out->unit_conf = (conf & 0x01) != 0 ? 1 : 0;
    return 1;
}

}  // namespace

DiscoverUnitConverter::DiscoverUnitConverter(Unit *unit, DiscoverUnit *out, ModeParam33 *page)
    : out_(out), unit_(unit), page_(page) {}

DiscoverUnitConverter::~DiscoverUnitConverter() {}

DiscoverUnitConverter *DiscoverUnitConverter::create(Unit *unit, DiscoverUnit *out,
                                                     ModeParam33 *page) {
    DiscoverUnitConverter *conv = new (std::nothrow) DiscoverUnitConverter(unit, out, page);
    null_check(conv);
    return conv;
}

int DiscoverUnitConverter::getQV700Param() {
    return recognise(kQV700, unit_, page_, out_);
}

int DiscoverUnitConverter::getQV600Param() {
    return recognise(kQV600, unit_, page_, out_);
}

int DiscoverUnitConverter::getRE500Param() {
    return recognise(kRE500, unit_, page_, out_);
}

int DiscoverUnitConverter::discovery() {
    if (getQV700Param() || getQV600Param() || getRE500Param())
        return 0;
    return apiFail(QV_ERR_UNSUPPORTED_DEVICE, "Discovered unit is unsupported.");
}
