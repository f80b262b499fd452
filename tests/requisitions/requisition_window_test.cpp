#include "RequisitionFixture.h"
#include "database/procedures/ShellProcedures.h"
#include "platform/db/FieldValue.h"
#include "platform/report/Document.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "requisitions/PRQueryRows.h"
#include "requisitions/RequisitionStore.h"
#include "requisitions/RequisitionLineColumns.h"
#include "requisitions/RequisitionLinesModel.h"
#include "requisitions/frmForOrderInfo.h"
#include "requisitions/frmPRQuery.h"
#include "requisitions/frmRIVDetails.h"
#include "requisitions/frmRIVHeader.h"
#include "shell/StartupLoaders.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/grid_entry/frmChangePacking.h"
#include "shell/entry/NumberText.h"
#include "shell/lookup/LookupWindow.h"
#include "shell/picklists/DataCombo.h"
#include "shell/report_output/frmReportViewerModal.h"
#include "shell_entry/KeyDriving.h"
#include "support/AuditLog.h"
#include "support/KeyTyping.h"
#include "support/ReportViewing.h"
#include "support/WindowDriving.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

using namespace requisitions;
using entry_test::enter;
using entry_test::key;
using entry_test::type;
using test_support::dec;

using test_support::pickRow;

class RequisitionWindowTest : public requisitions_test::SampleRequisitionsTest {
protected:
    void prepare() override {
        SampleRequisitionsTest::prepare();
        user_ = std::make_unique<test_support::SignedOnUser>(database().settings(), QStringLiteral("ADMIN"),
                                                             QStringLiteral("Buyer"), QStringLiteral("00"));
        shell::LoadUserSettings();
        shell::LoadHospitalInfo();
        shell::LoadDeptAccess();
        shell::gDefaultLocation = QStringLiteral("19");
        viewers_.emplace(QStringLiteral(INVENTORY_REPORTS_DIR));
    }
    void TearDown() override {
        EXPECT_TRUE(unexpected_.shown().empty()) << unexpected_.texts().join('|').toStdString();
        register_.reset();
        viewers_.reset();
        user_.reset();
        SampleRequisitionsTest::TearDown();
    }

    frmRIVHeader* openRegister() {
        register_ = std::make_unique<frmRIVHeader>();
        register_->resize(1300, 600);
        test_support::activate(register_.get());
        return register_.get();
    }
    // The register's rows: "RIV # / state colour" in their order.
    QStringList registerRows() const {
        QStringList rows;
        QAbstractItemModel* model = register_->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QColor colour = model->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
            rows << model->index(row, 3).data().toString() + "/" + (colour.isValid() ? colour.name() : "none");
        }
        return rows;
    }
    void selectRequisition(const QString& rivNumber) {
        QAbstractItemModel* model = register_->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 3).data().toString() == rivNumber)
                register_->grid()->setCurrentIndex(model->index(row, 1));
    }
    // Presses a register button; the entry window (or whatever it opens modally) is driven by
    // `driver`.
    void press(int option, const ui::ModalDriver& driver = {}) {
        ui::ModalScript script([&](QWidget* window) {
            if (driver)
                driver(window);
        });
        register_->cmdOptions[std::size_t(option)]->click();
    }

    static QString cell(const frmRIVDetails* w, int row, int column) { return w->geList->TextMatrix(row, column); }
    // Types an item code into the first line and Enter, as a user starts a requisition.
    static void typeFirstCode(frmRIVDetails* w, const QString& code) {
        test_support::activate(w);
        w->geList->SetFocus();
        w->geList->setCol(line::Code);
        type(code);
        enter();
    }

    ui::MessageScript unexpected_;
    std::unique_ptr<test_support::SignedOnUser> user_;
    std::optional<test_support::ReportViewerHost> viewers_;
    std::unique_ptr<frmRIVHeader> register_;
};

// A requisition entered from the register: one item by its code, one through the item search,
// changed with the packing dialog and the For Order detail; saved, it shows in the register
// pending order; opened again it shows what was saved, is changed and printed with Print / Save;
// then deleted.
TEST_P(RequisitionWindowTest, EnterSaveEditPrintDelete) {
    frmRIVHeader* r = openRegister();
    EXPECT_EQ(registerRows(), QStringList({"RIV-0003/#00ff00", "RIV-0002/#00ff00"}));
    EXPECT_EQ(test_support::auditTexts(db()).last(), "Open Purchase Requisition");

    const inv::Decimal amoxilCost = db::field::decimal(db().scalar("SELECT ListCost FROM tbInvMaster WHERE ItemID = '10001'"));
    press(0, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "R.I.V. Details");
        EXPECT_EQ(w->txtRIV->text(), "NEW");
        EXPECT_EQ(w->txtReq->text(), "ADMIN");
        EXPECT_EQ(w->lblReq->text(), "BUYER");
        EXPECT_EQ(w->cboLocation->tag(), "19");
        EXPECT_EQ(w->lblTotal->text(), "0.00");
        EXPECT_EQ(w->dpRIV->maximumDate(), session::current().gServerDate.date());
        test_support::activate(w);
        // The requisitioner is looked up by code.
        w->txtReq->setText("E1001");
        w->cmdReq->click();
        EXPECT_EQ(w->lblReq->text(), db().scalar("SELECT LastName || ', ' || FirstName || ' ' || MiddleName "
                                                 "FROM tbInvEmployee WHERE EmployeeID = 'E1001'").toString());

        // By code: Enter on the code finds the item; Qty., Price 1, then the Add button.
        w->geList->SetFocus();
        w->geList->setRow(1);
        w->geList->setCol(line::Code);
        type("10001");
        enter();
        EXPECT_EQ(cell(w, 1, line::Code), "10001");
        EXPECT_EQ(cell(w, 1, line::Packing),
                  db().scalar("SELECT Packing FROM tbInvMaster WHERE ItemID = '10001'").toString());
        ASSERT_EQ(w->geList->Col(), line::Qty);
        type("4");
        EXPECT_EQ(cell(w, 1, line::Total),
                  shell::formatNumber(dec("4") * amoxilCost, u"#########0.00"));
        enter();
        EXPECT_EQ(w->geList->Col(), line::Price1);
        enter();
        EXPECT_EQ(QApplication::focusWidget(), w->cmdAdd);
        w->cmdAdd->click();
        ASSERT_EQ(w->geList->Rows(), 3);
        EXPECT_EQ(w->geList->Row(), 2);

        // Through the item search: the same item again is refused, then another is taken.
        {
            ui::ModalScript lookup([](QWidget* window) {
                auto* list = qobject_cast<shell::LookupWindow*>(window);
                ASSERT_NE(list, nullptr);
                pickRow(list->grdLookup, 0, "10001", list->cmdOptions[1]);
            });
            ui::MessageScript messages;
            enter();
            EXPECT_EQ(messages.texts(), QStringList({"Item is already in the list."}));
            EXPECT_EQ(cell(w, 2, line::Code), "");
        }
        {
            ui::ModalScript lookup([](QWidget* window) {
                auto* list = qobject_cast<shell::LookupWindow*>(window);
                ASSERT_NE(list, nullptr);
                pickRow(list->grdLookup, 0, "10013", list->cmdOptions[1]);
            });
            w->geList->SetFocus();
            w->geList->setCol(line::Code);
            enter();
        }
        EXPECT_EQ(cell(w, 2, line::Code), "10013");
        ASSERT_EQ(w->geList->Col(), line::Qty);
        w->geList->SetFocus();
        type("30");
        // The packing dialog re-expresses the line for packs of 10.
        const QString packing = cell(w, 2, line::Packing);
        w->geList->setCol(line::Packing);
        {
            ui::ModalScript dialog([](QWidget* window) {
                auto* packingDialog = qobject_cast<shell::frmChangePacking*>(window);
                ASSERT_NE(packingDialog, nullptr);
                packingDialog->txtPacking->setText("10");
                packingDialog->cmdApply->setFocus();
                packingDialog->cmdApply->click();
            });
            w->geList->SetFocus();
            key(Qt::Key_F4);
        }
        EXPECT_EQ(cell(w, 2, line::Packing), "10");
        EXPECT_EQ(cell(w, 2, line::Qty), QString::number(30 * packing.toInt() / 10));
        // The For Order detail's figures become the line's A.M.C. and quantity.
        w->geList->setCol(line::AMC);
        inv::Decimal amc(-1), quantity(-1);
        {
            ui::ModalScript detail([&](QWidget* window) {
                auto* info = qobject_cast<frmForOrderInfo*>(window);
                ASSERT_NE(info, nullptr);
                info->cmdUse->click();
                amc = info->AMC();
                quantity = info->QuantityForOrder();
            });
            w->geList->SetFocus();
            key(Qt::Key_F4);
        }
        EXPECT_EQ(cell(w, 2, line::AMC), shell::formatNumber(amc, u"########0.00"));
        EXPECT_EQ(w->lines().line(1).qty, std::max(quantity, inv::Decimal()));
        EXPECT_FALSE(cell(w, 2, line::DetailStart).isEmpty());
        w->txtRemarks->setPlainText("FOR THE WARDS");
        test_support::keepPicture(*w, "frmRIVDetails");
        if (quantity <= inv::Decimal(0)) {  // no consumption: the line still needs a quantity
            w->geList->setCol(line::Qty);
            type("5");
        }
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_EQ(storedLines(4).size(), 2);
    EXPECT_EQ(db().scalar("SELECT Purpose FROM tbInvRIVHeader WHERE RecordNumber = 4").toString(), "FOR THE WARDS");
    EXPECT_EQ(registerRows().first(), "RIV-0004/#00ff00");
    const QStringList audit = test_support::auditTexts(db());
    EXPECT_EQ(audit.mid(audit.size() - 2), QStringList({"Click New RIV", "Save Edited Requisition. RIV# RIV-0004"}));

    // Opened again: what was saved; changed and printed in the short form.
    selectRequisition("RIV-0004");
    press(1, [&](QWidget* window) {
        if (auto* viewer = qobject_cast<shell::frmReportViewerModal*>(window)) {
            const report::Report& shown = *viewer->CRViewer1->report();
            EXPECT_EQ(shown.fileName(), "RIV_Short.rpt");
            EXPECT_EQ(shown.parameters().value(2).toInt(), 4);
            EXPECT_EQ(viewer->windowTitle(), "Request Invoice Voucher");
            return;
        }
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtRIV->text(), "RIV-0004");
        EXPECT_EQ(w->txtRemarks->toPlainText(), "FOR THE WARDS");
        EXPECT_EQ(w->txtReq->text(), "E1001");
        EXPECT_FALSE(w->chkEP->isChecked());
        EXPECT_FALSE(w->fraSub->isEnabled());
        ASSERT_EQ(w->geList->Rows(), 3);
        EXPECT_EQ(cell(w, 1, line::Code), "10001");
        EXPECT_EQ(cell(w, 1, line::Qty), "4");
        test_support::activate(w);
        w->geList->SetFocus();
        w->geList->setRow(1);
        w->geList->setCol(line::Qty);
        type("6");
        w->chkShort->setChecked(true);
        w->cmdPrint->click();
    });
    EXPECT_EQ(storedLines(4).first(), "1:10001:6");
    EXPECT_EQ(test_support::auditTexts(db()).last(), "Save and Print Edited Requisition. RIV# RIV-0004");

    // Deleted after the question.
    selectRequisition("RIV-0004");
    {
        ui::MessageScript messages;
        messages.answer(ui::Answer::Yes);
        press(4);
        EXPECT_EQ(messages.texts(), QStringList({"Are you sure you want to delete this record?"}));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader WHERE RecordNumber = 4"), 0);
    EXPECT_EQ(registerRows(), QStringList({"RIV-0003/#00ff00", "RIV-0002/#00ff00"}));
    r->close();
    EXPECT_EQ(test_support::auditTexts(db()).last(), "Close Purchase Requisition");
}

// What the window refuses: a line without its quantity at Add, a save without a complete line
// (nothing written, the window stays open with what was typed); Delete of a requisition on an
// order is refused with a message.
TEST_P(RequisitionWindowTest, RefusalsKeepEverything) {
    openRegister();
    press(0, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        typeFirstCode(w, "10001");
        ui::MessageScript messages;
        w->cmdAdd->click();
        EXPECT_EQ(messages.texts(), QStringList({"No Quantity."}));
        EXPECT_EQ(w->geList->Col(), line::Qty);
        EXPECT_EQ(w->geList->Rows(), 2);
        w->cmdSave->click();
        EXPECT_EQ(messages.texts().last(), "Line 1: No Quantity.");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cell(w, 1, line::Code), "10001");
        w->cmdClose->click();
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader"), 3);

    register_->chkClear->click();
    EXPECT_EQ(registerRows().last(), "RIV-0001/none");
    selectRequisition("RIV-0001");
    ui::MessageScript messages;
    messages.answer(ui::Answer::Yes);
    press(4);
    EXPECT_EQ(messages.texts().last(), "R.I.V. # RIV-0001 can not be deleted because it is already on a purchase order.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader WHERE RecordNumber = 1"), 1);
}

// Escape after a refused date in the requisition's date box forgets the refusal and goes no
// further: the window stays open with its lines and its date. With nothing typed to forget,
// Escape asks before it closes the window with its unsaved lines.
TEST_P(RequisitionWindowTest, EscapeAfterARefusedDateKeepsTheRequisition) {
    openRegister();
    bool closedByEscape = false;
    press(0, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        typeFirstCode(w, "10001");
        type("4");
        const QDate held = w->dpRIV->date();
        w->dpRIV->setFocus(Qt::TabFocusReason);
        ui::MessageScript messages;
        test_support::typeKeys(w->dpRIV, "13/45/2026");
        QTest::keyClick(w->dpRIV, Qt::Key_Tab);
        EXPECT_EQ(messages.texts().join('|').toStdString(), "\"13/45/2026\" is not a date: type it as MM/DD/YYYY.");
        ASSERT_EQ(QApplication::focusWidget(), w->dpRIV);

        QTest::keyClick(w->dpRIV, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cell(w, 1, line::Code), "10001");
        EXPECT_EQ(cell(w, 1, line::Qty), "4");
        EXPECT_EQ(w->dpRIV->date(), held);
        EXPECT_EQ(w->dpRIV->text(), held.toString("MM/dd/yyyy"));

        QTest::keyClick(w->dpRIV, Qt::Key_Escape);
        EXPECT_EQ(messages.texts().last(), "Are you sure you want to exit without saving?");
        closedByEscape = !w->isVisible();
        if (!closedByEscape)
            w->cmdClose->click();
    });
    EXPECT_TRUE(closedByEscape);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader"), 3);
}

// Escape in a cell of the grid takes back what was typed there, also in Qty. and Price 1, whose
// typing the line's total follows; the next Escape asks before the requisition is dropped, and No
// keeps it: saved by its access key, it is stored as it was before the typing taken back.
TEST_P(RequisitionWindowTest, EscapeTakesTheTypingBackAndAsksBeforeTheLinesAreDropped) {
    const struct {
        int column;
        const char* typed;
    } cases[] = {{line::Price1, "999"}, {line::Qty, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openRegister();
        press(0, [&](QWidget* window) {
            auto* w = qobject_cast<frmRIVDetails*>(window);
            ASSERT_NE(w, nullptr);
            typeFirstCode(w, "10001");
            type("5");
            enter();
            ASSERT_EQ(w->geList->Col(), line::Price1);
            if (c.column == line::Qty)
                key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
            ASSERT_EQ(w->geList->Col(), c.column);
            const QString price = cell(w, 1, line::Price1), total = cell(w, 1, line::Total);
            const QString held = cell(w, 1, c.column);
            type(c.typed);
            ASSERT_NE(cell(w, 1, line::Total), total);

            key(Qt::Key_Escape);
            ASSERT_TRUE(w->isVisible());
            EXPECT_EQ(w->geList->EditText(), held);
            EXPECT_EQ(cell(w, 1, line::Total), total);

            ui::MessageScript messages;
            messages.answer(ui::Answer::No);
            key(Qt::Key_Escape);
            EXPECT_EQ(messages.texts(), QStringList{"Are you sure you want to exit without saving?"});
            ASSERT_TRUE(w->isVisible());
            EXPECT_EQ(cell(w, 1, line::Qty), "5");
            EXPECT_EQ(cell(w, 1, line::Price1), price);
            // An access key presses its button a moment later.
            QTest::keyClick(entry_test::focused(), Qt::Key_S, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }));
            EXPECT_EQ(messages.texts().join('|').toStdString(), "Are you sure you want to exit without saving?");
            if (w->isVisible())
                w->cmdClose->click();
            EXPECT_EQ(storedLines(w->SavedRecordNumber()), QStringList{"1:10001:5"});
            EXPECT_EQ(db::field::decimal(db().scalar("SELECT UnitCost FROM tbInvRIVDetails WHERE RecordNumber = ?",
                                                     {w->SavedRecordNumber()})),
                      inv::Decimal::parse(price).value());
        });
    }
}

// "Item is already in the list." on the screen, answered with Enter, gives the keyboard back to
// the cell: the next item and its quantity typed go into the second line, and the requisition is
// saved with the date it showed.
TEST_P(RequisitionWindowTest, KeysTypedAfterAMessageGoOnInTheCell) {
    openRegister();
    press(0, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        const QDate shown = w->dpRIV->date();
        typeFirstCode(w, "10001");
        type("4");
        enter();
        QTest::keyClick(entry_test::focused(), Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->geList->Rows() == 3; }));
        ui::MessageScript messages;
        messages.answerWithKey(Qt::Key_Return);
        type("10001");
        enter();
        QApplication::processEvents();  // as the next key, coming after the message, finds the window
        type("10004");
        enter();
        type("2");
        enter();
        EXPECT_EQ(messages.texts(), QStringList{"Item is already in the list."});
        ASSERT_NE(entry_test::focused(), nullptr) << "the keyboard is nowhere";
        EXPECT_EQ(cell(w, 2, line::Code), "10004");
        QTest::keyClick(entry_test::focused(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }));
        if (w->isVisible())
            w->cmdClose->click();
        EXPECT_EQ(storedLines(w->SavedRecordNumber()), QStringList({"1:10001:4", "2:10004:2"}));
        EXPECT_EQ(db().scalar("SELECT RIVDate FROM tbInvRIVHeader WHERE RecordNumber = ?", {w->SavedRecordNumber()})
                      .toDateTime()
                      .date(),
                  shown);
    });
}

// Where Enter on Price 1 has put the keyboard on Add, Enter adds the line as Space and Alt+A do:
// the keyboard goes to the new line's code, and the next item typed fills it.
TEST_P(RequisitionWindowTest, EnterOnAddAddsTheLine) {
    const struct {
        const char* way;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier},
                {"Alt+A", Qt::Key_A, Qt::AltModifier}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        openRegister();
        press(0, [&](QWidget* window) {
            auto* w = qobject_cast<frmRIVDetails*>(window);
            ASSERT_NE(w, nullptr);
            typeFirstCode(w, "10001");
            type("4");
            enter();
            enter();
            ASSERT_EQ(entry_test::focused(), w->cmdAdd);
            QTest::keyClick(entry_test::focused(), way.key, way.modifiers);
            EXPECT_TRUE(QTest::qWaitFor([w] { return w->geList->Rows() == 3; }));
            EXPECT_EQ(w->geList->Row(), 2);
            EXPECT_EQ(w->geList->Col(), line::Code);
            type("10004");
            enter();
            EXPECT_EQ(cell(w, 2, line::Code), "10004");
            ui::MessageScript closing;
            w->cmdClose->click();
        });
    }
}

// The signed-on user, an employee as every user is, is a new requisition's requisitioner: the
// register shows the name, and the requisition opens again with it and saves again.
TEST_P(RequisitionWindowTest, TheUserAsRequisitionerOpensAndSavesAgain) {
    database::addEmployeeOfUser(db(), "ADMIN");
    openRegister();
    press(0, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtReq->text(), "ADMIN");
        test_support::activate(w);
        w->geList->SetFocus();
        w->geList->setRow(1);
        w->geList->setCol(line::Code);
        type("10001");
        enter();
        type("3");
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    QAbstractItemModel* rows = register_->grid()->model();
    EXPECT_EQ(rows->index(0, 3).data().toString(), "RIV-0004");
    EXPECT_EQ(rows->index(0, 8).data().toString(), "ADMINISTRATOR");

    selectRequisition("RIV-0004");
    press(1, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->txtReq->text(), "ADMIN");
        EXPECT_EQ(w->lblReq->text(), "ADMINISTRATOR");
        test_support::activate(w);
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_EQ(db().scalar("SELECT RequisitionerID FROM tbInvRIVHeader WHERE RecordNumber = 4").toString(), "ADMIN");
    EXPECT_EQ(test_support::auditTexts(db()).last(), "Save Edited Requisition. RIV# RIV-0004");
}

// Two workstations with one requisition: the other saves first, so this window's save is
// refused and keeps what was typed; taken again, it is saved.
TEST_P(RequisitionWindowTest, ASaveOverAnotherWorkstationsSaveIsRefused) {
    openRegister();
    selectRequisition("RIV-0003");
    press(1, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        {
            auto other = database().openAnother();
            Requisition theirs = *loadRequisition(*other, 3);
            theirs.lines[0].qty = dec("9");
            saveRequisition(*other, theirs, "ADMIN", "Save Edited Requisition. RIV# ");
        }
        w->txtRemarks->setPlainText("FOR THE NEW WING");
        ui::MessageScript messages;
        w->cmdSave->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains("R.I.V. # RIV-0003 was saved on another workstation meanwhile, at "))
            << messages.texts()[0].toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->txtRemarks->toPlainText(), "FOR THE NEW WING");
        w->cmdClose->click();
    });
    EXPECT_EQ(storedLines(3).first().section(':', 2), "9");
    EXPECT_NE(db().scalar("SELECT Purpose FROM tbInvRIVHeader WHERE RecordNumber = 3").toString(), "FOR THE NEW WING");

    selectRequisition("RIV-0003");
    press(1, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        w->txtRemarks->setPlainText("FOR THE NEW WING");
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_EQ(db().scalar("SELECT Purpose FROM tbInvRIVHeader WHERE RecordNumber = 3").toString(), "FOR THE NEW WING");
    EXPECT_EQ(storedLines(3).first().section(':', 2), "9");
}

// An item without a list cost nor a packing goes on a requisition as it is; a line asks for a
// quantity, and one typed as 0 is none.
TEST_P(RequisitionWindowTest, AnItemWithoutCostOrPackingIsRequisitioned) {
    db().execute("UPDATE tbInvMaster SET ListCost = 0, Packing = 0 WHERE ItemID = '10001'");
    openRegister();
    press(0, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        test_support::activate(w);
        w->geList->SetFocus();
        w->geList->setRow(1);
        w->geList->setCol(line::Code);
        type("10001");
        enter();
        EXPECT_EQ(cell(w, 1, line::Price1), "0");
        EXPECT_EQ(cell(w, 1, line::Packing), "");
        EXPECT_EQ(cell(w, 1, line::Qty), "");
        ASSERT_EQ(w->geList->Col(), line::Qty);
        type("0");
        enter();
        {
            ui::MessageScript messages;
            w->cmdAdd->click();
            EXPECT_EQ(messages.texts(), QStringList({"No Quantity."}));
        }
        EXPECT_EQ(w->geList->Col(), line::Qty);
        type("12");
        enter();
        enter();
        ASSERT_EQ(QApplication::focusWidget(), w->cmdAdd);
        w->cmdAdd->click();
        EXPECT_EQ(w->geList->Rows(), 3);
        w->cmdSave->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_EQ(storedLines(4), QStringList({"1:10001:12"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVDetails WHERE RecordNumber = 4 AND UnitCost = 0 AND Packing = 0"), 1);
}

// A requisition on an order, opened with Edit: its first line deleted, Save is refused with a
// message naming the line and the order; the window stays open and nothing is written.
TEST_P(RequisitionWindowTest, LinesOnAnOrderCannotBeDeleted) {
    openRegister();
    register_->chkClear->click();
    selectRequisition("RIV-0001");
    const QStringList before = storedLines(1);
    const QString description =
        db().scalar("SELECT Description FROM tbInvRIVDetails WHERE RecordNumber = 1 AND SequenceNumber = 1").toString();
    press(1, [&](QWidget* window) {
        auto* w = qobject_cast<frmRIVDetails*>(window);
        ASSERT_NE(w, nullptr);
        test_support::activate(w);
        ASSERT_EQ(w->txtRIV->text(), "RIV-0001");
        w->geList->SetFocus();
        w->geList->setRow(1);
        ui::MessageScript messages;
        messages.answer(ui::Answer::Yes);
        w->cmdDelete->click();
        w->cmdSave->click();
        EXPECT_EQ(messages.texts(),
                  QStringList({"Are you sure to delete the current row?",
                               QStringLiteral("R.I.V. # RIV-0001 line 1 (%1) can not be deleted because it is already "
                                              "on purchase order PO-0003.")
                                   .arg(description)}));
        EXPECT_TRUE(w->isVisible());
        w->cmdClose->click();
    });
    EXPECT_EQ(storedLines(1), before);
    EXPECT_NE(test_support::auditTexts(db()).last(), "Save Edited Requisition. RIV# RIV-0001");
}

// PR Query: the pharmacy warehouse's lines since its first requisition, coloured by order and
// completion; a search with an apostrophe finds the line that holds it.
TEST_P(RequisitionWindowTest, QueryShowsStatesInColour) {
    db().execute("UPDATE tbInvPODetails SET Quantity = 1, RIVRecordNumber = 3, RIVSequenceNumber = 1 "
                 "WHERE RecordNumber = 4 AND SequenceNumber = 1");
    db().execute("UPDATE tbInvRIVDetails SET Description = 'MOTHER''S MILK' WHERE RecordNumber = 3 AND SequenceNumber = 2");
    frmPRQuery query;
    query.resize(1300, 600);
    test_support::activate(&query);
    EXPECT_EQ(query.cboLocation->tag(), "19");
    query.dpStart->setMaximumDate(QDate(2100, 1, 1));
    query.dpStart->setDate(db().scalar("SELECT MIN(RIVDate) FROM tbInvRIVHeader").toDateTime().date());
    query.dpEnd->setDate(db().scalar("SELECT MAX(RIVDate) FROM tbInvRIVHeader").toDateTime().date());
    QAbstractItemModel* rows = query.grdDetails->model();
    ASSERT_EQ(rows->rowCount(), 9);
    const auto colour = [&](int row) {
        const QColor c = rows->index(row, 2).data(Qt::BackgroundRole).value<QColor>();
        return c.isValid() ? c.name() : QString("none");
    };
    EXPECT_EQ(colour(0), "#ffc0c0");  // RIV-0001, complete
    EXPECT_EQ(colour(4), "#c0ffc0");  // RIV-0003's first line, on order in part
    EXPECT_EQ(colour(5), "none");
    test_support::keepPicture(query, "frmPRQuery");

    query.txtSearch->setText("MOTHER'S");
    query.cmdSearch->click();
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 1).data().toString(), "MOTHER'S MILK");
    // A search without rows leaves the last result.
    query.txtSearch->setText("NOTHING LIKE IT");
    query.cmdSearch->click();
    EXPECT_EQ(rows->rowCount(), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionWindowTest);

}  // namespace
