// The demo array: a QV700 (device type 0) holding a few RAID groups, LUs and host groups,
// whose performance counters grow while it runs, so that listings and reports made against
// it are not empty. `arraysim --demo` serves it; scripts/demo.sh shows it.
//
// Every byte is placed by hand from the page layouts (body offsets count from the page-code
// byte, after the 16-byte MODE SENSE(10) header); nothing here uses the library's classes.
//
// Pages (LUN 0):
//   3A     RAID groups: descriptor g at 16 + 32g (defined flag, level, start unit and HDU,
//          width, depth, type, minimum capacity 8-9, total capacity 12-15, free 16-19),
//          drive chain entry (u, h) at 1456 + 60u + 4h (next unit, next HDU, parity group);
//          2,356 bytes.
//   3E/16  LU list: entry n at 16 + 32n (LU number 16-bit, controllers current << 4 |
//          default, condition, RAID group, level, format/valid, last LU of the group,
//          capacity 8-11, staging 12-13, LU type 20, partition 21, stripe 22-23, use type
//          24, current partition 26, pair partition 27); 65,552 bytes.
//   3E/35  host groups: entry 16 + 12288c + 6144p + 48g (defined flag, name at +8, 16).
//   3E/18  port and host-group options (all zero: standard mode); 12,400 bytes.
//   3E/80  LU mapping: 16 + 131072c + 65536p + 512g + 2h (16-bit LU, 0xFFFF none; mapping
//          mode at 14); 262,160 bytes.
//   3E/83  LUN management (no host registered); 43,424 bytes.
//   per controller, rewritten four times a second (setControllerPage):
//   3E/42  counters per port (16 + 32p), LU (80 + 32n), RAID group (65,616 + 32r), extended
//          LU (67,072 + 216n, six command blocks of 36), host tag count (509,696 + 2n);
//          513,792 bytes.
//   3E/43  cache (16-32) and partitions (48 + 32p); 1,072 bytes.
//   3E/44  processor (16 + 32k, high +16, low +20), back end (272 + 64a + 32b), drives
//          (528 + 480u + 32h), drive operation (14,928 + 1200u + 80h), cache bus (50,944);
//          50,972 bytes.
//   3E/C2  control and transfer commands per port (16 + 80p) and LU (176 + 32n); 65,712 bytes.
// Each counter page says at 14-15 that it holds every collection kind (0x7F).
#ifndef BRELMOX_SIM_DEMOARRAY_H
#define BRELMOX_SIM_DEMOARRAY_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "sim/ArraySim.h"
#include "sim/Profiles.h"

namespace arraysim {

// Sets what the demo needs in the profile options: installed parts, and the function
// revision without the extended iSCSI login function (the host configuration is then read
// from 3E/18 and 3E/80). false (and *error) for a model other than QV700 / QV700M.
bool demoProfileOptions(ProfileOptions *options, std::string *error = nullptr);

// Stores the RAID-group, LU and host-configuration pages of the demo array.
void applyDemoVolumes(Array &array);

// The counter pages of both controllers as they stand `seconds` after the array started.
void applyDemoCounters(Array &array, double seconds);

// Keeps the counter pages moving: writes them at once and then every 250 ms from a thread
// of its own, until it is destroyed.
class DemoCounters {
  public:
    explicit DemoCounters(Array &array);
    ~DemoCounters();
    DemoCounters(const DemoCounters &) = delete;
    DemoCounters &operator=(const DemoCounters &) = delete;

  private:
    Array &array_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace arraysim

#endif  // BRELMOX_SIM_DEMOARRAY_H
