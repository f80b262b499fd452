/*
 * Gives the running application's organisation name and application name both the program title,
 * decoded as Latin-1.
 */
#include "platform/ui/ProgramTitle.h"

#include <QCoreApplication>

namespace ui {

void nameApplicationAfterTitle() {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kProgramTitle));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
}

}  // namespace ui
