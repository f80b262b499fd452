#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace db {

// The columns of an executed query and how each reads into the program's values. SQLite's
// driver hands every date back as text: there a column declared as a date or time becomes a
// QDateTime. Every other column, text that looks like a date included, reads as stored. A value
// there was no memory to read throws std::bad_alloc, never reads as an empty one.
class ResultColumns {
public:
    ResultColumns(const QSqlQuery& query, Backend backend);

    const QStringList& names() const { return names_; }
    int count() const { return int(names_.size()); }
    QVariant read(const QSqlQuery& query, int column) const;
    // The bytes of a binary value of the current row before it is read (PostgreSQL, which sends
    // them as a longer text to decode); -1 when not known.
    qint64 binarySize(const QSqlQuery& query, int column) const {
        return !binary_.isEmpty() && binary_[column] ? decodedSize(query, column) : -1;
    }

private:
    qint64 decodedSize(const QSqlQuery& query, int column) const;

    Backend backend_;
    QStringList names_;
    QVector<bool> dates_;  // per column; empty when no column needs converting
    QVector<bool> binary_;  // per column on PostgreSQL: a binary value, sent as text to decode
};

}  // namespace db
