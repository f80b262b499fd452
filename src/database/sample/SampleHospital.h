#pragma once

#include "platform/db/InsertRow.h"

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// Fills a new inventory database with a small hospital that a newcomer can try every window
// on: the site settings, code tables, formulary, suppliers, locations, about a hundred items
// with prices and stock, and a few open and posted documents. One transaction; refuses a
// database without the schema or one that already holds locations or items.
void loadSampleHospital(db::Connection& connection);

class SampleHospital {
public:
    explicit SampleHospital(db::Connection& connection);
    void load();

private:
    void checkTarget();
    void addSiteSettings();
    void addCodeTables();
    void addFormulary();
    void addSuppliersAndLocations();
    void addEmployees();
    void addItems();
    void addStock();
    void addConsumptionHistory();
    struct Order;
    struct Requisition;
    void addDocuments();
    double addOrder(const Order& order);
    // A receiving report of an order's lines, each received in full unless receivedUnits says
    // how many units of it came (in the order's line order); the drugs' lots expire two years
    // after the delivery unless lotsExpire says when.
    void addReceipt(const Order& order, int record, const QDateTime& received, bool posted,
                    const std::vector<int>& receivedUnits = {}, const QDate& lotsExpire = QDate());
    void addRequisition(const Requisition& requisition);
    void addRequest(const QString& number, const QString& issuer, const QString& requester,
                    const QDateTime& when, const QString& requestedBy, const QString& remarks,
                    const std::vector<std::pair<int, int>>& lines);
    void addWithdrawal(int record, const QString& from, const QString& to, const QDateTime& when,
                       const std::vector<int>& items, bool posted);
    // A physical count of a ward: (item index, units found, lot expiry or none) lines.
    struct CountLine;
    void addCount(const QString& number, const QString& location, const QDateTime& when,
                  const std::vector<CountLine>& lines);
    // Receipts that no order brings: free goods, donations, initial stocks and replacements
    // (SampleReceipts.cpp).
    struct OtherReceipt {
        int record;
        const char* kind;  // the flag of tbInvPUType that marks the receipt's kind
        QString location;
        QString supplier;
        QString invoice;
        QDateTime received;
        std::vector<std::pair<int, double>> lines;  // (position among the location's items, units)
    };
    void addReceiptsWithoutOrders();
    void addReceiptWithoutOrder(const OtherReceipt& receipt);
    // Its receiving report alone, of (item, units) lines.
    void writeReceiptWithoutOrder(const OtherReceipt& receipt, const std::vector<std::pair<QString, double>>& lines);
    void addPostedMonth();
    void grantLocationsToUsers();
    // The pharmacies' sales (SampleSales.cpp).
    struct Sale;
    void addSales();
    void addSale(const Sale& sale);
    void addSalesHistory(const QString& location, const QString& item, double counted,
                         const std::function<Sale(int, const QDateTime&, double, bool)>& sale, int seed);
    db::ColumnValues saleColumns(const Sale& sale) const;

    // One stock-card row; keeps the location's on-hand figure and returns the balance after it.
    double addMovement(const QString& location, const QString& item, const QDateTime& when,
                       const QString& summaryCode, double quantity, double unitCost,
                       const QString& refNum, const QString& target, const QVariant& rrRecord,
                       const QDateTime& expiry = QDateTime(), const db::ColumnValues& more = {});
    void setOnHand(const QString& location, const QString& item, double onHand);
    double unitCost(const QString& item) const;
    QDateTime day(int offset, int hour, int minute = 0) const;

    db::Connection& connection_;
    QDateTime opening_;  // the opening physical count, first day of the previous month
    QHash<QPair<QString, QString>, double> onHand_;
    QHash<QString, double> unitCost_;
};

}  // namespace database
