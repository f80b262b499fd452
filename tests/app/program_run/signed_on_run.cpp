// The desktop program's whole run as its main() runs it, for the exit test: the sign-on window
// is answered by a script with the code and password given, the main window is closed as soon
// as the run's event loop starts, each message shown is printed on a line of its own, and the
// run's status is returned. Given "refusing-open-file-locks", the run is on a system that refuses
// the locks the program takes on a database's files.
//   signed_on_run DATABASE CODE PASSWORD [refusing-open-file-locks]
#include "app/Application.h"
#include "app/frmInvMain.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "support/RefusingOpenFileLocks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    // The workstation's own settings stay untouched.
    QTemporaryDir settingsFolder;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 5 && args[4] == QLatin1String("refusing-open-file-locks")) {
        test_support::standInForTheSystemsFcntl();
        test_support::refuseOpenFileLocks();
    } else if (args.size() != 4) {
        return 2;
    }
    app::initialise();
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
    const int status = app::run();
    for (const QString& text : messages.texts())
        std::printf("%s\n", text.toLocal8Bit().constData());
    return status;
}
