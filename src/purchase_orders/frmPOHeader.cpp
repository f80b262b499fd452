/*
 * Builds the purchase order register: a document register with a fixed list design, a row of
 * filter boxes and a legend of state colours. Ticking any filter box except Print Short reloads
 * the list, whose rows come from the procedure chosen by the four filter boxes for the current
 * user. Options open the entry window through a callback set with setEntryWindow, print the chosen
 * order, or delete it. Opening or deleting raises the shared refresh flag. Delete is enabled only
 * on unprocessed rows, and only for users with delete rights.
 */
#include "purchase_orders/frmPOHeader.h"

#include "platform/ui/MessageBox.h"
#include "purchase_orders/OrderRegisterList.h"
#include "purchase_orders/PurchaseOrderPrinting.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/register/RegisterLegend.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace purchase_orders {

namespace {

// Grid columns of the list.
constexpr int kPONumberColumn = 4;
// Also the register's state column, whose value picks each row's colour; its width in the design
// is zero.
constexpr int kStatusColumn = 10;

shell::DocumentRegister::Design registerDesign() {
    return {.caption = QStringLiteral("Purchase Order"),
            .gridName = QStringLiteral("flexMSHHeader"),
            .listFrame = QStringLiteral("List of Entries for Posting"),
            .format = QStringLiteral("  |<Rec. # |<Purchasing Dept. |<Supplier |<P.O. # |<Trans. Date "
                                     "|>Total Cost |<SupplierID |<R.I.V # |<Remarks |<Status"),
            .columnWidthsTwips = {300, 0, 2500, 2500, 1100, 2000, 1100, 0, 0, 2000, 0, 0},
            .stateColumn = kStatusColumn,
            .optionCaptions = {QStringLiteral("&New"), QStringLiteral("&Edit"), QStringLiteral("&Print"),
                               QString(), QStringLiteral("&Delete"), QStringLiteral("Re&fresh"),
                               QStringLiteral("E&xit")},
            .openAudit = QStringLiteral("Open Purchase Order "),
            .closeAudit = QStringLiteral("Close Purchase Order "),
            .headerTable = QStringLiteral("tbInvPOHeader"),
            .documentWord = QStringLiteral("purchase order"),
            .reloadWhenActivated = true};
}

// The box is parented to the register, which then owns it; the object name is set from the given
// name.
QCheckBox* addBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

frmPOHeader::frmPOHeader(QWidget* parent) : DocumentRegister(registerDesign(), parent) {
    setObjectName(QStringLiteral("frmPOHeader"));
    chkClear = addBox(this, "chkClear", QStringLiteral("CLEAR Complete/Back Orders"));
    chkRePO = addBox(this, "chkRePO", QStringLiteral("FOR RE-PO"));
    chkSort = addBox(this, "chkSort", QStringLiteral("By PO #"));
    chkSupplier = addBox(this, "chkSupplier", QStringLiteral("By Supplier"));
    chkShort = addBox(this, "chkShort", QStringLiteral("Print &Short"));

    auto* boxes = new QGridLayout;
    boxes->addWidget(chkClear, 0, 0);
    boxes->addWidget(chkRePO, 0, 1);
    boxes->addWidget(chkSort, 0, 2);
    boxes->addWidget(chkSupplier, 0, 3);
    boxes->addWidget(chkShort, 0, 4);
    // The legend uses the same colour function as the rows, so the two always agree.
    boxes->addWidget(shell::legendEntry(this, orderStateColour("U"), QStringLiteral("Unprocessed ")), 1, 0);
    boxes->addWidget(shell::legendEntry(this, orderStateColour("P"), QStringLiteral("Complete")), 1, 1);
    boxes->addWidget(shell::legendEntry(this, orderStateColour("B"), QStringLiteral("with Back Order")), 1, 2);
    filterArea()->addLayout(boxes);

    // chkShort is left out because it only changes how orders print.
    for (QCheckBox* box : {chkClear, chkRePO, chkSort, chkSupplier})
        connect(box, &QCheckBox::clicked, this, [this] { loadList(); });
}

// An empty callback turns the entry window off; openEntryWindow then does nothing.
void frmPOHeader::setEntryWindow(EntryWindow entryWindow) {
    entryWindow_ = std::move(entryWindow);
    setHasEntryWindow(bool(entryWindow_));
}

// The list opens with the Clear box ticked, and Delete depends on rights alone until a row is
// chosen.
void frmPOHeader::prepareOpening() {
    chkClear->setChecked(true);
    cmdOptions[Delete]->setEnabled(shell::gMenuRights.isPODelete);
}

db::Recordset frmPOHeader::listRows() {
    const OrderListChoice choice{chkClear->isChecked(), chkRePO->isChecked(), chkSort->isChecked(),
                                 chkSupplier->isChecked()};
    return orderListProcedure(choice)(session::SQLConnection(), session::current().gCurrentUser->EmployeeCode());
}

QColor frmPOHeader::stateColour(const QString& state) const { return orderStateColour(state); }

// On an empty list Delete keeps whatever state it had.
void frmPOHeader::currentRowChanged() {
    if (!hasRows())
        return;
    const bool unprocessed = currentCell(kStatusColumn) == QLatin1String("U");
    cmdOptions[Delete]->setEnabled(unprocessed && shell::gMenuRights.isPODelete);
}

void frmPOHeader::runOption(Option option) {
    switch (option) {
    case New:
        shell::SaveUserLog(QStringLiteral("Click New PO"));
        // A new order opens unprocessed, with record number 0.
        openEntryWindow({QStringLiteral("U"), 0, false, false});
        break;
    case Edit: {
        shell::SaveUserLog(QStringLiteral("Click Edit PO : PO# = ") + currentCell(kPONumberColumn));
        const database::DocumentKey order = chosenDocument();
        // Nothing opens when the grid is disabled or the order is no longer listed.
        if (!grid()->isEnabled() || !stillListed(order))
            break;
        const bool rePO = chkRePO->isChecked();
        // A re-PO always opens as unprocessed, whatever status the row shows.
        openEntryWindow({rePO ? QStringLiteral("U") : currentCell(kStatusColumn), order, rePO, true});
        break;
    }
    case Print: {
        shell::SaveUserLog(QStringLiteral("Click Print PO : PO# = ") + currentCell(kPONumberColumn));
        const database::DocumentKey order = chosenDocument();
        // The register prints modeless, while printing after a save is modal.
        if (stillListed(order) && !printPurchaseOrder(order, chkShort->isChecked(), Viewer::Modeless))
            refuseAsDeleted();
        break;
    }
    case Delete:
        deleteCurrentOrder();
        break;
    default:
        break;
    }
}

// The refresh flag is raised after the callback returns, whether or not anything was saved.
void frmPOHeader::openEntryWindow(const POEntryRequest& request) {
    if (!entryWindow_)
        return;
    entryWindow_(request);
    shell::gRefreshList = true;
}

// The database decides whether the order may still go: the state shown may be out of date. The
// blank row of an empty list names no order, which cannot go either.
void frmPOHeader::deleteCurrentOrder() {
    if (!askToDelete())
        return;
    // The flag is raised before the outcome is known, so the list reloads after every attempt.
    shell::gRefreshList = true;
    // The PO number is read before the delete, for the log line.
    const QString poNumber = currentCell(kPONumberColumn);
    const DeleteOutcome outcome = deletePurchaseOrder(session::SQLConnection(), chosenDocument());
    // Missing with no rows falls through to the processed message below.
    if (outcome == DeleteOutcome::Missing && hasRows()) {
        refuseAsDeleted();
        return;
    }
    if (outcome != DeleteOutcome::Deleted) {
        ui::showMessage(QStringLiteral("P.O. can not be cancelled because it has been processed."),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
        return;
    }
    shell::SaveUserLog(QStringLiteral("Deleted PO : PO# = ") + poNumber);
}

}  // namespace purchase_orders
