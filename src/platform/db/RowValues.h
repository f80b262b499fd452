#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace db {

// How the values of a batch of rows travel as one text: as a JSON array of rows, each an array
// of its values in column order (SQLite's bulk inserts, and db::BoundRows on both backends,
// read through Dialect::rowsFromJson), or as the tab-separated lines of PostgreSQL's COPY.
enum class RowFormat { Json, Copy };

// Appends one value in the format. It lands as it would when bound on its own: a null as null, a
// date-time as the workstation's local time in the stored form (yyyy-MM-ddTHH:mm:ss.zzz), a QDate
// as its midnight, a flag as 0 or 1, an inv::Decimal exactly (a JSON number), a text as given.
// `table` names the rows' table in the failure of a number that is not finite.
void appendRowValue(QByteArray& out, const QVariant& value, RowFormat format, const QString& table);

}  // namespace db
