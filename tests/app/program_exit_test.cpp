#include "platform/db/SqliteFiles.h"
#include "platform/signon/UserAccounts.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The program's real exit path, in a process of its own: signed on, main window closed, the
// run ends normally with status 0 (the signed-on connection closes before Qt goes). On a system
// that refuses the program's locks on the database's files, or on a file system that keeps no
// owner-only rights on them (a change of mode refused, or taken without effect), the user is told
// once, at sign-on, what that puts at risk, and works on.
TEST(ProgramExit, EndsNormallyAfterTheMainWindowCloses) {
    const struct {
        const char* system;
        const char* chmod;  // how the file system takes a change of mode; "" as Linux does
        bool refusingLocks;
        const char* told;  // "" where nothing is
        const char* toldToo;
    } cases[] = {
        {"a system taking the locks", "", false, "", ""},
        {"a system refusing the locks", "", true, "This system refuses the locks", "Saves can then be lost"},
        {"a file system refusing modes", "refused", false, "The file system that holds the database",
         "may read the database"},
        {"a file system ignoring modes", "ignored", false, "The file system that holds the database",
         "may read the database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        test_support::TestDatabase database(db::Backend::SQLite);
        db::Connection& db = database.connection();
        signon::addUser(db, QStringLiteral("01234"), QStringLiteral("CRUZ, ANA"), QStringLiteral("4"),
                        QStringLiteral("pw"));
        db.execute(QStringLiteral("INSERT INTO tbHospitalInfo (Company) VALUES (?)"), {QStringLiteral("ST. LUKE'S")});

        QProcess run;
        QStringList arguments{database.settings().sqlitePath, QStringLiteral("01234"), QStringLiteral("pw")};
        if (c.refusingLocks)
            arguments << QStringLiteral("refusing-open-file-locks");
        if (*c.chmod) {
            // Files any user may read, as such a file system shows them.
            for (const QString& file : db::sqlite::databaseFiles(database.settings().sqlitePath))
                if (QFileInfo::exists(file))
                    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                                QFile::ReadOther));
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CHMOD_STAND_IN));
            environment.insert(QStringLiteral("INVENTORY_TEST_CHMOD"), QLatin1String(c.chmod));
            run.setProcessEnvironment(environment);
        }
        run.start(QStringLiteral(SIGNED_ON_RUN), arguments);
        ASSERT_TRUE(run.waitForFinished(120000));
        const std::string errors = run.readAllStandardError().toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(run.exitCode(), 0) << errors;
        const QStringList shown = QString::fromLocal8Bit(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (*c.told) {
            ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
            EXPECT_TRUE(shown[0].startsWith(QLatin1String(c.told)) && shown[0].contains(QLatin1String(c.toldToo)))
                << shown[0].toStdString();
        } else {
            EXPECT_EQ(shown, QStringList());
        }
        if (*c.chmod) {
            for (const QString& file : db::sqlite::databaseFiles(database.settings().sqlitePath))
                if (QFileInfo::exists(file))
                    EXPECT_NE(QFile::permissions(file) & QFile::ReadOther, 0) << file.toStdString();
        }

        // It got as far as the main window and through its closing.
        db::Recordset audit = db.open(QStringLiteral("SELECT ActionText FROM tbInvUserLog ORDER BY LogID"));
        QStringList texts;
        for (; !audit.eof(); audit.moveNext())
            texts << audit.text(QStringLiteral("ActionText"));
        EXPECT_EQ(texts, QStringList({QStringLiteral("Login User : CRUZ, ANA"), QStringLiteral("Logout User : CRUZ, ANA")}));
    }
}

}  // namespace
