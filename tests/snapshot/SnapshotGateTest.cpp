// The snapshot gate of the pool, V-VOL and pair functions, and the own gate
// of QV_PoolLUAddList, by model and revision: 279 below QV600, 257 for the
// revisions without the function; nothing of page 3E read on a refusal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/snapshot/SnapshotPages.h"

namespace {

using namespace snapshottest;

class SnapshotGateTest : public SnapshotTest {};

struct Call {
    const char *what;
    std::function<int()> run;
};

TEST_F(SnapshotGateTest, ModelsAndRevisions) {
    PoolInfo pools;
    std::unique_ptr<PairInfo> pairs(new PairInfo);
    PoolLuAddList list = {};
    list.lu_count = 1;
    list.lu[0] = 3;
    const Call read = {"pool read", [&] { return QV_GetPoolInformation("array1", nullptr, &pools); }};
    const Call add = {"pool add", [&] { return QV_PoolLUAdd("array1", nullptr, 0, 0, 3); }};
    const Call addList = {"pool add list",
                          [&] { return QV_PoolLUAddList("array1", nullptr, 0, 0, &list); }};
    const Call vvol = {"create V-VOL", [&] { return QV_CreateVVOL("array1", nullptr, 0, 1, 2); }};
    const Call pair = {"pair read",
                       [&] { return QV_GetPairInformation("array1", nullptr, pairs.get()); }};

    struct Row {
        const VolumeVariant *v;
        int snapshot;  // the snapshot gate's result
        int list;      // QV_PoolLUAddList's gate
    };
    const Row rows[] = {
        {&variants::kRE500, 279, 279},
        {&kQV600Rev63, 257, 257},   // below "x6x4"
        {&kQV600Rev64, 0, 257},     // "x6x4", below "x6x5"
        {&kQV600Rev74, 0, 257},     // '4' fourth on a QV600 (not H): below "x6x5" only
        {&kQV600HRev64, 257, 257},  // QV600H, '6' second and '4' fourth
        {&kQV600HRev54, 257, 257},  // the same family digit rule on an older QV600H
        {&kQV600HRev65, 0, 0},
        {&variants::kQV600, 0, 0},
        {&variants::kQV700, 0, 0},
    };
    for (const Row &r : rows) {
        startVariant(*r.v);
        putSubpage(kPoolPage, vendorBody(kPoolPage, kPoolSize));
        putSubpage(kVVOLPage, vendorBody(kVVOLPage, kVVOLSize));
        putSubpage(kPairPage, vendorBody(kPairPage, kPairSize));
        for (const Call *c : {&read, &add, &vvol, &pair, &addList}) {
            const int want = c == &addList ? r.list : r.snapshot;
            clear();
            EXPECT_EQ(c->run(), want) << r.v->label << ": " << c->what;
            if (want != 0) {
                EXPECT_TRUE(subpagesRead().empty()) << r.v->label << ": " << c->what;
            }
        }
    }
}

}  // namespace
