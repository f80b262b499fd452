/*
 * Runs the first-run window that creates the inventory database and its first administrator. The
 * constructor lays out the fields. cmdCreate_Click checks them in a fixed order and stops at the
 * first problem, putting the cursor in the field at fault. Once all pass, it runs the
 * DatabaseSetup's create function, either through the NewDatabase given (and then keeps its
 * connection) or directly on the connection given. Only after creation succeeds does it record the
 * administrator, set Created, and accept. The caller reads Created, Administrator and
 * madeConnection once the window has closed.
 */
#include "platform/signon/frmCreateDatabase.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/NamedWidget.h"
#include "platform/signon/NewDatabase.h"
#include "platform/signon/NewUserRules.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace signon {

frmCreateDatabase::frmCreateDatabase(db::Connection& connection, DatabaseSetup setup, QWidget* parent,
                                     NewDatabase* made)
    : QDialog(parent), connection_(connection), setup_(std::move(setup)), made_(made) {
    setObjectName(QStringLiteral("frmCreateDatabase"));
    setWindowTitle(QStringLiteral("Create the Inventory Database"));
    // Shows which database will be created: the display name of the connection's settings.
    lblDatabase = named(new QLabel(connection.settings().displayName()), "lblDatabase");
    // No length limit on the fields: a code too long is refused with a word, not cut.
    txtEmployeeCode = named(new QLineEdit, "txtEmployeeCode");
    txtEmployeeName = named(new QLineEdit, "txtEmployeeName");
    txtPassword = named(new QLineEdit, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirmPassword = named(new QLineEdit, "txtConfirmPassword");
    txtConfirmPassword->setEchoMode(QLineEdit::Password);
    txtAccessCode = named(new QLineEdit, "txtAccessCode");
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setToolTip(QStringLiteral("Asked before User Settings opens; may be set later with "
                                             "inventory-admin set-access-code."));
    chkSampleHospital = named(new QCheckBox(QStringLiteral("Load a &sample hospital to try the program")),
                              "chkSampleHospital");
    cmdCreate = named(new QPushButton(QStringLiteral("C&reate")), "cmdCreate");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Database:"), lblDatabase);
    form->addRow(QStringLiteral("Administrator's employee &code:"), txtEmployeeCode);
    form->addRow(QStringLiteral("Administrator's &name (LAST, FIRST):"), txtEmployeeName);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    form->addRow(QStringLiteral("Con&firm password:"), txtConfirmPassword);
    form->addRow(QStringLiteral("User Settings &access code:"), txtAccessCode);
    form->addRow(chkSampleHospital);
    auto* buttons = new QDialogButtonBox;
    // The roles only place the buttons. Accept is called only at the end of cmdCreate_Click, and
    // only after creation succeeds, so pressing Create never closes the window by itself.
    buttons->addButton(cmdCreate, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(
        "This database holds no inventory data yet. Creating it makes you its first administrator.")));
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Made default once inside the dialog, so that it is the dialog's main default: Enter in a
    // field comes back to it after Tab has visited Cancel.
    cmdCreate->setDefault(true);

    QObject::connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCreateDatabase::setEmployeeCode(const QString& code) { txtEmployeeCode->setText(code); }

void frmCreateDatabase::cmdCreate_Click() {
    // The code and name are trimmed, but the password and access code are kept exactly as typed,
    // so blanks in a password count.
    NewAdministrator administrator{txtEmployeeCode->text().trimmed(), txtEmployeeName->text().trimmed(),
                                   txtPassword->text(), txtAccessCode->text()};
    QLineEdit* invalid = nullptr;
    QString message;
    using Field = NewUserProblem::Field;
    // Order of checks: user rules (for a user of the administrator department), then password
    // rules, then whether the confirmation matches. The first problem found is the only one
    // reported.
    auto problem = newUserProblem(administrator.employeeCode, administrator.employeeName, kAdministratorDepartment);
    if (!problem)
        problem = newPasswordProblem(administrator.password);
    if (problem) {
        message = problem->message;
        // Any problem not tied to the code or the name is pinned on the password field.
        invalid = problem->field == Field::EmployeeCode   ? txtEmployeeCode
                  : problem->field == Field::EmployeeName ? txtEmployeeName
                                                          : txtPassword;
    } else if (administrator.password != txtConfirmPassword->text()) {
        message = passwordsDifferMessage();
        invalid = txtConfirmPassword;
    }
    // invalid is set exactly when a message is set. Its whole text is selected so that typing
    // replaces it.
    if (invalid) {
        ui::showMessage(message, ui::Icon::Warning, ui::Buttons::Ok, QString(), this);
        invalid->selectAll();
        invalid->setFocus();
        return;
    }
    const bool withSample = chkSampleHospital->isChecked();
    try {
        ui::BusyCursor busy;
        // The lambda captures the administrator and the checkbox value by reference. Both branches
        // run the same creation, so they cannot differ in what they make.
        const auto create = [&](db::Connection& connection) { setup_.create(connection, administrator, withSample); };
        // With a NewDatabase, the connection it made is kept only after create has run without
        // throwing. madeConnection() then hands that connection on.
        if (made_) {
            // A failure while a link took a name of its files is told as that; and it is made only
            // once each name of its files still leads to the file made there.
            made_->run(create);
            madeConnection_ = made_->keep();
        } else {
            // Without a NewDatabase, the database is made on the caller's own connection, and
            // madeConnection() stays null.
            create(connection_);
        }
    } catch (const inv::Error& e) {
        ui::showMessage(QStringLiteral("The inventory database could not be created.\n%1").arg(e.description()),
                        ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return;
    }
    // Recorded only after success, so a caller that finds Created false never sees a half-filled
    // administrator.
    administrator_ = administrator;
    created_ = true;
    ui::showMessage(QStringLiteral("The inventory database %1 was created%2.\nYou are signed on as its "
                                   "administrator, %3.")
                        .arg(connection_.settings().displayName(),
                             withSample ? QStringLiteral(" with the sample hospital") : QString(),
                             administrator.employeeCode),
                    ui::Icon::Information, ui::Buttons::Ok, QString(), this);
    // Closes the modal window with acceptance. The caller still decides what to do from Created.
    accept();
}

}  // namespace signon
