#include "platform/signon/PasswordHash.h"
#include "platform/ui/PrintableText.h"
#include "shell/BusinessFrontends.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Without a display, the screen is that of the smallest workstation the program is made for.
void useOffscreenWorkstationScreen(const QTemporaryDir& folder) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(R"({"screens": [{"name": "Workstation", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
}

// Every run of a test program (one test under ctest) has a home of its own: what the program
// and the programs it starts keep in the user's folders (the error log, settings, the documents
// folder, its data) is never another test's nor the user's, even while tests run at once and
// whatever folders the user's environment names.
void useOwnHome(const QTemporaryDir& folder) {
    const QDir home(folder.filePath(QStringLiteral("home")));
    const struct {
        const char* variable;
        const char* path;
    } userFolders[] = {
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_CACHE_HOME", ".cache"},
    };
    for (const auto& userFolder : userFolders) {
        const QString path = home.filePath(QLatin1String(userFolder.path));
        QDir().mkpath(path);
        qputenv(userFolder.variable, QFile::encodeName(path));
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    // The runtime folder must be the user's alone.
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

}  // namespace

// Tests run without a display, with their own home and settings folder, so that nothing of the
// workstation's real settings is read or written, hash passwords at the cheapest strength, and
// give the business objects the program's message boxes and lookup windows. The text boxes
// follow the program's rules, as in the program.
int main(int argc, char** argv) {
    QTemporaryDir settingsFolder;
    useOwnHome(settingsFolder);
    useOffscreenWorkstationScreen(settingsFolder);
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Inventory System Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("Inventory System Tests"));
    shell::installBusinessFrontends();
    ui::refuseControlCharacters();
    signon::useMinimumHashStrengthInTests();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
