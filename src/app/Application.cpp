#include "app/Application.h"

#include "app/Startup.h"
#include "platform/ui/PrintableText.h"
#include "platform/ui/ProgramTitle.h"
#include "shell/BusinessFrontends.h"
#include "shell/SharedState.h"

#include <QApplication>

namespace app {

void initialise() {
    ui::nameApplicationAfterTitle();
    shell::installBusinessFrontends();
    ui::refuseControlCharacters();
}

namespace {

int startAndRun() {
    switch (Main()) {
    case StartResult::Started:
        return QApplication::exec();
    case StartResult::GaveUp:
        return 0;
    case StartResult::Failed:
        break;
    }
    return 1;
}

}  // namespace

int run() {
    const int status = startAndRun();
    // The signed-on user's connection closes while the application object still exists: the
    // database driver cannot close it after the application has gone.
    shell::resetSharedState();
    return status;
}

}  // namespace app
