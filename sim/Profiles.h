// Model profiles of the array simulator: the unit-information page 33 (one per controller)
// and the alert summary page 39 of each model, filled so that a host checking the array
// finds the model, configuration, controller numbers and addresses it registered.
//
// Every byte is placed by hand with PageBuilder from the page layouts; nothing here uses the
// library's page classes, so a misread layout cannot hide on both sides.
//
// Pages set by applyProfile (LUN 0):
//   page 33  MODE SENSE(10) reply (16-byte header + body), one per controller
//            (setControllerPage): controller number, own revision, pair revision differ;
//   page 39  MODE SENSE(6) reply (12-byte header + 16-byte body), the array's (setPage).
// Body offsets below count from the page-code byte (body byte n = reply byte 16 + n for
// page 33, 12 + n for page 39).
#ifndef BRELMOX_SIM_PROFILES_H
#define BRELMOX_SIM_PROFILES_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/ArraySim.h"

namespace arraysim {

// Alert bits of page 39, named by the flag values a host's alert check reports for them.
// A bit that the model's page has no place for is not written.
constexpr std::uint32_t kAlertSpareDrive = 0x1;
constexpr std::uint32_t kAlertDrive = 0x2;  // VU350: drive (5/0); others: drive400
constexpr std::uint32_t kAlertUPS = 0x4;
constexpr std::uint32_t kAlertBattery = 0x8;
constexpr std::uint32_t kAlertPS = 0x10;
constexpr std::uint32_t kAlertAC = 0x20;  // not on QV700
constexpr std::uint32_t kAlertBK = 0x40;
constexpr std::uint32_t kAlertFan = 0x80;
constexpr std::uint32_t kAlertCache = 0x100;
constexpr std::uint32_t kAlertWarning2 = 0x200;
constexpr std::uint32_t kAlertWarning1 = 0x400;  // not on QV700
constexpr std::uint32_t kAlertCTL = 0x800;
constexpr std::uint32_t kAlertLoop = 0x1000;
constexpr std::uint32_t kAlertEnclosure = 0x2000;
constexpr std::uint32_t kAlertRvrfSrc = 0x4000;
constexpr std::uint32_t kAlertSATASpareDrive = 0x8000;
constexpr std::uint32_t kAlertSATADrive = 0x10000;
constexpr std::uint32_t kAlertSEnc = 0x20000;
constexpr std::uint32_t kAlertSFP = 0x40000;  // QV700 only
constexpr std::uint32_t kAlertNNC = 0x80000;  // QV700 only

// What a model name stands for, and its defaults.
struct ModelInfo {
    const char *name;           // "VU350", ..., "QV700XS"
    int generation;             // 0 VU350, 1 ZI400, 2 RE500, 3 QV600, 4 QV700
    int deviceType;             // default device type (variant)
    const char *revision;       // default revision of both controllers
    const char *serial;         // default serial number
    std::size_t page33Size;     // default page-33 body length
    std::size_t revisionWidth;  // 6, or 8 on QV700
    std::size_t serialWidth;    // 4 below QV600, else 8
};

// Defaults (both controllers carry the same revision unless told otherwise):
//   model    gen dev revision    serial     page-33 body  revision / serial / ctl number at
//   VU350    0   0   "0356/A"    "3501"      464          191 / 456 / -   (device type at 9)
//   ZI400    1   0   "0456/A"    "4001"      464          191 / 456 / -   (device type at 9)
//   RE500    2   0   "055M/A"    "5001"      464          392 / 456 / 387 (device at 385)
//   QV600    3   0   "065C/M"    "60000001"  992          8 / 96 / 5      (device at 3)
//   QV600H   3   1   "065C/M"    "61000001"  1696         112 (0xFF at 9) / 96 / 5
//   QV700    4   0   "0712/A01"  "70000001"  2864         8 / 32 / 5      (= QV700M)
//   QV700H   4   1   "0712/A01"  "71000001"  2864
//   QV700S   4   2   "0712/A01"  "72000001"  2864
//   QV700XS  4   4   "0712/A01"  "74000001"  2864
//   QV700M   4   0   "0712/A01"  "70000001"  2864
// Configuration: dual → action mode 1 and controller condition 0x80; single → 2 and 0x00.

// The model of that name (exact, upper case), or nullptr.
const ModelInfo *findModel(const std::string &name);
// Every model name applyProfile takes, in a fixed order.
std::vector<std::string> modelNames();

struct ProfileOptions {
    // "VU350", "ZI400", "RE500", "QV600", "QV600H", "QV700" (= "QV700M"), "QV700H",
    // "QV700S", "QV700XS", "QV700M". The layout follows the name; deviceType only the byte.
    std::string model = "QV700";
    bool dual = true;  // configuration the pages report (action mode, condition bit 7)

    std::string serial;                        // "" → the model's default
    std::array<std::string, 2> revision;       // per controller; "" → the model's default
    std::array<std::string, 2> nextRevision;   // "" → the controller's own revision
    std::array<std::string, 2> flashRevision;  // "" → the controller's revision (not QV700)
    int deviceType = -1;                       // -1 → the model's default
    // Number each controller's page reports (-1: its own index 0 / 1).
    std::array<int, 2> controllerNumber = {{-1, -1}};
    // Controller IPv4 addresses written into both pages; "" → the array's listener address
    // of that controller (none on a single-controller array: 0.0.0.0). Not written on RE500.
    std::array<std::string, 2> ipAddress;
    std::string subnetMask = "255.0.0.0";
    std::string gateway = "0.0.0.0";

    // Seconds (QV600: reboot, replace; QV700 also the maxima); -1 → 330, 210, 900, 900.
    int rebootTime = -1;
    int replaceTime = -1;
    int maxRebootTime = -1;
    int maxReplaceTime = -1;

    // Restart of a controller by the replace command (the restart plan applyProfile sets):
    // it refuses connections for replaceTime seconds, then answers for restartNulSeconds
    // with NULs in its running revision (QV600 body 8, QV600H 112, QV700 8; older models
    // 191, RE500 392), then runs its next revision, which becomes its revision, with
    // replaceResult[ctl] in the replace-result byte (QV600 body 121, QV700 48) of both
    // controllers' pages. Until then the other controller's page shows NULs in its pair
    // revision (QV600 and QV700 body 24, RE500 408, older 218), then the new revision.
    // Page-33 fields the test sets are kept; page-33 pages it stored itself are replaced.
    int restartNulSeconds = 20;
    std::array<std::uint8_t, 2> replaceResult = {{0, 0}};

    // QV700 function-revision bitmap (128 bytes at 52); empty → all bits on (128 x 0xFF).
    // Shorter is padded with zeros, longer is cut.
    Bytes functionRevision;

    // Drive units installed (QV600 body 120, QV700 body 272); -1 → 2 (QV700 S, XS: 1).
    int driveUnits = -1;
    // Type byte of drive unit i (QV600 944+i, QV600H 1648+i, QV700 276+i); empty → 1 for
    // each installed unit, 0 for the rest.
    Bytes unitTypes;
    Bytes unitTypeSubCodes;  // QV600 960+i; empty → zeros
    int subDeviceType = 0;   // QV600 body 940

    // QV700 ports: ports per controller (body 191; -1 → M 2, H 4, S 1, XS 1), the kind of
    // each port (1720 + 4 ctl + port; -1 → 1 fibre channel on a mounted port, else 0),
    // the two-port option board bits (1732, bit ctl), NAS node types (2072 + n).
    int portsPerController = -1;
    std::array<std::array<int, 4>, 2> portKind = {{{{-1, -1, -1, -1}}, {{-1, -1, -1, -1}}}};
    std::uint8_t optionBoard = 0;
    std::array<std::uint8_t, 4> nncType = {{1, 1, 1, 1}};

    std::uint32_t alerts = 0;  // page 39: kAlert... bits

    // Page 33 reports installed parts in good order (sim/ProfileParts.h): power supplies,
    // fans and enclosure controllers of each installed drive unit, loops, cache modules of
    // the controllers present (QV600 and QV700 also set their cache-slot maximum to them:
    // QV600 2, QV600H 4, QV700 M 2, H 4, S 2, XS 1), host connectors, batteries normal.
    // false: those bytes stay zero (nothing installed, the cache slots normal).
    bool installedParts = false;

    // Raw overrides, applied last: bytes at a body offset (the page grows when needed),
    // on controller ctl's page 33 only (ctl -1: every controller).
    struct Field {
        std::size_t offset = 0;
        Bytes value;
        int ctl = -1;
    };
    std::vector<Field> page33Fields;
    std::vector<Field> page39Fields;
    // Page-33 body length (0 → the model's; smaller cuts the page: short-page tests).
    std::size_t page33Size = 0;
};

// The page-33 reply block (header included) that controller ctl (0 or 1) serves, for the
// controller addresses hosts[0], hosts[1] (dotted IPv4, "" none). Empty (and *error) on an
// unknown model or a bad address text.
Bytes buildPage33(const ProfileOptions &options, int ctl, const std::array<std::string, 2> &hosts,
                  std::string *error = nullptr);
// The page-39 reply block (header included). Empty (and *error) on an unknown model.
Bytes buildPage39(const ProfileOptions &options, std::string *error = nullptr);

// The restart plan of controller ctl (see ProfileOptions::restartNulSeconds) for the
// controller addresses hosts[0], hosts[1]. false (and *error) on refused options.
bool buildRestartPlan(const ProfileOptions &options, int ctl,
                      const std::array<std::string, 2> &hosts, RestartPlan *plan,
                      std::string *error = nullptr);

// Fills the array's page store: page 33 of each of its controllers (listener addresses as
// the controller IP addresses unless options.ipAddress says otherwise) and page 39, sets
// each controller's restart plan, and installs the model's diagnostic pages
// (sim/DiagPages.h). Other pages are left alone. false (and *error) when the options are
// refused; nothing is stored then.
bool applyProfile(Array &array, const ProfileOptions &options, std::string *error = nullptr);

}  // namespace arraysim

#endif  // BRELMOX_SIM_PROFILES_H
