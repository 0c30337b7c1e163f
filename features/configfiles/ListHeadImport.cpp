// The head of the QV700 list files.
#include "features/configfiles/ListHeadImport.h"

#include <cstring>

#include "core/foundation/Log.h"

// Checks a list file's head. The first item line must read and equal title. Each of the five head
// lines must then read and contain ':', and after splitHeadLine its name must match the next
// expected name, in order. Each line is copied before splitting, so the trace shows it as read.
// The first failure is logged and returns 1047.
int ListHeadImport::importListHead(const char *title) {
    if (getLine() != 0 || std::strcmp(itemName, title) != 0) {
        apiErrorPut(kFileLineMismatch, "%s", "There is no header.");
        apiTraceOut("item_name = %s", itemName);
        return kFileLineMismatch;
    }
    static const char *const names[] = {"QV Name", "Date", "Micro Program Revision",
                                        "Array Unit Type", "Serial Number"};
    for (const char *name : names) {
        const int rc = getLine();
        char line[kItemTextSize];
        std::memcpy(line, itemName, sizeof line);
        // A line without ':' has no head name at all.
        const bool colon = rc == 0 && std::strchr(line, ':') != nullptr;
        if (colon)
            splitHeadLine();
        if (!colon || std::strcmp(itemName, name) != 0) {
            apiErrorPut(kFileLineMismatch, "%s", "Header Error.");
            apiTraceOut("read string = %s, item_name_string = %s", line, name);
            return kFileLineMismatch;
        }
    }
    return 0;
}
