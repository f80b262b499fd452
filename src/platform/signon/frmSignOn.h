#pragma once

#include "platform/db/ConnectionSettings.h"
#include "platform/signon/DatabaseSetup.h"
#include "platform/signon/UserAccounts.h"

#include <QDialog>
#include <memory>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace signon {

// The sign-on window: employee code and password (and, for a PostgreSQL server, the
// database password, which is never stored). OK (the default button: Enter in a field) connects
// and checks the user; a refusal keeps the window open. Where there is no database yet (an
// SQLite file not there, or a server database without the inventory tables once connected) the
// window says so and its button creates one with its first administrator. Cancel or Escape
// closes it without a user.
class frmSignOn : public QDialog {
public:
    frmSignOn(const db::ConnectionSettings& settings, DatabaseSetup setup, QWidget* parent = nullptr);
    ~frmSignOn() override;

    // Results, read after the window closes.
    bool SignedOn() const { return signedOn_; }
    const SignOnResult& User() const { return user_; }
    std::unique_ptr<db::Connection> takeConnection();

    QLabel* lblDatabase;
    QLabel* lblMessage;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtPassword;
    QLabel* lblServerPassword;
    QLineEdit* txtServerPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();
    bool connect();
    void offerToCreate();
    void createDatabase();
    void fail(const QString& text);
    void finish(const SignOnResult& user);

    db::ConnectionSettings settings_;
    DatabaseSetup setup_;
    std::unique_ptr<db::Connection> connection_;
    QString connectedWithPassword_;
    SignOnResult user_;
    bool signedOn_ = false;
    bool creating_ = false;
    QFormLayout* form_ = nullptr;
};

}  // namespace signon
