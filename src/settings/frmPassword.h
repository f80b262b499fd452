#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace settings {

// "Password Entry": asks for the site's access code before User Settings opens. Show it
// modally, then read PasswordOK: true only after a right entry. A wrong entry says so and
// keeps the dialog open; too many lock the code for a while, whatever is typed.
class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    bool PasswordOK() const { return passwordOK_; }
    void setPasswordOK(bool ok) { passwordOK_ = ok; }

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    void refuse(const QString& message);

    bool passwordOK_ = false;
};

}  // namespace settings
