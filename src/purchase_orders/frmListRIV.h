#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/core/Decimal.h"
#include "purchase_orders/RequisitionPickerRows.h"

#include <QDateTime>
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTableView;

namespace shell {
class CellPad;
class RecordsetModel;
}  // namespace shell

namespace purchase_orders {

// The requisition picker: the requisitions of the order's location and supplier up to a date,
// the lines of the one under the cursor (generics with their brands, items without a generic,
// what is on order of each) and, below the normal height, the requisition's items of other
// suppliers. The caller fills business::gForOrderCollection() with the order's own lines, sets
// every input, shows it modally (ui::showModal) and reads the outputs: after OK, TheresEntry,
// the requisition's RIVNumber and the Requisition as listed, and the collection replaced by one entry per
// ticked line; after Close or Escape, TheresEntry false and the collection as it was.
class frmListRIV : public QDialog {
    Q_OBJECT
public:
    // Makes the order's supplier the supplier of an item of the product file (in one transaction
    // with its audit row); throws inv::Error when refused.
    using SupplierChange = std::function<void(const QString& itemID, const QString& supplierID)>;

    explicit frmListRIV(QWidget* parent = nullptr);
    ~frmListRIV() override;

    void setEP(bool ep) { ep_ = ep; }
    void setLocationID(const QString& locationID) { locationID_ = locationID; }
    void setSupplierID(const QString& supplierID) { supplierID_ = supplierID; }
    // The supplier's name: the caption, and the supplier named by the supplier change.
    void setTitle(const QString& title) { title_ = title; }
    // The server date of the caller: kept; the list starts from the workstation's date.
    void setPRDate(const QDateTime& date) { prDate_ = date; }
    // What the other suppliers' items may be moved to the order's supplier with; without it (or
    // without the master-file right) they are only listed.
    void setSupplierChange(SupplierChange change) { supplierChange_ = std::move(change); }

    bool TheresEntry() const { return theresEntry_; }
    QString RIVNumber() const { return rivNumber_; }
    // The requisition listed ({0}: none), by its first save too: the order saving its lines
    // finds it only while that very requisition is on file.
    const database::DocumentKey& Requisition() const { return requisition_; }

    QGroupBox* fraList = nullptr;
    QDateEdit* dp = nullptr;
    QTableView* flexMSHRIV = nullptr;
    QGroupBox* fraDetails = nullptr;
    shell::CellPad* flexMSHDetails = nullptr;
    QCheckBox* chkCheckAll = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdOpen = nullptr;
    QGroupBox* fraOther = nullptr;
    shell::CellPad* geList = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The requisitions.
    void InitializeHeader();
    void LoadHeader();
    // Column 1 (the record number) of the current requisition; "" when none is listed.
    QString currentRecord() const;
    void dp_Change();
    void EnterRequisition();

    // Its lines.
    void InitializeDetails();
    void LoadDetails(const QString& recordNumber, bool markOrderLines);
    void writeRows(const std::vector<RequisitionPickerRow>& rows);
    // The lines' texts as they stand.
    std::vector<RequisitionPickerRow> readRows() const;
    void paintRow(int row, RequisitionPickerRow::Shade shade);
    void Toggle(int row);
    void chkCheckAll_Click();
    void flexMSHDetails_CellDblClick();
    void flexMSHDetails_RowColChange();
    void flexMSHDetails_CellValidate(bool& cancel);
    void flexMSHDetails_StepDown();
    bool EntryOK() const;
    void cmdOK_Click();

    // Other suppliers' items.
    void InitializeOtherDetails();
    void LoadOtherDetails(const QString& recordNumber);
    void geList_CellLookup();
    bool canChangeSupplier() const;
    void cmdOpen_Click();

    // Runs a handler: a failure is shown and the window stays usable.
    void run(const std::function<void()>& handler);

    shell::RecordsetModel* requisitions_;
    std::array<QPixmap, 2> il1_;  // empty tick box, ticked box
    bool ep_ = false;
    QString locationID_;
    QString supplierID_;
    QString title_;
    QDateTime prDate_;
    SupplierChange supplierChange_;
    bool theresEntry_ = false;
    QString rivNumber_;
    database::DocumentKey requisition_{0};
    bool loading_ = false;
    // The current line's packing and quantity when its cell was last entered.
    inv::Decimal keptPacking_;
    inv::Decimal keptForOrder_;
};

}  // namespace purchase_orders
