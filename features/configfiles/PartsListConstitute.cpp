// The drive and parts list of a QV700 array.
#include "features/configfiles/PartsListConstitute.h"

#include <cstring>
#include <new>
#include <string>

#include "core/foundation/ThreadLock.h"
#include "core/param/PageField.h"
#include "core/unit/Unit.h"
#include "features/configfiles/RGListWords.h"
#include "features/copy/RvrfConverters.h"

namespace {

// The remote-path read's answer on an array without remote paths.
constexpr int kNoRemotePath = 0x01059536;

// Runs null_check on the pointer and returns it unchanged, so a std::nothrow allocation can be
// checked inside the same expression.
template <typename T>
T *checked(T *p) {
    null_check(p);
    return p;
}

// A status byte as the signed code the words take (0xFF is -1).
int code(char c) {
    // Going through signed char keeps bytes 0x80 to 0xFF negative whether or not plain char is
    // signed on the platform.
    return static_cast<signed char>(c);
}

// Both 0 and 0xFF count as not reported. The unsigned char cast makes the 0xFF test work where
// char is signed; for example 0x03 is reported and 0xFF is skipped.
bool reported(char c) {
    return c != 0 && static_cast<unsigned char>(c) != 0xFF;
}

}  // namespace

// Returns nullptr for a null unit, for a non-QV700 unit, and for any device type outside the four
// listed. The H model gets the controller-unit layout, and the other three share the plain one.
ConstituteOutput *RGConstitute::createPartsList(Unit *unit) {
    if (unit == nullptr || unit->getQVType() != QV_TYPE_QV700)
        return nullptr;
    switch (unit->getDeviceType()) {
        case QV_DEVICE_BASE:
        case QV_DEVICE_S:
        case QV_DEVICE_AT_XS:
            return PartsListConstituteQV700::create(unit);
        case QV_DEVICE_H:
            return PartsListConstituteQV700H::create(unit);
        default:
            return nullptr;
    }
}

// The Unit argument is not used; the writer gets its unit later through the base class's unit
// member.
PartsListConstituteQV700 *PartsListConstituteQV700::create(Unit *) {
    return checked(new (std::nothrow) PartsListConstituteQV700());
}

PartsListConstituteQV700H *PartsListConstituteQV700H::create(Unit *) {
    return checked(new (std::nothrow) PartsListConstituteQV700H());
}

// Passing true sets controllerUnit, which moves fan, AC and enclosure entries 0 and 1 to the CTU
// and makes ctuUnits() return 1.
PartsListConstituteQV700H::PartsListConstituteQV700H() : PartsListConstituteQV700(true) {}

PartsListConstituteQV700::PartsListConstituteQV700(bool withControllerUnit)
    : controllerUnit(withControllerUnit) {
    RvrfSrcInfo *r = checked(new (std::nothrow) RvrfSrcInfo);
    // The record is zeroed before any sense. That way a path the device does not fill keeps
    // path_status 0 and prints as Undefined.
    std::memset(r, 0, sizeof *r);
    remote.reset(r);
}

PartsListConstituteQV700::~PartsListConstituteQV700() = default;

int PartsListConstituteQV700::outputHeader() {
    fprintf(outFile, "%s\n\n", rglist::kPartsTitle);
    return 0;
}

int PartsListConstituteQV700::outputFile() {
    // The reads run in a fixed order: unit information, then drives, then remote paths. Each read
    // runs only if the earlier ones returned 0, and any nonzero code returns before a single
    // section is written.
    int rc = readUnitInformation();
    if (rc == 0)
        rc = readDrives();
    if (rc == 0) {
        rc = senseWith(unit, ReferRvrfConverter::create(unit, remote.get()));
        // remoteRead has to be taken from rc before kNoRemotePath is cleared to 0. Otherwise an
        // array without remote paths would still print the remote-path section from the zeroed
        // record.
        remoteRead = rc == 0;
        if (rc == kNoRemotePath)
            rc = 0;
    }
    if (rc != 0)
        return rc;
    outputDriveInformation();
    outputControllerInformation();
    outputCacheInformation();
    outputBatteryBackupInformation();
    outputBatteryInformation();
    // The host connector section appears only on fibre-connected units, and the NNC block only
    // when function revision bit 0x10 is enabled and a NAS connection is reported.
    if (unit->getFibreConnect())
        outputHostConnectorInformation();
    outputFanInformation();
    outputACInformation();
    outputEnclosureInformation();
    outputLoopInformation();
    outputUnitInformation();
    if (remoteRead)
        outputRemotePathInformation();
    if (unit->isFuncRevEnable(0, 0x10) && unit->getNNCConnect())
        outputNNCInformation();
    return 0;
}

void PartsListConstituteQV700::sectionStart(const char *title, const char *columns) {
    fprintf(outFile, "%s\n", title);
    fprintf(outFile, "%s\n", columns);
}

void PartsListConstituteQV700::sectionEnd() {
    fprintf(outFile, "\n");
    fprintf(outFile, "-- End\n");
    fprintf(outFile, "\n");
}

bool PartsListConstituteQV700::dual() const {
    // Configuration 1 means two controllers. Every per-controller loop below then runs over
    // controllers 0 and 1; otherwise it covers controller 0 only.
    return unit->getConfigure() == 1;
}

int PartsListConstituteQV700::outputControllerInformation() {
    sectionStart("---- Controller Information ----", "CTL   Status");
    for (int c = 0; c < 2; ++c) {
        const int other = 1 - c;
        const char *text;
        // A valid controller prints Normal. For a failed one on a dual unit, the surviving
        // partner's controller_condition supplies the word. If there is no partner, or the partner
        // is down too, the line shows dashes.
        if (unit->isValidController(c))
            text = "Normal";
        else if (!dual() || !unit->isValidController(other))
            text = "------";
        else
            text = rglist::partsControllerWord(unitCondition[other].controller_condition);
        fprintf(outFile, "  %d   %s\n", c, text);
        // On a single-controller unit the loop stops after controller 0, so exactly one line is
        // written.
        if (!dual())
            break;
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputCacheInformation() {
    sectionStart("---- Cache Information ----", "CTL   Slot    Capacity[MB]    Status");
    // max_slot is capped at 32, the most cache slots a row loop will read.
    const int slots = boundedCount(currentCondition->max_slot, 32);
    for (int c = 0; c < (dual() ? 2 : 1); ++c) {
        const int p = 1 - c;
        for (int s = 0; s < slots; ++s) {
            fprintf(outFile, "  %d      %d", c, s);
            std::string capacity = "---";
            std::string status = "---";
            // A controller's own cache[s] is used when that controller is valid. Otherwise its
            // partner's cache2[s] copy is used, but only if the top three bits of the partner's
            // condition are not all set; for example a condition of 0xE3 leaves the row as ---.
            if (unit->isValidController(c)) {
                rglist::partsCacheWords(unitCondition[c].cache[s], &capacity, &status);
            } else if (unit->isValidController(p) &&
                       (unitCondition[p].controller_condition & 0xE0) != 0xE0) {
                rglist::partsCacheWords(unitCondition[p].cache2[s], &capacity, &status);
            }
            fprintf(outFile, "        %8s    %-8s\n", capacity.c_str(), status.c_str());
        }
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputBatteryBackupInformation() {
    sectionStart("---- Battery Backup Information ----", "CTL    Status");
    // The count is capped at the size of batt_bk, so a reported count larger than the array cannot
    // read past it.
    const int n = boundedCount(unitInfo->p_info.battbk_count,
                               static_cast<int>(sizeof currentCondition->batt_bk));
    for (int i = 0; i < n; ++i) {
        fprintf(outFile, "  %d    %s\n", i, rglist::partsWord(code(currentCondition->batt_bk[i])));
        // A single-controller unit lists only battery backup 0, however many the count reports.
        if (!dual())
            break;
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputBatteryInformation() {
    sectionStart("---- Battery Information ----", "Battery    Status");
    const int n = boundedCount(unitInfo->p_info.batt_count,
                               static_cast<int>(sizeof currentCondition->batt));
    for (int i = 0; i < n; ++i)
        fprintf(outFile, "      %d    %s\n", i, rglist::partsWord(code(currentCondition->batt[i])));
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputHostConnectorInformation() {
    static const char *const letters[] = {"A", "B", "C", "D"};
    sectionStart("---- Host Connector Information ----", "Port   HC   Status");
    // Only ports whose mount byte is 2 are listed, each with at most two connectors. A line reads
    // controller, port letter and connector; for example controller 1, port index 1, connector 0
    // prints 1B and 0.
    const int connectors = boundedCount(unitInfo->p_info.connector_count, 2);
    for (int c = 0; c < (dual() ? 2 : 1); ++c) {
        const char *mounts = c == 0 ? currentCondition->ctl0_port : currentCondition->ctl1_port;
        for (int p = 0; p < 4; ++p) {
            if (mounts[p] != 2)
                continue;
            for (int k = 0; k < connectors; ++k) {
                const char state = currentCondition->connector[c][p][k];
                if (reported(state))
                    fprintf(outFile, "  %d%s    %d   %s\n", c, letters[p], k,
                            rglist::partsWord(code(state)));
            }
        }
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputFanInformation() {
    sectionStart("---- Fan Information ----", "Unit   Fan   Status");
    const int fans = unitInfo->p_info.fan_count;
    // The fan_count plus half of it gives the array entries, because every group of three holds
    // two listed fans. For example, fan_count 4 gives 6 entries, indexes 0 to 5; index 2 and index
    // 5 are skipped.
    const int n = boundedCount(fans + fans / 2, static_cast<int>(sizeof currentCondition->fan));
    // Fans come in threes, the third of each never listed; the CTU's fans
    // are the first two.
    for (int i = 0; i < n; ++i) {
        if (currentCondition->fan[i] == 0)
            continue;
        const char *text = rglist::partsWord(code(currentCondition->fan[i]));
        if (controllerUnit && i < 2)
            fprintf(outFile, " CTU    %2d   %s\n", i % 3, text);
        else if (i % 3 != 2)
            fprintf(outFile, "  %2d    %2d   %s\n", i / 3 - ctuUnits(), i % 3, text);
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputACInformation() {
    sectionStart("---- AC Information ----", "Unit   AC   Status");
    const int n =
        boundedCount(unitInfo->p_info.ps_count, static_cast<int>(sizeof currentCondition->ps));
    for (int i = 0; i < n; ++i) {
        if (currentCondition->ps[i] == 0)
            continue;
        const char *text = rglist::partsWord(code(currentCondition->ps[i]));
        if (controllerUnit && i < 2)
            fprintf(outFile, " CTU    %d   %s\n", i % 2, text);
        else
            fprintf(outFile, "  %2d    %d   %s\n", i / 2 - ctuUnits(), i % 2, text);
    }
    sectionEnd();
    return 0;
}

namespace {

// Only type 1 and type 2 enclosures are listed; a unit of any other type prints none of its
// enclosure lines.
const char *encTypeName(int type) {
    return type == 1 ? "ENC" : type == 2 ? "SENC" : "---";
}

}  // namespace

int PartsListConstituteQV700::outputEnclosureInformation() {
    sectionStart("---- ENC Information ----", "Unit   ENC    Type    Status");
    const int n = boundedCount(unitInfo->p_info.enc_count,
                               static_cast<int>(sizeof currentCondition->enclosure));
    for (int i = 0; i < n; ++i) {
        if (currentCondition->enclosure[i] == 0)
            continue;
        const char *text = rglist::partsWord(code(currentCondition->enclosure[i]));
        if (controllerUnit && i < 2) {
            fprintf(outFile, " CTU     %d    %-4s    %s\n", i % 2, "ENC", text);
            continue;
        }
        // Two enclosures a drive unit, counted after the CTU's.
        const int u = i / 2 - ctuUnits();
        // u is the drive-unit number after the CTU is taken out. For example, index 5 on the H
        // model gives u = 1 and ENC 1, and the unit type decides whether the line is written at
        // all.
        const int t = currentCondition->unit_type[u];
        if (t == 1 || t == 2)
            fprintf(outFile, "  %2d     %d    %-4s    %s\n", u, i % 2, encTypeName(t), text);
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputLoopInformation() {
    sectionStart("---- Loop Information ----", "Path  Loop  Status");
    const int n =
        boundedCount(unitInfo->p_info.loop_count, static_cast<int>(sizeof currentCondition->loop));
    for (int i = 0; i < n; ++i) {
        const char *text = rglist::partsWord(code(currentCondition->loop[i]));
        // Entries whose word is "Nothing" are left out. Each remaining entry prints as path i/2
        // and loop i%2, so index 3 is path 1, loop 1.
        if (std::strcmp(text, "Nothing") == 0)
            continue;
        fprintf(outFile, "   %d     %d  %s\n", i / 2, i % 2, text);
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputUnitInformation() {
    sectionStart("---- Unit Information ----", "Unit   Type");
    // The CTU line always comes first on the H model. After it, units with type 0 are skipped, so
    // the numbering can have gaps.
    if (controllerUnit)
        fprintf(outFile, " CTU   --\n");
    const int n = boundedCount(currentCondition->unit_count,
                               static_cast<int>(sizeof currentCondition->unit_type));
    for (int u = 0; u < n; ++u) {
        if (currentCondition->unit_type[u] == 0)
            continue;
        fprintf(outFile, "  %2d   %s\n", u, rglist::partsUnitTypeWord(currentCondition->unit_type[u]));
    }
    sectionEnd();
    return 0;
}

int PartsListConstituteQV700::outputRemotePathInformation() {
    sectionStart("---- Remote Path Information ----", "Path      Local     Remote     Status");
    fprintf(outFile, "%s\n", "          Port      Port");
    // Only the first two paths of array unit 0 are printed. A path with status 0 gets dashes for
    // both ports, whatever port numbers the record holds.
    for (int a = 0; a < 2; ++a) {
        const RvrfSrcPath &path = remote->arrayunit[0].path[a];
        if (path.path_status == 0) {
            fprintf(outFile, "   %d         --         --     %s\n", a, "Undefined");
        } else {
            fprintf(outFile, "   %d         %s         %s     %s\n", a,
                    rglist::portName(path.self_ctl_no, path.self_port_no),
                    rglist::portName(path.other_ctl_no, path.other_port_no),
                    rglist::remotePathWord(path.path_status));
        }
    }
    sectionEnd();
    return 0;
}

// ---- NAS nodes ----

void PartsListConstituteQV700::outputPlainNode(int n, const NNCPartsStatus &node) {
    // The labels follow the dimm array index, so index 0 prints as B0 and index 1 as A0.
    static const char *const dimms[] = {"B0", "A0", "B1", "A1"};
    fprintf(outFile, "%s%-2d              %s\n", "NNC", n, "Status");
    fprintf(outFile, "  %s\n", "DIMM");
    for (int i = 0; i < 4; ++i) {
        if (reported(node.dimm[i]))
            fprintf(outFile, "    %-15s%s\n", dimms[i], rglist::partsWarningWord(code(node.dimm[i])));
    }
    const struct {
        const char *label;
        char state;
    } parts[] = {{"PS", node.ps[0]}, {"Fan", node.fan[0]}, {"Host Connector", node.connector[0]}};
    for (const auto &part : parts) {
        if (reported(part.state))
            fprintf(outFile, "  %-17s%s\n", part.label, rglist::partsWarningWord(code(part.state)));
        else
            fprintf(outFile, "  %-17s\n", part.label);
    }
    fprintf(outFile, "\n");
}

namespace {

const char *slotText(const NNCExtensionSlotStatus &slot) {
    // A card_state of 3 is a warning on its own. A state of 2 turns into a warning if any
    // connector reports 3. Every other state prints as ---.
    if (slot.card_state == 3)
        return "Warning";
    if (slot.card_state == 2) {
        for (char c : slot.connector_state) {
            if (c == 3)
                return "Warning";
        }
        return "Normal";
    }
    return "---";
}

}  // namespace

void PartsListConstituteQV700::outputExtendedNode(int n, const NNCPartsStatus &node) {
    static const char *const dimms[] = {"B0", "A0", "D0", "C0"};
    // Visiting indexes 1, 0, 3, 2 prints the DIMMs as A0, B0, C0, D0, in alphabetical order.
    static const int order[] = {1, 0, 3, 2};
    fprintf(outFile, "%s%-2d              %s\n", "NNC", n, "Status");
    if (node.nnc_base != 0 && node.nnc_base != 0xFF)
        fprintf(outFile, "  %s         %s\n", "NNC Base", rglist::partsWarningWord(node.nnc_base));
    fprintf(outFile, "  %s\n", "DIMM");
    for (int i : order) {
        if (reported(node.dimm[i]))
            fprintf(outFile, "    %-15s%s\n", dimms[i], rglist::partsWarningWord(code(node.dimm[i])));
    }
    fprintf(outFile, "  %s\n", "PS");
    for (int i = 0; i < 2; ++i) {
        if (reported(node.ps[i]))
            fprintf(outFile, "  %2d               %s\n", i, rglist::partsWarningWord(code(node.ps[i])));
    }
    fprintf(outFile, "  %s\n", "Fan");
    for (int i = 0; i < 3; ++i) {
        if (reported(node.fan[i]))
            fprintf(outFile, "   %2d              %s\n", i,
                    rglist::partsWarningWord(code(node.fan[i])));
    }
    bool anySlot = false;
    // The Extension Slot heading appears only when at least one slot has a nonzero card_state, and
    // each such slot then gets its own line.
    for (const NNCExtensionSlotStatus &slot : node.ext_slot)
        anySlot = anySlot || slot.card_state != 0;
    if (anySlot) {
        fprintf(outFile, "  %s\n", "Extension Slot");
        for (int s = 0; s < 4; ++s) {
            if (node.ext_slot[s].card_state != 0)
                fprintf(outFile, "              %2d   %s\n", s, slotText(node.ext_slot[s]));
        }
    }
    fprintf(outFile, "\n");
}

int PartsListConstituteQV700::outputNNCInformation() {
    const NNCPartsStatus *nodes = currentCondition->nnc_parts;
    fprintf(outFile, "%s\n", "---- NNC Information ----");
    fprintf(outFile, "%s\n", "NNC   Status");
    for (int n = 0; n < 4; ++n) {
        // Only nodes with NAS port kind 1 get a status line. Types 1 and 3 show their state word,
        // and any other type prints ---.
        if (unit->getNASPortKind(n) != 1)
            continue;
        const int type = unit->getNNCType(n);
        if (type == 1 || type == 3)
            fprintf(outFile, " %2d   %s\n", n, rglist::partsWarningWord(code(currentCondition->nnc[n])));
        else
            fprintf(outFile, " %2d   ---\n", n);
    }
    fprintf(outFile, "\n");
    // Type 3 nodes get the extended detail block and type 1 nodes the plain one; other types print
    // no detail, whatever their port kind.
    for (int n = 0; n < 4; ++n) {
        const int type = unit->getNNCType(n);
        if (type == 3)
            outputExtendedNode(n, nodes[n]);
        else if (type == 1)
            outputPlainNode(n, nodes[n]);
    }
    // Here a card_state of 0 or 0xFF means the slot has no card.
    auto cardInSlot = [](const NNCExtensionSlotStatus &slot) {
        return slot.card_state != 0 && slot.card_state != 0xFF;
    };
    bool cards = false;
    bool hostConnectors = false;
    // The first pass only decides whether the two tables below have any rows. That way a table
    // with nothing in it does not print its heading either.
    for (int n = 0; n < 4; ++n) {
        if (unit->getNNCType(n) != 3)
            continue;
        for (const NNCExtensionSlotStatus &slot : nodes[n].ext_slot) {
            cards = cards || cardInSlot(slot);
            for (char c : slot.connector_state)
                hostConnectors = hostConnectors || reported(c);
        }
    }
    if (cards) {
        fprintf(outFile, "Extension Card\n");
        fprintf(outFile, "  %s  %s  %-28s  %s\n", "NNC", "Extension Slot", "Extension Card",
                "Status");
        for (int n = 0; n < 4; ++n) {
            if (unit->getNNCType(n) != 3)
                continue;
            for (int s = 0; s < 4; ++s) {
                const NNCExtensionSlotStatus &slot = nodes[n].ext_slot[s];
                if (cardInSlot(slot))
                    fprintf(outFile, "   %2d              %2d  %-28s  %s\n", n, s,
                            rglist::cardTypeWord(slot.card_type),
                            rglist::cardStateWord(slot.card_state));
            }
        }
        fprintf(outFile, "\n");
    }
    if (hostConnectors) {
        fprintf(outFile, "NNC Host Connector\n");
        fprintf(outFile, "  %s  %s  %-14s  %s\n", "NNC", "Extension Slot", "Host Connector",
                "Status");
        for (int n = 0; n < 4; ++n) {
            if (unit->getNNCType(n) != 3)
                continue;
            for (int b = 0; b < 4; ++b) {
                const NNCExtensionSlotStatus &slot = nodes[n].ext_slot[b];
                for (int j = 0; j < 8; ++j) {
                    if (!reported(slot.connector_state[j]))
                        continue;
                    char name[16];
                    // On card type 2, names run gbe5 upward across slots: slot 1, connector 2
                    // gives 8*1+2+5 = 15, so gbe15. Other cards restart at fcp1 in every slot. The
                    // 16-byte buffer holds any name from these ranges.
                    if (slot.card_type == 2)
                        snprintf(name, sizeof name, "%s%d", "gbe", 8 * b + j + 5);
                    else
                        snprintf(name, sizeof name, "%s%d", "fcp", j + 1);
                    fprintf(outFile, "   %2d              %2d  %-14s  %s\n", n, b, name,
                            rglist::partsWarningWord(code(slot.connector_state[j])));
                }
            }
        }
        fprintf(outFile, "\n");
    }
    // The NNC block writes its own closing lines instead of calling sectionEnd, because blank
    // lines have already been written after each table.
    fprintf(outFile, "-- End\n");
    fprintf(outFile, "\n");
    return 0;
}
