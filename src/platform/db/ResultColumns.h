#pragma once

#include "platform/db/ConnectionSettings.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace db {

// The columns of an executed query and how each reads into the program's values. SQLite's
// driver hands every date back as text: there a column declared as a date or time becomes a
// QDateTime. Every other column, text that looks like a date included, reads as stored.
class ResultColumns {
public:
    ResultColumns(const QSqlQuery& query, Backend backend);

    const QStringList& names() const { return names_; }
    int count() const { return int(names_.size()); }
    QVariant read(const QSqlQuery& query, int column) const;

private:
    QStringList names_;
    QVector<bool> dates_;  // per column; empty when no column needs converting
};

}  // namespace db
