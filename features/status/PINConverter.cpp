/*
 * Reads per-LU pinned-data counts from the 3E/17 or 3E/30 mode page, and a total pinned length
 * from diagnostic page F3. fillPinCounts is the shared path. PINConverter2 picks the older or
 * newer count layout from the model and revision, while the PINConverter2Ex classes that create
 * builds for QV600 and QV700 units pass false and read the newer layout. Both mode-page converters
 * refuse to write: structToParam returns -1.
 */
#include "features/status/PINConverter.h"

#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "brelmox/unit.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/status/PinCountsOlder.h"
#include "pages/DiagParamF3.h"
#include "pages/ModeParam3E17.h"
#include "pages/ModeParam3E30.h"

namespace {

// The counts of LUs 0..n-1 whose defined status is non-zero. An LU beyond
// the page's entries reads a status of -1 and counts as not defined.
template <class Page>
void fillDefined(const Page &page, int n, int *counts) {
    for (int i = 0; i < n; ++i) {
        // Only a positive status is copied. Status 0 and the -1 of an LU past the entries leave
        // the zero set by fillPinCounts.
        if (page.getLuDefinedStatus(i) > 0)
            counts[i] = page.getPinInfo(i);
    }
}

// The n counts of the older layout from entry 0, as far as the body holds them.
void fillOlder(const ModeParam &page, int luCount, int *counts) {
    PinCountsOlder older(page);
    // The count is the smallest of the page's entry count, the LU count and the entries the body
    // can hold, so no read runs past the body.
    const int n = boundedCount(boundedCount(older.getEntryCount(), luCount), older.entriesInBody());
    for (int i = 0; i < n; ++i)
        counts[i] = older.getPinInfo(i);
}

}  // namespace

bool isOlderPinLayout(int qvType, const char *revision) {
    // A null revision counts as the newer layout.
    return qvType == QV_TYPE_RE500 && revision != nullptr &&
           Unit::versionCompare(revision, "0509") < 0;
}

int checkPinInfoVersion(Unit *unit) {
    // VU350 is exempt. Any other model needs a microprogram of at least "0451/A". The unit must
    // not be null, since it is dereferenced here.
    if (unit->getQVType() != QV_TYPE_VU350 && unit->versionCompare("0451/A") < 0)
        return QV_ERR_UNSUPPORTED_MICRO;
    return 0;
}

int fillPinCounts(ModeParam *page, int luCount, bool older, int *counts) {
    auto *p17 = dynamic_cast<ModeParam3E17 *>(page);
    auto *p30 = dynamic_cast<ModeParam3E30 *>(page);
    if (p17 == nullptr && p30 == nullptr)
        return QV_ERR_INTERFACE;
    // The whole capacity is cleared before filling, so counts must hold kPinLuCapacity ints and
    // every LU at or above luCount reads 0.
    std::memset(counts, 0, sizeof(int) * kPinLuCapacity);
    const int n = boundedCount(luCount, kPinLuCapacity);
    if (older)
        fillOlder(*page, n, counts);
    else if (p17 != nullptr)
        fillDefined(*p17, n, counts);
    else
        fillDefined(*p30, n, counts);
    return 0;
}

// ---------------------------------------------------------------------------

PINConverter2::PINConverter2(int subpage, int luCount, int *counts)
    : SingleStructConverter(0x3E, 1, subpage, 0), luCount(luCount), counts(counts) {}

int PINConverter2::paramToStruct(ModeParam *page) {
    // The layout is chosen per read from the converter's qvType and revision.
    return fillPinCounts(page, luCount, isOlderPinLayout(qvType, revision), counts);
}

int PINConverter2::structToParam(ModeParam *) {
    return -1;
}

// ---------------------------------------------------------------------------

PINConverter2Ex *PINConverter2Ex::create(Unit *unit, int *counts) {
    if (unit == nullptr)
        return nullptr;
    const int lus = unit->getMaxLU();
    switch (unit->getQVType()) {
        case QV_TYPE_QV600:
            return new PINConverter2QV600(lus, counts);
        case QV_TYPE_QV700:
            switch (unit->getDeviceType()) {
                case QV_DEVICE_BASE:
                    return new PINConverter2QV700(lus, counts);
                case QV_DEVICE_H:
                    return new PINConverter2QV700H(lus, counts);
                case QV_DEVICE_S:
                case QV_DEVICE_AT_XS:
                    return new PINConverter2QV700S(lus, counts);
                default:
                    return nullptr;
            }
        default:
            return nullptr;
    }
}

int PINConverter2Ex::paramToStruct(ParamPG **pages) {
    // If page 0 is missing or not a ModeParam, page is null, the dynamic_casts in fillPinCounts
    // give null, and QV_ERR_INTERFACE is returned.
    ModeParam *page = pageAs<ModeParam>(pages, 0);
    return fillPinCounts(page, luCount, false, counts);
}

int PINConverter2Ex::structToParam(ParamPG **) {
    return -1;
}

// ---------------------------------------------------------------------------

PINConverter::PINConverter(int lun, std::uint64_t *total)
    : DiagnosticConverter(0xF3), lun(lun), total(total) {}

DiagParam *PINConverter::getSendDiag() {
    // A fresh F3 request page is built on each call.
    return DiagParamF3::createDiagParamF3();
}

int PINConverter::paramToStruct(DiagParam *page) {
    auto *f3 = dynamic_cast<DiagParamF3 *>(page);
    // The DRVRS length, the last of the four, ends at byte 47.
    if (f3 == nullptr || f3->getSize() < 48)
        return QV_ERR_INTERFACE;
    // Each length is an unsigned 32-bit word; their sum needs more bits.
    auto length = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); };
    *total = length(f3->getPINLength()) + length(f3->getDRVLength()) + length(f3->getDSCLength()) +
             length(f3->getDRVRSLength());
    return 0;
}
