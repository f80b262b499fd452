/*
 * Dialog listing an item's previous costs, as returned by sp_Inv_ListCost. It reads itemID_ and
 * description_ whenever the application shows it, then reloads the grid and sizes its columns.
 * Select stores the current row's cost into listCost_ and accepts. Close rejects, leaving
 * listCost_ as LoadCosts reset it. The grid's focus colours follow both its focus events and
 * changes of the current cell.
 */
#include "purchase_orders/frmCost.h"

#include "platform/core/Error.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace purchase_orders {

namespace {
const QString kCaption = QStringLiteral("List of Previous Costs");
constexpr int kCostColumn = 3;
}  // namespace

frmCost::frmCost(QWidget* parent) : QDialog(parent), model_(new shell::RecordsetModel(this)) {
    using signon::named;
    setObjectName(QStringLiteral("frmCost"));
    setWindowTitle(kCaption);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(4500));

    flexMSH = named(new QTableView(this), "flexMSH");
    shell::SetUpListGrid(*flexMSH, model_);
    flexMSH->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The filter lets eventFilter see the grid's focus-in and focus-out events.
    flexMSH->installEventFilter(this);

    cmdSelect = named(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSelect, cmdClose}) {
        // No button is auto-default, so Enter does not press Select or Close.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flexMSH, 1);
    layout->addLayout(buttons);

    connect(cmdSelect, &QPushButton::clicked, this, &frmCost::Select);
    connect(cmdClose, &QPushButton::clicked, this, &frmCost::reject);
    // Also recolours when the current cell moves, using the grid's actual focus state.
    connect(flexMSH->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { shell::SetGridFocusColors(*flexMSH, flexMSH->hasFocus()); });
}

void frmCost::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised, so they do
    // not reload.
    if (!event->spontaneous())
        LoadCosts();
}

void frmCost::LoadCosts() {
    setWindowTitle(description_.isEmpty() ? kCaption
                                          : kCaption + QStringLiteral(" ( ") + description_ + QStringLiteral(" )"));
    // Reset before loading, so that closing the dialog or a failed query cannot return an earlier
    // item's cost.
    listCost_ = inv::Decimal();
    model_->clear();
    try {
        // On an inv::Error the message is shown and the grid stays empty; column sizing and
        // selection still run.
        model_->setRecordset(shell::SQLConnection().call(QStringLiteral("sp_Inv_ListCost"), {itemID_}));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical, ui::Buttons::Ok, QString(), this);
    }
    // The supplier widest, the document and the cost narrower than the date.
    const int unit = qRound(ui::pixelsToTwips(flexMSH->viewport()->width()) / 5.0);
    // For a viewport 9000 twips wide, unit is 1800 and the widths are 4300, 1800, 1300 and 1300;
    // the floor of 300 keeps the last two columns visible once unit drops below 800.
    const int widths[] = {2 * unit + 700, unit, unit - 500, unit - 500};
    for (int column = 0; column < 4; ++column)
        flexMSH->setColumnWidth(column, ui::twipsToPixels(std::max(widths[column], 300)));
    // Selecting the first row gives Select a valid index; with no rows, Select returns a default
    // Decimal.
    if (model_->rowCount() > 0)
        flexMSH->setCurrentIndex(model_->index(0, 0));
}

void frmCost::Select() {
    const QModelIndex current = flexMSH->currentIndex();
    // Reads the cost from the recordset by row, not from the text the view displays.
    listCost_ = current.isValid() ? db::field::decimal(model_->recordset().valueAt(current.row(), kCostColumn))
                                  : inv::Decimal();
    accept();
}

bool frmCost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flexMSH && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        shell::SetGridFocusColors(*flexMSH, event->type() == QEvent::FocusIn);
    // The event is never consumed here; it always passes on to the base filter.
    return QDialog::eventFilter(watched, event);
}

}  // namespace purchase_orders
