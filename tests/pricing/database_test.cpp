#include "database/procedures/ShellProcedures.h"
#include "platform/core/Error.h"
#include "database/procedures/PricingQueries.h"
#include "domain/ConsumptionPeriod.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kItem = QStringLiteral("1001");
const QString kOther = QStringLiteral("1002");

// A small ledger: locations with and without the supply price formula, receiving reports and
// returns posted and open, withdrawals, and stock-card rows around one consumption period.
class PricingDatabaseTest : public test_support::DatabaseTest {
protected:
    void prepare() override {
        location("01", 1);
        location("02", 0);
        location("03", QVariant());

        // Receiving reports against PO-1 at location 01 (record, summary, invoice, location,
        // supplier, type, PO, status).
        header(1, "PU", "INV-1", "01", "S1", 1, "PO-1", "P");
        line(1, kItem, 10, 1);
        line(1, kItem, 4, 2);
        line(1, kOther, 7, 3);
        header(2, "PU", "INV-2", "01", "S1", 1, "PO-1", QVariant());  // open: not received yet
        line(2, kItem, 100, 1);
        header(3, "PU", "INV-3", "02", "S1", 1, "PO-1", "P");  // another location
        line(3, kItem, 50, 1);
        header(4, "PU", "INV-1", "01", "S1", 1, "PO-1", "P");  // correction of INV-1
        line(4, kItem, -3, 1);
        header(5, "RS", "RS-1", "01", "S1", 0, "PO-1", "P");  // a return is no delivery
        line(5, kItem, 2, 1);
        header(6, "PU", "INV-6", "01", "S2", 2, "PO-2", "");  // open, empty status

        withdrawal(1, "WD-1", "P");
        withdrawal(2, "WD-2", QVariant());
        withdrawal(3, "WD-3", "");

        // Stock card of the item at 01.
        card("01", kItem, "PU", "INV-1", QDateTime(QDate(2023, 9, 1), QTime(9, 0)), 10);
        card("01", kItem, "PU", "INV-1", QDateTime(QDate(2023, 9, 2), QTime(9, 0)), -2.5);
        card("01", kItem, "PU", "INV-9", QDateTime(QDate(2023, 9, 3), QTime(9, 0)), 40);
        card("01", kItem, "RS", "INV-1", QDateTime(QDate(2023, 9, 4), QTime(9, 0)), 1.125);
        card("02", kItem, "PU", "INV-1", QDateTime(QDate(2023, 9, 1), QTime(9, 0)), 70);
        card("01", kOther, "PU", "INV-1", QDateTime(QDate(2023, 9, 1), QTime(9, 0)), 80);
        // Withdrawals around the period 15 August 2023 to 15 February 2024.
        card("01", kItem, "WD", "W1", QDateTime(QDate(2023, 8, 14), QTime(23, 59)), 1000);
        card("01", kItem, "WD", "W2", QDateTime(QDate(2023, 8, 15), QTime(0, 0)), 20);
        card("01", kItem, "WD", "W3", QDateTime(QDate(2023, 11, 30), QTime(10, 0)), 25);
        card("01", kItem, "WD", "W4", QDateTime(QDate(2024, 2, 15), QTime(18, 0)), 15);
        card("01", kItem, "WD", "W5", QDateTime(QDate(2024, 2, 16), QTime(0, 0)), 1000);
        card("01", kItem, "RT", "W6", QDateTime(QDate(2023, 12, 1), QTime(10, 0)), 1000);
        card("02", kItem, "WD", "W7", QDateTime(QDate(2023, 12, 1), QTime(10, 0)), 1000);
        card("01", kOther, "WD", "W8", QDateTime(QDate(2023, 12, 1), QTime(10, 0)), 1000);
        // 43 withdrawn from 1 January to 15 February 2024: 1 + 14/29 months.
        card("02", kOther, "WD", "W9", QDateTime(QDate(2024, 1, 20), QTime(10, 0)), 43);
    }

    void location(const char* id, const QVariant& pirvan) {
        db().execute(QStringLiteral("INSERT INTO tbInvLocation (LocationID, Location, isPirvanPrice) "
                                    "VALUES (?, ?, ?)"),
                     {QString::fromLatin1(id), QStringLiteral("LOCATION ") + id, pirvan});
    }
    void header(int record, const char* summary, const char* transNum, const char* locationId,
                const char* supplier, int type, const char* po, const QVariant& status) {
        db().execute(QStringLiteral("INSERT INTO tbInvRRHeader (RecordNumber, SummaryCode, TransNum, "
                                    "LocationID, SupplierID, PU_ID, PONumber, Status) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {record, QString::fromLatin1(summary), QString::fromLatin1(transNum),
                      QString::fromLatin1(locationId), QString::fromLatin1(supplier), type,
                      QString::fromLatin1(po), status});
    }
    // The order line's sequence number doubles as the line number of the receiving report.
    void line(int record, const QString& item, double quantity, int sequence) {
        db().execute(QStringLiteral("INSERT INTO tbInvRRDetails (RecordNumber, LineNumber, ItemID, "
                                    "Quantity, POSequenceNumber) VALUES (?, ?, ?, ?, ?)"),
                     {record, sequence, item, quantity, sequence});
    }
    void withdrawal(int record, const char* transNum, const QVariant& status) {
        db().execute(QStringLiteral("INSERT INTO tbInvWithdrawHeader (RecordNumber, LocationID, "
                                    "TransNum, Status) VALUES (?, '01', ?, ?)"),
                     {record, QString::fromLatin1(transNum), status});
    }
    void card(const char* locationId, const QString& item, const char* summary, const char* ref,
              const QDateTime& when, double quantity) {
        db().execute(QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, "
                                    "TransDate, Quantity, RefNum, SummaryCode, ItemType) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 'P')"),
                     {QString::fromLatin1(locationId), item, when, quantity,
                      QString::fromLatin1(ref), QString::fromLatin1(summary)});
    }
};

TEST_P(PricingDatabaseTest, SupplyPriceFormulaOnlyWhereTheLocationSetsIt) {
    EXPECT_TRUE(database::IsPirvanPriceLocation(db(), QStringLiteral("01")));
    for (const char* id : {"02", "03", "99", "", "0'1"})
        EXPECT_FALSE(database::IsPirvanPriceLocation(db(), QString::fromLatin1(id))) << id;

    struct Case {
        const char* location;
        double markup, step;
        bool addVAT;
        double expected;
    };
    for (const Case& c : {Case{"01", 25, 0, true, 19.2}, Case{"01", 0, 0.25, false, 19.25},
                          Case{"02", 25, 0, true, 14}, Case{"", 25, 0, false, 12.5},
                          Case{"", 25, 0.05, false, 12.5}, Case{"03", 25.3, 0.05, false, 12.55}})
        EXPECT_DOUBLE_EQ(database::ComputeSellingPrice(db(), 10, 12, c.markup, c.step, c.addVAT,
                                                       QString::fromLatin1(c.location), 12),
                         c.expected)
            << c.location << " markup " << c.markup << " step " << c.step;
    EXPECT_THROW(database::ComputeSellingPrice(db(), 10, 12, 25, -0.05, false, QString(), 12), inv::Error);
}

TEST_P(PricingDatabaseTest, SourceOneCountsThePostedStockCardOfTheDocument) {
    struct Case {
        const QString& item;
        const char* document;
        const char* location;
        const char* summary;
        double expected;
    };
    for (const Case& c : {Case{kItem, "INV-1", "01", "PU", 7.5},  // received less its correction
                          Case{kItem, "INV-1", "01", "RS", 1.13},  // 1.125, half away from zero
                          Case{kItem, "INV-1", "02", "PU", 70}, Case{kOther, "INV-1", "01", "PU", 80},
                          Case{kItem, "INV-7", "01", "PU", 0}, Case{kItem, "IN'V", "01", "PU", 0}})
        EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), c.item, QString::fromLatin1(c.document),
                                                     QString::fromLatin1(c.location),
                                                     QString::fromLatin1(c.summary), 1, 1, false).toDouble(),
                         c.expected)
            << c.document << " " << c.location << " " << c.summary;
}

TEST_P(PricingDatabaseTest, OtherSourcesCountPostedDeliveriesAgainstTheOrder) {
    // Posted PU lines of PO-1 at 01: 10 + 4, less the correction's 3; the open report, the
    // other location and the return do not count.
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "PO-1", "01", "PU", 2, 1, false).toDouble(), 11);
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "PO-1", "02", "PU", 2, 1, false).toDouble(), 50);
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kOther, "PO-1", "01", "PU", 2, 9, false).toDouble(), 7);
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "PO-2", "01", "PU", 2, 1, false).toDouble(), 0);

    // Where an order may hold the item on several lines, only the given line counts.
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "PO-1", "01", "PU", 2, 1, true).toDouble(), 7);
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "PO-1", "01", "PU", 2, 2, true).toDouble(), 4);
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "PO-1", "01", "PU", 2, 3, true).toDouble(), 0);
    // Source 1 is the same either way.
    EXPECT_DOUBLE_EQ(database::GetSourceQuantity(db(), kItem, "INV-1", "01", "PU", 1, 1, true).toDouble(), 7.5);
}

TEST_P(PricingDatabaseTest, TypedNumbersOfOpenDocumentsAreRefused) {
    struct Case {
        const char* number;
        const char* supplier;
        qint16 type;
        bool expected;
    };
    for (const Case& c : {Case{"", "S1", 1, true}, Case{"INV-2", "S1", 1, false},
                          Case{"INV-6", "S2", 2, false},  // empty status is open too
                          Case{"INV-1", "S1", 1, true},   // posted
                          Case{"INV-2", "S2", 1, true}, Case{"INV-2", "S1", 2, true},
                          Case{"INV-8", "S1", 1, true}, Case{"INV'2", "S1", 1, true}})
        EXPECT_EQ(database::CheckRRStatus(db(), QString::fromLatin1(c.number), QString::fromLatin1(c.supplier),
                                       c.type),
                  c.expected)
            << c.number << " " << c.supplier << " " << c.type;

    for (const auto& [number, expected] :
         {std::pair{"", true}, std::pair{"WD-1", true}, std::pair{"WD-2", false},
          std::pair{"WD-3", false}, std::pair{"WD-4", true}})
        EXPECT_EQ(database::CheckWithdrawStatus(db(), QString::fromLatin1(number)), expected) << number;
}

TEST_P(PricingDatabaseTest, ConsumptionPerMonthOfThePeriod) {
    const auto months = [this](const QString& item, const char* location, QDate start, QDate end) {
        QStringList rows;
        for (const database::MonthlyConsumption& month :
             database::sp_Inv_ConsumptionPerMonth(db(), item, QString::fromLatin1(location), QStringLiteral("WD"),
                                                  start, end))
            rows << month.month + QLatin1Char('=') + month.consumption.toString();
        return rows.join(QLatin1Char(' '));
    };
    // The edges count by day: the rows one minute before the start and on the day after the
    // end stay out; months without withdrawals show 0; the rows add up to the average's 60.
    EXPECT_EQ(months(kItem, "01", QDate(2023, 8, 15), QDate(2024, 2, 15)),
              "Aug 2023=20 Sep 2023=0 Oct 2023=0 Nov 2023=25 Dec 2023=0 Jan 2024=0 Feb 2024=15");
    EXPECT_EQ(months(kItem, "01", QDate(2023, 11, 30), QDate(2023, 11, 30)), "Nov 2023=25");
    EXPECT_EQ(months(kItem, "01", QDate(2023, 12, 1), QDate(2024, 1, 31)), "Dec 2023=0 Jan 2024=0");
    // Only the location's withdrawals of the item; the period crosses the year.
    EXPECT_EQ(months(kOther, "02", QDate(2023, 12, 31), QDate(2024, 1, 20)), "Dec 2023=0 Jan 2024=43");
    // No period, no rows.
    EXPECT_EQ(months(kItem, "01", QDate(), QDate(2024, 2, 15)), "");
    EXPECT_EQ(months(kItem, "01", QDate(2024, 2, 15), QDate(2023, 8, 15)), "");
}

TEST_P(PricingDatabaseTest, AverageConsumptionPerMonthOfThePeriod) {
    // 20 + 25 + 15 withdrawn from 15 August 2023 through 15 February 2024: 6 months.
    const inv::Decimal ten(10);
    EXPECT_EQ(database::GetAverageConsumption(db(), kItem, "01", "08/15/2023", "02/15/2024", "WD"), ten);
    EXPECT_EQ(database::GetAverageConsumption(db(), kItem, "01", QDate(2023, 8, 15), QDate(2024, 2, 15), "WD"), ten);
    // The period of the purchase-order generation: 7 and 1 months before the server date.
    const QDateTime serverDate(QDate(2024, 3, 15), QTime(16, 20));
    EXPECT_EQ(database::GetAverageConsumption(db(), kItem, "01",
                                           domain::GetDateMonthsBack("m", 7, serverDate),
                                           domain::GetDateMonthsBack("m", 1, serverDate), "WD"),
              ten);
    // Part of a month counts by its days; a period under a month counts as one month.
    EXPECT_EQ(database::GetAverageConsumption(db(), kOther, "02", "01/01/2024", "02/15/2024", "WD"),
              inv::Decimal(29));
    EXPECT_EQ(database::GetAverageConsumption(db(), kOther, "02", "01/20/2024", "01/20/2024", "WD"),
              inv::Decimal(43));
    EXPECT_EQ(database::GetAverageConsumption(db(), kItem, "01", "08/15/2023", "02/15/2024", "RT"),
              inv::Decimal::fromUnits(16666667, 5));  // five decimals, as quantities are kept
    // No period, no consumption.
    EXPECT_TRUE(database::GetAverageConsumption(db(), kItem, "01", "", "02/15/2024", "WD").isZero());
    EXPECT_TRUE(database::GetAverageConsumption(db(), kItem, "01", "02/15/2024", "08/15/2023", "WD").isZero());
    EXPECT_TRUE(database::GetAverageConsumption(db(), kItem, "09", "08/15/2023", "02/15/2024", "WD").isZero());
    EXPECT_THROW(database::GetAverageConsumption(db(), kItem, "01", "13/45/2023", "02/15/2024", "WD"),
                 inv::Error);
}

INVENTORY_INSTANTIATE_BACKENDS(PricingDatabaseTest);

}  // namespace
