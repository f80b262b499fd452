#pragma once

#include "database/documents/DocumentHeader.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace receiving {

class frmInvoiceList;

// Prints one document of a supplier by its number, typed or picked: the invoice as received
// (WhatReport 1, "PU"), a return to the supplier (WhatReport 1, "RS") or the receiving report
// (WhatReport 2). Set both inputs, then show it modally; OK closes it and shows the document.
class frmPrintInvoice : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintInvoice(QWidget* parent = nullptr);
    ~frmPrintInvoice() override;

    int WhatReport() const { return whatReport_; }
    void setWhatReport(int whatReport) { whatReport_ = whatReport; }
    void setSummaryCode(const QString& summaryCode);  // "PU"; anything else is a return

    // The record number of the document found for the number in the box (0: none yet).
    qint64 RecordNumber() const { return document_.recordNumber; }
    frmInvoiceList& invoicePicker() const { return *picker_; }

    QLabel* lblSupplier = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLabel* lblDocNum = nullptr;
    QLineEdit* txtDocNum = nullptr;
    QPushButton* cmdInvoice = nullptr;
    std::array<QPushButton*, 2> cmdOptions{};  // "&OK", "&Cancel"

private:
    bool receiving() const { return summaryCode_ == QLatin1String("PU"); }
    bool checkSupplier();
    void searchSupplier();
    bool checkDocument();
    void pickDocument();
    bool foundDocumentOnFile();
    void print();

    int whatReport_ = 1;
    QString summaryCode_ = QStringLiteral("PU");
    database::DocumentKey document_{0};  // the document found, as it was found
    QString checkedNumber_;  // the number last looked up, and whether it was found
    bool checkedFound_ = false;
    frmInvoiceList* picker_ = nullptr;
};

}  // namespace receiving
