// Fuzz harness of the registry readers and writers (UnitManager): any content
// of "utlprm.inf" and "utlprm2.inf", and a new record of any texts and values.
// A registry that reads must keep every text within its field; a record that
// add() accepts must be one the files can hold; and writing the registry back
// and reading it again must give the same records (a rewrite never loses or
// changes a registration).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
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

// What the registration file keeps of a record.
using Key = std::tuple<std::string, std::string, int, int, int, int, std::string, std::string>;

std::string host(const char *text) { return std::string(text); }

Key keyOf(const UnitParam &p) {
    return Key(p.unit_name, p.group_name, p.connect_type, p.qv_type, p.unit_conf, p.alert,
               host(p.ctl0), host(p.ctl1));
}

std::vector<Key> keysOf(const UnitManager &m) {
    std::vector<Key> keys;
    for (int i = 0; i < m.getUnitCount(); ++i) {
        keys.push_back(keyOf(*m.getUnitParam(i)));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Copies at most size-1 bytes of the next length-prefixed text into dst.
void text(fuzzsupport::Input &in, char *dst, size_t size, size_t maxLen) {
    size_t got;
    const uint8_t *d = in.take(in.byte() % (maxLen + 1), &got);
    size_t n = std::min(got, size - 1);
    std::memcpy(dst, d, n);
    dst[n] = '\0';
}

// A record from the fuzz bytes: texts up to a little beyond each field, values
// mostly valid (so that add gets past its first checks) and sometimes not.
UnitParam recordFrom(const std::string &bytes) {
    fuzzsupport::Input in(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    UnitParam p;
    std::memset(&p, 0, sizeof p);
    text(in, p.unit_name, sizeof p.unit_name, 70);
    text(in, p.group_name, sizeof p.group_name, 20);
    text(in, p.ctl0, sizeof p.ctl0, 85);
    text(in, p.ctl1, sizeof p.ctl1, 85);
    text(in, p.serial, sizeof p.serial, 10);
    const int connects[] = {17, 16, 112, 17, 0};
    uint8_t v = in.byte();
    p.connect_type = static_cast<char>((v & 0x80) != 0 ? v : connects[v % 5]);
    v = in.byte();
    p.qv_type = static_cast<char>((v & 0x80) != 0 ? v : v % 5);
    v = in.byte();
    p.device_type = static_cast<char>((v & 0x80) != 0 ? v : v % 5);
    v = in.byte();
    p.unit_conf = static_cast<char>((v & 0x80) != 0 ? v : v % 2);
    v = in.byte();
    p.alert = static_cast<char>((v & 0x80) != 0 ? v : v % 2);
    return p;
}

void dump(const char *title, const std::vector<Key> &keys) {
    std::fprintf(stderr, "%s:\n", title);
    for (const Key &k : keys) {
        std::fprintf(stderr, "  [%s] [%s] %d %d %d %d [%s] [%s]\n", std::get<0>(k).c_str(),
                     std::get<1>(k).c_str(), std::get<2>(k), std::get<3>(k), std::get<4>(k),
                     std::get<5>(k), std::get<6>(k).c_str(), std::get<7>(k).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    uint8_t maxChoice = in.byte();
    std::string units = in.part();
    std::string newRecord = in.part();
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
    for (const std::string *lines : {&units, &addInfo}) {
        size_t from = 0;
        for (int k = 0; k < 4 && from < lines->size(); ++k) {
            size_t end = lines->find('\n', from);
            std::string one =
                lines->substr(from, end == std::string::npos ? std::string::npos : end - from);
            from = end == std::string::npos ? lines->size() : end + 1;
            std::unique_ptr<char[]> line(newText(one.substr(0, UnitManager::kLineSize - 1)));
            UnitParam p;
            UnitParam2 p2;
            int r = lines == &units ? m->parseLine(line.get(), &p) : m->parseLine2(line.get(), &p2);
            FUZZ_CHECK(r == 0 || r == 2);
            if (r == 0 && lines == &units) {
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
    for (int i = 0; i < n; ++i) {
        const UnitParam *p = m->getUnitParam(i);
        FUZZ_CHECK(p != nullptr && recordOk(p));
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
        UnitParam p = *m->getUnitParam(i);
        m->joinAddInfo(&p);
        FUZZ_CHECK(recordOk(&p));
        UnitParam2 p2;
        if (m->getUnitUpara2(p.unit_name, &p2) == 0) {
            FUZZ_CHECK(terminated(p2.unit_name, sizeof p2.unit_name));
            FUZZ_CHECK(terminated(p2.serial, sizeof p2.serial));
        }
    }

    // A new record: accepted only when the files can hold it; nothing changes
    // when it is refused.
    if (!newRecord.empty()) {
        UnitParam p = recordFrom(newRecord);
        std::vector<Key> before = keysOf(*m);
        RebootInformation reboot = {330, 900};
        int added = m->add(&p, &reboot);
        if (added != 0) {
            FUZZ_CHECK(keysOf(*m) == before);
        } else {
            FUZZ_CHECK(m->getUnitCount() == n + 1);
            n = m->getUnitCount();
        }
    }

    // Round trip: what is in memory is written and reads back the same.
    std::vector<Key> expected = keysOf(*m);
    FUZZ_CHECK(m->outputUnitInfo() == 0);
    FUZZ_CHECK(m->outputUnitInfo2() == 0);
    int rc2 = -1;
    std::unique_ptr<UnitManager> again(UnitManager::createUnitManager(max, &rc2));
    FUZZ_CHECK(rc2 == 0 && again != nullptr);
    if (again->getUnitCount() != n || keysOf(*again) != expected) {
        dump("written", expected);
        dump("read back", keysOf(*again));
        std::fprintf(stderr, "utlprm.inf:\n%s\n", readHomeFile("utlprm.inf").c_str());
        FUZZ_CHECK(!"the registry reads back as written");
    }
    FUZZ_CHECK(again->readConfigFile2() == 0);
    return 0;
}
