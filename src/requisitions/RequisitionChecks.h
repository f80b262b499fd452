#pragma once

#include "requisitions/RequisitionLine.h"
#include "shell/entry/LineFindings.h"

#include <QString>
#include <optional>
#include <vector>

namespace requisitions {

// The checks of a requisition's lines and of the requisition before it is saved. No database,
// no window.

inline const QString kPleaseCheckTitle = QStringLiteral("PLEASE CHECK!");

// What a finding sends the user back to.
enum class Field { Code, Description, Qty, Price1, Location, Requisitioner, Justification };

// The grid column of a line's field (Code to Price1).
int columnOf(Field field);

// OKRow: the first of the line's required cells that the grid shows empty, as its grid column
// plus one (1 Item Code, 2 Item Description, 4 Qty., 6 Price 1), or 0 when the line is complete.
int missingCell(const RequisitionLine& line);

// What Add finds on a line: "No Item Code.", "No Description.", "No Quantity." or "No Unit Cost."
// (title "PLEASE CHECK!"), or nothing for a complete line.
shell::LineFindings<Field> lineFindings(const RequisitionLine& line);

// What the save checks before anything is written.
struct SaveEntries {
    QString locationID;
    QString requisitionerID;
    QString purpose;
    bool justificationRequired = false;  // the site asks a reason of every requisition
};
struct SaveProblem {
    Field field;
    int lineIndex = -1;  // the line (from 0) the problem is in; -1 for the header
    QString message;
    QString title;
};
// The justification (where the site asks for one), the location, the requisitioner, then every
// line that holds an entry (an incomplete one named by its number), and at least one line.
std::optional<SaveProblem> saveProblem(const SaveEntries& entries, const std::vector<RequisitionLine>& lines);

}  // namespace requisitions
