// What the drive and array settings tests share: an array of a model
// registered as "array1", its group-1 pages and page-3E subpages stored from
// bodies written out in the tests, the body the array holds after a write,
// the commands it received, and the API-log lines of one call.
#ifndef BRELMOX_TESTS_STATUS_SETTINGSSUPPORT_H
#define BRELMOX_TESTS_STATUS_SETTINGSSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "brelmox/brelmox.h"
#include "sim/ArraySim.h"
#include "sim/Profiles.h"
#include "tests/status/StatusSupport.h"
#include "tests/support/PageImage.h"

namespace settingstest {

using Body = std::vector<unsigned char>;
using pagetest::hex;
using pagetest::Patch;

// " <name padded to 25> Execute <words> " as the API log writes it.
inline std::string entryLine(const char *name, const std::vector<std::string> &words) {
    char head[64];
    std::snprintf(head, sizeof head, " %-25s Execute ", name);
    std::string line = head;
    for (const std::string &w : words)
        line += w + " ";
    return line;
}

inline std::string exitLine(const char *name, int rc) {
    char line[96];
    std::snprintf(line, sizeof line, " %-25s Exit    0x%08x", name, rc);
    return line;
}

inline std::string errorLine(int rc, const std::string &message) {
    char head[48];
    std::snprintf(head, sizeof head, " < Return = 0x%08X >: ", rc);
    return head + message;
}

// "0x%08X" of an integer argument word.
inline std::string intWord(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
    return buf;
}

// A group-1 page body: page code, length (size - 2), then zeros with patches.
inline Body body6(int page, int size, std::initializer_list<Patch> patches) {
    Body b = pagetest::body(size, patches);
    b[0] = static_cast<unsigned char>(page);
    b[1] = static_cast<unsigned char>(size - 2);
    return b;
}

// A page-3E body: 3E, the 16-bit length (size - 3), the subpage, patches.
inline Body body3E(int subpage, int size, std::initializer_list<Patch> patches) {
    Body b = pagetest::body(size, patches);
    b[0] = 0x3E;
    b[1] = static_cast<unsigned char>((size - 3) >> 8);
    b[2] = static_cast<unsigned char>(size - 3);
    b[3] = static_cast<unsigned char>(subpage);
    return b;
}

// before with the patches applied.
inline Body patched(Body before, std::initializer_list<Patch> changes) {
    for (const Patch &p : changes) {
        for (std::size_t k = 0; k < p.data.size(); ++k)
            before.at(static_cast<std::size_t>(p.offset) + k) = p.data[k];
    }
    return before;
}

class SettingsTest : public statustest::StatusTest {
  protected:
    // A single-controller array of the profile, registered as "array1" (a
    // registration of an earlier start is replaced), records cleared.
    void start(arraysim::ProfileOptions options) {
        ASSERT_TRUE(startArray(options, false));
        if (sim_.qvType() == QV_TYPE_QV700)
            sim_->setFunctionFlags(-1, arraysim::kFnLongLengths);
        QV_UnitDelete("array1");
        registerArray();
        clear();
    }
    void start(const std::string &model) { start(statustest::profile(model)); }

    void storePage(int page, const Body &body) {
        sim_->setPage(0, static_cast<std::uint8_t>(page), 0, arraysim::modeReply6(body));
    }
    void storeSubpage(int subpage, const Body &body) {
        sim_->setPage(0, 0x3E, static_cast<std::uint8_t>(subpage), arraysim::modeReply10(body));
    }
    // The body the array holds now (after a write: what it received).
    Body page(int page) const {
        return bodyOf(sim_->page(0, static_cast<std::uint8_t>(page), 0), 12);
    }
    Body subpage(int subpage) const {
        return bodyOf(sim_->page(0, 0x3E, static_cast<std::uint8_t>(subpage)), 16);
    }

    // Commands controller 0 received whose CDB starts with an opcode of ops.
    std::size_t countCommands(std::initializer_list<int> ops) const {
        std::size_t n = 0;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            for (int op : ops) {
                if (!d.cdb.empty() && d.cdb[0] == op)
                    ++n;
            }
        }
        return n;
    }
    // MODE SELECT (6 or 10) and vendor writes.
    std::size_t writes() const { return countCommands({0x15, 0x55, 0xE0}); }
    // Reads of page (group 1) or of page 3E subpage.
    std::size_t reads(int page) const { return pageReads(0, page).size(); }
    std::size_t subpageReads(int subpage) const {
        std::size_t n = 0;
        for (const arraysim::Dialogue &d : dialogues(0)) {
            if (d.cdb.size() > 3 && (d.cdb[0] == 0x5A || d.cdb[0] == 0xE1) &&
                (d.cdb[2] & 0x3F) == 0x3E && d.cdb[3] == subpage)
                ++n;
        }
        return n;
    }

    // The API-log lines written since mark() (error lines included).
    void mark() { mark_ = apilogLines().size(); }
    std::vector<std::string> linesSinceMark() const {
        std::vector<std::string> all = apilogLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(mark_), all.end());
    }

  private:
    static Body bodyOf(const std::optional<arraysim::Bytes> &reply, std::size_t header) {
        if (!reply || reply->size() < header) {
            ADD_FAILURE() << "no page stored";
            return {};
        }
        return Body(reply->begin() + static_cast<long>(header), reply->end());
    }

    std::size_t mark_ = 0;
};

}  // namespace settingstest

#endif
