// Revision comparison with masked places, and the model digit of a revision.
#include <gtest/gtest.h>

#include "core/unit/Unit.h"
#include "tests/unit/UnitTestPeer.h"

namespace {

int sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

struct Pair {
    const char *a;
    const char *b;
    int expected;  // sign of the comparison
};

TEST(VersionCompare, TableOfRevisionPairs) {
    const Pair pairs[] = {
        // QV600: characters 0 and 2 never count, character 4 is always a slash.
        {"0652/B", "x65B/F", -1},  // 0602/B against 060B/F
        {"0652/B", "x6x9/M", -1},  // 0602/B against 0609/M
        {"065B/F", "x65B/F", 0},
        {"065B/G", "x65B/F", 1},
        {"065B/E", "x65B/F", -1},
        {"0699/M", "x6x9/M", 0},    // character 2 masked on both sides
        {"3659/M", "x6x9/M", 0},    // character 0 masked
        {"0659-M", "x6x9/M", 0},    // character 4 forced to a slash
        {"0659/M99", "x6x9/M", 0},  // the text ends after character 5
        {"065C/A", "x65C", 1},      // 060C/A against 060C/
        {"065C", "x65C", 0},
        {"065B/Z", "x65C", -1},
        {"0658", "x658", 0},
        {"0657/Z", "x658", -1},
        {"0651/M", "0652", -1},
        // Below QV600: character 4 counts, characters 0 and 2 do not.
        {"055M", "x5xM", 0},
        {"059M", "x5xM", 0},
        {"055L99", "x5xM", -1},
        {"055M00", "x5xM", 1},  // 050M00 against 050M
        {"055N", "x5xM", 1},
        {"0404", "0400", 1},
        {"0400", "0404", -1},
        {"0450/A", "0450-A", 1},  // '/' is not forced below QV600
        {"0450/A9", "0450/A", 0},
        // QV700: characters 0, 4, 6 and 7 never count; 1, 2, 3 and 5 do.
        {"0712/A01", "0712/A", 0},  // 8 characters against the first six
        {"0712/A01", "x712/Axx", 0},
        {"1712-A99", "0712/A00", 0},
        {"0712/B01", "0712/A99", 1},
        {"0713/A00", "0712/Z99", 1},
        {"0722/A00", "0732/A00", -1},    // character 2 counts on QV700
        {"0712/A01", "0712/A01XYZ", 0},  // nothing after character 7
        // The model digit comes from the first text.
        {"0712/A01", "x6x5", 1},
        {"0400", "x6x5", -1},
    };
    for (const Pair &p : pairs) {
        EXPECT_EQ(sign(Unit::versionCompare(p.a, p.b)), p.expected) << p.a << " vs " << p.b;
    }
}

TEST(VersionCompare, NullTextsCompareAsEmpty) {
    EXPECT_EQ(Unit::versionCompare(nullptr, nullptr), 0);
    EXPECT_LT(Unit::versionCompare(nullptr, "x6x5"), 0);
    EXPECT_GT(Unit::versionCompare("0658/A", nullptr), 0);
}

TEST(VersionCompare, MemberFormsUseTheCurrentOrNamedController) {
    Unit u;
    UnitTestPeer::setMicroOf(u, 0, "0650/A");
    UnitTestPeer::setMicroOf(u, 1, "065B/M");
    EXPECT_LT(u.versionCompare("x65B/F"), 0);  // current controller 0
    EXPECT_GT(u.versionCompare("x65B/F", 1), 0);
    ASSERT_EQ(u.setCurrentController(1), 0);
    EXPECT_GT(u.versionCompare("x65B/F"), 0);
    EXPECT_LT(u.versionCompare("x65B/F", 0), 0);
}

TEST(MicroToQVType, ModelDigitOfARevision) {
    EXPECT_EQ(microToQVType(nullptr), -1);
    EXPECT_EQ(microToQVType(""), -1);
    EXPECT_EQ(microToQVType("0"), -1);
    EXPECT_EQ(microToQVType("0350"), 0);
    EXPECT_EQ(microToQVType("x4"), 1);
    EXPECT_EQ(microToQVType("055M"), 2);
    EXPECT_EQ(microToQVType("0651/M"), 3);
    EXPECT_EQ(microToQVType("0712/A01"), 4);
    EXPECT_EQ(microToQVType("0212"), -1);
    EXPECT_EQ(microToQVType("0812"), -1);
    EXPECT_EQ(microToQVType("7A12"), -1);
}

}  // namespace
