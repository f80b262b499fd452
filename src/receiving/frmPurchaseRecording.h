#pragma once

#include "database/documents/DocumentHeader.h"
#include "receiving/LineBoxChecks.h"
#include "receiving/LineChecks.h"
#include "receiving/LineEntry.h"
#include "receiving/OrderLineHolding.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace database {
struct OrderLineOfItem;
}

namespace shell {
class DataCombo;
}

namespace receiving {

class ReceivingLinesModel;
class frmInvoiceList;
class frmListPO;
struct ItemFigures;
struct ReceivingHeader;

// "Receiving Stock Entry": one delivery from a supplier recorded line by line as a receiving
// report, saved unposted. The register opens it modally for a new report (RecordNumber 0) or to
// edit an open one (ForPosting). A new report starts with the choice and confirmation of its
// transaction type; then the header, then each line entered below the grid and committed into it
// with Update List; Save writes the report and closes the window.
class frmPurchaseRecording : public QDialog {
    Q_OBJECT
public:
    explicit frmPurchaseRecording(QWidget* parent = nullptr);
    ~frmPurchaseRecording() override;

    // Inputs, before the window is shown: the report the register names ({0}: a new one).
    void setDocument(const database::DocumentKey& document) {
        document_ = document;
        recordNumber_ = document.recordNumber;
    }
    // Runs the opening, once, before the window is shown (else when it is shown); false when the
    // report named was deleted meanwhile, which the user is told: the window is not to be shown.
    bool Load();
    // After a save, the saved report's.
    qint64 RecordNumber() const { return recordNumber_; }
    void setForPosting(bool forPosting) { forPosting_ = forPosting; }
    bool ForPosting() const { return forPosting_; }
    // Emergency purchase: the transaction type shown is one.
    bool EP() const { return ep_; }
    void setEP(bool ep) { ep_ = ep; }
    // Some grid line holds an item code.
    bool TheresEntry() const;
    // Shows or hides "Transfer into Code" for the item at the location.
    void CheckTranscode(const QString& itemID, const QString& locationID);
    // The ordered, received and pending quantities of the current item's order line.
    void GetPOQuantities();
    // The grid's lines, and the pickers of the order, correction and item picks.
    const ReceivingLinesModel& lines() const { return *lines_; }
    frmListPO& orderPicker() const { return *orderPicker_; }
    frmInvoiceList& invoicePicker() const { return *invoicePicker_; }

    // Transaction type and its confirmation.
    shell::DataCombo* cboTransType = nullptr;
    QFrame* fraCaption = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* cmdConfirm = nullptr;
    QCheckBox* chkManual = nullptr;

    // Header.
    QGroupBox* fraTrans = nullptr;
    std::array<QLabel*, 32> Label1{};
    shell::DataCombo* cboLocation = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QToolButton* cmdSearch = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtPONumber = nullptr;
    QToolButton* cmdPO = nullptr;
    QDateTimeEdit* dpPO = nullptr;
    QLineEdit* txtDocNum = nullptr;
    QToolButton* cmdInvoice = nullptr;
    QDateTimeEdit* dpInvoice = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    QLineEdit* txtRIV = nullptr;
    QDateTimeEdit* dpRIV = nullptr;
    QLineEdit* txtReq = nullptr;
    QToolButton* cmdReq = nullptr;
    QLabel* lblReq = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QLineEdit* txtDeliveryNum = nullptr;
    QDateEdit* dtpDeliveryDate = nullptr;

    // The line being entered.
    QGroupBox* fraItem = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QToolButton* cmdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtWithdraw = nullptr;
    QLineEdit* txtNewPacking = nullptr;
    QLineEdit* txtExpiration = nullptr;
    QLineEdit* txtLotNumber = nullptr;
    QLineEdit* txtBackOrder = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtVAT = nullptr;
    QLineEdit* txtDeal1 = nullptr;
    QLineEdit* txtDeal2 = nullptr;
    std::array<QLabel*, 7> Deal{};
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtNetCost = nullptr;
    QLabel* lblQtyOrdered = nullptr;
    QLabel* lblQtyPending = nullptr;
    QLabel* lblStockQty = nullptr;
    QCheckBox* chkVatInclusive = nullptr;
    QCheckBox* chkTransfer = nullptr;
    QCheckBox* chkAdS = nullptr;
    QLabel* lblADSStock = nullptr;
    QCheckBox* chkDonation = nullptr;
    QCheckBox* chkFree = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* chkRegular = nullptr;
    QLineEdit* txtPO = nullptr;
    QLabel* lblSequenceNumber = nullptr;
    QPushButton* cmdOK = nullptr;

    // The item's present figures.
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtAverageCost = nullptr;

    QTableView* grdDetails = nullptr;
    QFrame* fraButton1 = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAdd = nullptr;
    QFrame* fraButton2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtLineCounter = nullptr;
    QLineEdit* txtTotalCounter = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building.
    void buildTypeArea();
    void buildHeader();
    void buildItemEntry();
    void buildItemFigures();
    void buildGridAndButtons();
    void wire();
    void setTabOrder();

    // Opening, type and header.
    bool opening();
    void typeChanged();
    void confirmType();
    void manualClicked();
    void markManualEntry();
    bool checkDocumentNumber();
    bool checkSupplierCode();
    void searchSupplier();
    void searchRequisitioner();
    bool LoadRR();
    void showHeader(const ReceivingHeader& header);

    // The line.
    bool checkItemCode();
    void fillFromOrderLine(const ItemFigures& item, const database::OrderLineOfItem& line);
    void fillFromItem(const ItemFigures& item);
    void showItemFigures(const ItemFigures& item);
    void showAdsStock(bool shown, const inv::Decimal& stock);
    // The ordered quantity of the line, shown with `after` behind it.
    void showQtyOrdered(const inv::Decimal& ordered, const QString& after = QString());
    void LoadItemInfo();
    qint64 shownSequenceNumber() const;
    void ShowGridLine();
    void showEntry(const LineEntry& entry);
    LineEntry readEntry() const;
    void ComputeLineAmounts();
    void ShowLineCount();
    void ComputeGrandTotal();
    bool applyBoxCheck(QLineEdit& box, const BoxOutcome& outcome);
    void quantityTyped();
    void commitLine();
    void focusField(LineField field);
    void regularChanged();
    void exclusiveMark(QCheckBox* ticked, QCheckBox* other);

    // Picks from earlier documents: the order, the report corrected, an order or report line.
    void pickOrder();
    void fillAllOrderLines();
    void pickCorrection();
    void pickItem();
    void pickOrderLine();
    void pickCorrectedLine();

    // Buttons and grid.
    void addLine();
    void deleteLine();
    // Each press of Save asks about every line over what its order line still owes then; agreed:
    // the lines the user said Yes to at this press.
    void save(std::vector<DueChange> agreed = {});
    // A line receives more than its order line still owes at the save: the line takes the
    // figure and the user is asked; Yes: save it so.
    bool receivesOverDue(const DueChange& change);
    void exitWindow();
    void gridLineEntered();
    void showHiddenRows();
    int currentRow() const;
    void setCurrentRow(int row, int column = 0);
    bool pendingEntry() const;
    ReceivingHeader headerFromControls() const;

    QString locationID() const;

    ReceivingLinesModel* lines_ = nullptr;
    frmListPO* orderPicker_ = nullptr;
    frmInvoiceList* invoicePicker_ = nullptr;
    database::DocumentKey document_{0};
    qint64 recordNumber_ = 0;
    database::SaveStamp saveStamp_{};  // the report's save stamp when it was read or last saved here
    bool forPosting_ = false;
    bool ep_ = false;
    bool loaded_ = false;
    bool closing_ = false;  // saved, or Exit answered: close without asking again
    // Window state.
    bool needsPO_ = false;
    bool outsideSupplier_ = false;
    bool poPicked_ = false;
    bool correctionMode_ = false;
    bool manualEntry_ = false;
    bool newItem_ = false;
    bool addFromOrder_ = false;
    database::DocumentKey order_{0};  // the report's order as found ({0}: none)
    ItemFacts facts_;
    // What the labels show, as figures: the line's ordered quantity, and what the order has had
    // received or the corrected invoice took (the limit of a correction).
    inv::Decimal qtyOrdered_;
    inv::Decimal stockQty_;
};

// The receiving register's entry window: a new report ({0}) or the open report the register
// names, shown modally; it sets gRefreshList when it saves. The saved report's record number,
// 0 when the window closed without a save or did not open.
qint64 showReceivingEntry(const database::DocumentKey& document);

}  // namespace receiving
