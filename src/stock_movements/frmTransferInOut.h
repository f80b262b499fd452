#pragma once

#include "platform/core/Decimal.h"
#include "stock_movements/TransferDocument.h"
#include "stock_movements/TransferLineEntry.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace business {
class clsItem;
}

namespace shell {
class DataCombo;
}

namespace stock_movements {

class TransferLinesModel;
class frmIssuanceList;

// "Stock Transfer In/Out": the entry window of one transfer (withdrawal). The register sets
// RequestNumber and RecordNumber (0 for a new transfer; a request's number to turn that
// request into a new transfer), calls Load and, when it succeeds, shows the window modally.
// Lines are entered one at a time in the "Item Entry" frame at the source's stock and transfer
// cost, or picked from an issued transfer for a correction entry. Save writes the transfer in
// one transaction (TransferStore.h), sets gRefreshList and closes; a failed save keeps
// everything entered.
class frmTransferInOut : public QDialog {
    Q_OBJECT
public:
    explicit frmTransferInOut(QWidget* parent = nullptr);
    ~frmTransferInOut() override;

    qint64 RecordNumber() const { return recordNumber_; }
    // The transfer the register names ({0}: a new one).
    void setDocument(const database::DocumentKey& document) {
        document_ = document;
        recordNumber_ = document.recordNumber;
    }
    QString RequestNumber() const { return requestNumber_; }
    void setRequestNumber(const QString& requestNumber) { requestNumber_ = requestNumber; }

    // The opening: lists, dates, and the transfer or request to edit. False (after saying why)
    // when the window cannot open: the transfer is not on file, or reading it failed.
    bool Load();

    // Shows "Transfer into Code" for an item that converts into another item at the target.
    void CheckTranscode(const QString& ItemID, const QString& LocationID, const QString& TargetLocationID);

    QLineEdit* txtDocNum = nullptr;
    QPushButton* cmdDoc = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    shell::DataCombo* cboLocation = nullptr;
    shell::DataCombo* cboTargetLocation = nullptr;
    QLabel* lblMarkupCaption = nullptr;
    QLabel* lblMarkup = nullptr;
    QGroupBox* fraItem = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QPushButton* cmdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtWithdraw = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    // "For Retail?": index 0 "Yes", 1 "No".
    std::array<QRadioButton*, 2> optConsumed{};
    QCheckBox* chkAdS = nullptr;
    QLabel* lblADSStock = nullptr;
    QDateEdit* dtExpDate = nullptr;
    QCheckBox* chkTransfer = nullptr;
    QLabel* lblQty = nullptr;
    QLabel* lblStockQty = nullptr;
    QPushButton* cmdOK = nullptr;
    QLineEdit* txtOnHand = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QTableView* grdDetails = nullptr;
    QLineEdit* txtLineCounter = nullptr;
    QLineEdit* txtTotalCounter = nullptr;
    QGroupBox* fraButton1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // The issuance picker that the correction buttons open (one for the window's life).
    frmIssuanceList& issuancePicker() { return *issuancePicker_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout.
    void buildHeader();
    void buildItemEntry();
    void buildLines();
    void connectControls();

    // Opening and header.
    bool LoadWithdrawal();
    bool LoadWithdrawalRequest();
    void showDocument(const TransferDocument& document);
    void markCorrectionEntry(const QString& captionNote);
    bool cboLocation_Validate();
    bool cboTargetLocation_Validate();
    // The target's mark-up, supply-price flag and whether it keeps stock, read afresh.
    void showTargetFacts(const QString& targetLocationID);
    bool txtDocNum_Validate();
    void enableEntry(bool enabled);

    // Lines and their display.
    int currentRow() const;
    void setCurrentRow(int row);
    void ShowGridLine();
    void LoadItemInfo();
    void showItem(business::clsItem& item);
    // Shows (and with tick, ticks) "ADS Stock" for an item kept as ADS stock at the source.
    void showAdsStock(business::clsItem& item, bool tick);
    void clearItemFacts();
    void showEntryCost();
    TransferEntry readEntry() const;
    void focusField(TransferField field);
    void ComputeLineTotal();
    void ComputeGrandTotal();
    void ShowLineCount();
    void showPieces();
    bool txtProdCode_Validate();
    bool txtWithdraw_Validate();
    // The cost of one unit to the target from a list cost; none when the item has no packing
    // at a site that prices per piece.
    std::optional<inv::Decimal> transferCost(const inv::Decimal& listCost, bool perPiece) const;
    void cmdOK_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdDoc_Click();
    void cmdCode_Click();

    // Saving.
    void cmdSave_Click();
    bool SaveWithdrawal();
    void cmdExit_Click();

    // Runs a handler; a failure is shown and the window goes on.
    void handle(const std::function<void()>& handler);

    database::DocumentKey document_{0};
    qint64 recordNumber_ = 0;
    database::SaveStamp saveStamp_{};  // the transfer's save stamp when it was read or last saved here
    QString requestNumber_;
    bool correction_ = false;
    bool targetKeepsStock_ = false;
    bool targetSupplyPrice_ = false;
    inv::Decimal targetMarkup_;
    // The item in the entry frame and the line's transfer cost: kept here, the boxes show them.
    TransferItemFacts facts_;
    std::optional<inv::Decimal> entryCost_;
    TransferLinesModel* lines_ = nullptr;
    std::unique_ptr<frmIssuanceList> issuancePicker_;
};

// What the register's New, Edit and request button open: a fresh entry window for the request
// ("" for none) and the transfer a row names ({0} for a new transfer), loaded and shown modally.
// Returns when the window has closed.
void showTransferEntry(const QString& requestNumber, const database::DocumentKey& document);

}  // namespace stock_movements
