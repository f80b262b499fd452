/*
 * Gives a test every file that a database can leave behind once its main file is gone. It builds a
 * real database in a temporary folder. It reads the logs of the main file and the Password part
 * while the connection is still open. It then copies the parts and adds empty journals. The folder
 * is deleted when the function returns, so each entry keeps its own copy of the bytes.
 */
#include "support/LeftFiles.h"

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "support/AnotherProgramsDatabase.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_support {

std::vector<LeftFile> filesLeftOfALostMainFile(const QString& mainName) {
    const QTemporaryDir folder;
    const QDir made(folder.path());
    const QString base = QFileInfo(mainName).completeBaseName();
    const QString files[] = {mainName, base + QStringLiteral(".Password.db"), base + QStringLiteral(".FixedAsset.db")};
    std::vector<LeftFile> left;
    {
        // The connection lives only inside this block, so the logs are read while they still hold
        // uncheckpointed writes, and the parts further down are read after it has closed.
        db::Connection connection(db::ConnectionSettings::sqlite(made.filePath(mainName)), db::Connection::Making::WhereMissing);
        database::Schema::create(connection);
        // The logs while the database is open: they hold what was written since the last checkpoint.
        for (const QString& file : {files[0], files[1]}) {
            left.push_back({file + QStringLiteral("-wal"), "a log of committed changes",
                            fileContents(made.filePath(file + QStringLiteral("-wal")))});
            EXPECT_FALSE(left.back().content.isEmpty()) << file.toStdString();
        }
    }
    writeAnotherProgramsDatabase(made.filePath(QStringLiteral("other.sqlite")));
    for (const QString& part : {files[1], files[2]}) {
        left.push_back({part, "empty", {}});
        left.push_back({part, "another program's database", fileContents(made.filePath(QStringLiteral("other.sqlite")))});
        // The part copied here is the file the closed connection left behind.
        left.push_back({part, "an inventory database's part", fileContents(made.filePath(part))});
    }
    // Three files each get three journal suffixes, so there are 9 empty journals; with the 2 logs
    // and 6 part entries the list has 17 entries.
    for (const QString& file : files)
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            left.push_back({file + QLatin1String(suffix), "empty", {}});
    return left;
}

}  // namespace test_support
