#include "platform/db/IndexDefinitions.h"

#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/Savepoint.h"

#include <QRegularExpression>
#include <map>

namespace db {

namespace {

const QRegularExpression& createIndexPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s+ON\\s+([\\w.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Both backends fold the case of names in ASCII only.
QString asciiLower(const QString& text) {
    QString folded = text;
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

// What an index is, apart from its name: its table, and the rest (uniqueness, columns or
// expressions in order, condition) in one form per backend.
struct Definition {
    QString table;
    QString shape;
    bool operator==(const Definition&) const = default;
};

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The words of an SQLite statement as SQLite reads them: names and keywords in lower case and
// without their quotes, quoted texts as written, spacing and comments left out.
QStringList sqliteWords(const QString& sql) {
    QStringList words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            i = sql.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                break;
            i += 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString quoted;
            for (++i; i < n; ++i) {
                if (sql[i] == close) {
                    if (close == QLatin1Char(']') || i + 1 >= n || sql[i + 1] != close)
                        break;
                    ++i;  // a doubled quote stands for one
                }
                quoted += sql[i];
            }
            ++i;
            if (c == QLatin1Char('\''))
                words << QStringLiteral("'%1'").arg(quoted.replace(QLatin1Char('\''), QLatin1String("''")));
            else
                words << asciiLower(quoted);
        } else if (isWordCharacter(c)) {
            const qsizetype start = i;
            while (i < n && isWordCharacter(sql[i]))
                ++i;
            words << asciiLower(sql.mid(start, i - start));
        } else {
            words << QString(c);
            ++i;
        }
    }
    return words;
}

// "CREATE [UNIQUE] INDEX [IF NOT EXISTS] name ON table ...": SQLite keeps the statement as it was
// written, but for a table renamed since, whose new name it writes in quotes.
std::optional<Definition> sqliteDefinition(const QString& statement) {
    const QStringList words = sqliteWords(statement);
    const qsizetype on = words.indexOf(QStringLiteral("on"));
    if (on < 0 || on + 1 >= words.size())
        return std::nullopt;
    const bool unique = words.size() > 1 && words[1] == QLatin1String("unique");
    return Definition{words[on + 1], (unique ? QStringLiteral("unique ") : QString()) + words.mid(on + 2).join(QLatin1Char(' '))};
}

QString scratchIndexName(size_t statement) { return QStringLiteral("inv_scratch_index_%1").arg(statement); }

// Each statement's index, made on an empty copy of its table in the session's temporary schema
// under a name of its own (a private copy of a table may already hold the table's name there).
void makeScratchIndexes(Connection& connection, const std::vector<IndexStatement>& statements) {
    const QString schema =
        quotedIdentifier(connection.scalar(QStringLiteral("SELECT pg_catalog.current_schema()")).toString());
    std::map<QString, QString> copies;  // the table, as the server folds its name, and its copy
    for (size_t i = 0; i < statements.size(); ++i) {
        const IndexStatement& statement = statements[i];
        const auto [copy, isNew] =
            copies.try_emplace(asciiLower(statement.table), QStringLiteral("inv_scratch_table_%1").arg(copies.size()));
        if (isNew)
            connection.executeScript(
                QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE %2.%3)").arg(copy->second, schema, statement.table));
        connection.executeScript(statement.madeAs(scratchIndexName(i), QStringLiteral("pg_temp.") + copy->second));
    }
}

// The indexes of the main schema and of the session's temporary one, each with its table and the
// server's own definition after "USING" (method, columns or expressions with their classes and
// order, condition), whichever schema or name the index has.
const QString kPostgresDefinitions = QStringLiteral(
    "SELECT c.relname, t.relname, CASE WHEN i.indisunique THEN 'unique ' ELSE '' END OPERATOR(pg_catalog.||) "
    "pg_catalog.regexp_replace(pg_catalog.pg_get_indexdef(i.indexrelid), '^.*? USING ', ''), "
    "c.relnamespace OPERATOR(pg_catalog.=) pg_catalog.pg_my_temp_schema() "
    "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c ON c.oid OPERATOR(pg_catalog.=) i.indexrelid "
    "JOIN pg_catalog.pg_class t ON t.oid OPERATOR(pg_catalog.=) i.indrelid "
    "WHERE c.relnamespace OPERATOR(pg_catalog.=) pg_catalog.pg_my_temp_schema() OR c.relnamespace "
    "OPERATOR(pg_catalog.=) (SELECT n.oid FROM pg_catalog.pg_namespace n "
    "WHERE n.nspname OPERATOR(pg_catalog.=) pg_catalog.current_schema())");

}  // namespace

std::optional<IndexStatement> IndexStatement::read(const QString& statement) {
    const QRegularExpressionMatch m = createIndexPattern().match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    return IndexStatement{m.captured(1), m.captured(2), statement};
}

QString IndexStatement::madeAs(const QString& otherName, const QString& otherTable) const {
    const QRegularExpressionMatch m = createIndexPattern().match(statement);
    return statement.left(m.capturedStart(1)) + otherName + statement.mid(m.capturedEnd(1), m.capturedStart(2) - m.capturedEnd(1)) +
           otherTable + statement.mid(m.capturedEnd(2));
}

std::vector<IndexStanding> indexStandings(Connection& connection, const std::vector<IndexStatement>& statements) {
    std::map<QString, std::optional<Definition>> found;  // by name, as the backend folds it
    std::vector<std::optional<Definition>> defined;
    if (connection.settings().backend == Backend::SQLite) {
        const Recordset indexes = connection.open(
            QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        for (int row = 0; row < indexes.recordCount(); ++row)
            found[asciiLower(indexes.valueAt(row, 0).toString())] = sqliteDefinition(indexes.valueAt(row, 1).toString());
        for (const IndexStatement& statement : statements)
            defined.push_back(sqliteDefinition(statement.statement));
    } else {
        std::map<QString, Definition> scratch;
        {
            Savepoint undone(connection);
            makeScratchIndexes(connection, statements);
            const Recordset indexes = connection.open(kPostgresDefinitions);
            for (int row = 0; row < indexes.recordCount(); ++row) {
                const Definition definition{indexes.valueAt(row, 1).toString(), indexes.valueAt(row, 2).toString()};
                if (indexes.valueAt(row, 3).toBool())
                    scratch[indexes.valueAt(row, 0).toString()] = definition;
                else
                    found[indexes.valueAt(row, 0).toString()] = definition;
            }
            undone.rollback();
        }
        for (size_t i = 0; i < statements.size(); ++i)
            defined.push_back(Definition{asciiLower(statements[i].table), scratch[scratchIndexName(i)].shape});
    }
    std::vector<IndexStanding> standings;
    for (size_t i = 0; i < statements.size(); ++i) {
        const auto index = found.find(asciiLower(statements[i].name));
        if (index == found.end())
            standings.push_back(IndexStanding::Missing);
        else
            standings.push_back(index->second && index->second == defined[i] ? IndexStanding::AsDefined
                                                                             : IndexStanding::Differs);
    }
    return standings;
}

}  // namespace db
