#include "support/AnotherProgramsDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace test_support {

void writeAnotherProgramsDatabase(const QString& path) {
    const QString name = QStringLiteral("another program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(path);
        if (!other.open() || !QSqlQuery(other).exec(QStringLiteral("CREATE TABLE notes (body TEXT)")))
            ADD_FAILURE() << "could not write " << path.toStdString();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace test_support
