/*
 * Finds the per-user failure log and appends dated, indented entries to it under a process-wide
 * lock. Once the log passes the size limit, it is moved to a single .1 copy.
 */
#include "platform/core/ErrorLog.h"

#include "platform/core/ControlCharacters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

namespace inv {

namespace {

constexpr qint64 kMaxLogSize = 1024 * 1024;

// A relative or unset XDG_STATE_HOME falls back to ~/.local/state.
QString stateBase() {
    if (QStandardPaths::isTestModeEnabled())
        return QDir::home().filePath(QStringLiteral(".qttest/state"));
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(configured))
        return configured;
    return QDir::home().filePath(QStringLiteral(".local/state"));
}

}  // namespace

QString errorLogPath() {
    return QDir(QDir(stateBase()).filePath(QCoreApplication::applicationName()))
        .filePath(QStringLiteral("inventory.log"));
}

QString logFailure(const QString& what, const QString& details) {
    // The lock spans the size check, the rotation and the append, so two threads never rotate at
    // once or interleave their entries.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString path = errorLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A file not yet there has size 0, so it is not rotated; after the rename, opening the same
    // path creates a fresh log.
    if (file.size() > kMaxLogSize) {
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
    }
    // The owner-only permissions apply when the file is created; a failed open drops the entry but
    // still returns the path.
    if (!file.open(QIODevice::Append | QIODevice::Text, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return path;
    QString entry = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                    withControlCharactersShown(what) + QLatin1Char('\n');
    // Written out before the blanks at the ends go: a line separator there is no blank of the log's.
    for (const QString& line : withControlCharactersShown(details).trimmed().split(QLatin1Char('\n')))
        entry += QStringLiteral("    ") + line + QLatin1Char('\n');
    file.write(entry.toUtf8());
    return path;
}

}  // namespace inv
