#include "database/documents/DocumentPosting.h"
#include "database/sample/SampleHospital.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "purchase_orders/PurchaseOrderPrinting.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "purchase_orders/frmPODetails.h"
#include "purchase_orders/frmPOHeader.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReport.h"
#include "receiving/frmPurchaseRecording.h"
#include "receiving/frmRRHeader.h"
#include "requisitions/RequisitionStore.h"
#include "requisitions/frmRIVDetails.h"
#include "requisitions/frmRIVHeader.h"
#include "session/Session.h"
#include "shell/StartupLoaders.h"
#include "stock_movements/ReturnDocument.h"
#include "stock_movements/TransferDocuments.h"
#include "stock_movements/TransferPosting.h"
#include "stock_movements/TransferStore.h"
#include "stock_movements/frmReturnToSupplier.h"
#include "stock_movements/frmTransferInOut.h"
#include "stock_movements/frmWithdrawHeader.h"
#include "support/AuditLog.h"
#include "support/Builders.h"
#include "support/LedgerCheck.h"
#include "support/MainWindowSession.h"
#include "support/RegisterGrid.h"
#include "support/SignedOn.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

using namespace test_support::registers;
using test_support::someDay;

enum Button { Edit = 1, Print = 2, Post = 3, Delete = 4, Refresh = 5 };

// A kind of document as its register lists it and as another workstation saves, deletes and
// posts it. A document saved with a tag shows the tag in the tag column of its row.
struct Kind {
    const char* entry;  // the main window's entry that opens the register
    const char* word;   // what the register calls one document
    const char* headerTable;
    const char* linesTable;
    int tagColumn;
    int numberColumn;  // the number the register's audit rows name a document by
    std::function<qint64(db::Connection&, const QString& tag, int units)> save;
    std::function<void(db::Connection&, qint64 recordNumber)> remove;
    // The posting the register runs; none where the register does not post.
    std::function<database::PostingResult(db::Connection&, const database::PostingRequest&)> post;
    // Gives the register its entry window, which Edit opens once `meanwhile` has run: after the
    // register's check of the row, before the window reads the document.
    std::function<void(shell::DocumentRegister&, std::function<void()> meanwhile)> editAfter;
    // The register reads its list again each time it becomes the active window; the others only
    // after a button's action asked for it.
    bool readsListWhenActivated = false;
};

database::PostingResult postReceiving(db::Connection& c, const database::PostingRequest& request) {
    return receiving::postReceivingDocument(c, request).result;
}

const Kind kKinds[] = {
    {"mnuPurchase", "receiving report", "tbInvRRHeader", "tbInvRRDetails", 4, 4,
     [](db::Connection& c, const QString& tag, int units) {
         return receiving::saveReceivingReport(
                    c, {.locationID = "19", .transactionType = 3, .supplierID = "1", .documentNumber = tag,
                        .transDate = someDay()},
                    {{.itemID = "10003", .packing = inv::Decimal(1), .quantity = inv::Decimal(units)}}, "ADMIN")
             .recordNumber;
     },
     [](db::Connection& c, qint64 record) { receiving::deleteOpenDocument(c, record); }, postReceiving,
     [](shell::DocumentRegister& w, std::function<void()> meanwhile) {
         static_cast<receiving::frmRRHeader&>(w).setEntryWindow([meanwhile](auto document) {
             meanwhile();
             return receiving::showReceivingEntry(document);
         });
     }},
    {"mnuReturn", "return", "tbInvRRHeader", "tbInvRRDetails", 4, 4,
     [](db::Connection& c, const QString& tag, int units) {
         return stock_movements::saveReturn(
                    c, {.locationID = "19", .supplierID = "1", .transDate = someDay(), .documentNumber = tag,
                        .invoiceNumber = "SI-55871"},
                    {{.itemID = "10001", .netCost = inv::Decimal(2), .quantity = inv::Decimal(units),
                      .total = inv::Decimal(2 * units)}})
             .recordNumber;
     },
     [](db::Connection& c, qint64 record) { receiving::deleteOpenDocument(c, record); }, postReceiving,
     [](shell::DocumentRegister& w, std::function<void()> meanwhile) {
         static_cast<receiving::frmRRHeader&>(w).setEntryWindow([meanwhile](auto document) {
             meanwhile();
             return stock_movements::showReturnEntry(document);
         });
     }},
    {"mnuWithdraw", "transfer", "tbInvWithdrawHeader", "tbInvWithdrawDetails", 4, 4,
     [](db::Connection& c, const QString& tag, int units) {
         return stock_movements::saveTransfer(
                    c, {.header = {.locationID = "19", .targetLocationID = "20", .transDate = someDay(),
                                   .documentNumber = tag},
                        .lines = {{.itemID = "10001", .quantity = inv::Decimal(units), .unitCost = inv::Decimal(2)}}},
                    {.employeeCode = "ADMIN"})
             .recordNumber;
     },
     [](db::Connection& c, qint64 record) { stock_movements::deleteOpenTransfer(c, record); },
     [](db::Connection& c, const database::PostingRequest& request) {
         return stock_movements::postTransfer(c, request).result;
     },
     [](shell::DocumentRegister& w, std::function<void()> meanwhile) {
         static_cast<stock_movements::frmWithdrawHeader&>(w).setEntryWindow(
             [meanwhile](const QString& request, auto document) {
                 meanwhile();
                 stock_movements::showTransferEntry(request, document);
             });
     }},
    {"mnuPO", "purchase order", "tbInvPOHeader", "tbInvPODetails", 9, 4,
     [](db::Connection& c, const QString& tag, int units) {
         purchase_orders::PurchaseOrder order;
         order.header = {.SupplierID = "1", .OrderDate = someDay(), .LocationID = "19", .Remarks = tag};
         order.lines = {{.ItemID = "10001", .Quantity = inv::Decimal(units), .Packing = inv::Decimal(1),
                         .UnitCost = inv::Decimal(2), .TotalCost = inv::Decimal(2 * units)}};
         return purchase_orders::savePurchaseOrder(c, order, {.employeeCode = "ADMIN"}).RecordNumber;
     },
     [](db::Connection& c, qint64 record) { purchase_orders::deletePurchaseOrder(c, record); }, nullptr,
     [](shell::DocumentRegister& w, std::function<void()> meanwhile) {
         static_cast<purchase_orders::frmPOHeader&>(w).setEntryWindow(
             [meanwhile](const purchase_orders::POEntryRequest& request) {
                 meanwhile();
                 purchase_orders::showOrderEntry(request);
             });
     },
     true},
    {"mnuPr", "requisition", "tbInvRIVHeader", "tbInvRIVDetails", 8, 3,
     [](db::Connection& c, const QString& tag, int units) {
         requisitions::Requisition requisition;
         requisition.header.rivDate = someDay();
         requisition.header.locationID = "19";
         requisition.header.requisitionerID = tag;  // shown as it is: no employee has that code
         requisitions::RequisitionLine line;
         line.itemID = "10001";
         line.qty = inv::Decimal(units);
         line.unitCost = inv::Decimal(2);
         requisition.lines = {line};
         return requisitions::saveRequisition(c, requisition, "ADMIN", "Save Requisition. RIV# ").recordNumber;
     },
     [](db::Connection& c, qint64 record) { requisitions::deleteRequisition(c, record, "ADMIN"); }, nullptr,
     [](shell::DocumentRegister& w, std::function<void()> meanwhile) {
         static_cast<requisitions::frmRIVHeader&>(w).setEntryWindow(
             [meanwhile](requisitions::RequisitionEntryOptions options, auto document) {
                 meanwhile();
                 requisitions::showRequisitionEntry(options, document);
             });
     },
     true},
};

// Three workstations on the sample hospital: this one lists a document in its register; another
// deletes it; a third saves a new document, which takes the freed record number (the highest
// plus one). This workstation's row reaches only the document it listed: Delete and Post are
// refused, the new document stays whole, and the register lists it.
class RegisterStaleRows : public test_support::DatabaseTest {
protected:
    void prepare() override {
        test_support::worksAs(db());
        test_support::addUser(db(), {.employeeCode = "ADMIN"});
        database::loadSampleHospital(db());
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
        session_->signOn(database().settings(), "ADMIN", "ADMINISTRATOR", "00");
        shell::LoadDeptAccess();
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
    }
    void TearDown() override {
        session_.reset();
        DatabaseTest::TearDown();
    }
    static const Kind& purchaseOrders() {
        return *std::find_if(std::begin(kKinds), std::end(kKinds),
                             [](const Kind& kind) { return QLatin1String(kind.entry) == "mnuPO"; });
    }
    // The first save stamp of the order now under a record number.
    qint64 orderStamp(qint64 record) {
        return db().scalar("SELECT FirstSaveStamp FROM tbInvPOHeader WHERE RecordNumber = ?", {record}).toLongLong();
    }
    // The document's header and lines as stored, every column; every document of the kind
    // without a record number.
    QStringList whole(const Kind& kind, std::optional<qint64> record) {
        QStringList rows;
        for (const char* table : {kind.headerTable, kind.linesTable}) {
            const db::Recordset stored =
                record ? db().open(QStringLiteral("SELECT * FROM %1 WHERE RecordNumber = ?").arg(table), {*record})
                       : db().open(QStringLiteral("SELECT * FROM %1").arg(table));
            for (int row = 0; row < stored.recordCount(); ++row) {
                QStringList values{QString::fromLatin1(table)};
                for (int field = 0; field < stored.fieldCount(); ++field)
                    values << stored.valueAt(row, field).toString();
                rows << values.join('|');
            }
        }
        rows.sort();
        return rows;
    }
    static int rowShowing(shell::DocumentRegister& w, int column, const QString& text) {
        for (int row = 0; row < rows(w); ++row)
            if (cell(w, row, column) == text)
                return row;
        return -1;
    }

    std::optional<test_support::MainWindowSession> session_;
};

TEST_P(RegisterStaleRows, ARowWhoseDocumentWasDeletedReachesNoLaterDocumentUnderItsNumber) {
    int round = 0;
    for (const Kind& kind : kKinds) {
        for (const Button button : {Delete, Post}) {
            if (button == Post && !kind.post)
                continue;
            ++round;
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(kind.word, button == Post ? "Post" : "Delete").toStdString());
            const QString mine = QStringLiteral("MINE-%1").arg(round);
            const QString theirs = QStringLiteral("THEIRS-%1").arg(round);

            const qint64 listed = kind.save(db(), mine, 1);
            const qint64 listedStamp =
                db().scalar(QStringLiteral("SELECT FirstSaveStamp FROM %1 WHERE RecordNumber = ?").arg(kind.headerTable),
                            {listed})
                    .toLongLong();
            auto* w = session_->open<shell::DocumentRegister>(session_->entry(kind.entry));
            ASSERT_NE(w, nullptr);
            option(*w, Refresh)->click();
            const int row = rowShowing(*w, kind.tagColumn, mine);
            ASSERT_GE(row, 0);
            selectRow(*w, row, kind.tagColumn);

            kind.remove(*database().openAnother(), listed);
            ASSERT_EQ(kind.save(*database().openAnother(), theirs, 2), listed);
            const QStringList theirDocument = whole(kind, listed);

            ui::MessageScript messages;
            messages.answer(ui::Answer::Yes);
            option(*w, button)->click();
            const QString refusal = QStringLiteral("This %1 was deleted on another workstation meanwhile.").arg(kind.word);
            EXPECT_EQ(messages.texts(), button == Delete ? QStringList({"Are you sure you want to delete this record?", refusal})
                                                         : QStringList{refusal});
            EXPECT_EQ(whole(kind, listed), theirDocument);
            EXPECT_GE(rowShowing(*w, kind.tagColumn, theirs), 0) << "the register was not read again";
            EXPECT_EQ(rowShowing(*w, kind.tagColumn, mine), -1);
            test_support::keepPicture(*w, QStringLiteral("%1_%2").arg(kind.entry).arg(button));

            if (button == Post) {
                // The posting's own claim, inside its transaction, tells the documents apart too.
                EXPECT_EQ(kind.post(*database().openAnother(),
                                    {.recordNumber = listed, .firstSaveStamp = listedStamp, .userID = "ADMIN",
                                     .serverDate = someDay(23)}),
                          database::PostingResult::NotFound);
                EXPECT_EQ(whole(kind, listed), theirDocument);
                test_support::expectLedgerMatchesBalances(db());
            }
        }
    }
}

// The register's check finds the listed document; before the entry window reads it, another
// workstation deletes it and a third saves a new document under its record number. Edit opens
// nothing of the new document: the window refuses as the register would have, and the new
// document stays whole.
TEST_P(RegisterStaleRows, EditOfARowWhoseDocumentIsReplacedBeforeTheReadOpensNothingOfTheOther) {
    int round = 0;
    for (const Kind& kind : kKinds) {
        ++round;
        SCOPED_TRACE(kind.word);
        const QString mine = QStringLiteral("MINE-%1").arg(round);
        const QString theirs = QStringLiteral("THEIRS-%1").arg(round);
        const qint64 listed = kind.save(db(), mine, 1);
        // A window that opened wrongly for the kind before took the main window's focus.
        test_support::activate(&session_->main());
        auto* w = session_->open<shell::DocumentRegister>(session_->entry(kind.entry));
        ASSERT_NE(w, nullptr);
        QStringList theirDocument;
        kind.editAfter(*w, [&] {
            kind.remove(*database().openAnother(), listed);
            EXPECT_EQ(kind.save(*database().openAnother(), theirs, 2), listed);
            theirDocument = whole(kind, listed);
        });
        option(*w, Refresh)->click();
        const int row = rowShowing(*w, kind.tagColumn, mine);
        ASSERT_GE(row, 0);
        selectRow(*w, row, kind.tagColumn);

        ui::MessageScript messages;
        QStringList opened;
        ui::ModalScript windows([&](QWidget* window) {
            opened << window->objectName();
            window->hide();
        });
        option(*w, Edit)->click();
        EXPECT_EQ(opened, QStringList()) << "an entry window opened";
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("This %1 was deleted on another workstation meanwhile.").arg(kind.word)});
        EXPECT_EQ(whole(kind, listed), theirDocument);
        EXPECT_GE(rowShowing(*w, kind.tagColumn, theirs), 0) << "the register was not read again";
    }
}

// While the preview of an order is open, another workstation deletes the order and a third
// saves a new one under its record number: the printed mark set when the preview closes lands
// on no order, so the new order's first print is no reprint.
TEST_P(RegisterStaleRows, ThePrintedMarkAfterAPreviewWhoseOrderWasReplacedLandsOnNoOrder) {
    const Kind& orders = purchaseOrders();
    session::current().gIsPORePrint = true;
    const qint64 listed = orders.save(db(), "MINE", 1);
    const qint64 stamp = orderStamp(listed);
    const auto printed = [&] {
        return db().scalar("SELECT COALESCE(isPrinted, 0) FROM tbInvPOHeader WHERE RecordNumber = ?", {listed}).toInt();
    };
    ui::ModalScript preview([&](QWidget*) {
        orders.remove(*database().openAnother(), listed);
        EXPECT_EQ(orders.save(*database().openAnother(), "THEIRS", 2), listed);
    });
    EXPECT_TRUE(
        purchase_orders::printPurchaseOrder(database::DocumentKey{listed, stamp}, false, purchase_orders::Viewer::Modal));
    EXPECT_EQ(preview.shownCount(), 1);
    EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvPOHeader WHERE RecordNumber = ?", {listed}).toString(), "THEIRS");
    EXPECT_EQ(printed(), 0);

    // The order the preview showed, still on file, is marked.
    const qint64 theirStamp = orderStamp(listed);
    ui::ModalScript closed([](QWidget*) {});
    EXPECT_TRUE(purchase_orders::printPurchaseOrder(database::DocumentKey{listed, theirStamp}, false,
                                                    purchase_orders::Viewer::Modal));
    EXPECT_EQ(printed(), 1);
}

// The order window asks whether to print the order it saved; meanwhile another workstation
// deletes the order and a third saves a new one under its record number. The print shows
// nothing of the new order and marks nothing.
TEST_P(RegisterStaleRows, APrintOfAnOrderReplacedBeforeItIsReadShowsNothingOfTheOther) {
    const Kind& orders = purchaseOrders();
    session::current().gIsPORePrint = true;
    const qint64 listed = orders.save(db(), "MINE", 1);
    const qint64 stamp = orderStamp(listed);
    orders.remove(*database().openAnother(), listed);
    ASSERT_EQ(orders.save(*database().openAnother(), "THEIRS", 2), listed);
    ui::ModalScript preview([](QWidget*) {});
    EXPECT_FALSE(
        purchase_orders::printPurchaseOrder(database::DocumentKey{listed, stamp}, false, purchase_orders::Viewer::Modal));
    EXPECT_EQ(preview.shownCount(), 0) << "the other order was shown";
    EXPECT_EQ(db().scalar("SELECT COALESCE(isPrinted, 0) FROM tbInvPOHeader WHERE RecordNumber = ?", {listed}).toInt(),
              0);
}

INVENTORY_INSTANTIATE_BACKENDS(RegisterStaleRows);

// A register in the main window used with the mouse among other windows: each press acts on
// the row the user chose, whatever made the register active again.
class RegisterChosenRow : public RegisterStaleRows {
protected:
    QMdiArea& workspace() { return *session_->main().workspace(); }
    static QMdiSubWindow* frameOf(QWidget& w) { return qobject_cast<QMdiSubWindow*>(w.parentWidget()); }
    // Another window of the workspace, made the active one.
    QMdiSubWindow* activateAnotherWindow() {
        test_support::activate(&session_->main());  // back from a modal viewer
        QMdiSubWindow* other = workspace().addSubWindow(new QWidget);
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        workspace().setActiveSubWindow(other);
        QApplication::processEvents();
        return other;
    }
    void closeViewers() {
        for (shell::frmReportViewer* viewer : session_->viewers())
            viewer->parentWidget()->close();
        QApplication::processEvents();
    }

    // Three documents of a kind listed in its register, the middle row chosen: never the first
    // row, which a register falls back on.
    struct Listed {
        shell::DocumentRegister* w = nullptr;
        std::vector<qint64> records;  // in the order saved
        int chosenRow = -1;
        qint64 chosen = 0;
        std::map<qint64, QStringList> before;  // each document as stored
    };
    Listed listThreeAndChooseTheMiddle(const Kind& kind, int round) {
        const auto tag = [round](char letter) {
            return QStringLiteral("R%1-%2").arg(round, 2, 10, QChar('0')).arg(QLatin1Char(letter));
        };
        Listed listed;
        for (const char letter : {'A', 'B', 'C'})
            listed.records.push_back(kind.save(db(), tag(letter), 1));
        auto* w = session_->open<shell::DocumentRegister>(session_->entry(kind.entry));
        if (!w) {
            ADD_FAILURE() << "the register did not open";
            return listed;
        }
        option(*w, Refresh)->click();
        QMap<int, qint64> listedAt;  // row -> record number
        for (int i = 0; i < 3; ++i) {
            const int row = rowShowing(*w, kind.tagColumn, tag(char('A' + i)));
            if (row < 0) {
                ADD_FAILURE() << tag(char('A' + i)).toStdString() << " is not listed";
                return listed;
            }
            listedAt.insert(row, listed.records[i]);
        }
        listed.chosenRow = std::next(listedAt.begin()).key();
        listed.chosen = listedAt.value(listed.chosenRow);
        selectRow(*w, listed.chosenRow, kind.tagColumn);
        for (const qint64 record : listed.records)
            listed.before[record] = whole(kind, record);
        listed.w = w;
        return listed;
    }
    void expectOthersWhole(const Kind& kind, const Listed& listed) {
        for (const qint64 record : listed.records)
            if (record != listed.chosen)
                EXPECT_EQ(whole(kind, record), listed.before.at(record)) << "another document was touched";
    }
};

// Three documents listed, the middle one chosen, another window active; Print, Post or Delete
// pressed with the click that makes the register active again, at once or once a viewer the
// register opened was closed: the chosen document is the one acted on, the others stay whole.
TEST_P(RegisterChosenRow, TheClickThatActivatesTheRegisterActsOnTheChosenDocument) {
    int round = 0;
    for (const Kind& kind : kKinds) {
        for (const Button button : {Print, Post, Delete}) {
            for (const bool afterViewer : {false, true}) {
                if (button == Post && !kind.post)
                    continue;
                ++round;
                SCOPED_TRACE(QStringLiteral("%1, button %2%3")
                                 .arg(kind.word)
                                 .arg(int(button))
                                 .arg(afterViewer ? ", after a viewer" : "")
                                 .toStdString());
                const Listed listed = listThreeAndChooseTheMiddle(kind, round);
                ASSERT_NE(listed.w, nullptr);
                shell::DocumentRegister* w = listed.w;
                const QString number = cell(*w, listed.chosenRow, kind.numberColumn);

                ui::ModalScript modals([](QWidget* window) { window->hide(); });
                if (afterViewer) {
                    option(*w, Print)->click();
                    closeViewers();
                }
                QMdiSubWindow* other = activateAnotherWindow();
                ASSERT_NE(workspace().activeSubWindow(), frameOf(*w));
                const qint64 logID = test_support::lastAuditRow(db());
                ui::MessageScript messages;
                for (const ui::Answer answer : {ui::Answer::Yes, ui::Answer::No, ui::Answer::No, ui::Answer::No})
                    messages.answer(answer);
                bool activated = false;
                const QMetaObject::Connection watch = QObject::connect(
                    &workspace(), &QMdiArea::subWindowActivated,
                    [&](QMdiSubWindow* frame) { activated = activated || frame == frameOf(*w); });
                QTest::mouseClick(option(*w, button), Qt::LeftButton);
                QApplication::processEvents();
                QObject::disconnect(watch);
                EXPECT_TRUE(activated) << "the click did not activate the register";

                const QStringList audit = test_support::auditTextsAfter(db(), logID);
                expectOthersWhole(kind, listed);
                const qint64 chosen = listed.chosen;
                if (button == Delete) {
                    EXPECT_EQ(whole(kind, chosen), QStringList()) << "the chosen document was not deleted";
                } else if (button == Post) {
                    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM %1 WHERE RecordNumber = ?")
                                              .arg(kind.headerTable),
                                          {chosen})
                                  .toString(),
                              "P");
                    test_support::expectLedgerMatchesBalances(db());
                } else {
                    EXPECT_TRUE(std::any_of(audit.begin(), audit.end(),
                                            [&](const QString& text) {
                                                return text.contains("Print") && text.endsWith(number);
                                            }))
                        << audit.join(" / ").toStdString();
                }
                // Open documents of a kind hold stock the next round's documents need.
                for (const qint64 record : listed.records)
                    if (record != chosen || button == Print)
                        kind.remove(db(), record);
                other->close();
                closeViewers();
            }
        }
    }
}

// The chosen document of three is deleted on another workstation; the register is made active
// again, from the Window menu or by the click on the button itself, and a button that acts on a
// row is pressed. The requisition and order lists, read again at that activation, have no row
// current and say so; the others find out as the button acts. Either way the button refuses,
// opens nothing, and every other document stays whole.
TEST_P(RegisterChosenRow, ADocumentDeletedElsewhereIsRefusedByEveryButtonAfterTheActivation) {
    int round = 0;
    for (const Kind& kind : kKinds) {
        for (const Button button : {Delete, Edit, Print, Post}) {
            for (const bool byTheClick : {false, true}) {
                if (button == Post && !kind.post)
                    continue;
                ++round;
                SCOPED_TRACE(QStringLiteral("%1, button %2, %3")
                                 .arg(kind.word)
                                 .arg(int(button))
                                 .arg(byTheClick ? "activated by the click" : "activated from the Window menu")
                                 .toStdString());
                const Listed listed = listThreeAndChooseTheMiddle(kind, round);
                ASSERT_NE(listed.w, nullptr);
                shell::DocumentRegister* w = listed.w;
                kind.remove(*database().openAnother(), listed.chosen);
                const QStringList everyDocument = whole(kind, std::nullopt);
                QMdiSubWindow* other = activateAnotherWindow();
                const int viewers = session_->viewers().size();

                ui::ModalScript modals([](QWidget* window) { window->hide(); });
                ui::MessageScript messages;
                messages.answer(ui::Answer::Yes);
                if (byTheClick) {
                    QTest::mouseClick(option(*w, button), Qt::LeftButton);
                } else {
                    workspace().setActiveSubWindow(frameOf(*w));
                    QApplication::processEvents();
                    option(*w, button)->click();
                }
                QApplication::processEvents();
                EXPECT_EQ(workspace().activeSubWindow(), frameOf(*w));

                const QString word = QString::fromLatin1(kind.word);
                const QString deleted = QStringLiteral("This %1 was deleted on another workstation meanwhile.").arg(word);
                const QStringList refusal =
                    kind.readsListWhenActivated ? QStringList{QStringLiteral("This %1 is no longer listed.").arg(word)}
                    : button == Delete          ? QStringList{"Are you sure you want to delete this record?", deleted}
                                                : QStringList{deleted};
                EXPECT_EQ(messages.texts().join(" / ").toStdString(), refusal.join(" / ").toStdString());
                EXPECT_EQ(modals.shownCount(), 0) << "a window opened";
                EXPECT_EQ(session_->viewers().size(), viewers) << "a viewer opened";
                EXPECT_TRUE(whole(kind, std::nullopt) == everyDocument) << "another document was touched";

                for (const qint64 record : listed.records)
                    if (record != listed.chosen)
                        kind.remove(db(), record);
                other->close();
                closeViewers();
            }
        }
    }
}

// Another workstation saves a document while the register is behind another window: made
// active again, the requisition and order lists show it at once; the receiving, return and
// transfer registers keep the list they showed until a button's action reads it again.
TEST_P(RegisterChosenRow, OnlyTheRequisitionAndOrderListsAreReadAgainAtActivation) {
    int round = 0;
    for (const Kind& kind : kKinds) {
        ++round;
        SCOPED_TRACE(kind.word);
        auto* w = session_->open<shell::DocumentRegister>(session_->entry(kind.entry));
        ASSERT_NE(w, nullptr);
        option(*w, Refresh)->click();
        QMdiSubWindow* other = activateAnotherWindow();
        const QString theirs = QStringLiteral("THEIRS-%1").arg(round);
        const qint64 record = kind.save(*database().openAnother(), theirs, 1);

        workspace().setActiveSubWindow(frameOf(*w));
        QApplication::processEvents();
        ASSERT_EQ(workspace().activeSubWindow(), frameOf(*w));
        EXPECT_EQ(rowShowing(*w, kind.tagColumn, theirs) >= 0, kind.readsListWhenActivated);
        option(*w, Refresh)->click();
        EXPECT_GE(rowShowing(*w, kind.tagColumn, theirs), 0);

        kind.remove(db(), record);
        other->close();
    }
}

// Print in a maximized register, of every kind: one viewer, the opening written once, and the
// program still answers.
TEST_P(RegisterChosenRow, AMaximizedRegisterPrintsOnce) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.word);
        kind.save(db(), QStringLiteral("MAX"), 1);
        session_->main();  // signed on before
        const qint64 logID = test_support::lastAuditRow(db());
        auto* w = session_->open<shell::DocumentRegister>(session_->entry(kind.entry));
        ASSERT_NE(w, nullptr);
        frameOf(*w)->showMaximized();
        QApplication::processEvents();
        const int viewers = session_->viewers().size();
        ui::ModalScript modals([](QWidget* window) { window->hide(); });
        option(*w, Print)->click();
        bool answered = false;
        QTimer::singleShot(50, [&] { answered = true; });
        QTest::qWait(300);
        EXPECT_TRUE(answered);
        EXPECT_EQ(session_->viewers().size() - viewers + modals.shownCount(), 1);
        const QStringList audit = test_support::auditTextsAfter(db(), logID);
        ASSERT_EQ(audit.size(), 2) << audit.join(" / ").toStdString();
        EXPECT_TRUE(audit[0].startsWith("Open ")) << audit[0].toStdString();
        EXPECT_TRUE(audit[1].contains("Print")) << audit[1].toStdString();
        closeViewers();
        frameOf(*w)->showNormal();
        frameOf(*w)->close();
        QApplication::processEvents();
    }
}

INVENTORY_INSTANTIATE_BACKENDS(RegisterChosenRow);

}  // namespace
