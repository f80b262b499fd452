/*
 * Shows one item's stock card at one location: the item's figures, and in the grid its rows over a
 * period, which can be recomputed, printed or summed up. Leaving the product code box looks the
 * item up, with barcodes translated; OK looks it up again and lists the rows through
 * listStockCard. The request behind the listing is kept in listed_, and any change of item,
 * location or dates drops it, so Print and View Summary only act on what the grid shows. The first
 * show after construction or a close resets every box, and each activation of the MDI frame
 * refreshes the figures.
 */
#include "reports/stock_card/frmStockCard.h"

#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "reports/stock_card/StockCardPrinting.h"
#include "reports/stock_card/frmStockCardSummary.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/grid/Barcode.h"
#include "shell/grid/RecordsetModel.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "shell/report_output/ReportOutput.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace reports {

namespace {

const QString kDate = QStringLiteral("MM/dd/yyyy");

// The listing's headings (blanks as the stock card has always shown them) and widths in twips
// (0: as wide as the heading and figures need).
const QString kGridFormat = QStringLiteral(
    "<Date          |<Account       |<Emp.#         |<ID #          |<Patient Name   |<Ref. #        |"
    "<Transaction Description     |>Quantity    |<Clerk       |>Balance|>UnitCost|>TotalCost|>SellingAmount|"
    "<ExpiryDate|<User                       ");
// Widths follow the listing's columns by index: 2800 twips for the patient name at 4, and 2000 for
// the user at 14.
constexpr int kColumnTwips[] = {0, 800, 700, 800, 2800, 1300, 2500, 600, 600, 0, 0, 0, 0, 0, 2000};

// Costs are rounded half away from zero to four places before formatting, so 1.23455 is shown from
// 1.2346.
QString money(const inv::Decimal& value) { return shell::numberText(value.roundedHalfAwayFromZero(4)); }

QLabel* redCaption(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

}  // namespace

frmStockCard::frmStockCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmStockCard"));
    setWindowTitle(QStringLiteral("Stock Card"));
    txtProdCode = shell::newBox(this, "txtProdCode", 20);
    txtProdName = shell::newBox(this, "txtProdName", 0, true);
    txtOnHand = shell::newBox(this, "txtOnHand", 0, true);
    txtAveCost = shell::newBox(this, "txtAveCost", 0, true);
    txtAveCons = shell::newBox(this, "txtAveCons", 0, true);
    txtListCost = shell::newBox(this, "txtListCost", 0, true);
    txtLastInvCount = shell::newBox(this, "txtLastInvCount", 0, true);
    txtADS = shell::newBox(this, "txtADS", 0, true);
    txtSapWarehouse = shell::newBox(this, "txtSapWarehouse", 0, true);
    lblADS = redCaption(QStringLiteral("ADS"), "lblADS", this);
    lblSap = redCaption(QStringLiteral("SAP Warehouse"), "lblSap", this);
    for (QLineEdit* box : {txtOnHand, txtAveCost, txtAveCons, txtListCost, txtADS, txtSapWarehouse})
        box->setAlignment(Qt::AlignRight);
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumWidth(220);
    txtStartDate = new ui::DateBox(this);
    txtEndDate = new ui::DateBox(this);
    for (auto [box, name] : {std::pair{txtStartDate, "txtStartDate"}, {txtEndDate, "txtEndDate"}}) {
        box->setObjectName(QLatin1String(name));
        box->setDisplayFormat(kDate);
        box->setCalendarPopup(true);
    }
    optASC = new QRadioButton(QStringLiteral("Ascending"), this);
    optASC->setObjectName(QStringLiteral("optASC"));
    optDESC = new QRadioButton(QStringLiteral("Descending"), this);
    optDESC->setObjectName(QStringLiteral("optDESC"));
    cmdOK = shell::newButton(this, QStringLiteral("&OK"), "cmdOK");
    cmdRecompute = shell::newButton(this, QStringLiteral("Recompute &Balance"), "cmdRecompute");
    cmdSummary = shell::newButton(this, QStringLiteral("&View Summary"), "cmdSummary");
    chkTabular = shell::newCheck(this, "chkTabular", QStringLiteral("T&abular Form"));
    cmdPrint = shell::newButton(this, QStringLiteral("&Print Stock Card"), "cmdPrint");
    cmdClose = shell::newButton(this, QStringLiteral("&Close"), "cmdClose");
    grdStock = new QTableView(this);
    grdStock->setObjectName(QStringLiteral("grdStock"));
    // The grid is read-only and selects whole rows.
    grdStock->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStock->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStock->verticalHeader()->hide();
    grdStock->setWordWrap(false);
    model_ = new shell::RecordsetModel(this);
    model_->setFormat(kGridFormat);
    grdStock->setModel(model_);
    ui::keepColumnsReadable(*grdStock);
    // The viewport's tooltip events go to eventFilter.
    grdStock->viewport()->installEventFilter(this);

    auto* figures = new QGridLayout;
    shell::addRow(figures, 0, 0, QStringLiteral("Product Code"), {txtProdCode});
    shell::addRow(figures, 0, 2, QStringLiteral("Name & Desc."), {txtProdName});  // no buddy: one & shows
    shell::addRow(figures, 1, 0, QStringLiteral("On Hand"), {txtOnHand});
    shell::addRow(figures, 1, 2, QStringLiteral("Average Cost"), {txtAveCost});
    shell::addRow(figures, 1, 4, QStringLiteral("Packing"), {txtAveCons});
    shell::addRow(figures, 2, 0, QStringLiteral("List Cost"), {txtListCost});
    shell::addRow(figures, 2, 2, QStringLiteral("Last  Inventory Count"), {txtLastInvCount});
    // ADS sits at the end of the third row and SAP Warehouse at the end of the second; opening
    // decides whether each one shows.
    figures->addWidget(lblADS, 2, 4);
    figures->addWidget(txtADS, 2, 5);
    figures->addWidget(lblSap, 1, 6);
    figures->addWidget(txtSapWarehouse, 1, 7);
    shell::addRow(figures, 3, 0, QStringLiteral("Location"), {cboLocation});
    auto* period = new QHBoxLayout;
    period->addWidget(txtStartDate);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(txtEndDate);
    period->addStretch();
    figures->addWidget(new QLabel(QStringLiteral("Report Period:   From"), this), 3, 2);
    figures->addLayout(period, 3, 3, 1, 3);
    figures->setColumnStretch(3, 1);

    auto* order = new QGroupBox(QStringLiteral("Order by Transaction Date"), this);
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(optASC);
    orderLayout->addWidget(optDESC);
    auto* printing = new QGroupBox(this);
    auto* printLayout = new QHBoxLayout(printing);
    printLayout->addWidget(chkTabular);
    printLayout->addWidget(cmdPrint);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(order);
    buttons->addStretch();
    for (QPushButton* button : {cmdOK, cmdRecompute, cmdSummary})
        buttons->addWidget(button);
    buttons->addWidget(printing);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    layout->addWidget(grdStock, 1);

    // These buttons do not run the product code check on the way to them. OK does, through
    // LeaveBoxFor, and lists only when that accepts.
    for (QPushButton* button : {cmdRecompute, cmdSummary, cmdPrint, cmdClose})
        shell::SkipValidationFor(*button);
    shell::ValidateOnLeave(*txtProdCode, [this] { return checkItem(); });
    cboLocation->setValidation([this] { return checkLocation(); });
    // OK is enabled only while a product code is typed, and any edit drops the listing.
    connect(txtProdCode, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdOK->setEnabled(!text.trimmed().isEmpty());
        inputsChanged();
    });
    connect(cboLocation, &shell::DataCombo::changed, this, &frmStockCard::inputsChanged);
    for (QDateEdit* box : {txtStartDate, txtEndDate})
        connect(box, &QDateEdit::dateChanged, this, [this] {
            cmdOK->setEnabled(true);
            inputsChanged();
        });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (shell::LeaveBoxFor(*cmdOK))
            listStockCard();
    });
    connect(cmdRecompute, &QPushButton::clicked, this, &frmStockCard::recompute);
    connect(cmdPrint, &QPushButton::clicked, this, &frmStockCard::print);
    connect(cmdSummary, &QPushButton::clicked, this, &frmStockCard::viewSummary);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    shell::installEntryConventions(this);
    resize(1340, 560);
}

void frmStockCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // UniqueConnection keeps each later show from adding another activation link to the same
    // frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(frame, &QMdiSubWindow::aboutToActivate, this, &frmStockCard::activated, Qt::UniqueConnection);
    // loaded_ makes opening run once per show after construction or a close.
    if (!loaded_) {
        loaded_ = true;
        opening();
    }
}

// Back to the stock card: the item's figures as they are now.
void frmStockCard::activated() {
    // With no code and no forced lookup there is nothing to refresh. The refresh does not
    // translate barcodes or touch the ADS box.
    if (!txtProdCode->text().trimmed().isEmpty() || shell::gForceLookup)
        showItem(false);
}

void frmStockCard::closeEvent(QCloseEvent* event) {
    // Cleared so that the next show resets the window through opening.
    loaded_ = false;
    QWidget::closeEvent(event);
}

void frmStockCard::opening() {
    for (QLineEdit* box : {txtProdCode, txtProdName, txtOnHand, txtAveCost, txtAveCons, txtListCost,
                           txtLastInvCount, txtADS, txtSapWarehouse})
        box->clear();
    shell::LoadLocation(*cboLocation, true, true, true);
    const QDate today = session::current().gServerDate.date();
    // Only the last day is capped, and at the server's date, not the machine's.
    txtEndDate->setMaximumDate(today);
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    optDESC->setChecked(true);
    chkTabular->setChecked(true);
    lblADS->hide();
    txtADS->hide();
    const bool sap = session::current().gSiteRules.showsSapWarehouse();
    lblSap->setVisible(sap);
    txtSapWarehouse->setVisible(sap);
    // The grid starts empty with Print and View Summary off, and OK stays off until a code is
    // typed.
    model_->clear();
    setListed(std::nullopt);
    cmdOK->setEnabled(false);
}

bool frmStockCard::checkItem() {
    // An empty box may be left freely, with the name cleared and OK off, unless a forced lookup is
    // pending.
    if (txtProdCode->text().trimmed().isEmpty() && !shell::gForceLookup) {
        txtProdName->clear();
        cmdOK->setEnabled(false);
        return true;
    }
    return showItem(true);
}

// translateBarcode marks the lookup made on leaving the code box. Only then is the barcode turned
// into an item ID, the forced-lookup flag cleared once the search returns, OK disabled on a miss
// and the ADS figures shown. A forced lookup searches with an empty ID. Any error is shown and
// returns false.
bool frmStockCard::showItem(bool translateBarcode) {
    const bool forced = shell::gForceLookup;
    try {
        if (translateBarcode)
            txtProdCode->setText(shell::GetItemIDByBarcode(txtProdCode->text().trimmed()));
        business::clsItem item;
        item.setActiveConnection(&session::SQLConnection());
        const bool found =
            item.SearchItem(forced ? QString() : txtProdCode->text(), cboLocation->text(), cboLocation->tag());
        if (translateBarcode)
            shell::gForceLookup = false;
        if (!found) {
            if (translateBarcode)
                cmdOK->setEnabled(false);
            return false;
        }
        const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
        // The code box takes the ID that the search found, so a forced lookup fills it in.
        txtProdCode->setText(item.ItemID());
        txtProdName->setText(master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc().trimmed());
        txtOnHand->setText(shell::numberText(item.OnHand()));
        txtAveCost->setText(money(master->AverageCost()));
        txtAveCons->setText(QString::number(master->Packing()));
        const QDateTime lastCount = item.LastInventoryCount();
        txtLastInvCount->setText(lastCount.isValid() ? lastCount.toString(kDate) : QString());
        txtListCost->setText(shell::numberText(master->ListCost()));
        if (translateBarcode) {
            lblADS->setVisible(item.IsADSStock());
            txtADS->setVisible(item.IsADSStock());
            txtADS->setText(item.IsADSStock() ? shell::numberText(item.ADSStock()) : QString());
        }
        // SAP Warehouse always shows 0.
        txtSapWarehouse->setText(QStringLiteral("0"));
        cmdOK->setEnabled(true);
        return true;
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
        return false;
    }
}

bool frmStockCard::checkLocation() {
    // The location's result also sets OK.
    const bool accepted = shell::CheckLocationList(*cboLocation, true);
    cmdOK->setEnabled(accepted);
    return accepted;
}

StockCardRequest frmStockCard::shownRequest() const {
    // Both IDs are trimmed; the order is ascending only when Ascending is picked, descending
    // otherwise.
    return {cboLocation->tag().trimmed(), txtProdCode->text().trimmed(), txtStartDate->date(), txtEndDate->date(),
            optASC->isChecked()};
}

void frmStockCard::inputsChanged() {
    // Only a held listing is dropped, so edits made before any listing change nothing else.
    if (listed_)
        setListed(std::nullopt);
}

void frmStockCard::setListed(std::optional<StockCardRequest> listed) {
    listed_ = std::move(listed);
    // Print and View Summary are enabled only while a listing is held.
    cmdPrint->setEnabled(listed_.has_value());
    cmdSummary->setEnabled(listed_.has_value());
}

void frmStockCard::listStockCard() {
    if (txtProdCode->text().trimmed().isEmpty())
        return;
    // The same day at both ends is a valid one-day period.
    if (txtEndDate->date() < txtStartDate->date()) {
        ui::showMessage(QStringLiteral("Invalid report period..."));
        return;
    }
    // The busy cursor lasts through both the lookup and the listing.
    const ui::BusyCursor busy;
    try {
        // The figures are refreshed first. Its result is not checked, so the listing runs with the
        // code as typed.
        showItem(false);
        const StockCardRequest request = shownRequest();
        db::Recordset rows = reports::listStockCard(session::SQLConnection(), request);
        const bool any = rows.recordCount() > 0;
        // An empty result clears the grid and, with no listing held, keeps Print and View Summary
        // off.
        model_->setRecordset(any ? std::move(rows) : db::Recordset());
        // The stock card's widths; the grid keeps its headings and figures readable.
        for (int column = 0; column < int(std::size(kColumnTwips)); ++column)
            if (kColumnTwips[column] > 0)
                grdStock->setColumnWidth(column, ui::twipsToPixels(kColumnTwips[column]));
        // The request kept is the one the rows came from.
        setListed(any ? std::optional(request) : std::nullopt);
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
}

// Always offered: the item as typed and the location last accepted, the right checked by the
// recompute itself; the listing follows.
void frmStockCard::recompute() {
    const QString itemID = txtProdCode->text().trimmed();
    if (itemID.isEmpty())
        return;
    // Declining the question stops before anything is changed.
    if (!ui::askYesNo(QStringLiteral("This procedure may take some time. Do you still wish to continue?")))
        return;
    // A failure stops here with a critical message. Success is confirmed, then listStockCard lists
    // again with the boxes as they now stand, so the dates are checked again.
    try {
        const ui::BusyCursor busy;
        recomputeStockCardBalances(session::SQLConnection(), itemID, cboLocation->tag());
    } catch (const inv::Error& e) {
        ui::showMessage(e.description(), ui::Icon::Critical);
        return;
    }
    ui::showMessage(QStringLiteral("Stock card balance update has been completed."), ui::Icon::Information,
                    ui::Buttons::Ok, QStringLiteral("MESSAGE"));
    listStockCard();
}

void frmStockCard::print() {
    if (!listed_)
        return;
    try {
        const ui::BusyCursor busy;
        // Printing uses the kept request, not the boxes, and the Tabular box as it is at the
        // moment of the click.
        const StockCardPrint printed = stockCardPrint(*listed_, chkTabular->isChecked());
        shell::OpenReport(report::reportPath(printed.file), printed.values);
        shell::ShowReport(false, QStringLiteral("Stock Card"));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
}

void frmStockCard::viewSummary() {
    if (!listed_)
        return;
    // The summary gets the kept request and the item's figures as the boxes show them, and it runs
    // modal.
    frmStockCardSummary summary(this);
    summary.setWindowTitle(txtProdName->text());
    summary.setRequest(*listed_);
    summary.setLocation(cboLocation->text());
    summary.setProductName(txtProdName->text());
    summary.setItemFigures(txtOnHand->text(), txtAveCons->text(), txtAveCost->text(), txtListCost->text());
    ui::showModal(&summary);
}

bool frmStockCard::eventFilter(QObject* watched, QEvent* event) {
    // A tooltip over any cell shows the first column of its row, the transaction date. Away from
    // the cells any tooltip is hidden, and the event is consumed in both cases.
    if (watched == grdStock->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex cell = grdStock->indexAt(help->pos());
        if (cell.isValid())
            QToolTip::showText(help->globalPos(), model_->index(cell.row(), 0).data().toString(), grdStock);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace reports
