#include "KeyboardTest.h"
#include "platform/ui/MessageBox.h"
#include "shell/grid_entry/CellPad.h"
#include "shell/picklists/DataCombo.h"
#include "support/KeyTyping.h"
#include "support/WindowDriving.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The boxes of the entry windows and their picks, worked by keys alone on the sample hospital.
class EntryBoxKeysTest : public window_ways::KeyboardTest {
protected:
    // On a screen of 1366 x 768.
    void prepare() override {
        KeyboardTest::prepare();
        main().showNormal();
        main().setGeometry(QRect(QPoint(0, 0), QSize(1366, 768)));
        QApplication::setActiveWindow(&main());
        QApplication::processEvents();
    }
    // A new document of the register on the menu entry, opened by Alt+N; the steps act in the
    // entry window while it shows. A window it opens in turn (a lookup, a pick) is named in
    // picks_ and answered by answerPick, Escape unless a test says otherwise.
    void inNewDocument(const char* menuEntry, const std::function<void(QWidget&)>& steps) {
        picks_.clear();
        openFromMenu(menuEntry);
        QWidget* entryWindow = nullptr;
        ui::ModalScript modal([&](QWidget* window) {
            QApplication::setActiveWindow(window);
            QApplication::processEvents();
            if (entryWindow) {
                picks_ << window->objectName();
                answerPick();
                QApplication::setActiveWindow(entryWindow);
                return;
            }
            entryWindow = window;
            steps(*window);
        });
        press(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(soon([&] { return modal.shownCount() > 0; })) << menuEntry << ": no entry window";
        QApplication::setActiveWindow(&main());
    }
    // The window's own control of that name (a pick inside it has controls of its own).
    static QWidget* child(QWidget& window, const char* name) {
        for (QWidget* control : window.findChildren<QWidget*>(QLatin1String(name)))
            if (control->window() == &window)
                return control;
        ADD_FAILURE() << name;
        return nullptr;
    }
    static QString text(QWidget& window, const char* name) {
        return child(window, name)->property("text").toString();
    }
    // Types as a person does, Shift and all.
    static void typeKeys(const QString& text) {
        test_support::typeAsAPerson(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    // Saves by Alt+S; whether the window closed on it.
    bool saveByKeys(QWidget& window) {
        press(Qt::Key_S, Qt::AltModifier);
        return soon([&] { return !window.isVisible(); });
    }

    // Enter (when asked, at least once) until the keyboard is in the control, as many times as a
    // window has boxes.
    void enterUntilIn(QWidget* control, bool atLeastOnce) {
        for (int presses = 0; presses < 12 && ((atLeastOnce && presses == 0) || !keyboardIn(control)); ++presses)
            press(Qt::Key_Return);
        ASSERT_TRUE(keyboardIn(control)) << "Enter never reached " << control->objectName().toStdString() << " but "
                                         << QApplication::focusWidget()->objectName().toStdString()
                                         << "; picks shown: " << picks_.join('|').toStdString();
    }
    // The list of the pick in front whose row holds the text, that row made current.
    static QTableView* pickList(const char* text) {
        QWidget* pick = QApplication::activeWindow();
        if (!pick || !text)
            return nullptr;
        for (QTableView* list : pick->findChildren<QTableView*>())
            for (int row = 0; row < list->model()->rowCount(); ++row)
                for (int column = 0; column < list->model()->columnCount(); ++column)
                    if (list->model()->index(row, column).data().toString().trimmed() == QLatin1String(text)) {
                        list->setCurrentIndex(list->model()->index(row, 0));
                        return list;
                    }
        return nullptr;
    }

    // The texts of the current row of the pick in front.
    static QStringList currentRowOfPick() {
        QStringList texts;
        QWidget* pick = QApplication::activeWindow();
        for (QTableView* list : pick ? pick->findChildren<QTableView*>() : QList<QTableView*>()) {
            const QModelIndex current = list->currentIndex();
            for (int column = 0; current.isValid() && column < list->model()->columnCount(); ++column)
                texts << current.siblingAtColumn(column).data().toString().trimmed();
        }
        return texts;
    }

    // What the box holds: a grid's text being typed, else the box's text.
    static QString typedIn(QWidget* box) {
        if (auto* grid = qobject_cast<shell::CellPad*>(box))
            return grid->EditText();
        const QVariant text = box->property("text");
        return (text.isValid() ? text : box->property("plainText")).toString();
    }
    // A returnable item of the invoice SI-88120: the lowest code, or the highest.
    QString returnableItem(bool highest = false) {
        return db().scalar(QStringLiteral("SELECT %1(D.ItemID) FROM tbInvRRDetails D INNER JOIN tbInvRRHeader H "
                                          "ON H.RecordNumber = D.RecordNumber WHERE H.TransNum = 'SI-88120'")
                               .arg(highest ? "MAX" : "MIN"))
            .toString();
    }

    QStringList picks_;
    std::function<void()> answerPick = [this] { press(Qt::Key_Escape); };
};

// A return's supplier typed and accepted stays through Enter alone: Enter on its "..." moves on,
// and the supplier lookup pressed on purpose opens on the typed supplier's row, which Enter keeps.
// The return saved holds the supplier typed.
TEST_P(EntryBoxKeysTest, EnterAloneKeepsTheSupplierTypedInAReturn) {
    ui::MessageScript messages;
    answerPick = [this] {
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    };
    inNewDocument("mnuReturn", [&](QWidget& w) {
        tabTo(child(w, "txtSupplierCode"));
        typeKeys(QStringLiteral("3"));
        press(Qt::Key_Return);
        EXPECT_EQ(text(w, "txtSupplierName"), "PHILIPPINE GENERICS TRADING");
        ASSERT_TRUE(keyboardIn(child(w, "cmdSearch")));
        press(Qt::Key_Space);
        EXPECT_EQ(picks_, QStringList{"frmLookup"});
        EXPECT_EQ(text(w, "txtSupplierCode"), "3");
        press(Qt::Key_Return);
        ASSERT_TRUE(keyboardIn(child(w, "txtDocNum")));
        typeKeys(QStringLiteral("CM-89"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        EXPECT_TRUE(keyboardIn(child(w, "txtInvNum")));
        EXPECT_EQ(picks_, QStringList{"frmLookup"});
        EXPECT_TRUE(saveByKeys(w)) << messages.texts().join('|').toStdString();
    });
    EXPECT_EQ(db().scalar("SELECT SupplierID FROM tbInvRRHeader WHERE SummaryCode = 'RS' AND TransNum = 'CM-89'")
                  .toString(),
              "3");
}

// F4 and Alt+Down in a box press its pick in every entry window, one that holds a code opening
// its list on that code's row; the pick closed by Escape gives the keyboard back to the box (or
// where the window's own message sends it) with what was typed there, the document still open.
TEST_P(EntryBoxKeysTest, F4AndAltDownOpenEachBoxsPick) {
    const struct {
        const char* menuEntry;
        const char* supplier;  // typed into the supplier box first, when the pick asks for one
        const char* box;
        const char* typed;
        const char* shown;     // the pick's window, or the message it shows
        const char* keyboardAfter;
        const char* openOn = nullptr;  // a text of the row the pick opens on
        const char* invoice = nullptr;  // the invoice chosen first from its pick, by F4 in its box
        bool lineAdded = false;         // a line added first by Enter on Add Item
    } cases[] = {
        {"mnuPr", nullptr, "txtReq", "NOBODY", "frmDispenser", "txtReq"},
        {"mnuPr", nullptr, "txtRemarks", "NO SUCH REASON", "frmLookup", "txtRemarks"},
        {"mnuWithdraw", nullptr, "txtDocNum", "T-89", "frmIssuanceList", "txtDocNum"},
        {"mnuReturn", nullptr, "txtSupplierCode", "", "frmLookup", "txtSupplierCode"},
        {"mnuReturn", "3", "txtDocNum", "CM-89", "frmInvoiceList", "txtDocNum"},
        {"mnuReturn", "3", "txtInvNum", "", "frmInvoiceList", "txtInvNum"},
        {"mnuReturn", "3", "txtProdCode", "", "Please pick the invoice first.", "cmdInvoice"},
        {"mnuPO", nullptr, "txtSupplierCode", "", "frmLookup", "txtSupplierCode"},
        {"mnuPO", nullptr, "txtSupplierCode", "2", "frmLookup", "txtSupplierCode", "2"},
        {"mnuPO", nullptr, "txtReq", "", "frmDispenser", "txtReq"},
        {"mnuReturn", "3", "txtProdCode", "@item", "frmInvoiceList", "txtProdCode", "@item", "SI-88120"},
        {"mnuPr", nullptr, "geList", "10003", "frmItemLookup", "geList", "10003"},
        {"mnuPO", "1", "geList", "10003", "frmItemLookup", "geList", "10003", nullptr, true},
        {"mnuPO", "1", "geFree", "10003", "frmItemLookup", "geFree", "10003"},
    };
    // A returnable item of the invoice the return answers, not on its first line.
    const QString item = returnableItem(true);
    for (const auto& c : cases) {
        for (const QKeyCombination key : {QKeyCombination(Qt::Key_F4), Qt::ALT | Qt::Key_Down}) {
            SCOPED_TRACE(std::string(c.menuEntry) + " " + c.box + " " + QKeySequence(key).toString().toStdString());
            ui::MessageScript messages;
            QStringList openedOn;
            bool invoicePicked = false;
            answerPick = [&] {
                if (c.invoice && !invoicePicked) {
                    invoicePicked = true;
                    QTableView* list = pickList(c.invoice);
                    ASSERT_NE(list, nullptr) << c.invoice;
                    list->setFocus();
                    press(Qt::Key_Return);
                    return;
                }
                openedOn = currentRowOfPick();
                press(Qt::Key_Escape);
            };
            const QString typed = c.typed == QLatin1String("@item") ? item : QLatin1String(c.typed);
            inNewDocument(c.menuEntry, [&](QWidget& w) {
                if (c.supplier) {
                    tabTo(child(w, "txtSupplierCode"));
                    typeKeys(QLatin1String(c.supplier));
                    press(Qt::Key_Tab);
                }
                if (c.invoice) {
                    child(w, "txtInvNum")->setFocus(Qt::TabFocusReason);
                    press(Qt::Key_F4);
                    ASSERT_EQ(text(w, "txtInvNum"), QLatin1String(c.invoice));
                    picks_.clear();
                }
                if (c.lineAdded) {
                    child(w, "cmdAdd")->setFocus(Qt::TabFocusReason);
                    press(Qt::Key_Return);
                }
                child(w, c.box)->setFocus(Qt::TabFocusReason);
                typeKeys(typed);
                press(key.key(), key.keyboardModifiers());
                EXPECT_EQ(picks_ + messages.texts(), QStringList{c.shown});
                if (c.openOn)
                    EXPECT_TRUE(openedOn.contains(c.openOn == QLatin1String("@item") ? item : QLatin1String(c.openOn)))
                        << openedOn.join('|').toStdString();
                EXPECT_TRUE(w.isVisible());
                EXPECT_TRUE(keyboardIn(child(w, c.keyboardAfter)))
                    << "the keyboard is in " << QApplication::focusWidget()->objectName().toStdString();
                if (c.openOn)
                    EXPECT_EQ(typedIn(child(w, c.box)), typed);
                messages.answer(ui::Answer::Yes);
                press(Qt::Key_Escape);
            });
        }
    }
}

// Receiving from an order: the pick of the order's lines, opened by F4 or Alt+Down in the empty
// Code and closed by Escape, gives the keyboard back to Code. A code typed next stays there: Code,
// locked while the order's lines fill it, takes none, and the quantity gets none.
TEST_P(EntryBoxKeysTest, TheOrderLinePickClosedGivesTheKeyboardBackToCode) {
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_F4), Qt::ALT | Qt::Key_Down}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ui::MessageScript messages;
        // The supplier from its lookup, the order from its picker, then the pick of the order's lines.
        answerPick = [&] {
            const char* row = picks_.size() == 1 ? "PHILIPPINE GENERICS TRADING" : picks_.size() == 2 ? "PO-0003" : nullptr;
            if (!row) {
                press(Qt::Key_Escape);
                return;
            }
            QTableView* list = pickList(row);
            ASSERT_NE(list, nullptr) << row;
            list->setFocus();
            press(Qt::Key_Return);
        };
        inNewDocument("mnuPurchase", [&](QWidget& w) {
            press(Qt::Key_C, Qt::AltModifier);
            ASSERT_TRUE(soon([&] { return child(w, "fraTrans")->isEnabled(); }));
            tabTo(child(w, "cmdSearch"));
            press(Qt::Key_Space);
            press(Qt::Key_F3);
            ASSERT_TRUE(soon([&] { return text(w, "txtPONumber") == QLatin1String("PO-0003"); }))
                << picks_.join('|').toStdString();
            enterUntilIn(child(w, "txtProdCode"), true);
            press(key.key(), key.keyboardModifiers());
            EXPECT_EQ(picks_, QStringList({"frmLookup", "frmListPO", "frmListPO"}));
            EXPECT_TRUE(keyboardIn(child(w, "txtProdCode")))
                << "the keyboard is in " << QApplication::focusWidget()->objectName().toStdString();
            typeKeys(QStringLiteral("10003"));
            EXPECT_TRUE(keyboardIn(child(w, "txtProdCode")));
            EXPECT_EQ(text(w, "txtProdCode"), "");
            EXPECT_EQ(text(w, "txtWithdraw"), "");
            messages.answer(ui::Answer::Yes);
            press(Qt::Key_Escape);
        });
    }
}

// Enter in the requisition's Requisitioner runs its lookup and moves on; Enter on its "..."
// moves on to the Justification.
TEST_P(EntryBoxKeysTest, EnterMovesOnFromTheRequisitioner) {
    ui::MessageScript messages;
    inNewDocument("mnuPr", [&](QWidget& w) {
        tabTo(child(w, "txtReq"));
        const QString requisitioner = text(w, "txtReq");
        ASSERT_FALSE(requisitioner.isEmpty());
        press(Qt::Key_Return);
        EXPECT_TRUE(keyboardIn(child(w, "cmdReq")));
        press(Qt::Key_Return);
        EXPECT_TRUE(keyboardIn(child(w, "txtRemarks")));
        EXPECT_EQ(text(w, "txtReq"), requisitioner);
        EXPECT_FALSE(qobject_cast<QLabel*>(child(w, "lblReq"))->text().isEmpty());
        EXPECT_TRUE(picks_.isEmpty());
        messages.answer(ui::Answer::Yes);
        press(Qt::Key_Escape);
    });
}

// The justification's lookup closed without a choice leaves the justification as typed.
TEST_P(EntryBoxKeysTest, TheJustificationLookupClosedKeepsWhatWasTyped) {
    ui::MessageScript messages;
    inNewDocument("mnuPr", [&](QWidget& w) {
        tabTo(child(w, "txtRemarks"));
        typeKeys(QStringLiteral("NO SUCH REASON"));
        press(Qt::Key_Tab);
        ASSERT_TRUE(keyboardIn(child(w, "cmdReason")));
        press(Qt::Key_Space);
        EXPECT_EQ(picks_, QStringList{"frmLookup"});
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(child(w, "txtRemarks"))->toPlainText(), "NO SUCH REASON");
        messages.answer(ui::Answer::Yes);
        press(Qt::Key_Escape);
    });
}

// A value refused in the transfer's target location or the return's quantity, as the box is left
// or by the Ok that commits the line, is selected as the keyboard comes back to its box, so that
// what is typed next replaces it.
TEST_P(EntryBoxKeysTest, ARefusedValueIsSelected) {
    const struct {
        const char* menuEntry;
        const char* box;
        const char* typed;
        const char* message;
        const char* button = nullptr;  // reached by Enter and pressed by Enter; none: the box left by Tab
    } cases[] = {
        {"mnuWithdraw", "cboTargetLocation", "PHARMACY WAREHOUSE", "Invalid Target Location..."},
        {"mnuReturn", "txtWithdraw", "12ABC", "Invalid entry..."},
        {"mnuReturn", "txtWithdraw", "0", "Please enter a value for Quantity.", "cmdOK"},
        {"mnuWithdraw", "txtWithdraw", "0", "Please enter a value for Quantity.", "cmdOK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menuEntry) + " " + c.box + " " + c.typed);
        ui::MessageScript messages;
        inNewDocument(c.menuEntry, [&](QWidget& w) {
            child(w, c.box)->setFocus(Qt::TabFocusReason);
            typeKeys(QLatin1String(c.typed));
            if (c.button) {
                enterUntilIn(child(w, c.button), true);
                press(Qt::Key_Return);
            } else {
                press(Qt::Key_Tab);
            }
            EXPECT_EQ(messages.texts(), QStringList{c.message});
            QWidget* box = child(w, c.box);
            ASSERT_TRUE(keyboardIn(box));
            auto* combo = qobject_cast<QComboBox*>(box);
            const QLineEdit* typedIn = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
            EXPECT_EQ(typedIn->selectedText(), c.typed);
            messages.answer(ui::Answer::Yes);
            press(Qt::Key_Escape);
        });
    }
}

// A step of a walk by Enter: Enter until the keyboard is in the control, then the text typed
// there. The Justification keeps Enter for a new line: it is left by Tab.
struct WalkStep {
    const char* control;
    const char* typed = "";
    bool leftByTab = false;
    bool atOnce = false;  // one Enter from the box before reaches it: no locked box between
};

// Each entry window walked by Enter alone from its first box to its last, a value typed in every
// box on the way, its line put in the list by Enter on its button and the document saved: the
// database holds what was typed, and no pick opened but the one the user answers (the invoice of
// a return, which only its pick fills; the supplier of a receiving report, which the site lets
// only its lookup choose).
TEST_P(EntryBoxKeysTest, EnterAloneWalksEachEntryWindowAndSavesWhatWasTyped) {
    const struct {
        const char* menuEntry;
        std::vector<WalkStep> steps;
        const char* commitButton;  // Enter on it puts the line in the list (adds one to an order's grid)
        const char* pickAnswer;    // the row of the pick the walk answers, by its text
        const char* saved;         // one row of what was saved
        QStringList expected;
        std::vector<ui::Answer> answers{};  // the questions of the save
        const char* confirmedType = nullptr;  // a receiving report's type, confirmed before the walk
    } walks[] = {
        {"mnuWithdraw",
         {{"txtDocNum", "T-89"}, {"cboTargetLocation", "OUT-PATIENT PHARMACY"}, {"txtProdCode", "10001"},
          {.control = "txtWithdraw", .typed = "3", .atOnce = true}},
         "cmdOK", nullptr,
         "SELECT H.TransNum, H.TargetLocationID, D.ItemID, CAST(D.Quantity AS INTEGER) FROM tbInvWithdrawHeader H "
         "INNER JOIN tbInvWithdrawDetails D ON D.RecordNumber = H.RecordNumber WHERE H.TransNum = 'T-89'",
         {"T-89", "20", "10001", "3"}},
        {"mnuReturn",
         {{"txtSupplierCode", "3"}, {"txtDocNum", "CM-90"}, {"txtProdCode", "@item"}, {"txtWithdraw", "1"}},
         "cmdOK", "SI-88120",
         "SELECT H.SupplierID, H.TransNum, H.PONumber, D.ItemID, CAST(ABS(D.Quantity) AS INTEGER) FROM tbInvRRHeader H "
         "INNER JOIN tbInvRRDetails D ON D.RecordNumber = H.RecordNumber WHERE H.SummaryCode = 'RS' AND H.TransNum = 'CM-90'",
         {"3", "CM-90", "SI-88120", "@item", "1"}},
        {"mnuPO",
         {{"txtSupplierCode", "1"}, {"geList", "10001"}, {"geList", "3"}},
         nullptr, nullptr,
         "SELECT H.SupplierID, D.ItemID, CAST(D.Quantity AS INTEGER) FROM tbInvPOHeader H INNER JOIN tbInvPODetails D "
         "ON D.RecordNumber = H.RecordNumber WHERE H.RecordNumber = (SELECT MAX(RecordNumber) FROM tbInvPOHeader)",
         {"1", "10001", "3"},
         {ui::Answer::Yes, ui::Answer::No}},
        // Enter past the order's last cell reaches Add Item, and Enter on it adds an empty line,
        // which the save drops.
        {"mnuPO",
         {{"txtSupplierCode", "2"}, {"geList", "10001"}, {"geList", "3"}},
         "cmdAdd", nullptr,
         "SELECT H.SupplierID, D.ItemID, CAST(D.Quantity AS INTEGER) FROM tbInvPOHeader H INNER JOIN tbInvPODetails D "
         "ON D.RecordNumber = H.RecordNumber WHERE H.RecordNumber = (SELECT MAX(RecordNumber) FROM tbInvPOHeader)",
         {"2", "10001", "3"},
         {ui::Answer::Yes, ui::Answer::No}},
        {"mnuPr",
         {{"txtReq", "ADMIN"}, {"txtRemarks", "WARD STOCK", true}, {"geList", "10001"}, {"geList", "5"}},
         nullptr, nullptr,
         "SELECT H.RequisitionerID, H.Purpose, D.ItemID, CAST(D.Qty AS INTEGER) FROM tbInvRIVHeader H "
         "INNER JOIN tbInvRIVDetails D ON D.RecordNumber = H.RecordNumber "
         "WHERE H.RecordNumber = (SELECT MAX(RecordNumber) FROM tbInvRIVHeader)",
         {"ADMIN", "WARD STOCK", "10001", "5"}},
        // The requisition's Enter past the last cell reaches Add Item too; the line Enter adds
        // there holds no item and is not saved.
        {"mnuPr",
         {{"txtReq", "ADMIN"}, {"txtRemarks", "WARD STOCK", true}, {"geList", "10001"}, {"geList", "5"}},
         "cmdAdd", nullptr,
         "SELECT H.RequisitionerID, H.Purpose, D.ItemID, CAST(D.Qty AS INTEGER) FROM tbInvRIVHeader H "
         "INNER JOIN tbInvRIVDetails D ON D.RecordNumber = H.RecordNumber "
         "WHERE H.RecordNumber = (SELECT MAX(RecordNumber) FROM tbInvRIVHeader)",
         {"ADMIN", "WARD STOCK", "10001", "5"}},
        {"mnuPurchase",
         {{"txtDocNum", "SI-89"}, {"txtRIV", "RIV-89"}, {"txtReq", "ADMIN"}, {"txtRemarks", "BY ENTER"},
          {"txtProdCode", "10003"}, {"txtUnitCost", "12"}, {"txtWithdraw", "24"}, {"txtExpiration", "12312030"},
          {"txtLotNumber", "B-89"}},
         "cmdOK", "PHILIPPINE GENERICS TRADING",
         "SELECT H.SupplierID, H.RIVNumber, H.RequisitionerUserID, H.Remarks, D.ItemID, CAST(D.Quantity AS INTEGER), "
         "CAST(D.ListCost AS INTEGER), D.LotNumber FROM tbInvRRHeader H INNER JOIN tbInvRRDetails D "
         "ON D.RecordNumber = H.RecordNumber WHERE H.SummaryCode = 'PU' AND H.TransNum = 'SI-89'",
         {"3", "RIV-89", "ADMIN", "BY ENTER", "10003", "24", "12", "B-89"},
         {},
         "F"},
    };
    // A returnable item of the invoice the return answers.
    const QString item = returnableItem();
    const auto filled = [&](const QString& text) { return text == QLatin1String("@item") ? item : text; };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.menuEntry);
        ui::MessageScript messages;
        for (const ui::Answer answer : walk.answers)
            messages.answer(answer);
        answerPick = [&] {
            auto* list = pickList(walk.pickAnswer);
            ASSERT_NE(list, nullptr) << "a pick the walk does not answer: " << picks_.join('|').toStdString();
            list->setFocus();
            press(Qt::Key_Return);
        };
        inNewDocument(walk.menuEntry, [&](QWidget& w) {
            if (walk.confirmedType) {
                typeKeys(QLatin1String(walk.confirmedType));
                press(Qt::Key_C, Qt::AltModifier);
                ASSERT_TRUE(soon([&] { return child(w, "fraTrans")->isEnabled(); }));
            }
            for (const WalkStep& step : walk.steps) {
                SCOPED_TRACE(step.control);
                if (step.atOnce) {
                    press(Qt::Key_Return);
                    ASSERT_TRUE(keyboardIn(child(w, step.control)))
                        << "Enter stopped in " << QApplication::focusWidget()->objectName().toStdString();
                } else {
                    enterUntilIn(child(w, step.control), &step != &walk.steps.front());
                }
                typeKeys(filled(QLatin1String(step.typed)));
                if (step.leftByTab)
                    press(Qt::Key_Tab);
            }
            if (walk.commitButton) {
                enterUntilIn(child(w, walk.commitButton), true);
                press(Qt::Key_Return);
            }
            test_support::keepPicture(w, w.objectName());
            EXPECT_TRUE(saveByKeys(w)) << messages.texts().join('|').toStdString();
        });
        EXPECT_EQ(picks_.size(), walk.pickAnswer ? 1 : 0) << picks_.join('|').toStdString();
        const db::Recordset saved = db().open(QLatin1String(walk.saved));
        ASSERT_EQ(saved.recordCount(), 1) << messages.texts().join('|').toStdString();
        QStringList stored;
        for (int column = 0; column < walk.expected.size(); ++column)
            stored << saved.valueAt(0, column).toString().trimmed();
        QStringList expected;
        for (const QString& value : walk.expected)
            expected << filled(value);
        EXPECT_EQ(stored, expected);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(EntryBoxKeysTest);

}  // namespace
