#include "admin/AdminTool.h"

#include "database/Schema.h"
#include "database/procedures/ReportProcedures.h"
#include "platform/core/Error.h"
#include "platform/core/ShellWord.h"
#include "platform/db/Connection.h"
#include "platform/report/DatabaseAsOutput.h"
#include "platform/report/Document.h"
#include "platform/report/ProcedureData.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"

#include <QFileInfo>
#include <optional>

namespace admin {

namespace {

const QString kUsage = QStringLiteral("FILE [VALUE...] (--pdf OUT | --xlsx OUT | --text | --help)");

[[noreturn]] void usage(const QString& problem) {
    throw WrongCommandLine(problem + QStringLiteral(" (usage: report %1)").arg(kUsage));
}

// A bare file name that is not in the current folder is one of the program's report files.
QString reportFile(const QString& given) {
    if (QFileInfo::exists(given) || given.contains('/'))
        return given;
    return report::reportPath(given);
}

// What a parameter field takes on the command line.
QString valueKind(const report::ParameterField& field) {
    switch (field.type) {
    case report::ValueType::Number:
        return QStringLiteral("number");
    case report::ValueType::Date:
        return field.lastDay ? QStringLiteral("date (MM/dd/yyyy), the last day of the period")
                             : QStringLiteral("date (MM/dd/yyyy)");
    case report::ValueType::Boolean:
        return QStringLiteral("yes or no");
    case report::ValueType::List:
        return QStringLiteral("list of codes (one here)");
    case report::ValueType::Text:
        break;
    }
    return QStringLiteral("text");
}

// The values a report file takes, in order, with their kinds: for its help and for an error.
QString valuesTaken(const report::Report& r, const QString& file) {
    const report::ReportPart& part = r.parameters();
    const QString name = shownOnTerminal(QFileInfo(file).fileName());
    if (part.parameterCount() == 0)
        return QStringLiteral("%1 takes no values.").arg(name);
    QString text = QStringLiteral("%1 takes %2 values, in this order:").arg(name).arg(part.parameterCount());
    for (int i = 0; i < part.parameterCount(); ++i) {
        const report::ParameterField& field = part.parameterField(i);
        QString shown = field.name;
        shown.remove(QStringLiteral("{?")).remove(QLatin1Char('}'));
        text += QStringLiteral("\n  %1. %2: %3").arg(i + 1).arg(shownOnTerminal(shown), valueKind(field));
    }
    return text;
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

// A database whose creation stopped midway lacks the tables a report reads, and the report file
// is not at fault: the file's statement refused there is told as what it is.
std::shared_ptr<report::Document> readReport(const report::Report& r, db::Connection& connection) {
    try {
        return r.run();
    } catch (const inv::Error& e) {
        if (e.kind() != inv::ErrorKind::Statement || database::Schema::version(connection) > 0)
            throw;
        throw inv::Error(QStringLiteral("The database %1 was never finished: its creation stopped before all its "
                                        "tables were made, so no report can read it. Create it again with "
                                        "inventory-admin init (in a new SQLite file or an empty PostgreSQL "
                                        "database), or restore it from a backup.")
                             .arg(connection.settings().displayName()));
    }
}

void runReport(CommandContext& context) {
    QString file;
    QVariantList values;
    QString pdf;
    QString xlsx;
    bool text = false;
    bool help = false;
    const QStringList& args = context.arguments;
    QStringList optionsGiven;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--")) || a == QLatin1String("-h")) {
            if (optionsGiven.contains(a))
                usage(QStringLiteral("%1 is given twice").arg(a));
            optionsGiven << a;
        }
        if (a == QLatin1String("--pdf") || a == QLatin1String("--xlsx")) {
            if (i + 1 >= args.size())
                usage(a + QStringLiteral(" needs a file name"));
            (a == QLatin1String("--pdf") ? pdf : xlsx) = args[++i];
        } else if (a == QLatin1String("--text")) {
            text = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            usage(QStringLiteral("unknown option %1").arg(a));
        } else if (file.isEmpty()) {
            file = a;
        } else {
            values << a;
        }
    }
    if (file.isEmpty())
        usage(QStringLiteral("no report file given"));
    // The files that read one of the program's procedures read it here too.
    report::setProcedureReader(database::reportProcedure);
    const auto r = report::Report::open(reportFile(file));
    if (help) {
        context.out << "usage: inventory-admin [--database TARGET] report " << inv::shellWord(shownOnTerminal(QFileInfo(file).fileName()))
                    << " VALUE... (--pdf OUT | --xlsx OUT | --text)\n"
                    << valuesTaken(*r, file) << '\n';
        return;
    }
    if (int(!pdf.isEmpty()) + int(!xlsx.isEmpty()) + int(text) != 1)
        usage(QStringLiteral("give one output: --pdf OUT, --xlsx OUT or --text"));
    // A value left out would run the report for an empty one.
    if (values.size() != r->parameters().parameterCount())
        throw WrongCommandLine(
            QStringLiteral("%1 values were given; %2").arg(values.size()).arg(valuesTaken(*r, file)));
    try {
        r->parameters().setValues(values);
    } catch (const inv::Error& e) {  // a value not of its field's kind
        throw WrongCommandLine(e.description());
    }
    // Checked before the database is opened, and written into the folder it was checked in.
    std::optional<report::OutputFile> output;
    if (!text) {
        try {
            output.emplace(pdf.isEmpty() ? xlsx : pdf,
                           pdf.isEmpty() ? report::OutputKind::Spreadsheet : report::OutputKind::Pdf, &context.target);
        } catch (const report::DatabaseAsOutput& e) {
            throw WrongCommandLine(e.description());
        }
    }
    const auto connection = openExistingDatabase(context.target, false);
    r->setConnection(connection.get());
    setReportTexts(*r, *connection);
    const auto document = readReport(*r, *connection);
    if (text) {
        context.out << document->text();
    } else if (!pdf.isEmpty()) {
        document->writePdf(*output);
        context.out << "Wrote " << document->pageCount() << " pages to " << shownOnTerminal(pdf) << ".\n";
    } else {
        // Said once the file is there: the stream would keep "Wrote " of a failed write.
        document->writeXlsx(*output);
        context.out << "Wrote " << shownOnTerminal(output->path()) << ".\n";
    }
}

}  // namespace

void addReportCommand() {
    addCommand({QStringLiteral("report"), kUsage, QStringLiteral("render a report file with its parameter values in order"),
                runReport,
                QStringLiteral("FILE: a report file, or the name of one of the program's (PriceListAll.rpt).\n"
                               "VALUE...: the values of the file's parameters, in the order of its \"parameters\"\n"
                               "list; each report file takes its own. report FILE --help lists them with what\n"
                               "each takes, e.g.\n"
                               "  report StockCardReport.rpt --help\n"
                               "  report PriceListAll.rpt \"ST. LUKE'S HOSPITAL\" \"MANILA\" --pdf prices.pdf\n"
                               "Output: --pdf OUT or --xlsx OUT writes that file, --text prints the pages.")});
}

}  // namespace admin
