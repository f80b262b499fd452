#include "app/Application.h"

#include "database/procedures/Procedures.h"

#include <QApplication>
#include <QMainWindow>

namespace app {

void initialise(QCoreApplication& application) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kTitle));
    QCoreApplication::setApplicationName(QString::fromLatin1(kTitle));
    database::registerProcedures();
}

int run() {
    QMainWindow window;
    window.setWindowTitle(QString::fromLatin1(kTitle));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}

}  // namespace app
