#pragma once

#include "shell/register/DocumentRegister.h"

#include <functional>

class QCheckBox;

namespace requisitions {

enum class RequisitionEntryOptions;

// The requisition register ("Purchase Requisition"): the requisitions of the user's locations
// with their state colour, New, Edit, Print, Delete, Refresh and Exit. It reloads after every
// action that ends without an error and whenever it becomes active.
class frmRIVHeader : public shell::DocumentRegister {
    Q_OBJECT
public:
    explicit frmRIVHeader(QWidget* parent = nullptr);

    // What New and Edit open, modally, returning when it has closed: showRequisitionEntry
    // unless another is set.
    using EntryWindow = std::function<void(RequisitionEntryOptions options, const database::DocumentKey& document)>;
    void setEntryWindow(EntryWindow entryWindow) { entryWindow_ = std::move(entryWindow); }

    QCheckBox* chkClear;
    QCheckBox* chkShort;

protected:
    db::Recordset listRows() override;
    QColor stateColour(const QString& state) const override;
    void runOption(Option option) override;
    void currentRowChanged() override;
    void prepareOpening() override;

private:
    void deleteCurrentRequisition();

    EntryWindow entryWindow_;
};

// The marker colour of a requisition's state: "A" pending order green, "B" with purchase order
// orange; an invalid colour (none) for anything else, a complete one included.
QColor requisitionStateColour(const QString& state);

}  // namespace requisitions
