// Page 3E/43, cache usage, read through the unit's page driver from a QV700
// array (vendor read) and a QV600 array (MODE SENSE(10)).
#include "pages/ModeParam3E43.h"
#include "tests/pagewire/VendorPageWire.h"

using namespace vendorwire::kit;

namespace {

class ModeParam3E43WireTest : public vendorwire::VendorPageWireTest {};

TEST_F(ModeParam3E43WireTest, QV700PartitionsAndQV600Usage) {
    const struct {
        const char *model;
        int size;
        const std::type_info &type;
        // Expected result of getPartitionCacheSize(31): 0x31 from the patched QV700 body, and -1
        // for the QV600 page.
        int partition31;  // cache size of partition 31
    } cases[] = {{"QV700", 1072, typeid(ModeParam3E43QV700), 0x31},
                 {"QV600", 64, typeid(ModeParam3E43QV600), -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.model);
        startModel(c.model);
        // Both models share the cache and used-cache words at body byte 16, where the bytes 00 10
        // 00 00 and 00 08 00 00 are the 0x100000 and 0x80000 checked below.
        std::vector<unsigned char> b = body(c.size, {{16, hex("00 10 00 00 00 08 00 00")}});
        // Only the 1,072-byte QV700 body is long enough for the eight-byte partition entry at
        // 1040, whose last byte 0x31 is partition 31's expected size.
        if (c.size > 1044) {
            pagetest::Patch p{1040, hex("01 00 00 00 00 00 00 31")};
            std::copy(p.data.begin(), p.data.end(), b.begin() + p.offset);
        }
        sim_->setPage(0, 0x3E, 0x43, vendorReply(b, 0x43));
        PageConverter<ModeParam3E43> conv(0x43);
        int cache = 0, used = 0, part = 0;
        conv.read = [&](ModeParam3E43 &p) {
            cache = p.getCacheSize();
            used = p.getUsedCacheSize();
            part = p.getPartitionCacheSize(31);
        };
        ASSERT_EQ(unit_->modeSense(&conv, -1), 0);
        // The driver picks the page class by model, so this checks the dynamic type it built for
        // each case.
        EXPECT_EQ(*conv.type, c.type);
        EXPECT_EQ(cache, 0x100000);
        EXPECT_EQ(used, 0x80000);
        EXPECT_EQ(part, c.partition31);
    }
}

}  // namespace
