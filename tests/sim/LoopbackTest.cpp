// The loopback addresses of the test support and the simulated array built on
// them: every end-to-end test relies on them to run in parallel.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/sim/SimClient.h"
#include "tests/support/Loopback.h"
#include "tests/support/SimArray.h"

namespace {

// The four numbers of a dotted address (all -1 when it is not one).
std::vector<int> octets(const std::string &address) {
    int a = -1, b = -1, c = -1, d = -1;
    char rest = 0;
    if (std::sscanf(address.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &rest) != 4) {
        return {-1, -1, -1, -1};
    }
    return {a, b, c, d};
}

// A listener on address:2000 for as long as it lives.
struct Listening {
    explicit Listening(const std::string &address) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        struct sockaddr_in a;
        std::memset(&a, 0, sizeof a);
        a.sin_family = AF_INET;
        a.sin_port = htons(testsupport::kArrayPort);
        ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
        ok = ::bind(fd, reinterpret_cast<struct sockaddr *>(&a), sizeof a) == 0 &&
             ::listen(fd, 1) == 0;
    }
    ~Listening() { ::close(fd); }
    int fd = -1;
    bool ok = false;
};

TEST(Loopback, FreshAddressesOfOneSlotOutsideTheFixedRanges) {
    std::set<std::string> seen;
    std::set<std::pair<int, int>> slots;
    for (int i = 0; i < 300; ++i) {
        const std::string address = testsupport::loopbackAddress();
        const std::vector<int> o = octets(address);
        ASSERT_EQ(o[0], 127) << address;
        EXPECT_GE(o[1], 128) << address;  // never 127.0.x.x nor the second bytes below 128
        EXPECT_LE(o[1], 254) << address;
        EXPECT_GE(o[3], 1) << address;
        EXPECT_LE(o[3], 254) << address;
        EXPECT_TRUE(seen.insert(address).second) << "given twice: " << address;
        slots.insert({o[1], o[2] / 2});
    }
    EXPECT_EQ(slots.size(), 1u);  // one slot for the process
}

// A taken address is skipped, also once the counter has gone round the slot.
TEST(Loopback, TakenAddressIsSkipped) {
    const std::string taken = testsupport::loopbackAddress();
    Listening listener(taken);
    ASSERT_TRUE(listener.ok);
    for (int i = 0; i < 600; ++i) {
        const std::string address = testsupport::loopbackAddress();
        ASSERT_FALSE(address.empty());
        ASSERT_NE(address, taken);
    }
    EXPECT_FALSE(testsupport::loopbackFree(taken));
    EXPECT_FALSE(testsupport::loopbackFree("not an address"));
}

TEST(Loopback, ForkedChildUsesAnotherSlot) {
    const std::vector<int> mine = octets(testsupport::loopbackAddress());
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string address = testsupport::loopbackAddress();
        const ssize_t n = write(out[1], address.data(), address.size());
        _exit(n == static_cast<ssize_t>(address.size()) ? 0 : 1);
    }
    close(out[1]);
    char buf[32] = {};
    const ssize_t n = read(out[0], buf, sizeof buf - 1);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_GT(n, 0);
    const std::vector<int> child = octets(buf);
    EXPECT_EQ(child[0], 127);
    EXPECT_FALSE(child[1] == mine[1] && child[2] / 2 == mine[2] / 2) << buf;
}

TEST(Loopback, NothingListensOnAnUnusedAddress) {
    simtest::Client c;
    EXPECT_EQ(c.connect(testsupport::unusedLoopbackAddress(), testsupport::kArrayPort),
              ECONNREFUSED);
}

// The array listens on its own addresses; its record names them; a new start
// moves to fresh addresses and leaves the old ones.
TEST(SimArray, StartsOnFreshAddressesWithAMatchingRecord) {
    testsupport::SimArray a;
    ASSERT_TRUE(a.startModel("QV600H", false));
    EXPECT_FALSE(a.dual());
    EXPECT_EQ(a.host(1), "");
    EXPECT_EQ(a.qvType(), QV_TYPE_QV600);
    const UnitParam p = a.record("Lab");
    EXPECT_STREQ(p.unit_name, "Lab");
    EXPECT_EQ(p.connect_type, QV_CONNECT_LAN);
    EXPECT_EQ(p.qv_type, QV_TYPE_QV600);
    EXPECT_EQ(static_cast<unsigned char>(p.device_type), QV_DEVICE_NONE);
    EXPECT_EQ(p.unit_conf, 0);
    EXPECT_EQ(p.alert, 1);
    EXPECT_EQ(a.host(0), p.ctl0);
    EXPECT_STREQ(p.ctl1, "");
    simtest::Client c;
    EXPECT_EQ(c.connect(a.host(0), testsupport::kArrayPort), 0);
    c.close();

    const std::string old = a.host(0);
    ASSERT_TRUE(a.startBare(true));
    EXPECT_TRUE(a.dual());
    EXPECT_NE(a.host(0), old);
    EXPECT_NE(a.host(1), old);
    EXPECT_NE(a.host(0), a.host(1));
    EXPECT_EQ(a.record().unit_conf, 1);
    EXPECT_EQ(c.connect(old, testsupport::kArrayPort), ECONNREFUSED);
    for (int ctl = 0; ctl < 2; ++ctl) {
        EXPECT_EQ(c.connect(a.host(ctl), testsupport::kArrayPort), 0) << ctl;
        c.close();
    }
}

}  // namespace
