#pragma once

#include "platform/db/Connection.h"
#include "platform/signon/DatabaseSetup.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace signon {

class NewDatabase;

// First run: creates the inventory database on an open connection to an empty database, with
// its first administrator (department "00", all rights) and, when ticked, the sample hospital.
class frmCreateDatabase : public QDialog {
public:
    // made: the database being made on that connection, which the window keeps once it is
    // created, before it says so (NewDatabase::keep), and hands over with madeConnection().
    frmCreateDatabase(db::Connection& connection, DatabaseSetup setup, QWidget* parent = nullptr,
                      NewDatabase* made = nullptr);

    void setEmployeeCode(const QString& code);
    // Results, read after the window closes.
    bool Created() const { return created_; }
    const NewAdministrator& Administrator() const { return administrator_; }
    std::unique_ptr<db::Connection> madeConnection() { return std::move(madeConnection_); }

    QLabel* lblDatabase;
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtEmployeeName;
    QLineEdit* txtPassword;
    QLineEdit* txtConfirmPassword;
    QLineEdit* txtAccessCode;
    QCheckBox* chkSampleHospital;
    QPushButton* cmdCreate;
    QPushButton* cmdCancel;

private:
    void cmdCreate_Click();

    db::Connection& connection_;
    DatabaseSetup setup_;
    NewDatabase* made_;
    std::unique_ptr<db::Connection> madeConnection_;
    NewAdministrator administrator_;
    bool created_ = false;
};

}  // namespace signon
