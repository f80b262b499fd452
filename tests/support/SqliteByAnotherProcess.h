#pragma once

// An SQLite database as another process sees it: a fresh sqlite3 process reads it, and closing,
// leaves it (were it the last to hold the database, it would fold the log into the file and
// delete it). Header-only.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace test_support {

// What a fresh sqlite3 process prints for the query on the database file, trimmed.
inline QString readByAnotherProcess(const QString& file, const QString& query) {
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), {file, query});
    EXPECT_TRUE(sqlite3.waitForFinished(60000));
    EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
    return QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed();
}

// Starts a sqlite3 process on the database file that runs the script, read from a file of its own:
// fed through a pipe, it would wait for the rest of the script inside a transaction of the script's
// while this process, not feeding it, waits for that transaction's lock.
inline void startScriptInAnotherProcess(QProcess& sqlite3, QTemporaryFile& scriptFile, const QString& file,
                                        const QString& script) {
    ASSERT_TRUE(scriptFile.open());
    ASSERT_EQ(scriptFile.write(script.toUtf8()), script.toUtf8().size());
    scriptFile.close();
    sqlite3.setStandardInputFile(scriptFile.fileName());
    sqlite3.start(QStringLiteral("sqlite3"), {file});
}

// The file's inode (to tell that a log was deleted and made anew); none where nothing is.
inline std::optional<ino_t> inodeOf(const QString& path) {
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0)
        return std::nullopt;
    return found.st_ino;
}

}  // namespace test_support
