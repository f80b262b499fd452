#pragma once

// Makes the database refuse the stock-card rows whose column holds a value, as a fault in the
// middle of a posting: a trigger on tbInvStockCard, on either backend. Header-only.

#include "platform/db/Connection.h"

#include <QString>

namespace test_support {

// column is a column of tbInvStockCard chosen by the test ("ItemID", "SummaryCode").
inline void refuseStockCardRows(db::Connection& connection, const QString& column, const QString& value) {
    if (connection.dialect().backend() == db::Backend::SQLite)
        connection.executeScript(QStringLiteral("CREATE TRIGGER tgRefuseRows BEFORE INSERT ON tbInvStockCard "
                                                "WHEN NEW.%1 = '%2' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     .arg(column, value));
    else
        connection.executeScript(QStringLiteral("CREATE FUNCTION refuse_rows() RETURNS trigger AS $$ BEGIN "
                                                "IF NEW.%1 = '%2' THEN RAISE EXCEPTION 'refused'; END IF; "
                                                "RETURN NEW; END $$ LANGUAGE plpgsql;\n"
                                                "CREATE TRIGGER tgRefuseRows BEFORE INSERT ON tbInvStockCard "
                                                "FOR EACH ROW EXECUTE FUNCTION refuse_rows()")
                                     .arg(column, value));
}

inline void acceptStockCardRowsAgain(db::Connection& connection) {
    connection.executeScript(connection.dialect().backend() == db::Backend::SQLite
                                 ? QStringLiteral("DROP TRIGGER tgRefuseRows")
                                 : QStringLiteral("DROP TRIGGER tgRefuseRows ON tbInvStockCard; "
                                                  "DROP FUNCTION refuse_rows()"));
}

}  // namespace test_support
