/*
 * Runs the sign-on window and the run's path to a signed-on connection. OK connects with the typed
 * database password, reusing the open connection while that password is unchanged. It then asks
 * the DatabaseSetup whether the inventory database exists and, if so, checks the code and password
 * with checkSignOn. A missing SQLite file, or an empty database when a create function is given,
 * switches the window to creation: frmCreateDatabase makes the database and its administrator, who
 * is then signed on without a password check. finish keeps the result and accepts.
 * clsCurrentUser::ShowMain shows the window and takes over its connection.
 */
#include "platform/signon/frmSignOn.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/clsCurrentUser.h"
#include "platform/signon/NamedWidget.h"
#include "platform/signon/NewUserRules.h"
#include "platform/signon/NewDatabase.h"
#include "platform/signon/WorkstationDatabase.h"
#include "platform/signon/frmCreateDatabase.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace signon {

frmSignOn::frmSignOn(const db::ConnectionSettings& settings, DatabaseSetup setup, QWidget* parent)
    : QDialog(parent), settings_(settings), setup_(std::move(setup)) {
    setObjectName(QStringLiteral("frmSignOn"));
    setWindowTitle(QStringLiteral("Sign On"));
    setMinimumWidth(ui::twipsToPixels(5400));
    lblDatabase = named(new QLabel(settings_.displayName()), "lblDatabase");
    lblMessage = named(new QLabel, "lblMessage");
    lblMessage->setWordWrap(true);
    txtEmployeeCode = named(new QLineEdit, "txtEmployeeCode");
    // The code cannot be typed longer than the stored length here, whereas the create window
    // refuses an over-long code with a message.
    txtEmployeeCode->setMaxLength(kEmployeeCodeLength);
    txtPassword = named(new QLineEdit, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    lblServerPassword = named(new QLabel(QStringLiteral("&Database password:")), "lblServerPassword");
    txtServerPassword = named(new QLineEdit, "txtServerPassword");
    txtServerPassword->setEchoMode(QLineEdit::Password);
    lblServerPassword->setBuddy(txtServerPassword);
    cmdOK = named(new QPushButton(QStringLiteral("&OK")), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel")), "cmdCancel");

    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("Database:"), lblDatabase);
    form_->addRow(QStringLiteral("&Employee code:"), txtEmployeeCode);
    form_->addRow(QStringLiteral("&Password:"), txtPassword);
    form_->addRow(lblServerPassword, txtServerPassword);
    // Only PostgreSQL asks for a database password. For other backends the hidden field's text is
    // still copied into the settings by connect.
    form_->setRowVisible(txtServerPassword, settings_.backend == db::Backend::PostgreSQL);
    // Offered only when a create function was given; otherwise OK reports that no database is
    // there.
    if (isMissingFile(settings_) && setup_.create)
        offerToCreate();
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(lblMessage);
    layout->addWidget(buttons);

    // Made default once inside the dialog, so that it is the dialog's main default: Enter in a
    // field comes back to it after Tab has visited Cancel.
    cmdOK->setDefault(true);

    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmSignOn::~frmSignOn() = default;

std::unique_ptr<db::Connection> frmSignOn::takeConnection() { return std::move(connection_); }

void frmSignOn::fail(const QString& text) {
    ui::showMessage(text, ui::Icon::Warning, ui::Buttons::Ok, QString(), this);
}

bool frmSignOn::connect() {
    const QString serverPassword = txtServerPassword->text();
    // connectedWithPassword_ is set only after a successful connect. A changed password drops the
    // old connection first, so a failed attempt leaves none held.
    if (connection_ && serverPassword == connectedWithPassword_)
        return true;
    connection_.reset();
    // Works on a copy, so settings_ never holds the typed password.
    db::ConnectionSettings settings = settings_;
    settings.password = serverPassword;
    std::unique_ptr<db::Connection> connection;
    try {
        ui::BusyCursor busy;
        // A user that can do more than the program's role is refused here, before anything is
        // read (db::refuseMoreThanTheProgramsRole).
        connection = std::make_unique<db::Connection>(settings);
    } catch (const inv::Error& e) {
        fail(QStringLiteral("Could not connect to the database %1.\n%2")
                 .arg(settings_.displayName(), e.description()));
        return false;
    }
    connection_ = std::move(connection);
    connectedWithPassword_ = serverPassword;
    return true;
}

// No database yet: the window says so at once and its OK creates one; nobody signs on to a
// database that is not there, so the sign-on boxes go.
void frmSignOn::offerToCreate() {
    // creating_ is never cleared: from here on, OK always leads to createDatabase, even after the
    // create window is cancelled.
    creating_ = true;
    lblMessage->setText(QStringLiteral("There is no inventory database at %1 yet. Press Create to make it, "
                                       "with its first administrator.")
                            .arg(settings_.displayName()));
    form_->setRowVisible(txtEmployeeCode, false);
    form_->setRowVisible(txtPassword, false);
    cmdOK->setText(QStringLiteral("C&reate..."));
}

void frmSignOn::createDatabase() {
    // An SQLite file is made only now, and removed again unless the database gets created.
    std::unique_ptr<NewDatabase> fresh;
    // No connection is held only when the window opened on a missing SQLite file. When an empty
    // database was found through connect, it is created on that open connection instead.
    if (!connection_) {
        try {
            ui::BusyCursor busy;
            fresh = std::make_unique<NewDatabase>(settings_);
        } catch (const inv::Error& e) {
            fail(QStringLiteral("Could not create the database %1.\n%2").arg(settings_.displayName(), e.description()));
            return;
        }
    }
    frmCreateDatabase window(fresh ? fresh->connection() : *connection_, setup_, this, fresh.get());
    // Carries over a code already typed, which is possible when the empty database was found after
    // an OK.
    window.setEmployeeCode(txtEmployeeCode->text().trimmed());
    ui::showModal(&window);
    if (!window.Created())
        return;
    // Only a freshly made file needs its connection taken over. Otherwise connection_ is already
    // the one the database was made on.
    if (fresh)
        connection_ = window.madeConnection();
    // The administrator has just chosen the password, so the result is built directly rather than
    // by checkSignOn.
    SignOnResult user;
    user.status = SignOnResult::Status::SignedOn;
    user.employeeCode = window.Administrator().employeeCode;
    user.employeeName = window.Administrator().employeeName;
    user.departmentCode = kAdministratorDepartment;
    finish(user);
}

void frmSignOn::finish(const SignOnResult& user) {
    user_ = user;
    signedOn_ = true;
    accept();
}

void frmSignOn::cmdOK_Click() {
    if (creating_) {
        createDatabase();
        return;
    }
    // Reached when the file is missing but no create function was given, or when it has gone
    // missing since the window opened.
    if (isMissingFile(settings_)) {
        fail(QStringLiteral("There is no inventory database at %1.").arg(settings_.displayName()));
        return;
    }
    if (!connect())
        return;
    try {
        // With no existence check given, the sign-on goes straight on to checkSignOn.
        if (setup_.exists && !setup_.exists(*connection_)) {
            if (!setup_.create) {
                fail(QStringLiteral("There is no inventory database at %1.").arg(settings_.displayName()));
                return;
            }
            offerToCreate();
            createDatabase();
            return;
        }
        SignOnResult user;
        {
            ui::BusyCursor busy;
            // The code is trimmed as addUser stores it; the password is passed exactly as typed.
            user = checkSignOn(*connection_, txtEmployeeCode->text().trimmed(), txtPassword->text());
        }
        switch (user.status) {
        case SignOnResult::Status::SignedOn:
            finish(user);
            return;
        case SignOnResult::Status::LockedOut:
            // The text says "a minute" to match kLockSeconds of 60; changing either means changing
            // the other.
            fail(QStringLiteral("This employee code is locked for a minute after %1 wrong passwords.")
                     .arg(kMaxFailedAttempts));
            break;
        case SignOnResult::Status::Refused:
            // One message covers an unknown code, a wrong password, an empty code, and a lock
            // where unknown codes are not counted, so the answer tells none of them apart.
            fail(QStringLiteral("Invalid employee code or password."));
            break;
        }
    } catch (const inv::Error& e) {
        connection_.reset();  // the next try connects afresh
        fail(e.description());
    }
    // Every refusal or error keeps the code and clears only the password for the next try.
    txtPassword->clear();
    txtPassword->setFocus();
}

// Defined beside the window it shows, so that the rest of the signed-on user's class needs no
// window library.
void clsCurrentUser::ShowMain() {
    // With no settings set, the window uses the workstation's configured database.
    frmSignOn window(settings_ ? *settings_ : db::ConnectionSettings::configured(), setup_);
    ui::showModal(&window);
    // If the user gave up, nothing changes: any connection and user held before stay as they were.
    if (!window.SignedOn())
        return;
    const SignOnResult& user = window.User();
    // Moves the connection out, so the window's destructor has none left to destroy.
    signOn(window.takeConnection(), user.employeeCode, user.employeeName, user.departmentCode);
}

}  // namespace signon
