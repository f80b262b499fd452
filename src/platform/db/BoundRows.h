#pragma once

#include "platform/db/Dialect.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

// Rows that one statement reads as a table, bound as one value: the lines a posting writes, the
// keys it locks. However many rows, the statement goes to the server once, with no chain of
// conditions and nothing of the values in its text.
//
//     db::BoundRows lines({{"ItemID", db::JsonType::Text}, {"Quantity", db::JsonType::Number}});
//     for (const Line& line : lines_)
//         lines.add({line.itemID, QVariant::fromValue(line.quantity)});
//     connection.execute("UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + l.Quantity FROM " +
//                            lines.table(connection.dialect(), "l") + " WHERE tbInvent.ItemID = l.ItemID",
//                        {lines.value()});
//
// Values are written as Dialect::rowsFromJson reads them (RowValues.h): a decimal exactly, a
// date-time in the stored form.
class BoundRows {
public:
    explicit BoundRows(std::vector<JsonColumn> columns);

    // One row's values, in the order of the columns.
    void add(const QVariantList& values);
    qsizetype size() const { return rows_; }
    bool isEmpty() const { return rows_ == 0; }

    // "(SELECT ... ) alias": the rows as a table, with one '?' for value().
    QString table(const Dialect& dialect, const QString& alias) const;
    // The value to bind for that '?'.
    QVariant value() const;

private:
    std::vector<JsonColumn> columns_;
    QByteArray rowsText_;  // the JSON array, still open at the end
    qsizetype rows_ = 0;
};

}  // namespace db
