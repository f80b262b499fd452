// The per-location product table ("Update Product Table ( Location )") opening at a ward of
// the large database (about 16,500 items there): the window shown until its listing is on
// screen, against its listing query run bare; and that query against a plain join of the same
// tables and columns, the latest order date taken by the simplest aggregate: every order line
// grouped by item, joined once.
// Usage: location_table_bench TARGET   (a database made by bench/make-large-db; an SQLite file
// or a PostgreSQL connection string). Without a target nothing is measured.
// Targets: the opening at most 1.5x its listing query, the query at most 2x the plain join.
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/signon/clsCurrentUser.h"
#include "platform/ui/MessageBox.h"
#include "product_master/LocationItems.h"
#include "product_master/frmBuildProductDept.h"
#include "session/Session.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QTableView>
#include <cstdio>

namespace {

const QString kUser = QStringLiteral("BENCHLOC");
const QString kWard = QStringLiteral("2");

const QString kPlainJoin = QStringLiteral(
    "SELECT A.ItemID, D.ItemName, D.ItemDesc, B.SupplierName, A.Markup_In, A.Markup_Out, A.ItemStatus, "
    "D.Packing, D.ListCost, C.ItemClassificationName, D.ItemStatus, A.MinStockLevel, A.OnHand, O.LastOrderDate "
    "FROM tbInvent A INNER JOIN tbInvMaster D ON A.ItemID = D.ItemID "
    "LEFT OUTER JOIN tbInvSupplier B ON D.SupplierID = B.SupplierID "
    "LEFT OUTER JOIN tbInvClassification C ON D.ItemClassificationID = C.ItemClassificationID "
    "LEFT OUTER JOIN (SELECT X.ItemID, MAX(Y.OrderDate) AS LastOrderDate FROM tbInvPODetails X "
    "INNER JOIN tbInvPOHeader Y ON X.RecordNumber = Y.RecordNumber GROUP BY X.ItemID) O ON O.ItemID = A.ItemID "
    "WHERE A.LocationID = ? AND (A.ItemStatus <> 1 OR A.ItemStatus IS NULL) "
    "ORDER BY D.ItemName, D.ItemDesc, A.ItemID");

}  // namespace

int main(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::puts("location_table_bench: needs a database made by bench/make-large-db (skipped)");
        return 0;
    }
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("location_table"),
                                       bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    connection.execute(QStringLiteral("DELETE FROM tbInvUserLocation WHERE UserID = ?"), {kUser});
    connection.execute(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?)"),
                       {kUser, kWard});
    auto user = std::make_unique<signon::clsCurrentUser>();
    user->signOn(std::make_unique<db::Connection>(benchDatabase.settings()), kUser, QStringLiteral("BENCHMARK"),
                 QStringLiteral("00"));
    session::current().gCurrentUser = std::move(user);
    shell::gDefaultLocation = kWard;
    shell::gDeptAccess = QStringLiteral("A");  // as the start-up gives a user of every department

    // A message would wait for an answer that never comes: it is recorded and shown at the end.
    ui::MessageScript messages;
    int shownRows = 0;
    const auto openWindow = [&] {
        product_master::frmBuildProductDept window;
        window.setActiveConnection(&session::SQLConnection());
        window.resize(1366, 768);
        window.show();
        QApplication::processEvents();
        shownRows = window.grdListing->model()->rowCount();
        window.close();
    };
    product_master::LocationListingFilter filter;
    filter.locationID = kWard;
    const db::Query listing = product_master::locationListingQuery(connection.dialect(), filter);
    const auto listingBare = [&] { bench::runBare(benchDatabase.bare(), listing.sql, listing.params); };
    const auto plainJoin = [&] { bench::runBare(benchDatabase.bare(), kPlainJoin, {kWard}); };

    const bench::Comparison opening = bench::interleaved(openWindow, listingBare, 7);
    const bench::Comparison query = bench::interleaved(listingBare, plainJoin, 7);
    std::printf("location_table  %s  location %s  rows %d\n", benchDatabase.backendName(), qPrintable(kWard),
                shownRows);
    if (!messages.shown().empty())
        std::printf("  the window showed: %s\n", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    std::printf("  opening:  %s  (target <= 1.50)\n",
                bench::describe(opening, "window", "listing query bare").c_str());
    std::printf("  listing:  %s  (target <= 2.00)\n",
                bench::describe(query, "listing query", "plain join").c_str());

    shell::resetSharedState();
    connection.execute(QStringLiteral("DELETE FROM tbInvUserLocation WHERE UserID = ?"), {kUser});
    return opening.within(1.5) && query.within(2.0) ? 0 : 1;
}
