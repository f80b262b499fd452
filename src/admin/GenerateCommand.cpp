#include "admin/AdminTool.h"
#include "admin/GeneratedDocuments.h"

#include "database/RowsBeyondInit.h"
#include "domain/BalanceRule.h"
#include "domain/SummaryCode.h"
#include "platform/core/Error.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/ColumnRules.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"
#include "platform/db/SuspendedIndexes.h"

#include <QSet>

#include <cmath>
#include <numeric>
#include <random>

namespace admin {

namespace {

// The products' names; a drug's name carries its formulary classification, a supply has none.
struct ProductName {
    const char* name;
    const char* formularyClass;  // "" for a supply
};
const ProductName kProducts[] = {
    {"Amoxicillin", "1"}, {"Paracetamol", "2"},  {"Ibuprofen", "2"},     {"Cefuroxime", "1"},
    {"Metformin", "6"},   {"Amlodipine", "3"},   {"Losartan", "3"},      {"Omeprazole", "4"},
    {"Salbutamol", "5"},  {"Ceftriaxone", "1"},  {"Gauze Pad", ""},      {"Syringe", ""},
    {"IV Cannula", ""},   {"Surgical Glove", ""}, {"Cotton Roll", ""},   {"Dextrose", "7"},
    {"Sodium Chloride", "7"}, {"Insulin", "6"},  {"Heparin", "3"},       {"Furosemide", "3"}};
const char* kFormularyClasses[] = {"ANTI-INFECTIVES", "ANALGESICS", "CARDIOVASCULAR DRUGS", "GASTROINTESTINAL DRUGS",
                                   "RESPIRATORY DRUGS", "HORMONES AND ENDOCRINE", "FLUIDS AND ELECTROLYTES"};
// How many brands share each generic of a drug's name in turn, as in the sample hospital: one to
// four, two most often.
const int kBrandsPerGeneric[] = {2, 1, 3, 2, 4, 2, 1, 2};
const char* kForms[] = {"Tablet", "Capsule", "Vial", "Ampule", "Bottle", "Box", "Piece", "Sachet"};

// Stock-card movements and their shares of the rows.
const char* kMovements[] = {"PU", "RT", "WD", "PH", "RS", "PC", "AD"};
const double kMovementShares[] = {0.15, 0.20, 0.45, 0.12, 0.03, 0.03, 0.02};

// The generic of a product by its place among the products of its name (the drugs of one name
// taken in turn, kBrandsPerGeneric to a generic): its number among that name's generics; -1 for
// a supply.
int genericOf(int item) {
    if (!*kProducts[item % std::size(kProducts)].formularyClass)
        return -1;
    const int cycle = std::accumulate(std::begin(kBrandsPerGeneric), std::end(kBrandsPerGeneric), 0);
    const int place = item / int(std::size(kProducts));
    int generic = place / cycle * int(std::size(kBrandsPerGeneric));
    for (int rest = place % cycle, g = 0; rest >= kBrandsPerGeneric[g]; rest -= kBrandsPerGeneric[g++])
        ++generic;
    return generic;
}

QString genericID(int item) {
    return QStringLiteral("G%1").arg(genericOf(item) * int(std::size(kProducts)) + item % int(std::size(kProducts)) + 1,
                                     6, 10, QChar('0'));
}

// The formulary: its classifications and the generics of the first `items` products, each a node
// of the formulary tree under its classification.
void addFormulary(db::Connection& connection, int items) {
    db::BulkInsert classes(connection, "tbforClassification", {"ClassificationID", "ClassificationName", "Node_Key"});
    db::BulkInsert nodes(connection, "tbForNodes", {"Node_ID", "Node_Type", "Node_Key"});
    for (int c = 0; c < int(std::size(kFormularyClasses)); ++c) {
        const QString id = QString::number(c + 1);
        classes.add({id, kFormularyClasses[c], id});
        nodes.add({id, 1, id});
    }
    classes.finish();
    db::BulkInsert generics(connection, "tbforGeneric", {"GenericID", "GenericName", "ClassificationID"});
    QSet<QString> added;
    for (int i = 0; i < items; ++i) {
        const int generic = genericOf(i);
        if (generic < 0 || added.contains(genericID(i)))
            continue;
        const ProductName& product = kProducts[i % std::size(kProducts)];
        const QString id = genericID(i);
        added.insert(id);
        generics.add({id, QStringLiteral("%1 %2").arg(QString::fromLatin1(product.name).toUpper()).arg(generic + 1),
                      product.formularyClass});
        nodes.add({id, 2, QStringLiteral("%1.%2").arg(QLatin1String(product.formularyClass)).arg(generic + 1)});
    }
    generics.finish();
    nodes.finish();
}

// The balance row of an item at a location as the movements leave it.
struct Stock {
    inv::Decimal onHand;
    QDateTime lastCount;
    inv::Decimal lastCounted;
};

void generate(db::Connection& connection, int items, int locations, qint64 stockCardRows, int documents,
              QTextStream& out) {
    // The load does not wait for the disk: a power cut during it, or soon after, may leave the
    // database unreadable, which only a database holding nothing of a site's may risk.
    if (const QStringList entered = database::rowsBeyondInit(connection); !entered.isEmpty())
        throw inv::Error(QStringLiteral("The database %1 holds what was entered after init: %2. generate loads only "
                                        "a database that init has just made, and nothing was written.")
                             .arg(connection.settings().displayName(), entered.join(QStringLiteral(", "))));
    connection.executeScript(connection.dialect().bulkWriteSettings());
    std::mt19937_64 random(20261212);
    db::Transaction transaction(connection);
    // The generated values keep their columns' lengths and scales by construction, so SQLite's
    // column rules, which check every row, are made again only after the load.
    db::dropColumnRules(connection);
    db::SuspendedIndexes cardIndexes(connection, QStringLiteral("tbInvStockCard"));
    db::SuspendedIndexes inventIndexes(connection, QStringLiteral("tbInvent"));

    // The site orders up to the ceiling (a month of lead time, two of safety stock), so that the
    // For Order lists have quantities to order.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbHospitalInfo")).toInt() == 0)
        db::insertRow(connection, QStringLiteral("tbHospitalInfo"),
                      {{"Company", "GENERATED HOSPITAL"}, {"POMonthsToDeliver", 1}, {"MinimumOrAverage", 1},
                       {"SSL", 2}, {"VAT", 12}});

    db::BulkInsert suppliers(connection, "tbInvSupplier", {"SupplierID", "SupplierName", "Status"});
    const int supplierCount = std::max(10, items / 250);
    for (int s = 1; s <= supplierCount; ++s)
        suppliers.add({QStringLiteral("S%1").arg(s, 4, 10, QChar('0')),
                       QStringLiteral("Supplier %1 Trading").arg(s), "A"});
    suppliers.finish();

    db::BulkInsert locationRows(connection, "tbInvLocation",
                                {"LocationID", "Location", "Status", "IsWareHouse", "isDispensingArea", "AllowOrder"});
    for (int l = 1; l <= locations; ++l)
        locationRows.add({QString::number(l), l == 1 ? QStringLiteral("Main Warehouse")
                                                     : QStringLiteral("Ward %1").arg(l),
                          "A", l == 1 ? 0 : 1, l <= 3 ? 0 : 1, 1});
    locationRows.finish();

    // Prices are log-normal: most items cheap, a few dear.
    std::lognormal_distribution<double> cost(3.0, 1.2);
    std::uniform_int_distribution<int> supplierPick(1, supplierCount);
    db::BulkInsert master(connection, "tbInvMaster",
                          {"ItemID", "ItemName", "ItemDesc", "SupplierID", "ListCost", "AverageCost",
                           "Packing", "ItemStatus", "MarkupIn", "MarkupOut", "GenericID", "GLCode"});
    std::vector<double> costs(items);
    for (int i = 0; i < items; ++i) {
        costs[i] = std::round(cost(random) * 100) / 100;
        const char* product = kProducts[i % std::size(kProducts)].name;
        // The For Order chart groups by GL code: one code per generic, which its brands share; a
        // supply stands alone.
        const QVariant generic = genericOf(i) < 0 ? QVariant() : QVariant(genericID(i));
        const QVariant glCode = generic.isNull() ? QVariant() : QVariant(QStringLiteral("5101-") + genericID(i).mid(1));
        master.add({QString::number(100000 + i),
                    QStringLiteral("%1 %2").arg(product).arg(i / std::size(kProducts)),
                    QStringLiteral("%1 mg %2").arg((i % 20 + 1) * 25).arg(kForms[i % std::size(kForms)]),
                    QStringLiteral("S%1").arg(supplierPick(random), 4, 10, QChar('0')), costs[i],
                    costs[i], (i % 5 == 0) ? 100 : 1, i % 50 == 0 ? 1 : 0, 60, 5, generic, glCode});
    }
    master.finish();
    addFormulary(connection, items);

    // The warehouse stocks everything; each other location about a third of the items.
    std::bernoulli_distribution stocked(0.33);
    std::vector<std::pair<int, int>> pairs;  // (location, item)
    for (int l = 1; l <= locations; ++l)
        for (int i = 0; i < items; ++i)
            if (l == 1 || stocked(random))
                pairs.emplace_back(l, i);

    // Movements over two years; a few items move far more than the rest. What stock cannot
    // cover arrives as a delivery instead, so that every balance follows the ledger's rule.
    std::vector<Stock> stock(pairs.size());
    std::discrete_distribution<int> kind(std::begin(kMovementShares), std::end(kMovementShares));
    const double zipfScale = std::log(double(pairs.size()) + 1);
    std::uniform_real_distribution<double> unit(0, 1);
    const QDateTime start(QDate(2024, 1, 1), QTime(7, 0));
    const qint64 startMs = start.toMSecsSinceEpoch();
    const qint64 span = start.secsTo(QDateTime(QDate(2025, 12, 31), QTime(19, 0)));
    db::BulkInsert card(connection, "tbInvStockCard",
                        {"LocationID", "ItemID", "TransDate", "Quantity", "RefNum", "ItemType",
                         "SummaryCode", "NetCost", "UserID", "Balance", "Amount"});
    for (qint64 row = 0; row < stockCardRows; ++row) {
        const auto index = std::min<size_t>(pairs.size() - 1,
                                            size_t(std::exp(unit(random) * zipfScale) - 1));
        const auto [location, item] = pairs[index];
        QString code = QString::fromLatin1(kMovements[kind(random)]);
        const inv::Decimal quantity(1 + int(unit(random) * 50));
        Stock& at = stock[index];
        if (domain::summarySign(code) < 0 && at.onHand < quantity)
            code = QStringLiteral("PU");
        // From the epoch: local time is read, never computed back, which costs a time-zone lookup.
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(
            startMs + 1000 * (span * row / std::max<qint64>(1, stockCardRows)));
        at.onHand = domain::balanceAfter(
            at.onHand, {.transDate = when, .summaryCode = code, .quantity = quantity, .balance = quantity});
        if (domain::resetsBalance(code)) {
            at.lastCount = when;
            at.lastCounted = quantity;
        }
        card.add({QString::number(location), QString::number(100000 + item), when,
                  quantity.toDouble(), QLatin1Char('D') + QString::number(row / 20 + 1), "P", code,
                  costs[item], "ADMIN", at.onHand.toDouble(),
                  std::round(quantity.toDouble() * costs[item] * 100) / 100});
    }
    card.finish();

    db::BulkInsert invent(connection, "tbInvent",
                          {"LocationID", "ItemID", "OnHand", "AverageCost", "SellingPriceIn",
                           "SellingPriceOut", "Markup_In", "Markup_Out", "MinStockLevel", "ItemStatus",
                           "ADSStock", "ManualCount", "LastInventoryCount"});
    for (size_t p = 0; p < pairs.size(); ++p) {
        const auto [location, item] = pairs[p];
        const Stock& at = stock[p];
        invent.add({QString::number(location), QString::number(100000 + item),
                    at.onHand.toDouble(), costs[item], std::round(costs[item] * 160) / 100,
                    std::round(costs[item] * 105) / 100, 60, 5, 10, 0, 0,
                    at.lastCount.isValid() ? QVariant(at.lastCounted.toDouble()) : QVariant(),
                    at.lastCount});
    }
    invent.finish();
    cardIndexes.restore();
    inventIndexes.restore();
    if (documents > 0)
        generateDocuments(connection, {.perKind = documents, .from = start.date()});
    db::installColumnRules(connection);
    transaction.commit();
    const QString statistics = connection.dialect().afterBulkLoad();
    if (!statistics.isEmpty())
        connection.executeScript(statistics);
    out << "Generated " << items << " items, " << locations << " locations, " << pairs.size()
        << " items at locations, " << stockCardRows << " stock-card rows and " << documents
        << " documents of each kind.\n";
}

}  // namespace

void addGenerateCommand() {
    addCommand({QStringLiteral("generate"), QStringLiteral("ITEMS LOCATIONS STOCKCARD_ROWS [DOCUMENTS]"),
                QStringLiteral("fill a new database with generated data of that size (benchmarks)"),
                [](CommandContext& context) {
                    if (context.arguments.size() != 3 && context.arguments.size() != 4)
                        throw WrongCommandLine(
                            QStringLiteral("generate needs ITEMS LOCATIONS STOCKCARD_ROWS [DOCUMENTS]."));
                    bool ok1, ok2, ok3, ok4 = true;
                    const int items = context.arguments[0].toInt(&ok1);
                    const int locations = context.arguments[1].toInt(&ok2);
                    const qint64 rows = context.arguments[2].toLongLong(&ok3);
                    const int documents = context.arguments.size() == 4 ? context.arguments[3].toInt(&ok4) : 0;
                    if (!ok1 || !ok2 || !ok3 || !ok4 || items < 1 || locations < 1 || rows < 0 || documents < 0)
                        throw WrongCommandLine(QStringLiteral(
                            "ITEMS, LOCATIONS, STOCKCARD_ROWS and DOCUMENTS must be positive numbers."));
                    if (documents > 0 && locations < 2)
                        throw WrongCommandLine(QStringLiteral("Documents need at least two locations."));
                    const auto connection = openExistingDatabase(context.target, true);
                    generate(*connection, items, locations, rows, documents, context.out);
                },
                QStringLiteral("DOCUMENTS: receiving reports, returns, transfers and purchase orders of each "
                               "kind, one in a hundred still open (default none).")});
}

}  // namespace admin
