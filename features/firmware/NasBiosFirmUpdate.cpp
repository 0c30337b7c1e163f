// The NNC BIOS exchanges on pages 3E/AD, AE, AF and A3.
#include "features/firmware/NasBiosFirmUpdate.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "brelmox/results.h"
#include "core/foundation/Log.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "pages/ModeParam3EA3.h"
#include "pages/ModeParam3EAD.h"
#include "pages/ModeParam3EAE.h"
#include "pages/ModeParam3EAF.h"

// These asserts fix the layout that paramToStruct_create_BiosRevision fills: 52 bytes in all, with
// the nnc revisions starting at offset 16.
static_assert(sizeof(NNCBiosRevisionList) == 52, "NNCBiosRevisionList is 52 bytes");
static_assert(offsetof(NNCBiosRevisionList, nnc) == 16, "nnc at 16");
static_assert(sizeof(NNCBiosDownloadStatus) == 8, "NNCBiosDownloadStatus is 8 bytes");

// Only a unit of QV type 4 gets a converter, the QV700 one.
NasBiosFirmUpdateConverter *NasBiosFirmUpdateConverter::create(Unit *unit) {
    NasBiosFirmUpdateConverter *c = nullptr;
    if (unit != nullptr && unit->getQVType() == 4)
        c = new (std::nothrow) NasBiosFirmUpdateConverterQV700();
    null_check(c);
    c->setUnit(unit);
    return c;
}

// Each factory sets the mode that chooses the page and the direction of the exchange. Start,
// upload and status also carry the PCB, and the revision request carries none.
NasBiosFirmUpdateConverter *NasBiosFirmUpdateConverter::create_StartFirmup(Unit *unit, int pcb) {
    NasBiosFirmUpdateConverter *c = create(unit);
    c->setMode(kStart);
    c->setPCB(pcb);
    return c;
}

NasBiosFirmUpdateConverter *NasBiosFirmUpdateConverter::create_FirmUpload(
    Unit *unit, int pcb, NasBiosUploadInformation *info) {
    NasBiosFirmUpdateConverter *c = create(unit);
    c->setMode(kUpload);
    c->setPCB(pcb);
    c->setUploadInformation(info);
    return c;
}

NasBiosFirmUpdateConverter *NasBiosFirmUpdateConverter::create_UploadStatus(
    Unit *unit, int pcb, NasBiosUploadStatus *s) {
    NasBiosFirmUpdateConverter *c = create(unit);
    c->setMode(kStatus);
    c->setPCB(pcb);
    c->setUploadStatus(s);
    return c;
}

NasBiosFirmUpdateConverter *NasBiosFirmUpdateConverter::create_GetBiosRevision(
    Unit *unit, NNCBiosRevisionList *list) {
    NasBiosFirmUpdateConverter *c = create(unit);
    c->setMode(kRevision);
    c->setRevisionList(list);
    return c;
}

// The extension code depends only on the mode, and the argument is ignored. A mode that is not set
// gives 0.
int NasBiosFirmUpdateConverter::getExtCode(int) {
    switch (biosMode) {
    case kStart:
        return 0xAD;
    case kUpload:
        return 0xAE;
    case kStatus:
        return 0xAF;
    case kRevision:
        return 0xA3;
    default:
        return 0;
    }
}

int NasBiosFirmUpdateConverterQV700::invalidMode() {
    apiErrorPut(QV_ERR_INTERNAL, "Invalid bios_mode (%d)", biosMode);
    return QV_ERR_INTERNAL;
}

// Page data is read into structures only for status and revision. Start and upload go the other
// way in structToParam, and any other mode is logged as an internal error.
int NasBiosFirmUpdateConverterQV700::paramToStruct(ParamPG **pages) {
    ParamPG *page = pageAs<ParamPG>(pages, 0);
    switch (biosMode) {
    case kStatus:
        return paramToStruct_create_UploadStatus(page);
    case kRevision:
        return paramToStruct_create_BiosRevision(page);
    default:
        return invalidMode();
    }
}

int NasBiosFirmUpdateConverterQV700::structToParam(ParamPG **pages) {
    ParamPG *page = pageAs<ParamPG>(pages, 0);
    switch (biosMode) {
    case kStart:
        return structToParam_StartFirmup(page);
    case kUpload:
        return structToParam_FirmupUpload(page);
    default:
        return invalidMode();
    }
}

int NasBiosFirmUpdateConverterQV700::paramToStruct_create_UploadStatus(ParamPG *p) {
    // dynamic_cast confirms the page is of the expected type. A wrong page or a missing
    // destination gives QV_ERR_INTERNAL.
    ModeParam3EAF *page = dynamic_cast<ModeParam3EAF *>(p);
    if (page == nullptr || status == nullptr)
        return QV_ERR_INTERNAL;
    status->valid = page->getValid(pcb);
    status->status = page->getFirmupStatus(pcb);
    status->errorInfo = page->getFirmupErrorInfo(pcb);
    return 0;
}

int NasBiosFirmUpdateConverterQV700::paramToStruct_create_BiosRevision(ParamPG *p) {
    ModeParam3EA3 *page = dynamic_cast<ModeParam3EA3 *>(p);
    if (page == nullptr || revisions == nullptr)
        return QV_ERR_INTERNAL;
    // Of the four NAS ports, only those of kind 1 are marked mounted and get their 8 revision
    // bytes. For the other ports mount is set to 0 and the revision field is left as it was.
    for (int n = 0; n < 4; ++n) {
        if (unit != nullptr && unit->getNASPortKind(n) == 1) {
            revisions->mount[n] = 1;
            char text[8] = {};
            page->getBiosRevision(n, text);
            std::memcpy(revisions->nnc[n].nncbiosrevision, text, sizeof text);
        } else {
            revisions->mount[n] = 0;
        }
    }
    return 0;
}

int NasBiosFirmUpdateConverterQV700::structToParam_StartFirmup(ParamPG *p) {
    ModeParam3EAD *page = dynamic_cast<ModeParam3EAD *>(p);
    if (page == nullptr)
        return QV_ERR_INTERNAL;
    return page->setPCB(pcb);
}

int NasBiosFirmUpdateConverterQV700::structToParam_FirmupUpload(ParamPG *p) {
    ModeParam3EAE *page = dynamic_cast<ModeParam3EAE *>(p);
    if (page == nullptr || upload == nullptr)
        return QV_ERR_INTERNAL;
    // The setters run in order, and the first non-zero code skips the rest and is returned.
    int rc = page->setPCB(pcb);
    if (rc == 0)
        rc = page->setBiosDizo6Kind(upload->kind);
    if (rc == 0)
        rc = page->setLocateKind(upload->locate_kind);
    if (rc == 0)
        rc = page->setTransSize(static_cast<unsigned long>(upload->transfer_size));
    if (rc == 0)
        rc = page->setBiosDizo6Data(upload->data);
    return rc;
}
