// A report from the asking for it to its first page on show, the connection it reads on
// included, as a workstation asks for it: the location table (the Location window's print: the
// report opened and shown) and the master inventory list of the largest location for its busiest
// month (its window's OK: the work table refilled on the report's connection, the report opened
// and shown). Each as the second report of a session (before each run of either side, untimed, a
// session starts anew, signed on, and reads a first report of the same kind to its end) and, apart,
// as the first; against the same work on a connection kept open from the start. After each run
// its viewer reads the report to its end, untimed, as a viewer does once page one shows, and
// closes. Both sides must show the same rows on page one (their codes, in order).
// Usage: report_connection_bench TARGET
//   TARGET: a database made by bench/make-large-db (an SQLite file or a PostgreSQL connection
//   string).
// Target: the second report of a session at most 1.1x the kept connection's by median.
#include "BenchDatabase.h"
#include "ShownRows.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportsFolder.h"
#include "platform/signon/clsCurrentUser.h"
#include "reports/master_lists/MasterInventoryList.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/ReportConnections.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <functional>

namespace {

const QString kCompany = QStringLiteral("BENCH GENERAL HOSPITAL");
const QString kAddress = QStringLiteral("1 BENCH STREET");

// One kind of report, asked for as the workstation asks for it, and the same on a given connection.
struct ReportKind {
    const char* name;
    std::function<void()> ask;
    std::function<void(db::Connection&)> askOn;
};

// The report opened with its values on the connection and shown, as OpenReport and ShowReport do
// with a connection of the report's own.
void showOn(db::Connection& connection, const QString& file, const QVariantList& values, bool groupTree,
            const QString& caption) {
    auto report = report::Report::open(report::reportPath(file));
    report->setTexts(kCompany, kAddress);
    report->parameters().setValues(values);
    report->setConnection(&connection);
    shell::gReport = report;
    shell::ShowReport(groupTree, caption);
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "report_connection_bench"))
        return 0;
    const db::ConnectionSettings settings = db::ConnectionSettings::parse(QString::fromLocal8Bit(argv[1]));
    db::Connection kept(settings);  // the baseline's, open from the start
    bench::refuseUnfinished(kept);  // measured as it was made
    report::setReportsFolder(QStringLiteral(INVENTORY_REPORTS_DIR));
    QMdiArea workspace;  // the main window's, where the viewers open
    workspace.resize(1366, 700);
    shell::setReportHost(&workspace);

    const db::Recordset largest = kept.open(
        "SELECT LocationID, COUNT(*) FROM tbInvStockCard GROUP BY LocationID ORDER BY COUNT(*) DESC LIMIT 1");
    if (largest.isEmpty()) {
        std::fprintf(stderr, "The target holds no stock-card rows: make it with bench/make-large-db.\n");
        return 1;
    }
    reports::MasterListChoice choice;
    choice.locationID = largest.valueAt(0, 0).toString();
    choice.locationName = kept.scalar("SELECT Location FROM tbInvLocation WHERE LocationID = ?", {choice.locationID})
                              .toString();
    const QDate busiest =
        kept.scalar("SELECT MAX(TransDate) FROM tbInvStockCard WHERE LocationID = ? AND SummaryCode IN ('PH', 'CS', 'WD')",
                    {choice.locationID})
            .toDateTime()
            .date();
    const reports::ReportPeriod month = reports::ReportPeriod::month(busiest);

    const ReportKind kinds[] = {
        {"location table",
         [] {
             shell::OpenReport(report::reportPath(QStringLiteral("rptLocationTable.rpt")), {});
             shell::ShowReport(false, QStringLiteral("Location Table"));
         },
         [](db::Connection& connection) {
             showOn(connection, QStringLiteral("rptLocationTable.rpt"), {}, false, QStringLiteral("Location Table"));
         }},
        {"master list",
         [&] {
             auto connection = shell::takeReportConnection();
             const reports::ReportRun run = reports::masterInventoryList(*connection, choice, month, kCompany);
             shell::OpenReport(report::reportPath(run.file), run.parameters, std::move(connection));
             shell::ShowReport(run.groupTree, run.caption);
         },
         [&](db::Connection& connection) {
             const reports::ReportRun run = reports::masterInventoryList(connection, choice, month, kCompany);
             showOn(connection, run.file, run.parameters, run.groupTree, run.caption);
         }},
    };

    // The viewers read their reports to the end, as they do once page one shows, and close.
    const auto closeViewers = [&] {
        QApplication::processEvents();
        workspace.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Signed off and on again: a new session, with nothing of the one before.
    const auto newSession = [&] {
        closeViewers();
        shell::resetSharedState();
        auto user = std::make_unique<signon::clsCurrentUser>();
        user->signOn(std::make_unique<db::Connection>(settings), QStringLiteral("BENCHRPT"), QStringLiteral("BENCHMARK"),
                     QStringLiteral("00"));
        session::current().gCurrentUser = std::move(user);
        session::current().gCompany = kCompany;
        session::current().gAddress1 = kAddress;
    };
    // The codes of the rows the viewer last opened shows on page one (its whole report read).
    const auto shownCodes = [&](bench::Digest& digest) {
        const QList<QMdiSubWindow*> windows = workspace.subWindowList();
        auto* viewer = windows.isEmpty() ? nullptr : qobject_cast<shell::frmReportViewer*>(windows.last()->widget());
        if (!viewer || !viewer->CRViewer1->document())
            throw std::runtime_error("no report on show");
        bench::addShownCodes(digest, *viewer->CRViewer1->document(), QStringLiteral("Code"), 1);
    };

    struct Measured {
        const char* kind;
        bool second;
        bench::Outcome outcome;
        int shownRows;
    };
    std::vector<Measured> measured;
    for (const ReportKind& kind : kinds) {
        const int runs = kind.name == std::string("location table") ? 15 : 7;
        for (const bool second : {true, false}) {
            int shownRows = 0;
            const bench::Outcome outcome = bench::compare(
                [&](bench::Digest* digest) {
                    kind.ask();
                    if (digest) {
                        shownCodes(*digest);
                        shownRows = int(digest->rows());
                    }
                },
                [&](bench::Digest* digest) {
                    kind.askOn(kept);
                    if (digest)
                        shownCodes(*digest);
                },
                runs, bench::Digest::Order::Kept,
                [&] {
                    newSession();
                    if (second) {
                        kind.ask();
                        closeViewers();
                    }
                });
            closeViewers();
            measured.push_back({kind.name, second, outcome, shownRows});
        }
    }
    shell::resetSharedState();
    shell::setReportHost(nullptr);

    std::printf("report_connection_bench (%s, master list of location %s for %s to %s)\n",
                settings.backend == db::Backend::SQLite ? "SQLite" : "PostgreSQL", qPrintable(choice.locationID),
                qPrintable(month.start.toString(Qt::ISODate)), qPrintable(month.end.toString(Qt::ISODate)));
    bool within = true;
    for (const Measured& m : measured) {
        std::printf("  %-14s %s report of a session (%d rows on page one):\n    %s%s\n", m.kind,
                    m.second ? "second" : "first", m.shownRows,
                    bench::describe(m.outcome, "asked", "kept connection").c_str(),
                    m.second ? "  (target: median at most 1.10)" : "");
        if (m.second)
            within = within && m.outcome.fair() && m.outcome.timing.medianRatio() <= 1.1;
    }
    return within ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("report_connection_bench", [&] { return measure(argc, argv); });
}
