#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

namespace test_support {

// The audit log's texts, oldest first.
inline QStringList auditTexts(db::Connection& connection) {
    QStringList texts;
    db::Recordset rows = connection.open(QStringLiteral("SELECT ActionText FROM tbInvUserLog ORDER BY LogID"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        texts << rows.text(QStringLiteral("ActionText"));
    return texts;
}

// The audit log's last row so far (0 when it is empty), to read what is written after it.
inline qint64 lastAuditRow(db::Connection& connection) {
    return connection.scalar(QStringLiteral("SELECT COALESCE(MAX(LogID), 0) FROM tbInvUserLog")).toLongLong();
}

// The texts written after that row, oldest first.
inline QStringList auditTextsAfter(db::Connection& connection, qint64 logID) {
    QStringList texts;
    db::Recordset rows = connection.open(
        QStringLiteral("SELECT ActionText FROM tbInvUserLog WHERE LogID > ? ORDER BY LogID"), {logID});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        texts << rows.text(QStringLiteral("ActionText"));
    return texts;
}

}  // namespace test_support
