/*
 * Converts the QV600-family tuning page 3E/3B to and from a TuningParam record. The static asserts
 * fix the record layout, with the two buffer sizes as single bytes at offsets 12 and 13. Whether
 * the read-buffer modes are read and written depends on hasMultiStream applied to revision.
 */
#include "features/admin/TuningParamConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "features/admin/TuningChecks.h"
#include "pages/ModeParam3E3B.h"

static_assert(sizeof(TuningParam) == 16, "TuningParam is 16 bytes");
static_assert(offsetof(TuningParam, reserve_rd_buf_mode) == 4, "reserve_rd_buf_mode offset");
static_assert(offsetof(TuningParam, current_rd_buf_mode) == 8, "current_rd_buf_mode offset");
static_assert(offsetof(TuningParam, reserve_buf_size) == 12, "reserve_buf_size offset");
static_assert(offsetof(TuningParam, current_buf_size) == 13, "current_buf_size offset");

namespace {

}  // namespace

TuningParamConverter *TuningParamConverter::create(Unit *, TuningParam *info) {
    TuningParamConverter *conv = new (std::nothrow) TuningParamConverterQV600(info);
    null_check(conv);
    return conv;
}

int TuningParamConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E3B *page = pageAs<ModeParam3E3B>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // Clearing first leaves def_mode 0. Below the multi-stream revision it also leaves both
    // read-buffer modes 0.
    std::memset(info, 0, sizeof *info);
    if (hasMultiStream(revision)) {
        info->reserve_rd_buf_mode = page->getReserveBufMode();
        info->current_rd_buf_mode = page->getCurrentBufMode();
    }
    // The sizes go into one-byte fields, so only the low byte of each page value is kept.
    info->reserve_buf_size = static_cast<char>(page->getReserveBuf());
    info->current_buf_size = static_cast<char>(page->getCurrentBuf());
    return 0;
}

int TuningParamConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E3B *page = pageAs<ModeParam3E3B>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The default mode is set before it is judged. def_mode 1 returns right after this setter, and
    // any value other than 0 and 1 is logged and refused only after setDefaultMode accepted it.
    int rc = page->setDefaultMode(info->def_mode);
    if (rc != 0 || info->def_mode == 1) {
        return rc;
    }
    if (info->def_mode != 0) {
        apiErrorPut(QV_ERR_INVALID_PARAMETER, "Outside the effective number(def_mode = %d)",
                    info->def_mode);
        return QV_ERR_INVALID_PARAMETER;
    }
    if (hasMultiStream(revision)) {
        rc = page->setReserveBufMode(info->reserve_rd_buf_mode);
    }
    if (rc == 0) {
        // The unsigned char cast keeps the byte within 0 to 255, so a negative char is not
        // sign-extended on its way to the setter.
        rc = page->setReserveBuf(static_cast<unsigned char>(info->reserve_buf_size));
    }
    return rc;
}
