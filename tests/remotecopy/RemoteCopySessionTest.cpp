// Every remote-copy function passes the caller's session block to a QV700
// with every command it sends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/remotecopy/RemoteCopyPages.h"

namespace {

using namespace remotecopytest;

// The fixture adds nothing to the shared volume-array base; the test below does all of its own
// setup.
class RemoteCopySessionTest : public testsupport::VolumeArrayTest {};

TEST_F(RemoteCopySessionTest, EveryCommandCarriesTheSession) {
    startVariant(variants::kQV700S);
    announceFunctions(true, true);
    // Every page the nine calls read is put in place first, so each call can return 0 and the
    // session check covers whole command sequences rather than an early error; the path pages use
    // the QV600 sizes on this QV700S.
    putPage(kVendorPage, syncPairsBody(kQV700Sizes[2].syncPairs, {}), kSyncPairs);
    putPage(kVendorPage, asyncPairsBody(kQV700Sizes[2].asyncPairs, {}), kAsyncPairs);
    putPage(kVendorPage, groupsBody({}), kGroups);
    putPage(kVendorPage, vendorBody(kAsyncOption, kOptionSize), kAsyncOption);
    putPage(kVendorPage, vendorBody(kPathInfo, kPathInfoQV600), kPathInfo);
    putPage(kVendorPage, vendorBody(kPathSet, kPathSetQV600), kPathSet);
    putPage(kVendorPage, vendorBody(kRemoteDevice, kRemoteDeviceSize), kRemoteDevice);
    QVSessionInfo session;
    // The bytes run from 0xC0 to 0xDF (0xC0 + 31) and are all distinct and nonzero, so a block
    // that is dropped, shifted or zeroed on its way into a command cannot match.
    for (int i = 0; i < 32; ++i) {
        session.session_id[i] = static_cast<unsigned char>(0xC0 + i);
    }
    // The expected block is the 32 session bytes exactly as the caller filled them.
    const Bytes block(session.session_id, session.session_id + 32);
    std::unique_ptr<KorrithPairInformation> sync(new KorrithPairInformation);
    std::unique_ptr<KorrithAsyncPairInformation> async(new KorrithAsyncPairInformation);
    KorrithAsyncOption option = {0, 0, 0, 1, 60};
    RvrfSrcInfo paths;
    RvrfSrcArrayUnit partner;
    std::memset(&partner, 0, sizeof partner);
    partner.path[1].self_ctl_no = 1;
    RemoteDeviceInformation device = {0, "EQ", "SERIAL"};
    const struct {
        const char *what;
        std::function<int()> call;
    } calls[] = {
        {"sync pairs",
         [&] { return QV_GetKorrithPairInformation("array1", &session, sync.get()); }},
        {"async pairs",
         [&] { return QV_GetKorrithAsyncPairInformation("array1", &session, async.get()); }},
        {"get option", [&] { return QV_GetKorrithAsyncOption("array1", &session, &option); }},
        {"set option",
         [&] {
             // The get just before this fills option from the page, so option is reset to the same
             // known values before the set sends it.
             option = {0, 0, 0, 1, 60};
             return QV_SetKorrithAsyncOption("array1", &session, &option);
         }},
        {"get paths", [&] { return QV_GetRvrfSrcPath("array1", &session, &paths); }},
        {"set paths", [&] { return QV_SetRvrfSrcPath("array1", &session, &partner); }},
        {"delete paths", [&] { return QV_DelRvrfSrcPath("array1", &session); }},
        {"get device", [&] { return QV_GetRemoteDeviceInformation("array1", &session, &device); }},
        {"set device", [&] { return QV_SetRemoteDeviceInformation("array1", &session, &device); }},
    };
    for (const auto &c : calls) {
        // The command log is cleared for each call, so cdbs() and sessions() hold only that call's
        // commands.
        clear();
        EXPECT_EQ(c.call(), 0) << c.what;
        // Without this check, a call that sent nothing would compare two empty vectors and pass.
        EXPECT_FALSE(cdbs().empty()) << c.what;
        // One copy of the block is wanted for each command sent, so a single command that carries
        // another session, or none, fails that call.
        EXPECT_EQ(sessions(), std::vector<Bytes>(cdbs().size(), block)) << c.what;
    }
}

}  // namespace
