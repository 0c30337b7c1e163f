/*
 * Moves the five staging values of mode page 3B between a PrefetchInformation record and the page
 * object, in two converter forms. One is a SingleStructConverter given one ModeParam, used for
 * models up to QV600. The other is a page-list converter that takes the first page of a ParamPG
 * array. Both forms go through readPrefetch and writePrefetch, so the fields and their order are
 * the same, and only the QV700 read clears the record first. The set path runs
 * checkPrefetchInformation before a unit is opened, so a value outside a field's range is refused
 * rather than narrowed.
 */
#include "features/admin/PrefetchInformationConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ApiGuard.h"
#include "core/foundation/ThreadLock.h"
#include "pages/ModeParam3B.h"

// Pins the public record's layout: 20 bytes, with the later fields at offsets 4, 8, 12 and 16.
static_assert(sizeof(PrefetchInformation) == 20, "PrefetchInformation is 20 bytes");
static_assert(offsetof(PrefetchInformation, stg_rd1) == 4, "stg_rd1 offset");
static_assert(offsetof(PrefetchInformation, stg_rd5) == 8, "stg_rd5 offset");
static_assert(offsetof(PrefetchInformation, stg_next) == 12, "stg_next offset");
static_assert(offsetof(PrefetchInformation, stg_hed_size) == 16, "stg_hed_size offset");

namespace {

constexpr int kPrefetchPage = 0x3B;
constexpr int kMaxWord = 65535;
constexpr int kMaxByte = 255;

// A page that is not a ModeParam3B, or no page, gives QV_ERR_INTERNAL. A null record is tested
// first, so it gives 258 even then.
int readPrefetch(ModeParam *param, PrefetchInformation *info) {
    ModeParam3B *page = dynamic_cast<ModeParam3B *>(param);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    info->stg_rd0 = page->getStaging0();
    info->stg_rd1 = page->getStaging1();
    info->stg_rd5 = page->getStaging5();
    info->stg_next = page->getNext();
    info->stg_hed_size = page->getHeadSize();
    return 0;
}

// Setters run in record order, and the first nonzero code stops the rest. Fields set before it
// stay set on the page object.
int writePrefetch(ModeParam *param, const PrefetchInformation *info) {
    ModeParam3B *page = dynamic_cast<ModeParam3B *>(param);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int rc = page->setStaging0(info->stg_rd0);
    if (rc == 0) {
        rc = page->setStaging1(info->stg_rd1);
    }
    if (rc == 0) {
        rc = page->setStaging5(info->stg_rd5);
    }
    if (rc == 0) {
        rc = page->setNext(info->stg_next);
    }
    if (rc == 0) {
        rc = page->setHeadSize(info->stg_hed_size);
    }
    return rc;
}

// 258 with its message when value is outside 0-max.
int checkRange(const char *name, int value, int max) {
    // With max 255, the value 255 passes, while 256 and -1 fail with the field's name and value.
    if (value < 0 || value > max) {
        return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : %s = %d", name, value);
    }
    return 0;
}

}  // namespace

PrefetchInformationConverter::PrefetchInformationConverter(PrefetchInformation *record)
    : SingleStructConverter(kPrefetchPage, 0), info(record) {}

int PrefetchInformationConverter::paramToStruct(ModeParam *page) {
    return readPrefetch(page, info);
}

int PrefetchInformationConverter::structToParam(ModeParam *page) {
    return writePrefetch(page, info);
}

PrefetchInformationConverterEx *PrefetchInformationConverterEx::create(Unit *,
                                                                       PrefetchInformation *info) {
    PrefetchInformationConverterEx *conv =
        new (std::nothrow) PrefetchInformationConverterQV700(info);
    null_check(conv);
    return conv;
}

int PrefetchInformationConverterQV700::paramToStruct(ParamPG **pages) {
    if (info != nullptr) {
        // Clearing first means a failed read, such as one given a page of the wrong class, hands
        // back a zero record instead of the caller's old values.
        std::memset(info, 0, sizeof *info);
    }
    return readPrefetch(pageAs<ModeParam>(pages, 0), info);
}

int PrefetchInformationConverterQV700::structToParam(ParamPG **pages) {
    return writePrefetch(pageAs<ModeParam>(pages, 0), info);
}

// info must not be null. For example, stg_rd1 = 70000 fails as stg_rd1, and stg_rd5, stg_next and
// stg_hed_size are not looked at.
int checkPrefetchInformation(const PrefetchInformation *info) {
    int rc = checkRange("stg_rd0", info->stg_rd0, kMaxWord);
    if (rc == 0) {
        rc = checkRange("stg_rd1", info->stg_rd1, kMaxWord);
    }
    if (rc == 0) {
        rc = checkRange("stg_rd5", info->stg_rd5, kMaxWord);
    }
    if (rc == 0) {
        rc = checkRange("stg_next", info->stg_next, kMaxByte);
    }
    if (rc == 0) {
        rc = checkRange("stg_hed_size", info->stg_hed_size, kMaxByte);
    }
    return rc;
}
