/*
 * Drives the receiving register window through a signed-on main window session. The tests open the
 * purchase and return registers from the menu, post, refuse documents changed on another
 * connection, delete and print. Message boxes are answered by MessageScript objects, and the texts
 * and captions they record are compared as exact strings, so any change of wording breaks these
 * tests. The fixture seeds two receipts and one return. The session is opened on the first
 * openFromMenu call and dropped in TearDown, before the base fixture.
 */
#include "ReceivingFixture.h"
#include "platform/ui/MessageBox.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/frmRRHeader.h"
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

using receiving::frmRRHeader;
using namespace receiving_test;
using namespace test_support::registers;

namespace {

// Indexes into the window's cmdOptions; the order must match the order of its buttons.
enum Button { New = 0, Edit = 1, Print = 2, Post = 3, Delete = 4, Refresh = 5 };

// The question before posting, naming the document.
QString confirmation(const QString& document) {
    // Compared verbatim, including the two blank lines and the space before the question mark.
    return "Document # " + document +
           "\n\nPlease make sure that all information in this transaction are correct before posting. You can "
           "no longer edit this transaction after it has been posted. Proceed ?";
}

// The two registers opened from the main window, on two receiving reports and a return of the
// pharmacy warehouse.
class RegisterWindowTest : public ReceivingTest {
protected:
    void prepare() override {
        ReceivingTest::prepare();
        test_support::addUser(db(), {.employeeCode = "CLERK1", .employeeName = "DELA CRUZ, JUAN",
                                     .departmentID = "00", .locations = {"19", "22"}});
        addDocument(1, "PU", {{"10001", 10, 40}, {"10002", 100, 0.45}}, 0, "INV-1");
        addDocument(2, "PU", {{"10003", 5, 10}}, 0, "INV-2");
        // Record 2 gets transaction type 2, and the first test expects that type to colour its
        // row.
        db().execute("UPDATE tbInvRRHeader SET PU_ID = 2 WHERE RecordNumber = 2");
        addDocument(3, "RS", {{"10001", 4, 40}}, 0, "RET-1");
    }
    void TearDown() override {
        session_.reset();
        ReceivingTest::TearDown();
    }
    frmRRHeader& openFromMenu(const char* entry) {
        // Collects any message shown while opening; the check below demands that none appears.
        ui::MessageScript quiet;
        // Built on the first call only; later calls reuse the session, which lets a second menu
        // choice find the window already open.
        if (!session_) {
            session_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
            session_->signOn(database().settings(), "CLERK1", "DELA CRUZ, JUAN", "00");
            shell::LoadUserSettings();
            shell::LoadHospitalInfo();
            shell::gDeptAccess = "A";
        }
        auto* window = session_->open<frmRRHeader>(main().entry(entry));
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(quiet.shown().empty()) << quiet.texts().join('|').toStdString();
        return *window;
    }
    app::frmInvMain& main() { return session_->main(); }
    QString statusOf(int record) {
        // COALESCE turns a NULL status into an empty string, so an unposted document compares
        // equal to "".
        return value("SELECT COALESCE(Status, '') FROM tbInvRRHeader WHERE RecordNumber = ?", {record})
            .toString();
    }
    static QColor colour(frmRRHeader& w, int row, int column) {
        return w.grid()->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    }
    // Rows are selected through column 2 of the grid.
    static void selectRow(frmRRHeader& w, int row) { test_support::registers::selectRow(w, row, 2); }
    QStringList audit() { return test_support::auditTexts(db()); }
    QString lastViewerReport() {
        QString file;
        // Walks every subwindow and keeps the file of the last viewer found; returns an empty
        // string when no viewer is open.
        for (QMdiSubWindow* frame : main().workspace()->subWindowList())
            if (auto* viewer = qobject_cast<shell::frmReportViewer*>(frame->widget()))
                file = viewer->CRViewer1->report()->fileName();
        return file;
    }

    std::optional<test_support::MainWindowSession> session_;
};

// "Purchase Recording" and "Return to Supplier" open two instances side by side, each listing
// its own kind; a second choice fronts the same window. Rows take their transaction type's
// colour across the row.
TEST_P(RegisterWindowTest, TheTwoRegistersOpenSideBySide) {
    frmRRHeader& purchases = openFromMenu("mnuPurchase");
    EXPECT_EQ(purchases.windowTitle(), "Purchase Recording");
    ASSERT_EQ(rows(purchases), 2);
    EXPECT_EQ(cell(purchases, 0, 4), "INV-1");
    EXPECT_EQ(cell(purchases, 1, 4), "INV-2");
    // Quantity 10 at 40 plus 100 at 0.45 gives 400 + 45 = 445.00.
    EXPECT_EQ(cell(purchases, 0, 6), "445.00");
    EXPECT_FALSE(colour(purchases, 0, 3).isValid());
    // Three separate columns share the colour, which shows it covers the whole row rather than one
    // cell.
    for (const int column : {2, 3, 9})
        EXPECT_EQ(colour(purchases, 1, column), QColor(255, 192, 192)) << column;

    frmRRHeader& returns = openFromMenu("mnuReturn");
    EXPECT_NE(&returns, &purchases);
    EXPECT_EQ(returns.windowTitle(), "Return to Supplier");
    ASSERT_EQ(rows(returns), 1);
    EXPECT_EQ(cell(returns, 0, 4), "RET-1");
    // Choosing Purchase Recording again returns the same instance instead of a third window.
    EXPECT_EQ(&openFromMenu("mnuPurchase"), &purchases);
    // The toolbar button brings the existing return register to the front.
    main().toolbarButton("Return")->trigger();
    EXPECT_EQ(main().workspace()->activeSubWindow()->widget(), &returns);
    int registers = 0;
    for (QMdiSubWindow* frame : main().workspace()->subWindowList())
        registers += qobject_cast<frmRRHeader*>(frame->widget()) ? 1 : 0;
    // Three menu opens and one toolbar trigger still leave exactly two register windows.
    EXPECT_EQ(registers, 2);

    // Each register opens its own entry window.
    for (frmRRHeader* w : {&purchases, &returns}) {
        EXPECT_TRUE(w->cmdOptions[New]->isEnabled());
        EXPECT_TRUE(w->cmdOptions[Edit]->isEnabled());
    }
    for (const Button b : {Print, Post, Delete, Refresh})
        EXPECT_TRUE(purchases.cmdOptions[b]->isEnabled()) << b;
    EXPECT_TRUE(audit().contains("Open Purchase Recording"));
    EXPECT_TRUE(audit().contains("Open Return to Supplier"));

    main().workspace()->tileSubWindows();
    test_support::keepPicture(main(), "frmRRHeader");

    // Closing the frame is what writes the close audit line.
    qobject_cast<QMdiSubWindow*>(returns.parentWidget())->close();
    EXPECT_EQ(audit().last(), "Close Return to Supplier");
}

// Post asks, offers the conversion of tagged lines before posting, posts the report whole,
// reports the conversion, writes the audit row and offers the full receiving report.
TEST_P(RegisterWindowTest, PostConvertsAndOffersTheReceivingReport) {
    // Tags 2 of item 10001 on record 1 for conversion at posting.
    tagForConversion(1, "10001", 2);
    frmRRHeader& w = openFromMenu("mnuPurchase");
    w.chkShort->setChecked(true);
    selectRow(w, 0);
    ui::MessageScript messages;
    // Declining the confirmation must leave the document unposted with no further questions.
    messages.answer(ui::Answer::No);
    w.cmdOptions[Post]->click();
    EXPECT_EQ(messages.texts(), QStringList{confirmation("INV-1")});
    EXPECT_EQ(statusOf(1), "");

    messages.clear();
    // Answers in order: confirm posting, accept the conversion, acknowledge the success message,
    // accept printing.
    for (const ui::Answer answer : {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Ok, ui::Answer::Yes})
        messages.answer(answer);
    w.cmdOptions[Post]->click();
    EXPECT_EQ(messages.texts(), QStringList({confirmation("INV-1"), "Do you want to directly convert the delivery into pieces?",
                                             "Items transferred successfully!",
                                             "Do you want to print Receiving Report?"}));
    EXPECT_EQ(messages.shown()[2].caption, "MESSAGE");
    EXPECT_EQ(statusOf(1), "P");
    EXPECT_DOUBLE_EQ(onHand("10002"), 300);  // 100 received and 2 boxes of 100 converted
    EXPECT_EQ(value("SELECT Status FROM tbinvItemTransfer").toString(), "P");
    EXPECT_EQ(audit().last(), "Click Post Purchase Recording.. RR# INV-1");
    EXPECT_EQ(lastViewerReport(), "RRFormNew.rpt");  // the full form, whatever the box says
    // The posted document leaves the list, leaving INV-2.
    ASSERT_EQ(rows(w), 1);
    EXPECT_EQ(cell(w, 0, 4), "INV-2");
    expectLedgerMatchesBalances();
}

// A document posted or deleted on another workstation after the list was read: Post, Edit and
// Delete refuse it and the list is read again; a failing posting names the document and line
// and leaves the document listed.
TEST_P(RegisterWindowTest, DocumentsChangedElsewhereAreRefused) {
    frmRRHeader& w = openFromMenu("mnuPurchase");
    // Replaces the entry window with a callback that fails the test, so Edit must refuse before it
    // opens anything.
    w.setEntryWindow([](const database::DocumentKey&) -> qint64 {
        ADD_FAILURE() << "a posted document was opened";
        return 0;
    });
    {
        // Posts record 1 on a second connection while this window's list still shows it as
        // unposted; the braces close that connection before the clicks.
        const auto other = database().openAnother();
        receiving::postReceivingDocument(*other, {.recordNumber = 1, .userID = "CLERK2",
                                                  .serverDate = someDay(12)});
    }
    for (const Button button : {Edit, Post, Delete}) {
        SCOPED_TRACE(button);
        selectRow(w, 0);
        ASSERT_EQ(cell(w, 0, 4), "INV-1");
        ui::MessageScript messages;
        // A Yes is ready for any confirmation, so the refusal must be the last message shown.
        messages.answer(ui::Answer::Yes);
        w.cmdOptions[button]->click();
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.texts().last(), "The selected RR has already been posted.");
        EXPECT_EQ(messages.shown().back().caption, "Message");
        EXPECT_EQ(rows(w), 1);  // read again
        // Clearing the status and refreshing brings INV-1 back into the list; setting it to posted
        // again means the next button meets it as already posted.
        db().execute("UPDATE tbInvRRHeader SET Status = NULL WHERE RecordNumber = 1");
        w.cmdOptions[Refresh]->click();
        db().execute("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = 1");
    }

    // The conversion of record 2 fails, so posting INV-2 must fail.
    tagForConversion(2, "10003", 5);  // gauze converts into nothing
    db().execute("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = 1");
    w.cmdOptions[Refresh]->click();
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::Yes);
    w.cmdOptions[Post]->click();
    // Three messages: the confirmation, the conversion question and the failure report.
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_TRUE(messages.texts()[2].contains("INV-2 (record 2) was not posted")) << messages.texts()[2].toStdString();
    EXPECT_EQ(statusOf(2), "");
    // The failed document stays listed and its status stays empty.
    EXPECT_EQ(rows(w), 1);
}

// Delete asks first, and takes the document with its lines; a return is deleted with the
// receiving audit text. Print Short prints the short form.
TEST_P(RegisterWindowTest, DeleteAndPrint) {
    frmRRHeader& w = openFromMenu("mnuPurchase");
    // Row 1 is INV-2.
    selectRow(w, 1);
    w.chkShort->setChecked(true);
    // No answers are queued yet, and Print needs none.
    ui::MessageScript messages;
    w.cmdOptions[Print]->click();
    EXPECT_EQ(lastViewerReport(), "RRFormNew_Short.rpt");
    EXPECT_EQ(audit().last(), "Click Print Purchase Recording.. RR# INV-2");

    frmRRHeader& returns = openFromMenu("mnuReturn");
    returns.cmdOptions[Print]->click();
    EXPECT_EQ(lastViewerReport(), "rptReturnByDocument.rpt");
    EXPECT_EQ(audit().last(), "Click Print Return to Supplier.. Doc# RET-1");

    // Declining the delete leaves record 3 in place.
    messages.answer(ui::Answer::No);
    returns.cmdOptions[Delete]->click();
    EXPECT_EQ(statusOf(3), "");
    messages.answer(ui::Answer::Yes);
    returns.cmdOptions[Delete]->click();
    EXPECT_EQ(messages.texts(), QStringList({"Are you sure you want to delete this record?",
                                             "Are you sure you want to delete this record?"}));
    EXPECT_TRUE(value("SELECT COUNT(*) FROM tbInvRRHeader WHERE RecordNumber = 3").toInt() == 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 3"), 0);
    // The return is deleted with the purchase register's audit wording.
    EXPECT_EQ(audit().last(), "Click Delete Purchase Recording.. RR# RET-1");

    // An empty list leaves only New, Refresh and Exit.
    EXPECT_FALSE(returns.grid()->isEnabled());
    for (const Button b : {Edit, Print, Post, Delete})
        EXPECT_FALSE(returns.cmdOptions[b]->isEnabled()) << b;
    // Refresh stays enabled, so the list can be read again while it is empty.
    EXPECT_TRUE(returns.cmdOptions[Refresh]->isEnabled());
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(RegisterWindowTest);
