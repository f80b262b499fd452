#pragma once

// A small hospital for the return tests: the pharmacy warehouse "19" and the ward "22", the
// supplier "1" and a second supplier "2", and two items:
//   10001 AMOXICILLIN 500MG CAPSULE  packing 12
//   10002 GAUZE PAD                  packing 1
// Supplier "1" delivered invoice INV-1 at "19" on receiving report 1, posted: 10 of 10001 at
// 12.5 (lot L-1, expiring 2026-06-30) and 5 of 10002 at 2. So "19" holds 10 and 5 of them.
// Documents are dated someDay() (2024-03-01 08:00).

#include "platform/db/Connection.h"
#include "receiving/ReceivingPosting.h"
#include "stock_movements/ReturnDocument.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <vector>

namespace returns_test {

using test_support::someDay;

inline const QString kAmoxicillin = QStringLiteral("10001");
inline const QString kGauze = QStringLiteral("10002");

struct LineSpec {
    QString item;
    double quantity;  // as stored: negative on a correction entry
    double netCost = 12.5;
    QString lot{};
};

class ReturnTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        db::Connection& c = db();
        addSite(c);
        addLocation(c, {.locationID = "19"});
        addLocation(c, {.locationID = "22", .location = "MEDICAL WARD", .isWareHouse = 1});
        addSupplier(c);
        addSupplier(c, {.supplierID = "2", .supplierName = "OTHER SUPPLIER"});
        addUnit(c);
        addClassification(c);
        addItem(c, {.itemID = kAmoxicillin, .itemName = "AMOXICILLIN 500MG", .itemDesc = "CAPSULE",
                    .listCost = 150, .packing = 12, .averageCost = 12});
        addItem(c, {.itemID = kGauze, .itemName = "GAUZE PAD", .itemDesc = "STERILE", .listCost = 2,
                    .packing = 1, .averageCost = 2});
        addInvent(c, {.itemID = kAmoxicillin, .onHand = 0});
        addInvent(c, {.itemID = kGauze, .onHand = 0});
        addDocument(1, "PU", "INV-1", {{kAmoxicillin, 10, 12.5, "L-1"}, {kGauze, 5, 2}});
        db().execute("UPDATE tbInvRRDetails SET ExpirationDate = ? WHERE ItemID = ?",
                     {QDateTime(QDate(2026, 6, 30), QTime(0, 0)), kAmoxicillin});
        post(1);
    }

public:
    using DatabaseTest::db;

    // An open document with the given lines (return lines carry their invoice in PONumber).
    void addDocument(int record, const char* summaryCode, const QString& number,
                     const std::vector<LineSpec>& lines, const QString& invoice = QString(),
                     int correction = 0, const QString& location = QStringLiteral("19"),
                     const QString& supplier = QStringLiteral("1")) {
        const bool receipt = QString::fromLatin1(summaryCode) == QLatin1String("PU");
        test_support::addReceivingHeader(
            db(), {.recordNumber = record, .summaryCode = summaryCode, .rrNumber = receipt ? "New" : "",
                   .transNum = number, .locationID = location, .supplierID = supplier,
                   .poNumber = invoice, .puID = receipt ? QVariant(1) : QVariant(),
                   .correctionEntry = correction});
        int lineNumber = 0;
        for (const LineSpec& line : lines)
            test_support::addReceivingLine(db(), {.recordNumber = record, .lineNumber = ++lineNumber,
                                                  .itemID = line.item, .quantity = line.quantity,
                                                  .netCost = line.netCost, .lotNumber = line.lot});
    }
    // A return against INV-1 (record, its number, its lines as stored).
    void addReturn(int record, const QString& number, const std::vector<LineSpec>& lines,
                   int correction = 0) {
        addDocument(record, "RS", number, lines, QStringLiteral("INV-1"), correction);
    }

    // Posts through the registers' posting.
    database::PostingResult post(qint64 record) {
        return receiving::postReceivingDocument(db(), {.recordNumber = record, .userID = "CLERK1",
                                                       .serverDate = someDay(23)})
            .result;
    }

    // The header of a new return against INV-1 at "19" from supplier "1".
    static stock_movements::ReturnHeader returnHeader(const QString& number = QStringLiteral("RET-1"),
                                                      bool correction = false) {
        return {.recordNumber = 0, .locationID = "19", .locationName = {}, .supplierID = "1",
                .supplierName = {}, .transDate = someDay(), .documentNumber = number,
                .invoiceNumber = "INV-1", .correctionEntry = correction, .remarks = {}};
    }
    static stock_movements::ReturnLine returnLine(const QString& item, int quantity, double netCost = 12.5,
                                                  const QString& lot = QString()) {
        const inv::Decimal cost = inv::Decimal::fromDouble(netCost);
        return {.itemID = item, .description = {}, .netCost = cost, .quantity = quantity,
                .total = (cost * inv::Decimal(quantity)).roundedHalfEven(2), .expiry = {}, .lotNumber = lot};
    }

    double number(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toDouble();
    }
    double onHand(const QString& item, const QString& location = QStringLiteral("19")) {
        return number("SELECT OnHand FROM tbInvent WHERE ItemID = ? AND LocationID = ?", {item, location});
    }
};

}  // namespace returns_test
