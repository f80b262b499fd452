// The desktop program's whole run as its main() runs it, for the exit test: the sign-on window
// is answered by a script with the code and password given, the main window is closed as soon
// as the run's event loop starts, and the run's status is returned.
//   signed_on_run DATABASE CODE PASSWORD
#include "app/Application.h"
#include "app/frmInvMain.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    // The workstation's own settings stay untouched.
    QTemporaryDir settingsFolder;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QApplication application(argc, argv);
    app::initialise();
    const QStringList args = QApplication::arguments();
    if (args.size() != 4)
        return 2;
    db::ConnectionSettings::parse(args[1]).saveAsConfigured();

    ui::MessageScript messages;
    ui::ModalScript signOn([&args](QWidget* window) {
        window->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(args[2]);
        window->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(args[3]);
        window->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    QTimer::singleShot(0, [] {
        if (app::frmInvMain* window = app::mainWindow())
            window->close();
    });
    return app::run();
}
