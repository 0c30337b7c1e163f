// Fuzz harness of the tuning-file reader (LanConf): any content of
// "lanconf.inf". Every value must stay within its documented range and the
// retry code lists within their capacity.
#include <cstdint>
#include <memory>

#include "core/protocol/LanConf.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    writeHomeFile("lanconf.inf", data, size);
    std::unique_ptr<LanConf> conf(LanConf::create(nullptr));
    FUZZ_CHECK(conf != nullptr);
    int rc = conf->getLanConf();
    FUZZ_CHECK(rc == 0 || rc == 261);

    unsigned long sense = conf->getModeSense_SplitLength();
    unsigned long sel = conf->getModeSelect_SplitLength();
    FUZZ_CHECK(sense >= 32 && sense <= 32768 && sense % 4 == 0);
    FUZZ_CHECK(sel >= 32 && sel <= 32768 && sel % 4 == 0);
    FUZZ_CHECK(conf->getConnectionTimeout() <= 600);
    int n = conf->getRetryCodeCount();
    FUZZ_CHECK(n >= 0 && n <= LanConf::kMaxRetryCodes);
    for (int i = 0; i < n; ++i) {
        FUZZ_CHECK(conf->getRetryCode(i) != 0);
    }
    n = conf->getRetryCodeCount_Sel();
    FUZZ_CHECK(n >= 0 && n <= LanConf::kMaxRetryCodes);
    for (int i = 0; i < n; ++i) {
        FUZZ_CHECK(conf->getRetryCode_Sel(i) != 0);
    }
    // Indexes outside the lists read nothing past them.
    (void)conf->getRetryCode(-1);
    (void)conf->getRetryCode(LanConf::kMaxRetryCodes);
    (void)conf->getRetryCode_Sel(LanConf::kMaxRetryCodes + 5);
    (void)conf->getSVPRecvTimeOut();
    (void)conf->getSVPRecvTimeOut_ms();
    (void)conf->getSVPSendTimeOut();
    (void)conf->getSVPSendTimeOut_ms();
    (void)conf->isRetryPattern(0x70000);
    (void)conf->isRetryPattern_Sel(0x70000);
    return 0;
}
