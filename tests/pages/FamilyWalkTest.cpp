// Every page family reached through the dispatch, for every model: its
// layouts are well formed, and every field is safe and follows the bound rule
// on short bodies and at wild indexes. A new family is covered as soon as its
// dispatch row exists; nothing here lists families or fields.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/FieldWalk.h"

namespace {

using pagewalk::Model;
using pagewalk::Row;

std::string describe(const Row &row, const Model &m) {
    char text[64];
    std::snprintf(text, sizeof text, "page %02X/%02X on %s", row.page, row.subpage, m.name);
    return text;
}

// Calls visit(row, model, page) for every dispatch row and model whose
// factory makes a page from a body of bodySize bytes of fill (or, with
// bodySize -1, of the page's own least size).
template <class Visit>
void forEveryFamily(int bodySize, unsigned char fill, Visit visit) {
    for (const Row &row : pagewalk::rows()) {
        for (const Model &m : pagewalk::models()) {
            std::unique_ptr<Unit> unit = pagewalk::unitOf(m);
            auto page = bodySize < 0
                            ? pagewalk::makeFull(row, m, unit.get(), fill)
                            : pagewalk::make(row, pagewalk::blockFor(row, bodySize, fill),
                                             m.revision, unit.get());
            if (page) {
                visit(row, m, *page);
            }
        }
    }
}

bool widthFitsKind(const PageField &f) {
    switch (f.kind) {
        case FieldKind::Number:
            return f.width >= 1 && f.width <= 4;
        case FieldKind::Bcd:
        case FieldKind::IndexBit:
            return f.width == 1;
        case FieldKind::Mac:
            return f.width == 6;
        default:
            return f.width >= 1;
    }
}

TEST(PageFamilies, EveryRowMakesAPageForSomeModel) {
    for (const Row &row : pagewalk::rows()) {
        int made = 0;
        for (const Model &m : pagewalk::models()) {
            std::unique_ptr<Unit> unit = pagewalk::unitOf(m);
            made += pagewalk::make(row, pagewalk::blockFor(row, 64, 0), m.revision, unit.get()) ? 1 : 0;
        }
        EXPECT_GT(made, 0) << "page " << row.page << "/" << row.subpage;
    }
}

// Offsets, widths, shifts and masks of every field of every layout fit the
// field's kind: a slip in a layout line (a 9-bit shift of a byte, a mask
// beyond the field) is caught here.
TEST(PageFamilies, EveryLayoutLineIsWellFormed) {
    forEveryFamily(-1, 0, [](const Row &row, const Model &m, const ParamPG &page) {
        const FieldList fields = page.fieldList();
        for (int k = 0; k < fields.count; ++k) {
            const PageField &f = fields.fields[k];
            const std::string where = describe(row, m) + ": " + fields.names[k];
            if (!f.present()) {
                continue;
            }
            EXPECT_GE(f.offset, 0) << where;
            EXPECT_TRUE(widthFitsKind(f)) << where << " width " << f.width << " offset " << f.offset;
            if (f.kind == FieldKind::Number) {
                EXPECT_GE(f.shift, 0) << where;
                EXPECT_LT(f.shift, 8 * f.width) << where;
                long long maxValue = (1LL << (8 * f.width - f.shift)) - 1;
                EXPECT_LE(static_cast<long long>(static_cast<unsigned int>(f.mask)), maxValue)
                    << where;
            }
        }
    });
}

const int kIndexes[] = {0, 1, 2, 7, -1, INT_MAX, INT_MIN};

// On bodies from empty to the page's size, at indexes far out of range:
// readers stay inside the data and inside the buffer they are given (the
// sanitizers fail the test otherwise), and a number outside the data reads
// the field's outside value.
TEST(PageFamilies, FieldsOutsideTheBodyReadTheirOutsideValue) {
    for (int size : {0, 1, 4, 17, 100}) {
        forEveryFamily(size, 0xFF, [&](const Row &row, const Model &m, const ParamPG &page) {
            const FieldList fields = page.fieldList();
            for (int k = 0; k < fields.count; ++k) {
                const PageField &f = fields.fields[k];
                for (int i : kIndexes) {
                    for (int j : kIndexes) {
                        int got = pagewalk::readOne(page, k, i, j);
                        bool outside = f.kind == FieldKind::IndexBit
                                           ? (i < 0 || !f.inside(page.fieldBytes(), i / 8))
                                           : !f.inside(page.fieldBytes(), i, j);
                        if (!f.present() || !outside || f.kind != FieldKind::Number) {
                            continue;
                        }
                        int want = f.outside;
                        if (want == PageField::kOutsideMasked) {
                            want = shiftRight(-1, f.shift) & (f.mask != 0 ? f.mask : -1);
                        }
                        EXPECT_EQ(got, want) << describe(row, m) << ": " << fields.names[k]
                                             << " (" << i << ", " << j << ") body " << size;
                    }
                }
            }
        });
    }
}

// A write changes the field's own bytes and nothing else, and nothing at all
// when the field is not wholly inside the body.
TEST(PageFamilies, WritesStayInsideTheirField) {
    forEveryFamily(-1, 0x5A, [](const Row &row, const Model &m, const ParamPG &constPage) {
        ParamPG &page = const_cast<ParamPG &>(constPage);
        Bytes &b = const_cast<Bytes &>(page.fieldBytes());
        const FieldList fields = page.fieldList();
        std::vector<unsigned char> before(b.getBytes(), b.getBytes() + b.getLength());
        for (int k = 0; k < fields.count; ++k) {
            const PageField &f = fields.fields[k];
            if (!f.present() || f.kind != FieldKind::Number) {
                continue;
            }
            for (int i : kIndexes) {
                const bool inside = f.inside(b, i, 0);
                (void)writeField(b, f, 0x3C3C3C3C, i, 0);
                const int pos = f.at(i, 0);
                // With the field's own bytes restored the whole data must be as
                // before (one comparison: pages reach a megabyte).
                if (inside) {
                    std::memcpy(b.getBytes() + pos, before.data() + pos, f.width);
                }
                if (!before.empty() && std::memcmp(b.getBytes(), before.data(), before.size()) != 0) {
                    int n = 0;
                    while (b.get(n) == before[n]) {
                        ++n;
                    }
                    FAIL() << describe(row, m) << ": " << fields.names[k] << " index " << i
                           << " wrote byte " << n;
                }
            }
        }
    });
}

}  // namespace
