// Fuzz harness of the page families over arbitrary reply bytes. The input
// picks a dispatch row (or the raw group-1, group-2 or diagnostic dispatch of
// the bytes as they come), a revision and a unit; the page object the row's
// factory makes is then walked field by field from its own layout table, at
// indexes in and far out of range, each reader writing into a heap buffer of
// exactly the size it may fill. So every registered family is fuzzed without
// a list of its own. The few accessors with logic beyond one field read
// (page 33's nibble, search and H-layout rules) are called as well.
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/foundation/Bytes.h"
#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/param/ModeParam.h"
#include "core/unit/Unit.h"
#include "core/unit/UnitManager.h"
#include "fuzz/FuzzSupport.h"
#include "pages/ModeParam0A.h"
#include "pages/ModeParam33.h"
#include "pages/ModeParam39.h"
#include "tests/support/FieldWalk.h"

namespace {

const char *const kRevisions[] = {"0310/A",   "0410/A", "0510/A", "0652/B", "0612/A",
                                  "0712/A01", "0799/Z", "0003",   "",       "0\xFF\x31\x30",
                                  "09",       "0404/A", "7"};
const int kIndices[] = {0,  1,  2,  3,   5,    7,  8,  15,      16,
                        31, 63, 64, 255, 4096, -1, -2, INT_MAX, INT_MIN};
const int kBits[] = {0, 1, 7, 8, 15, 31, 32, -1, INT_MAX};

// Page 33's accessors with rules of their own.
void exercise33(const ModeParam33 &p) {
    for (int i : kIndices) {
        std::unique_ptr<char[]> buf(new char[9]);
        (void)p.getCurrentSystemVersion(buf.get());
        (void)p.getNextSystemVersion(buf.get());
        (void)p.getUnitType(i);
        (void)p.getBatteryCondition(i);
        (void)p.getBatteryCondition_AT(i);
        int row = -7;
        int port = -7;
        (void)p.getRestoStatus(i, &row, &port);
        for (int j : kIndices) {
            (void)p.getDriveStatus(i, j);
            (void)p.getDataStatus(i, j);
            (void)p.getDataStatusVU350(i, j);
            (void)p.getCacheOption(i, j);
            (void)p.getLoopEquip(i, j);
            (void)p.getNNCPSEquip(i, j);
        }
    }
    for (unsigned char kind = 0; kind < 6; ++kind) {
        RebootInformation info;
        (void)p.getSpecialReboot(kind, &info);
    }
}

// Every field of the page's layout at every pair of indexes, then a write of
// each number field (writes stay inside the data; the sanitizers watch).
void walkFields(ParamPG &page) {
    const FieldList fields = page.fieldList();
    for (int i : kIndices) {
        for (int j : kIndices) {
            (void)pagewalk::readEveryField(page, i, j);
        }
    }
    Bytes &b = const_cast<Bytes &>(page.fieldBytes());
    for (int k = 0; k < fields.count; ++k) {
        for (int i : kIndices) {
            (void)writeField(b, fields.fields[k], 0x5A5A5A5A, i, 1);
        }
    }
}

// What every mode page offers.
void exerciseMode(ModeParam *p) {
    (void)p->getSize();
    (void)p->getPageCode();
    (void)p->getLength();
    (void)p->getGroup();
    (void)p->getBlockLength();
    (void)p->getExtPageCode();
    (void)p->checkSum();
    if (auto *p33 = dynamic_cast<ModeParam33 *>(p)) {
        exercise33(*p33);
    }
    if (auto *p39 = dynamic_cast<ModeParam39 *>(p)) {
        int ctl = p39->getCTL();
        FUZZ_CHECK(ctl == 0 || ctl == 1 || ctl == -1);
    }
    if (auto *p0A = dynamic_cast<ModeParam0A *>(p)) {
        int q = p0A->getQErr();
        FUZZ_CHECK(q == 0 || q == 1);
    }
    if (auto *p2 = dynamic_cast<ModeParam2 *>(p)) {
        (void)p2->getExtCode();
        (void)p2->getCheckSum();
        for (int i : kIndices) {
            for (int j : kIndices) {
                (void)p2->getCheckSum(i, j);
            }
            for (int b : kBits) {
                (void)p2->setBit(i, b, 1);
            }
        }
        // Storing the checksum of a received page writes only inside it.
        (void)p2->setSum();
        (void)p2->checkSum();
    }
    (void)p->setLength(0x1234);
    (void)p->setBlockLength(0x200);
    (void)p->setPageCode(0x3F);
}

void exercise(ParamPG &page) {
    walkFields(page);
    if (auto *mode = dynamic_cast<ModeParam *>(&page)) {
        exerciseMode(mode);
    }
    if (auto *diag = dynamic_cast<DiagParam *>(&page)) {
        (void)diag->getSize();
        (void)diag->getPageCode();
        (void)diag->getLength();
        (void)diag->getBuf();
    }
}

Bytes *block(const std::string &s) {
    Bytes *b = Bytes::createBytes(static_cast<int>(s.size()));
    if (!s.empty()) {
        std::memcpy(b->getBytes(), s.data(), s.size());
    }
    return b;
}

// The fuzz bytes as the body of a page of the row: the row's header and
// codes in front, so that the dispatch reaches the row's family.
Bytes *blockOfRow(const pagewalk::Row &row, const std::string &body) {
    Bytes *b = pagewalk::blockFor(row, static_cast<int>(body.size()), 0);
    int header = pagewalk::headerLength(row.group);
    for (size_t k = 0; k < body.size(); ++k) {
        // The codes stay in place; everything else is the input.
        int pos = header + static_cast<int>(k);
        bool code = k == 0 || (row.group == pagewalk::Group::Mode10 && k == 3);
        if (!code) {
            b->set(pos, static_cast<unsigned char>(body[k]));
        }
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    uint8_t choice = in.byte();
    uint8_t revChoice = in.byte();
    std::string revision;
    if (revChoice >= 0xF0) {
        size_t got;
        const uint8_t *r = in.take(8, &got);
        revision.assign(reinterpret_cast<const char *>(r), got);
    } else {
        revision = kRevisions[revChoice % (sizeof kRevisions / sizeof kRevisions[0])];
    }
    std::unique_ptr<char[]> rev(newText(revision));
    // The unit the model-dependent factories consult: none, or one of a model
    // generation and variant (QV600H and QV700H pick other layouts and sizes).
    uint8_t model = in.byte();
    std::unique_ptr<Unit> unit;
    if ((model & 0x80) != 0) {
        unit.reset(new Unit());
        unit->setQVType(model % 5);
        unit->setDeviceType((model >> 3) % 5);
        unit->updateVersion();
        unit->setMicro(rev.get());
        int len = ModeParam::getPageLength(unit.get(), 0x3E, 0x42);
        FUZZ_CHECK(len == 80 || len == 144);
    }
    std::string body = in.restString();

    static const std::vector<pagewalk::Row> rows = pagewalk::rows();
    const size_t pick = choice % (rows.size() + 3);
    Bytes *raw = nullptr;
    std::unique_ptr<ParamPG> page;
    try {
        if (pick < rows.size()) {
            raw = blockOfRow(rows[pick], body);
            page = pagewalk::make(rows[pick], raw, rev.get(), unit.get());
            raw = nullptr;  // owned by the page, or deleted by make
        } else if (pick == rows.size()) {
            raw = block(body);
            page.reset(ModeParam::getModeParam(raw, rev.get(), unit.get()));
        } else if (pick == rows.size() + 1) {
            raw = block(body);
            page.reset(ModeParam::getModeParam2(raw, rev.get(), unit.get()));
        } else {
            // A diagnostic page, then a further piece joined to it.
            size_t cut = body.size() / 2;
            raw = block(body.substr(0, cut));
            DiagParam *diag = DiagParam::getDiagParam(raw, rev.get());
            page.reset(diag);
            if (diag != nullptr) {
                std::unique_ptr<Bytes> next(block(body.substr(cut)));
                int rc = diag->append(next.get());
                FUZZ_CHECK(rc == 0 || rc == DiagParam::kAppendError);
            }
        }
    } catch (const MemoryAllocationError &) {
        page.reset();
    }
    if (!page) {
        delete raw;  // a factory that made no page leaves the block with its caller
        return 0;
    }
    FUZZ_CHECK(raw == nullptr || page->getBytes() == raw || dynamic_cast<DiagParam *>(page.get()));
    exercise(*page);
    return 0;
}
