#include "platform/signon/frmCreateDatabase.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/NamedWidget.h"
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

frmCreateDatabase::frmCreateDatabase(db::Connection& connection, DatabaseSetup setup, QWidget* parent)
    : QDialog(parent), connection_(connection), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("frmCreateDatabase"));
    setWindowTitle(QStringLiteral("Create the Inventory Database"));
    lblDatabase = named(new QLabel(connection.settings().displayName()), "lblDatabase");
    txtEmployeeCode = named(new QLineEdit, "txtEmployeeCode");
    txtEmployeeCode->setMaxLength(20);
    txtEmployeeName = named(new QLineEdit, "txtEmployeeName");
    txtEmployeeName->setMaxLength(100);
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
    cmdCreate->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Database:"), lblDatabase);
    form->addRow(QStringLiteral("Administrator's employee &code:"), txtEmployeeCode);
    form->addRow(QStringLiteral("Administrator's &name:"), txtEmployeeName);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    form->addRow(QStringLiteral("Con&firm password:"), txtConfirmPassword);
    form->addRow(QStringLiteral("User Settings &access code:"), txtAccessCode);
    form->addRow(chkSampleHospital);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(cmdCreate, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral(
        "This database holds no inventory data yet. Creating it makes you its first administrator.")));
    layout->addLayout(form);
    layout->addWidget(buttons);

    QObject::connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCreateDatabase::setEmployeeCode(const QString& code) { txtEmployeeCode->setText(code); }

void frmCreateDatabase::cmdCreate_Click() {
    NewAdministrator administrator{txtEmployeeCode->text().trimmed(), txtEmployeeName->text().trimmed(),
                                   txtPassword->text(), txtAccessCode->text()};
    QLineEdit* invalid = nullptr;
    QString message;
    if (administrator.employeeCode.isEmpty()) {
        invalid = txtEmployeeCode;
        message = QStringLiteral("Invalid Employee Code...");
    } else if (administrator.employeeName.isEmpty()) {
        invalid = txtEmployeeName;
        message = QStringLiteral("Invalid Employee Name...");
    } else if (administrator.password.isEmpty()) {
        invalid = txtPassword;
        message = QStringLiteral("Invalid Password...");
    } else if (administrator.password != txtConfirmPassword->text()) {
        invalid = txtConfirmPassword;
        message = QStringLiteral("The two passwords differ.");
    }
    if (invalid) {
        ui::showMessage(message, ui::Icon::Information, ui::Buttons::Ok, QString(), this);
        invalid->setFocus();
        return;
    }
    try {
        ui::BusyCursor busy;
        setup_.create(connection_, administrator, chkSampleHospital->isChecked());
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return;
    }
    administrator_ = administrator;
    created_ = true;
    accept();
}

}  // namespace signon
