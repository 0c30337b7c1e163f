#include "core/protocol/SecretPages.h"

namespace {

struct SecretPage {
    int page;
    int subpage;
};

// One row per page (and subpage) whose data is never traced in the clear.
constexpr SecretPage kSecretPages[] = {
    {0x3E, 0x0C},  // array user IDs and passwords
    {0x3E, 0xB6},  // account change: user ID, old and new password blocks
    {0x3E, 0xB7},  // account login: user ID and password block
};

}  // namespace

bool isSecretPage(int page, int subpage) {
    for (const SecretPage &s : kSecretPages) {
        if (s.page == (page & 0x3F) && s.subpage == subpage) {
            return true;
        }
    }
    return false;
}
