/*
 * Builds the Password Entry dialog and checks the typed access code against the site's database
 * when OK is pressed. Each showing made by the application resets the result and empties the
 * entry. OK runs the sign-on check on the session's SQL connection: a right code sets PasswordOK
 * and accepts the dialog, and any other answer keeps it open with a warning. A database error
 * shows its description and leaves the dialog open and refused.
 */
#include "settings/frmPassword.h"

#include "platform/core/Error.h"
#include "platform/signon/AccessCode.h"
#include "platform/signon/UserAccounts.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace settings {

frmPassword::frmPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Password Entry"));
    setFixedWidth(ui::twipsToPixels(4500));

    auto* shape = new QFrame(this);
    shape->setFrameShape(QFrame::Box);
    shape->setFrameShadow(QFrame::Sunken);
    auto* shapeLayout = new QVBoxLayout(shape);
    auto* label = new QLabel(QStringLiteral("Enter the access code to User Settings:"), shape);
    txtPassword = new QLineEdit(shape);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    label->setBuddy(txtPassword);
    shapeLayout->addWidget(label);
    shapeLayout->addWidget(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shape);
    layout->addLayout(buttons);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmPassword::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events that the window system sends itself, such as restoring a minimized window, are
    // not a new showing, so the typed entry and the result stay as they were.
    if (event->spontaneous())
        return;
    // Every showing starts refused, with an empty entry.
    passwordOK_ = false;
    txtPassword->clear();
    txtPassword->setFocus();
}

void frmPassword::refuse(const QString& message) {
    ui::showMessage(message, ui::Icon::Warning, ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
    cmdCancel->setFocus();
}

void frmPassword::cmdOK_Click() {
    // Starts at Refused only so the variable has a value outside the try. The catch returns, so no
    // path reaches the switch without a real result.
    signon::AccessCodeStatus status = signon::AccessCodeStatus::Refused;
    try {
        // The busy cursor lasts only for the check. On an error it is already gone when the
        // message shows, since the try's locals are destroyed before the handler runs.
        const ui::BusyCursor busy;
        status = signon::checkAccessCode(session::SQLConnection(), txtPassword->text());
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
        return;
    }
    switch (status) {
    case signon::AccessCodeStatus::Accepted:
        // Set before accept() so the caller, reading PasswordOK once the modal run returns, sees
        // true.
        passwordOK_ = true;
        accept();
        return;
    case signon::AccessCodeStatus::Refused:
        refuse(QStringLiteral("Unauthorized access!"));
        return;
    case signon::AccessCodeStatus::LockedOut:
        refuse(QStringLiteral("Unauthorized access! After %1 wrong entries the access code is locked: "
                              "try again in a minute.")
                   .arg(signon::kMaxFailedAttempts));
        return;
    case signon::AccessCodeStatus::NotSet:
        refuse(QStringLiteral("No access code is set for this site yet. An administrator sets it with "
                              "\"inventory-admin set-access-code\"."));
        return;
    }
}

}  // namespace settings
