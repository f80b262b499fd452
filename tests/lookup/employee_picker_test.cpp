/*
 * Tests the employee picker window and the protocol that turns a typed employee code into a
 * resolved employee. The fixture adds four employees to the lookup data. Each test hands
 * ModalScript a callback that drives the window the following call shows, then checks what that
 * call returns. The picker is reached through PickEmployee, through a reused frmDispenser, and
 * through ResolveEmployeeCode against a local Employee type.
 */
#include "LookupFixture.h"
#include "WindowDriving.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "shell/employee_picker/EmployeeCode.h"
#include "shell/employee_picker/frmDispenser.h"

#include <QPushButton>
#include <QTableView>

namespace {

using lookup_test::cell;
using lookup_test::press;
using lookup_test::rows;

// Adds four employees: one with a null middle name, one whose middle name has an apostrophe, and
// one whose code contains % and whose last name has an apostrophe.
class EmployeePicker : public lookup_test::LookupFixture {
protected:
    void prepare() override {
        LookupFixture::prepare();
        for (const auto& e : std::vector<db::Params>{{"E001", "SANTOS", "MARIA", "L"},
                                                      {"E002", "SANTIAGO", "PEDRO", QVariant()},
                                                      {"E003", "REYES", "SANTA", "O'HARA"},
                                                      {"X%1", "O'BRIEN", "ANN", ""}})
            insert("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)", e);
    }
    // Finds widgets by object name; findChild returns nullptr when no child has that name.
    QTableView* list(QWidget* w) { return w->findChild<QTableView*>(QStringLiteral("flexMSHList")); }
    QLineEdit* box(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
    QPushButton* ok(QWidget* w) { return w->findChild<QPushButton*>(QStringLiteral("cmdOK")); }
};

// "sant" arrives as SANT and lists three rows: SANTIAGO and SANTOS by last name and SANTA by first
// name. Typing o narrows the list to SANTOS, Down moves into the list, and Return picks E001.
TEST_P(EmployeePicker, ListsAsTheUserTypesAndPicksWithEnter) {
    ui::ModalScript script([&](QWidget* w) {
        lookup_test::activate(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("List of Users"));
        EXPECT_EQ(box(w)->text(), QStringLiteral("SANT"));  // the caller's text in capitals
        EXPECT_EQ(rows(list(w)), 3);                         // SANTIAGO, SANTOS, and first name SANTA
        EXPECT_EQ(list(w)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
        box(w)->setFocus();  // entering selects the whole text
        QApplication::processEvents();
        EXPECT_EQ(box(w)->selectedText(), QStringLiteral("SANT"));
        // Moves the cursor to the end and drops the selection, so the typed o is appended rather
        // than replacing SANT.
        box(w)->end(false);
        lookup_test::type(box(w), QStringLiteral("o"));
        EXPECT_EQ(box(w)->text(), QStringLiteral("SANTO"));
        ASSERT_EQ(rows(list(w)), 1);
        EXPECT_EQ(cell(list(w), 0, 1), QStringLiteral("SANTOS, MARIA L"));
        press(box(w), Qt::Key_Down);
        EXPECT_TRUE(list(w)->hasFocus());
        press(list(w), Qt::Key_Return);
    });
    EXPECT_EQ(shell::PickEmployee(QStringLiteral("sant")), QStringLiteral("E001"));
}

// With no match for ZZZ, OK and the list are disabled and Return does nothing, so only Cancel
// closes the window, giving an empty code.
TEST_P(EmployeePicker, NobodyListedLeavesOnlyClose) {
    ui::ModalScript script([&](QWidget* w) {
        EXPECT_FALSE(ok(w)->isEnabled());
        EXPECT_FALSE(list(w)->isEnabled());
        press(list(w), Qt::Key_Return);  // does nothing
        EXPECT_TRUE(w->isVisible());
        w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(shell::PickEmployee(QStringLiteral("ZZZ")), QString());
    // Text matches itself: % and apostrophes are no wildcards or quotes.
    ui::ModalScript literal([&](QWidget* w) {
        EXPECT_EQ(rows(list(w)), 1);
        EXPECT_EQ(cell(list(w), 0, 0), QStringLiteral("X%1"));
        ok(w)->click();
    });
    // The same script drives both calls. Each shows exactly one row: X%1 matched by its code, then
    // by its last name O'BRIEN.
    EXPECT_EQ(shell::PickEmployee(QStringLiteral("x%")), QStringLiteral("X%1"));
    EXPECT_EQ(shell::PickEmployee(QStringLiteral("o'b")), QStringLiteral("X%1"));
}

// One frmDispenser is shown twice. Escape on the second showing empties Code() instead of keeping
// E003 from the first pick.
TEST_P(EmployeePicker, EscapeAfterAnEarlierPickGivesNoCode) {
    shell::frmDispenser picker;
    // "E00" matches the codes of three employees.
    picker.setSearchString(QStringLiteral("E00"));
    ui::ModalScript pick([&](QWidget* w) { ok(w)->click(); });
    ui::showModal(&picker);
    EXPECT_EQ(picker.Code(), QStringLiteral("E003"));  // REYES comes first by name
    ui::ModalScript escape([&](QWidget* w) {
        lookup_test::activate(w);
        press(list(w), Qt::Key_Escape);
    });
    ui::showModal(&picker);
    EXPECT_EQ(picker.Code(), QString());
}

// Up on the first line moves back to the search box only once the return is armed. Entering the
// grid on line one arms it. Arriving there with Up does not, so the first PageUp arms it and the
// second returns.
TEST_P(EmployeePicker, UpOnTheFirstLineReturnsToTheSearchBoxOnceArmed) {
    ui::ModalScript script([&](QWidget* w) {
        lookup_test::activate(w);
        QTableView* grid = list(w);
        // An empty search lists all four employees.
        ASSERT_EQ(rows(grid), 4);
        grid->setFocus();  // entering on the first line arms the return
        press(grid, Qt::Key_Up);
        EXPECT_TRUE(box(w)->hasFocus());
        grid->setFocus();
        press(grid, Qt::Key_Down);
        EXPECT_EQ(grid->currentIndex().row(), 1);
        press(grid, Qt::Key_Up);  // arrives on the first line
        EXPECT_TRUE(grid->hasFocus());
        press(grid, Qt::Key_PageUp);  // the first press there arms
        EXPECT_TRUE(grid->hasFocus());
        press(grid, Qt::Key_PageUp);
        EXPECT_TRUE(box(w)->hasFocus());
        w->close();
    });
    EXPECT_EQ(shell::PickEmployee(QString()), QString());
}

// The employee-code protocol of the requisitioner and officer boxes.
struct Employee {
    QString EmployeeID, CompleteName;
    QStringList searched;
    // Records each code it is asked for and finds only E001 and E003, filling in the ID and a name
    // built from the code. Any other code clears both fields.
    bool Search(const QString& code) {
        searched << code;
        const bool found = code == QLatin1String("E001") || code == QLatin1String("E003");
        EmployeeID = found ? code : QString();
        CompleteName = found ? QStringLiteral("NAME OF ") + code : QString();
        return found;
    }
};

// Steps: a trimmed known code resolves to Found without a picker. An unknown code with the flag
// set gives Cleared. Otherwise the picker opens and its pick is searched again, giving Picked or,
// for E002, NotFound with a message. Closing the picker gives Cleared.
TEST_P(EmployeePicker, EmployeeCodeProtocol) {
    Employee employee;
    QLineEdit code;
    QLabel name;
    ui::MessageScript messages;
    code.setText(QStringLiteral(" E001 "));
    {
        // Scoped to the braces, this script fails the test if any modal window appears while it is
        // in effect.
        ui::ModalScript never([](QWidget*) { FAIL() << "the picker opened"; });
        EXPECT_EQ(shell::ResolveEmployeeCode(employee, code, name, false), shell::EmployeeCodeResult::Found);
        EXPECT_EQ(code.text(), QStringLiteral("E001"));
        EXPECT_EQ(name.text(), QStringLiteral("NAME OF E001"));
        code.setText(QStringLiteral("nobody"));
        // The last argument true makes an unknown code clear the box instead of opening the
        // picker.
        EXPECT_EQ(shell::ResolveEmployeeCode(employee, code, name, true), shell::EmployeeCodeResult::Cleared);
        EXPECT_EQ(code.text(), QString());
    }
    ui::ModalScript pick([&](QWidget* w) { ok(w)->click(); });
    code.setText(QStringLiteral("reyes"));
    EXPECT_EQ(shell::ResolveEmployeeCode(employee, code, name, false), shell::EmployeeCodeResult::Picked);
    EXPECT_EQ(code.text(), QStringLiteral("E003"));
    // The two latest searches are the typed text and then the code picked from the window.
    EXPECT_EQ(employee.searched.mid(employee.searched.size() - 2), (QStringList{"reyes", "E003"}));

    // The pick script above is still in effect, so OK takes SANTIAGO's E002. Search does not know
    // E002, so the typed text stays and one message is shown.
    code.setText(QStringLiteral("santiago"));  // E002: listed but not found by the search
    EXPECT_EQ(shell::ResolveEmployeeCode(employee, code, name, false), shell::EmployeeCodeResult::NotFound);
    EXPECT_EQ(code.text(), QStringLiteral("santiago"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Employee not found!"));
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("MESSAGE"));

    // Closing the window without a choice clears both the code box and the name label.
    ui::ModalScript close([&](QWidget* w) { w->close(); });
    code.setText(QStringLiteral("x"));
    EXPECT_EQ(shell::ResolveEmployeeCode(employee, code, name, false), shell::EmployeeCodeResult::Cleared);
    EXPECT_EQ(code.text(), QString());
    EXPECT_EQ(name.text(), QString());
}

// Instantiates each TEST_P of the fixture for the database backends; GetParam() yields the
// backend.
INVENTORY_INSTANTIATE_BACKENDS(EmployeePicker);

}  // namespace
