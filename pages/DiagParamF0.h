// Diagnostic page F0: a SCSI command passed through to one disk drive. The
// request names the drive (port and row) and carries the drive command (an
// INQUIRY of 255 bytes); the reply carries the drive's status byte and, from
// byte 92 (RE500: 108) to the end, the data the drive returned.
//
// Offsets count from byte 0 of the diagnostic data (the page code).
#ifndef BRELMOX_PAGES_DIAGPARAMF0_H
#define BRELMOX_PAGES_DIAGPARAMF0_H

#include "core/param/DiagParam.h"
#include "core/param/LayoutPage.h"

// transferData: the first byte of the drive's data (it runs to the end of the
// reply).
#define DIAGPARAMF0_FIELDS(X) X(drivePort) X(driveRow) X(statusByteCode) X(transferData)
BRELMOX_PAGE_FIELDS(DiagParamF0Field, DIAGPARAMF0_FIELDS);
using DiagParamF0Layout = PageLayout<DiagParamF0Field>;

class DiagParamF0 : public LayoutPage<DiagParam, DiagParamF0Layout> {
  public:
    // Over a received reply (owned from now on); the revision is kept and
    // places the transfer data (RE500: byte 108, other models: 92).
    DiagParamF0(Bytes *data, const char *revision);
    // The transfer-data view is not deleted here: getTransferData's caller
    // owns it.
    ~DiagParamF0() override = default;

    // The request to drive (port, row): form 2 (RE500) the 32-byte request
    // with port and row in 4 bits each, any other form the 16-byte request
    // with 3 bits each. MemoryAllocationError when it cannot be allocated.
    static DiagParamF0 *createDiagParamF0(int form, int port, int row);
    // A received reply; MemoryAllocationError when it cannot be allocated
    // (data then stays with the caller).
    static DiagParamF0 *createDiagParamF0(Bytes *data, const char *revision);
    // Builds the request of the form over this object (the transfer data is
    // forgotten). 0.
    int initializeF0(int form, int port, int row);

    // Byte 4: the port in bits 6-4 (shifted down), the row in bits 2-0.
    // Outside the reply each reads its mask (7).
    virtual int getDrivePort() const { return num(F::drivePort); }
    virtual int getDriveRow() const { return num(F::driveRow); }
    // Byte 16: status byte of the drive command.
    int getStatusByteCode() const { return num(F::statusByteCode); }

    // A view of the reply from the transfer-data start to its end, made on the
    // first call (later calls return the same view); NULL when the reply is no
    // longer than the start. The view borrows the page's data: the caller
    // takes the view object over and deletes it (never the data) before the
    // page.
    Bytes *getTransferData();

  private:
    DiagParamF0();  // an empty request

    Bytes *transferData = nullptr;
};

#endif
