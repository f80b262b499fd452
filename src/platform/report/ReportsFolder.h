#pragma once

#include <QString>

namespace report {

// The program's report files live in the "reports" folder beside the program (a build), or in
// share/inventory/reports of an installed program. The environment variable INVENTORY_REPORTS,
// or setReportsFolder(), points elsewhere (tests, report authors).
QString reportsFolder();
// An empty folder restores the default.
void setReportsFolder(const QString& folder);
// The full path of a report file of the program ("PO.rpt").
QString reportPath(const QString& fileName);

// Where a program in programFolder finds its report files: "reports" beside it when that
// folder exists, else the installed data folder.
QString reportsFolderOf(const QString& programFolder);

}  // namespace report
