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

}  // namespace test_support
