// The For Order chart opening at the busiest location of a bench/make-large-db database: the
// window shown until its tree grid is filled, against the chart's list procedure
// (sp_Inv_ListForOrder_By_GLCode) alone, the two run in turn; min and median of each with their
// ratio (target: at most 2). The list procedure against one set-based query is
// for_order_chart_bench's. The run copies withdrawals into today's For Order period, so that the
// chart has something to order, and removes them at its end (PeriodWithdrawals.h).
// Usage: for_order_chart_window_bench TARGET   (an SQLite file or a PostgreSQL connection string)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "PeriodWithdrawals.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/signon/clsCurrentUser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "requisitions/for_order_chart/frmGLCode.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/grid/TreeGrid.h"

#include <QApplication>
#include <cstdio>

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "for_order_chart_window_bench"))
        return 0;
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("for_order_chart_window"),
                                       bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    const QString location =
        connection
            .scalar(QStringLiteral("SELECT LocationID FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"))
            .toString();
    bench::LeftAsFound changes(connection, "for_order_chart_window_bench");
    const bench::PeriodWithdrawals withdrawals(changes, connection, location,
                                              database::defaultForOrderPeriod(connection.serverNow().date()));
    auto user = std::make_unique<signon::clsCurrentUser>();
    user->signOn(std::make_unique<db::Connection>(benchDatabase.settings()), QStringLiteral("BENCHCHART"),
                 QStringLiteral("BENCHMARK"), QStringLiteral("00"));
    session::current().gCurrentUser = std::move(user);
    shell::gDeptAccess = QStringLiteral("A");

    // A message would wait for an answer that never comes: it is recorded and shown at the end.
    ui::MessageScript messages;
    int shownRows = 0;
    int chartRows = 0;
    int folders = 0;
    // Both sides hold the location's items in the chart's order: the chart's items (its folders
    // apart) and the list's.
    const auto openChart = [&](bench::Digest* digest) {
        requisitions::frmGLCode window;
        window.setLocationID(location);
        window.setLocation(location);
        ui::ModalScript script([&](QWidget*) {
            window.resize(1366, 740);
            window.show();
            QApplication::processEvents();
            shownRows = window.flexMSH->shownRowCount();
            chartRows = window.chart().rowCount();
            folders = 0;
            for (const requisitions::ChartRow& row : window.chart().rows()) {
                folders += row.isItem() ? 0 : 1;
                if (digest && row.isItem())
                    digest->addRow({row.itemID});
            }
            window.reject();
        });
        ui::showModal(&window);
    };
    int listRows = 0;
    const auto listAlone = [&](bench::Digest* digest) {
        const db::Recordset list = database::sp_Inv_ListForOrder_By_GLCode(session::SQLConnection(), location);
        listRows = list.recordCount();
        if (digest)
            digest->addRows(list, {list.fieldIndex(QStringLiteral("ItemID"))});
    };

    const bench::Outcome opening = bench::compare(openChart, listAlone, 5);
    std::printf("for_order_chart_window  %s  location %s  %d withdrawals in the period, items %d, chart rows %d "
                "(%d folders), shown %d\n",
                benchDatabase.backendName(), qPrintable(location), withdrawals.copied(), listRows, chartRows, folders,
                shownRows);
    if (!messages.shown().empty())
        std::printf("  the window showed: %s\n", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    std::printf("  opening:  %s  (target <= 2.00)\n", bench::describe(opening, "chart shown", "list procedure").c_str());
    shell::resetSharedState();
    return opening.within(2.0) && listRows > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("for_order_chart_window_bench", [&] { return measure(argc, argv); });
}
