#include "business/clsCategory.h"
#include "platform/core/Error.h"
#include "platform/db/ReadOnlyReads.h"
#include "shell/DataHelpers.h"
#include "shell/report_output/ReportConnections.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A report's read on the report connection the workstation keeps.
void readOnReportConnection() {
    const auto report = shell::takeReportConnection();
    const db::ReadOnlyReads readOnly(*report);
    readOnly.open(QStringLiteral("SELECT COUNT(*) FROM tbInvCategory"), {}, {});
}

// After sign-on a file of an SQLite database (its Password part, its main file) is replaced at its
// name by a copy of it. A report's read on the kept report connection, a row of the user log and a
// category's save are each refused, naming that file: "Sign on again".
TEST(SqliteReplacedFiles, EveryPathOfTheWorkstationRefusesAFileReplacedAfterSignOn) {
    for (const char* replaced : {"inventory.Password.db", "inventory.db"}) {
        SCOPED_TRACE(replaced);
        test_support::TestDatabase database(db::Backend::SQLite);
        const auto user = test_support::signOnForTest(database.settings());
        readOnReportConnection();  // read to its end: the connection is kept for the next report
        const QString target = QFileInfo(database.settings().sqlitePath).dir().filePath(QLatin1String(replaced));
        const QString copy = target + QStringLiteral(".copy");
        ASSERT_TRUE(QFile::copy(target, copy));
        ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()), 0);
        const auto expectRefused = [&](const char* what, const auto& work) {
            try {
                work();
                ADD_FAILURE() << what << " was not refused";
            } catch (const inv::Error& e) {
                EXPECT_TRUE(e.description().contains(target) && e.description().contains(QStringLiteral("Sign on again")))
                    << what << ": " << e.description().toStdString();
            }
        };
        expectRefused("a report's read on the kept connection", readOnReportConnection);
        expectRefused("a row of the user log", [] { shell::SaveUserLog(QStringLiteral("Open Category Entry")); });
        expectRefused("a category's save", [&] {
            business::clsCategory category;
            category.setActiveConnection(&user.connection());
            category.setCode(QStringLiteral("0"));
            category.setDescription(QStringLiteral("SUTURES"));
            category.setStatus(QStringLiteral("A"));
            category.Update();
        });
    }
}

}  // namespace
