/*
 * Works out which indexes the current schema should hold on a backend, then brings a database's
 * indexes in line with that list. schemaIndexes replays the statements of version 1 and each
 * applicable upgrade step in order. CREATE INDEX statements add to a running list, and DROP INDEX,
 * DROP TABLE and RENAME TO statements prune or rewrite it. makeIndexesAsDefined compares that list
 * with the database through db::indexStandings and builds only the indexes that are missing or
 * differ, all inside the caller's transaction.
 */
#include "database/SchemaIndexes.h"

#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace database {

namespace {

// The pattern is anchored and case-insensitive, so it matches only a statement that begins with
// it: "drop index if exists ix_a" matches, but a DROP INDEX nested later in a statement does not.
QRegularExpression statementPattern(const QString& pattern) {
    return QRegularExpression(QStringLiteral("^") + pattern, QRegularExpression::CaseInsensitiveOption);
}

// Why an index of the schema could not be made, and the step that lets it be made.
QString whyNotMade(const db::IndexStatement& index, const inv::Error& failure) {
    // A duplicate key gets advice that names the table; any other failure keeps its own
    // description.
    if (failure.kind() == inv::ErrorKind::DuplicateKey)
        return QStringLiteral("rows of %1 are duplicates under it; make them differ (or remove the extra ones), "
                              "then run the upgrade again.")
            .arg(index.table);
    return failure.description();
}

}  // namespace

std::vector<db::IndexStatement> schemaIndexes(db::Backend backend) {
    static const QRegularExpression dropIndex = statementPattern(QStringLiteral("DROP\\s+INDEX\\s+(?:IF\\s+EXISTS\\s+)?(\\w+)"));
    static const QRegularExpression dropTable = statementPattern(QStringLiteral("DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?([\\w.]+)"));
    static const QRegularExpression renameTable =
        statementPattern(QStringLiteral("ALTER\\s+TABLE\\s+([\\w.]+)\\s+RENAME\\s+TO\\s+(\\w+)\\b"));
    // Names compared as both backends compare them, in any case.
    const auto sameName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    std::vector<db::IndexStatement> made;
    for (const QString& file : Schema::filesOf(backend)) {
        for (const QString& statement : db::Connection::scriptStatements(Schema::fileText(file))) {
            if (const std::optional<db::IndexStatement> index = db::IndexStatement::read(statement)) {
                // A later definition under a name already listed replaces the earlier one and
                // moves to the end of the list.
                std::erase_if(made, [&](const db::IndexStatement& i) { return sameName(i.name, index->name); });
                made.push_back(*index);
            } else if (const QRegularExpressionMatch m = dropIndex.match(statement); m.hasMatch()) {
                std::erase_if(made, [&](const db::IndexStatement& i) { return sameName(i.name, m.captured(1)); });
            } else if (const QRegularExpressionMatch m = dropTable.match(statement); m.hasMatch()) {
                // A dropped table takes its indexes with it; the captured name, schema prefix
                // included, is compared to each index's table as written.
                std::erase_if(made, [&](const db::IndexStatement& i) { return sameName(i.table, m.captured(1)); });
            } else if (const QRegularExpressionMatch m = renameTable.match(statement); m.hasMatch()) {
                // A table renamed keeps its indexes, made again on its new name.
                for (db::IndexStatement& i : made)
                    if (sameName(i.table, m.captured(1)))
                        i = *db::IndexStatement::read(i.madeAs(i.name, m.captured(2)));
            }
        }
    }
    return made;
}

IndexesMade makeIndexesAsDefined(db::Connection& connection) {
    const std::vector<db::IndexStatement> indexes = schemaIndexes(connection.settings().backend);
    const std::vector<db::IndexStanding> standings = db::indexStandings(connection, indexes);
    IndexesMade made;
    for (size_t i = 0; i < indexes.size(); ++i) {
        // The code relies on standings lining up with indexes one for one.
        if (standings[i] == db::IndexStanding::AsDefined)
            continue;
        const db::IndexStatement& index = indexes[i];
        const bool differs = standings[i] == db::IndexStanding::Differs;
        try {
            // A differing index is dropped first to free its name for the defined statement.
            if (differs)
                connection.executeScript(QStringLiteral("DROP INDEX %1").arg(index.name));
            connection.executeScript(index.statement);
        } catch (const inv::Error& e) {
            const QString database = connection.settings().displayName();
            // The new error keeps the failure's kind, and it leaves rollback of the caller's
            // transaction to the caller.
            throw inv::Error(
                -1, QStringLiteral("Schema"),
                (differs ? QStringLiteral("The index %1 of %2 is not the one this program defines (its table, columns, "
                                          "uniqueness or condition differ), and it could not be made again as defined: %3")
                         : QStringLiteral("The database %2 lacks the index %1, and it could not be made: %3"))
                        .arg(index.name, database, whyNotMade(index, e)) +
                    QStringLiteral(" The upgrade changed nothing."),
                e.kind());
        }
        (differs ? made.differing : made.lacking) << index.name;
    }
    return made;
}

}  // namespace database
