/*
 * Builds the consumption dialog and keeps its figures in step with its inputs. Each programmatic
 * show runs Activate. Activate clears every figure, loads the item's stock, cost and delivery time
 * through clsItem, sets the period and charts the monthly history read by readConsumption. After
 * that, each change to the delivery time, the minimum stock or the ordering option recomputes the
 * order figures through computeOrderFigures. The opening_ flag stops date changes made during
 * Activate from reloading the history more than once. Apply checks Free, copies the shown figures
 * and the free goods grid's lines into the output members and accepts; Close rejects and leaves
 * the outputs as Activate set them.
 */
#include "purchase_orders/frmGraphCons.h"

#include "business/clsItem.h"
#include "platform/ui/Chart.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "purchase_orders/ConsumptionFigures.h"
#include "purchase_orders/OrderLineFill.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/FigureFormats.h"
#include "shell/entry/NumberText.h"
#include "shell/entry/NumericKeys.h"
#include "shell/grid_entry/CellPad.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace purchase_orders {

namespace {

// The form in which Apply writes the period's dates back to StartDate and EndDate.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// Sets the Qt object name and returns the widget, so a widget is created and named in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A figure the dialog shows: right-aligned in a sunken box.
QLabel* figure(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At least 1500 twips wide, converted by ui::twipsToPixels, the same minimum the number boxes
    // use.
    label->setMinimumWidth(ui::twipsToPixels(1500));
    return label;
}

// A right-aligned edit box that accepts only numeric keys through shell::NumericKeysOnly; it is
// used for the delivery months, the minimum stock and Free.
QLineEdit* numberBox(QWidget* parent, const char* name) {
    auto* box = named(new QLineEdit(parent), name);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(ui::twipsToPixels(1500));
    shell::NumericKeysOnly(*box);
    return box;
}

QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType type) {
    auto* button = named(new QToolButton(parent), name);
    button->setArrowType(type);
    // An arrow takes no focus, so a click on it leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(ui::twipsToPixels(300), ui::twipsToPixels(165));
    return button;
}

// Every number read from a box goes through shell::numberValue, so the dialog parses its text one
// way throughout.
inv::Decimal numberIn(const QString& text) { return shell::numberValue(text); }

// The server date as read at start-up (the workstation's date before it).
QDate today() {
    return session::current().gServerDate.isValid() ? session::current().gServerDate.date() : QDate::currentDate();
}

}  // namespace

frmGraphCons::frmGraphCons(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGraphCons"));
    setWindowTitle(QStringLiteral("Consumption Graph and For Order Computation"));
    resize(ui::twipsToPixels(12600), ui::twipsToPixels(8400));

    auto* top = new QHBoxLayout;
    top->addWidget(buildItemFrame());
    top->addWidget(buildGraphFrame(), 1);

    cmdOK = named(new QPushButton(QStringLiteral("&Apply for ORDER / Save Free Goods"), this), "cmdOK");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(buildFreeFrame(), 1);
    layout->addLayout(buttons);

    // Created only after buildFreeFrame, because it takes geFree, cmdAdd and cmdDelete by
    // reference. The location lambda reads location_ and locationID_ when it is called, so values
    // set after construction still reach the grid.
    freeGrid_ = new FreeGoodsGrid(*geFree, FreeGoodsGrid::Kind::Consumption, *cmdAdd, *cmdDelete);
    freeGrid_->setLocation([this] { return FreeGoodsGrid::Location{location_, locationID_}; });
    shell::installEntryConventions(this);
    connectControls();
}

frmGraphCons::~frmGraphCons() = default;

QWidget* frmGraphCons::buildItemFrame() {
    auto* frame = named(new QGroupBox(QStringLiteral("For Order Item Entry"), this), "fraItem");
    lblProdCode = named(new QLabel(frame), "lblProdCode");
    lblProdCode->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblProdName = named(new QLabel(frame), "lblProdName");
    lblProdName->setWordWrap(true);
    lblProdName->setMinimumHeight(2 * fontMetrics().height());
    lblProdName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblQuantity = figure(frame, "lblQuantity");
    lblForOrder = figure(frame, "lblForOrder");
    lblWithdraw = figure(frame, "lblWithdraw");
    lblPacking = figure(frame, "lblPacking");
    txtMonths = numberBox(frame, "txtMonths");
    txtMinStock = numberBox(frame, "txtMinStock");
    optMinStock = named(new QRadioButton(QStringLiteral("Min. Stock"), frame), "optMinStock");
    lblAveCons = figure(frame, "lblAveCons");
    optAveCons = named(new QRadioButton(QStringLiteral("Aver. Cons."), frame), "optAveCons");
    lblOnHand = figure(frame, "lblOnHand");
    lblAveCost = figure(frame, "lblAveCost");
    lblTotalCost = figure(frame, "lblTotalCost");
    txtFree = numberBox(frame, "txtFree");
    udFreeUp = arrow(frame, "udFreeUp", Qt::UpArrow);
    udFreeDown = arrow(frame, "udFreeDown", Qt::DownArrow);

    auto* grid = new QGridLayout(frame);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Code"), frame), row, 0);
    grid->addWidget(lblProdCode, row++, 1);
    // The name spans all three columns and keeps room for two lines of text.
    grid->addWidget(lblProdName, row++, 0, 1, 3);
    // Lays out one row (caption in column 0, value in column 1, an optional widget in column 2)
    // and then moves row on; the delivery time row, for example, puts "months" after txtMonths.
    const auto add = [&](QWidget* caption, QWidget* value, QWidget* after = nullptr) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
    };
    const auto caption = [frame](const char* text) { return new QLabel(QLatin1String(text), frame); };
    add(caption("Actual Order (not rounded)"), lblQuantity);
    add(caption("For Order"), lblForOrder);
    add(caption("Order/Pack"), lblWithdraw);
    add(caption("Packing"), lblPacking);
    add(caption("Delivery Time"), txtMonths, caption("months"));
    add(optMinStock, txtMinStock);
    add(optAveCons, lblAveCons);
    add(caption("Stock"), lblOnHand);
    add(caption("List Cost"), lblAveCost);
    add(caption("Total Cost"), lblTotalCost);
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    upDown->addWidget(udFreeUp);
    upDown->addWidget(udFreeDown);
    grid->addWidget(caption("Free"), row, 0);
    grid->addWidget(txtFree, row, 1);
    // Free gets no add() row because its third cell is a layout, the stacked pair of arrows, not a
    // widget.
    grid->addLayout(upDown, row++, 2, Qt::AlignLeft);
    // The empty row below all the others takes the spare height, so the rows stay packed at the
    // top.
    grid->setRowStretch(row, 1);
    return frame;
}

QWidget* frmGraphCons::buildGraphFrame() {
    auto* frame = named(new QGroupBox(QStringLiteral("Item Consumption Graph"), this), "fraGraph");
    dpStart = named(new ui::DateBox(frame), "dpStart");
    dpEnd = named(new ui::DateBox(frame), "dpEnd");
    for (QDateEdit* picker : {dpStart, dpEnd}) {
        // Both boxes show only month and year.
        picker->setDisplayFormat(QStringLiteral("MM/yyyy"));
        picker->setCalendarPopup(true);
    }
    cboGraph = named(new QComboBox(frame), "cboGraph");
    cboGraph->addItems({QStringLiteral("Bar"), QStringLiteral("Line")});
    MSChart1 = named(new ui::Chart(frame), "MSChart1");
    lblTotalCons = figure(frame, "lblTotalCons");
    lblMonths = figure(frame, "lblMonths");
    // A month count needs less room than the 1500 twips that figure() sets.
    lblMonths->setMinimumWidth(ui::twipsToPixels(700));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("from"), frame));
    period->addWidget(dpStart);
    period->addWidget(new QLabel(QStringLiteral("to"), frame));
    period->addWidget(dpEnd);
    period->addStretch();
    period->addWidget(cboGraph);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total Consumption:"), frame));
    totals->addWidget(lblTotalCons);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("# of months:"), frame));
    totals->addWidget(lblMonths);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(period);
    layout->addWidget(MSChart1, 1);
    layout->addLayout(totals);
    return frame;
}

QWidget* frmGraphCons::buildFreeFrame() {
    auto* frame = named(new QGroupBox(QStringLiteral("Free Goods ( Other Items )"), this), "fraFree");
    geFree = named(new shell::CellPad(frame), "geFree");
    geFree->setMinimumHeight(ui::twipsToPixels(1400));
    cmdAdd = named(new QPushButton(QStringLiteral("&Add Item"), frame), "cmdAdd");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete"), frame), "cmdDelete");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(geFree, 1);
    layout->addLayout(buttons);
    return frame;
}

void frmGraphCons::connectControls() {
    // Date changes made while Activate is opening are ignored; Activate calls ShowConsumption once
    // itself, after both dates are set.
    const auto consumption = [this] {
        if (!opening_)
            handle([this] { ShowConsumption(); });
    };
    connect(dpStart, &QDateEdit::dateChanged, this, consumption);
    connect(dpEnd, &QDateEdit::dateChanged, this, consumption);
    connect(cboGraph, &QComboBox::currentTextChanged, this, &frmGraphCons::cboGraph_Click);
    // The two radio buttons share a parent and are exclusive, so checking optAveCons also toggles
    // optMinStock; either choice recomputes the figures.
    connect(optMinStock, &QRadioButton::toggled, this, &frmGraphCons::UpdateOrderFigures);
    connect(txtMonths, &QLineEdit::textChanged, this, &frmGraphCons::UpdateOrderFigures);
    connect(txtMinStock, &QLineEdit::textChanged, this, &frmGraphCons::txtMinStock_Change);
    connect(udFreeUp, &QToolButton::clicked, this, [this] { stepFree(1); });
    connect(udFreeDown, &QToolButton::clicked, this, [this] { stepFree(-1); });
    connect(cmdOK, &QPushButton::clicked, this, &frmGraphCons::Apply);
    connect(cmdClose, &QPushButton::clicked, this, &frmGraphCons::reject);
}

// shell::RunReportingErrors reports failures with this dialog as the parent.
void frmGraphCons::handle(const std::function<void()>& handler) { shell::RunReportingErrors(handler, this); }

void frmGraphCons::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show made by the program reopens the dialog; a show coming from the window system
    // keeps the current entries.
    if (!event->spontaneous())
        Activate();
}

void frmGraphCons::Activate() {
    // These outputs start false, so a dialog closed without Apply reports no entry, even after an
    // earlier opening applied.
    haveEntry_ = false;
    applied_ = false;
    opening_ = true;
    for (QLabel* label : {lblProdCode, lblProdName, lblQuantity, lblForOrder, lblWithdraw, lblPacking, lblAveCons,
                          lblOnHand, lblAveCost, lblTotalCost, lblTotalCons, lblMonths})
        label->clear();
    // Stock, list cost, average and order figures start at zero, which is what they stay at when
    // no item is found.
    onHand_ = listCost_ = average_ = inv::Decimal();
    figures_ = {};
    txtMonths->clear();
    txtMinStock->clear();
    optMinStock->setEnabled(true);
    // setUp is told whether the grid may be edited; it is read-only when NoUpdate is set.
    freeGrid_->setUp(!noUpdate_);
    // An order already processed takes nothing back: it is only looked at.
    cmdOK->setEnabled(!noUpdate_);
    // The grid starts from freeGoods_ as it stands: either the caller's lines or those of the last
    // application.
    freeGrid_->setLines(freeGoods_);
    // The item is loaded before the inputs below, so the inputs override what the item suggested:
    // MinStockOrAvg chooses the option, and a MinStock above 0 replaces the item's minimum stock.
    handle([this] { LoadItemInfo(); });

    // Whatever end the line had, the period ends with the month before the server date's.
    const ConsumptionPeriod period = consumptionPeriod(today(), startDate_);
    // A range of a single day pins the end; the start may be any date up to it.
    dpEnd->setDateRange(period.end, period.end);
    dpStart->setMaximumDate(period.end);
    dpStart->setDate(period.start);
    (minStockOrAvg_ ? optMinStock : optAveCons)->setChecked(true);
    if (minStock_ > inv::Decimal())
        txtMinStock->setText(shell::formatNumber(minStock_, u"##########"));
    // Setting index 0 emits nothing when the index is already 0, so the chart kind is applied
    // explicitly.
    cboGraph->setCurrentIndex(0);
    cboGraph_Click();
    // Free is shown as a number even when it is 0.
    txtFree->setText(QString::number(free_));
    // The flag is cleared before the single history load, so later date edits reload the history.
    opening_ = false;
    handle([this] { ShowConsumption(); });
}

void frmGraphCons::LoadItemInfo() {
    // Clears shell::gForceLookup on every way out, whether an early return or an exception, so a
    // forced lookup applies to this load only.
    struct ForceLookupCleared {
        ~ForceLookupCleared() { shell::gForceLookup = false; }
    } clearForceLookup;
    // An empty code loads nothing unless a lookup is forced; the labels stay as Activate cleared
    // them.
    if (itemCode_.trimmed().isEmpty() && !shell::gForceLookup)
        return;
    business::clsItem item;
    item.setActiveConnection(&session::SQLConnection());
    // When no item is found, the labels stay empty and the figures stay at 0.
    if (!item.SearchItem(itemCode_, location_, locationID_))
        return;
    const auto master = item.ItemMaster();
    lblProdCode->setText(item.ItemID());
    lblProdName->setText(master->ItemName().trimmed() + QLatin1Char(' ') + master->ItemDesc());
    lblPacking->setText(QString::number(master->Packing()));
    onHand_ = item.OnHand();
    // Rounded to four decimals with halves going away from zero, so 1.23455 becomes 1.2346; this
    // value also feeds the order figures.
    listCost_ = master->ListCost().roundedHalfAwayFromZero(4);
    lblOnHand->setText(shell::numberText(onHand_));
    lblAveCost->setText(shell::formatNumber(listCost_, shell::kUnitCostPattern));
    // The delivery time in months, with two decimals, as deliveryMonths gives it for the item.
    txtMonths->setText(shell::formatNumber(deliveryMonths(item), u"#########0.00"));
    // Without a minimum stock above 0 the item can only be ordered by average consumption, so that
    // option is checked and the other disabled.
    if (item.MinimumStockLevel() > inv::Decimal()) {
        txtMinStock->setText(shell::numberText(item.MinimumStockLevel()));
        (item.MinimumOrAverageConsumption() ? optMinStock : optAveCons)->setChecked(true);
    } else {
        optAveCons->setChecked(true);
        optMinStock->setEnabled(false);
    }
}

void frmGraphCons::ShowConsumption() {
    // The months come from the two date boxes as shown, not from StartDate and EndDate.
    const ConsumptionHistory history =
        readConsumption(itemCode_.trimmed(), locationID_, {dpStart->date(), dpEnd->date()});
    const bool any = !history.months.empty();
    if (any) {
        const int count = int(history.months.size());
        lblMonths->setText(shell::formatNumber(inv::Decimal(count), u"####"));
        lblTotalCons->setText(shell::formatNumber(history.total, u"############"));
        std::vector<ui::Chart::Point> points;
        for (const MonthConsumption& month : history.months)
            points.push_back({month.month, month.quantity.toDouble()});
        MSChart1->setSeries(QStringLiteral("Months"), std::move(points));
        MSChart1->setTitle(QString());
        // The footnote uses "month" when there is one month and "months" otherwise.
        MSChart1->setFootnote(QStringLiteral("A total of %1 for %2 %3.")
                                  .arg(shell::numberText(history.total))
                                  .arg(count)
                                  .arg(count == 1 ? QStringLiteral("month") : QStringLiteral("months")));
    } else {
        MSChart1->clear();
        MSChart1->setTitle(QStringLiteral("No data."));
        MSChart1->setFootnote(QString());
    }
    // With no history, the minimum stock and the delivery time cannot be edited.
    txtMinStock->setEnabled(any);
    txtMonths->setEnabled(any);
    // Rounded to four decimals even when there are no months; the order figures are then
    // recomputed from it.
    average_ = history.average.roundedHalfAwayFromZero(4);
    lblAveCons->setText(shell::formatNumber(average_, u"#########0.0000"));
    UpdateOrderFigures();
}

void frmGraphCons::UpdateOrderFigures() {
    // The inputs are, in order: average, minimum stock, delivery months, stock, list cost, and
    // whether the line is ordered by minimum stock. figures_ keeps the shown texts and also units,
    // the number that Apply takes.
    figures_ = computeOrderFigures({average_, numberIn(txtMinStock->text()), numberIn(txtMonths->text()), onHand_,
                                    listCost_, optMinStock->isChecked()});
    lblWithdraw->setText(figures_.unitsToOrder);
    lblForOrder->setText(figures_.forOrder);
    lblQuantity->setText(figures_.actualOrder);
    lblTotalCost->setText(figures_.totalCost);
}

void frmGraphCons::cboGraph_Click() {
    // Any text other than "Line" gives a bar chart.
    MSChart1->setKind(cboGraph->currentText() == QLatin1String("Line") ? ui::Chart::Kind::Line
                                                                        : ui::Chart::Kind::Bar);
}

void frmGraphCons::txtMinStock_Change() {
    // A minimum stock of 0 cannot be ordered by; the option stays as it was, only disabled.
    const bool any = !numberIn(txtMinStock->text()).isZero();
    optMinStock->setEnabled(any);
    // A zero minimum stock leaves the figures as they were last computed.
    if (any)
        UpdateOrderFigures();
}

void frmGraphCons::stepFree(int step) {
    // For example, "3" with the up arrow becomes "4", and "2" with the down arrow becomes "1".
    const inv::Decimal stepped = numberIn(txtFree->text()) + inv::Decimal(step);
    // Down from 0 (or from an empty box) leaves the box empty.
    const bool empty = step < 0 && (txtFree->text().trimmed().isEmpty() || numberIn(txtFree->text()).isZero());
    txtFree->setText(empty ? QString() : shell::numberText(stepped));
}

void frmGraphCons::Apply() {
    // An empty Free is none; anything but a whole number that a line can hold is refused.
    const QString freeText = txtFree->text().trimmed();
    // Rounded to whole units with halves going to even, so "2.5" becomes 2 and "3.5" becomes 4.
    const inv::Decimal free = numberIn(freeText).roundedHalfEven(0);
    // The limits are those of a 16-bit signed integer.
    if (!freeText.isEmpty() && (!shell::isNumeric(freeText) || free < inv::Decimal(-32768) || free > inv::Decimal(32767))) {
        ui::showMessage(QStringLiteral("Invalid Free..."), ui::Icon::Information, ui::Buttons::Ok, QString(), this);
        txtFree->setFocus(Qt::OtherFocusReason);
        txtFree->selectAll();
        return;
    }
    // The line's units come from the last computed figures, not from the labels' text.
    forOrder_ = figures_.units;
    minStock_ = numberIn(txtMinStock->text());
    avgCons_ = average_;
    downTime_ = numberIn(txtMonths->text());
    // Both dates are written in kDateFormat, so StartDate can be handed back at the next opening.
    startDate_ = dpStart->date().toString(kDateFormat);
    endDate_ = dpEnd->date().toString(kDateFormat);
    free_ = int(free.units());
    minStockOrAvg_ = optMinStock->isChecked();
    // The line takes the figures only when its units round to at least one: 0.4 gives no entry,
    // while 0.5 does.
    haveEntry_ = figures_.units.roundedHalfAwayFromZero(0) > inv::Decimal(0);
    freeGoods_ = freeGrid_->lines();
    applied_ = true;
    accept();
}

}  // namespace purchase_orders
