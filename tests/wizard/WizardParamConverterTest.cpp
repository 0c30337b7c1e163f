// The wizard aggregate over page arrays written out in the tests: the pages it
// names per model and mode, the failed pages it lets through, its
// sub-converter lists, which page each block is read from and the byte-7 bits
// of a write.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "brelmox/results.h"
#include "features/wizard/WizardParamConverter.h"
#include "pages/ModeParam3E03.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E29.h"
#include "tests/wizard/WizardPageKit.h"

namespace {

using namespace wizardkit;
using wizardkit::Body;

// kRE500 and kRE500Ex share qvType 2; they differ only in revision and in the controller page
// class (3E29 for the Ex).
enum class Model { kZI400, kRE500, kRE500Ex, kQV600 };

// The table is indexed by the enum's value, so its order must follow the enum.
const char *labelOf(Model m) {
    static const char *const kLabels[] = {"ZI400", "RE500", "RE500Ex", "QV600"};
    return kLabels[static_cast<int>(m)];
}

// dual is 1 for two controllers and 0 for one, and mode is passed on unchanged. Any unlisted value
// falls through to the QV600 class.
std::unique_ptr<WizardParamConverter> aggregate(Model m, WizardParam *p, int dual, int mode) {
    switch (m) {
        case Model::kZI400:
            return std::make_unique<WizardParamConverter>(p, dual, mode);
        case Model::kRE500:
            return std::make_unique<WizardParamConverterRE500>(p, dual, mode);
        case Model::kRE500Ex:
            return std::make_unique<WizardParamConverterRE500Ex>(p, dual, mode);
        case Model::kQV600:
        default:
            return std::make_unique<WizardParamConverterQV600>(p, dual, mode);
    }
}

// The model's pages: the common page and one controller page per controller,
// controller c's LAN address 10.0.0.(c + 1), byte 7 of page i from flags[i].
struct ModelPages {
    // With a single controller, ctl[1] stays null, and table() then ends in a null entry.
    std::unique_ptr<ModeParam> common, ctl[2];

    std::vector<ParamPG *> table() const { return {common.get(), ctl[0].get(), ctl[1].get()}; }
    // Index 0 is the common page; 1 and 2 are the controller pages. The page must exist, so a
    // single-controller set allows only 0 and 1.
    int flags(int i) const {
        const ModeParam *p = i == 0 ? common.get() : ctl[i - 1].get();
        return bodyOf(*p)[7];
    }
};

struct ModelInfo {
    int qvType;
    const char *revision;
    int commonSize;
    int controllerSize;
    int lanAddress;  // body offset of the LAN address on the controller page
};

// For example, the QV600 controller page is 544 bytes with its address at offset 88. The ZI400 and
// both RE500 variants use 4548-byte controller pages, with the address at 4264 and 2152
// respectively.
ModelInfo infoOf(Model m) {
    switch (m) {
        case Model::kZI400:
            return {1, "0409/A", kCommonSize, kControllerSize, 4264};
        case Model::kRE500:
            return {2, "0553/A", kCommonSizeRE500, kControllerSize, 2152};
        case Model::kRE500Ex:
            return {2, "3553/A", kCommonSizeRE500, kControllerSize, 2152};
        case Model::kQV600:
        default:
            return {3, "0660/A", kCommonSizeRE500, kControllerSizeQV600, 88};
    }
}

// flags must hold at least dual + 2 entries, since the loop reads flags[c + 1] for each
// controller.
ModelPages pagesOf(Model m, int dual, std::vector<int> flags = {0, 0, 0}) {
    const ModelInfo info = infoOf(m);
    ModelPages out;
    const Body common =
        pagetest::body(info.commonSize, {{7, {static_cast<unsigned char>(flags[0])}}});
    // ZI400 uses the base page class and QV600 its own; both RE500 variants share
    // ModeParam3E03RE500.
    switch (m) {
        case Model::kZI400:
            out.common = makePage<ModeParam3E03>(common, info.revision);
            break;
        case Model::kQV600:
            out.common = makePage<ModeParam3E03QV600>(common, info.revision);
            break;
        default:
            out.common = makePage<ModeParam3E03RE500>(common, info.revision);
            break;
    }
    // c runs from 0 to dual, so dual 1 builds two controller pages and dual 0 builds one.
    for (int c = 0; c <= dual; ++c) {
        const Body body =
            pagetest::body(info.controllerSize,
                           {{7, {static_cast<unsigned char>(flags[c + 1])}},
                            {info.lanAddress, {10, 0, 0, static_cast<unsigned char>(c + 1)}}});
        switch (m) {
            case Model::kZI400:
                out.ctl[c] = makePage<ModeParam3E04>(body, info.revision);
                break;
            case Model::kRE500:
                out.ctl[c] = makePage<ModeParam3E04RE500>(body, info.revision);
                break;
            case Model::kRE500Ex:
                out.ctl[c] = makePage<ModeParam3E29>(body, info.revision);
                break;
            case Model::kQV600:
                out.ctl[c] = makePage<ModeParam3E04QV600>(body, info.revision);
                break;
        }
    }
    return out;
}

class WizardParamConverterTest : public WizardUnitTest {
  protected:
    std::unique_ptr<Unit> unitOf(Model m, int dual) {
        const ModelInfo info = infoOf(m);
        // The device type is 0, and the unit gets two hosts only when dual is 1.
        return unit(info.qvType, 0, info.revision, dual == 1);
    }
};

TEST_F(WizardParamConverterTest, PagesNamedPerModelAndMode) {
    struct Case {
        Model model;
        int mode;
        int codes[3];
    };
    // Mode 3 moves every page to the 0x09 set (0x09/0x2C/0x2D for RE500Ex); the other modes use
    // 0x03 plus the model's controller pages. Single-controller converters name only the first two
    // codes.
    const Case cases[] = {
        {Model::kZI400, 0, {0x03, 0x04, 0x05}},   {Model::kZI400, 3, {0x09, 0x0A, 0x0B}},
        {Model::kRE500, 1, {0x03, 0x04, 0x05}},   {Model::kRE500, 3, {0x09, 0x0A, 0x0B}},
        {Model::kRE500Ex, 0, {0x03, 0x29, 0x2A}}, {Model::kRE500Ex, 2, {0x03, 0x29, 0x2A}},
        {Model::kRE500Ex, 4, {0x03, 0x29, 0x2A}}, {Model::kRE500Ex, 3, {0x09, 0x2C, 0x2D}},
        {Model::kQV600, 4, {0x03, 0x04, 0x05}},   {Model::kQV600, 3, {0x09, 0x0A, 0x0B}},
        {Model::kRE500Ex, 9, {0x03, 0x29, 0x2A}},  // other modes read like mode 0
    };
    // p is shared by all cases because only page names are queried and nothing is converted.
    WizardParam p{};
    for (const Case &c : cases) {
        for (int dual = 0; dual <= 1; ++dual) {
            auto conv = aggregate(c.model, &p, dual, c.mode);
            const std::string label = std::string(labelOf(c.model)) + " mode " +
                                      std::to_string(c.mode) + " dual " + std::to_string(dual);
            ASSERT_EQ(conv->getPGCount(), dual == 1 ? 3 : 2) << label;
            for (int i = 0; i < conv->getPGCount(); ++i) {
                EXPECT_EQ(conv->getPageCode(i), 0x3E) << label;
                EXPECT_EQ(conv->getExtBit(i), 1) << label;
                EXPECT_EQ(conv->getLUN(i), 0) << label;
                EXPECT_EQ(conv->getExtCode(i), c.codes[i]) << label << " page " << i;
            }
            // Only mode 1 asks for a sync-cache.
            EXPECT_EQ(conv->isSyncCache(), c.mode == 1 ? 1 : 0) << label;
        }
    }
}

TEST_F(WizardParamConverterTest, OnlyAnExportReadOfTwoControllersLetsAControllerPageFail) {
    WizardParam p{};
    for (int mode = 0; mode <= 4; ++mode) {
        for (int dual = 0; dual <= 1; ++dual) {
            for (int ctl0Failed = 0; ctl0Failed <= 1; ++ctl0Failed) {
                WizardParamConverterRE500 conv(&p, dual, mode);
                if (ctl0Failed == 1) {
                    // This marks page 1, the controller-0 page, as failed.
                    conv.setError(1, 0x20000);
                }
                // Only mode 3 with two controllers lets a controller page fail. Page 1 may always
                // fail, page 2 only if page 1 has not already failed, and the common page never,
                // so at most one controller page can be lost.
                const bool exportDual = mode == 3 && dual == 1;
                const std::string label = "mode " + std::to_string(mode) + " dual " +
                                          std::to_string(dual) + " ctl0 failed " +
                                          std::to_string(ctl0Failed);
                EXPECT_EQ(conv.errorThrough(0, 0x20000), 0) << label;
                EXPECT_EQ(conv.errorThrough(1, 0x20000), exportDual ? 1 : 0) << label;
                EXPECT_EQ(conv.errorThrough(2, 0x20000), exportDual && ctl0Failed == 0 ? 1 : 0)
                    << label;
                // getControllerError(0) reports page 1's error, so the controller index is the
                // page index minus one.
                EXPECT_EQ(conv.getControllerError(0), ctl0Failed == 1 ? 0x20000 : 0) << label;
                EXPECT_EQ(conv.getControllerError(1), 0) << label;
            }
        }
    }
}

TEST_F(WizardParamConverterTest, SubConverterListsPerModelAndControllers) {
    struct Case {
        Model model;
        int dual;
        int single;
    };
    const Case cases[] = {{Model::kZI400, 18, 12},
                          {Model::kRE500, 19, 13},
                          {Model::kRE500Ex, 19, 13},
                          {Model::kQV600, 10, 8}};
    WizardParam p{};
    for (const Case &c : cases) {
        for (int dual = 0; dual <= 1; ++dual) {
            auto conv = aggregate(c.model, &p, dual, 0);
            // The list starts zeroed, so slots that createConverter leaves unfilled count as null.
            StructConverter *list[WizardParamConverter::kMaxConverters] = {};
            const int n = conv->createConverter(list);
            const int want = dual == 1 ? c.dual : c.single;
            EXPECT_EQ(n, want) << labelOf(c.model) << " dual " << dual;
            int made = 0;
            for (StructConverter *s : list) {
                made += s != nullptr ? 1 : 0;
            }
            EXPECT_EQ(made, want) << labelOf(c.model) << " dual " << dual;
            // After freeConverter, every one of the kMaxConverters slots must be null, as the loop
            // below checks.
            conv->freeConverter(WizardParamConverter::kMaxConverters, list);
            for (StructConverter *s : list) {
                EXPECT_EQ(s, nullptr);
            }
        }
    }
}

TEST_F(WizardParamConverterTest, EachControllerBlockReadsItsOwnPage) {
    for (Model m : {Model::kZI400, Model::kRE500, Model::kRE500Ex, Model::kQV600}) {
        std::unique_ptr<Unit> u = unitOf(m, 1);
        // The two controller pages carry different addresses, so a block read from the wrong page
        // would show the other controller's address.
        ModelPages pages = pagesOf(m, 1);
        WizardParam p{};
        auto conv = aggregate(m, &p, 1, 0);
        ASSERT_EQ(run(*conv, u.get(), pages.table(), false), 0) << labelOf(m);
        EXPECT_STREQ(p.lan_conf[0].ip_address, "10.0.0.1") << labelOf(m);
        EXPECT_STREQ(p.lan_conf[1].ip_address, "10.0.0.2") << labelOf(m);
    }
}

// An export read that lost one controller page fills both controllers'
// blocks from the other page; the page table is left as it was.
TEST_F(WizardParamConverterTest, ExportReadFillsBothControllersFromTheSurvivingPage) {
    for (Model m : {Model::kRE500, Model::kQV600}) {
        for (int failed = 0; failed <= 1; ++failed) {
            std::unique_ptr<Unit> u = unitOf(m, 1);
            ModelPages pages = pagesOf(m, 1);
            std::vector<ParamPG *> table = pages.table();
            // This nulls the failed controller's slot.
            table[1 + failed] = nullptr;  // the unit keeps no page for a failed read
            WizardParam p{};
            auto conv = aggregate(m, &p, 1, WizardParamConverter::kExport);
            // The error is recorded on the same page index that was nulled, which is what lets the
            // export read go through.
            conv->setError(1 + failed, 0x20000);
            const std::vector<ParamPG *> before = table;
            conv->setUnit(u.get());
            ASSERT_EQ(conv->paramToStruct(table.data()), 0) << labelOf(m) << failed;
            // The surviving page must not be copied into the caller's table.
            EXPECT_EQ(table, before);
            const char *survivor = failed == 0 ? "10.0.0.2" : "10.0.0.1";
            EXPECT_STREQ(p.lan_conf[0].ip_address, survivor) << labelOf(m) << failed;
            EXPECT_STREQ(p.lan_conf[1].ip_address, survivor) << labelOf(m) << failed;
            // The options must be equal byte for byte, showing both blocks came from the one
            // surviving page. RE500 also checks its three other per-controller blocks.
            EXPECT_EQ(std::memcmp(&p.ctl_opt[0], &p.ctl_opt[1], sizeof p.ctl_opt[0]), 0);
            if (m == Model::kRE500) {
                EXPECT_EQ(std::memcmp(&p.target_id[0], &p.target_id[1], sizeof p.target_id[0]), 0);
                EXPECT_EQ(
                    std::memcmp(&p.rom_response[0], &p.rom_response[1], sizeof p.rom_response[0]),
                    0);
                EXPECT_EQ(
                    std::memcmp(&p.sync_control[0], &p.sync_control[1], sizeof p.sync_control[0]),
                    0);
            }
        }
    }
}

// Blocks a model does not convert, and the controller-1 blocks of a single
// controller, keep what the caller passed.
TEST_F(WizardParamConverterTest, BlocksOutsideTheModelStayAsPassed) {
    struct Case {
        Model model;
        int dual;
        std::vector<std::pair<std::size_t, std::size_t>> kept;  // offset, size in WizardParam
    };
    const Case cases[] = {
        {Model::kQV600,
         1,
         {{offsetof(WizardParam, fd_backup), sizeof(int)},
          {offsetof(WizardParam, drive_capacity), sizeof(WZDriveCapacity)},
          {offsetof(WizardParam, target_id), 2 * sizeof(WZTargetId)},
          {offsetof(WizardParam, port_type), 2 * sizeof(WZPortType)},
          {offsetof(WizardParam, rom_response), 2 * sizeof(WZRomResponse)},
          {offsetof(WizardParam, sync_control), 2 * sizeof(WZSyncControl)}}},
        {Model::kZI400, 1, {{offsetof(WizardParam, e_option2), sizeof(WZEnhancedOption)}}},
        {Model::kRE500,
         0,
         {{offsetof(WizardParam, target_id) + sizeof(WZTargetId), sizeof(WZTargetId)},
          {offsetof(WizardParam, port_type) + sizeof(WZPortType), sizeof(WZPortType)},
          {offsetof(WizardParam, rom_response) + sizeof(WZRomResponse), sizeof(WZRomResponse)},
          {offsetof(WizardParam, ctl_opt) + sizeof(WZControllerOption), sizeof(WZControllerOption)},
          {offsetof(WizardParam, lan_conf) + sizeof(WZLanConfig), sizeof(WZLanConfig)},
          {offsetof(WizardParam, sync_control) + sizeof(WZSyncControl), sizeof(WZSyncControl)}}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unitOf(c.model, c.dual);
        ModelPages pages = pagesOf(c.model, c.dual);
        auto p = std::make_unique<WizardParam>();
        // Every byte is set to 0x5A before the read, so any byte the converter writes would
        // change. Each kept block must still be all 0x5A; for a single RE500, that is the second
        // element of each per-controller array.
        std::memset(p.get(), 0x5A, sizeof *p);
        auto conv = aggregate(c.model, p.get(), c.dual, 0);
        ASSERT_EQ(run(*conv, u.get(), pages.table(), false), 0) << labelOf(c.model);
        const auto *bytes = reinterpret_cast<const unsigned char *>(p.get());
        for (const auto &k : c.kept) {
            const std::vector<unsigned char> block(bytes + k.first, bytes + k.first + k.second);
            EXPECT_EQ(block, std::vector<unsigned char>(k.second, 0x5A))
                << labelOf(c.model) << " at " << k.first;
        }
    }
}

// Byte 7 of every page after a write: FD backup (bit 7), check-only (bit 6)
// and all-check (bit 4), the other bits as read.
TEST_F(WizardParamConverterTest, WriteBitsPerModelAndMode) {
    struct Case {
        Model model;
        int mode;
        int dual;
        int fdBackup;
        std::vector<int> before;
        std::vector<int> after;
    };
    const Case cases[] = {
        // Test mode: check-only on every page, all-check as read.
        {Model::kRE500, 2, 1, 0, {0x00, 0x10, 0x00}, {0x40, 0x50, 0x40}},
        {Model::kZI400, 2, 1, 0, {0x00, 0x00, 0x00}, {0x40, 0x40, 0x40}},
        // Check-all: check-only everywhere, all-check on the controller pages.
        {Model::kQV600, 4, 0, 0, {0x00, 0x00, 0x00}, {0x40, 0x50, 0x00}},
        {Model::kRE500Ex, 4, 1, 0, {0x00, 0x00, 0x00}, {0x40, 0x50, 0x50}},
        {Model::kZI400, 4, 0, 0, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x00}},
        // FD backup: bit 7 of fd_backup; QV600 ignores it.
        {Model::kRE500, 1, 1, 1, {0x80, 0x80, 0x80}, {0x00, 0x00, 0x00}},
        {Model::kRE500, 1, 1, 0x80, {0x00, 0x00, 0x00}, {0x80, 0x80, 0x80}},
        {Model::kRE500Ex, 1, 0, 0x80, {0x00, 0x00, 0x00}, {0x80, 0x80, 0x00}},
        {Model::kZI400, 1, 1, 0x80, {0x00, 0x00, 0x00}, {0x80, 0x80, 0x80}},
        {Model::kQV600, 1, 1, 0x80, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x00}},
    };
    for (const Case &c : cases) {
        const std::string label = std::string(labelOf(c.model)) + " mode " + std::to_string(c.mode);
        std::unique_ptr<Unit> u = unitOf(c.model, c.dual);
        ModelPages pages = pagesOf(c.model, c.dual, c.before);
        auto p = std::make_unique<WizardParam>();
        // The pages are first read in mode 0 so p holds their values. fd_backup is then set and
        // the pages are written in the case's mode, after which byte 7 is read back.
        auto read = aggregate(c.model, p.get(), c.dual, 0);
        ASSERT_EQ(run(*read, u.get(), pages.table(), false), 0) << label;
        p->fd_backup = c.fdBackup;
        auto write = aggregate(c.model, p.get(), c.dual, c.mode);
        ASSERT_EQ(run(*write, u.get(), pages.table(), true), 0) << label;
        // i runs up to dual + 1, so for a single controller only pages 0 and 1 are checked and
        // after[2] is not used. For example, with RE500 mode 1 and fd_backup 1, bit 7 of fd_backup
        // is clear, so 0x80 is cleared on every page.
        for (int i = 0; i <= c.dual + 1; ++i) {
            EXPECT_EQ(pages.flags(i), c.after[i]) << label << " page " << i;
        }
    }
}

// The first sub-converter that refuses ends the write: the later blocks and
// the byte-7 bits are not written.
TEST_F(WizardParamConverterTest, FirstRefusingSubConverterEndsTheWrite) {
    std::unique_ptr<Unit> u = unitOf(Model::kRE500, 1);
    ModelPages pages = pagesOf(Model::kRE500, 1);
    auto p = std::make_unique<WizardParam>();
    auto read = aggregate(Model::kRE500, p.get(), 1, 0);
    ASSERT_EQ(run(*read, u.get(), pages.table(), false), 0);
    // An id_front containing a newline is refused.
    std::strcpy(p->ctl_opt[1].id_front, "A\nB");         // refused (258)
    std::strcpy(p->lan_conf[1].ip_address, "10.0.0.9");  // written after it
    auto write = aggregate(Model::kRE500, p.get(), 1, WizardParamConverter::kTest);
    EXPECT_EQ(run(*write, u.get(), pages.table(), true), QV_ERR_INVALID_PARAMETER);
    const Body after = bodyOf(*pages.ctl[1]);
    EXPECT_EQ(Body(after.begin() + 2152, after.begin() + 2156), (Body{10, 0, 0, 2}));
    // The check-only bit 0x40 was not set on the common page.
    EXPECT_EQ(pages.flags(0) & 0x40, 0);
}

// A page of another model's class is not converted.
TEST_F(WizardParamConverterTest, PagesOfAnotherModelAreRefused) {
    std::unique_ptr<Unit> u = unitOf(Model::kQV600, 1);
    // The RE500 page objects are handed to a QV600 converter; the write must fail with
    // QV_ERR_INTERFACE and leave the common body unchanged.
    ModelPages pages = pagesOf(Model::kRE500, 1);
    auto p = std::make_unique<WizardParam>();
    WizardParamConverterQV600 conv(p.get(), 1, WizardParamConverter::kWrite);
    const Body before = bodyOf(*pages.common);
    EXPECT_EQ(run(conv, u.get(), pages.table(), true), QV_ERR_INTERFACE);
    EXPECT_EQ(bodyOf(*pages.common), before);
}

TEST_F(WizardParamConverterTest, CreateChoosesTheClassOfTheUnitsModel) {
    struct Case {
        int qvType;
        const char *revision;
        const std::type_info &type;
    };
    // create chooses the class by qvType; for qvType 2 the revision then decides, with "3553/A"
    // giving RE500Ex and "0553/A" RE500.
    const Case cases[] = {{1, "0409/A", typeid(WizardParamConverter)},
                          {2, "0553/A", typeid(WizardParamConverterRE500)},
                          {2, "3553/A", typeid(WizardParamConverterRE500Ex)},
                          {3, "0660/A", typeid(WizardParamConverterQV600)}};
    WizardParam p{};
    UnitCondition condition{};
    for (const Case &c : cases) {
        std::unique_ptr<Unit> u = unit(c.qvType, 0, c.revision);
        std::unique_ptr<WizardParamConverter> conv(
            WizardParamConverter::create(u.get(), &p, 1, 4, &condition));
        EXPECT_EQ(pagetest::dynType(*conv), c.type) << c.revision;
        EXPECT_EQ(conv->getUnit(), u.get());
        EXPECT_EQ(conv->getMode(), 4);
        // Only the QV600 class exposes the condition pointer, which must be the same one passed to
        // create.
        if (c.qvType == 3) {
            EXPECT_EQ(static_cast<WizardParamConverterQV600 *>(conv.get())->getUnitCondition(),
                      &condition);
        }
    }
}

}  // namespace
