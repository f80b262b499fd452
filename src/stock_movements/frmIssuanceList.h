#pragma once

#include "platform/core/Decimal.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {
class RecordsetModel;
}

namespace stock_movements {

// "Invoice Information": picks an issued transfer (document mode, DocNum "") from the issuances
// of LocationID, or to TargetLocationID when that is set; or one item of the transfer DocNum
// (line mode). Set the inputs, show it modally (ui::showModal) and read the outputs. The object
// keeps its properties from one use to the next: Close empties DocNum, ItemID and NetCost only.
class frmIssuanceList : public QDialog {
    Q_OBJECT
public:
    explicit frmIssuanceList(QWidget* parent = nullptr);

    QString LocationID() const { return locationID_; }
    void setLocationID(const QString& locationID) { locationID_ = locationID; }
    QString DocNum() const { return docNum_; }
    void setDocNum(const QString& docNum) { docNum_ = docNum; }
    QString TargetLocationID() const { return targetLocationID_; }
    void setTargetLocationID(const QString& targetLocationID) { targetLocationID_ = targetLocationID; }
    // The chosen item, the value of one unit of it as issued and the whole units issued.
    QString ItemID() const { return itemID_; }
    inv::Decimal NetCost() const { return netCost_; }
    qint64 Quantity() const { return quantity_; }
    // The chosen transfer's record number.
    qint64 RecordNumber() const { return recordNumber_; }

    QGroupBox* fraInvoice = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableView* flexMSHInvoice = nullptr;
    QGroupBox* fraInvoiceDetails = nullptr;
    QTableView* flexInvDetails = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Close, Escape and the window's close button: nothing chosen.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lineMode() const { return !docNum_.isEmpty(); }
    void LoadIssuances(const QString& location, const QString& documentText, const QString& target);
    void LoadIssuanceItems(const QString& location, const QString& documentNumber, const QString& target);
    void loadCurrentIssuanceItems();
    void ClearIssuanceGrid();
    void ClearItemGrid();
    void setColumnWidths();
    void showModeColours();
    void Select();

    shell::RecordsetModel* issuances_ = nullptr;
    shell::RecordsetModel* items_ = nullptr;
    QString locationID_;
    QString docNum_;
    QString targetLocationID_;
    QString itemID_;
    inv::Decimal netCost_;
    qint64 quantity_ = 0;
    qint64 recordNumber_ = 0;
};

}  // namespace stock_movements
