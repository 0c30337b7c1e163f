// A caller's text that ends where readable memory ends: n characters of 'a'
// with no NUL, placed so that the byte after them lies on a page that cannot
// be read. A function that looks one byte past the text faults, with or
// without the sanitizers.
#ifndef BRELMOX_TESTS_SUPPORT_EDGETEXT_H
#define BRELMOX_TESTS_SUPPORT_EDGETEXT_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace testsupport {

class EdgeText {
  public:
    explicit EdgeText(std::size_t n) {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void *map =
            mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED || n > page_) {
            if (map != MAP_FAILED)
                munmap(map, 2 * page_);
            return;
        }
        map_ = static_cast<char *>(map);
        if (mprotect(map_ + page_, page_, PROT_NONE) != 0) {
            munmap(map_, 2 * page_);
            map_ = nullptr;
            return;
        }
        text_ = map_ + page_ - n;
        std::memset(text_, 'a', n);
    }
    ~EdgeText() {
        if (map_ != nullptr)
            munmap(map_, 2 * page_);
    }
    EdgeText(const EdgeText &) = delete;
    EdgeText &operator=(const EdgeText &) = delete;

    const char *get() const { return text_; }
    bool ok() const { return map_ != nullptr; }

  private:
    std::size_t page_ = 0;
    char *map_ = nullptr;
    char *text_ = nullptr;
};

}  // namespace testsupport

#endif
