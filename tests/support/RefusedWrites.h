#pragma once

// Makes the database refuse every insert into a table, or every update of it, while the guard
// lives: a fault in the middle of a save, by a trigger on either backend. Header-only.
//
//   const test_support::RefusedWrites refused(db(), "tbInvPOFree", "INSERT");
//   EXPECT_THROW(savePurchaseOrder(db(), order, {}), inv::Error);

#include "platform/db/Connection.h"

#include <QString>

namespace test_support {

class RefusedWrites {
public:
    // table and event ("INSERT" or "UPDATE") are chosen by the test.
    RefusedWrites(db::Connection& connection, const QString& table, const QString& event)
        : connection_(connection), table_(table) {
        if (sqlite())
            connection_.executeScript(QStringLiteral("CREATE TRIGGER tgRefused BEFORE %1 ON %2 "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                          .arg(event, table));
        else
            connection_.executeScript(QStringLiteral("CREATE FUNCTION refused_write() RETURNS trigger AS $$ BEGIN "
                                                     "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql;\n"
                                                     "CREATE TRIGGER tgRefused BEFORE %1 ON %2 "
                                                     "FOR EACH ROW EXECUTE FUNCTION refused_write()")
                                          .arg(event, table));
    }
    ~RefusedWrites() {
        connection_.executeScript(sqlite() ? QStringLiteral("DROP TRIGGER tgRefused")
                                           : QStringLiteral("DROP TRIGGER tgRefused ON %1; DROP FUNCTION refused_write()")
                                                 .arg(table_));
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    bool sqlite() const { return connection_.dialect().backend() == db::Backend::SQLite; }

    db::Connection& connection_;
    QString table_;
};

}  // namespace test_support
