#include "platform/signon/UserAccounts.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The program's real exit path, in a process of its own: signed on, main window closed, the
// run ends normally with status 0 (the signed-on connection closes before Qt goes).
TEST(ProgramExit, EndsNormallyAfterTheMainWindowCloses) {
    test_support::TestDatabase database(db::Backend::SQLite);
    db::Connection& db = database.connection();
    signon::addUser(db, QStringLiteral("01234"), QStringLiteral("CRUZ, ANA"), QStringLiteral("4"),
                    QStringLiteral("pw"));
    db.execute(QStringLiteral("INSERT INTO tbHospitalInfo (Company) VALUES (?)"), {QStringLiteral("ST. LUKE'S")});

    QProcess run;
    run.start(QStringLiteral(SIGNED_ON_RUN),
              {database.settings().sqlitePath, QStringLiteral("01234"), QStringLiteral("pw")});
    ASSERT_TRUE(run.waitForFinished(120000));
    const std::string errors = run.readAllStandardError().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(run.exitCode(), 0) << errors;

    // It got as far as the main window and through its closing.
    db::Recordset audit = db.open(QStringLiteral("SELECT ActionText FROM tbInvUserLog ORDER BY LogID"));
    QStringList texts;
    for (; !audit.eof(); audit.moveNext())
        texts << audit.text(QStringLiteral("ActionText"));
    EXPECT_EQ(texts, QStringList({QStringLiteral("Login User : CRUZ, ANA"), QStringLiteral("Logout User : CRUZ, ANA")}));
}

}  // namespace
