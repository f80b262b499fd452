/*
 * Writes a small SQLite file under its own named Qt connection. When opening, the WAL switch or
 * the table fails, it records a test failure instead of stopping.
 */
#include "support/AnotherProgramsDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace test_support {

void writeAnotherProgramsDatabase(const QString& path, bool writeAheadLog) {
    const QString name = QStringLiteral("another program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(path);
        if (!other.open() ||
            (writeAheadLog && !QSqlQuery(other).exec(QStringLiteral("PRAGMA journal_mode=WAL"))) ||
            !QSqlQuery(other).exec(QStringLiteral("CREATE TABLE notes (body TEXT)")))
            ADD_FAILURE() << "could not write " << path.toStdString();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace test_support
