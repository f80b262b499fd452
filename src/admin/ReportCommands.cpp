#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"

#include <QFileInfo>

namespace admin {

namespace {

[[noreturn]] void usage(const QString& problem) {
    throw inv::Error(-1, QStringLiteral("inventory-admin"),
                     problem + QStringLiteral(" (usage: report FILE [VALUE...] (--pdf OUT | --xlsx OUT | --text))"));
}

// A bare file name that is not in the current folder is one of the program's report files.
QString reportFile(const QString& given) {
    if (QFileInfo::exists(given) || given.contains('/'))
        return given;
    return report::reportPath(given);
}

// The report texts from the site settings, when the database has them.
void setReportTexts(report::Report& r, db::Connection& connection) {
    try {
        const db::Recordset site =
            connection.open(QStringLiteral("SELECT Company, Address1 FROM tbHospitalInfo LIMIT 1"));
        if (!site.isEmpty())
            r.setTexts(site.text(QStringLiteral("Company")), site.text(QStringLiteral("Address1")));
    } catch (const inv::Error&) {
        // A database without site settings prints the report without them.
    }
}

void runReport(CommandContext& context) {
    QString file;
    QVariantList values;
    QString pdf;
    QString xlsx;
    bool text = false;
    const QStringList& args = context.arguments;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--pdf") || a == QLatin1String("--xlsx")) {
            if (i + 1 >= args.size())
                usage(a + QStringLiteral(" needs a file name"));
            (a == QLatin1String("--pdf") ? pdf : xlsx) = args[++i];
        } else if (a == QLatin1String("--text")) {
            text = true;
        } else if (file.isEmpty()) {
            file = a;
        } else {
            values << a;
        }
    }
    if (file.isEmpty())
        usage(QStringLiteral("no report file given"));
    if (int(!pdf.isEmpty()) + int(!xlsx.isEmpty()) + int(text) != 1)
        usage(QStringLiteral("give one output"));

    db::Connection connection(context.target);
    const auto r = report::Report::open(reportFile(file));
    r->setConnection(&connection);
    setReportTexts(*r, connection);
    r->parameters().setValues(values);
    const auto document = r->run();
    if (text) {
        context.out << document->text();
    } else if (!pdf.isEmpty()) {
        document->writePdf(pdf);
        context.out << "Wrote " << document->pageCount() << " pages to " << pdf << ".\n";
    } else {
        context.out << "Wrote " << document->writeXlsx(xlsx) << ".\n";
    }
}

}  // namespace

void addReportCommand() {
    addCommand({QStringLiteral("report"), QStringLiteral("FILE [VALUE...] (--pdf OUT | --xlsx OUT | --text)"),
                QStringLiteral("render a report file with its parameter values in order"), runReport});
}

}  // namespace admin
