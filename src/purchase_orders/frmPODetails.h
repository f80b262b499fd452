#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"
#include "purchase_orders/OrderLine.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace business {
class clsItem;
struct ForOrder;
}  // namespace business

namespace shell {
class CellPad;
class DataCombo;
class frmChangePacking;
}  // namespace shell

namespace purchase_orders {

class FreeGoodsGrid;
class OrderLinesModel;
class frmCost;
class frmListRIV;
struct POEntryRequest;

// The purchase-order entry window: one order's header, its lines (geList, showing the typed lines
// of an OrderLinesModel) and its free goods (geFree). The register sets OrderStatus, RecordNumber and RePO, calls Load and, when it
// succeeds, shows the window modally (ui::showModal). A new order (RecordNumber 0) is entered
// by hand; an unprocessed order ("U") is edited; a complete ("P") or back-ordered ("B") order
// is only shown; with RePO the order RecordNumber is the template of a new order for its back
// orders. Save Entries checks and saves the order in one transaction, offers to print it and
// closes; a failed save keeps everything entered.
class frmPODetails : public QDialog {
    Q_OBJECT
public:
    explicit frmPODetails(QWidget* parent = nullptr);
    ~frmPODetails() override;

    qint64 RecordNumber() const { return recordNumber_; }
    // The order the register names ({0}: a new order; for a re-order the old one).
    void setDocument(const database::DocumentKey& document) {
        document_ = document;
        recordNumber_ = document.recordNumber;
    }
    QString OrderStatus() const { return orderStatus_; }
    void setOrderStatus(const QString& status) { orderStatus_ = status; }
    bool RePO() const { return rePO_; }
    void setRePO(bool rePO) { rePO_ = rePO; }
    bool isEP() const { return isEP_; }
    void setIsEP(bool isEP) { isEP_ = isEP; }
    // True while the order's lines are typed in by hand (option "Manual").
    bool ManualPO() const { return manualPO_; }
    // The number of the order whose lines were loaded (the old order of a re-order).
    QString OldPONumber() const { return oldPONumber_; }

    // What Change Supplier opens: the product master's supplier change of items. Without it
    // the button stays hidden.
    void setSupplierChange(std::function<void()> supplierChange) { supplierChange_ = std::move(supplierChange); }
    // What the requisition picker moves an item of another supplier to the order's supplier
    // with (item code, supplier code); without it the picker only lists such items.
    using ItemSupplierChange = std::function<void(const QString& itemID, const QString& supplierID)>;
    void setItemSupplierChange(ItemSupplierChange change) { itemSupplierChange_ = std::move(change); }

    // The start-up: fills the lists and, for a stored order, the header and the lines. False
    // (after saying why) when the window cannot open: the order does not exist, or reading
    // it failed.
    bool Load();

    // Lays the line grid out afresh: titles, widths, input types and locks, one empty line.
    void InitializeGrid();
    // The order's lines as they stand in the grid (without the text being typed).
    const OrderLinesModel& lines() const { return *lines_; }
    // The order's total over the lines that take part, and the sum of their nets.
    inv::Decimal TotalForColumn() const;
    inv::Decimal TotalForColumnNet() const;
    // The total of the free goods.
    inv::Decimal TotalFree() const;
    // Some line takes part in the order; some line was added in this window.
    bool CanSave() const;
    bool TheresAdditional() const;
    // The modes of procurement (tbInvProcurement), none chosen.
    void LoadProcurement();

    QLineEdit* txtPONumber = nullptr;
    QDateEdit* dpPO = nullptr;
    QLineEdit* txtRIV = nullptr;
    QDateEdit* dpRIV = nullptr;
    QLineEdit* txtReq = nullptr;
    QPushButton* cmdReq = nullptr;
    QLabel* lblReq = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblSupplierName = nullptr;
    shell::DataCombo* cboLocation = nullptr;
    QComboBox* cboPOType = nullptr;
    shell::DataCombo* cboTerms = nullptr;
    QComboBox* cboCurrency = nullptr;
    QGroupBox* fraProcurement = nullptr;
    QComboBox* cmbProcurement = nullptr;
    QDateEdit* dpCancel = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QLineEdit* txtInvoice = nullptr;
    QGroupBox* fraFooter = nullptr;
    QPlainTextEdit* txtFooter = nullptr;
    QCheckBox* chkVAT = nullptr;
    QCheckBox* chkAccredited = nullptr;
    QCheckBox* chkDelivered = nullptr;
    QCheckBox* chkShort = nullptr;
    QGroupBox* fraManual = nullptr;
    // Index 0 "Manual", 1 "Automatic".
    std::array<QRadioButton*, 2> optManualPO{};
    QGroupBox* fraList = nullptr;
    shell::CellPad* geList = nullptr;
    QCheckBox* chkHide = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdChange = nullptr;
    QLineEdit* meDiscount = nullptr;
    QLabel* lblOrderTotal = nullptr;
    QLabel* lblNet = nullptr;
    QLabel* lblTotal = nullptr;
    QGroupBox* lblLoading = nullptr;
    QProgressBar* pbLoading = nullptr;
    QGroupBox* fraFree = nullptr;
    shell::CellPad* geFree = nullptr;
    QPushButton* cmdAddFree = nullptr;
    QPushButton* cmdDeleteFree = nullptr;
    QLabel* lblFreeTotal = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout.
    void buildHeader();
    void buildLines();
    void buildFreeGoods();
    void buildButtons();
    void connectControls();

    // Start-up and header.
    // The stored order's header; false (after saying so) when the order does not exist.
    bool loadHeader();
    void selectEntryWithKey(QComboBox& list, int key);
    void cboPOType_Click();
    // Change Supplier: shown to users with the master-file right, enabled unless held back.
    void showSupplierChange(bool enabled);
    bool cboLocation_Validate();
    void cmdReq_Click();
    void cmdSearch_Click();
    // The supplier of the search text (empty: the list of every supplier, open on the row of the
    // code in the box).
    void searchSupplier(const QString& search);
    void optManualPO_Click();
    bool txtPONumber_Validate();
    void meDiscount_Change();
    bool meDiscount_Validate();

    // Lines.
    void cmdGenerate_Click();
    void LoadOrderLines();
    void LoadForOrderList();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void chkHide_Click();
    void geList_CellLookup();
    void geList_EditChange();
    void geList_CellKeyPress(int& keyAscii);
    void geList_CellKeyUp(int& keyCode);
    void geList_CellValidate();
    void geList_CellClick();
    void geList_CellDblClick();
    void geList_Step(bool up);
    void geList_RowColChange();
    // The item of the Code cell: asked for (F4, Alt+Down, the cell's button) or by Enter on the code.
    void EnterItem(bool asked);
    // The line's consumption dialog: its figures, and the order's free goods, come back.
    void OpenConsumptionGraph();
    void LookUpUnit();
    void LookUpPreviousCost();
    void ChangePacking();
    void ClearGridRow(int row);
    // Grid row `row` as the user sees it: with the text being typed in the current cell.
    OrderLine shownLine(int row) const;
    // The net of a line from its total and discount (step N).
    void ComputeLineNet(int row);
    // After a line changed as a whole (an item, a packing, a cost): its net and the totals.
    void lineChanged(int row);
    // The three total labels; gross reads "Gross: " in place of "Total: ".
    void ShowTotals(bool gross = false);
    void ShowNet();

    // Lines from requisitions.
    // The supplier of an order made from requisitions: one with requisitions at the location,
    // taken at once or picked in frmPRSuppliers; it opens the For Order list.
    void SearchSupplierWithRequisition();
    // Add Item of an order made from requisitions: the picked lines update the lines holding
    // their items or become new lines.
    void AddRequisitionLines();
    // The lookup of the RIV column: the picked lines become new lines after the last one.
    void TakeRequisitionLines();
    // Hands the order's lines to the requisition picker, gives it every input and shows it; true
    // when lines were picked.
    bool pickRequisitionLines(frmListRIV& picker);
    // Fills a placed line from its item, found at the order's location; false (the line keeps
    // what was placed, or is emptied as a duplicate) when it is not taken.
    bool fillPickedLine(int row, const business::ForOrder& entry, business::clsItem& item);
    // Writes a picked requisition line on grid row `row` and fills it from its item.
    void placePickedLine(int row, const business::ForOrder& entry, const frmListRIV& picker, business::clsItem& item);
    // Adds a line at the end of the grid; it becomes the current row.
    void appendLine();

    // Saving.
    void cmdProcess_Click();
    bool SavePurchaseOrder();

    // The order may be changed: unprocessed, or a new re-order.
    bool isEditable() const;
    // Runs a handler; a failure is shown and the window goes on.
    void handle(const std::function<void()>& handler);

    database::DocumentKey document_{0};
    qint64 recordNumber_ = 0;
    database::SaveStamp saveStamp_{};  // the order's save stamp when it was read or last saved here
    QString orderStatus_ = QStringLiteral("U");
    bool rePO_ = false;
    bool isEP_ = false;
    bool manualPO_ = false;
    QString oldPONumber_;
    bool loading_ = false;
    OrderLinesModel* lines_ = nullptr;
    std::array<QPixmap, 2> markPictures_;  // line not chosen, line chosen
    std::unique_ptr<frmCost> costList_;
    FreeGoodsGrid* freeGoods_ = nullptr;  // owned by geFree
    std::unique_ptr<shell::frmChangePacking> packingChange_;
    std::function<void()> supplierChange_;
    ItemSupplierChange itemSupplierChange_;
};

// What the register's New and Edit do: a fresh entry window for the request, loaded and shown
// modally (with " (EDITING)" in its caption for an edit); supplierChange is what its Change
// Supplier opens, itemSupplierChange what its requisition picker changes an item's supplier
// with. Returns when the window has closed.
void showOrderEntry(const POEntryRequest& request, std::function<void()> supplierChange = {},
                    frmPODetails::ItemSupplierChange itemSupplierChange = {});

}  // namespace purchase_orders
