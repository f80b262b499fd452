#include "database/SchemaIndexes.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace database {

namespace {

QRegularExpression statementPattern(const QString& pattern) {
    return QRegularExpression(QStringLiteral("^") + pattern, QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

std::vector<SchemaIndex> schemaIndexes(db::Backend backend) {
    static const QRegularExpression createIndex =
        statementPattern(QStringLiteral("CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)\\s+ON\\s+([\\w.]+)"));
    static const QRegularExpression dropIndex = statementPattern(QStringLiteral("DROP\\s+INDEX\\s+(?:IF\\s+EXISTS\\s+)?(\\w+)"));
    static const QRegularExpression dropTable = statementPattern(QStringLiteral("DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?([\\w.]+)"));
    static const QRegularExpression renameTable =
        statementPattern(QStringLiteral("ALTER\\s+TABLE\\s+([\\w.]+)\\s+RENAME\\s+TO\\s+(\\w+)\\b"));
    // Each index with the table it is on; names compared as both backends compare them, in any case.
    struct Made {
        SchemaIndex index;
        QString table;
    };
    std::vector<Made> made;
    const auto dropIndexNamed = [&](const QString& name) {
        std::erase_if(made, [&](const Made& m) { return m.index.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    for (const QString& file : Schema::filesOf(backend)) {
        for (const QString& statement : db::Connection::scriptStatements(Schema::fileText(file))) {
            if (const QRegularExpressionMatch m = createIndex.match(statement); m.hasMatch()) {
                dropIndexNamed(m.captured(1));
                made.push_back({{m.captured(1), statement}, m.captured(2).toLower()});
            } else if (const QRegularExpressionMatch m = dropIndex.match(statement); m.hasMatch()) {
                dropIndexNamed(m.captured(1));
            } else if (const QRegularExpressionMatch m = dropTable.match(statement); m.hasMatch()) {
                std::erase_if(made, [&](const Made& i) { return i.table == m.captured(1).toLower(); });
            } else if (const QRegularExpressionMatch m = renameTable.match(statement); m.hasMatch()) {
                for (Made& i : made)
                    if (i.table == m.captured(1).toLower())
                        i.table = m.captured(2).toLower();
            }
        }
    }
    std::vector<SchemaIndex> indexes;
    for (const Made& m : made)
        indexes.push_back(m.index);
    return indexes;
}

}  // namespace database
