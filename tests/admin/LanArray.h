// What the maintenance-LAN and port-number tests add to the administration
// fixture: single or dual arrays, the page-3E reads and writes each controller
// received, and the QV700 function-revision bitmap with one bit off.
#ifndef BRELMOX_TESTS_ADMIN_LANARRAY_H
#define BRELMOX_TESTS_ADMIN_LANARRAY_H

#include <string>
#include <vector>

#include "tests/admin/AdminArray.h"

namespace admintest {

// 128 bytes of 0xFF but for byte `byte`, which lacks `bit`.
inline Bytes bitmapWithout(std::size_t byte, std::uint8_t bit) {
    Bytes b(128, 0xFF);
    b[byte] = static_cast<std::uint8_t>(0xFF & ~bit);
    return b;
}

class LanArrayTest : public AdminArrayTest {
  protected:
    // The model's array, one or two controllers, registered as "array1",
    // its records cleared.
    void startUnit(const std::string &model, bool dual, arraysim::ProfileOptions options = {}) {
        writeLanConf("RetryCount=0\nRetryCount(Sel)=0\n");
        ASSERT_TRUE(startArray(model, dual, options));
        registerArray();
        clear();
    }

    // Controller ctl's reads of page 3E subpage (MODE SENSE(10) or the
    // vendor read).
    std::vector<Dialogue> readsOf(int ctl, int subpage) const {
        std::vector<Dialogue> out;
        for (const Dialogue &d : dialogues(ctl)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0x5A || d.cdb[0] == 0xE1) &&
                (d.cdb[2] & 0x3F) == kVendorPage && d.cdb[3] == subpage) {
                out.push_back(d);
            }
        }
        return out;
    }
    // Controller ctl's page writes (MODE SELECT(10) or the vendor write).
    std::vector<Dialogue> writesOf(int ctl) const {
        std::vector<Dialogue> out;
        for (const Dialogue &d : dialogues(ctl)) {
            if (!d.cdb.empty() && (d.cdb[0] == 0x55 || d.cdb[0] == 0xE0)) {
                out.push_back(d);
            }
        }
        return out;
    }
    // True when neither controller received anything.
    bool nothingSent() const { return dialogues(0).empty() && dialogues(1).empty(); }
};

}  // namespace admintest

#endif
