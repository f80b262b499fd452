#include "support/SpoiltFiles.h"

#include "platform/db/Connection.h"
#include "platform/db/SqliteFiles.h"
#include "support/AnotherProgramsDatabase.h"
#include "support/FileContents.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_support {

namespace {

// Written over the file, so that it keeps its mode.
void overwrite(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray anotherProgramsDatabase(bool writeAheadLog) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.sqlite"));
    writeAnotherProgramsDatabase(path, writeAheadLog);
    return fileContents(path);
}

QByteArray spoilt(const QByteArray& sound, SpoiltFile::Kind kind) {
    switch (kind) {
    case SpoiltFile::Kind::Empty:
        return {};
    case SpoiltFile::Kind::CutShort:
        return sound.left(sound.size() / 2);
    case SpoiltFile::Kind::AnotherProgramsSqlite:
        return anotherProgramsDatabase(false);
    case SpoiltFile::Kind::AnotherProgramsInWalMode:
        return anotherProgramsDatabase(true);
    case SpoiltFile::Kind::NotSqlite:
        return QByteArray("%PDF-1.4 a scanned delivery receipt\n").repeated(300);
    }
    return {};
}

}  // namespace

SpoiltFile::SpoiltFile(const QString& path, Kind kind) : path_(path), sound_(fileContents(path)) {
    overwrite(path_, spoilt(sound_, kind));
}

SpoiltFile::~SpoiltFile() { overwrite(path_, sound_); }

void zeroRootPage(const QString& mainPath, const QString& schema, const QString& table) {
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        db::Connection connection(db::ConnectionSettings::sqlite(mainPath));
        pageSize = connection.scalar(QStringLiteral("PRAGMA %1.page_size").arg(schema)).toLongLong();
        rootPage = connection.scalar(QStringLiteral("SELECT rootpage FROM %1.sqlite_master WHERE name = ?").arg(schema), {table})
                       .toLongLong();
    }
    ASSERT_GT(rootPage, 1) << table.toStdString();
    QFile file(schema == QLatin1String("main") ? mainPath : db::sqlite::attachedPath(mainPath, schema));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << file.fileName().toStdString();
    ASSERT_TRUE(file.seek((rootPage - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(pageSize, '\0')), pageSize);
}

std::vector<SpoiltFileCase> spoiltFileCases(const QString& mainPath) {
    using Kind = SpoiltFile::Kind;
    const QString foreign = QStringLiteral("it is another program's SQLite database");
    const QString anotherProgramsTable = QStringLiteral("it is another program's SQLite database, with the table notes");
    const QString noSqlite = QStringLiteral("it is another program's file, no SQLite database");
    const struct {
        Kind kind;
        const char* name;
        QString mainReason;
        QString partReason;
    } kinds[] = {
        {Kind::Empty, "empty", QStringLiteral("it is empty"), QStringLiteral("it is empty")},
        {Kind::CutShort, "cut short", QStringLiteral("it is cut short"), QStringLiteral("it is cut short")},
        {Kind::AnotherProgramsSqlite, "another program's", foreign, anotherProgramsTable},
        {Kind::AnotherProgramsInWalMode, "another program's in write-ahead-log mode", foreign, anotherProgramsTable},
        {Kind::NotSqlite, "no SQLite", noSqlite, noSqlite},
    };
    const QFileInfo main(mainPath);
    std::vector<SpoiltFileCase> cases;
    for (const auto& k : kinds) {
        const QString mainRefusal =
            k.kind == Kind::CutShort
                ? QStringLiteral("The database file %1 is damaged (%2): restore it from a backup.").arg(mainPath, k.mainReason)
                : QStringLiteral("The file %1 is not an inventory database: %2").arg(mainPath, k.mainReason);
        cases.push_back({mainPath, k.kind, k.name, mainRefusal});
        for (const char* part : {"Password", "FixedAsset"}) {
            const QString partPath = main.dir().filePath(QStringLiteral("%1.%2.db").arg(main.completeBaseName(), QLatin1String(part)));
            cases.push_back({partPath, k.kind, k.name,
                             QStringLiteral("The file %1 of the database %2 is damaged (%3): restore that file from a backup.")
                                 .arg(partPath, mainPath, k.partReason)});
        }
    }
    return cases;
}

}  // namespace test_support
