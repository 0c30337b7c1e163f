// The page-family kit: the one base every page family builds on.
//
// A family is
//   - its field names (BRELMOX_PAGE_FIELDS in PageField.h),
//   - one PageLayout per model (a constexpr copy of the base layout with the
//     differing lines replaced),
//   - a base class LayoutPage<ModeParam2, Layout> (or ModeParam, DiagParam)
//     whose accessors are one line each: `return num(F::deviceType);`,
//   - model classes that are only a constructor handing their layout to the
//     base, and a creator,
//   - one dispatch row per (page, subpage) in pages/PageTable.cpp.
// pages/README.md walks through adding one.
//
// The base holds the layout reference, getSize() from the layout (mode
// pages; a diagnostic page keeps its data length), fieldList() for the walks
// of tests, fuzzing and benchmarks, and the readers and writers of every kind
// of field, all going through the bound rules of PageField.h.
#ifndef BRELMOX_CORE_PARAM_LAYOUTPAGE_H
#define BRELMOX_CORE_PARAM_LAYOUTPAGE_H

#include <type_traits>

#include "core/param/ModeParam.h"
#include "core/param/PageField.h"

template <class Base, class Layout>
class LayoutPage : public Base {
  public:
    using F = typename Layout::Id;

    // Least body length of a received mode page of the class; a diagnostic
    // page reports its data length.
    int getSize() const override {
        if constexpr (std::is_base_of<ModeParam, Base>::value) {
            return layout.size;
        } else {
            return Base::getSize();
        }
    }
    FieldList fieldList() const override { return layout.list(); }

  protected:
    // Over received data (owned from now on).
    LayoutPage(Bytes *data, const char *revision, const Layout &l)
        : Base(data, revision), layout(l) {}
    // An empty page, built for a request or a mode select.
    explicit LayoutPage(const Layout &l) : layout(l) {}

    const PageField &field(F f) const { return layout[f]; }
    // The bytes field offsets count from (the body of a mode page).
    const Bytes &bytes() const { return Base::fieldBytes(); }
    // The same bytes for the setters. They are never a const object: a
    // received body, the raw data, or the shared empty buffer that refuses
    // every write.
    Bytes &bytes() { return const_cast<Bytes &>(Base::fieldBytes()); }

    // Numbers (and BCD bytes, index bits): see readField / writeField.
    int num(F f, int i = 0, int j = 0) const { return readField(bytes(), layout[f], i, j); }
    int setNum(F f, int v, int i = 0, int j = 0) { return writeField(bytes(), layout[f], v, i, j); }
    // Entries (i, 0..n-1) at once: see readFieldRow / writeFieldRow.
    void numRow(F f, int i, int *out, int n) const { readFieldRow(bytes(), layout[f], i, out, n); }
    int setNumRow(F f, int i, const int *v, int n) {
        return writeFieldRow(bytes(), layout[f], i, v, n);
    }
    // Bit b (a bit number chosen by the caller) of the field's byte or word.
    int bit(F f, int b, int i = 0, int j = 0) const {
        return readBit(bytes(), layout[f], b, i, j);
    }
    // Flag of index n in a bitPerIndex field.
    int indexBit(F f, int n) const { return readIndexBit(bytes(), layout[f], n); }
    int setIndexBit(F f, int n, int v) { return writeIndexBit(bytes(), layout[f], n, v); }
    // Texts, blocks, hex and MAC texts, IPv4 addresses as dotted text.
    int text(F f, char *buf, int i = 0, int j = 0) const {
        return readText(bytes(), layout[f], buf, i, j);
    }
    int setText(F f, const char *src, int i = 0, int j = 0) {
        return writeText(bytes(), layout[f], src, i, j);
    }
    int blockOf(F f, void *buf, int i = 0, int j = 0) const {
        return readBlock(bytes(), layout[f], buf, i, j);
    }
    int setBlock(F f, const void *src, int i = 0, int j = 0) {
        return writeBlock(bytes(), layout[f], src, i, j);
    }
    int hexOf(F f, char *buf, int i = 0, int j = 0) const {
        return readHex(bytes(), layout[f], buf, i, j);
    }
    int setHex(F f, const char *src, int i = 0, int j = 0) {
        return writeHex(bytes(), layout[f], src, i, j);
    }
    int macOf(F f, char *buf, int i = 0, int j = 0) const {
        return readMac(bytes(), layout[f], buf, i, j);
    }
    int setMac(F f, const char *src, int i = 0, int j = 0) {
        return writeMac(bytes(), layout[f], src, i, j);
    }
    int addressOf(F f, char *buf, int i = 0, int j = 0) const {
        return readAddress(bytes(), layout[f], buf, i, j);
    }
    int setAddress(F f, const char *src, int i = 0, int j = 0) {
        return writeAddress(bytes(), layout[f], src, i, j);
    }

    const Layout &layout;
};

// A family without named fields (a page read or sent whole): its layout is
// only its least body length.
struct NoFields {
    enum Id : int { kCount = 0 };
    static constexpr const char *const *kNames = nullptr;
};
template <>
struct PageLayout<NoFields> {
    using Id = NoFields::Id;
    static constexpr int kCount = 0;
    int size = 0;
    FieldList list() const { return FieldList{}; }
    const PageField &operator[](Id) const;  // never called: there is no field
};

#endif
