#pragma once

// The database tool run as a separate program, as a user meets it, in a home folder of the test's
// own (its settings and data folders inside it).

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace admin_test {

inline QProcessEnvironment adminEnvironment(const QDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    return environment;
}

inline void startAdminProgram(QProcess& tool, const QDir& home, const QStringList& arguments) {
    tool.setProcessEnvironment(adminEnvironment(home));
    tool.start(QStringLiteral(INVENTORY_ADMIN_PROGRAM), arguments);
}

// What the tool did: its exit code, and what it wrote on each stream.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool to its end, the input given on its standard input.
inline ToolRun runAdminProgram(const QDir& home, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess tool;
    startAdminProgram(tool, home, arguments);
    tool.write(input);
    tool.closeWriteChannel();
    tool.waitForFinished(60000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

}  // namespace admin_test
