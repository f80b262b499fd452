#include "database/sample/SampleHospital.h"

#include "database/ledger/BalanceRecompute.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

#include <QSet>
#include <cmath>

// The sales of the sample hospital's pharmacies, as the suite's charge-slip and pharmacy systems
// write them into the stock card: charges to in-patients and out-patients ("PH"), out-patient
// cash sales ("CS") and their credit memos ("PC", "CC").

namespace database {

namespace {

const char* const kPatients[] = {"DELA CRUZ, JUAN",      "SANTOS, MARIA CLARA", "REYES, ANTONIO",
                                 "GARCIA, LUZVIMINDA",   "MENDOZA, RAMON",      "VILLANUEVA, TERESITA",
                                 "AQUINO, BENIGNO",      "FERNANDEZ, ROSARIO",  "TORRES, EMMANUEL"};
const QString kClerk = QStringLiteral("E1003");  // the pharmacy's clerk

// A sale and what it was: a charge of an in-patient ('I'), a charge of an out-patient ('O') or
// a cash sale; each kind has its credit memo.
struct SaleKind {
    const char* code;
    const char* creditCode;
    char patientType;
};
constexpr SaleKind kInpatientCharge{"PH", "PC", 'I'};
constexpr SaleKind kOutpatientCharge{"PH", "PC", 'O'};
constexpr SaleKind kCash{"CS", "CC", 'O'};

}  // namespace

struct SampleHospital::Sale {
    QString location;
    QString item;
    QDateTime when;
    QString code;
    char patientType;
    double quantity;
    double sellingPrice;
    int patient;  // of kPatients
};

db::ColumnValues SampleHospital::saleColumns(const Sale& sale) const {
    const bool inpatient = sale.patientType == 'I';
    const bool cash = sale.code == QLatin1String("CS") || sale.code == QLatin1String("CC");
    const int number = 20000 + sale.patient * 37;
    return {{"AccountNumber", cash ? QVariant() : QVariant((inpatient ? QStringLiteral("IP-%1") : QStringLiteral("OP-%1"))
                                                               .arg(number))},
            // Staff who buy for themselves are charged by their employee number.
            {"EmployeeNumber", sale.patient == 6 ? QVariant(QStringLiteral("E1004")) : QVariant()},
            {"IDNumber", QStringLiteral("HN-%1").arg(number + 500000)},
            {"PatientName", QString::fromLatin1(kPatients[sale.patient])},
            {"Clerk", kClerk},
            {"PatientType", QString(QLatin1Char(sale.patientType))},
            {"SellingAmount", std::round(sale.quantity * sale.sellingPrice * 100) / 100}};
}

void SampleHospital::addSales() {
    const db::Recordset kept = connection_.open(QStringLiteral(
        "SELECT LocationID, ItemID, SellingPriceIn, SellingPriceOut, ManualCount FROM tbInvent "
        "WHERE LocationID IN ('19', '20') ORDER BY LocationID, ItemID"));
    const QDate today = connection_.serverNow().date();
    QSet<QPair<QString, QString>> touched;
    for (int row = 0; row < kept.recordCount(); ++row) {
        const QString location = kept.valueAt(row, 0).toString();
        const QString item = kept.valueAt(row, 1).toString();
        const double priceIn = kept.valueAt(row, 2).toDouble();
        const double priceOut = kept.valueAt(row, 3).toDouble();
        const double counted = kept.valueAt(row, 4).toDouble();  // by the opening count
        const int seed = item.toInt() % 97;
        const auto sale = [&](const SaleKind& kind, bool credit, const QDateTime& when, double quantity) {
            return Sale{location,
                        item,
                        when,
                        QString::fromLatin1(credit ? kind.creditCode : kind.code),
                        kind.patientType,
                        quantity,
                        kind.patientType == 'I' ? priceIn : priceOut,
                        (seed + when.date().day()) % int(std::size(kPatients))};
        };
        // The out-patient pharmacy's three months before the opening count.
        if (location == QLatin1String("20"))
            addSalesHistory(location, item, counted, [&](int k, const QDateTime& when, double quantity, bool credit) {
                const SaleKind* kinds[] = {&kOutpatientCharge, &kCash, &kInpatientCharge};
                return sale(*kinds[k % 3], credit, when, quantity);
            }, seed);
        // From the tenth day after the opening count, when the month's transfers are in, one unit
        // at a time while more than one is left: charges to in-patients at the pharmacy
        // warehouse, out-patient charges and cash at the out-patient pharmacy, a credit memo
        // after the first sale.
        const bool warehouse = location == QLatin1String("19");
        for (int k = 0, days = 9 + seed % 5; k < 6; ++k, days += 6 + (seed + k) % 4) {
            const QDateTime when(opening_.date().addDays(days), QTime(9 + k % 8, 15));
            if (when.date() >= today || onHand_.value({location, item}) < 2)
                break;
            const SaleKind& kind = warehouse ? kInpatientCharge : (k % 2 == 0 ? kOutpatientCharge : kCash);
            addSale(sale(kind, false, when, 1));
            touched.insert({location, item});
            if (k == 0 && when.date().addDays(1) < today)
                addSale(sale(kind, true, when.addDays(1), 1));
        }
    }
    // Sales and documents were written in no order of date: their running balances follow the
    // rule afterwards.
    for (const auto& [location, item] : touched)
        ledger::updateItemRunningBalances(connection_, location, item);
}

void SampleHospital::addSale(const Sale& sale) {
    const double cost = unitCost(sale.item);
    addMovement(sale.location, sale.item, sale.when, sale.code, sale.quantity, cost, QStringLiteral("CS-%1")
                    .arg(sale.when.toString(QStringLiteral("yyMMddhh"))),
                QString(), QVariant(), QDateTime(), saleColumns(sale));
}

void SampleHospital::addSalesHistory(const QString& location, const QString& item, double counted,
                                     const std::function<Sale(int, const QDateTime&, double, bool)>& sale, int seed) {
    // The count that started the period, then the sales of the three months and a credit memo
    // of each kind, ending on the quantity the opening count found: the history leaves the
    // on-hand figure alone.
    std::vector<Sale> sales;
    double sold = 0;
    const QDate start = opening_.date().addMonths(-3);
    for (int k = 0; k < 8; ++k) {
        const QDateTime when(start.addDays(3 + k * 11 + seed % 5), QTime(10 + k % 6, 30));
        const double quantity = 1 + (k + seed) % 3;
        sales.push_back(sale(k, when, quantity, false));
        sold += quantity;
        if (k < 3) {
            sales.push_back(sale(k, when.addDays(2), 1, true));
            sold -= 1;
        }
    }
    double balance = counted + sold;
    const double cost = unitCost(item);
    db::insertRow(connection_, QStringLiteral("tbInvStockCard"),
                  {{"LocationID", location}, {"ItemID", item}, {"TransDate", QDateTime(start, QTime(8, 0))},
                   {"Quantity", balance}, {"RefNum", QStringLiteral("PC-%1").arg(start.toString(QStringLiteral("yyMM")))},
                   {"ItemType", "P"}, {"SummaryCode", "AD"}, {"NetCost", cost}, {"UserID", kClerk},
                   {"Balance", balance}});
    std::sort(sales.begin(), sales.end(), [](const Sale& a, const Sale& b) { return a.when < b.when; });
    for (const Sale& s : sales) {
        const bool credit = s.code == QLatin1String("PC") || s.code == QLatin1String("CC");
        balance += credit ? s.quantity : -s.quantity;
        db::ColumnValues row{{"LocationID", location}, {"ItemID", item}, {"TransDate", s.when},
                             {"Quantity", s.quantity}, {"RefNum", QStringLiteral("CS-%1").arg(s.when.toString(QStringLiteral("yyMMddhh")))},
                             {"ItemType", "P"}, {"SummaryCode", s.code}, {"NetCost", cost}, {"UserID", kClerk},
                             {"Balance", balance}};
        const db::ColumnValues columns = saleColumns(s);
        row.insert(row.end(), columns.begin(), columns.end());
        db::insertRow(connection_, QStringLiteral("tbInvStockCard"), row);
    }
}

}  // namespace database
