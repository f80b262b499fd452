#pragma once

// A shipped report file rendered as the viewer would show it, read back as text: the checks of
// a report's figures against a direct query. Header-only: a test program that includes it
// links inv_report.

#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "support/ReportViewing.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>

namespace test_support {

// The report file (of reportsFolder) run on the connection with the values, written to a PDF in
// folder, as one line of text per printed line with the blanks between words made single.
inline QString printedReport(const QString& reportsFolder, const QString& file, db::Connection& connection,
                             const QVariantList& values, const QString& folder, const QString& subreport = QString(),
                             const QVariantList& subreportValues = {}) {
    auto shown = report::Report::open(QDir(reportsFolder).filePath(file));
    shown->setTexts(QStringLiteral("SAN LORENZO GENERAL HOSPITAL"), QStringLiteral("123 RIZAL AVENUE"));
    shown->setConnection(&connection);
    shown->parameters().setValues(values);
    if (!subreport.isEmpty())
        shown->subreport(subreport).setValues(subreportValues);
    const QString pdf = QDir(folder).filePath(file + QStringLiteral(".pdf"));
    shown->run()->writePdf(pdf);
    // Compatibility forms undo the font's ligatures ("fi").
    QString text = pdfText(pdf).normalized(QString::NormalizationForm_KC);
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return text;
}

}  // namespace test_support
