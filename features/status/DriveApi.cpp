// The drive API: QV_GetDriveStatus (the state of every drive slot),
// QV_GetDriveInformation (one drive's identity) and QV_GetDriveInformationAll
// (every drive's identity). Each runs the status frame around its converter:
// entry line, argument check, unit, controller selection, the read, exit line.
// None checks the model: the unit lookup refuses VU350 and ZI400.
#include <cstddef>
#include <memory>
#include <new>

#include "brelmox/results.h"
#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/ApiGuard.h"
#include "core/unit/Unit.h"
#include "features/status/DiskDriveAllInfoConverter.h"
#include "features/status/DiskDriveConverter.h"
#include "features/status/DiskDriveInformationConverter.h"
#include "features/common/DriveGrid.h"
#include "features/common/StatusFrame.h"
#include "setup/ApiFrame.h"

// The records are fixed binary blocks that callers and the bridge address by
// offset.
static_assert(sizeof(DiskDrive) == 28, "DiskDrive is 28 bytes");
static_assert(offsetof(DiskDrive, port_no) == 0, "port_no offset");
static_assert(offsetof(DiskDrive, row_no) == 4, "row_no offset");
static_assert(offsetof(DiskDrive, mount) == 8, "mount offset");
static_assert(offsetof(DiskDrive, attribute) == 12, "attribute offset");
static_assert(offsetof(DiskDrive, drv_state) == 16, "drv_state offset");
static_assert(offsetof(DiskDrive, spare_of_disk_port) == 20, "spare_of_disk_port offset");
static_assert(offsetof(DiskDrive, spare_of_disk_row) == 24, "spare_of_disk_row offset");

// By these offsets vendor spans 9 bytes, product 17 and revision 6 before lastLBA at 32; the
// INQUIRY texts are written into those spaces.
static_assert(sizeof(DiskDriveInformation) == 76, "DiskDriveInformation is 76 bytes");
static_assert(offsetof(DiskDriveInformation, vendor) == 0, "vendor offset");
static_assert(offsetof(DiskDriveInformation, product) == 9, "product offset");
static_assert(offsetof(DiskDriveInformation, revision) == 26, "revision offset");
static_assert(offsetof(DiskDriveInformation, lastLBA) == 32, "lastLBA offset");
static_assert(offsetof(DiskDriveInformation, drive_capacity) == 36, "drive_capacity offset");
static_assert(offsetof(DiskDriveInformation, add_info_index) == 48, "add_info_index offset");
static_assert(offsetof(DiskDriveInformation, serial) == 52, "serial offset");
static_assert(offsetof(DiskDriveInformation, unit_type) == 64, "unit_type offset");
static_assert(offsetof(DiskDriveInformation, unit_type_sub_code) == 68,
              "unit_type_sub_code offset");
static_assert(offsetof(DiskDriveInformation, drive_rotation) == 72, "drive_rotation offset");
// Keeps the public slot count equal to the grid constant, so an array sized by either cannot drift
// from the other.
static_assert(QV_DRIVE_SLOTS == drivegrid::kSlots, "the drive arrays hold the whole grid");

// The null check runs inside the frame, so a rejected call still gets its entry and exit lines.
// kExitLine keeps the exit line when memory runs out; the two functions below pass kNone.
int QV_GetDriveStatus(const char *name, const QVSessionInfo *session, DiskDrive *drives) {
    return statusApi("QV_GetDriveStatus", {apiWord(name), apiWord(session), apiWord(drives)},
                     NoMemoryExit::kExitLine, [&] {
                         if (drives == nullptr)
                             return apiFail(QV_ERR_INVALID_PARAMETER,
                                            "Invalid Parameter : drive = NULL");
                         // The -1 leaves the controller choice to the library. The lambda runs
                         // only after runStatusSteps has opened the unit, so create can pick the
                         // model's subclass from it.
                         return runStatusSteps({name, session, -1}, StatusTransfer::kRead,
                                               noStatusGate, [&](Unit *unit) {
                                                   return std::unique_ptr<DiskDriveConverter>(
                                                       DiskDriveConverter::create(unit, drives));
                                               });
                     });
}

// The drive is checked against the model's limits once the controller check
// has loaded them, so this function runs the frame's unit steps itself.
int QV_GetDriveInformation(const char *name, const QVSessionInfo *session, int hdu, int unitNo,
                           DiskDriveInformation *drive) {
    return statusApi(
        "QV_GetDriveInformation",
        {apiWord(name), apiWord(session), apiWord(hdu), apiWord(unitNo), apiWord(drive)},
        NoMemoryExit::kNone, [&] {
            if (drive == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : drive = NULL");
            ApiUnit unit;
            // Each step runs only when the one before returned 0. The first nonzero code is
            // returned as it stands, with no message added here.
            int rc = unit.open(name, session);
            if (rc == 0)
                rc = unit.initialize(-1);
            if (rc == 0)
                rc = ValidDriveCheck(unit.get(), unitNo, hdu);
            if (rc != 0)
                return rc;
            // Models whose type number is at most QV_TYPE_RE500 ask the drive itself through the
            // F0 pass-through. Later models take the identity from the all-information read for
            // this hdu and unitNo.
            if (unit->getQVType() <= QV_TYPE_RE500) {
                // conv lives on the stack for the one diagnostic call. On this path only vendor,
                // product and revision of the caller's record are written.
                DiskDriveInformationConverter conv(hdu, unitNo, drive);
                return unit->diagnostic(&conv, -1);
            }
            return getDriveInformationFromAllInfo(unit.get(), hdu, unitNo, drive);
        });
}

int QV_GetDriveInformationAll(const char *name, const QVSessionInfo *session,
                              DiskDriveInformation *drives) {
    return statusApi(
        "QV_GetDriveInformationAll", {apiWord(name), apiWord(session), apiWord(drives)},
        NoMemoryExit::kNone, [&] {
            if (drives == nullptr)
                return apiFail(QV_ERR_INVALID_PARAMETER, "Invalid Parameter : drives = NULL");
            return runStatusSteps({name, session, -1}, StatusTransfer::kRead, noStatusGate,
                                  [&](Unit *unit) -> std::unique_ptr<StructConverter> {
                                      // This is the same model split as the single-drive call.
                                      // RE500 and lower use a nothrow allocation, so a failure
                                      // gives an empty pointer rather than an exception; later
                                      // models get the Ex converter from create.
                                      if (unit->getQVType() <= QV_TYPE_RE500)
                                          return std::unique_ptr<StructConverter>(
                                              new (std::nothrow) DiskDriveAllInfoConverter(drives));
                                      return std::unique_ptr<StructConverter>(
                                          DiskDriveAllInfoConverterEx::create(unit, drives));
                                  });
        });
}
