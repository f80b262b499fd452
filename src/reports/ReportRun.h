#pragma once

#include <QString>
#include <QVariantList>

namespace reports {

// What a report window opens: a report file of the program's reports folder with its parameter
// values in the order of the file's parameter fields, optionally a subreport with its own, and
// the viewer it is shown in.
struct ReportRun {
    QString file;
    QVariantList parameters;
    QString subreport;
    QVariantList subreportParameters;
    QString caption;
    bool groupTree = true;
    // Offer the export to a spreadsheet before the report is shown.
    bool offerExport = false;
};

}  // namespace reports
