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
// keeps in the user's folders (its log, the documents folder, its data) is never another
// test's, even while tests run at once.
void useOwnHome(const QTemporaryDir& folder) {
    const QString home = folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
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
