// Fuzz harness of the registry readers (UnitManager): any content of
// "utlprm.inf" and "utlprm2.inf". A registry that reads must keep every text
// within its field, and writing it back and reading it again must give the
// same records (a rewrite never loses or changes a registration).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/unit/UnitManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool recordOk(const UnitParam *p) {
    using fuzzsupport::terminated;
    return terminated(p->unit_name, sizeof p->unit_name) &&
           terminated(p->group_name, sizeof p->group_name) && terminated(p->ctl0, sizeof p->ctl0) &&
           terminated(p->ctl1, sizeof p->ctl1) && terminated(p->serial, sizeof p->serial);
}

bool sameRecord(const UnitParam &a, const UnitParam &b) {
    return std::strcmp(a.unit_name, b.unit_name) == 0 &&
           std::strcmp(a.group_name, b.group_name) == 0 && a.connect_type == b.connect_type &&
           a.qv_type == b.qv_type && a.unit_conf == b.unit_conf && a.alert == b.alert &&
           std::strcmp(a.ctl0, b.ctl0) == 0 && std::strcmp(a.ctl1, b.ctl1) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    uint8_t maxChoice = in.byte();
    std::string units = in.part();
    std::string addInfo = in.restString();
    writeHomeFile("utlprm.inf", reinterpret_cast<const uint8_t *>(units.data()), units.size());
    writeHomeFile("utlprm2.inf", reinterpret_cast<const uint8_t *>(addInfo.data()), addInfo.size());

    int max = (maxChoice & 0x80) != 0 ? UnitManager::kMaxUnits : maxChoice % 8;
    int rc = -1;
    std::unique_ptr<UnitManager> m(UnitManager::createUnitManager(max, &rc));
    FUZZ_CHECK((m == nullptr) == (rc != 0));
    if (!m) {
        FUZZ_CHECK(rc == 1 || rc == 2 || rc == 6 || rc == 7);
        return 0;
    }
    // Lines on their own, through the line parsers.
    for (const std::string *text : {&units, &addInfo}) {
        size_t from = 0;
        for (int k = 0; k < 4 && from < text->size(); ++k) {
            size_t end = text->find('\n', from);
            std::string one =
                text->substr(from, end == std::string::npos ? std::string::npos : end - from);
            from = end == std::string::npos ? text->size() : end + 1;
            std::unique_ptr<char[]> line(newText(one.substr(0, UnitManager::kLineSize - 1)));
            UnitParam p;
            UnitParam2 p2;
            int r = text == &units ? m->parseLine(line.get(), &p) : m->parseLine2(line.get(), &p2);
            FUZZ_CHECK(r == 0 || r == 2);
            if (r == 0 && text == &units) {
                FUZZ_CHECK(recordOk(&p));
            } else if (r == 0) {
                FUZZ_CHECK(terminated(p2.unit_name, sizeof p2.unit_name));
                FUZZ_CHECK(terminated(p2.serial, sizeof p2.serial));
            }
        }
    }
    int n = m->getUnitCount();
    FUZZ_CHECK(n >= 0 && n <= max);
    FUZZ_CHECK(m->getUnitParam(-1) == nullptr && m->getUnitParam(n) == nullptr);
    std::vector<UnitParam> before;
    for (int i = 0; i < n; ++i) {
        const UnitParam *p = m->getUnitParam(i);
        FUZZ_CHECK(p != nullptr && recordOk(p));
        before.push_back(*p);
        FUZZ_CHECK(m->getIndex(p->unit_name) >= 0);
    }
    for (int i = 0; i < m->getGroupCount(); ++i) {
        const char *g = m->getGroupName(i);
        FUZZ_CHECK(g != nullptr && std::strlen(g) <= UnitManager::kGroupLen);
        FUZZ_CHECK(m->getGroupMembers(i) >= 1);
    }
    rc = m->readConfigFile2();
    FUZZ_CHECK(rc == 0 || rc == 1 || rc == 2);
    if (rc != 0) {
        return 0;
    }
    FUZZ_CHECK(m->getAddInfoCount() >= 0 && m->getAddInfoCount() <= UnitManager::kMaxUnits);
    for (int i = 0; i < n; ++i) {
        UnitParam p = before[i];
        m->joinAddInfo(&p);
        FUZZ_CHECK(recordOk(&p));
        UnitParam2 p2;
        if (m->getUnitUpara2(p.unit_name, &p2) == 0) {
            FUZZ_CHECK(terminated(p2.unit_name, sizeof p2.unit_name));
            FUZZ_CHECK(terminated(p2.serial, sizeof p2.serial));
        }
    }

    // Round trip: what was read is written back and reads the same.
    FUZZ_CHECK(m->outputUnitInfo() == 0);
    FUZZ_CHECK(m->outputUnitInfo2() == 0);
    int rc2 = -1;
    std::unique_ptr<UnitManager> again(UnitManager::createUnitManager(max, &rc2));
    FUZZ_CHECK(rc2 == 0 && again != nullptr);
    FUZZ_CHECK(again->getUnitCount() == n);
    for (int i = 0; i < n; ++i) {
        FUZZ_CHECK(sameRecord(before[i], *again->getUnitParam(i)));
    }
    FUZZ_CHECK(again->readConfigFile2() == 0);
    return 0;
}
