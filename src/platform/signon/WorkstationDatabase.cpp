#include "platform/signon/WorkstationDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace signon {

namespace {

const QString kFileName = QStringLiteral("inventory.db");

// The settings group of db::ConnectionSettings::configured().
bool configuresTheDefaultFile() {
    QSettings settings;
    settings.beginGroup(QStringLiteral("Connection"));
    return settings.value(QStringLiteral("Backend")).toString().compare(QLatin1String("PostgreSQL"),
                                                                         Qt::CaseInsensitive) != 0 &&
           !settings.contains(QStringLiteral("SQLitePath"));
}

}  // namespace

db::ConnectionSettings workstationDatabase() {
    if (!configuresTheDefaultFile())
        return db::ConnectionSettings::configured();
    // The organisation and the application share the program's title: the application data
    // folder would name it twice.
    const QString earlier =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(kFileName);
    if (QFileInfo::exists(earlier))
        return db::ConnectionSettings::sqlite(earlier);
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return db::ConnectionSettings::sqlite(
        QDir(data.filePath(QCoreApplication::applicationName())).filePath(kFileName));
}

bool isMissingFile(const db::ConnectionSettings& settings) {
    return settings.backend == db::Backend::SQLite &&
           settings.sqlitePath != QLatin1String(":memory:") && !QFileInfo::exists(settings.sqlitePath);
}

}  // namespace signon
