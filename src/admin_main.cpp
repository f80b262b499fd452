/*
 * Starts the command-line administration tool: reads the local time zone first, forces the
 * offscreen Qt platform unless one is set, registers every command group and then runs the command
 * named by the arguments after the program's name, with standard input for secrets.
 */
#include "admin/AdminTool.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/ui/ProgramTitle.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    inv::readLocalTimeZoneOnce();
    // Reports render without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ui::nameApplicationAfterTitle();
    admin::addDatabaseCommands();
    admin::addUserCommands();
    admin::addAccessCodeCommands();
    admin::addSampleCommands();
    admin::addGenerateCommand();
    admin::addReportCommand();
    admin::addCodeListCommand();
    return admin::runAdminTool(application.arguments().mid(1), admin::standardInput());
}
