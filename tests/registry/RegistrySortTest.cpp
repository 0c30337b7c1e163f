// The registry order of sortUnitParams on tables of every shape: grouped records
// first by the bytes of the group name (unsigned, shorter first, up to the
// terminator or the field's end), then those without group, each kind stable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/unit/UnitManager.h"
#include "tests/registry/RegistryFixture.h"

namespace {

// The order written out plainly: a stable sort of whole records.
std::vector<UnitParam> referenceOrder(std::vector<UnitParam> t) {
    std::stable_sort(t.begin(), t.end(), [](const UnitParam &a, const UnitParam &b) {
        const bool ga = a.group_name[0] != '\0';
        const bool gb = b.group_name[0] != '\0';
        if (ga != gb)
            return ga;
        if (!ga)
            return false;
        for (size_t i = 0; i < sizeof a.group_name; ++i) {
            const unsigned char x = static_cast<unsigned char>(a.group_name[i]);
            const unsigned char y = static_cast<unsigned char>(b.group_name[i]);
            if (x != y)
                return x < y;
            if (x == 0)
                return false;
        }
        return false;
    });
    return t;
}

std::vector<std::string> namesOf(const std::vector<UnitParam> &t) {
    std::vector<std::string> names;
    for (const UnitParam &p : t)
        names.push_back(p.unit_name);
    return names;
}

void expectSortedLikeReference(const std::vector<UnitParam> &input) {
    std::vector<UnitParam> got = input;
    ASSERT_EQ(UnitManager::sortUnitParams(got.data(), static_cast<int>(got.size())), 0);
    const std::vector<UnitParam> want = referenceOrder(input);
    ASSERT_EQ(namesOf(got), namesOf(want));
    for (size_t i = 0; i < got.size(); ++i)  // whole records moved, nothing else
        EXPECT_EQ(memcmp(&got[i], &want[i], sizeof got[i]), 0) << i;
}

TEST(RegistrySortTest, EdgeGroupNamesOrderAsTheirBytes) {
    std::vector<UnitParam> t;
    const char *groups[] = {"ab", "", "a", "abc", "\xE9t\xE9", "Z", "", "a", "0", "ab"};
    for (size_t i = 0; i < sizeof groups / sizeof groups[0]; ++i)
        t.push_back(registrytest::record(("u" + std::to_string(i)).c_str(), groups[i]));
    // A 17-character name without terminator, and one with bytes after its terminator.
    UnitParam full = registrytest::record("full");
    memset(full.group_name, 'q', sizeof full.group_name);
    t.push_back(full);
    UnitParam junk = registrytest::record("junk", "q");
    memset(junk.group_name + 2, 'z', sizeof junk.group_name - 2);
    t.push_back(junk);
    expectSortedLikeReference(t);
    std::vector<UnitParam> got = t;
    UnitManager::sortUnitParams(got.data(), static_cast<int>(got.size()));
    const std::vector<std::string> order = {"u8", "u5",   "u2",   "u7", "u0", "u9",
                                            "u3", "junk", "full", "u4", "u1", "u6"};
    EXPECT_EQ(namesOf(got), order);
}

TEST(RegistrySortTest, RandomTablesOfEverySizeKeepTheStableOrder) {
    std::mt19937 rng(12345);
    const char *pool[] = {"", "", "", "g1", "g2", "G", "g10", "g1x", "site03", "site30"};
    for (int n : {2, 3, 17, 100, 1024}) {
        std::vector<UnitParam> t;
        for (int i = 0; i < n; ++i)
            t.push_back(registrytest::record(("n" + std::to_string(i)).c_str(),
                                             pool[rng() % (sizeof pool / sizeof pool[0])]));
        expectSortedLikeReference(t);
        // Sorted input stays as it is; reversed input ends the same as the reference.
        expectSortedLikeReference(referenceOrder(t));
        std::reverse(t.begin(), t.end());
        expectSortedLikeReference(t);
    }
}

}  // namespace
