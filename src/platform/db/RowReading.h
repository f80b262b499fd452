#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultColumns.h"

#include <QSqlQuery>

namespace db {

// A query being read into a recordset (Connection::readRows): the statement, what it has given
// so far and how much text that holds.
struct RowReading {
    RowReading(QSqlQuery& query, const QString& sql, const ReadLimits& limits, Backend backend)
        : query(query), sql(sql), limits(limits), columns(query, backend), rows(columns.names()) {
        rows.setSourceSql(sql);
    }

    QSqlQuery& query;
    QString sql;
    ReadLimits limits;
    ResultColumns columns;
    Recordset rows;
    qint64 characters = 0;
    bool ended = false;  // the statement gave its last row
};

}  // namespace db
