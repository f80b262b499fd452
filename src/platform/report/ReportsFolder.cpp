#include "platform/report/ReportsFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace report {

namespace {
QString& chosenFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString reportsFolder() {
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    const QString fromEnvironment = qEnvironmentVariable("INVENTORY_REPORTS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reports"));
}

void setReportsFolder(const QString& folder) { chosenFolder() = folder; }

QString reportPath(const QString& fileName) { return QDir(reportsFolder()).filePath(fileName); }

}  // namespace report
