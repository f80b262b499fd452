#pragma once

#include "stock_movements/ReturnDocument.h"
#include "stock_movements/ReturnLineEntry.h"

#include <QDialog>
#include <array>

class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace business {
class clsItem;
class clsItemMaster;
}  // namespace business

namespace receiving {
class frmInvoiceList;
}

namespace shell {
class DataCombo;
}

namespace stock_movements {

class ReturnLinesModel;

// "Return To Supplier": goods a location sends back to the supplier against the invoice they
// came on, entered line by line below the grid and saved unposted as a return ("RS"); the
// return register posts it. A correction entry, started by picking an earlier return, gives
// part of it back: its lines are entered positive and stored negative.
//
// The register names the return (setDocument, {0} for a new return), calls Load and shows the
// window modally (showReturnEntry does all three). A successful save sets gRefreshList and closes the window;
// RecordNumber then holds the saved return's number.
class frmReturnToSupplier : public QDialog {
    Q_OBJECT
public:
    explicit frmReturnToSupplier(QWidget* parent = nullptr);
    ~frmReturnToSupplier() override;

    qint64 RecordNumber() const { return recordNumber_; }
    void setDocument(const database::DocumentKey& document) {
        document_ = document;
        recordNumber_ = document.recordNumber;
    }
    bool CorrectionMode() const { return correctionMode_; }

    // The opening: the user's locations with the workstation's default chosen, the server date,
    // then the return of RecordNumber when there is one (a return that cannot be read is said
    // so, and the window opens with what it holds). False (after saying why) when the window
    // cannot open: its lists cannot be read, or the return named was deleted meanwhile.
    bool Load();

    // Header.
    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtDocNum = nullptr;
    QPushButton* cmdCM = nullptr;
    QLineEdit* txtInvNum = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    QGroupBox* fraRemarks = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;

    // The line being entered.
    QGroupBox* fraItem = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QPushButton* cmdItem = nullptr;
    QLineEdit* txtWithdraw = nullptr;
    QPushButton* cmdOK = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtLotNumber = nullptr;
    QDateEdit* txtExpiration = nullptr;
    QLabel* lblReceived = nullptr;
    QLabel* lblStockQty = nullptr;

    // The item's present figures.
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* txtAverageCost = nullptr;

    QTableView* grdDetails = nullptr;
    QLineEdit* txtLineCounter = nullptr;
    QLineEdit* txtTotalCounter = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // The captions, by their indexes (unused indexes stay empty).
    std::array<QLabel*, 31> Label1{};

    // The invoice picker of the invoice, correction and item picks.
    receiving::frmInvoiceList& invoicePicker() const { return *invoicePicker_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    void buildHeader();
    void buildItemEntry();
    void buildItemFigures();
    void buildGridAndButtons();
    void wire();
    void setTabOrder();

    // Header, picks, Save and Exit.
    bool LoadReturn();
    void showHeader(const ReturnHeader& header);
    bool checkSupplierCode();
    void searchSupplier();
    const receiving::frmInvoiceList& showInvoicePicker(const QString& invoiceNum, const QString& summaryCode);
    void pickInvoice();
    void pickCorrection();
    bool hasSupplier();
    void save();
    void showOverReturn(const OverReturn& over);
    void exitWindow();
    ReturnHeader headerFromControls() const;

    // The line.
    void pickItem();
    bool checkItemCode();
    bool findItem(const QString& code, bool picked);
    void markExpiry(bool editable, bool missing);
    void showItem(business::clsItem& item, business::clsItemMaster& master);
    void showFigures();
    bool checkQuantity();
    bool checkUnitCost();
    void ComputeLineTotal();
    ReturnEntry readEntry() const;
    void focusField(ReturnField field);
    void commitLine();

    // The grid.
    void ShowGridLine();
    void LoadItemInfo();
    void clearItem();
    void addLine();
    void deleteLine();
    void gridEntered();
    void ComputeGrandTotal();
    void ShowLineCount();
    int currentRow() const;
    void setCurrentRow(int row);

    QString locationID() const;
    // Runs a handler; a failure is shown and the window goes on (a check that failed so refuses).
    void handle(const std::function<void()>& handler);
    bool check(const std::function<bool()>& check);

    ReturnLinesModel* lines_ = nullptr;
    receiving::frmInvoiceList* invoicePicker_ = nullptr;
    database::DocumentKey document_{0};
    qint64 recordNumber_ = 0;
    database::SaveStamp saveStamp_{};  // the return's save stamp when it was read or last saved here
    bool correctionMode_ = false;
    // The summary code the item pick hands the invoice picker: "PU" after an invoice was picked
    // (or a return loaded), "RS" after an earlier return was picked for correction (or a
    // correction entry loaded); empty until then.
    QString pickKind_;
    // The grid's current row is its empty last row: OK adds a line.
    bool newLine_ = true;
    // The item the entry boxes describe, and its figures on the invoice ("Returned" taking in
    // the document's other lines of the item).
    QString entryItem_;
    ReturnFigures figures_;
    // Saved, or Exit answered Yes: the window closes without asking again.
    bool closing_ = false;
    // The window moves the grid's current row itself: no user's move to answer.
    bool movingQuietly_ = false;
};

// Opens the return window for the return a register names ({0}: a new return), modally, and
// returns when it has closed: the saved return's record number, 0 when it saved none.
qint64 showReturnEntry(const database::DocumentKey& document);

}  // namespace stock_movements
