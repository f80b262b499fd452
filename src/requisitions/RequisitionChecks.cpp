#include "requisitions/RequisitionChecks.h"

#include "requisitions/RequisitionLineColumns.h"
#include "requisitions/RequisitionLinesModel.h"

namespace requisitions {

namespace {

struct Required {
    Field field;
    const char* message;
};

// The cells a line needs, in the order of the grid's columns. A packing is not among them: a
// packing of 0 counts as one piece per pack wherever packs are counted.
const Required kRequired[] = {
    {Field::Code, "No Item Code."},
    {Field::Description, "No Description."},
    {Field::Qty, "No Quantity."},
    {Field::Price1, "No Unit Cost."},
};

// A cell is missing when the grid shows it empty: a price of 0 is a price (an item's list cost
// goes into Price 1 as it stands), a quantity of 0 shows as an empty Qty.
bool isMissing(const RequisitionLine& line, Field field) {
    return RequisitionLinesModel::cellText(line, columnOf(field)).trimmed().isEmpty();
}

const Required* firstMissing(const RequisitionLine& line) {
    for (const Required& required : kRequired)
        if (isMissing(line, required.field))
            return &required;
    return nullptr;
}

}  // namespace

int columnOf(Field field) {
    switch (field) {
    case Field::Code: return line::Code;
    case Field::Description: return line::Description;
    case Field::Qty: return line::Qty;
    case Field::Price1: return line::Price1;
    default: return line::Code;
    }
}

int missingCell(const RequisitionLine& line) {
    const Required* missing = firstMissing(line);
    return missing ? columnOf(missing->field) + 1 : 0;
}

shell::LineFindings<Field> lineFindings(const RequisitionLine& line) {
    shell::LineFindings<Field> found;
    if (const Required* missing = firstMissing(line))
        return shell::refused(found, QString::fromLatin1(missing->message), missing->field, kPleaseCheckTitle);
    return found;
}

std::optional<SaveProblem> saveProblem(const SaveEntries& entries, const std::vector<RequisitionLine>& lines) {
    const QString header = shell::kMessageTitle;
    if (entries.justificationRequired && entries.purpose.trimmed().isEmpty())
        return SaveProblem{Field::Justification, -1,
                           QStringLiteral("Please indicate the reason/justification of your request(s)."), header};
    if (entries.locationID.trimmed().isEmpty())
        return SaveProblem{Field::Location, -1, QStringLiteral("Please choose the requesting location."), header};
    if (entries.requisitionerID.trimmed().isEmpty())
        return SaveProblem{Field::Requisitioner, -1, QStringLiteral("Please enter the requisitioner."), header};
    bool anyLine = false;
    for (int index = 0; index < int(lines.size()); ++index) {
        const RequisitionLine& line = lines[std::size_t(index)];
        if (line.isEmpty())
            continue;
        if (const Required* missing = firstMissing(line))
            return SaveProblem{missing->field, index,
                               QStringLiteral("Line %1: %2").arg(index + 1).arg(QLatin1String(missing->message)),
                               kPleaseCheckTitle};
        anyLine = true;
    }
    if (!anyLine)
        return SaveProblem{Field::Code, 0, QStringLiteral("Please enter at least one item."), kPleaseCheckTitle};
    return std::nullopt;
}

}  // namespace requisitions
