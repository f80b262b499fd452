/*
 * Holds a result as one row-major vector of values, with a current-row position used for field
 * access and edits. setValue snapshots each edited row once. save() turns the differences into one
 * UPDATE per row, matched on the key values as they were read, all in one transaction. Captions
 * are parsed lazily from the source SQL's select list.
 */
#include "platform/db/Recordset.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/SelectCaptions.h"

#include <algorithm>

namespace db {

Recordset::Recordset(QStringList columns) : names_(std::move(columns)) {}

void Recordset::addRow(const QVariantList& values) {
    // Each row takes exactly the column count: extra values are dropped and missing ones become
    // null, so two values for three columns store both values and a null.
    for (int i = 0; i < names_.count(); ++i)
        values_.append(i < values.size() ? values[i] : QVariant());
    ++rowCount_;
}

QString Recordset::caption(int index) const {
    // Parsing happens once, on first use; the mutable members let a const call cache the result.
    if (!writtenNamesParsed_) {
        writtenNames_ = selectListNames(sourceSql_);
        writtenNamesParsed_ = true;
    }
    const QString name = fieldName(index);
    const QString written = writtenNames_.value(index);
    // The written name wins only when it matches the driver's name ignoring case. An alias Total
    // keeps its capitals, while a mismatched or missing entry falls back to the driver's name.
    return written.compare(name, Qt::CaseInsensitive) == 0 ? written : name;
}

QStringList Recordset::captions() const {
    QStringList out;
    for (int i = 0; i < fieldCount(); ++i)
        out << caption(i);
    return out;
}

int Recordset::fieldIndex(const QString& name) const {
    return names_.indexOf(name);
}

int Recordset::indexOf(const QString& name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw inv::Error(QStringLiteral("Item cannot be found in the collection: field '%1'.")
                             .arg(name));
    return index;
}

QVariant Recordset::valueAt(int row, int column) const {
    if (row < 0 || row >= rowCount_)
        throw inv::Error(QStringLiteral(
            "Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= names_.count())
        throw inv::Error(QStringLiteral("Item cannot be found in the collection: index %1.")
                             .arg(column));
    return values_[row * names_.count() + column];
}

void Recordset::setValue(const QString& name, const QVariant& value) {
    const int column = indexOf(name);
    if (position_ < 0 || position_ >= rowCount_)
        throw inv::Error(QStringLiteral(
            "Either BOF or EOF is True, or the current record has been deleted."));
    const auto width = names_.count();
    // Only the first edit of a row takes the snapshot, so later edits still compare against the
    // values as read.
    if (!originalRows_.contains(position_)) {
        originalRows_.insert(position_, values_.mid(position_ * width, width));
        modifiedRows_.append(position_);
    }
    values_[position_ * width + column] = value;
}

void Recordset::save(Connection& connection, const QString& table, const QStringList& keyColumns) {
    const auto width = names_.count();
    Transaction transaction(connection);
    for (const int row : std::as_const(modifiedRows_)) {
        const QVector<QVariant>& before = originalRows_[row];
        QStringList sets, keys;
        QVariantList params;
        for (int c = 0; c < width; ++c) {
            const QVariant& now = values_[row * width + c];
            if (now != before[c] || now.isNull() != before[c].isNull()) {
                sets << names_.names()[c] + QStringLiteral(" = ?");
                params << now;
            }
        }
        // A row edited back to its original values writes nothing.
        if (sets.isEmpty())
            continue;
        for (const QString& key : keyColumns) {
            keys << key + QStringLiteral(" = ?");
            // Keys match on their values before editing, so a row whose key column was changed is
            // still found.
            params << before[indexOf(key)];
        }
        connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(table, sets.join(", "), keys.join(" AND ")),
                           params);
    }
    transaction.commit();
    // If an UPDATE throws, these lines are never reached, so the edits stay pending.
    originalRows_.clear();
    modifiedRows_.clear();
}

}  // namespace db
