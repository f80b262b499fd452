// Every kind of stock document posted one after the other on a small hospital, and every figure
// the postings store read back: the stock-card rows in the order written, the balance rows, the
// product master's costs, the documents' states and numbers, the order lines, the adjustment
// rows. The expected table is what the engine stored when its postings wrote line by line; a
// posting that works in sets must store exactly the same, on both backends.
#include "database/documents/DocumentPosting.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldValue.h"
#include "platform/db/InsertRow.h"
#include "receiving/ReceivingPosting.h"
#include "stock_movements/AdjustmentSave.h"
#include "stock_movements/ItemToItem.h"
#include "stock_movements/TransferPosting.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <algorithm>

using test_support::someDay;

namespace {

// Builds a time on the given day of the one fixed month that every document here uses. Every date
// column in kStored depends on that month and year, so changing them changes every expected row.
// The day must exist in that month, or QDate is invalid and so is the QDateTime.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2024, 3, day), QTime(hour, minute)); }

// The warehouse "19" (prefix "PW") and the ward "22", which keeps stock. A01 is a box of 100
// tablets A02; B01 has stock below 0 at the ward; C01 is held partly as ADS stock; D01 was counted
// the day after the postings; E01 has no balance row; F01 is a pack of 10 tablets A02 at the ward;
// G01 is counted at the ward.
class PostingFiguresTest : public test_support::DatabaseTest {
protected:
    // Runs before each test and builds the data the class comment describes. The expected table
    // relies on every row made here; for example, it opens with one OPENING stock-card row for
    // each counted balance row.
    void prepare() override {
        db::Connection& c = db();
        test_support::worksAs(c);
        using namespace test_support;
        addSite(c);
        // The prefix shows up in the posted receipt's number: kStored expects header 1 to read
        // "PW-000001" and the counter of "19" to be 1, while the counter of "22" stays null.
        addLocation(c, {.locationID = "19", .rrPrefix = "PW"});
        addLocation(c, {.locationID = "22", .location = "MEDICAL WARD", .isWareHouse = 1});
        addSupplier(c);
        addUnit(c);
        addClassification(c);
        // Packing, list cost and master average cost for each item. In kStored, A01's average
        // moves from 50 to 49.77900, which is (130 × 50 + 481.2345 + 237.5 + 49) / 146. That is
        // the opening stock of both locations at the master cost, plus the three A01 receipt
        // lines, over 130 + 16 pieces.
        const struct {
            const char* item;
            int packing;
            double listCost, averageCost;
        } items[] = {{"A01", 100, 5000, 50},  {"A02", 1, 0.6, 0.5},     {"B01", 1, 13, 12.34567},
                     {"C01", 1, 3, 2.45},     {"D01", 1, 10, 9.5},      {"E01", 1, 4, 3.1},
                     {"F01", 10, 0.4, 0.35},  {"G01", 1, 21, 20.25}};
        for (const auto& item : items)
            addItem(c, {.itemID = item.item, .itemName = QStringLiteral("ITEM %1").arg(item.item),
                        .listCost = item.listCost, .packing = item.packing, .averageCost = item.averageCost});
        // The balance rows. A row with an invalid `counted` gets no opening stock-card row. E01
        // has no entry here at all, so it has no balance row until the receipt creates one.
        const struct {
            const char* location;
            const char* item;
            double onHand, adsStock;
            const char* transCode;
            QDateTime counted;
        } stock[] = {
            {"19", "A01", 100, 0, "A02", at(1, 6)}, {"22", "A01", 30, 0, "A02", at(1, 6)},
            {"19", "A02", 0, 0, "", {}},            {"22", "A02", 10, 0, "", at(1, 6)},
            {"19", "B01", 40, 0, "", at(1, 6)},     {"22", "B01", -5, 0, "", at(1, 6)},
            {"19", "C01", 20, 3, "", at(1, 6)},     {"19", "D01", 70, 0, "", at(2, 8)},
            {"19", "F01", 7.5, 0, "", at(1, 6)},    {"22", "F01", 0, 0, "A02", {}},
            {"19", "G01", 12, 0, "", at(1, 6)},     {"22", "G01", 4, 0, "", at(1, 6)},
        };
        for (const auto& s : stock) {
            // Every balance row starts with AverageCost 1, which differs from each item's master
            // cost. kStored therefore shows which rows the postings rewrite (19 A01 becomes
            // 49.77900) and which they leave alone (G01 stays 1.00000 at both locations).
            addInvent(c, {.locationID = s.location, .itemID = s.item, .onHand = s.onHand, .averageCost = 1,
                          .adsStock = s.adsStock, .transCode = s.transCode, .lastInventoryCount = s.counted});
            // Only counted rows get an OPENING "AD" row whose balance is the opening on hand. That
            // gives the ten OPENING rows that kStored starts with; 19 A02 and 22 F01 have none.
            if (s.counted.isValid())
                addStockCard(c, {.locationID = s.location, .itemID = s.item, .transDate = s.counted,
                                 .quantity = s.onHand, .refNum = "OPENING", .summaryCode = "AD",
                                 .balance = s.onHand});
        }
    }

    // The request every posting here uses. The user "CLERK1" is what the posted stock-card rows
    // carry. `convert` is true for the receipt and the transfer, whose tagged lines must be
    // converted, and false for the correction and the return, which have no tags.
    database::PostingRequest request(int record, bool convert) {
        return {.recordNumber = record, .userID = "CLERK1", .serverDate = someDay(23), .convertTaggedLines = convert};
    }

    // A receiving report of many lines against an order: repeated items, ADS lines (one of an
    // item counted after it), an item counted after it, an item without a balance row, two
    // lines tagged for conversion into the same pieces.
    void postReceipt() {
        test_support::addPOHeader(db());
        const struct {
            int sequence;
            const char* item;
            double quantity;
        } orderLines[] = {{1, "A01", 20}, {2, "B01", 3.25}, {3, "C01", 6}, {4, "D01", 10}};
        // Every line starts with OrderStatus "X"; kStored shows each one turned into "P" or "B" by
        // the receipt.
        for (const auto& line : orderLines)
            test_support::addPOLine(db(), {.sequenceNumber = line.sequence, .itemID = line.item,
                                           .quantity = line.quantity, .orderStatus = "X"});
        // poRecordNumber ties the header to the order added just above, which is what lets the
        // lines' sequence numbers update the order lines.
        test_support::addReceivingHeader(db(), {.recordNumber = 1, .transNum = "INV-1", .transDate = at(1, 8),
                                                .poRecordNumber = 1});
        // `ads` marks a line received as ADS stock. A null `sequence` means the line belongs to no
        // order line, so the line also gets a null poRecordNumber.
        const struct {
            const char* item;
            double quantity, netCost;
            int ads;
            QVariant sequence;
        } lines[] = {
            {"A01", 10, 48.12345, 0, 1}, {"B01", 3, 11.11111, 0, 2}, {"C01", 4, 2.5, 1, 3},
            {"A01", 5, 47.5, 0, 1},      {"D01", 6, 9.87654, 0, 4},  {"C01", 2, 2.6, 0, 3},
            {"E01", 1.5, 3.33333, 0, {}}, {"B01", 0.25, 11.2, 0, 2}, {"F01", 2, 0.33333, 0, {}},
            {"A01", 1, 49, 0, 1},        {"D01", 1, 9.9, 1, {}},
        };
        int number = 0;
        // Each line's expiry is its line number turned into a day, so every stock-card row in
        // kStored shows which line wrote it. List cost is net cost × 100. kStored expects the
        // master list cost to end at the last line of each item, for example A01 at 49 × 100 =
        // 4900 and B01 at 11.2 × 100 = 1120.
        for (const auto& line : lines)
            test_support::addReceivingLine(
                db(), {.recordNumber = 1, .lineNumber = ++number, .itemID = line.item, .quantity = line.quantity,
                       .netCost = line.netCost, .expirationDate = at(number, 0).addYears(2),
                       .listCost = line.netCost * 100,
                       .poRecordNumber = line.sequence.isNull() ? QVariant() : QVariant(1),
                       .poSequenceNumber = line.sequence, .isADS = line.ads});
        // Tags 2 A01 boxes at "19" for conversion but names no receiving item. kStored expects
        // A02, the TransCode on 19 A01's balance row, to receive 2 × 100 = 200 pieces at 49.77900
        // / 100 = 0.49779.
        db::insertRow(db(), QStringLiteral("tbinvItemTransfer"),
                      {{"RecordNumber", 1}, {"SourceItem", "A01"}, {"SourceLocation", "19"},
                       {"QtyTransferred", 2}, {"ListCostSource", 5000}, {"ListCostRec", 50}, {"UserID", "ADMIN"}});
        // Tags 3 packs of F01 for conversion into A02, giving 3 × 10 = 30 pieces. F01's average
        // becomes (7.5 × 0.35 + 0.66666) / 9.5 = 0.34649, so each piece costs 0.03465.
        db::insertRow(db(), QStringLiteral("tbinvItemTransfer"),
                      {{"RecordNumber", 1}, {"SourceItem", "F01"}, {"ReceivingItem", "A02"}, {"SourceLocation", "19"},
                       {"QtyTransferred", 3}, {"ListCostSource", 4}, {"UserID", "ADMIN"}});
        // Passing `true` here is what makes the two tags above convert; kStored shows the
        // conversion rows as the item-transfer rows, marked "P".
        ASSERT_EQ(receiving::postReceivingDocument(db(), request(1, true)).result, database::PostingResult::Posted);
    }

    // A correction entry of the receipt, and a return of repeated items, one counted after it.
    void postCorrectionAndReturn() {
        // A correction entry of INV-1 that takes back one B01. kStored expects B01 at "19" to go
        // from 43.25 to 42.25.
        test_support::addReceivingHeader(db(), {.recordNumber = 2, .transNum = "INV-1", .transDate = at(1, 9),
                                                .correctionEntry = 1});
        test_support::addReceivingLine(db(), {.recordNumber = 2, .itemID = "B01", .quantity = -1, .netCost = -11.11111});
        // A return to the supplier with an empty RRNumber. kStored shows that empty RRNumber as
        // the trailing space in "3.00000 P ", because the fields are joined by spaces.
        test_support::addReceivingHeader(db(), {.recordNumber = 3, .summaryCode = "RS", .rrNumber = "",
                                                .transNum = "RS-1", .transDate = at(1, 10)});
        const struct {
            const char* item;
            double quantity, netCost;
        } lines[] = {{"B01", 2, 11.5}, {"F01", 0.5, 0.35}, {"B01", 1, 11.6}, {"D01", 3, 9.5}};
        int number = 0;
        for (const auto& line : lines)
            test_support::addReceivingLine(db(), {.recordNumber = 3, .lineNumber = ++number, .itemID = line.item,
                                                  .quantity = line.quantity, .netCost = line.netCost});
        for (int record : {2, 3})
            ASSERT_EQ(receiving::postReceivingDocument(db(), request(record, false)).result,
                      database::PostingResult::Posted);
    }

    // A transfer to the ward of repeated items, one line converted there into pieces.
    void postTransfer() {
        // Moves stock from the default source location to the ward "22". Each line gets a
        // stock-card row at both ends: "WD" at "19" and "RT" at "22".
        test_support::addWithdrawalHeader(db(), {.targetLocationID = "22", .transDate = at(1, 11), .transNum = "19-1"});
        const struct {
            const char* item;
            double quantity;
        } lines[] = {{"A01", 3}, {"B01", 1.5}, {"A01", 2}, {"C01", 1}, {"F01", 1}, {"G01", 2}};
        int number = 0;
        for (const auto& line : lines)
            test_support::addWithdrawalLine(db(), {.lineNumber = ++number, .itemID = line.item,
                                                   .quantity = line.quantity, .expiryDate = at(2, 0).addYears(1)});
        test_support::addWithdrawalTag(
            db(), {.lineNumber = 5, .sourceItem = "F01", .receivingItem = "A02", .targetLocation = "22"});
        ASSERT_EQ(stock_movements::postTransfer(db(), request(1, true)).result, database::PostingResult::Posted);
    }

    // A count with a later transfer into the ward, a count dated before the item's last count, a
    // credit memo, and a conversion made by hand.
    void postAdjustmentsAndConversion() {
        using stock_movements::AdjustmentKind;
        // The G01 count at 09:30 reads 15 while the ward holds 4 + 2 = 6 (OldBalance 6). kStored
        // expects OnHand 17, because the 2 transferred in at 11:00 come after the count's time.
        // The D01 count is dated before D01's last count: kStored keeps OnHand 70 and the later
        // count date. It still writes its adjustment row (70 → 66).
        const stock_movements::Adjustment adjustments[] = {
            {.kind = AdjustmentKind::PhysicalCount, .locationID = "22", .itemID = "G01", .documentNumber = "CNT-1",
             .transDate = at(1, 9, 30), .quantity = 15, .expiry = QDate(2026, 5, 31), .userID = "CLERK1"},
            {.kind = AdjustmentKind::PhysicalCount, .locationID = "19", .itemID = "D01", .documentNumber = "CNT-2",
             .transDate = at(1, 7), .quantity = 66, .userID = "CLERK1"},
            {.kind = AdjustmentKind::CreditMemo, .locationID = "19", .itemID = "B01", .documentNumber = "CM-1",
             .transDate = at(1, 12, 30), .quantity = 4, .expiry = QDate(2025, 1, 31), .userID = "CLERK1"},
        };
        for (const auto& adjustment : adjustments)
            stock_movements::saveAdjustment(db(), adjustment);
        // Converts one A01 box into 100 A02 pieces at the ward by hand. kStored shows a "WD" row
        // and an "RT" row under ITI-1, with A02 at 0.49779.
        stock_movements::saveItemToItem(db(), {.sourceItem = "A01", .receivingItem = "A02", .locationID = "22",
                                               .documentNumber = "ITI-1", .transDate = at(1, 13),
                                               .quantity = inv::Decimal(1), .receive = inv::Decimal(100),
                                               .userID = "CLERK1"});
    }

    // Every figure the postings store, a row per text: numbers at the stored scale, dates to the
    // millisecond, '-' for null. Columns: T text, N number, D date and time.
    QStringList stored() {
        // Each `kinds` string needs exactly one letter per selected column, in the same order. A
        // column added to a query needs its letter added too.
        const struct {
            const char* kinds;
            const char* sql;
        } tables[] = {
            {"TTDNTTTNDTTNNN",
             "SELECT LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, SummaryCode, NetCost, "
             "Consumption_Date, UserID, TargetLocationID, Balance, RRecordNumber, Amount "
             "FROM tbInvStockCard ORDER BY StockCardID"},
            {"TTNNNTTNDD",
             "SELECT LocationID, ItemID, OnHand, ADSStock, AverageCost, PriceStatusIn, PriceStatusOut, ManualCount, "
             "LastInventoryCount, ExpiryDate FROM tbInvent ORDER BY ItemID, LocationID"},
            {"TNN", "SELECT ItemID, AverageCost, ListCost FROM tbInvMaster ORDER BY ItemID"},
            {"NTT", "SELECT RecordNumber, Status, RRNumber FROM tbInvRRHeader ORDER BY RecordNumber"},
            {"NT", "SELECT RecordNumber, Status FROM tbInvWithdrawHeader ORDER BY RecordNumber"},
            {"NNNT", "SELECT SequenceNumber, QuantityRecv, BackOrder, OrderStatus FROM tbInvPODetails "
                     "ORDER BY SequenceNumber"},
            {"T", "SELECT OrderStatus FROM tbInvPOHeader"},
            {"TN", "SELECT LocationID, RRCounter FROM tbInvLocation ORDER BY LocationID"},
            {"TT", "SELECT SourceItem, Status FROM tbinvItemTransfer ORDER BY SourceItem"},
            {"TT", "SELECT SourceItem, Status FROM tbinvWDItemTransfer ORDER BY SourceItem"},
            {"TTTDNNNTD",
             "SELECT LocationID, ItemID, TransNum, TransDate, OldBalance, NewBalance, AverageCost, UserID, "
             "ExpiryDate FROM tbInvAdjustment ORDER BY TransNum"},
        };
        // Rows from all tables are put into one list, in the order the tables are listed. kStored
        // follows that same order, so reordering either one breaks the comparison.
        QStringList rows;
        for (const auto& table : tables) {
            const db::Recordset rs = db().open(QString::fromLatin1(table.sql));
            for (int row = 0; row < rs.recordCount(); ++row) {
                QStringList fields;
                for (int column = 0; column < rs.fieldCount(); ++column) {
                    const QVariant value = db::normalisedValue(rs.valueAt(row, column));
                    // The null check comes first, so a null number or date prints as "-" instead
                    // of being formatted as zero or an empty date.
                    if (value.isNull())
                        fields << QStringLiteral("-");
                    else if (table.kinds[column] == 'N')
                        fields << db::field::decimal(value).toFixed(5);
                    else if (table.kinds[column] == 'D')
                        fields << value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
                    else
                        fields << value.toString();
                }
                // Fields are joined with single spaces, so an empty text field shows as two
                // adjacent spaces or as a trailing space.
                rows << fields.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
};

// What the line-by-line engine stored for the documents above: the stock card, the balance rows,
// the product master, the receiving headers, the transfer, the order lines and the order, the
// locations' counters, the conversion tags, the adjustment rows.
const char* const kStored[] = {
    "19 A01 2024-03-01 06:00:00.000 100.00000 OPENING P AD 0.00000 - ADMIN - 100.00000 - -",
    "22 A01 2024-03-01 06:00:00.000 30.00000 OPENING P AD 0.00000 - ADMIN - 30.00000 - -",
    "22 A02 2024-03-01 06:00:00.000 10.00000 OPENING P AD 0.00000 - ADMIN - 10.00000 - -",
    "19 B01 2024-03-01 06:00:00.000 40.00000 OPENING P AD 0.00000 - ADMIN - 40.00000 - -",
    "22 B01 2024-03-01 06:00:00.000 -5.00000 OPENING P AD 0.00000 - ADMIN - -5.00000 - -",
    "19 C01 2024-03-01 06:00:00.000 20.00000 OPENING P AD 0.00000 - ADMIN - 20.00000 - -",
    "19 D01 2024-03-02 08:00:00.000 70.00000 OPENING P AD 0.00000 - ADMIN - 70.00000 - -",
    "19 F01 2024-03-01 06:00:00.000 7.50000 OPENING P AD 0.00000 - ADMIN - 7.50000 - -",
    "19 G01 2024-03-01 06:00:00.000 12.00000 OPENING P AD 0.00000 - ADMIN - 12.00000 - -",
    "22 G01 2024-03-01 06:00:00.000 4.00000 OPENING P AD 0.00000 - ADMIN - 4.00000 - -",
    "19 A01 2024-03-01 08:00:00.000 10.00000 INV-1 P PU 48.12345 2026-03-01 00:00:00.000 CLERK1 1 110.00000 1.00000 481.23450",
    "19 B01 2024-03-01 08:00:00.000 3.00000 INV-1 P PU 11.11111 2026-03-02 00:00:00.000 CLERK1 1 43.00000 1.00000 33.33333",
    "19 C01 2024-03-01 08:00:00.000 4.00000 INV-1 P PU 2.50000 2026-03-03 00:00:00.000 CLERK1 1 20.00000 1.00000 10.00000",
    "19 A01 2024-03-01 08:00:00.000 5.00000 INV-1 P PU 47.50000 2026-03-04 00:00:00.000 CLERK1 1 115.00000 1.00000 237.50000",
    "19 D01 2024-03-01 08:00:00.000 6.00000 INV-1 P PU 9.87654 2026-03-05 00:00:00.000 CLERK1 1 70.00000 1.00000 59.25924",
    "19 C01 2024-03-01 08:00:00.000 2.00000 INV-1 P PU 2.60000 2026-03-06 00:00:00.000 CLERK1 1 20.00000 1.00000 5.20000",
    "19 E01 2024-03-01 08:00:00.000 1.50000 INV-1 P PU 3.33333 2026-03-07 00:00:00.000 CLERK1 1 1.50000 1.00000 5.00000",
    "19 B01 2024-03-01 08:00:00.000 0.25000 INV-1 P PU 11.20000 2026-03-08 00:00:00.000 CLERK1 1 43.25000 1.00000 2.80000",
    "19 F01 2024-03-01 08:00:00.000 2.00000 INV-1 P PU 0.33333 2026-03-09 00:00:00.000 CLERK1 1 9.50000 1.00000 0.66666",
    "19 A01 2024-03-01 08:00:00.000 1.00000 INV-1 P PU 49.00000 2026-03-10 00:00:00.000 CLERK1 1 116.00000 1.00000 49.00000",
    "19 D01 2024-03-01 08:00:00.000 1.00000 INV-1 P PU 9.90000 2026-03-11 00:00:00.000 CLERK1 1 70.00000 1.00000 9.90000",
    "19 A01 2024-03-01 08:00:00.000 2.00000 1 P WD 49.77900 - CLERK1 19 114.00000 - -",
    "19 A02 2024-03-01 08:00:00.000 200.00000 1 P RT 0.49779 - CLERK1 19 200.00000 - -",
    "19 F01 2024-03-01 08:00:00.000 3.00000 1 P WD 0.34649 - CLERK1 19 6.50000 - -",
    "19 A02 2024-03-01 08:00:00.000 30.00000 1 P RT 0.03465 - CLERK1 19 230.00000 - -",
    "19 B01 2024-03-01 09:00:00.000 -1.00000 INV-1 P PU -11.11111 - CLERK1 1 42.25000 2.00000 11.11111",
    "19 B01 2024-03-01 10:00:00.000 2.00000 RS-1 P RS 11.50000 - CLERK1 1 - 3.00000 -",
    "19 F01 2024-03-01 10:00:00.000 0.50000 RS-1 P RS 0.35000 - CLERK1 1 - 3.00000 -",
    "19 B01 2024-03-01 10:00:00.000 1.00000 RS-1 P RS 11.60000 - CLERK1 1 - 3.00000 -",
    "19 D01 2024-03-01 10:00:00.000 3.00000 RS-1 P RS 9.50000 - CLERK1 1 - 3.00000 -",
    "19 F01 2024-03-01 11:00:00.000 1.00000 19-1 P WD 0.34649 - CLERK1 22 5.00000 - 0.34649",
    "22 F01 2024-03-01 11:00:00.000 1.00000 19-1 P RT 0.34649 - CLERK1 19 1.00000 - 0.34649",
    "22 F01 2024-03-01 11:00:00.000 1.00000 19-1 P WD 0.34649 - CLERK1 22 0.00000 - -",
    "22 A02 2024-03-01 11:00:00.000 10.00000 19-1 P RT 0.03465 - CLERK1 22 20.00000 - -",
    "19 A01 2024-03-01 11:00:00.000 3.00000 19-1 P WD 49.77900 2025-03-02 00:00:00.000 CLERK1 22 111.00000 - 149.33700",
    "19 B01 2024-03-01 11:00:00.000 1.50000 19-1 P WD 12.25341 2025-03-02 00:00:00.000 CLERK1 22 37.75000 - 18.38012",
    "19 A01 2024-03-01 11:00:00.000 2.00000 19-1 P WD 49.77900 2025-03-02 00:00:00.000 CLERK1 22 109.00000 - 99.55800",
    "19 C01 2024-03-01 11:00:00.000 1.00000 19-1 P WD 2.46724 2025-03-02 00:00:00.000 CLERK1 22 19.00000 - 2.46724",
    "19 G01 2024-03-01 11:00:00.000 2.00000 19-1 P WD 20.25000 2025-03-02 00:00:00.000 CLERK1 22 10.00000 - 40.50000",
    "22 A01 2024-03-01 11:00:00.000 3.00000 19-1 P RT 49.77900 2025-03-02 00:00:00.000 CLERK1 19 33.00000 - 149.33700",
    "22 B01 2024-03-01 11:00:00.000 1.50000 19-1 P RT 12.25341 2025-03-02 00:00:00.000 CLERK1 19 -3.50000 - 18.38012",
    "22 A01 2024-03-01 11:00:00.000 2.00000 19-1 P RT 49.77900 2025-03-02 00:00:00.000 CLERK1 19 35.00000 - 99.55800",
    "22 C01 2024-03-01 11:00:00.000 1.00000 19-1 P RT 2.46724 2025-03-02 00:00:00.000 CLERK1 19 1.00000 - 2.46724",
    "22 G01 2024-03-01 11:00:00.000 2.00000 19-1 P RT 20.25000 2025-03-02 00:00:00.000 CLERK1 19 6.00000 - 40.50000",
    "22 G01 2024-03-01 09:30:00.000 15.00000 CNT-1 P AD - 2026-05-31 00:00:00.000 CLERK1 - 15.00000 - -",
    "19 D01 2024-03-01 07:00:00.000 66.00000 CNT-2 P AD - - CLERK1 - 66.00000 - -",
    "19 B01 2024-03-01 12:30:00.000 4.00000 CM-1 P CM 12.25341 2025-01-31 00:00:00.000 CLERK1 - 41.75000 - -",
    "22 A01 2024-03-01 13:00:00.000 1.00000 ITI-1 P WD 49.77900 - CLERK1 22 34.00000 - -",
    "22 A02 2024-03-01 13:00:00.000 100.00000 ITI-1 P RT 0.49779 - CLERK1 22 120.00000 - -",
    "19 A01 109.00000 0.00000 49.77900 N N - 2024-03-01 06:00:00.000 -",
    "22 A01 34.00000 0.00000 49.77900 - - - 2024-03-01 06:00:00.000 -",
    "19 A02 230.00000 0.00000 0.44493 - - - - -",
    "22 A02 120.00000 0.00000 0.44493 - - - 2024-03-01 06:00:00.000 -",
    "19 B01 41.75000 0.00000 12.25341 N N 41.75000 2024-03-01 12:30:00.000 2025-01-31 00:00:00.000",
    "22 B01 -3.50000 0.00000 12.25341 - - - 2024-03-01 06:00:00.000 -",
    "19 C01 19.00000 9.00000 2.46724 N N - 2024-03-01 06:00:00.000 -",
    "22 C01 1.00000 - - - - - - -",
    "19 D01 70.00000 7.00000 9.53454 N N - 2024-03-02 08:00:00.000 -",
    "19 E01 1.50000 - 3.33333 N N - - -",
    "19 F01 5.00000 0.00000 0.34649 N N - 2024-03-01 06:00:00.000 -",
    "22 F01 0.00000 0.00000 0.34649 - - - - -",
    "19 G01 10.00000 0.00000 1.00000 - - - 2024-03-01 06:00:00.000 -",
    "22 G01 17.00000 0.00000 1.00000 - - 15.00000 2024-03-01 09:30:00.000 2026-05-31 00:00:00.000",
    "A01 49.77900 4900.00000",
    "A02 0.44493 50.00000",
    "B01 12.25341 1120.00000",
    "C01 2.46724 260.00000",
    "D01 9.53454 990.00000",
    "E01 3.33333 333.33300",
    "F01 0.34649 33.33300",
    "G01 20.25000 21.00000",
    "1.00000 P PW-000001",
    "2.00000 P New",
    "3.00000 P ",
    "1.00000 P",
    "1.00000 16.00000 4.00000 B",
    "2.00000 3.25000 0.00000 P",
    "3.00000 6.00000 0.00000 P",
    "4.00000 6.00000 4.00000 B",
    "B",
    "19 1.00000",
    "22 -",
    "A01 P",
    "F01 P",
    "F01 P",
    "19 B01 CM-1 2024-03-01 12:30:00.000 37.75000 41.75000 12.25341 CLERK1 2025-01-31 00:00:00.000",
    "22 G01 CNT-1 2024-03-01 09:30:00.000 6.00000 15.00000 20.25000 CLERK1 2026-05-31 00:00:00.000",
    "19 D01 CNT-2 2024-03-01 07:00:00.000 70.00000 66.00000 9.53454 CLERK1 -",
};

// The four steps must run in this order. Their document dates, record numbers and stock-card order
// are all what kStored expects.
TEST_P(PostingFiguresTest, EveryDocumentStoresWhatItStoredLineByLine) {
    postReceipt();
    postCorrectionAndReturn();
    postTransfer();
    postAdjustmentsAndConversion();

    const QStringList rows = stored();
    QStringList expected;
    for (const char* row : kStored)
        expected << QString::fromLatin1(row);
    // The loop runs to the longer of the two lists, so a missing or extra row shows as "(none)"
    // against its counterpart and is reported with its 1-based row number.
    for (qsizetype i = 0; i < std::max(rows.size(), expected.size()); ++i)
        EXPECT_EQ(rows.value(i, QStringLiteral("(none)")).toStdString(),
                  expected.value(i, QStringLiteral("(none)")).toStdString())
            << "row " << i + 1;
    // The stock card must also agree with the balance rows, apart from the row-by-row figures
    // above.
    test_support::expectLedgerMatchesBalances(db());
}

// Columns the postings read widened by another session (an upgrade step, or a DBA) while this
// workstation holds the postings' statements prepared: a receipt, a return, a transfer and a
// count each post at the first try, and store what they store on a database left as it was.
TEST_P(PostingFiguresTest, PostgreSQLColumnsWidenedMeanwhileStoreTheSameFigures) {
    // The test needs PostgreSQL's column type changes and prepared statements.
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite changes no column's type";
    {
        // Nothing from this first run may remain after the block ends, because the figures below
        // must match kStored as if each document were posted only once.
        db::Transaction undone(db());  // the postings run once, to be kept prepared
        postReceipt();
        postCorrectionAndReturn();
        postTransfer();
        postAdjustmentsAndConversion();
    }
    // Opens a different session so that the type changes happen outside this connection, which
    // keeps its statements prepared from the run above.
    database().openAnother()->executeScript(
        "ALTER TABLE tbInvRRHeader ALTER COLUMN TransNum TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvRRDetails ALTER COLUMN ItemID TYPE VARCHAR(24);\n"
        "ALTER TABLE tbinvItemTransfer ALTER COLUMN SourceItem TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvWithdrawHeader ALTER COLUMN TransNum TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvWithdrawDetails ALTER COLUMN ItemID TYPE VARCHAR(24);\n"
        "ALTER TABLE tbinvWDItemTransfer ALTER COLUMN SourceItem TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvAdjustment ALTER COLUMN ItemID TYPE VARCHAR(24), ALTER COLUMN TransNum TYPE VARCHAR(24);\n"
        "ALTER TABLE tbInvStockCard ALTER COLUMN ItemID TYPE VARCHAR(24);");
    // The same documents are posted again on the same connection, now against the widened columns.
    // The ASSERTs inside the helpers require each one to post at the first try.
    postReceipt();
    postCorrectionAndReturn();
    postTransfer();
    postAdjustmentsAndConversion();

    const QStringList rows = stored();
    // The whole table is compared as one text, so a single expectation reports any difference.
    EXPECT_EQ(rows.join('\n').toStdString(), QStringList(std::begin(kStored), std::end(kStored)).join('\n').toStdString());
    test_support::expectLedgerMatchesBalances(db());
}

// Runs both tests on each backend; the second test skips itself on SQLite.
INVENTORY_INSTANTIATE_BACKENDS(PostingFiguresTest);

}  // namespace
