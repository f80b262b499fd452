/*
 * Lets the user pick one supplier for a month and a location from a stored-procedure list. The
 * constructor builds the month box, the grid and the two buttons and wires them together. Every
 * show that is not spontaneous clears the result, sets the month to today and loads the list, and
 * each later month change loads it again. OK, or a double click on the grid, records the current
 * row and accepts. The caller sets the location and the EP flag before showing the dialog and
 * reads the choice after it closes.
 */
#include "purchase_orders/frmPRSuppliers.h"

#include "platform/signon/NamedWidget.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Twips.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace purchase_orders {

using signon::named;

frmPRSuppliers::frmPRSuppliers(QWidget* parent) : QDialog(parent), model_(new shell::RecordsetModel(this)) {
    setObjectName(QStringLiteral("frmPRSuppliers"));
    setWindowTitle(QStringLiteral("PR Suppliers"));
    resize(ui::twipsToPixels(7200), ui::twipsToPixels(5400));

    fraMonth = named(new QGroupBox(QStringLiteral("RIV Month"), this), "fraMonth");
    dp = named(new ui::DateBox(fraMonth), "dp");
    // Only month and year are shown, but the day stays in the date, and the full date is what goes
    // to the procedure and into PRDate.
    dp->setDisplayFormat(QStringLiteral("MM/yyyy"));
    auto* monthLayout = new QHBoxLayout(fraMonth);
    monthLayout->addWidget(dp);
    monthLayout->addStretch();

    fraList = named(new QGroupBox(QStringLiteral("Supplier List"), this), "fraList");
    flexMSHRIV = named(new QTableView(fraList), "flexMSHRIV");
    shell::SetUpListGrid(*flexMSHRIV, model_);
    flexMSHRIV->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flexMSHRIV->horizontalHeader()->setStretchLastSection(true);
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(flexMSHRIV);

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdOK, cmdClose}) {
        // With auto-default off, neither button becomes the dialog's default when it takes the
        // focus, so Enter does not press OK or Close by itself.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraMonth);
    // Stretch factor 1 gives the supplier list all the spare height.
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);

    // Every month change reloads the list. showEvent blocks this signal while it sets the range
    // and the date, so the list loads once per showing.
    connect(dp, &QDateEdit::dateChanged, this, &frmPRSuppliers::LoadSupplierList);
    connect(cmdOK, &QPushButton::clicked, this, &frmPRSuppliers::pick);
    // A double click goes through the same checks as OK, so it does nothing when OK is disabled.
    connect(flexMSHRIV, &QTableView::doubleClicked, this, &frmPRSuppliers::pick);
    connect(cmdClose, &QPushButton::clicked, this, &frmPRSuppliers::reject);
}

void frmPRSuppliers::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events, which come from the window system rather than from show(), keep the
    // current month, list and result.
    if (event->spontaneous())
        return;
    theresEntry_ = false;
    const QDate today = QDate::currentDate();
    // The blocker stops setMaximumDate or setDate from loading the list. The explicit call below
    // then loads it even when the date has not changed since the last showing, in which case
    // dateChanged would not fire at all.
    const QSignalBlocker blocker(dp);
    // Months after the current one cannot be chosen.
    dp->setMaximumDate(today);
    dp->setDate(today);
    LoadSupplierList();
}

void frmPRSuppliers::LoadSupplierList() {
    // Updates stay off while the grid is cleared, filled and sized, so it repaints once at the
    // end.
    flexMSHRIV->setUpdatesEnabled(false);
    InitializeSupplierGrid();
    shell::RunReportingErrors(
        [this] {
            // The EP flag chooses which procedure runs. setRecordset is reached only when the call
            // returns, so after a failure the model keeps the cleared state that
            // InitializeSupplierGrid left.
            model_->setRecordset(shell::SQLConnection().call(
                ep_ ? QStringLiteral("sp_Inv_List_RIV_Suppliers_EP") : QStringLiteral("sp_Inv_List_RIV_Suppliers"),
                {dp->date(), locationID_}));
        },
        this);
    // The code and the count a seventh of the width each, the name the rest.
    const int unit = qRound(ui::pixelsToTwips(flexMSHRIV->viewport()->width()) / 7.0);
    // Widths are in twips. A 7000-twip viewport gives a unit of 1000: code 1000, name 4500, count
    // 1000. The 300 floor keeps a narrow grid usable; a unit of 100 would make the name 0, so it
    // becomes 300.
    const int widths[] = {unit, 5 * unit - 500, unit};
    for (int column = 0; column < 3; ++column)
        flexMSHRIV->setColumnWidth(column, ui::twipsToPixels(std::max(widths[column], 300)));
    const bool listed = model_->rowCount() > 0;
    // With no supplier listed there is nothing to pick: only Close is left.
    cmdOK->setEnabled(listed);
    if (listed) {
        // The first row is made current so that OK picks a supplier without a click.
        flexMSHRIV->setCurrentIndex(model_->index(0, 0));
        shell::SetGridFocusColors(*flexMSHRIV, true);
    }
    flexMSHRIV->setUpdatesEnabled(true);
}

void frmPRSuppliers::InitializeSupplierGrid() {
    model_->clear();
    model_->setHeaders({QStringLiteral("Code"), QStringLiteral("Supplier"), QStringLiteral("# of Items")});
}

void frmPRSuppliers::pick() {
    const QModelIndex current = flexMSHRIV->currentIndex();
    // Both OK and the double click arrive here. The enabled check mirrors OK's state and the index
    // check covers a grid with no current cell.
    if (!cmdOK->isEnabled() || !current.isValid())
        return;
    theresEntry_ = true;
    // Columns 0 and 1 are Code and Supplier, as InitializeSupplierGrid heads them.
    supplierID_ = model_->index(current.row(), 0).data().toString();
    supplierName_ = model_->index(current.row(), 1).data().toString();
    // PRDate is the chosen date at midnight, with its day kept.
    prDate_ = QDateTime(dp->date(), QTime(0, 0));
    accept();
}

}  // namespace purchase_orders
