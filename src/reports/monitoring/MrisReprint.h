#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace reports {

// Whether a transfer with this document number went to this target location (blanks around
// either ignored). A failing read reaches the caller.
bool mrisExists(db::Connection& connection, const QString& targetLocationID, const QString& documentNumber);

// The MRIS of a transfer to the target location: the full form for location "20", the small one
// for every other (blanks around the key ignored).
QString mrisReportFile(const QString& targetLocationID);

}  // namespace reports
