#include "app/Application.h"

#include "app/Startup.h"
#include "platform/ui/ProgramTitle.h"
#include "shell/BusinessFrontends.h"

#include <QApplication>

namespace app {

void initialise() {
    ui::nameApplicationAfterTitle();
    shell::installBusinessFrontends();
}

int run() {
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

}  // namespace app
