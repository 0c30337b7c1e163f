// Fuzz harness of the item-file importers: any file through the importer
// base's line reader (getLine), the head split and the unit-configuration
// check over an offline unit. Every result must be one of the readers' codes,
// the name and value buffers must stay terminated, and the check of the open
// file must agree with the check of the path and leave the file at its start.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "brelmox/status.h"
#include "brelmox/unit.h"
#include "core/foundation/TokenCutter.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ParamFileImport.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char *const kLocales[] = {"C", "ja_JP.eucJP", "ja_JP.SJIS"};
const char *const kSeparators[] = {"---- CTL0 Parameter ----", "---- CTL1 Parameter ----",
                                   nullptr};
const char *const kHeaders[] = {"Default Controller", "Default Controller(DEFAULT CTRL)",
                                nullptr};

// The base with the check's lists and a head of one line (split at ':').
class FuzzImport : public ParamFileImport {
  public:
    explicit FuzzImport(Unit *u, int quote) {
        unit = u;
        quoteMode = quote;
    }
    TextList getCTLSeparator() override { return kSeparators; }
    TextList getDefCtlHeader() override { return kHeaders; }
    int importHeadInfo() override {
        int rc = getLine();
        checkBuffers();
        splitHeadLine();
        checkBuffers();
        return rc;
    }
    void checkBuffers() const {
        FUZZ_CHECK(fuzzsupport::terminated(itemName, sizeof itemName));
        FUZZ_CHECK(fuzzsupport::terminated(itemValue, sizeof itemValue));
    }
    std::string name() const { return itemName; }
};

bool lineCode(int rc) {
    return rc == 0 || rc == 261 || rc == 265;
}

bool checkCode(int rc) {
    return lineCode(rc) || rc == 260 || rc == kFileUnitConfigMismatch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    const uint8_t model = in.byte();
    const uint8_t dual = in.byte();
    const uint8_t ports = in.byte();
    const uint8_t mode = in.byte();
    setenv("LC_ALL", kLocales[(mode >> 1) % 3], 1);
    writeHomeFile("items.txt", in.rest(), in.left());
    const std::string path = homeFile("items.txt");

    // An offline unit: model generation RE500 to QV700 and a variant.
    Unit unit;
    unit.setQVType(QV_TYPE_RE500 + model % 3);
    unit.setDeviceType((model >> 2) % 5);
    unit.updateVersion();
    UnitCondition cond;
    memset(&cond, 0xFF, sizeof cond);
    cond.controller_condition = dual;
    for (int p = 0; p < 4; ++p) {
        cond.ctl0_port[p] = (ports >> p) & 1 ? 2 : 0;
        cond.ctl1_port[p] = (ports >> (p + 4)) & 1 ? 2 : 0;
    }
    const int quote = mode & 1;

    // Every line of the file: each read consumes a line, so the reads end
    // within the file's size.
    {
        FuzzImport imp(&unit, quote);
        FUZZ_CHECK(imp.openFile(path.c_str()) == 0);
        int rc = 0;
        for (size_t steps = 0; rc == 0; ++steps) {
            FUZZ_CHECK(steps <= size + 1);
            rc = imp.getLine();
            FUZZ_CHECK(lineCode(rc));
            imp.checkBuffers();
            imp.splitHeadLine();
            imp.checkBuffers();
        }
    }

    // The check of the path, and of the open file, which it leaves at its start.
    FuzzImport byPath(&unit, quote);
    const int rcPath = byPath.checkUnitConfig(path.c_str(), &cond);
    FUZZ_CHECK(checkCode(rcPath));

    FuzzImport open(&unit, quote);
    FUZZ_CHECK(open.openFile(path.c_str()) == 0);
    const int rcOpen = open.checkUnitConfig(&cond);
    FUZZ_CHECK(rcOpen == rcPath);
    FuzzImport fresh(&unit, quote);
    FUZZ_CHECK(fresh.openFile(path.c_str()) == 0);
    const int first = fresh.getLine();
    FUZZ_CHECK(open.getLine() == first);
    FUZZ_CHECK(open.name() == fresh.name());
    return 0;
}
