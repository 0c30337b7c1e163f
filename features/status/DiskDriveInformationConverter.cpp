/*
 * Asks one drive for its identity through diagnostic page F0. getSendDiag builds the request for
 * the stored HDU and unit number, and paramToStruct turns the reply into the record's vendor,
 * product and revision texts.
 */
#include "features/status/DiskDriveInformationConverter.h"

#include <memory>

#include "brelmox/results.h"
#include "core/param/ParamInquiry.h"
#include "pages/DiagParamF0.h"

namespace {

constexpr int kDriveCommandPage = 0xF0;
// Drive status byte of a refused drive command.
constexpr int kDriveCommandRefused = 0x80;

}  // namespace

DiskDriveInformationConverter::DiskDriveInformationConverter(int h, int u,
                                                             DiskDriveInformation *out)
    : DiagnosticConverter(kDriveCommandPage), hdu(h), unitNo(u), record(out) {}

DiagParam *DiskDriveInformationConverter::getSendDiag() {
    return DiagParamF0::createDiagParamF0(getQVType(), hdu, unitNo);
}

int DiskDriveInformationConverter::paramToStruct(DiagParam *page) {
    if (record == nullptr)
        return QV_ERR_INVALID_PARAMETER;
    // A reply that is not a DiagParamF0 skips the refusal check and falls into the no-data branch,
    // so its texts are emptied and QV_ERR_INTERFACE returned.
    DiagParamF0 *reply = dynamic_cast<DiagParamF0 *>(page);
    // The refusal is tested before any data is read, so a refused command leaves the record
    // untouched.
    if (reply != nullptr && reply->getStatusByteCode() == kDriveCommandRefused)
        return QV_ERR_DRIVE_COMMAND;
    // The view borrows the reply's bytes; the INQUIRY object deletes the view.
    Bytes *data = reply != nullptr ? reply->getTransferData() : nullptr;
    if (data == nullptr) {
        record->vendor[0] = '\0';
        record->product[0] = '\0';
        record->revision[0] = '\0';
        return QV_ERR_INTERFACE;
    }
    ParamInquiry inquiry(data);
    inquiry.getVendor(record->vendor);
    inquiry.getProduct(record->product);
    inquiry.getRevision(record->revision);
    return 0;
}
