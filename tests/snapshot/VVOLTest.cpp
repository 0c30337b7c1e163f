// QV_CreateVVOL and QV_DeleteVVOL end to end: the 3E/3E bytes of a create
// and a delete (operation, P-VOL, entry 0 only) on QV600 and QV700, and the
// argument refusals, which select nothing.
#include <functional>
#include <string>
#include <vector>

#include "tests/snapshot/SnapshotPages.h"

namespace {

using namespace snapshottest;

// The request as the array reports it: operation 0x07, P-VOL 0x0A0A,
// entries 0 and 1 valid with V-VOLs 0x0B0B and 0x0C0C.
Bytes before() {
    return vendorBody(kVVOLPage, kVVOLSize,
                      {{15, hex("07 0A 0A")}, {20, hex("01 00 0B 0B 01 00 0C 0C")}});
}

class VVOLTest : public SnapshotTest {
  protected:
    void expectWrite(const std::function<int()> &call, int want, const Bytes &selected,
                     const std::string &what) {
        putSubpage(kVVOLPage, before());
        clear();
        forgetLog();
        EXPECT_EQ(call(), want) << variant().label << ": " << what;
        if (selected.empty()) {
            EXPECT_EQ(selectCount(), 0u) << variant().label << ": " << what;
            EXPECT_TRUE(subpagesRead().empty()) << variant().label << ": " << what;
            return;
        }
        EXPECT_EQ(selectCount(), 1u) << variant().label << ": " << what;
        EXPECT_EQ(lastSelectedBody(kVendorPage, kVVOLPage), selected)
            << variant().label << ": " << what;
    }
};

TEST_F(VVOLTest, CreateAndDelete) {
    for (const VolumeVariant *v : {&variants::kQV600, &variants::kQV700}) {
        startVariant(*v);
        expectWrite([] { return QV_CreateVVOL("array1", nullptr, 0, 3, 300); }, 0,
                    patched(before(), {{15, hex("01 00 03")}, {20, hex("01 00 01 2C")}}),
                    "create");
        expectWrite([] { return QV_DeleteVVOL("array1", nullptr, 511, 0); }, 0,
                    patched(before(), {{15, hex("02 01 FF")}, {20, hex("01 00 00 00")}}),
                    "delete");
    }
}

// 258 without a select: a pool other than 0 (create only), an LU outside
// 0..511 (QV600), the P-VOL checked before the V-VOL.
TEST_F(VVOLTest, Refusals) {
    startVariant(variants::kQV600);
    expectWrite([] { return QV_CreateVVOL("array1", nullptr, 1, 3, 4); }, 258, {}, "pool 1");
    expectWrite([] { return QV_DeleteVVOL("array1", nullptr, 3, 512); }, 258, {}, "V-VOL 512");
    expectWrite([] { return QV_CreateVVOL("array1", nullptr, 0, 3, 512); }, 258, {},
                "create V-VOL 512");
    expectWrite([] { return QV_DeleteVVOL("array1", nullptr, -1, 512); }, 258, {},
                "both bad");
    EXPECT_EQ(newInnerLines(),
              std::vector<std::string>{errorLine(258, "Invalid Parameter : lun = -1, maxlu = 512")});
}

}  // namespace
