/*
 * Gathers rows into one JSON array text, row by row, and hands out the derived-table SQL and the
 * single bound value that carries them.
 */
#include "platform/db/BoundRows.h"

#include "platform/core/Error.h"
#include "platform/db/RowValues.h"

namespace db {

BoundRows::BoundRows(std::vector<JsonColumn> columns) : columns_(std::move(columns)) {}

void BoundRows::add(const QVariantList& values) {
    if (values.size() != qsizetype(columns_.size()))
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("A bound row has %1 values for %2 columns.").arg(values.size()).arg(columns_.size()));
    // The array stays unclosed; value() adds the final bracket to a copy, so add may still follow
    // a call to value().
    rowsText_ += rows_ == 0 ? "[[" : ",[";
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            rowsText_ += ',';
        appendRowValue(rowsText_, values[i], RowFormat::Json, QStringLiteral("a statement"));
    }
    rowsText_ += ']';
    ++rows_;
}

QString BoundRows::table(const Dialect& dialect, const QString& alias) const {
    return QStringLiteral("(%1) %2").arg(dialect.rowsFromJson(columns_), alias);
}

QVariant BoundRows::value() const {
    // With no rows, the value is an empty array.
    return QString::fromUtf8(rows_ == 0 ? QByteArray("[]") : rowsText_ + ']');
}

}  // namespace db
