#include "platform/signon/UserAccounts.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The program's real exit path, in a process of its own: signed on, main window closed, the
// run ends normally with status 0 (the signed-on connection closes before Qt goes). On a system
// that refuses the program's locks on the database's files, the user is told once, at sign-on,
// what that puts at risk, and works on.
TEST(ProgramExit, EndsNormallyAfterTheMainWindowCloses) {
    for (const bool refusing : {false, true}) {
        SCOPED_TRACE(refusing ? "a system refusing the locks" : "a system taking them");
        test_support::TestDatabase database(db::Backend::SQLite);
        db::Connection& db = database.connection();
        signon::addUser(db, QStringLiteral("01234"), QStringLiteral("CRUZ, ANA"), QStringLiteral("4"),
                        QStringLiteral("pw"));
        db.execute(QStringLiteral("INSERT INTO tbHospitalInfo (Company) VALUES (?)"), {QStringLiteral("ST. LUKE'S")});

        QProcess run;
        QStringList arguments{database.settings().sqlitePath, QStringLiteral("01234"), QStringLiteral("pw")};
        if (refusing)
            arguments << QStringLiteral("refusing-open-file-locks");
        run.start(QStringLiteral(SIGNED_ON_RUN), arguments);
        ASSERT_TRUE(run.waitForFinished(120000));
        const std::string errors = run.readAllStandardError().toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(run.exitCode(), 0) << errors;
        const QStringList shown = QString::fromLocal8Bit(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (refusing) {
            ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("This system refuses the locks")) &&
                        shown[0].contains(QStringLiteral("Saves can then be lost")))
                << shown[0].toStdString();
        } else {
            EXPECT_EQ(shown, QStringList());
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
