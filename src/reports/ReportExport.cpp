/*
 * Exports the current report to a new spreadsheet file once the user agrees. exportFolder() picks
 * the folder: a program-wide override, or the user's documents folder. takeExportFile() claims a
 * name that no other file has by creating the file empty. OfferReportExport() asks, claims the
 * file, has the shell write the spreadsheet into it, and reports the outcome. It deletes the
 * claimed file when the write fails.
 */
#include "reports/ReportExport.h"

#include "platform/core/Error.h"
#include "platform/ui/MessageBox.h"
#include "shell/report_output/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace reports {

namespace {

const QString kSource = QStringLiteral("Report Export");

// A function-local static, so the override starts empty and lasts for the whole run of the
// program.
QString& chosenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString exportFolder() {
    return chosenFolder().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                    : chosenFolder();
}

void setExportFolder(const QString& folder) { chosenFolder() = folder; }

QString takeExportFile(const QString& folder, const QString& reportFile, const QDateTime& moment) {
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // throws.
    if (!QDir().mkpath(folder))
        throw inv::Error(-1, kSource, QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder)));
    // completeBaseName drops only the last extension: "Sales.v2.rpt" gives "Sales.v2", followed by
    // a dot and the moment.
    const QString stem = QFileInfo(reportFile).completeBaseName() + '.' +
                         moment.toString(QStringLiteral("yyyy.MM.dd.hh.mm.ss"));
    // Copy 1 uses the bare stem, and copy 2 gives "<stem> (2)". The loop ends only by returning a
    // path or throwing.
    for (int copy = 1;; ++copy) {
        const QString name = copy == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(copy);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".xlsx"));
        QFile file(path);
        // NewOnly fails when the file exists, so testing the name and creating the file happen in
        // one step.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // An open that failed while the file is absent cannot be cured by another number, so it
        // throws instead of looping.
        if (!file.exists())
            throw inv::Error(-1, kSource,
                             QStringLiteral("The file %1 cannot be written: %2")
                                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

QString OfferReportExport(const QString& reportFile, QWidget* parent) {
    if (ui::showMessage(QStringLiteral("Do you wish to export the report?"), ui::Icon::Question, ui::Buttons::YesNo,
                        QStringLiteral("Export Report to Disk"), parent) != ui::Answer::Yes)
        return {};
    QString path;
    try {
        // If takeExportFile throws, path stays empty, and the cleanup below removes only a file
        // this call made.
        path = takeExportFile(exportFolder(), reportFile, QDateTime::currentDateTime());
        shell::ExportReportToSpreadsheet(path);
    } catch (const inv::Error& e) {
        // Removes the empty or partly written file, so a failed export leaves nothing behind.
        if (!path.isEmpty())
            QFile::remove(path);
        ui::showMessage(QStringLiteral("The report was not exported: ") + e.description(), ui::Icon::Critical,
                        ui::Buttons::Ok, QString(), parent);
        return {};
    }
    ui::showMessage(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path),
                    ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Information"), parent);
    return path;
}

}  // namespace reports
