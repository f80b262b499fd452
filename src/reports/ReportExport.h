#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

namespace reports {

// The folder that report exports go to: the user's documents folder, unless set otherwise
// (tests); an empty folder restores the default.
QString exportFolder();
void setExportFolder(const QString& folder);

// Takes a new file for an export of the report file in the folder (made when missing): the
// report's base name (its file name without the last extension), the moment as
// "yyyy.MM.dd.hh.mm.ss" and ".xlsx"; a name already taken gets " (2)", " (3)" and so on before
// the extension. The file is made empty at once, so that no other export, of this workstation or
// another, takes the same name. Throws inv::Error when the folder or the file cannot be made.
QString takeExportFile(const QString& folder, const QString& reportFile, const QDateTime& moment);

// The export offer of the report just opened (the current report, gReport), given the report
// file's full path: asks "Do you wish to export the report?"; on Yes writes the report as a
// spreadsheet into a new file of the export folder and says where. A failure is shown and
// leaves no file. Returns the path written, or an empty text.
QString OfferReportExport(const QString& reportFile, QWidget* parent = nullptr);

}  // namespace reports
