#include "platform/db/SqliteTableNames.h"

#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>
#include <memory>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

// A file in use by another connection has its log and the log's index beside it, which a
// reader shares and leaves; any other file is read as it lies, which makes SQLite create
// neither (though the file's mode asks for them) and leaves a log that a crash left unread.
QByteArray readOnlyUri(const QString& path) {
    const bool inUse = QFileInfo::exists(path + QStringLiteral("-wal")) && QFileInfo::exists(path + QStringLiteral("-shm"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("ro"));
    if (!inUse)
        query.addQueryItem(QStringLiteral("immutable"), QStringLiteral("1"));
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(query);
    return uri.toString(QUrl::FullyEncoded).toUtf8();
}

TableNames::Outcome failure(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? TableNames::Outcome::Damaged
                                                                 : TableNames::Outcome::Unread;
}

}  // namespace

TableNames readTableNames(const QString& path) {
    sqlite3* opened = nullptr;
    const int openCode = sqlite3_open_v2(readOnlyUri(path).constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle(opened, sqlite3_close);
    if (openCode != SQLITE_OK)
        return {failure(openCode)};
    sqlite3_stmt* prepared = nullptr;
    const int prepareCode = sqlite3_prepare_v2(
        handle.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
    if (prepareCode != SQLITE_OK)
        return {failure(prepareCode)};
    TableNames tables{TableNames::Outcome::Read};
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        tables.names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    if (step != SQLITE_DONE)
        return {failure(step)};
    return tables;
}

}  // namespace db::sqlite
