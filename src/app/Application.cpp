#include "app/Application.h"

#include "app/Startup.h"
#include "database/procedures/Procedures.h"

#include <QApplication>

namespace app {

void initialise(QCoreApplication& application) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kTitle));
    QCoreApplication::setApplicationName(QString::fromLatin1(kTitle));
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
