#include "platform/core/ErrorLog.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The folders as a program outside test mode finds them: the program a test starts (the
// database tool, a workstation's run) reads the test program's environment so.
class OutsideTestMode {
public:
    OutsideTestMode() { QStandardPaths::setTestModeEnabled(false); }
    ~OutsideTestMode() { QStandardPaths::setTestModeEnabled(true); }
    OutsideTestMode(const OutsideTestMode&) = delete;
    OutsideTestMode& operator=(const OutsideTestMode&) = delete;
};

}  // namespace

// The error log, settings, data, cache and runtime files of every test program and what it
// starts lie in that program's own folder, whatever the user's environment names.
TEST(OwnFolders, EveryUserFolderIsTheTestProgramsOwn) {
    const QString own = QDir(QDir::homePath()).absoluteFilePath(QStringLiteral(".."));
    const OutsideTestMode outside;
    const struct {
        const char* what;
        QString path;
    } folders[] = {
        {"error log", inv::errorLogPath()},
        {"settings", QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
        {"data", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)},
        {"cache", QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
        {"runtime", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)},
    };
    for (const auto& folder : folders)
        EXPECT_TRUE(QDir::cleanPath(folder.path).startsWith(QDir::cleanPath(own) + QLatin1Char('/')))
            << folder.what << ": " << folder.path.toStdString() << " is outside " << own.toStdString();
}
