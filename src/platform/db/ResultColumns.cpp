/*
 * Works out once per executed query how its columns read. The constructor takes the names, then on
 * PostgreSQL which columns arrive as binary and on SQLite which are declared as dates. read and
 * binarySize consult those flags for each value, so each flag vector stays empty on the other
 * backend.
 */
#include "platform/db/ResultColumns.h"

#include "platform/db/FieldValue.h"
#include "platform/db/PostgresSupport.h"
#include "platform/db/SqliteSupport.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <new>

namespace db {

namespace {

bool declaredAsDate(const QByteArray& declaredType) {
    const QByteArray type = declaredType.trimmed().toUpper();
    // Prefix match, so "DATETIME" and "TIMESTAMP WITH TIME ZONE" count, while "TIME" must match
    // whole.
    return type.startsWith("TIMESTAMP") || type.startsWith("DATE") || type == "TIME";
}

}  // namespace

ResultColumns::ResultColumns(const QSqlQuery& query, Backend backend) : backend_(backend) {
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names_ << record.fieldName(i);
    if (backend == Backend::PostgreSQL) {
        for (int i = 0; i < record.count(); ++i)
            binary_ << (record.field(i).metaType().id() == QMetaType::QByteArray);
        return;
    }
    QVector<bool> dates(names_.size(), false);
    bool any = false;
    for (int i = 0; i < names_.size(); ++i) {
        dates[i] = declaredAsDate(sqlite::declaredType(query, i));
        any = any || dates[i];
    }
    // Left empty when no column is a date, so read's first test stays a single isEmpty check.
    if (any)
        dates_ = std::move(dates);
}

QVariant ResultColumns::read(const QSqlQuery& query, int column) const {
    if (!dates_.isEmpty() && dates_[column])
        return normalisedValue(query.value(column));
    QVariant value = query.value(column);
    // The drivers give an empty text or binary value for one they had no memory to read. Looked
    // at in place: this runs for every value read.
    const int type = value.typeId();
    const bool empty = (type == QMetaType::QByteArray && static_cast<const QByteArray*>(value.constData())->isEmpty()) ||
                       (type == QMetaType::QString && static_cast<const QString*>(value.constData())->isEmpty());
    // A null is a real value, not a failed read; only an empty value whose stored length is above
    // zero throws.
    if (empty && !value.isNull() &&
        (backend_ == Backend::PostgreSQL ? postgres::storedLength(query, column) : sqlite::storedLength(query, column)) > 0)
        throw std::bad_alloc();
    return value;
}

qint64 ResultColumns::decodedSize(const QSqlQuery& query, int column) const {
    return postgres::binarySize(query, column);
}

}  // namespace db
