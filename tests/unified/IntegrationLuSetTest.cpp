// QV_SetIntegrationLU end to end: the page-3E/22 bytes each model selects,
// the separation that checks and (on QV700) writes no child, and the
// refusals that send nothing.
#include <string>
#include <vector>

#include "tests/unified/UnifiedPages.h"

namespace {

using namespace unifiedtest;

IntegrationLUSet request(int operation, int parent, int childLun, int childCount,
                         std::vector<int> childLu) {
    IntegrationLUSet s = {};
    s.operation = operation;
    s.parent_lun = parent;
    s.child_lun = childLun;
    s.child_count = childCount;
    for (std::size_t j = 0; j < childLu.size() && j < QV_UNITE_CHILD_MAX; ++j)
        s.child_lu[j] = childLu[j];
    return s;
}

class IntegrationLuSetTest : public UnifiedArrayTest {
  protected:
    // Stores the model's 3E/22 page (reserved bytes 0xAA, the child field
    // holding 0x11 bytes).
    Bytes storeRequestPage() {
        Bytes body;
        if (variant().label == std::string("RE500"))
            body = vendorBody(0x22, 9, {{4, hex("AA AA 00 00 11")}});
        else if (variant().label == std::string("QV600"))
            body = vendorBody(0x22, 12, {{4, hex("AA AA 00 AA 00 00 11 11")}});
        else
            body = vendorBody(0x22, 16, {{4, hex("AA AA AA AA 00 AA AA AA 00 00 11 11")}});
        if (variant().label == std::string("QV700"))
            putVendorPage(0x22, kNoQualifiers, body);
        else
            putPage(kVendorPage, body, 0x22);
        clear();
        forgetLog();
        return body;
    }
};

struct WriteCase {
    const VolumeVariant *variant;
    IntegrationLUSet set;
    std::vector<Patch> written;  // on the stored page
};

TEST_F(IntegrationLuSetTest, EachModelSelectsItsRequestBytes) {
    const WriteCase cases[] = {
        // RE500: one-byte fields, the child from child_lun.
        {&variants::kRE500, request(1, 5, 7, 0, {}), {{6, hex("01 05 07")}}},
        // A separation is not checked and writes child_lun's low byte.
        {&variants::kRE500, request(2, 63, 0x10F, 9, {}), {{6, hex("02 3F 0F")}}},
        // QV600: 16-bit parent and child_lun; child_lu is not used.
        {&variants::kQV600,
         request(1, 300, 301, 1, {9}),
         {{6, hex("01")}, {8, hex("01 2C 01 2D")}}},
        {&variants::kQV600,
         request(0, 511, 70000, 0, {}),
         {{6, hex("00")}, {8, hex("01 FF 11 70")}}},
        // QV700: the child from child_lu[0]; child_lun is not used.
        {&variants::kQV700,
         request(1, 300, 7, 1, {1000}),
         {{8, hex("01")}, {12, hex("01 2C 03 E8")}}},
        // A QV700 separation writes no child, whatever child_count says.
        {&variants::kQV700,
         request(3, 2047, 7, 5, {1, 2, 3, 4, 5}),
         {{8, hex("03")}, {12, hex("07 FF")}}},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.variant->label);
        startVariant(*c.variant);
        const Bytes before = storeRequestPage();
        IntegrationLUSet set = c.set;
        EXPECT_EQ(QV_SetIntegrationLU("array1", nullptr, &set), 0);
        Bytes want = before;
        for (const Patch &p : c.written)
            want = patched(want, {p});
        EXPECT_EQ(lastSelectedBody(kVendorPage, 0x22), want);
        EXPECT_EQ(selectCount(), 1u);
        EXPECT_EQ(newInnerLines(), std::vector<std::string>());
    }
}

TEST_F(IntegrationLuSetTest, FrameLinesAndNullRequest) {
    startVariant(variants::kRE500);
    storeRequestPage();
    static const char kName[] = "array1";
    const void *noSession = nullptr;
    IntegrationLUSet set = request(1, 1, 2, 0, {});
    EXPECT_EQ(QV_SetIntegrationLU(kName, nullptr, &set), 0);
    const std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.front(), entryLine("QV_SetIntegrationLU",
                                       {word(static_cast<const void *>(kName)), word(noSession),
                                        word(static_cast<const void *>(&set))}));
    EXPECT_EQ(lines.back(), exitLine("QV_SetIntegrationLU", 0));

    clear();
    forgetLog();
    EXPECT_EQ(QV_SetIntegrationLU(kName, nullptr, nullptr), 258);
    EXPECT_EQ(newLogLines().back(), exitLine("QV_SetIntegrationLU", 258));
    EXPECT_TRUE(cdbs().empty());
}

struct RefusalCase {
    const VolumeVariant *variant;
    IntegrationLUSet set;
    std::vector<std::string> errors;  // the error lines, in order
};

TEST_F(IntegrationLuSetTest, BadRequestsAreRefusedBeforeThePageIsRead) {
    const RefusalCase cases[] = {
        {&variants::kRE500,
         request(1, 64, 1, 0, {}),
         {errorLine(258, "Outside the effective range(LUN = 64), Range = 0 - 63"),
          errorLine(258, "Invalid Parameter(parent_lun = 64)")}},
        // A separation still checks its parent.
        {&variants::kQV600,
         request(2, -1, 1, 0, {}),
         {errorLine(258, "Outside the effective range(LUN = -1), Range = 0 - 511"),
          errorLine(258, "Invalid Parameter(parent_lun = -1)")}},
        {&variants::kRE500,
         request(1, 1, 64, 0, {}),
         {errorLine(258, "Outside the effective range(LUN = 64), Range = 0 - 63"),
          errorLine(258, "Invalid Parameter(child_lun = 64)")}},
        // QV700: exactly one child per unite.
        {&variants::kQV700,
         request(1, 1, 0, 2, {2, 3}),
         {errorLine(258, "Invalid Parameter(child_count = 2)")}},
        {&variants::kQV700,
         request(1, 1, 0, 0, {}),
         {errorLine(258, "Invalid Parameter(child_count = 0)")}},
        {&variants::kQV700,
         request(1, 1, 5, 1, {2048}),
         {errorLine(258, "Outside the effective range(LUN = 2048), Range = 0 - 2047"),
          errorLine(258, "Invalid Parameter(child_lun = 2048)")}},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.variant->label);
        startVariant(*c.variant);
        storeRequestPage();
        IntegrationLUSet set = c.set;
        EXPECT_EQ(QV_SetIntegrationLU("array1", nullptr, &set), 258);
        std::vector<std::string> inner = newInnerLines();
        // The controller check of QV_Initialize writes nothing; the errors close the call.
        EXPECT_EQ(inner, c.errors);
        EXPECT_TRUE(readCdbs(kVendorPage, 0x22).empty());
        EXPECT_EQ(selectCount(), 0u);
    }
}

}  // namespace
