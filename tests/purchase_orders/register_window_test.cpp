#include "SampleOrders.h"
#include "platform/ui/MessageBox.h"
#include "purchase_orders/OrderStates.h"
#include "purchase_orders/frmPOHeader.h"
#include "shell/SharedState.h"
#include "shell/StartupLoaders.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/report_output/frmReportViewer.h"
#include "support/AuditLog.h"
#include "support/MainWindowSession.h"
#include "support/RegisterGrid.h"
#include "support/WindowDriving.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolButton>
#include <optional>

using purchase_orders::frmPOHeader;
using purchase_orders::POEntryRequest;
using namespace test_support::registers;

namespace {

// The register opened from the main window's "Purchase Order" entry, on the sample orders.
class RegisterWindowTest : public po_test::SampleOrdersTest {
protected:
    void prepare() override {
        SampleOrdersTest::prepare();
        session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        session_.reset();
        SampleOrdersTest::TearDown();
    }
    frmPOHeader& openRegister(const QString& employee = QStringLiteral("ADMIN")) {
        // No message box may wait for a user while the register opens.
        ui::MessageScript quiet;
        session_->signOn(database().settings(), employee, QStringLiteral("BUYER"), QStringLiteral("00"));
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        auto* window = session_->open<frmPOHeader>(main().mnuPO);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(quiet.shown().empty()) << quiet.texts().join('|').toStdString();
        return *window;
    }
    app::frmInvMain& main() { return session_->main(); }
    static QColor marker(frmPOHeader& w, int row) {
        return w.grid()->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    }
    QStringList audit() { return test_support::auditTexts(db()); }

    std::optional<test_support::MainWindowSession> session_;
};

// Unprocessed orders first; clearing the box shows every state in its colour; the current row
// carries the marker, and Delete follows its state.
TEST_P(RegisterWindowTest, ListsOrdersByStateInTheirColours) {
    frmPOHeader& w = openRegister();
    EXPECT_EQ(w.windowTitle(), "Purchase Order");
    EXPECT_TRUE(w.chkClear->isChecked());
    ASSERT_EQ(rows(w), 2);
    EXPECT_EQ(cell(w, 0, 4), "PO-0002");
    EXPECT_EQ(cell(w, 1, 4), "PO-0003");
    EXPECT_EQ(cell(w, 0, 0), "-->");
    EXPECT_TRUE(audit().contains("Open Purchase Order "));

    w.chkClear->click();
    ASSERT_EQ(rows(w), 4);
    const struct {
        const char* number;
        QColor colour;
        bool deletable;
    } expected[] = {{"PO-0001", QColor(255, 0, 0), false},
                    {"PO-0002", QColor(0, 255, 0), true},
                    {"PO-0003", QColor(0, 255, 0), true},
                    {"PO-0004", QColor(0, 255, 255), false}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(w, row, 4), expected[row].number);
        EXPECT_EQ(marker(w, row), expected[row].colour);
        selectRow(w, row);
        EXPECT_EQ(cell(w, row, 0), "-->");
        EXPECT_EQ(option(w, 4)->isEnabled(), expected[row].deletable);
    }
    EXPECT_EQ(cell(w, 0, 0), "");

    // New and Edit open the entry window; Print is there.
    EXPECT_TRUE(option(w, 0)->isEnabled());
    EXPECT_TRUE(option(w, 1)->isEnabled());
    EXPECT_TRUE(option(w, 2)->isEnabled());
    EXPECT_EQ(option(w, 3), nullptr);

    w.chkRePO->click();
    ASSERT_EQ(rows(w), 1);
    EXPECT_EQ(cell(w, 0, 4), "PO-0004");

    w.chkRePO->click();
    test_support::keepPicture(main(), "frmPOHeader");
    main().workspace()->activeSubWindow()->close();
    EXPECT_EQ(audit().last(), "Close Purchase Order ");
}

// Delete asks first; the database refuses an order received against since the list was read;
// an open one goes with its lines, and the list is read again.
TEST_P(RegisterWindowTest, DeleteIsCheckedInTheDatabase) {
    frmPOHeader& w = openRegister();
    selectRow(w, 1);  // PO-0003, unprocessed when listed
    {
        const auto receiving = database().openAnother();
        db::Transaction transaction(*receiving);
        purchase_orders::holdLines(*receiving, 3, {1});
        transaction.commit();
    }
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    option(w, 4)->click();
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to delete this record?"});

    messages.clear();
    messages.answer(ui::Answer::Yes);
    option(w, 4)->click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text, "P.O. can not be cancelled because it has been processed.");
    EXPECT_EQ(messages.shown()[1].caption, "MESSAGE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 3"), 4);

    db().execute("UPDATE tbInvPODetails SET OrderStatus = 'U' WHERE RecordNumber = 3");
    selectRow(w, 1);
    messages.clear();
    messages.answer(ui::Answer::Yes);
    option(w, 4)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPOHeader WHERE RecordNumber = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvPODetails WHERE RecordNumber = 3"), 0);
    EXPECT_EQ(audit().last(), "Deleted PO : PO# = PO-0003");
    EXPECT_EQ(rows(w), 1);
}

// Print shows the current order in a viewer beside the register; the list is not read again.
TEST_P(RegisterWindowTest, PrintShowsTheCurrentOrder) {
    frmPOHeader& w = openRegister();
    selectRow(w, 1);
    w.chkShort->setChecked(true);
    db().execute("UPDATE tbInvPOHeader SET Remarks = 'CHANGED' WHERE RecordNumber = 3");
    ui::MessageScript messages;
    option(w, 2)->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(audit().last(), "Click Print PO : PO# = PO-0003");
    EXPECT_EQ(cell(w, 1, 9), "");  // not reloaded
    shell::frmReportViewer* viewer = nullptr;
    for (QMdiSubWindow* frame : main().workspace()->subWindowList())
        if (auto* v = qobject_cast<shell::frmReportViewer*>(frame->widget()))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CRViewer1->report()->fileName(), "Po_Short_VAT.rpt");

    // Coming back to the register reads the list again.
    main().workspace()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(cell(w, 1, 9), "CHANGED");
}

// With an entry window, New opens a plain new order and Edit under "FOR RE-PO" re-orders; both
// read the list again when the entry window closes.
TEST_P(RegisterWindowTest, NewAndReorderOpenTheEntryWindow) {
    frmPOHeader& w = openRegister();
    std::vector<POEntryRequest> opened;
    w.setEntryWindow([&](const POEntryRequest& request) {
        opened.push_back(request);
        if (request.Order.recordNumber == 0)
            test_support::addPOHeader(db(), {.recordNumber = 9, .poNumber = "PO-0009"});
    });
    ui::MessageScript messages;
    w.chkRePO->click();
    ASSERT_TRUE(option(w, 1)->isEnabled());
    option(w, 1)->click();
    w.chkRePO->click();
    option(w, 0)->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].Order.recordNumber, 4);
    EXPECT_EQ(opened[0].OrderStatus, "U");
    EXPECT_TRUE(opened[0].RePO);
    EXPECT_TRUE(opened[0].editing);
    EXPECT_EQ(opened[1].Order.recordNumber, 0);
    EXPECT_FALSE(opened[1].RePO);
    EXPECT_EQ(rows(w), 3);  // PO-0009 is listed after the entry window closed

    // Record numbers past 16 bits open like any other.
    db().execute("UPDATE tbInvPOHeader SET RecordNumber = 70000 WHERE RecordNumber = 9");
    option(w, 5)->click();
    selectRow(w, 2);
    option(w, 1)->click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].Order.recordNumber, 70000);
    EXPECT_EQ(opened[2].OrderStatus, "U");
    EXPECT_FALSE(opened[2].RePO);
    EXPECT_TRUE(audit().contains("Click Edit PO : PO# = PO-0004"));
    EXPECT_TRUE(audit().contains("Click New PO"));
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
}

// A buyer without the delete right never gets Delete; a user with no locations sees an empty,
// disabled list.
TEST_P(RegisterWindowTest, RightsAndLocationsLimitTheRegister) {
    test_support::addUser(db(), {.employeeCode = "E9001", .rights = {"isPOTransaction"}});
    db().execute("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES ('E9001', '19')");
    {
        frmPOHeader& w = openRegister("E9001");
        EXPECT_EQ(rows(w), 1);
        EXPECT_FALSE(option(w, 4)->isEnabled());
    }
    test_support::addUser(db(), {.employeeCode = "E9002", .rights = {"isPOTransaction"}});
    frmPOHeader& w = openRegister("E9002");
    EXPECT_EQ(rows(w), 1);
    EXPECT_EQ(cell(w, 0, 4), "");
    EXPECT_FALSE(w.grid()->isEnabled());
    EXPECT_FALSE(option(w, 1)->isEnabled());
    EXPECT_FALSE(option(w, 2)->isEnabled());
}

INVENTORY_INSTANTIATE_BACKENDS(RegisterWindowTest);

}  // namespace
