#pragma once

// A small hospital for the receiving entry: the pharmacy warehouse "19" and the ward "22", two
// suppliers, and four items at "19":
//   10001 PARACETAMOL 500MG BOX   packing 100, list cost 5000, bar code 4800001, converts into
//                                 10004 there;
//   10002 AMOXICILLIN 500MG CAP   packing 10, kept by lot, an ADS stock item;
//   10003 GAUZE PAD               packing 1;
//   10004 PARACETAMOL 500MG TAB   the piece item.
// Purchase order "PO-0005" (record 5) for "19": line 1 item 10001 x 10, line 2 item 10002 x 5,
// line 3 item 10001 x 4. The signed-on user "ADMIN" keeps "19" and "22".

#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "shell/SharedState.h"
#include "shell_entry/KeyDriving.h"
#include "support/Builders.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <memory>
#include <ostream>

// Texts read in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace receiving_test {

inline inv::Decimal dec(const char* text) { return inv::Decimal::parse(QString::fromLatin1(text)).value(); }

class EntryFixture : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        using namespace test_support;
        db::Connection& c = db();
        addSite(c);
        addLocation(c, {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
        addLocation(c, {.locationID = "22", .location = "MEDICAL WARD", .isWareHouse = 1});
        addSupplier(c, {.supplierID = "1", .supplierName = "ABBOTT LABS"});
        addSupplier(c, {.supplierID = "2", .supplierName = "ZUELLIG PHARMA"});
        addUnit(c);
        addClassification(c);
        addItem(c, {.itemID = "10001", .itemName = "PARACETAMOL 500MG BOX", .itemDesc = "BIOGESIC",
                    .markupIn = 60, .markupOut = 25, .listCost = 5000, .packing = 100,
                    .barCode = "4800001", .averageCost = 50});
        addItem(c, {.itemID = "10002", .itemName = "AMOXICILLIN 500MG CAP", .itemDesc = "AMOXIL",
                    .listCost = 85, .packing = 10, .averageCost = 8.5, .withLotNumber = 1});
        addItem(c, {.itemID = "10003", .itemName = "GAUZE PAD", .itemDesc = "STERILE", .listCost = 12,
                    .packing = 1, .averageCost = 10});
        addItem(c, {.itemID = "10004", .itemName = "PARACETAMOL 500MG TAB", .itemDesc = "BIOGESIC",
                    .listCost = 50, .packing = 1, .averageCost = 0.5});
        addInvent(c, {.itemID = "10001", .onHand = 40, .markupIn = 60, .markupOut = 25,
                      .sellingPriceIn = 8000, .sellingPriceOut = 6250, .averageCost = 50,
                      .transCode = "10004"});
        addInvent(c, {.itemID = "10002", .onHand = 5, .markupIn = 50, .markupOut = 20,
                      .averageCost = 8.5, .isADSStock = 1, .adsStock = 3});
        addInvent(c, {.itemID = "10003", .onHand = 0, .markupIn = 30, .markupOut = 10});
        addInvent(c, {.itemID = "10004", .onHand = 0});
        addPOHeader(c, {.recordNumber = 5, .poNumber = "PO-0005"});
        addPOLine(c, {.recordNumber = 5, .sequenceNumber = 1, .poNumber = "PO-0005", .itemID = "10001",
                      .quantity = 10, .packing = 100, .unitCost = 5000});
        addPOLine(c, {.recordNumber = 5, .sequenceNumber = 2, .poNumber = "PO-0005", .itemID = "10002",
                      .quantity = 5, .packing = 10, .unitCost = 85});
        addPOLine(c, {.recordNumber = 5, .sequenceNumber = 3, .poNumber = "PO-0005", .itemID = "10001",
                      .quantity = 4, .packing = 100, .unitCost = 5000});
        addUser(c, {.locations = {"19", "22"}});
    }

    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    QString orderLineState(int sequence) {
        return value("SELECT COALESCE(OrderStatus, 'U') FROM tbInvPODetails WHERE RecordNumber = 5 "
                     "AND SequenceNumber = ?",
                     {sequence})
            .toString();
    }
};

// Types into a box as a user does and leaves it with Enter (the window made active again, as it
// is once a lookup shown before has closed).
inline void fill(QWidget* box, const QString& text) {
    QApplication::processEvents();
    QApplication::setActiveWindow(box->window());
    box->setFocus();
    QApplication::processEvents();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    entry_test::type(text);
    entry_test::enter();
    QApplication::processEvents();
}

// Saves a picture of a window for a person to look at.
using test_support::keepPicture;

}  // namespace receiving_test
