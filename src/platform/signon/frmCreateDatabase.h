#pragma once

#include "platform/signon/DatabaseSetup.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace signon {

// First run: creates the inventory database on an open connection to an empty database, with
// its first administrator (department "00", all rights) and, when ticked, the sample hospital.
class frmCreateDatabase : public QDialog {
public:
    frmCreateDatabase(db::Connection& connection, DatabaseSetup setup, QWidget* parent = nullptr);

    void setEmployeeCode(const QString& code);
    // Results, read after the window closes.
    bool Created() const { return created_; }
    const NewAdministrator& Administrator() const { return administrator_; }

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
    NewAdministrator administrator_;
    bool created_ = false;
};

}  // namespace signon
