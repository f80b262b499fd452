/*
 * Dialog that lists the issued transfers of a location, or those sent to a target location, with
 * the items of the current transfer below them. Showing it clears both grids and reloads the
 * summary from the stored inputs. An empty DocNum gives document mode, where the summary is
 * active. A set DocNum gives line mode, where the summary is disabled and filtered to that
 * document, so only an item is chosen. Moving or focusing the summary's current row reloads the
 * item grid for that row's document number. Select copies the current rows into the outputs and
 * accepts; reject empties part of them.
 */
#include "stock_movements/frmIssuanceList.h"

#include "database/procedures/StockMovementProcedures.h"
#include "platform/db/Connection.h"
#include "platform/signon/NamedWidget.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/grid/GridHelpers.h"
#include "shell/grid/ListControls.h"
#include "shell/grid/RecordsetModel.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace stock_movements {

namespace {

// One caption per column, separated by "|", in the order the list procedures return them: six
// columns for issuances and four for items.
const QString kIssuanceFormat =
    QStringLiteral("<Document # |<Date |>Amount |<Destination |<TargetLocationID |<RecordNumber ");
const QString kItemFormat = QStringLiteral("<Product Name |<Qty. |>Amount |<Code");

// Columns of the two lists, in the order the list procedures return them.
enum IssuanceColumn { DocumentColumn = 0, TargetColumn = 4, RecordNumberColumn = 5 };
enum ItemColumn { QuantityColumn = 1, AmountColumn = 2, CodeColumn = 3 };

// The frame caption that says which list the user works in stands out in red.
void showFrameCaption(QGroupBox& frame, bool active) {
    // The style rule is keyed on the frame's object name, so it colours only this frame's title
    // and not those of other group boxes.
    frame.setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: %2; }")
                            .arg(frame.objectName(), active ? QStringLiteral("rgb(255, 0, 0)")
                                                            : QStringLiteral("palette(highlight)")));
}

// Returns -1 when no cell is current or the current row lies past the recordset's end, as after a
// clear; callers treat -1 as "no row".
int currentRow(const QTableView& grid, const shell::RecordsetModel& model) {
    const QModelIndex current = grid.currentIndex();
    return current.isValid() && current.row() < model.recordset().recordCount() ? current.row() : -1;
}

// Gives a null QVariant for row -1, so callers can read cells without checking the row first.
QVariant cellValue(const shell::RecordsetModel& model, int row, int column) {
    return row < 0 ? QVariant() : model.recordset().valueAt(row, column);
}

}  // namespace

frmIssuanceList::frmIssuanceList(QWidget* parent)
    : QDialog(parent), issuances_(new shell::RecordsetModel(this)), items_(new shell::RecordsetModel(this)) {
    using signon::named;
    setObjectName(QStringLiteral("frmIssuanceList"));
    setWindowTitle(QStringLiteral("Invoice Information"));
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(7800));

    fraInvoice = named(new QGroupBox(QStringLiteral("Issuance Summary"), this), "fraInvoice");
    txtSearch = named(new QLineEdit(fraInvoice), "txtSearch");
    flexMSHInvoice = named(new QTableView(fraInvoice), "flexMSHInvoice");
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search By Document #:"), fraInvoice));
    search->addWidget(txtSearch, 1);
    auto* summary = new QVBoxLayout(fraInvoice);
    summary->addLayout(search);
    summary->addWidget(flexMSHInvoice, 1);

    fraInvoiceDetails = named(new QGroupBox(QStringLiteral("Issuance Details"), this), "fraInvoiceDetails");
    flexInvDetails = named(new QTableView(fraInvoiceDetails), "flexInvDetails");
    (new QVBoxLayout(fraInvoiceDetails))->addWidget(flexInvDetails);

    cmdSelect = named(new QPushButton(QStringLiteral("&Select Invoice #"), this), "cmdSelect");
    cmdCancel = named(new QPushButton(QStringLiteral("&Close"), this), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdSelect, cmdCancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // LoadIssuances enables it once a non-empty list arrives; Select returns at once while it is
    // off, and that check also covers double-clicks on the summary.
    cmdSelect->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraInvoice, 3);
    layout->addWidget(fraInvoiceDetails, 2);
    layout->addLayout(buttons);

    // Each grid gets the list set-up and this dialog as its event filter, which recolours it on
    // focus changes and reloads items when the summary gains focus.
    for (auto [grid, model] : {std::pair{flexMSHInvoice, issuances_}, std::pair{flexInvDetails, items_}}) {
        shell::SetUpListGrid(*grid, model);
        grid->installEventFilter(this);
    }
    issuances_->setFormat(kIssuanceFormat);
    items_->setFormat(kItemFormat);

    // Enter in the search box reloads the summary, using the trimmed text as the document filter
    // and the same location or target as before.
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        shell::RunReportingErrors([this] { LoadIssuances(locationID_, txtSearch->text().trimmed(), targetLocationID_); },
                                  this);
    });
    // Every change of the current summary row lists that row's items.
    connect(flexMSHInvoice->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        shell::SetGridFocusColors(*flexMSHInvoice, true);
        loadCurrentIssuanceItems();
    });
    connect(flexInvDetails->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { shell::SetGridFocusColors(*flexInvDetails, true); });
    connect(flexMSHInvoice, &QTableView::doubleClicked, this, &frmIssuanceList::Select);
    connect(cmdSelect, &QPushButton::clicked, this, &frmIssuanceList::Select);
    connect(cmdCancel, &QPushButton::clicked, this, &frmIssuanceList::reject);
}

void frmIssuanceList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, keep the
    // current state; only a show made by the program resets and reloads.
    if (event->spontaneous())
        return;
    ClearIssuanceGrid();
    ClearItemGrid();
    txtSearch->clear();
    // In line mode docNum_ filters the summary to the transfer being corrected, and making its
    // first row current brings up the items to choose from.
    shell::RunReportingErrors([this] { LoadIssuances(locationID_, docNum_, targetLocationID_); }, this);
    // Only itemID_ and netCost_ are reset here; quantity_ and recordNumber_ keep the last
    // selection until Select replaces them.
    itemID_.clear();
    netCost_ = 0;
    // Disabling the summary in line mode keeps its one transfer current, so focus goes to the item
    // grid instead.
    fraInvoice->setEnabled(!lineMode());
    cmdSelect->setText(lineMode() ? QStringLiteral("&Select Item") : QStringLiteral("&Select Invoice #"));
    showModeColours();
    (lineMode() ? flexInvDetails : flexMSHInvoice)->setFocus();
}

void frmIssuanceList::showModeColours() {
    showFrameCaption(*fraInvoice, !lineMode());
    showFrameCaption(*fraInvoiceDetails, lineMode());
}

void frmIssuanceList::LoadIssuances(const QString& location, const QString& documentText, const QString& target) {
    // An empty target lists the location's own issuances; a set target lists issuances sent to it,
    // and the location is not passed.
    const db::Recordset rows =
        target.isEmpty()
            ? database::sp_Inv_IssuanceList(session::SQLConnection(), location, documentText)
            : database::sp_Inv_IssuanceListByTargetLocation(session::SQLConnection(), target, documentText);
    // An empty result only clears the summary; the item grid keeps whatever it showed.
    if (rows.isEmpty()) {
        ClearIssuanceGrid();
        return;
    }
    issuances_->setRecordset(rows);
    setColumnWidths();
    cmdSelect->setEnabled(true);
    // Making the first row current lists its items.
    flexMSHInvoice->setCurrentIndex(issuances_->index(0, 0));
}

void frmIssuanceList::loadCurrentIssuanceItems() {
    // Does nothing without a valid current row, for example while the summary is empty.
    const int row = currentRow(*flexMSHInvoice, *issuances_);
    if (row < 0)
        return;
    const QString number = cellValue(*issuances_, row, DocumentColumn).toString().trimmed();
    // The document number comes from the row's first column, trimmed, and is looked up with the
    // same location or target that filled the summary.
    shell::RunReportingErrors([&] { LoadIssuanceItems(locationID_, number, targetLocationID_); }, this);
}

void frmIssuanceList::LoadIssuanceItems(const QString& location, const QString& documentNumber,
                                        const QString& target) {
    const db::Recordset rows =
        target.isEmpty()
            ? database::sp_Inv_IssuanceListDetails(session::SQLConnection(), location, documentNumber)
            : database::sp_Inv_IssuanceListDetailsByTargetLocation(session::SQLConnection(), target, documentNumber);
    if (rows.isEmpty()) {
        ClearItemGrid();
        return;
    }
    items_->setRecordset(rows);
    setColumnWidths();
    flexInvDetails->setCurrentIndex(items_->index(0, 0));
}

void frmIssuanceList::ClearIssuanceGrid() {
    issuances_->clear();
    setColumnWidths();
}

void frmIssuanceList::ClearItemGrid() {
    items_->clear();
    setColumnWidths();
}

void frmIssuanceList::setColumnWidths() {
    // Widths are worked out in twips from each grid's visible width. For a 6000-twip summary,
    // column0 is 1000, giving document 1000, date 700, amount 1000 and destination 3000. The last
    // two columns get 0 and are hidden, though Select still reads them from the recordset.
    const int documents = ui::pixelsToTwips(flexMSHInvoice->viewport()->width());
    const int column0 = qRound(documents / 6.0);
    const int issuanceWidths[] = {column0, column0 - 300, column0, 3 * column0, 0, 0};
    for (int column = 0; column < 6; ++column) {
        // A column is hidden whenever its width is 0 or less. This covers the target and record
        // number columns, and also the date once column0 is 300 or less, that is at 1800 twips or
        // narrower.
        flexMSHInvoice->setColumnHidden(column, issuanceWidths[column] <= 0);
        flexMSHInvoice->setColumnWidth(column, ui::twipsToPixels(qMax(issuanceWidths[column], 0)));
    }
    // The item grid is split into eighths: at 8000 twips column2 is 1000, giving name 4900,
    // quantity 700, amount 1000 and code 1000; qMax turns a negative width on a very narrow grid
    // into 0.
    const int column2 = qRound(ui::pixelsToTwips(flexInvDetails->viewport()->width()) / 8.0);
    const int itemWidths[] = {5 * column2 - 100, column2 - 300, column2, column2};
    for (int column = 0; column < 4; ++column)
        flexInvDetails->setColumnWidth(column, ui::twipsToPixels(qMax(itemWidths[column], 0)));
}

void frmIssuanceList::Select() {
    if (!cmdSelect->isEnabled())
        return;
    const int document = currentRow(*flexMSHInvoice, *issuances_);
    const int item = currentRow(*flexInvDetails, *items_);
    const QVariant quantity = cellValue(*items_, item, QuantityColumn);
    const inv::Decimal issued = db::field::decimal(quantity);
    // In line mode, an item whose quantity reads zero is refused; a null quantity or no current
    // item is let through.
    if (lineMode() && item >= 0 && !quantity.isNull() && issued.isZero()) {
        ui::showMessage(QStringLiteral("Nothing of this item is left to correct."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("MESSAGE"), this);
        return;
    }
    // With no current row, cellValue gives null, so docNum_ or itemID_ becomes empty.
    docNum_ = cellValue(*issuances_, document, DocumentColumn).toString().trimmed();
    itemID_ = cellValue(*items_, item, CodeColumn).toString().trimmed();
    const inv::Decimal amount = db::field::decimal(cellValue(*items_, item, AmountColumn));
    // The value of one issued unit; a line without a quantity counts as one unit.
    netCost_ = quantity.isNull() || issued.isZero() ? amount.roundedHalfEven(4)
                                                    : amount.dividedBy(issued, 4, inv::Rounding::HalfEven);
    // The quantity is rounded half-even to whole units: 2.5 gives 2 and 3.5 gives 4.
    quantity_ = qint64(issued.roundedHalfEven(0).units());
    recordNumber_ = db::field::integer(cellValue(*issuances_, document, RecordNumberColumn));
    // The target is taken from the chosen row. The next showing therefore lists issuances sent to
    // that target unless the caller sets it again.
    targetLocationID_ = cellValue(*issuances_, document, TargetColumn).toString().trimmed();
    accept();
}

void frmIssuanceList::reject() {
    // Emptying docNum_ also returns the next showing to document mode.
    docNum_.clear();
    itemID_.clear();
    netCost_ = 0;
    QDialog::reject();
}

bool frmIssuanceList::eventFilter(QObject* watched, QEvent* event) {
    // Both grids are watched: focus in or out recolours the grid, and focus entering the summary
    // reloads the items of its current row.
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (focusIn || event->type() == QEvent::FocusOut) {
        if (auto* grid = qobject_cast<QTableView*>(watched))
            shell::SetGridFocusColors(*grid, focusIn);
        if (focusIn && watched == flexMSHInvoice)
            loadCurrentIssuanceItems();
    }
    // The event is always passed on and never consumed, so the grids still handle their own focus
    // changes.
    return QDialog::eventFilter(watched, event);
}

}  // namespace stock_movements
