#pragma once

#include "platform/core/Decimal.h"
#include "receiving/TwoListPicker.h"

#include <QString>

class QCheckBox;

namespace receiving {

// "Purchase Order List": the supplier's open purchase orders at the receiving location and the
// lines each still owes. Without a P.O. number the user picks an order (and may ask for all of
// its lines with "Include all items?"); with one, a line of that order.
//
// Set every input before each showing (ui::showModal); read the outputs after it closes.
// Close leaves InvoiceNumber and ItemID empty and RecordNumber 0.
class frmListPO : public TwoListPicker {
    Q_OBJECT
public:
    explicit frmListPO(QWidget* parent = nullptr);

    // Inputs.
    void setEP(bool emergency) { ep_ = emergency; }  // lists emergency purchases
    void setPONumber(const QString& number) { poNumber_ = number; }
    void setLocationID(const QString& location) { locationID_ = location; }
    void setSupplierID(const QString& supplier) { supplierID_ = supplier; }
    bool EP() const { return ep_; }
    QString PONumber() const { return poNumber_; }

    // Outputs.
    bool AllItems() const { return allItems_; }
    QString InvoiceNumber() const { return invoiceNumber_; }  // the P.O. number of the order
    qint64 RecordNumber() const { return recordNumber_; }
    QString ItemID() const { return itemID_; }
    inv::Decimal Packing() const { return packing_; }
    qint64 SequenceNumber() const { return sequenceNumber_; }

    QGroupBox* fraPO = nullptr;
    QTableView* flexMSHList = nullptr;
    QGroupBox* fraDetails = nullptr;
    QTableView* flexMSHDetails = nullptr;
    QCheckBox* chkAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdRefresh = nullptr;

protected:
    db::Recordset loadDocuments() override;
    db::Recordset loadLines(int documentRow) override;
    void arrangeDocumentColumns() override;
    void arrangeLineColumns() override;
    int lineItemColumn() const override;
    void resetOutputs() override;
    void takeSelection(int documentRow, int lineRow) override;
    void takeNoSelection() override;
    void clearInputs() override;
    bool pickingLines() const override { return !poNumber_.isEmpty(); }
    bool documentNeedsLines() const override { return true; }
    QString selectCaption() const override;

private:
    bool ep_ = false;
    QString poNumber_;
    QString locationID_;
    QString supplierID_;
    bool allItems_ = false;
    QString invoiceNumber_;
    qint64 recordNumber_ = 0;
    QString itemID_;
    inv::Decimal packing_{};
    qint64 sequenceNumber_ = 0;
};

}  // namespace receiving
