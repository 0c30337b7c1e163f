// Fuzz harness of the key-value reader (ModifyInfoConverter) and the relabel
// API over it: any content of "modify", any key and value buffer size. Values
// and labels must fit their buffers, and failures must leave them cleared.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "brelmox/text.h"
#include "core/foundation/ModifyInfo.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Keys picked by choice % 7 when bit 7 of choice is clear; the last three are an empty key, one
// holding '=' and one holding a space.
const char *const kKeys[] = {"QV700", "RE500", "QV600H", "log", "", "QV700=X", "A B"};

// True when both texts of each of the first n labels hold a NUL within their arrays; n of 0
// passes.
bool labelsOk(const QVLabel *labels, int n) {
    for (int i = 0; i < n; ++i) {
        if (!fuzzsupport::terminated(labels[i].oldlabel, sizeof labels[i].oldlabel) ||
            !fuzzsupport::terminated(labels[i].newlabel, sizeof labels[i].newlabel)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace fuzzsupport;
    Input in(data, size);
    uint8_t choice = in.byte();
    int valueSize = in.byte() % 40;  // 0 and 1 are refused by the API
    std::string key = (choice & 0x80) != 0 ? in.part() : kKeys[choice % 7];
    std::string content = in.restString();
    writeHomeFile("modify", reinterpret_cast<const uint8_t *>(content.data()), content.size());

    std::unique_ptr<ModifyInfoConverter> reader(ModifyInfoConverter::create());
    std::unique_ptr<char[]> keyText(newText(key));
    // A size of 0 skips both value reads, so no zero-length buffer is handed over.
    if (valueSize > 0) {
        std::unique_ptr<char[]> value(new char[valueSize]);
        // Filled with 'x' so a reader that leaves the buffer unterminated fails the check below.
        std::memset(value.get(), 'x', valueSize);
        int rc = reader->getModifyInfo("modify", keyText.get(), valueSize, value.get());
        FUZZ_CHECK(rc == 0 || rc == 260 || rc == 261 || rc == 268 || rc == 278);
        FUZZ_CHECK(terminated(value.get(), valueSize));
        FUZZ_CHECK(rc == 0 || value[0] == '\0');

        std::memset(value.get(), 'x', valueSize);
        rc = QV_ModifyInfo(keyText.get(), valueSize, value.get());
        FUZZ_CHECK(rc == 0 || rc == 258 || rc == 260 || rc == 261 || rc == 268 || rc == 278);
        // On 258 the buffer is not checked; every other code must leave it terminated, and cleared
        // unless 0.
        if (rc != 258) {
            FUZZ_CHECK(terminated(value.get(), valueSize));
            FUZZ_CHECK(rc == 0 || value[0] == '\0');
        }
    }

    // Sized to kMaxModifyLabels, the most the count may report.
    std::unique_ptr<QVLabel[]> labels(new QVLabel[kMaxModifyLabels]);
    // Set to -1 before each call so a call that never sets the count fails the range check.
    int count = -1;
    int rc = reader->getModifyInfo2("modify", labels.get(), &count);
    FUZZ_CHECK(rc == 0 || rc == 260 || rc == 261 || rc == 268 || rc == 278);
    if (rc == 0) {
        FUZZ_CHECK(count >= 1 && count <= kMaxModifyLabels);
        FUZZ_CHECK(labelsOk(labels.get(), count));
    }
    count = -1;
    // The list APIs must return 0 whatever the file holds; a count of 0 is allowed.
    FUZZ_CHECK(QV_GetLabelList2(labels.get(), &count) == 0);
    FUZZ_CHECK(count >= 0 && count <= kMaxModifyLabels && labelsOk(labels.get(), count));
    std::unique_ptr<QVLabel[]> models(new QVLabel[20]);
    count = -1;
    FUZZ_CHECK(QV_GetLabelList(models.get(), &count) == 0);
    FUZZ_CHECK(count >= 0 && count <= 20 && labelsOk(models.get(), count));

    // The item cutters over the content as one line.
    int itemSize = valueSize > 0 ? valueSize : 1;
    // The line is at most kModifyLineSize - 1 bytes of the content; the item buffer is at least
    // one byte, so a valueSize of 0 gives itemSize 1.
    std::unique_ptr<char[]> line(newText(content.substr(0, kModifyLineSize - 1)));
    std::unique_ptr<char[]> item(new char[itemSize]);
    // Each cutter must leave the item terminated, and empty when it returns 261.
    rc = reader->readModifyItem(item.get(), line.get(), itemSize);
    FUZZ_CHECK(terminated(item.get(), itemSize));
    FUZZ_CHECK(rc == 0 || (rc == 261 && item[0] == '\0'));
    rc = reader->readModifyItem2(item.get(), line.get(), itemSize);
    FUZZ_CHECK(terminated(item.get(), itemSize));
    FUZZ_CHECK(rc == 0 || (rc == 261 && item[0] == '\0'));
    return 0;
}
