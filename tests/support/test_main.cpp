#include "database/procedures/Procedures.h"
#include "platform/signon/PasswordHash.h"
#include "platform/ui/PrintableText.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests run without a display, with their own settings folder, so that nothing of the
// workstation's real settings is read or written, and hash passwords at the cheapest strength.
// The text boxes follow the program's rules, as in the program.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsFolder;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Inventory System Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("Inventory System Tests"));
    database::registerProcedures();
    ui::refuseControlCharacters();
    signon::useMinimumHashStrengthInTests();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
