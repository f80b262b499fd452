#include "TransferRegister.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/report_output/frmReportViewer.h"
#include "stock_movements/TransferRequests.h"
#include "support/CaughtMessages.h"
#include "support/WindowDriving.h"

#include <QPushButton>

namespace transfer_test {
namespace {

using stock_movements::kRequestButtonColour;

// The open transfers from the user's sources, by source, target and number, with the value of
// their lines on file; hidden keys; document buttons only with rows; the audit rows.
TEST_P(TransferRegisterTest, ListsTheOpenTransfersOfTheUsersSources) {
    test_support::addWithdrawalLine(db(), {.recordNumber = 1, .lineNumber = 3, .itemID = "99999", .quantity = 7,
                                           .unitCost = 100});
    auto& w = openRegister();
    EXPECT_EQ(w.windowTitle(), "Stock Transfer");
    EXPECT_TRUE(audit().contains("Open Withdrawal Posting"));
    ASSERT_EQ(rows(w), 2);
    const struct {
        const char* record;
        const char* source;
        const char* target;
        const char* number;
        const char* date;
        const char* total;
    } expected[] = {
        {"2", "PHARMACY WAREHOUSE", "MEDICAL WARD", "19-2", "03/01/2024", "6.00"},
        {"1", "PHARMACY WAREHOUSE", "OUT-PATIENT PHARMACY", "19-1", "03/01/2024", "70.00"},
    };
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(w, row, 1), expected[row].record);
        EXPECT_EQ(cell(w, row, 2), expected[row].source);
        EXPECT_EQ(cell(w, row, 3), expected[row].target);
        EXPECT_EQ(cell(w, row, 4), expected[row].number);
        EXPECT_EQ(cell(w, row, 5), expected[row].date);
        EXPECT_EQ(cell(w, row, 8), expected[row].total);
    }
    for (const int hidden : {1, 6, 7})
        EXPECT_TRUE(w.grid()->isColumnHidden(hidden)) << hidden;
    EXPECT_EQ(cell(w, 0, 7), "22");
    EXPECT_EQ(w.grid()->model()->headerData(4, Qt::Horizontal).toString(), "Document #");
    for (const int index : {0, 1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(option(w, index)->isEnabled()) << index;

    // A transfer whose lines are all off file has no total.
    db().execute("UPDATE tbInvWithdrawDetails SET ItemID = '99998' WHERE RecordNumber = 2");
    // Without the access flag "A", only sources of the flag's inventory type are listed.
    shell::gDeptAccess = QStringLiteral("2");
    option(w, 5)->click();
    EXPECT_EQ(rows(w), 1);
    EXPECT_EQ(cell(w, 0, 1), "");
    EXPECT_FALSE(w.grid()->isEnabled());
    for (const int index : {1, 2, 3, 4})
        EXPECT_FALSE(option(w, index)->isEnabled()) << index;
    EXPECT_TRUE(option(w, 5)->isEnabled());
    EXPECT_TRUE(option(w, 6)->isEnabled());
    shell::gDeptAccess = QStringLiteral("1");
    option(w, 5)->click();
    ASSERT_EQ(rows(w), 2);
    EXPECT_EQ(cell(w, 0, 8), "");

    test_support::keepPicture(main(), "frmWithdrawHeader");
    option(w, 6)->click();
    EXPECT_EQ(audit().last(), "Close Withdrawal Posting");
}

// Delete asks first, then removes the transfer with its lines and conversion tags; one posted
// since the list was read is refused and stays whole.
TEST_P(TransferRegisterTest, DeleteIsCheckedInTheDatabaseAndTakesTheTags) {
    test_support::addWithdrawalTag(db(), {.recordNumber = 1, .sourceItem = "10001"});
    test_support::addWithdrawalTag(db(), {.recordNumber = 2, .sourceItem = "10003"});
    auto& w = openRegister();
    selectRow(w, 1);  // 19-1
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    option(w, 4)->click();
    EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to delete this record?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE RecordNumber = 1"), 1);
    EXPECT_EQ(audit().last(), "Click Delete Withdrawal Posting.. Doc#19-1");

    messages.clear();
    messages.answer(ui::Answer::Yes);
    option(w, 4)->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawHeader WHERE RecordNumber = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = 2"), 1);
    ASSERT_EQ(rows(w), 1);
    EXPECT_EQ(cell(w, 0, 4), "19-2");

    // Posted on another workstation after the list was read.
    database().openAnother()->execute("UPDATE tbInvWithdrawHeader SET Status = 'P' WHERE RecordNumber = 2");
    messages.clear();
    messages.answer(ui::Answer::Yes);
    option(w, 4)->click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text, "The selected transfer has already been posted.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbinvWDItemTransfer WHERE RecordNumber = 2"), 1);
    EXPECT_FALSE(w.grid()->isEnabled());  // read again: nothing is open
}

// Print shows the current transfer's MRIS for its target and number; the list stays as read.
TEST_P(TransferRegisterTest, PrintShowsTheTransferDocument) {
    auto& w = openRegister();
    selectRow(w, 1);
    ui::MessageScript messages;
    option(w, 2)->click();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(audit().last(), "Click Print Withdrawal Posting.. Doc#19-1");
    shell::frmReportViewer* viewer = nullptr;
    for (QMdiSubWindow* frame : main().workspace()->subWindowList())
        if (auto* v = qobject_cast<shell::frmReportViewer*>(frame->widget()))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "MRIS Report");
    const report::Report& shown = *viewer->CRViewer1->report();
    EXPECT_EQ(shown.fileName(), "rptMRISReport.rpt");
    EXPECT_EQ(shown.parameters().value(0).toString(), "20");
    EXPECT_EQ(shown.parameters().value(1).toString(), "19-1");
    EXPECT_TRUE(viewer->CRViewer1->document()->text().contains("PARACETAMOL 500MG BOX"));
}

// New and Edit open the entry window (Edit only for a transfer still open); the request button
// hands a chosen request to a new transfer, and a picker closed without a choice does nothing.
TEST_P(TransferRegisterTest, EntryWindowForNewEditAndRequests) {
    auto& w = openRegister();
    std::vector<std::pair<QString, qint64>> opened;
    w.setEntryWindow([&](const QString& request, const database::DocumentKey& record) {
        opened.emplace_back(request, record.recordNumber);
    });
    QString picked;
    w.setRequestPicker([&] { return picked; });
    ui::MessageScript messages;

    option(w, 0)->click();
    selectRow(w, 1);
    option(w, 1)->click();
    picked = "REQ-0007";
    w.cmdRequest->click();
    picked.clear();
    w.cmdRequest->click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], std::make_pair(QString(), qint64(0)));
    EXPECT_EQ(opened[1], std::make_pair(QString(), qint64(1)));
    EXPECT_EQ(opened[2], std::make_pair(QString("REQ-0007"), qint64(0)));
    EXPECT_EQ(audit().mid(audit().indexOf("Open Withdrawal Posting") + 1), (QStringList{"Click New Withdrawal Posting", "Click Edit Withdrawal Posting.. Doc#19-1",
                                           "Click New Withdrawal Posting"}));

    // Posted elsewhere after the list was read: not opened, and the list is read again.
    database().openAnother()->execute("UPDATE tbInvWithdrawHeader SET Status = 'P' WHERE RecordNumber = 1");
    selectRow(w, 1);
    option(w, 1)->click();
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(messages.texts(), QStringList{"The selected transfer has already been posted."});
    EXPECT_EQ(rows(w), 1);
}

// Post asks first, converts the tagged lines when the user wants, posts, says the conversions
// went well and offers the MRIS of the posted transfer; the list is read again without it.
TEST_P(TransferRegisterTest, PostAsksPostsAndOffersTheMRIS) {
    test_support::addWithdrawalTag(db(), {.recordNumber = 1, .sourceItem = "10001"});
    auto& w = openRegister();
    selectRow(w, 1);  // 19-1
    const QString proceed = "Document # 19-1\n\nPlease make sure that all information in this transaction are "
                            "correct before posting. You can no longer edit this transaction after it has been "
                            "posted. Proceed ?";
    ui::MessageScript messages;
    messages.answer(ui::Answer::No);
    option(w, 3)->click();
    EXPECT_EQ(messages.texts(), QStringList{proceed});
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(rows(w), 2);

    messages.clear();
    for (const ui::Answer answer : {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Ok, ui::Answer::Yes})
        messages.answer(answer);
    option(w, 3)->click();
    EXPECT_EQ(messages.texts(), (QStringList{proceed, "Do you want to directly transfer the tagged item into pieces?",
                                             "Items transferred successfully!", "Do you want to print MRIS ? "}));
    EXPECT_EQ(messages.shown()[2].caption, "MESSAGE");
    EXPECT_EQ(status(1), "P");
    EXPECT_DOUBLE_EQ(onHand("20", "10002"), 100);
    EXPECT_EQ(audit().last(), "Click Post Withdrawal Posting.. Doc#19-1");
    ASSERT_EQ(rows(w), 1);
    EXPECT_EQ(cell(w, 0, 4), "19-2");
    shell::frmReportViewer* viewer = nullptr;
    for (QMdiSubWindow* frame : main().workspace()->subWindowList())
        if (auto* v = qobject_cast<shell::frmReportViewer*>(frame->widget()))
            viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CRViewer1->report()->parameters().value(1).toString(), "19-1");
    EXPECT_FALSE(viewer->CRViewer1->document()->text().contains("NOT YET POSTED"));
}

// A transfer without lines is refused before the question; a posting that fails is shown, and
// the transfer stays open and listed.
TEST_P(TransferRegisterTest, PostRefusesAnEmptyTransferAndShowsAFailure) {
    test_support::addWithdrawalHeader(db(), {.recordNumber = 8, .targetLocationID = "22", .transNum = "19-8"});
    db().execute("UPDATE tbInvWithdrawDetails SET ItemID = '99999' WHERE RecordNumber = 2");
    auto& w = openRegister();
    ASSERT_EQ(cell(w, 1, 4), "19-8");
    selectRow(w, 1);
    ui::MessageScript messages;
    option(w, 3)->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Please check the document to be posted. No Items have been found to be transferred.");
    EXPECT_EQ(messages.shown()[0].caption, "WARNING");
    EXPECT_EQ(messages.shown()[0].icon, ui::Icon::Critical);

    selectRow(w, 0);  // 19-2, whose item is not on file
    messages.clear();
    messages.answer(ui::Answer::Yes);
    option(w, 3)->click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[1].text.contains("Transfer 19-2 (record 2) was not posted"))
        << messages.shown()[1].text.toStdString();
    EXPECT_EQ(status(2), "");
    EXPECT_EQ(rows(w), 3);
}

// The poll asks every 20 seconds from the opening; while requests wait the button blinks through
// four colours every half second, and the first poll that finds none stops it on light pink.
TEST_P(TransferRegisterTest, RequestButtonBlinksWhileRequestsWait) {
    test_support::addRequest(db(), {.documentNumber = "REQ-0001"});
    auto& w = openRegister();
    EXPECT_EQ(w.cmdRequest->text(), "&Inventory Request");
    EXPECT_EQ(w.requestColour(), kRequestButtonColour);
    EXPECT_TRUE(w.Timer2->isActive());
    EXPECT_FALSE(w.Timer1->isActive());

    clock_->advance(19999);  // a request waiting at the opening is noticed by the first poll
    EXPECT_FALSE(w.Timer1->isActive());
    clock_->advance(1);
    EXPECT_TRUE(w.Timer1->isActive());
    const QColor cycle[] = {QColor(255, 128, 128), QColor(255, 0, 0), QColor(192, 0, 0), kRequestButtonColour,
                            QColor(255, 128, 128)};
    for (const QColor& colour : cycle) {
        clock_->advance(500);
        EXPECT_EQ(w.requestColour(), colour);
    }
    // The next poll (at 40 s) finds the request still waiting: the blink keeps its step.
    clock_->advance(17500);
    EXPECT_EQ(w.requestColour(), kRequestButtonColour);
    clock_->advance(500);
    EXPECT_EQ(w.requestColour(), QColor(255, 128, 128));

    db().execute("UPDATE tbInvWithDrawRequest SET Status = 'P'");
    clock_->advance(2000);  // 42.5 s: no poll yet
    EXPECT_TRUE(w.Timer1->isActive());
    clock_->advance(17500);  // the poll at 60 s
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.requestColour(), kRequestButtonColour);

    // Closing stops both timers.
    main().workspace()->activeSubWindow()->close();
    EXPECT_FALSE(w.Timer2->isActive());
}

// The poll never runs inside a button's action (a modal entry window, a question) nor inside
// another piece of work's transaction; a failing poll is logged once and shown never.
TEST_P(TransferRegisterTest, PollWaitsForTheUserAndFailsQuietly) {
    test_support::addRequest(db(), {.documentNumber = "REQ-0001"});
    auto& w = openRegister();
    bool blinkingInside = true;
    w.setEntryWindow([&](const QString&, const database::DocumentKey&) {
        clock_->advance(20000);
        blinkingInside = w.Timer1->isActive();
    });
    ui::MessageScript messages;
    option(w, 0)->click();
    EXPECT_FALSE(blinkingInside);
    {
        db::Transaction transaction(session::SQLConnection());
        clock_->advance(20000);
        EXPECT_FALSE(w.Timer1->isActive());
    }
    clock_->advance(20000);
    EXPECT_TRUE(w.Timer1->isActive());

    test_support::CaughtMessages log;
    const QStringList& logged = test_support::CaughtMessages::lines();
    db().executeScript("DROP TABLE tbInvWithDrawRequest");
    clock_->advance(60000);  // three failing polls
    EXPECT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.value(0).contains("request poll")) << logged.value(0).toStdString();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(w.isVisible());
}

INVENTORY_INSTANTIATE_BACKENDS(TransferRegisterTest);

}  // namespace
}  // namespace transfer_test
