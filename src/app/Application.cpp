#include "app/Application.h"

#include "app/Startup.h"
#include "database/procedures/Procedures.h"
#include "platform/ui/PrintableText.h"
#include "platform/ui/ProgramTitle.h"

#include <QApplication>

namespace app {

void initialise() {
    ui::nameApplicationAfterTitle();
    ui::refuseControlCharacters();
    database::registerProcedures();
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
