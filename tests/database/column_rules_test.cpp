/*
 * Checks, on each backend, that text columns refuse values longer than their declared length. It
 * lists every VARCHAR column by reading a reference SQLite database of the same schema. It then
 * inserts one character too many into each column and expects a TooLong error with the shared
 * message. Further tests check that updates are measured the same way and that values which fit
 * are stored. A database created at schema version 1 and then upgraded must keep its rows and gain
 * both the length rules and case-insensitive Unicode name search.
 */
#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "support/Builders.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>

using test_support::DatabaseTest;
using test_support::TestDatabase;

namespace {

// One VARCHAR column and its declared length n, taken from the column type VARCHAR(n).
struct TextColumn {
    QString table;  // with its part's prefix ("Password.tbPasswordMain")
    QString column;
    int length = 0;
};

// Every VARCHAR column of the schema, named as the schema files write them (read from an
// SQLite database of the same schema: PostgreSQL reports folded names).
std::vector<TextColumn> schemaTextColumns() {
    TestDatabase reference(db::Backend::SQLite);
    db::Connection& c = reference.connection();
    // Captures the digits, so "VARCHAR(50)" gives length 50. Types such as TEXT or INTEGER fail to
    // match, and their columns are left out.
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<TextColumn> out;
    // Tables in "main" keep their bare names. Tables in the other two attached schemas get the
    // schema as a prefix so the INSERT reaches them; for example, table tbPasswordMain in
    // "Password" becomes "Password.tbPasswordMain".
    for (const QString part : {"main", "Password", "FixedAsset"}) {
        const db::Recordset tables = c.open(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE "
                                                           "type = 'table' ORDER BY name").arg(part));
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.valueAt(t, 0).toString();
            const db::Recordset columns =
                c.open("SELECT name, type FROM pragma_table_info(?, ?)", {table, part});
            for (int i = 0; i < columns.recordCount(); ++i)
                if (const auto m = varchar.match(columns.valueAt(i, 1).toString()); m.hasMatch())
                    out.push_back({part == "main" ? table : part + '.' + table,
                                   columns.valueAt(i, 0).toString(), m.captured(1).toInt()});
        }
    }
    return out;
}

class ColumnRulesTest : public DatabaseTest {};

// SQLite saved 10 kB into a 50-character column while PostgreSQL refused it, so data entered
// on SQLite could not move to PostgreSQL. Now both refuse, with one message naming the field.
TEST_P(ColumnRulesTest, EveryTextColumnRefusesTextLongerThanItself) {
    const std::vector<TextColumn> columns = schemaTextColumns();
    // Guards against a schema read that found little or nothing, which would let the loop below
    // pass without testing anything.
    ASSERT_GT(columns.size(), 200u);
    for (const TextColumn& c : columns) {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column);
        try {
            db::Transaction probe(db());  // a refused column must leave no row behind
            // 'ñ' is not ASCII, so the rule is tested in characters, not bytes. A 50-character
            // column gets 51 characters, which is 102 bytes in UTF-8.
            db().execute(sql, {QString(c.length + 1, QChar(u'ñ'))});
            ADD_FAILURE() << "accepted: " << sql.toStdString();
        } catch (const inv::Error& e) {
            EXPECT_EQ(e.kind(), inv::ErrorKind::TooLong) << sql.toStdString() << ": " << e.what();
            // Both backends must give word for word the text that db::tooLongMessage builds for
            // this column name and length.
            EXPECT_EQ(e.description(), db::tooLongMessage(c.column, c.length));
        }
    }
}

TEST_P(ColumnRulesTest, UpdatesAreCheckedAndWhatFitsIsKept) {
    test_support::addSupplier(db(), {.supplierID = "S1", .supplierName = "ALPHA"});
    // At this length, 101 'x' is refused. The message spells the column SupplierName as "Supplier
    // Name".
    const int length = 100;  // tbInvSupplier.SupplierName
    const QString update = QStringLiteral("UPDATE tbInvSupplier SET Status = ?, SupplierName = ? WHERE SupplierID = ?");
    try {
        db().execute(update, {"A", QString(length + 1, 'x'), "S1"});
        FAIL() << "accepted";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.description(), "Supplier Name is longer than 100 characters.");
    }
    // Letters beyond ASCII count one each; trailing blanks beyond the length are let through
    // (PostgreSQL drops them).
    for (const QString& fits : {QString(length, QChar(u'Ñ')), QString(length, 'x') + "   "}) {
        db().execute(update, {"A", fits, "S1"});
        EXPECT_EQ(db().scalar("SELECT SupplierName FROM tbInvSupplier WHERE SupplierID = ?", {"S1"})
                      .toString()
                      .trimmed(),
                  fits.trimmed());
    }
    // Neither the refused update nor the accepted ones add or lose a row.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvSupplier").toInt(), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(ColumnRulesTest);

class UpgradedDatabaseTest : public DatabaseTest {
protected:
    // Starts from an empty database so the test itself can create the schema at version 1.
    TestDatabase::Content content() const override { return TestDatabase::Content::Empty; }
};

// A database made by the first version gets the rules and the Unicode name search when it is
// upgraded, its rows kept.
TEST_P(UpgradedDatabaseTest, GetsTheColumnRulesAndUnicodeNameSearch) {
    // The items are added under the version 1 schema, before the upgrade, so they test that rows
    // survive it.
    database::Schema::create(db(), 1);
    for (const auto& [id, name] : {std::pair{"1", "NIÑO DROPS"}, std::pair{"2", "Niño Syrup"},
                                   std::pair{"3", "NINO TABLET"}, std::pair{"4", "ÉCLAIR"}})
        test_support::addItem(db(), {.itemID = id, .itemName = name});
    database::Schema::upgrade(db());
    EXPECT_EQ(database::Schema::version(db()), database::Schema::currentVersion());

    auto namesStartingWith = [&](const QString& text) {
        db::Recordset rs = db().open("SELECT ItemName FROM tbInvMaster WHERE " +
                                         db::Dialect::startsWithInsensitive("ItemName") +
                                         " ORDER BY ItemID",
                                     db::Dialect::startsWithParams(text));
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text("ItemName");
        return out;
    };
    EXPECT_EQ(namesStartingWith("niño"), (QStringList{"NIÑO DROPS", "Niño Syrup"}));
    EXPECT_EQ(namesStartingWith("NIÑO s"), QStringList{"Niño Syrup"});
    EXPECT_EQ(namesStartingWith("éc"), QStringList{"ÉCLAIR"});
    EXPECT_EQ(namesStartingWith("nino"), QStringList{"NINO TABLET"});
    // A contains-match for "Ñ" finds items 1 and 2, whatever their case.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvMaster WHERE " +
                              db().dialect().likeInsensitive("ItemName"),
                          {db::Dialect::containsPattern("Ñ")}).toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvMaster WHERE " +
                              db().dialect().equalsInsensitive("ItemName"),
                          {"niño syrup"}).toInt(), 1);

    try {
        // 101 characters against SupplierName's limit of 100 shows the upgraded schema enforces
        // the length rule.
        test_support::addSupplier(db(), {.supplierName = QString(101, 'x')});
        ADD_FAILURE() << "accepted";
    } catch (const inv::Error& e) {
        EXPECT_EQ(e.kind(), inv::ErrorKind::TooLong) << e.what();
    }
}

INVENTORY_INSTANTIATE_BACKENDS(UpgradedDatabaseTest);

}  // namespace
