#include "admin/AdminTool.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <cmath>
#include <random>

namespace admin {

namespace {

// Inserts rows in multi-row statements: far fewer round trips than one statement per row,
// while few enough parameters per statement (Qt looks each one up by name in SQLite).
class BulkInsert {
public:
    BulkInsert(db::Connection& connection, QString table, QStringList columns, int rowsPerStatement)
        : connection_(connection), table_(std::move(table)), columns_(std::move(columns)),
          rowsPerStatement_(rowsPerStatement) {}

    void add(const QVariantList& row) {
        pending_ += row;
        if (++rows_ == rowsPerStatement_)
            flush();
    }

    void flush() {
        if (rows_ == 0)
            return;
        const QString marks = QStringLiteral("(") +
                              QStringList(QList<QString>(columns_.size(), QStringLiteral("?"))).join(", ") + ")";
        QStringList values(QList<QString>(rows_, marks));
        connection_.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(table_, columns_.join(", "), values.join(", ")),
                            pending_);
        pending_.clear();
        rows_ = 0;
    }

private:
    db::Connection& connection_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    QVariantList pending_;
    int rows_ = 0;
};

const char* kGenerics[] = {"Amoxicillin", "Paracetamol", "Ibuprofen", "Cefuroxime", "Metformin",
                           "Amlodipine", "Losartan", "Omeprazole", "Salbutamol", "Ceftriaxone",
                           "Gauze Pad", "Syringe", "IV Cannula", "Surgical Glove", "Cotton Roll",
                           "Dextrose", "Sodium Chloride", "Insulin", "Heparin", "Furosemide"};
const char* kForms[] = {"Tablet", "Capsule", "Vial", "Ampule", "Bottle", "Box", "Piece", "Sachet"};

// Stock-card movements: kind, share of rows, sign.
struct Movement { const char* code; double share; int sign; };
const Movement kMovements[] = {{"PU", 0.15, 1}, {"RT", 0.20, 1}, {"WD", 0.45, -1},
                               {"PH", 0.12, -1}, {"RS", 0.03, -1}, {"PC", 0.03, 1},
                               {"AD", 0.02, 0}};

void generate(db::Connection& connection, int items, int locations, qint64 stockCardRows,
              QTextStream& out) {
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster")).toInt() > 0)
        throw inv::Error(QStringLiteral("The target already holds items; generate into a new database."));
    std::mt19937_64 random(20261212);
    db::Transaction transaction(connection);

    BulkInsert suppliers(connection, "tbInvSupplier", {"SupplierID", "SupplierName", "Status"}, 25);
    const int supplierCount = std::max(10, items / 250);
    for (int s = 1; s <= supplierCount; ++s)
        suppliers.add({QStringLiteral("S%1").arg(s, 4, 10, QChar('0')),
                       QStringLiteral("Supplier %1 Trading").arg(s), "A"});
    suppliers.flush();

    BulkInsert locationRows(connection, "tbInvLocation",
                            {"LocationID", "Location", "Status", "IsWareHouse", "isDispensingArea", "AllowOrder"}, 25);
    for (int l = 1; l <= locations; ++l)
        locationRows.add({QString::number(l), l == 1 ? QStringLiteral("Main Warehouse")
                                                     : QStringLiteral("Ward %1").arg(l),
                          "A", l == 1 ? 0 : 1, l <= 3 ? 0 : 1, 1});
    locationRows.flush();

    // Prices are log-normal: most items cheap, a few dear.
    std::lognormal_distribution<double> cost(3.0, 1.2);
    std::uniform_int_distribution<int> supplierPick(1, supplierCount);
    BulkInsert master(connection, "tbInvMaster",
                      {"ItemID", "ItemName", "ItemDesc", "SupplierID", "ListCost", "AverageCost",
                       "Packing", "ItemStatus", "MarkupIn", "MarkupOut"}, 25);
    std::vector<double> costs(items);
    for (int i = 0; i < items; ++i) {
        costs[i] = std::round(cost(random) * 100) / 100;
        const char* generic = kGenerics[i % std::size(kGenerics)];
        master.add({QString::number(100000 + i),
                    QStringLiteral("%1 %2").arg(generic).arg(i / std::size(kGenerics)),
                    QStringLiteral("%1 mg %2").arg((i % 20 + 1) * 25).arg(kForms[i % std::size(kForms)]),
                    QStringLiteral("S%1").arg(supplierPick(random), 4, 10, QChar('0')), costs[i],
                    costs[i], (i % 5 == 0) ? 100 : 1, i % 50 == 0 ? 1 : 0, 60, 5});
    }
    master.flush();

    // The warehouse stocks everything; each other location about a third of the items.
    std::bernoulli_distribution stocked(0.33);
    std::vector<std::pair<int, int>> pairs;  // (location, item)
    BulkInsert invent(connection, "tbInvent",
                      {"LocationID", "ItemID", "OnHand", "AverageCost", "SellingPriceIn",
                       "SellingPriceOut", "Markup_In", "Markup_Out", "MinStockLevel", "ItemStatus"}, 25);
    for (int l = 1; l <= locations; ++l)
        for (int i = 0; i < items; ++i)
            if (l == 1 || stocked(random)) {
                pairs.emplace_back(l, i);
                invent.add({QString::number(l), QString::number(100000 + i), 0, costs[i],
                            std::round(costs[i] * 160) / 100, std::round(costs[i] * 105) / 100,
                            60, 5, 10, 0});
            }
    invent.flush();

    // Movements over two years; a few items move far more than the rest.
    QHash<qint64, double> balance;
    std::discrete_distribution<int> kind({0.15, 0.20, 0.45, 0.12, 0.03, 0.03, 0.02});
    const double zipfScale = std::log(double(pairs.size()) + 1);
    std::uniform_real_distribution<double> unit(0, 1);
    const QDateTime start(QDate(2024, 1, 1), QTime(7, 0));
    const qint64 span = start.secsTo(QDateTime(QDate(2025, 12, 31), QTime(19, 0)));
    BulkInsert card(connection, "tbInvStockCard",
                    {"StockCardID", "LocationID", "ItemID", "TransDate", "Quantity", "RefNum",
                     "ItemType", "SummaryCode", "NetCost", "UserID", "Balance", "Amount"}, 25);
    for (qint64 row = 0; row < stockCardRows; ++row) {
        const auto index = std::min<size_t>(pairs.size() - 1,
                                            size_t(std::exp(unit(random) * zipfScale) - 1));
        const auto [location, item] = pairs[index];
        const Movement& m = kMovements[kind(random)];
        const double quantity = 1 + std::floor(unit(random) * 50);
        double& onHand = balance[qint64(location) * 10000000 + item];
        onHand = m.sign == 0 ? quantity : std::max(0.0, onHand + m.sign * quantity);
        card.add({row + 1, QString::number(location), QString::number(100000 + item),
                  start.addSecs(span * row / std::max<qint64>(1, stockCardRows)), quantity,
                  QStringLiteral("D%1").arg(row / 20 + 1), "P", m.code, costs[item], "ADMIN",
                  onHand, quantity * costs[item]});
    }
    card.flush();
    for (auto it = balance.cbegin(); it != balance.cend(); ++it)
        connection.execute(QStringLiteral("UPDATE tbInvent SET OnHand = ? WHERE LocationID = ? AND ItemID = ?"),
                           {it.value(), QString::number(it.key() / 10000000),
                            QString::number(100000 + it.key() % 10000000)});
    transaction.commit();
    out << "Generated " << items << " items, " << locations << " locations, " << pairs.size()
        << " items at locations and " << stockCardRows << " stock-card rows.\n";
}

}  // namespace

void addGenerateCommand() {
    addCommand({QStringLiteral("generate"), QStringLiteral("ITEMS LOCATIONS STOCKCARD_ROWS"),
                QStringLiteral("fill a new database with generated data of that size (benchmarks)"),
                [](CommandContext& context) {
                    if (context.arguments.size() != 3)
                        throw inv::Error(QStringLiteral("generate needs ITEMS LOCATIONS STOCKCARD_ROWS."));
                    bool ok1, ok2, ok3;
                    const int items = context.arguments[0].toInt(&ok1);
                    const int locations = context.arguments[1].toInt(&ok2);
                    const qint64 rows = context.arguments[2].toLongLong(&ok3);
                    if (!ok1 || !ok2 || !ok3 || items < 1 || locations < 1 || rows < 0)
                        throw inv::Error(QStringLiteral("ITEMS, LOCATIONS and STOCKCARD_ROWS must be positive numbers."));
                    const auto connection = openExistingDatabase(context.target, true);
                    generate(*connection, items, locations, rows, context.out);
                }});
}

}  // namespace admin
