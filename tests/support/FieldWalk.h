// Walks of the page-family tables, shared by the page tests, the page fuzz
// harness and the decoding benchmark: every dispatch row, every model, every
// field of the page object the row's factory makes. Header only and free of
// GoogleTest, so the fuzz and benchmark programs use it as well.
#ifndef BRELMOX_TESTS_SUPPORT_FIELDWALK_H
#define BRELMOX_TESTS_SUPPORT_FIELDWALK_H

#include <cstring>
#include <memory>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/DiagParam.h"
#include "core/param/ModeParam.h"
#include "core/param/PageDispatch.h"
#include "core/unit/Unit.h"

namespace pagewalk {

// A model as the page factories see it: the revision text of the controller
// and the unit's model type and device type (the H, S and XS variants differ
// only there).
struct Model {
    const char *name;
    const char *revision;
    int qvType;
    int deviceType;
};

inline const std::vector<Model> &models() {
    static const std::vector<Model> all = {
        {"VU350", "0310/A", 0, 0},   {"ZI400", "0410/A", 1, 0},      {"RE500", "0510/A", 2, 0},
        {"QV600", "0652/B", 3, 0},   {"QV600H", "0652/B", 3, 1},     {"QV600S", "0652/B", 3, 2},
        {"QV700", "0712/A01", 4, 0}, {"QV700H", "0712/A01", 4, 1},   {"QV700S", "0712/A01", 4, 2},
        {"QV700-3", "0712/A01", 4, 3}, {"QV700XS", "0712/A01", 4, 4}, {"unknown", "", -1, 0},
    };
    return all;
}

// A unit of the model, for the factories that consult it.
inline std::unique_ptr<Unit> unitOf(const Model &m) {
    std::unique_ptr<Unit> unit(new Unit());
    unit->setQVType(m.qvType);
    unit->setDeviceType(m.deviceType);
    return unit;
}

enum class Group { Mode6, Mode10, Diagnostic };

// One dispatch row: where its page codes go in a received block.
struct Row {
    Group group;
    int page;
    int subpage;  // 0 for a row of every subpage
};

// Every row of the three dispatch tables.
inline std::vector<Row> rows() {
    const pagedispatch::PageTables &t = pagedispatch::pageTables();
    std::vector<Row> out;
    for (std::size_t k = 0; k < t.group1Count; ++k) {
        out.push_back({Group::Mode6, t.group1[k].page, 0});
    }
    for (std::size_t k = 0; k < t.group2Count; ++k) {
        int sub = t.group2[k].subpage == pagedispatch::kAnySubpage ? 0 : t.group2[k].subpage;
        out.push_back({Group::Mode10, t.group2[k].page, sub});
    }
    for (std::size_t k = 0; k < t.diagCount; ++k) {
        if (t.diag[k].factory != nullptr) {
            out.push_back({Group::Diagnostic, t.diag[k].page, 0});
        }
    }
    return out;
}

inline int headerLength(Group g) {
    return g == Group::Mode6 ? 12 : (g == Group::Mode10 ? 16 : 0);
}

// A received block of the row's page: header, then bodySize bytes of fill
// with the page (and subpage) code in place where the body is long enough.
inline Bytes *blockFor(const Row &row, int bodySize, unsigned char fill) {
    int header = headerLength(row.group);
    Bytes *b = Bytes::createBytes(header + bodySize);
    if (bodySize > 0) {
        std::memset(b->getBytes() + header, fill, bodySize);
    }
    if (row.group != Group::Diagnostic) {
        b->set(header == 16 ? 7 : 3, 8);
    }
    b->set(header, static_cast<unsigned char>(row.page));
    if (row.group == Group::Mode10) {
        b->set(header + 3, static_cast<unsigned char>(row.subpage));
    }
    return b;
}

// The page object the dispatch makes from raw (which it then owns), or null
// when the family has no class for the model (raw is deleted then).
inline std::unique_ptr<ParamPG> make(const Row &row, Bytes *raw, const char *revision, Unit *unit) {
    char rev[16] = {};
    std::strncpy(rev, revision, sizeof rev - 1);
    ParamPG *page = nullptr;
    try {
        switch (row.group) {
            case Group::Mode6:
                page = ModeParam::getModeParam(raw, rev, unit);
                break;
            case Group::Mode10:
                page = ModeParam::getModeParam2(raw, rev, unit);
                break;
            case Group::Diagnostic:
                page = DiagParam::getDiagParam(raw, rev);
                break;
        }
    } catch (const MemoryAllocationError &) {
        page = nullptr;
    }
    if (page == nullptr) {
        delete raw;
    }
    return std::unique_ptr<ParamPG>(page);
}

// The page of the row for the model over a body of the class's least size
// (diagnostic pages, whose size is their data: 256 bytes) filled with fill,
// or null when the family has no class for the model.
inline std::unique_ptr<ParamPG> makeFull(const Row &row, const Model &m, Unit *unit,
                                         unsigned char fill) {
    int size = 256;
    if (row.group != Group::Diagnostic) {
        auto probe = make(row, blockFor(row, 4, 0), m.revision, unit);
        if (!probe) {
            return nullptr;
        }
        size = probe->getSize() > 4 ? probe->getSize() : 4;
    }
    return make(row, blockFor(row, size, fill), m.revision, unit);
}

// Reads field k of the page at (i, j) by its kind into a heap buffer of
// exactly the size the reader may fill (so a reader writing past it is caught
// by the address sanitizer). Returns the reader's result.
inline int readOne(const ParamPG &page, int k, int i, int j) {
    const FieldList fields = page.fieldList();
    const PageField &f = fields.fields[k];
    int size = fieldBufferSize(f);
    std::unique_ptr<char[]> buf(size > 0 ? new char[size] : nullptr);
    return readAny(page.fieldBytes(), f, buf.get(), i, j);
}

// Reads every field of the page at (i, j); the sum of the results.
inline long long readEveryField(const ParamPG &page, int i = 0, int j = 0) {
    long long sum = 0;
    const FieldList fields = page.fieldList();
    for (int k = 0; k < fields.count; ++k) {
        sum += readOne(page, k, i, j);
    }
    return sum;
}

}  // namespace pagewalk

#endif
