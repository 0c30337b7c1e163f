// Shared steps of the system-parameter list reader tests: units of the
// simulated arrays, the record as the array reports it, the fixtures (the
// Japanese ones converted from UTF-8 with iconv) and one import of a text.
#ifndef BRELMOX_TESTS_SYSPARAM_SYSPARAMSUPPORT_H
#define BRELMOX_TESTS_SYSPARAM_SYSPARAMSUPPORT_H

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/wizard.h"
#include "core/unit/Unit.h"
#include "features/common/ParamFileImport.h"
#include "setup/MicroCheck.h"
#include "sim/Profiles.h"
#include "tests/support/SimArray.h"
#include "tests/support/TestHome.h"

namespace sysparamtest {

// text (UTF-8) in EUC-JP, as iconv converts it.
inline std::string eucJp(const std::string &text) {
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string in = text;
    std::vector<char> out(in.size() * 4 + 4);
    char *ip = &in[0];
    size_t il = in.size();
    char *op = out.data();
    size_t ol = out.size();
    size_t rc = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    return rc == static_cast<size_t>(-1) ? "<bad>" : std::string(out.data(), op);
}

// A fixture of tests/sysparam/data.
inline std::string fixture(const std::string &name) {
    return testsupport::readFile(std::string(BRELMOX_SOURCE_DIR) + "/tests/sysparam/data/" + name);
}

// text with its first occurrence of from replaced by to (the test fails when
// from is absent).
inline std::string replaced(std::string text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Board types the record reports on ports A-D of each controller.
constexpr char kBoards[4] = {3, 1, 2, 0};

// The record as the array reports it before the file is laid over it: every
// byte 0x5A, ID take-over supported and the board types above.
inline WizardParam presetRecord() {
    WizardParam p;
    memset(&p, 0x5A, sizeof p);
    p.dual_conf.id_taking_over = 1;
    for (WZSyncControl &s : p.sync_control) {
        for (int i = 0; i < 4; ++i)
            s.port_val[i].board_type = kBoards[i];
    }
    return p;
}

class SysParamTest : public testsupport::SimArrayTest {
  protected:
    // A started array of the model at the revision (both controllers) and
    // its unit, initialised (page 33 read).
    Unit *startUnit(const std::string &model, const std::string &revision, bool dual = true) {
        arraysim::ProfileOptions options;
        options.model = model;
        options.revision = {{revision, revision}};
        EXPECT_TRUE(startArray(model, dual, options));
        unit_ = arrayUnit();
        EXPECT_EQ(QV_Initialize(unit_.get(), -1), 0);
        return unit_.get();
    }

    // Imports text through the reader of the language into *param.
    int importText(const std::string &text, int language, WizardParam *param) {
        const std::string path = homeFile("sysparam.txt");
        EXPECT_TRUE(testsupport::writeFile(path, text));
        std::unique_ptr<ParamFileImport> reader(ParamFileImport::create(unit_.get(), language));
        reader->useUnit(unit_.get());
        int rc = reader->openFile(path.c_str());
        return rc != 0 ? rc : reader->import(param);
    }

    // The same over the record as the array reports it.
    int importText(const std::string &text, int language = 0) {
        record_ = presetRecord();
        return importText(text, language, &record_);
    }

    std::unique_ptr<Unit> unit_;
    WizardParam record_;
};

}  // namespace sysparamtest

#endif
