#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {

class RecordsetModel;

// "List of Users": the employee picker. Set SearchString, show it modally (ui::showModal), read
// Code: the picked employee's code, or empty when it was closed without a pick. The list
// follows the search box as the user types (sp_Inv_ListEmployees).
class frmDispenser : public QDialog {
    Q_OBJECT
public:
    explicit frmDispenser(QWidget* parent = nullptr);

    QString SearchString() const { return searchString_; }
    void setSearchString(const QString& text) { searchString_ = text; }
    QString Code() const { return code_; }

    QLineEdit* txtSearch = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTableView* flexMSHList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadList();
    void FormatList();
    void pick();

    RecordsetModel* model_ = nullptr;
    QString searchString_;
    QString code_;
    // Up or Page Up on the first line returns to the search box once armed.
    bool backArmed_ = false;
};

}  // namespace shell
