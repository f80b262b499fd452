#pragma once

#include "platform/db/FieldNames.h"
#include "platform/db/FieldValue.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

class Connection;

// A client-side snapshot of a result: every row is read when the query runs, so the
// recordset can be walked both ways and counted, like a static client cursor. Fields are
// found by name (case-insensitive) or index; values may be null. For large results use the
// streaming Cursor (Connection::stream) instead.
// Values read as the database holds them: date columns as QDateTime, text columns as the
// text stored (even when it looks like a date), numbers as numbers; the readers of
// FieldReaders (text, number, integer, flag, dateTime, date, decimal) treat a null as the
// empty or zero value.
class Recordset : public FieldReaders<Recordset> {
public:
    Recordset() = default;
    // An in-memory result, as the database's procedures build them.
    explicit Recordset(QStringList columns);

    void addRow(const QVariantList& values);

    int recordCount() const { return rowCount_; }
    bool isEmpty() const { return rowCount_ == 0; }
    bool eof() const { return position_ >= rowCount_; }
    bool bof() const { return position_ < 0 || rowCount_ == 0; }
    int position() const { return position_; }
    void moveFirst() { position_ = 0; }
    void moveLast() { position_ = rowCount_ - 1; }
    void moveNext() { if (position_ < rowCount_) ++position_; }
    void movePrevious() { if (position_ >= 0) --position_; }
    void moveTo(int row) { position_ = row; }

    int fieldCount() const { return names_.count(); }
    // The name the driver reported (PostgreSQL folds unquoted names to lower case).
    QString fieldName(int index) const { return names_.names().value(index); }
    // The column's name as written in the statement's select list, aliases with blanks
    // included; falls back to the driver's name.
    QString caption(int index) const;
    QStringList captions() const;
    // -1 when the recordset has no such field.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Values of the current row. An unknown field name throws.
    QVariant value(const QString& name) const { return valueAt(position_, indexOf(name)); }
    QVariant value(int index) const { return valueAt(position_, index); }
    QVariant valueAt(int row, int column) const;

    // Editing: change a value of the current row; save() writes the changed rows back by key.
    void setValue(const QString& name, const QVariant& value);
    bool isModified() const { return !modifiedRows_.isEmpty(); }
    void save(Connection& connection, const QString& table, const QStringList& keyColumns);

    // Used by the connection when it reads a query.
    void setSourceSql(const QString& sql) { sourceSql_ = sql; }
    void appendValue(QVariant value) { values_.append(std::move(value)); }
    void finishRow() { ++rowCount_; }

private:
    int indexOf(const QString& name) const;

    FieldNames names_;
    QVector<QVariant> values_;  // row-major
    int rowCount_ = 0;
    int position_ = 0;
    QString sourceSql_;
    mutable QStringList writtenNames_;
    mutable bool writtenNamesParsed_ = false;
    QHash<int, QVector<QVariant>> originalRows_;  // row -> values before the first edit
    QList<int> modifiedRows_;
};

}  // namespace db
