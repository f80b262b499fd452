#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A workstation signs on while another program puts a file at the database's name, at every step
// of the opening in turn: whether the opening is made or refused, nothing reads or writes memory
// that is not its own (valgrind finds no error).
TEST(SqliteRefusedOpenings, AnOpeningRefusedAtAnyStepLeavesNoMemoryAmiss) {
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        GTEST_SKIP() << "valgrind is not installed";
    const QTemporaryDir folder;
    QProcess openings;
    // Code made at run time for regular expressions is beyond what valgrind can follow.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_ENABLE_REGEXP_JIT"), QStringLiteral("0"));
    openings.setProcessEnvironment(environment);
    openings.start(valgrind, {QStringLiteral("--error-exitcode=99"), QStringLiteral("--quiet"),
                              QStringLiteral(OPENING_REFUSED_MIDWAY), folder.path()});
    ASSERT_TRUE(openings.waitForFinished(600000));
    const QString told = QString::fromUtf8(openings.readAllStandardError());
    EXPECT_EQ(openings.exitCode(), 0) << told.toStdString();
    const QString counted = QString::fromUtf8(openings.readAllStandardOutput()).trimmed();
    const QStringList figures = counted.split(QRegularExpression(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
    ASSERT_EQ(figures.size(), 2) << counted.toStdString();
    EXPECT_GT(figures[0].toInt(), 0) << "no opening was refused";
    EXPECT_GT(figures[1].toInt(), 0) << "no opening was made";
}
