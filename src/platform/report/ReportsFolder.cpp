/*
 * Resolves the reports folder in order: a folder set by setReportsFolder, then the
 * INVENTORY_REPORTS variable, then one derived from the program's own folder.
 */
#include "platform/report/ReportsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace report {

namespace {
QString& chosenFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString reportsFolderOf(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString beside = folder.filePath(QStringLiteral("reports"));
    if (QFileInfo(beside).isDir())
        return beside;
    // Without a "reports" folder beside the program, the installed location is given relative to
    // the program folder and normalised by cleanPath.
    return QDir::cleanPath(folder.filePath(QStringLiteral(INSTALLED_REPORTS_FROM_PROGRAM)));
}

QString reportsFolder() {
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    const QString fromEnvironment = qEnvironmentVariable("INVENTORY_REPORTS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return reportsFolderOf(QCoreApplication::applicationDirPath());
}

void setReportsFolder(const QString& folder) { chosenFolder() = folder; }

QString reportPath(const QString& fileName) { return QDir(reportsFolder()).filePath(fileName); }

}  // namespace report
