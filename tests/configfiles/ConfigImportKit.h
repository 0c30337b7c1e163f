// Shared pieces of the configuration list import tests: a QV600
// configuration the reader takes back whole, an emptied one, edits of an
// exported list (a piece of a line, or whole lines), and a fixture that
// exports, imports (the reader under lock 9) and lists the MODE SELECTs sent.
#ifndef BRELMOX_TESTS_CONFIGFILES_CONFIGIMPORTKIT_H
#define BRELMOX_TESTS_CONFIGFILES_CONFIGIMPORTKIT_H

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/configfiles/ConfigFileImportQV600.h"
#include "setup/MicroCheck.h"
#include "sim/ArraySim.h"
#include "tests/support/HostConfigArray.h"
#include "tests/support/TestHome.h"

namespace cfgimportkit {

using hostconfig::Group;
using hostconfig::group;
using hostconfig::Host;
using hostconfig::host;
using hostconfig::HostConfig;
using hostconfig::Port;
using testsupport::readFile;
using testsupport::writeFile;

// A configuration every field of which the reader takes back: host group 0
// on each port of a dual QV600 (two ports), named parameters only.
inline HostConfig fullConfig() {
    HostConfig cfg;
    Group g0 = group(0, 0, 0, "grp0");
    g0.option2 = 0x10000040;
    g0.option3 = 0x02000000;
    g0.platform = 1;
    g0.path = 1;
    g0.failover = 1;
    g0.special = 0x1;
    g0.mapping = {{0, 5}, {255, 300}};
    Group g3 = group(0, 0, 3, "group three");
    g3.option = 0x1000;
    g3.failover = 6;
    g3.mapping = {{1, 7}};
    cfg.groups = {g0, g3, group(0, 1, 0, "b0"), group(1, 0, 0, "grp1"), group(1, 1, 0, "c1b")};
    Port a;
    a.lip = 0xA000;
    a.common = 0x80000000;
    a.lunSecurity = 1;
    a.checkLevel = 1;
    a.hgSecurity = 1;
    std::vector<int> luns;
    for (int n = 0; n < 100; n += 2)
        luns.push_back(n);
    a.hosts = {host("200000E08B000001", "210000E08B000001", "hostalpha-long12", 1, 3, luns),
               host("200000E08B000002", "210000E08B000002", "h2", 0, 0, {})};
    Port c1;
    c1.ctl = 1;
    c1.lip = 0x4000;
    c1.hosts = {host("200000E08B000003", "210000E08B000003", "x", 1, 0, {3})};
    cfg.ports = {a, c1};
    return cfg;
}

// The same array emptied: groups 0 only, nothing else set.
inline HostConfig bareConfig(bool dual, int ports) {
    HostConfig cfg;
    for (int c = 0; c < (dual ? 2 : 1); ++c)
        for (int p = 0; p < ports; ++p)
            cfg.groups.push_back(group(c, p, 0, "g" + std::to_string(c) + std::to_string(p)));
    return cfg;
}

inline std::string withoutDate(const std::string &text) {
    static const std::regex date("Date : [^\n]*\n");
    return std::regex_replace(text, date, "Date : <DATE>\n", std::regex_constants::format_first_only);
}

// text with the first occurrence of from (after the first occurrence of
// after, when given) replaced by to; empty when from is not there.
inline std::string edit(const std::string &text, const std::string &from, const std::string &to,
                 const std::string &after = "") {
    std::size_t start = after.empty() ? 0 : text.find(after);
    if (start == std::string::npos)
        return "";
    const std::size_t at = text.find(from, start);
    if (at == std::string::npos)
        return "";
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// text with the n-th (from 0) whole line equal to from replaced by to (""
// drops it, a text with "\n" in it inserts lines); a message naming from
// when there is no such line.
inline std::string edited(const std::string &text, const std::string &from,
                          const std::string &to, int nth = 0) {
    std::size_t at = 0;
    for (int seen = 0;; ++seen) {
        at = text.find(from + "\n", at);
        while (at != std::string::npos && at != 0 && text[at - 1] != '\n')
            at = text.find(from + "\n", at + 1);
        if (at == std::string::npos)
            return "edit target not found: " + from;
        if (seen == nth)
            break;
        at += from.size() + 1;
    }
    return text.substr(0, at) + (to.empty() ? "" : to + "\n") + text.substr(at + from.size() + 1);
}

// The exported list names host group five with no additional parameter
// ("None" its only one).
inline void expectGroupFiveHasNoAdditionalParameters(const std::string &list) {
    const std::size_t five = list.find("    HostGroupName = \"five\"\n");
    ASSERT_NE(five, std::string::npos) << list;
    EXPECT_EQ(list.find("    Additional Parameters\n     None\n", five),
              list.find("    Additional Parameters\n", five))
        << list.substr(five, 300);
}

class ConfigImportTest : public hostconfig::HostConfigArrayTest {
  protected:
    std::string path(const char *name = "config.txt") const { return homeFile(name); }

    // The list the array exports now.
    std::string exported() {
        const std::string out = path("exported.txt");
        EXPECT_EQ(QV_ConfigExport("array1", nullptr, out.c_str()), 0);
        return readFile(out);
    }

    // getConfigData of a new reader under lock 9 on the file.
    int import(const std::string &file) {
        std::unique_ptr<Unit> unit = arrayUnit();
        const int init = QV_Initialize(unit.get(), -1);
        if (init != 0)
            return init;
        std::unique_ptr<ConfigFileImportQV600> reader(ConfigFileImportQV600::create(unit.get()));
        ThreadLock lock(LOCK_CONFFILE);
        lock.lock();
        return reader->getConfigData(unit.get(), file.c_str());
    }
    int importText(const std::string &text) {
        EXPECT_TRUE(writeFile(path(), text));
        return import(path());
    }

    std::string cdbs() const {
        std::string o;
        for (const auto &d : dialogues(0))
            o += arraysim::toHex(d.cdb) + "\n";
        return o;
    }
    // The subpages of the MODE SELECTs sent, in order.
    std::vector<int> selects() const {
        std::vector<int> out;
        for (const arraysim::Dialogue &d : commands(0, 0x55))
            out.push_back(d.dataOut.size() > vendorpage::kPageHeader + 3
                              ? d.dataOut[vendorpage::kPageHeader + 3]
                              : -1);
        return out;
    }
};

}  // namespace cfgimportkit

#endif
