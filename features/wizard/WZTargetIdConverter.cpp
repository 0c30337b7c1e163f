/*
 * Adapts the base TargetIdConverter to the wizard's per-controller target-ID block; each class
 * pairs one controller-page type with its wizard parser. The constructors pass the record and the
 * LU limit to the base. Each conversion checks the record, resolves its page, and runs the base's
 * own conversion through withParser. withParser installs a freshly created parser for that one
 * call and removes it afterwards. Writes also set the page's check-only flag before the parser is
 * created.
 */
#include "features/wizard/WZTargetIdConverter.h"

#include <memory>

#include "brelmox/results.h"
#include "features/host/TargetIdParser.h"
#include "features/wizard/WizardPages.h"
#include "pages/ModeParam3E04.h"
#include "pages/ModeParam3E29.h"

using namespace wizard;

namespace {

constexpr int kLus = 64;
constexpr int kLus128 = 128;

// One conversion with the parser installed; the parser is deleted and
// uninstalled on every path.
template <class Parser>
int withParser(TargetIdConverter &conv, Parser *made, bool write) {
    // Owning the parser here deletes it on every return, including when a base call throws.
    std::unique_ptr<Parser> parser(made);
    // Declared after the unique_ptr, so it is destroyed first: the converter drops its parser
    // pointer before the parser is deleted, and is never left holding a freed one.
    struct Uninstall {
        TargetIdConverter &conv;
        ~Uninstall() { conv.setParser(nullptr); }
    } uninstall{conv};
    conv.setParser(parser.get());
    if (write) {
        // The qualified calls select the base's no-argument conversions, not this class's
        // overrides that take pages.
        return conv.TargetIdConverter::structToParam();
    }
    conv.TargetIdConverter::paramToStruct();
    return 0;  // whatever the read step gave
}

}  // namespace

// ctl is clamped to 0 or 1: any value but 1 means controller 0, and getExtCode adds it to the
// extension code.
WZTargetIdConverter::WZTargetIdConverter(WZTargetId *block, int ctl, int checkOnly)
    : ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {
    setRecord(block);
    setMaxLU(kLus);
}

int WZTargetIdConverter::paramToStruct(ParamPG **pages) {
    ModeParam3E04 *page = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    // Checking the record first gives QV_ERR_INVALID_PARAMETER for a null record even when the
    // page is also missing.
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return withParser(*this, TargetIdParserWizard::createTargetIdParserWizard(page, deviceType),
                      false);
}

int WZTargetIdConverter::structToParam(ParamPG **pages) {
    ModeParam3E04 *page = exactPageAs<ModeParam3E04>(pages, kControllerPage);
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    // Set before the parser is created and the record is written into the page.
    page->setCheckOnly(checkOnly);
    return withParser(*this, TargetIdParserWizard::createTargetIdParserWizard(page, deviceType),
                      true);
}

WZTargetIdConverterRE500::WZTargetIdConverterRE500(WZTargetId *block, int ctl, int checkOnly)
    : ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {
    setRecord(block);
    setMaxLU(kLus);
}

int WZTargetIdConverterRE500::paramToStruct(ParamPG **pages) {
    ModeParam3E04RE500 *page = exactPageAs<ModeParam3E04RE500>(pages, kControllerPage);
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return withParser(
        *this, TargetIdParserWizardRE500::createTargetIdParserWizard(page, deviceType), false);
}

int WZTargetIdConverterRE500::structToParam(ParamPG **pages) {
    ModeParam3E04RE500 *page = exactPageAs<ModeParam3E04RE500>(pages, kControllerPage);
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    page->setCheckOnly(checkOnly);
    return withParser(
        *this, TargetIdParserWizardRE500::createTargetIdParserWizard(page, deviceType), true);
}

WZTargetIdConverterRE500Ex::WZTargetIdConverterRE500Ex(WZTargetId *block, int ctl, int checkOnly)
    : ctl(ctl == 1 ? 1 : 0), checkOnly(checkOnly) {
    setRecord(block);
    // 128 LUs, matching the 3E/29 page, where the other two classes allow 64.
    setMaxLU(kLus128);
}

int WZTargetIdConverterRE500Ex::paramToStruct(ParamPG **pages) {
    ModeParam3E29 *page = exactPageAs<ModeParam3E29>(pages, kControllerPage);
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    return withParser(
        *this, TargetIdParserWizardRE500Ex::createTargetIdParserWizard(page, deviceType), false);
}

int WZTargetIdConverterRE500Ex::structToParam(ParamPG **pages) {
    ModeParam3E29 *page = exactPageAs<ModeParam3E29>(pages, kControllerPage);
    if (record == nullptr) {
        return QV_ERR_INVALID_PARAMETER;
    }
    if (page == nullptr) {
        return QV_ERR_INTERFACE;
    }
    page->setCheckOnly(checkOnly);
    return withParser(
        *this, TargetIdParserWizardRE500Ex::createTargetIdParserWizard(page, deviceType), true);
}
