#pragma once

#include "shell/register/DocumentRegister.h"

#include <functional>

class QCheckBox;

namespace purchase_orders {

// What the register hands the entry window before showing it modally.
struct POEntryRequest {
    QString OrderStatus;  // "U" editable; "P" or "B" read-only
    database::DocumentKey Order{0};  // {0} for a new order; for a re-order the old order
    bool RePO = false;     // the old order is the template of a new order for its back orders
    bool editing = false;  // the caption gets " (EDITING)"
};

// The purchase-order register ("Purchase Order"): the orders of the user's locations by state,
// supplier or number, with New, Edit (or re-order), Print, Delete, Refresh and Exit.
class frmPOHeader : public shell::DocumentRegister {
    Q_OBJECT
public:
    explicit frmPOHeader(QWidget* parent = nullptr);

    // Shows the entry window modally and returns when it has closed. Until the entry window
    // exists, none is set and New and Edit stay disabled.
    using EntryWindow = std::function<void(const POEntryRequest&)>;
    void setEntryWindow(EntryWindow entryWindow);

    QCheckBox* chkClear;
    QCheckBox* chkRePO;
    QCheckBox* chkSort;
    QCheckBox* chkSupplier;
    QCheckBox* chkShort;

protected:
    db::Recordset listRows() override;
    QColor stateColour(const QString& state) const override;
    void runOption(Option option) override;
    void currentRowChanged() override;
    void prepareOpening() override;

private:
    void openEntryWindow(const POEntryRequest& request);
    void deleteCurrentOrder();

    EntryWindow entryWindow_;
};

}  // namespace purchase_orders
