// Helpers of the page-3E administration, NAS and firmware page tests: a
// subpage body from patches, a page of a named model made through the family
// factory, and the factory's choice of class checked over every model.
#ifndef BRELMOX_TESTS_PAGES_ADMINPAGESUPPORT_H
#define BRELMOX_TESTS_PAGES_ADMINPAGESUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageFactory.h"
#include "tests/support/FieldWalk.h"
#include "tests/support/PageImage.h"
#include "tests/pages/VolumePageSupport.h"

namespace adminpage {

using pagetest::ascii;
using pagetest::hex;
using pagetest::Patch;

// A body of size bytes: page code 3E, page length size - 3, the subpage at
// byte 3, then the patches.
inline std::vector<unsigned char> subpageBody(int subpage, int size,
                                              std::initializer_list<Patch> patches) {
    std::vector<unsigned char> b = pagetest::body(size, patches);
    b[0] = 0x3E;
    b[1] = static_cast<unsigned char>((size - 3) >> 8);
    b[2] = static_cast<unsigned char>(size - 3);
    b[3] = static_cast<unsigned char>(subpage);
    return b;
}

// The first n bytes of body.
inline std::vector<unsigned char> truncated(std::vector<unsigned char> body, size_t n) {
    body.resize(n);
    return body;
}

// n copies of byte c.
inline std::vector<unsigned char> filled(size_t n, unsigned char c) {
    return std::vector<unsigned char>(n, c);
}

// The model lookup, factory run and class-choice checks of the volume pages serve here too.
using volpage::expectChoice;
using volpage::make;
using volpage::model;
using volpage::sameClass;

// Every QV700 unit, whatever its device type.
inline std::map<std::string, std::type_index> everyQV700(const std::type_info &type) {
    return sameClass({"QV700", "QV700H", "QV700S", "QV700-3", "QV700XS"}, type);
}

// The QV700 units of device type 0, 1, 2 and 4.
inline std::map<std::string, std::type_index> qv700Devices(const std::type_info &type) {
    return sameClass({"QV700", "QV700H", "QV700S", "QV700XS"}, type);
}

// The field bytes of a page.
inline std::vector<unsigned char> bodyOf(const ModeParam &page) {
    const Bytes &b = page.fieldBytes();
    return std::vector<unsigned char>(b.getBytes(), b.getBytes() + b.getLength());
}

}  // namespace adminpage

#endif
