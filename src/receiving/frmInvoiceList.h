#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"
#include "receiving/TwoListPicker.h"

#include <QString>

namespace receiving {

// "Invoice Information": what a supplier delivered under an invoice ("PU") or took back on a
// return ("RS"), document by document, with what each still holds line by line (its posted
// corrections deducted). Without a document number the user picks a document; with one, a line
// of it. Used to start and fill a correction entry, to choose what a return gives back and to
// choose the document to print.
//
// Set every input before each showing (ui::showModal); read the outputs after it closes. Close
// empties InvoiceNum, ItemID, LotNumber and ExpirationDate and sets NetCost to 0; DocNum,
// RecordNumber (and Document), Quantity and Packing keep what the last Select gave.
class frmInvoiceList : public TwoListPicker {
    Q_OBJECT
public:
    explicit frmInvoiceList(QWidget* parent = nullptr);

    // Inputs.
    void setSupplierID(const QString& supplier) { supplierID_ = supplier; }
    void setLocationID(const QString& location) { locationID_ = location; }  // empty: any, open ones too
    void setInvoiceNum(const QString& number) { documentNumber_ = number; }   // empty: pick a document
    void setSummaryCode(const QString& code) { summaryCode_ = code; }         // "PU" or "RS"

    // Outputs.
    QString InvoiceNum() const { return invoiceNum_; }  // a receipt's invoice, or the invoice a return is against
    QString DocNum() const { return docNum_; }          // a return's own number
    qint64 RecordNumber() const { return recordNumber_; }
    // The document picked, told from any other that took its record number since.
    database::DocumentKey Document() const { return {recordNumber_, firstSaveStamp_}; }
    QString ItemID() const { return itemID_; }
    inv::Decimal Quantity() const { return quantity_; }
    inv::Decimal NetCost() const { return netCost_; }  // amount / quantity, four decimals
    QString LotNumber() const { return lotNumber_; }
    QString ExpirationDate() const { return expirationDate_; }  // "MM/dd/yyyy", empty when none
    int Packing() const { return packing_; }

    QGroupBox* fraInvoice = nullptr;
    QTableView* flexMSHInvoice = nullptr;
    QGroupBox* fraInvoiceDetails = nullptr;
    QTableView* flexInvDetails = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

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
    bool pickingLines() const override { return !documentNumber_.trimmed().isEmpty(); }
    QString selectCaption() const override;

private:
    QString supplierID_;
    QString locationID_;
    QString documentNumber_;
    QString summaryCode_;
    QString invoiceNum_;
    QString docNum_;
    qint64 recordNumber_ = 0;
    qint64 firstSaveStamp_ = 0;
    QString itemID_;
    inv::Decimal quantity_{};
    inv::Decimal netCost_{};
    QString lotNumber_;
    QString expirationDate_;
    int packing_ = 0;
};

}  // namespace receiving
