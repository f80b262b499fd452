// The per-location product table ("Update Product Table ( Location )") opening at the largest
// location of the large database (the most items): the window shown until its listing is on
// screen, against its listing query run bare (the same items, checked); and the listing as the
// window gets it (its query read and every value converted for the grid) against a plain join of
// the same tables giving the same values in the same order, the latest order date taken by the
// simplest aggregate: every order line grouped by item, joined once.
// Usage: location_table_bench TARGET   (a database made by bench/make-large-db; an SQLite file
// or a PostgreSQL connection string). Without a target nothing is measured.
// Targets: the opening at most 1.5x its listing query, the listing at most 2x the plain join.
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
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>

namespace {

const QString kUser = QStringLiteral("BENCHLOC");

const QString kPlainJoin = QStringLiteral(
    "SELECT A.ItemID, D.ItemName, D.ItemDesc, B.SupplierName, A.Markup_In, A.Markup_Out, "
    "CASE WHEN A.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END, D.Packing, COALESCE(D.ListCost, 0), "
    "C.ItemClassificationName, CASE WHEN D.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END, "
    "COALESCE(A.MinStockLevel, 0), COALESCE(A.OnHand, 0), O.LastOrderDate "
    "FROM tbInvent A INNER JOIN tbInvMaster D ON A.ItemID = D.ItemID "
    "LEFT OUTER JOIN tbInvSupplier B ON D.SupplierID = B.SupplierID "
    "LEFT OUTER JOIN tbInvClassification C ON D.ItemClassificationID = C.ItemClassificationID "
    "LEFT OUTER JOIN (SELECT X.ItemID, MAX(Y.OrderDate) AS LastOrderDate FROM tbInvPODetails X "
    "INNER JOIN tbInvPOHeader Y ON X.RecordNumber = Y.RecordNumber GROUP BY X.ItemID) O ON O.ItemID = A.ItemID "
    "WHERE A.LocationID = ? AND (A.ItemStatus <> 1 OR A.ItemStatus IS NULL) "
    "ORDER BY D.ItemName, D.ItemDesc, A.ItemID");

// The latest order's date, the last column: shown as "MM/dd/yyyy", read as a date-time (or, on
// SQLite, its stored text).
constexpr int kLastOrderDate = 13;
QDate orderDate(const QVariant& value) {
    if (value.metaType().id() != QMetaType::QString)
        return value.toDateTime().date();
    const QString text = value.toString();
    const QDate shown = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    return shown.isValid() ? shown : QDate::fromString(text.left(10), Qt::ISODate);
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (bench::skippedWithoutLargeDatabase(argc, "location_table_bench"))
        return 0;
    bench::BenchDatabase benchDatabase(argc, argv, QStringLiteral("location_table"),
                                       bench::BenchDatabase::OnServer::ReuseWithSchema);
    db::Connection& connection = benchDatabase.connection();
    const QString kWard =
        connection
            .scalar(QStringLiteral("SELECT LocationID FROM tbInvent GROUP BY LocationID ORDER BY COUNT(*) DESC, LocationID LIMIT 1"))
            .toString();
    // The user's location, and the audit rows each opening and closing of the window writes, are
    // taken away when the run is done.
    bench::LeftAsFound changes(connection, "location_table_bench");
    const qint64 lastLog = connection.scalar(QStringLiteral("SELECT COALESCE(MAX(LogID), 0) FROM tbInvUserLog")).toLongLong();
    changes.changing(QStringLiteral("the location of the user %1 and the audit rows of its openings of the window").arg(kUser),
                     [&connection, lastLog] {
                         db::Transaction transaction(connection);
                         connection.execute(QStringLiteral("DELETE FROM tbInvUserLog WHERE LogID > ? AND EmployeeCode = ?"),
                                            {lastLog, kUser});
                         connection.execute(QStringLiteral("DELETE FROM tbInvUserLocation WHERE UserID = ?"), {kUser});
                         transaction.commit();
                     });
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
    // The window's rows: their item codes, in the grid's order.
    const auto openWindow = [&](bench::Digest* digest) {
        product_master::frmBuildProductDept window;
        window.setActiveConnection(&session::SQLConnection());
        window.resize(1366, 768);
        window.show();
        QApplication::processEvents();
        const QAbstractItemModel& grid = *window.grdListing->model();
        shownRows = grid.rowCount();
        for (int row = 0; digest && row < shownRows; ++row)
            digest->addRow({grid.index(row, 0).data()});
        window.close();
    };
    product_master::LocationListingFilter filter;
    filter.locationID = kWard;
    const db::Query listing = product_master::locationListingQuery(connection.dialect(), filter);
    const auto listingBare = [&](bench::Digest* digest, const std::vector<int>& columns) {
        bench::runBare(benchDatabase.bare(), listing.sql, listing.params, digest, columns);
    };

    const bench::Outcome opening = bench::compare(
        openWindow, [&](bench::Digest* digest) { listingBare(digest, {0}); }, 7);
    // The listing as the window gets it (read and converted for the grid) against the plain join:
    // every value of every row, in order, the latest order's date compared as a date.
    const auto recordRow = [](bench::Digest& digest, const QVariantList& values) {
        for (int column = 0; column < values.size(); ++column)
            digest.add(column != kLastOrderDate ? values[column] : QVariant(orderDate(values[column])));
        digest.endRow();
    };
    const bench::Outcome query = bench::compare(
        [&](bench::Digest* digest) {
            const db::Recordset rows = product_master::loadLocationListing(connection, filter);
            for (int row = 0; digest && row < rows.recordCount(); ++row) {
                QVariantList values;
                for (int column = 0; column < rows.fieldCount(); ++column)
                    values << rows.valueAt(row, column);
                recordRow(*digest, values);
            }
        },
        [&](bench::Digest* digest) {
            std::function<void(const QSqlQuery&)> record;
            if (digest)
                record = [&](const QSqlQuery& row) {
                    QVariantList values;
                    for (int column = 0; column < row.record().count(); ++column)
                        values << row.value(column);
                    recordRow(*digest, values);
                };
            bench::runBare(benchDatabase.bare(), kPlainJoin, {kWard}, record);
        },
        7);
    std::printf("location_table  %s  location %s  rows %d\n", benchDatabase.backendName(), qPrintable(kWard),
                shownRows);
    if (!messages.shown().empty())
        std::printf("  the window showed: %s\n", qPrintable(messages.texts().join(QStringLiteral(" | "))));
    if (opening.fair())
        std::printf("  window opened in %.0f/%.0f ms (min/median)\n", opening.timing.program.min,
                    opening.timing.program.median);
    std::printf("  opening:  %s  (target <= 1.50)\n",
                bench::describe(opening, "window", "listing query bare").c_str());
    std::printf("  listing:  %s  (target <= 2.00)\n",
                bench::describe(query, "listing as read", "plain join").c_str());

    shell::resetSharedState();
    return opening.within(1.5) && query.within(2.0) ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("location_table_bench", [&] { return measure(argc, argv); });
}
