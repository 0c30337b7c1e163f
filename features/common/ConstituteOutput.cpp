// The exporter base: the export driver, the common header and the line forms.
#include "features/common/ConstituteOutput.h"

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "brelmox/results.h"
#include "core/foundation/CallerText.h"
#include "core/foundation/ModelTable.h"
#include "core/foundation/SysUtil.h"
#include "core/foundation/WholeFile.h"
#include "core/unit/Unit.h"
#include "features/common/UnitConditionConverter.h"
#include "setup/ApiFrame.h"

namespace {

// The export's own file: 260 when it cannot be started, 265 when it cannot be
// finished; the driver logs nothing itself.
// Size of a model name of the model table.
constexpr size_t kModelNameSize = sizeof(DeviceNameConv::name);

const WholeFileRules kExportFileRules = {0666, true, QV_ERR_FILE_OPEN, nullptr, QV_ERR_WRITE,
                                         nullptr};

// The unit and the stream belong to one driver run: whatever way the run
// ends, the members that point at them are cleared.
class RunScope {
  public:
    RunScope(Unit *&unit, FILE *&out, UnitCondition *&current)
        : unit_(unit), out_(out), current_(current) {}
    ~RunScope() {
        unit_ = nullptr;
        out_ = nullptr;
        current_ = nullptr;
    }
    RunScope(const RunScope &) = delete;
    RunScope &operator=(const RunScope &) = delete;

  private:
    Unit *&unit_;
    FILE *&out_;
    UnitCondition *&current_;
};

}  // namespace

ConstituteOutput::ConstituteOutput()
    : qvType(-1), openMode(0), outFile(nullptr), unit(nullptr), currentCondition(nullptr) {
    memset(unitCondition, 0, sizeof unitCondition);
    memset(microRevision, 0, sizeof microRevision);
    memset(label, 0, sizeof label);
}

ConstituteOutput::~ConstituteOutput() = default;

int ConstituteOutput::outputFile(const char *unitName, const QVSessionInfo *session,
                                 const char *path) {
    if (unitName == nullptr || path == nullptr)
        return QV_ERR_INVALID_PARAMETER;

    // Declared first so that it goes last: the temporary file is removed and
    // the unit deleted before the members are cleared.
    RunScope scope(unit, outFile, currentCondition);
    ApiUnit resolved;
    unit = nullptr;
    int rc = resolved.open(unitName, session);
    unit = resolved.get();
    if (rc == 0)
        rc = resolved.initialize(-1);
    if (rc == 0)
        rc = readConditions();

    WholeFile file(path, kExportFileRules);
    if (rc == 0) {
        outFile = nullptr;
        if (!callerTextFits(path, kExportPathMax))
            rc = QV_ERR_FILE_OPEN;
        else
            rc = file.openStream(openMode != 0, &outFile);
    }
    if (rc == 0)
        rc = outputHeader();
    if (rc == 0) {
        outputCommonHeader();
        rc = outputFile();
    }
    if (rc == 0)
        rc = file.commitStream();
    return rc;
}

int ConstituteOutput::readConditions() {
    qvType = -1;
    qvType = unit->getQVType();
    int status[2];
    for (int ctl = 0; ctl < 2; ++ctl) {
        if (!unit->isValidController(ctl)) {
            status[ctl] = QV_ERR_CONTROLLER_INVALID;
            continue;
        }
        UnitCondition *record = &unitCondition[ctl];
        std::unique_ptr<StructConverter> converter;
        if (qvType <= QV_TYPE_RE500)
            converter.reset(UnitConditionConverter::create(record, qvType));
        else
            converter.reset(UnitConditionConverterEx::create(unit, record));
        status[ctl] = unit->modeSense(converter.get(), ctl);
        if (status[ctl] != 0)
            unit->setValidController(ctl, 0);
    }

    int chosen = status[0] == 0 ? 0 : status[1] == 0 ? 1 : -1;
    if (chosen < 0) {
        currentCondition = nullptr;
        return status[1] != QV_ERR_CONTROLLER_INVALID ? status[1] : status[0];
    }
    currentCondition = &unitCondition[chosen];
    unit->setCurrentController(chosen);

    int rc = unit->checkMicroVersion(currentCondition, chosen);
    snprintf(microRevision, sizeof microRevision, "%s", unit->getMicro(-1));
    return rc;
}

void ConstituteOutput::arrayUnitType(char *name) const {
    name[0] = '\0';
    if (qvType == QV_TYPE_RE500)
        snprintf(name, kModelNameSize, "RE500");
    else if (qvType == QV_TYPE_QV600)
        snprintf(name, kModelNameSize, "QV600");  // every variant
    else if (qvType == QV_TYPE_QV700)
        qvtypeToName(qvType, unit->getDeviceType(), name);  // "" for an unlisted variant
}

int ConstituteOutput::outputCommonHeader() {
    fprintf(outFile, "QV Name : %s\n", unit->getName());
    time_t now = time(nullptr);
    struct tm t;
    memset(&t, 0, sizeof t);
    r_localtime(&now, &t);
    fprintf(outFile, "Date : %4d/%02d/%02d %02d:%02d:%02d \n", t.tm_year + 1900, t.tm_mon + 1,
            t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // The record's texts are shown to their field's size, terminated or not.
    fprintf(outFile, "Micro Program Revision : %.*s\n",
            static_cast<int>(sizeof currentCondition->micro), currentCondition->micro);
    if (qvType == QV_TYPE_RE500)
        fprintf(outFile, "Flash Program Revision : %.*s\n",
                static_cast<int>(sizeof currentCondition->ctl0_flush),
                currentCondition->ctl0_flush);
    char model[kModelNameSize];
    arrayUnitType(model);
    fprintf(outFile, "Array Unit Type : %s\n", model);
    if (qvType == QV_TYPE_QV600 || qvType == QV_TYPE_QV700)
        fprintf(outFile, "Serial Number : %.*s\n",
                static_cast<int>(sizeof currentCondition->serial), currentCondition->serial);
    fprintf(outFile, "\n");
    return 0;
}

namespace {

// Writes "<indent blanks><pieces...>\n" with one fwrite: the line is put
// together in a buffer on the stack, or in a string when it is longer.
void writeLine(FILE *out, int indent, std::initializer_list<std::pair<const char *, size_t>> pieces) {
    char small[512];
    size_t total = (indent > 0 ? static_cast<size_t>(indent) : 0) + 1;
    for (const auto &piece : pieces)
        total += piece.second;
    std::string large;
    char *line = small;
    if (total > sizeof small) {
        large.resize(total);
        line = &large[0];
    }
    char *at = line;
    if (indent > 0) {
        memset(at, ' ', static_cast<size_t>(indent));
        at += indent;
    }
    for (const auto &piece : pieces) {
        memcpy(at, piece.first, piece.second);
        at += piece.second;
    }
    *at = '\n';
    fwrite(line, 1, total, out);
}

}  // namespace

int ConstituteOutput::putLine2(int indent, const char *text) {
    writeLine(outFile, indent, {{text, strlen(text)}});
    return 0;
}

int ConstituteOutput::putLine4(int indent, const char *name, const char *value, int quoted) {
    // The item name as far as the label holds it.
    const size_t nameLength = strnlen(name, sizeof label - 1);
    const size_t valueLength = strlen(value);
    if (quoted != 0)
        writeLine(outFile, indent,
                  {{name, nameLength}, {" = \"", 4}, {value, valueLength}, {"\"", 1}});
    else
        writeLine(outFile, indent, {{name, nameLength}, {" = ", 3}, {value, valueLength}});
    return 0;
}

int ConstituteOutput::putLine(int indent, const char *name, const char *value) {
    return putLine4(indent, name, value, 0);
}

int ConstituteOutput::putLine3(int indent, const char *name, int valid, const char *value) {
    return putLine(indent, name, valid != 0 ? value : "---");
}
