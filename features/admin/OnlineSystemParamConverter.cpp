/*
 * Moves page 3E/39 of the array to and from an OnlineSystemParam record, picking a QV600 or QV700
 * converter by the unit's model. The QV600 converter rebuilds each page word whole from the
 * record. The QV700 converter fills the record's index words and, on a write, reads each word back
 * from the page and changes only the bits the record carries. SwitchBit tables map the E option 2
 * word both ways, and the helper functions treat only a field value of exactly 1 as on and a
 * negative page value as carrying no bits.
 */
#include "features/admin/OnlineSystemParamConverter.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/RevisionGates.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3E39.h"

// Pins the record layout callers share: a change to SystemParamCtl or OnlineSystemParam that moves
// these fields stops the build here.
static_assert(sizeof(SystemParamCtl) == 12, "SystemParamCtl is 12 bytes");
static_assert(offsetof(SystemParamCtl, error_out) == 8, "error_out offset");
static_assert(offsetof(SystemParamCtl, write_verify) == 9, "write_verify offset");
static_assert(sizeof(OnlineSystemParam) == 84, "OnlineSystemParam is 84 bytes");
static_assert(offsetof(OnlineSystemParam, procom) == 8, "procom offset");
static_assert(offsetof(OnlineSystemParam, add_bat_unit) == 20, "add_bat_unit offset");
static_assert(offsetof(OnlineSystemParam, drv_detach) == 25, "drv_detach offset");
static_assert(offsetof(OnlineSystemParam, web_title) == 26, "web_title offset");
static_assert(offsetof(OnlineSystemParam, ctl) == 60, "ctl offset");

namespace {

// Both controller entries of the record are read and written, whatever the unit's configuration.
constexpr int kControllers = 2;
// checkWebTitle scans no further than this, so an unterminated full title field is never read past
// its end.
constexpr std::size_t kWebTitleLength = 32;

// Page bits of page 3E/39.
constexpr int kOptionDriveDetach = 0x0800;  // option word
constexpr int kEOptionProcom = 0x1000;      // E option word
constexpr int kEOptionWarning = 0x0800;
constexpr int kEOptionHitGuarantee = 0x0200;
constexpr int kProcessMode2CommandQue = 0x08;
constexpr int kDebugShutdown = 0x80;
constexpr int kCtlConfigErrorOut = 0x08;
constexpr int kCtlProcessModeWriteVerify = 0x20;
constexpr int kCtlProcessMode2ErrorOut = 0x10;

// error_out from the controller's two error-output bits.
constexpr int kErrorOutFirst = 1;
// On a QV600 write, bit 0 of error_out sets the configuration bit, and only both bits together set
// the process-mode-2 bit. So error_out 1 writes config only, 3 writes both, and 2 writes neither.
// A read gives back only 1 or 3.
constexpr int kErrorOutBoth = 3;

// A switch of the record and its bit in a page word (and, on QV700, its
// index bit).
struct SwitchBit {
    // A pointer to member lets one table drive both the read loop and the write loop.
    char OnlineSystemParam::*field;
    int mask;
    // Only the QV700 read consults this; the QV600 converter ignores it.
    int index;
};

// The E option 2 word, every bit of it the QV600 family carries.
constexpr SwitchBit kEOption2QV600[] = {
    {&OnlineSystemParam::nx_connect, 0x8000, QV_OSP_NX_CONNECT},
    {&OnlineSystemParam::auto_reconst, 0x4000, QV_OSP_AUTO_RECONST},
    {&OnlineSystemParam::force_write_through, 0x2000, QV_OSP_FORCE_WRITE_THROUGH},
    {&OnlineSystemParam::change_lu, 0x1000, QV_OSP_CHANGE_LU},
    {&OnlineSystemParam::multi_stream, 0x0800, QV_OSP_MULTI_STREAM},
    {&OnlineSystemParam::multi_stream_write, 0x0400, QV_OSP_MULTI_STREAM_WRITE},
    {&OnlineSystemParam::multi_stream_read, 0x0200, QV_OSP_MULTI_STREAM_READ},
    {&OnlineSystemParam::high_seq_write, 0x0080, QV_OSP_HIGH_SEQ_WRITE},
    {&OnlineSystemParam::vn_io_switch, 0x0040, QV_OSP_VN_IO_SWITCH},
    {&OnlineSystemParam::sync_cache_exe, 0x0020, QV_OSP_SYNC_CACHE_EXE},
    {&OnlineSystemParam::sync_cache_inv, 0x0010, QV_OSP_SYNC_CACHE_INV},
};

// The bits of the E option 2 word the QV700 family carries.
constexpr SwitchBit kEOption2QV700[] = {
    {&OnlineSystemParam::nx_connect, 0x8000, QV_OSP_NX_CONNECT},
    {&OnlineSystemParam::auto_reconst, 0x4000, QV_OSP_AUTO_RECONST},
    {&OnlineSystemParam::force_write_through, 0x2000, QV_OSP_FORCE_WRITE_THROUGH},
    {&OnlineSystemParam::change_lu, 0x1000, QV_OSP_CHANGE_LU},
    {&OnlineSystemParam::vn_io_switch, 0x0040, QV_OSP_VN_IO_SWITCH},
    {&OnlineSystemParam::sync_cache_exe, 0x0020, QV_OSP_SYNC_CACHE_EXE},
};

// QV700 index words: every field the generation supports; the ones an array
// can use without the drive-detach function.
constexpr int kQV700Valid = QV_OSP_HIT_GUARANTEE | QV_OSP_NX_CONNECT | QV_OSP_AUTO_RECONST |
                            QV_OSP_FORCE_WRITE_THROUGH | QV_OSP_CHANGE_LU | QV_OSP_SHUTDOWN_CHK1 |
                            QV_OSP_VN_IO_SWITCH | QV_OSP_SYNC_CACHE_EXE | QV_OSP_WEB_TITLE;
// Drive detach is supported but is added to valid_index only when the microprogram offers it.
constexpr int kQV700Support = kQV700Valid | QV_OSP_DRV_DETACH;
// Both index words of each controller carry the write-verify bit alone.
constexpr int kQV700CtlIndex = QV_OSP_CTL_WRITE_VERIFY;

// 1 when a page value read inside the page has the bit (a value outside the
// page, -1, has none).
char flagOf(int word, int mask) {
    // Example: flagOf(0x0A00, 0x0800) is 1, and flagOf(-1, 0x0800) is 0.
    return word >= 0 && (word & mask) != 0 ? 1 : 0;
}

// mask when the switch is on (exactly 1), else 0.
int bitOf(char field, int mask) {
    // Any other value, 2 for instance, counts as off and contributes no bit.
    return field == 1 ? mask : 0;
}

// word with mask set when the switch is on, cleared otherwise.
int withBit(int word, char field, int mask) {
    // Example: withBit(0x0A00, 0, 0x0800) gives 0x0200, and withBit(0x0200, 1, 0x0800) gives
    // 0x0A00.
    return (word & ~mask) | bitOf(field, mask);
}

}  // namespace

OnlineSystemParamConverter *OnlineSystemParamConverter::create(Unit *unit,
                                                               OnlineSystemParam *info) {
    OnlineSystemParamConverter *conv = nullptr;
    // A null unit gives -1, which matches neither branch, so conv stays null and null_check
    // handles it.
    const int model = unit != nullptr ? unit->getQVType() : -1;
    if (model == QV_TYPE_QV600) {
        conv = new (std::nothrow) OnlineSystemParamConverterQV600(info);
    } else if (model == QV_TYPE_QV700) {
        conv = new (std::nothrow) OnlineSystemParamConverterQV700(info);
    }
    null_check(conv);
    // Binds the unit the model-specific checks (hasErrorOutput, hasDriveDetach) later read.
    conv->setUnit(unit);
    return conv;
}

// Returns QV_ERR_BAD_WEB_TITLE on the first forbidden character. Only characters before a
// terminator or the 32-character limit are examined.
int OnlineSystemParamConverter::checkWebTitle(const char *title) {
    if (title == nullptr) {
        return 0;
    }
    const std::size_t n = strnlen(title, kWebTitleLength);
    for (std::size_t i = 0; i < n; ++i) {
        if (title[i] == '\\' || title[i] == '\'' || title[i] == '"') {
            return QV_ERR_BAD_WEB_TITLE;
        }
    }
    return 0;
}

// ---- QV600 family ----

bool OnlineSystemParamConverterQV600::hasErrorOutput() const {
    const Unit *u = getUnit();
    // With no unit bound, the error-output fields are treated as present.
    return u == nullptr || !(u->isQV600H() || u->isQV600AT());
}

int OnlineSystemParamConverterQV600::paramToStruct(ParamPG **pages) {
    ModeParam3E39 *page = pageAs<ModeParam3E39>(pages, 0);
    // The record is checked before the page, so a null record wins over a missing page.
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    // The clear leaves the index words at 0. It also leaves warning_report and error_out at 0
    // whenever hasErrorOutput is false.
    std::memset(info, 0, sizeof *info);
    const bool errorOutput = hasErrorOutput();
    info->drv_detach = flagOf(page->getOptionCommon(), kOptionDriveDetach);
    const int eOption = page->getEOptionCommon();
    info->procom = flagOf(eOption, kEOptionProcom);
    if (errorOutput) {
        info->warning_report = flagOf(eOption, kEOptionWarning);
    }
    info->hit_guarantee = flagOf(eOption, kEOptionHitGuarantee);
    const int eOption2 = page->getEOption2Common();
    for (const SwitchBit &s : kEOption2QV600) {
        info->*s.field = flagOf(eOption2, s.mask);
    }
    info->command_que = flagOf(page->getProcessMode2(), kProcessMode2CommandQue);
    info->shutdown_chk1 = flagOf(page->getDebugMode(), kDebugShutdown);
    page->getWebTitle(info->web_title);
    for (int c = 0; c < kControllers; ++c) {
        SystemParamCtl &ctl = info->ctl[c];
        ctl.write_verify = flagOf(page->getCTLProcessMode(c), kCtlProcessModeWriteVerify);
        // Example: config bit set and process-mode-2 bit set gives error_out 3; config bit alone
        // gives 1.
        if (!errorOutput || flagOf(page->getCTLConfig(c), kCtlConfigErrorOut) == 0) {
            continue;  // without the first bit the second one means nothing
        }
        ctl.error_out = flagOf(page->getCTLProcessMode2(c), kCtlProcessMode2ErrorOut) != 0
                            ? kErrorOutBoth
                            : kErrorOutFirst;
    }
    return 0;
}

int OnlineSystemParamConverterQV600::structToParam(ParamPG **pages) {
    ModeParam3E39 *page = pageAs<ModeParam3E39>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    const bool errorOutput = hasErrorOutput();
    // The whole word is written, so every option bit other than drive detach goes out as 0.
    int rc = page->setOptionCommon(bitOf(info->drv_detach, kOptionDriveDetach));
    if (rc == 0) {
        int eOption =
            bitOf(info->procom, kEOptionProcom) | bitOf(info->hit_guarantee, kEOptionHitGuarantee);
        // On QV600H and QV600AT the warning bit is left out of eOption and is written as 0.
        if (errorOutput) {
            eOption |= bitOf(info->warning_report, kEOptionWarning);
        }
        rc = page->setEOptionCommon(eOption);
    }
    // Each setter runs only while every earlier one returned 0; the first nonzero code is returned
    // as is.
    if (rc == 0) {
        int eOption2 = 0;
        for (const SwitchBit &s : kEOption2QV600) {
            eOption2 |= bitOf(info->*s.field, s.mask);
        }
        rc = page->setEOption2Common(eOption2);
    }
    if (rc == 0) {
        rc = page->setProcessMode2(bitOf(info->command_que, kProcessMode2CommandQue));
    }
    if (rc == 0) {
        rc = page->setDebugMode(bitOf(info->shutdown_chk1, kDebugShutdown));
    }
    if (rc == 0) {
        rc = page->setWebTitle(info->web_title);  // at most 32 characters of the field
    }
    for (int c = 0; rc == 0 && c < kControllers; ++c) {
        const SystemParamCtl &ctl = info->ctl[c];
        // On QV600H and QV600AT neither the configuration nor the process-mode-2 setter is called
        // for the controller.
        if (errorOutput) {
            rc = page->setCTLConfig(
                c, (ctl.error_out & kErrorOutFirst) == kErrorOutFirst ? kCtlConfigErrorOut : 0);
            if (rc == 0) {
                rc = page->setCTLProcessMode2(c, (ctl.error_out & kErrorOutBoth) == kErrorOutBoth
                                                     ? kCtlProcessMode2ErrorOut
                                                     : 0);
            }
        }
        if (rc == 0) {
            rc = page->setCTLProcessMode(c, bitOf(ctl.write_verify, kCtlProcessModeWriteVerify));
        }
    }
    return rc;
}

// ---- QV700 family ----

bool OnlineSystemParamConverterQV700::hasDriveDetach() const {
    // A return of 0 from the gate means the microprogram offers drive detach.
    return revCheck_DriveDetach(getUnit(), false) == 0;
}

int OnlineSystemParamConverterQV700::paramToStruct(ParamPG **pages) {
    ModeParam3E39 *page = pageAs<ModeParam3E39>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    std::memset(info, 0, sizeof *info);
    // Index words are set after the clear, so every other field starts at 0.
    info->support_index = kQV700Support;
    info->valid_index = kQV700Valid;
    // Captured before drive detach can be added below; the drive-detach field is read separately
    // and not through fill.
    const int valid = info->valid_index;
    // fill sets a field only when its index bit is valid, so a field with no valid bit stays 0.
    auto fill = [&](char OnlineSystemParam::*field, int word, int mask, int index) {
        if ((valid & index) != 0) {
            info->*field = flagOf(word, mask);
        }
    };
    fill(&OnlineSystemParam::hit_guarantee, page->getEOptionCommon(), kEOptionHitGuarantee,
         QV_OSP_HIT_GUARANTEE);
    const int eOption2 = page->getEOption2Common();
    for (const SwitchBit &s : kEOption2QV700) {
        fill(s.field, eOption2, s.mask, s.index);
    }
    fill(&OnlineSystemParam::shutdown_chk1, page->getDebugMode(), kDebugShutdown,
         QV_OSP_SHUTDOWN_CHK1);
    if (hasDriveDetach()) {
        info->valid_index |= QV_OSP_DRV_DETACH;
        info->drv_detach = flagOf(page->getOptionCommon(), kOptionDriveDetach);
    }
    // QV_OSP_WEB_TITLE is part of kQV700Valid, so the title is always read here.
    if ((info->valid_index & QV_OSP_WEB_TITLE) != 0) {
        page->getWebTitle(info->web_title);
    }
    for (int c = 0; c < kControllers; ++c) {
        SystemParamCtl &ctl = info->ctl[c];
        ctl.support_index = kQV700CtlIndex;
        ctl.valid_index = kQV700CtlIndex;
        // Both controllers get the same index words and their own write-verify bit.
        ctl.write_verify = flagOf(page->getCTLProcessMode(c), kCtlProcessModeWriteVerify);
    }
    return 0;
}

// Each word is read from the page and only the record's bit is changed, so bits this record does
// not carry keep the page's values. The page therefore has to hold the values sensed from the
// array beforehand.
int OnlineSystemParamConverterQV700::structToParam(ParamPG **pages) {
    ModeParam3E39 *page = pageAs<ModeParam3E39>(pages, 0);
    if (info == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERNAL;
    }
    int rc = 0;
    // When drive detach is not offered, the option word is not written at all.
    if (hasDriveDetach()) {
        rc = page->setOptionCommon(
            withBit(page->getOptionCommon(), info->drv_detach, kOptionDriveDetach));
    }
    if (rc == 0) {
        rc = page->setEOptionCommon(
            withBit(page->getEOptionCommon(), info->hit_guarantee, kEOptionHitGuarantee));
    }
    if (rc == 0) {
        int eOption2 = page->getEOption2Common();
        for (const SwitchBit &s : kEOption2QV700) {
            eOption2 = withBit(eOption2, info->*s.field, s.mask);
        }
        rc = page->setEOption2Common(eOption2);
    }
    if (rc == 0) {
        rc = page->setDebugMode(withBit(page->getDebugMode(), info->shutdown_chk1, kDebugShutdown));
    }
    if (rc == 0) {
        rc = page->setWebTitle(info->web_title);  // at most 32 characters of the field
    }
    // The loop ends at the first failing setter, and that code is returned.
    for (int c = 0; rc == 0 && c < kControllers; ++c) {
        rc = page->setCTLProcessMode(c,
                                     withBit(page->getCTLProcessMode(c), info->ctl[c].write_verify,
                                             kCtlProcessModeWriteVerify));
    }
    return rc;
}
