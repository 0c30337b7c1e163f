/*
 * Writes the NAS LU mapping information list through the ConstituteOutput hooks. outputHeader
 * prints the title; outputFile reads the system and user records of page 3E/74 in one mode sense
 * and prints one section per pair whose system LUs are valid. The row labels, block headers and
 * section names come from naslufile, which NASLuFileImport also parses with, so any layout change
 * here has to keep the two in step.
 */
#include "features/nas/NASLuConstitute.h"

#include <cstdio>
#include <memory>
#include <new>

#include "core/foundation/ThreadLock.h"
#include "core/unit/Unit.h"
#include "features/nas/NASLuFileFormat.h"
#include "features/nas/NASLuManageInfoConverter.h"
#include "features/nas/NASSystemRoles.h"

using namespace naslufile;

NASLuConstituteQV700 *NASLuConstituteQV700::create(Unit *unit) {
    NASLuConstituteQV700 *writer = new (std::nothrow) NASLuConstituteQV700(unit);
    null_check(writer);
    return writer;
}

int NASLuConstituteQV700::outputHeader() {
    std::fprintf(outFile, "%s\n\n", kTitle);
    return 0;
}

int NASLuConstituteQV700::outputFile() {
    auto systemAll = std::make_unique<NASSystemLUAll>();
    auto userAll = std::make_unique<NASUserLUAll>();
    std::unique_ptr<NASLuManageInfoConverter> conv(
        NASLuManageInfoConverter::createGet(unit, systemAll.get(), userAll.get()));
    int rc = unit->modeSense(conv.get(), -1);
    // The converter is freed right after the read; the records it filled live on in systemAll and
    // userAll.
    conv.reset();
    if (rc != 0) {
        return rc;
    }
    for (int n = 0; n < nasroles::kPairs; ++n) {
        if ((systemAll->systemlu_valid[n] & 1) == 0) {
            continue;
        }
        // Collects the bits of the pair's NNCs that have a NAS port. For example, pair 0 with
        // ports on NNC 0 and 2 gives 5, the NNC 0/2 section, while a port on NNC 2 alone gives 4,
        // the NNC 2 section.
        unsigned int mask = 0;
        if (unit->getNASPortKind(n) == 1) {
            mask |= 1u << n;
        }
        if (unit->getNASPortKind(n + 2) == 1) {
            mask |= 1u << (n + 2);
        }
        const Section *section = sectionOfMask(mask);
        std::fprintf(outFile, "%s\n", section != nullptr ? section->name : "");
        writeSystemBlock(n, systemAll->systemlu[n]);
        if ((userAll->userlu_valid[n] & 1) != 0) {
            writeUserBlock(userAll->userlu[n]);
        }
        std::fprintf(outFile, "%s\n\n", kEnd);
    }
    return 0;
}

void NASLuConstituteQV700::writeSystemBlock(int pair, const NASSystemLU &lu) {
    const bool z2ide =
        nasroles::unitHasZ2IDE(unit) && unit->getNNCType(pair) == nasroles::kNodeZ2IDE;
    const Row *rows = z2ide ? kZ2IDERows : kStandardRows;
    std::fprintf(outFile, "%s\n%s\n", kSystemHeader, kSystemColumns);
    for (int k = 0; k < kRows; ++k) {
        char label[kLabelWidth + 1];
        rowLabel(rows[k].name, label);
        // Each row holds a pointer to the NASSystemLU field it prints; -1 shows as Not Assigned,
        // and any other value is right-aligned in four columns.
        const int value = lu.*rows[k].field;
        if (value == -1) {
            std::fprintf(outFile, "%s%s\n", label, kNotAssigned);
        } else {
            std::fprintf(outFile, "%s        %4d\n", label, value);
        }
    }
    std::fprintf(outFile, "\n%s\n\n", kSeparator);
}

void NASLuConstituteQV700::writeUserBlock(const NASUserLU &lu) {
    std::fprintf(outFile, "%s\n%s\n", kUserHeader, kUserColumns);
    for (int h = 0; h < nasroles::kUserLUs; ++h) {
        if (lu.lu[h] != -1) {
            std::fprintf(outFile, "          %3d       %4d\n", h, lu.lu[h]);
        }
    }
    std::fprintf(outFile, "\n%s\n\n", kSeparator);
}
