#pragma once

// Printed documents as a test reads them: report viewers opened in an area of the test's own,
// and the text of a PDF as the page lays it out (pdftotext). Header-only: a test program that
// includes it links inv_shell.

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace test_support {

// The text of a PDF file, laid out as on the page.
inline QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A report file of the given folder run on a connection with the hospital's name and address,
// its values (and a subreport's), written to pdf and read back as one line of text per printed
// line, the blanks between words made single.
inline QString printedReport(db::Connection& connection, const QString& reportsFolder, const QString& file,
                             const QVariantList& values, const QString& pdf, const QString& subreport = QString(),
                             const QVariantList& subreportValues = {}) {
    auto shown = report::Report::open(reportsFolder + QLatin1Char('/') + file);
    shown->setTexts(QStringLiteral("SAN LORENZO GENERAL HOSPITAL"), QStringLiteral("123 RIZAL AVENUE"));
    shown->setConnection(&connection);
    shown->parameters().setValues(values);
    if (!subreport.isEmpty())
        shown->subreport(subreport).setValues(subreportValues);
    shown->run()->writePdf(pdf);
    // Compatibility forms undo the font's ligatures ("fi").
    QString text = pdfText(pdf).normalized(QString::NormalizationForm_KC);
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return text;
}

// While it lives, the report files come from reportsFolder and every report viewer opens in
// its area; afterwards the viewers are closed and the current report released.
class ReportViewerHost {
public:
    explicit ReportViewerHost(const QString& reportsFolder) {
        report::setReportsFolder(reportsFolder);
        area_.resize(1000, 700);
        shell::setReportHost(&area_);
    }
    ~ReportViewerHost() {
        area_.closeAllSubWindows();
        shell::setReportHost(nullptr);
        shell::gReport.reset();
        report::setReportsFolder(QString());
    }
    ReportViewerHost(const ReportViewerHost&) = delete;
    ReportViewerHost& operator=(const ReportViewerHost&) = delete;

    QMdiArea& area() { return area_; }
    // The viewer that the last print opened.
    shell::frmReportViewer* lastViewer() const {
        const QList<QMdiSubWindow*> windows = area_.subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<shell::frmReportViewer*>(windows.last()->widget());
    }

private:
    QMdiArea area_;
};

}  // namespace test_support
