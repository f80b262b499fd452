/*
 * Reads the local time zone, creates the Qt application, then initialises and runs the program.
 */
#include "app/Application.h"
#include "platform/core/LocalTimeZone.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    inv::readLocalTimeZoneOnce();
    QApplication application(argc, argv);
    app::initialise();
    return app::run();
}
