// Record declarations: every declared record fits its C record; the checks find
// declarations that do not. The allocator of the bridge's C buffers and its block map.
#include "bridge/kit/Alloc.h"
#include "bridge/kit/Declare.h"
#include "bridge/records/Declared.h"
#include "KitRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using brelmoxj::Field;
using brelmoxj::Kind;
using brelmoxj::Record;

// Tests the kit's record declarations and its buffer allocator. The record tests walk the table
// that declaredRecords returns and compare KitDeclEvery's field table with offsetof and sizeof of
// the C struct. They also feed hand-built field lists to recordProblem, which answers nullptr or a
// message. The allocator tests drive allocate and release through the seam hooks. failAllocation
// picks an allocation that returns nullptr, liveBuffers counts buffers not yet released, and
// watchReleases with watchedDirty observes what a release leaves behind. Both allocator tests set
// the seam back to 0 at their end.
TEST(KitDeclareTest, EveryDeclaredRecordFitsItsCRecord) {
    std::size_t n = 0;
    const Record *const *all = brelmoxj::declaredRecords(&n);
    ASSERT_GT(n, 0u);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(brelmoxj::recordProblem(*all[i]), nullptr) << all[i]->cls;
        // The 22 is the length of the prefix "plenvor/str/diskarray/" (8 + 4 + 10 bytes), so every
        // record class must lie in that package.
        EXPECT_EQ(std::strncmp(all[i]->cls, "plenvor/str/diskarray/", 22), 0) << all[i]->cls;
        EXPECT_GT(all[i]->count, 0u) << all[i]->cls;
    }
}

// Size is the byte width and dims are the C array bounds, with unused dims 0. For ints2, int[2][3]
// gives 2*3*4 = 24 with rank 2. A char[n] text counts as rank 1 yet maps to a Java String, so
// texts (char[3][6], 18 bytes) is rank 2 with signature [Ljava/lang/String;. The name field
// appears under its exported name displayName.
TEST(KitDeclareTest, FieldsCarryOffsetsSizesDimensionsAndSignatures) {
    const Record &r = brelmoxj::records::KitDeclEvery;
    EXPECT_STREQ(r.cls, "plenvor/str/diskarray/KitDeclEvery");
    EXPECT_STREQ(r.arraySig, "[Lplenvor/str/diskarray/KitDeclEvery;");
    EXPECT_EQ(r.size, sizeof(kitdecl::Every));
    struct Expect {
        const char *name;
        std::size_t offset;
        std::uint32_t size;
        unsigned rank;
        std::uint32_t d0, d1, d2;
        const char *sig;
    } expect[] = {
        {"i32", offsetof(kitdecl::Every, i32), 4, 0, 0, 0, 0, "I"},
        {"u32", offsetof(kitdecl::Every, u32), 4, 0, 0, 0, 0, "I"},
        {"s16", offsetof(kitdecl::Every, s16), 2, 0, 0, 0, 0, "I"},
        {"u16", offsetof(kitdecl::Every, u16), 2, 0, 0, 0, 0, "I"},
        {"s8", offsetof(kitdecl::Every, s8), 1, 0, 0, 0, 0, "I"},
        {"u8", offsetof(kitdecl::Every, u8), 1, 0, 0, 0, 0, "I"},
        {"pct", offsetof(kitdecl::Every, pct), 8, 0, 0, 0, 0, "S"},
        {"text", offsetof(kitdecl::Every, text), 8, 1, 8, 0, 0, "Ljava/lang/String;"},
        {"displayName", offsetof(kitdecl::Every, name), 8, 1, 8, 0, 0, "Ljava/lang/String;"},
        {"block", offsetof(kitdecl::Every, block), 16, 1, 16, 0, 0, "[B"},
        {"small", offsetof(kitdecl::Every, small), 4, 1, 4, 0, 0, "[I"},
        {"ints", offsetof(kitdecl::Every, ints), 12, 1, 3, 0, 0, "[I"},
        {"ints2", offsetof(kitdecl::Every, ints2), 24, 2, 2, 3, 0, "[[I"},
        {"ints3", offsetof(kitdecl::Every, ints3), 32, 3, 2, 2, 2, "[[[I"},
        {"bytes2", offsetof(kitdecl::Every, bytes2), 6, 2, 2, 3, 0, "[[B"},
        {"bytes3", offsetof(kitdecl::Every, bytes3), 8, 3, 2, 2, 2, "[[[B"},
        {"texts", offsetof(kitdecl::Every, texts), 18, 2, 3, 6, 0, "[Ljava/lang/String;"},
        {"sub", offsetof(kitdecl::Every, sub), sizeof(kitdecl::Sub), 0, 0, 0, 0, "Lplenvor/str/diskarray/KitDeclSub;"},
        {"subs", offsetof(kitdecl::Every, subs), 3 * sizeof(kitdecl::Sub), 1, 3, 0, 0,
         "[Lplenvor/str/diskarray/KitDeclSub;"},
        {"subs2", offsetof(kitdecl::Every, subs2), 4 * sizeof(kitdecl::Sub), 2, 2, 2, 0,
         "[[Lplenvor/str/diskarray/KitDeclSub;"},
    };
    // The count is checked before the loop so that r.fields[i] and expect[i] both stay in range.
    ASSERT_EQ(r.count, sizeof expect / sizeof expect[0]);
    for (std::size_t i = 0; i < r.count; ++i) {
        const Field &f = r.fields[i];
        const Expect &e = expect[i];
        EXPECT_STREQ(f.name, e.name);
        EXPECT_EQ(f.offset, e.offset) << e.name;
        EXPECT_EQ(f.size, e.size) << e.name;
        EXPECT_EQ(f.rank, e.rank) << e.name;
        EXPECT_EQ(f.dims[0], e.d0) << e.name;
        EXPECT_EQ(f.dims[1], e.d1) << e.name;
        EXPECT_EQ(f.dims[2], e.d2) << e.name;
        EXPECT_STREQ(brelmoxj::signatureOf(f), e.sig) << e.name;
    }
}

// Each case breaks one rule and expects that rule's message. In the first case b starts at offset
// 2 inside a's bytes 0-3. In the second, a at 8 comes before b at 0. In the third, a field at 12
// of size 8 ends at 20.
TEST(KitDeclareTest, ChecksFindDeclarationsThatDoNotFit) {
    const Record &sub = brelmoxj::records::KitDeclSub;
    struct Case {
        Field fields[2];
        std::size_t count;
        const char *problem;
    } cases[] = {
        {{{"a", Kind::I32, 0, 0, 4, {0, 0, 0}, 4, nullptr, 0}, {"b", Kind::I32, 0, 2, 4, {0, 0, 0}, 4, nullptr, 0}}, 2,
         "fields overlap or are out of C order"},
        {{{"a", Kind::I32, 0, 8, 4, {0, 0, 0}, 4, nullptr, 0}, {"b", Kind::I32, 0, 0, 4, {0, 0, 0}, 4, nullptr, 0}}, 2,
         "fields overlap or are out of C order"},
        {{{"a", Kind::I32, 0, 12, 8, {0, 0, 0}, 8, nullptr, 0}}, 1, "field lies beyond the record"},
        {{{"a", Kind::Ints, 4, 0, 4, {1, 1, 1}, 4, nullptr, 0}}, 1, "more than three dimensions"},
        {{{"a", Kind::S8, 0, 0, 4, {0, 0, 0}, 4, nullptr, 0}}, 1, "not a one-byte number"},
        {{{"a", Kind::I32, 0, 0, 1, {0, 0, 0}, 1, nullptr, 0}}, 1, "not a 32-bit number"},
        {{{"a", Kind::Text, 1, 0, 8, {2, 0, 0}, 4, nullptr, 0}}, 1, "not a char[n]"},
        {{{"a", Kind::Text, 1, 0, 8, {4, 0, 0}, 1, nullptr, 0}}, 1, "dimensions do not give the field's size"},
        {{{"a", Kind::Nested, 0, 0, 8, {0, 0, 0}, 8, &sub, 12}}, 1, "nested record size differs"},
        {{{"a", Kind::Records, 1, 0, 16, {2, 0, 0}, 8, &sub, 12}}, 1, "element size differs"},
    };
    for (const Case &c : cases) {
        // Each case's fields go into a 16-byte record, the size against which the "beyond the
        // record" case is measured.
        Record r{"x", "x", "x", "x", "x", 16, brelmoxj::Rule::AtOnce, c.fields, c.count, "x", "x", "x"};
        const char *problem = brelmoxj::recordProblem(r);
        ASSERT_NE(problem, nullptr) << c.problem;
        EXPECT_STREQ(problem, c.problem);
    }
}

TEST(KitAllocTest, BuffersAreZeroFilledAndTheSeamFailsTheNthAllocation) {
    void *a = brelmoxj::allocate(64);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::memcmp(a, std::string(64, '\0').data(), 64), 0);
    // With 2, the second allocation after this call fails and the third works again. So b is set,
    // c is nullptr and d is set.
    brelmoxj::seam::failAllocation(2);
    void *b = brelmoxj::allocate(8);
    void *c = brelmoxj::allocate(8);
    void *d = brelmoxj::allocate(8);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
    // The count is 3 for a, b and d; the failed allocation c is not counted.
    EXPECT_EQ(brelmoxj::seam::liveBuffers(), 3);
    brelmoxj::release(a, 64);
    brelmoxj::release(b, 8);
    brelmoxj::release(d, 8);
    EXPECT_EQ(brelmoxj::seam::liveBuffers(), 0);
    // This resets the seam so no later allocation is made to fail.
    brelmoxj::seam::failAllocation(0);
}

TEST(KitAllocTest, TheBlockMapMarksEveryNonZeroBlockAndAReleaseWipesTheWholeBuffer) {
    // Sizes around the 64-byte block and the 64-block word, with a last shorter block;
    // bytes set at the ends, at block edges and at random. Bytes written after the map
    // was made (in blocks it left unmarked) are wiped too: a release wipes everything.
    std::mt19937 rnd(1213);
    // For n = 65 the map has two blocks, the second holding a single byte. 65536 + 4100 and 200003
    // span several 64-bit words.
    for (std::size_t n : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{4096},
                          std::size_t{4097}, std::size_t{65536}, std::size_t{65536 + 4100}, std::size_t{200003}}) {
        for (int round = 0; round < 4; ++round) {
            auto *p = static_cast<unsigned char *>(brelmoxj::allocate(n));
            ASSERT_NE(p, nullptr);
            // Setting the last byte from round 1 on makes the final, possibly shorter block
            // nonzero.
            if (round > 0) p[n - 1] = 0x80;
            // The writes mark both sides of a block edge every 7 blocks. At at = 64 they set byte
            // 63 (block 0) and byte 64 (block 1); the next edge is at 512.
            if (round > 1)
                for (std::size_t at = 64; at < n; at += 64 * 7) p[at - 1] = p[at] = 1;
            // The written values run from 1 to 255, so each write makes its byte nonzero.
            for (int i = 0; i < round * 30; ++i) p[rnd() % n] = static_cast<unsigned char>(1 + rnd() % 255);
            brelmoxj::BlockMap map;
            ASSERT_TRUE(map.scan(p, n));
            // The loop runs ceil(n / 64) times, and the inner bound i < n keeps the last partial
            // block in range.
            for (std::size_t block = 0; block * 64 < n; ++block) {
                bool nonZero = false;
                for (std::size_t i = block * 64; i < n && i < block * 64 + 64; ++i) nonZero = nonZero || p[i] != 0;
                // Block k is bit k % 64 of word k / 64; block 70, for example, is bit 6 of
                // words[1].
                bool marked = (map.words[block / 64] >> (block % 64) & 1) != 0;
                ASSERT_EQ(marked, nonZero) << "size " << n << " round " << round << " block " << block;
            }
            // These writes come after the scan, so some may land in blocks the map left unmarked.
            for (int i = 0; i < 8; ++i) p[rnd() % n] = 0x5A;
            brelmoxj::seam::watchReleases(n);
            brelmoxj::release(p, n);
            EXPECT_EQ(brelmoxj::seam::watchedReleases(), 1);
            // A dirty count of 0 means the release left no nonzero byte, including the bytes
            // written after the scan.
            EXPECT_EQ(brelmoxj::seam::watchedDirty(), 0) << "size " << n << " round " << round;
        }
    }
    // This stops watching releases; the zero live count then confirms each buffer allocated here
    // was released.
    brelmoxj::seam::watchReleases(0);
    EXPECT_EQ(brelmoxj::seam::liveBuffers(), 0);
}

} // namespace
