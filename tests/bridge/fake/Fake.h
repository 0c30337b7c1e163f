// The fake library functions the bridge tests call through the natives: each records
// its call (name, strings, session bytes, record bytes on entry, ints) and returns the
// result and output bytes a test scripted (brelmoxtest.Fake).
#ifndef BRELMOX_TESTS_BRIDGE_FAKE_H
#define BRELMOX_TESTS_BRIDGE_FAKE_H

#include <cstddef>
#include <initializer_list>

namespace fake {

struct In {
    const void *p;
    std::size_t n;
};
struct Out {
    void *p;
    std::size_t n;
};

// Records the call and applies its script: the scripted output bytes fill the outputs
// in order, *outInt gets the scripted int. Returns the scripted result (0 by default).
int call(const char *name, std::initializer_list<const char *> strings, const void *session,
         std::initializer_list<In> inputs, std::initializer_list<int> ints, std::initializer_list<Out> outputs,
         int *outInt = nullptr);

// True when the test scripted output bytes for name.
bool scriptedOutput(const char *name);

} // namespace fake

#endif // BRELMOX_TESTS_BRIDGE_FAKE_H
