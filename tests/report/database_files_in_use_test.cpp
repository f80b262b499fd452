#include "database/Schema.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/OutputFile.h"
#include "platform/report/ReportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A file of a database open in this process, reached under another name (a hard link), given as a
// report's output or as a report file: it is refused, and never opened and closed, which would
// drop every lock the connections hold on it. Another process that leaves the database then finds
// it still in use, and leaves its log alone.
TEST(DatabaseFilesInUse, NeitherAnOutputNorAReportFileDropsTheDatabasesLocks) {
    enum class Given { Output, ReportFile };
    for (const Given given : {Given::Output, Given::ReportFile}) {
        SCOPED_TRACE(given == Given::Output ? "output" : "report file");
        QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath("inventory.db");
        db::Connection workstation(db::ConnectionSettings::sqlite(file), db::Connection::Making::WhereMissing);
        database::Schema::create(workstation);
        const QString other = QDir(folder.path()).filePath("other.pdf");
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        if (given == Given::Output)
            EXPECT_THROW(report::OutputFile(other, report::OutputKind::Pdf, nullptr), inv::Error);
        else
            EXPECT_THROW(report::ReportFile(other).read(), inv::Error);
        QProcess sqlite3;
        sqlite3.start(QStringLiteral("sqlite3"), {file, QStringLiteral("SELECT COUNT(*) FROM tbInvent")});
        ASSERT_TRUE(sqlite3.waitForFinished(60000));
        EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal"))) << "the log was deleted under the workstation";
        EXPECT_NO_THROW(workstation.execute("INSERT INTO tbInvUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure) VALUES (?, ?)", {1, "BOX"}));
    }
}

}  // namespace
